/*
 * Steps a bounded integer from two arrow buttons or from the Up and Down keys of an associated
 * edit. Both routes end in Step, the one place that emits Click, while the setters only clamp the
 * position silently. The keys arrive through an event filter that SetAssociate moves from the old
 * edit to the new one.
 */
#include "widgets/updown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The two arrows share the height of the spinner, whatever their own hint says.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(16);
    button->setObjectName(name);
    button->setAccessibleName(name);
    return button;
}

}  // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    FUpButton = MakeArrow(this, Qt::UpArrow, QStringLiteral("Up"));
    FDownButton = MakeArrow(this, Qt::DownArrow, QStringLiteral("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FUpButton);
    layout->addWidget(FDownButton);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(FUpButton, &QToolButton::clicked, this, [this] { Step(btNext); });
    connect(FDownButton, &QToolButton::clicked, this, [this] { Step(btPrev); });
}

// Raising the minimum past the maximum moves both: with 0..100, SetMin(150) gives 150..150, where
// SetRange alone would swap the ends to 100..150.
void TUpDown::SetMin(int value) { SetRange(value, std::max(value, FMax)); }

void TUpDown::SetMax(int value) { SetRange(std::min(value, FMin), value); }

void TUpDown::SetRange(int min, int max) {
    FMin = std::min(min, max);
    FMax = std::max(min, max);
    FPosition = std::clamp(FPosition, FMin, FMax);
}

void TUpDown::SetPosition(int value) { FPosition = std::clamp(value, FMin, FMax); }

void TUpDown::SetAssociate(QWidget* edit) {
    if (FAssociate) FAssociate->removeEventFilter(this);
    FAssociate = edit;
    if (FAssociate) FAssociate->installEventFilter(this);
}

bool TUpDown::Step(TUDBtnType button) {
    const int target = button == btNext ? FPosition + 1 : FPosition - 1;
    if (target < FMin || target > FMax) return false;
    // Stored before the signal, so a Click handler that reads Position() gets the new value.
    FPosition = target;
    emit Click(button);
    return true;
}

QSize TUpDown::sizeHint() const {
    const int height = FAssociate ? FAssociate->sizeHint().height() : 22;
    return {16, height};
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FAssociate && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys on the numeric keypad carry KeypadModifier; with Shift, Ctrl or Alt the key
        // goes on to the edit.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                Step(btNext);
                // Consumed even at a limit, so the edit never acts on the key itself.
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                Step(btPrev);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
