#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Draws a control's texts, and those of the controls inside it that take its text colour, in
// `color`: as it is on a light background, for which the program's colours are chosen, and on a
// dark one in the same hue made light enough to read (ReadableOn). The colour is worked out again
// whenever the palette or the style changes (a desktop theme switched while the program runs) and
// when the control is shown, so that it reads where the control then stands. An invalid colour
// gives the control back the palette's own text colour.
void SetReadableTextColor(QWidget& control, const QColor& color);

// What a control's texts are drawn on: the colour of the nearest widget around it that paints its
// background (the control itself, a tab widget's pane as the style draws it, the window).
QColor BackgroundOf(const QWidget& control, QPalette::ColorGroup group);
