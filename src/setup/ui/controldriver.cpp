/*
 * Drives Qt controls so that their handlers run as for a user's action, and turns setup keys into
 * queued steps. The plan functions read a key at once but touch the control only when the step
 * runs. A step holds a reference, so its control must still exist then.
 */
#include "setup/ui/controldriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "setup/setupreader.h"

namespace {

// Only direct children count, so radio buttons of a nested group don't shift the indexes.
QList<QRadioButton*> Radios(const QGroupBox& group) {
    return group.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

QStringList ItemTexts(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

void ChooseItem(QComboBox& combo, int index) {
    // setCurrentIndex doesn't emit activated, so it is emitted by hand, even if the item was
    // already chosen.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

void EnterText(QLineEdit& edit, const QString& text) {
    // setText emits nothing when the text is unchanged.
    if (edit.text() == text)
        emit edit.textChanged(text);
    else
        edit.setText(text);
}

QStringList RadioTexts(const QGroupBox& group) {
    QStringList texts;
    for (const QRadioButton* radio : Radios(group)) texts << radio->text().remove(QLatin1Char('&'));
    return texts;
}

int CheckedRadio(const QGroupBox& group) {
    const QList<QRadioButton*> radios = Radios(group);
    for (int i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return i;
    return -1;
}

void CheckRadio(QGroupBox& group, int index) {
    const QList<QRadioButton*> radios = Radios(group);
    // An index outside the group, such as CheckedRadio's -1, changes nothing.
    if (index >= 0 && index < radios.size()) radios[index]->setChecked(true);
}

// A check box's handler runs only when it changes.
void PlanCheck(TSetupReader& reader, TSetupSteps& steps, const QString& section, const QString& key,
               QCheckBox& box) {
    if (const std::optional<bool> on = reader.Flag(section, key))
        steps.push_back([&box, on] { box.setChecked(*on); });
}

void PlanChoice(TSetupReader& reader, TSetupSteps& steps, const QString& section,
                const QString& key, QComboBox& combo) {
    if (const std::optional<int> item = reader.Item(section, key, ItemTexts(combo)))
        steps.push_back([&combo, item] { ChooseItem(combo, *item); });
}
