#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QString>

// A row of a form: the caption (its mnemonic leading to the control) in column 0, the control in
// column 1.
inline void AddLabelledRow(QGridLayout& grid, int row, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption, grid.parentWidget());
    label->setBuddy(control);
    grid.addWidget(label, row, 0);
    grid.addWidget(control, row, 1);
}
