#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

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
