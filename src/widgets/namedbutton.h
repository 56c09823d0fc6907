#pragma once

#include <QPushButton>
#include <QString>

// A push button with its caption, its object name (the form name tests and screen readers find
// it by) and a tool tip.
inline QPushButton* MakeNamedButton(const QString& caption, const char* name, const QString& hint,
                                    QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}
