#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// Gives a control that shows changing texts (a reading, a name, a label of a value) a width of
// its own, wide enough for the widest of widestTexts in its font, that no text it shows later
// changes: its layout no longer asks the text how wide it is. A button gets the width it asks for
// with the widest of them as its caption.
void ReserveTextRoom(QWidget& control, const QStringList& widestTexts);

// A list of names that the user may rename keeps the width its items ask for when it is built.
void KeepItemsWidth(QComboBox& box);
