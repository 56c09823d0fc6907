#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class TAnalogChannel;

// The lines of the acquisition CSV file, shared by "&Save" and the recording: fields joined by
// ", ", numbers with a point and up to 15 significant digits, every line ended by CR LF, UTF-8.
namespace CsvLine {

// "Time, <name>, .." with a name that holds a comma or a quote quoted.
QByteArray Header(const std::vector<TAnalogChannel*>& channels);
// The time followed by the values.
QByteArray Row(double time, const double* values, int count);
// A name as one field: quoted when it holds a comma, a quote or a line break.
QByteArray Field(const QString& text);

}  // namespace CsvLine
