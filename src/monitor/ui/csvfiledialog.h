#pragma once

#include <QString>

class QWidget;

// The save dialog of the packet list's files: "Comma Separated Variables (*.csv)", ".csv" added
// to a name without one, asks before replacing a file, a name suggested from stem and the time.
// Returns the chosen file, empty when cancelled.
QString ChooseCsvFile(QWidget* parent, const QString& title,
                      const QString& stem = QStringLiteral("packets"));
