#pragma once

class QWidget;

// Enables or disables a control and every control inside it, children first (depth first, in
// child order), then the control itself.
void SetEnabledTree(QWidget* control, bool enabled);
