#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QCheckBox;
class TSetupReader;

// Sets controls as a user does, so that each runs its own handler and limits what it is given as
// it limits what is typed; and reads them back.

QStringList ItemTexts(const QComboBox& combo);
// Selects an item and runs the list's handler, as a user's choice does.
void ChooseItem(QComboBox& combo, int index);
// Writes an entry; its handler runs (and limits the value) as for typing.
void EnterText(QLineEdit& edit, const QString& text);

// The captions (without their mnemonic) of the radio buttons of a group, in their order, the
// one that is checked, and checking one.
QStringList RadioTexts(const QGroupBox& group);
int CheckedRadio(const QGroupBox& group);
void CheckRadio(QGroupBox& group, int index);

// A control found by its name under root; the panels name every control a setup sets.
template <class T>
T& Named(const QWidget& root, const char* name) {
    T* control = root.findChild<T*>(QLatin1String(name));
    Q_ASSERT(control);
    return *control;
}

// What a setup does to the window once every field has been read: one step a control.
using TSetupSteps = std::vector<std::function<void()>>;

// Reads a flag or a list item of the file for a control and, when it reads, adds the step that
// sets the control.
void PlanCheck(TSetupReader& reader, TSetupSteps& steps, const QString& section, const QString& key,
               QCheckBox& box);
void PlanChoice(TSetupReader& reader, TSetupSteps& steps, const QString& section,
                const QString& key, QComboBox& combo);
