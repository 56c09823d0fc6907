/*
 * Builds save dialogs, runs them and remembers the folder of the file last chosen. ChooseSaveFile
 * hands the dialog from MakeSaveDialog, which opens in StartFolder, to RunFileDialog, which stores
 * the new folder through RememberFolder. That folder is one static string kept until the process
 * ends; a cancelled dialog leaves it as it was.
 */
#include "widgets/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& LastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString StartFolder() {
    // Checked at each call, since the folder may have been deleted or unmounted after it was
    // remembered.
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFolder(const QString& fileName) {
    if (!fileName.isEmpty()) LastFolder() = QFileInfo(fileName).absolutePath();
}

QString SuggestedFileName(const QString& stem, const QString& suffix, const QDateTime& at) {
    // MM is the month and mm the minutes; the zero-padded fields make names with one stem sort by
    // time.
    return stem + QLatin1Char('-') + at.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
           QLatin1Char('.') + suffix;
}

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const TSaveFileKind& kind,
                                            const QDateTime& now) {
    auto dialog = std::make_unique<QFileDialog>(parent, kind.Title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(kind.Filter);
    dialog->setDefaultSuffix(kind.Suffix);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setDirectory(StartFolder());
    dialog->selectFile(SuggestedFileName(kind.Stem, kind.Suffix, now));
    return dialog;
}

QString RunFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().constFirst();
    RememberFolder(file);
    return file;
}

QString ChooseSaveFile(QWidget* parent, const TSaveFileKind& kind) {
    const std::unique_ptr<QFileDialog> dialog =
        MakeSaveDialog(parent, kind, QDateTime::currentDateTime());
    return RunFileDialog(*dialog);
}
