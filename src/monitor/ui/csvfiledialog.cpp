/*
 * Hands the caller's title and stem to ChooseSaveFile with the CSV filter and extension fixed.
 */
#include "monitor/ui/csvfiledialog.h"

#include "widgets/filedialogs.h"

QString ChooseCsvFile(QWidget* parent, const QString& title, const QString& stem) {
    return ChooseSaveFile(parent, {title, QStringLiteral("Comma Separated Variables (*.csv)"),
                                   QStringLiteral("csv"), stem});
}
