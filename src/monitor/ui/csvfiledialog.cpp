/*
 * Runs a modal save dialog and returns the chosen path, or an empty string.
 */
#include "monitor/ui/csvfiledialog.h"

#include <QFileDialog>

QString ChooseCsvFile(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that doesn't exist yet, as a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Comma Separated Variables (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
