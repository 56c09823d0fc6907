#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// Splitting a CSV line into its fields and reading the fields as numbers, for the files of this
// program and of other instruments.
namespace CsvFields {

// The separator a header or first row uses: ';' where it holds more semicolons than commas
// outside quotes, else ','.
char GuessSeparator(QByteArrayView line);
// The fields of a line (without its line end), spaces around them trimmed; a field in double
// quotes is unquoted ("" stands for one quote).
std::vector<QByteArray> Split(QByteArrayView line, char separator);
// The fields of a line that holds no quote, as views into it (untrimmed), without copying;
// false for a line with a quote, which Split reads.
bool SplitPlain(QByteArrayView line, char separator, std::vector<QByteArrayView>& fields);
// A field as a number; with ';' between fields a decimal comma is read as a point. False for
// text, an empty field and a value that is not finite.
bool ToNumber(QByteArrayView field, char separator, double& value);
// A field of a value column: a number as ToNumber reads it, or "NaN" in any case (a sample that
// is no number, as a math channel writes a quotient by 0) read as a quiet NaN.
bool ToSample(QByteArrayView field, char separator, double& value);

}  // namespace CsvFields
