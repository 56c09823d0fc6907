#pragma once

class QLineEdit;

// A field that shows a value the user cannot change: read-only and out of the keyboard's way
// (neither Tab nor a click gives it the focus), its text still selectable with the mouse, copied
// from its context menu, and read by screen readers.
void MakeReadOnlyField(QLineEdit& edit);
