#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// A drop-down list of the 256 byte items, item v standing for the byte v; index 0 selected.
QComboBox* NewByteListBox(const QString& objectName, QWidget* parent);

// A caption label with the given object name, buddy of `control`, placed left of it in `row`.
QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& caption, const QString& labelName,
                       QWidget* control);
