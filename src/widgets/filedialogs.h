#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// What a save dialog offers: its title, its filter ("PNG picture (*.png)"), the suffix added to a
// name without one, and the stem of the name it suggests.
struct TSaveFileKind {
    QString Title;
    QString Filter;
    QString Suffix;
    QString Stem;
};

// The program's file dialogs start in the folder a file was last chosen in during this run (the
// user's documents folder at first); a save dialog suggests a name with the date and time
// ("scope-2027-01-04-120501.png") and asks before replacing a file.
QString StartFolder();
// Notes the folder of a file just chosen, for the next dialog.
void RememberFolder(const QString& fileName);
// "scope-2027-01-04-120501.png".
QString SuggestedFileName(const QString& stem, const QString& suffix, const QDateTime& at);

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const TSaveFileKind& kind,
                                            const QDateTime& now);
// Runs MakeSaveDialog's dialog: the chosen file, empty when cancelled.
QString ChooseSaveFile(QWidget* parent, const TSaveFileKind& kind);
// The chosen file of a dialog the user confirmed, remembered for the next one; empty when
// cancelled.
QString RunFileDialog(QFileDialog& dialog);
