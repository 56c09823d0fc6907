#pragma once

class QWidget;

// Lays out the group boxes under root as tightly as the design's small form: the style's layout
// margins and spacings suit roomy dialogs, and a window of many groups would outgrow its design
// size on them. Margins and spacings already smaller are kept.
void TightenGroupBoxes(QWidget& root);
