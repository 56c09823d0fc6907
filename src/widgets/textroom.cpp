#include "widgets/textroom.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace {

int WidestText(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// The width a button asks for with the widest of texts as its caption.
int WidestCaption(QAbstractButton& button, const QStringList& texts) {
    button.ensurePolished();
    const QString shown = button.text();
    int widest = 0;
    for (const QString& text : texts) {
        button.setText(text);
        widest = std::max(widest, button.sizeHint().width());
    }
    button.setText(shown);
    return widest;
}

}  // namespace

void ReserveTextRoom(QWidget& control, const QStringList& widestTexts) {
    // A button asks for at least its widest caption's width, which no caption it shows exceeds.
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        control.setMinimumWidth(WidestCaption(*button, widestTexts));
        return;
    }
    // A label's frame, margin and indent lie around its text.
    int around = 0;
    if (const auto* frame = qobject_cast<const QFrame*>(&control))
        around += 2 * frame->frameWidth();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        around += 2 * label->margin();
        if (label->indent() > 0) around += label->indent();
    }
    control.setMinimumWidth(WidestText(control.fontMetrics(), widestTexts) + around);
    QSizePolicy policy = control.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    control.setSizePolicy(policy);
}

void KeepItemsWidth(QComboBox& box) {
    // The width the list asks for with the items it is built with, kept whatever they become.
    box.ensurePolished();
    box.setMinimumWidth(box.minimumSizeHint().width());
    QSizePolicy policy = box.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    box.setSizePolicy(policy);
}
