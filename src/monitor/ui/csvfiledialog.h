#pragma once

#include <QString>

class QWidget;

// The save dialog of the packet list's files: "Comma Separated Variables (*.csv)", ".csv" added
// to a name without one, asks before replacing a file. Returns the chosen file, empty when
// cancelled.
QString ChooseCsvFile(QWidget* parent, const QString& title);
