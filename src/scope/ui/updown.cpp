/*
 * Keeps a whole-number position inside a range and moves it by one from the arrow buttons or the
 * Up and Down keys. Both routes meet in StepUp and StepDown, which apply the limits through
 * SetPosition before they emit Clicked, so a listener can read the new position at once.
 */
#include "updown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUpButton(new QToolButton(this)), FDownButton(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {FUpButton, FDownButton}) {
        button->setAutoRepeat(true);
        // The buttons take no focus themselves, so the arrow keys go to this widget's
        // keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
    }
    FUpButton->setArrowType(Qt::UpArrow);
    FDownButton->setArrowType(Qt::DownArrow);
    FUpButton->setAccessibleName(tr("Up"));
    FDownButton->setAccessibleName(tr("Down"));
    connect(FUpButton, &QToolButton::clicked, this, &TUpDown::StepUp);
    connect(FDownButton, &QToolButton::clicked, this, &TUpDown::StepDown);
}

void TUpDown::SetPosition(int position) {
    // std::clamp needs an upper bound not below the lower one. While the minimum exceeds the
    // maximum, the position is the minimum: with a range of 0 to 100, SetMinimum(200) gives 200.
    FPosition = std::clamp(position, FMinimum, std::max(FMinimum, FMaximum));
}

void TUpDown::SetMinimum(int minimum) {
    FMinimum = minimum;
    SetPosition(FPosition);
}

void TUpDown::SetMaximum(int maximum) {
    FMaximum = maximum;
    SetPosition(FPosition);
}

void TUpDown::StepUp() {
    if (!isEnabled()) return;
    SetPosition(FPosition + 1);
    emit Clicked();
}

void TUpDown::StepDown() {
    if (!isEnabled()) return;
    SetPosition(FPosition - 1);
    emit Clicked();
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        StepUp();
    else if (event->key() == Qt::Key_Down)
        StepDown();
    else
        QWidget::keyPressEvent(event);
}
