/*
 * Builds a dark palette in two stages: the constructor and the two-argument setColor calls fill
 * every colour group alike, then the loop greys out disabled text.
 */
#include "windowdriver/darkpalette.h"

QPalette DarkDesktopPalette() {
    const QColor window(53, 53, 53), text(238, 238, 236), faded(145, 145, 144);
    // Arguments go by position: window text, button, light, dark, mid, text, bright text, base,
    // window.
    QPalette palette(text, QColor(57, 57, 57), QColor(80, 80, 80), QColor(27, 27, 27),
                     QColor(45, 45, 45), text, Qt::white, QColor(45, 45, 45), window);
    palette.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
    palette.setColor(QPalette::Highlight, QColor(21, 83, 158));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(53, 132, 228));
    palette.setColor(QPalette::LinkVisited, QColor(27, 106, 203));
    palette.setColor(QPalette::ToolTipBase, QColor(38, 38, 38));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, faded);
    // Without this, disabled controls would keep the active text colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, faded);
    return palette;
}
