/*
 * Builds the byte drop-downs and captioned grid rows that the packet panels share.
 */
#include "monitor/ui/bytelistbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "monitor/parameteritemtext.h"

QComboBox* NewByteListBox(const QString& objectName, QWidget* parent) {
    // Made on the first call and kept, so further boxes don't format the 256 texts again.
    static const QStringList items = ParameterItemTexts();
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(items);
    box->setCurrentIndex(0);
    box->setMaxVisibleItems(16);
    return box;
}

QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& caption, const QString& labelName,
                       QWidget* control) {
    // The label gets its parent from the grid, which should therefore already be installed on a
    // widget.
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setObjectName(labelName);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    return label;
}
