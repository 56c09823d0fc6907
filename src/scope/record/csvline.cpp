/*
 * Builds the lines of the CSV text: Header passes each channel name through Field, Row formats the
 * numbers, and both use the same separator and line end.
 */
#include "scope/record/csvline.h"

#include <cmath>

#include "base/numberformat.h"
#include "scope/channels/analogchannel.h"

namespace {

const QByteArray Separator = QByteArrayLiteral(", ");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

}  // namespace

QByteArray CsvLine::Field(const QString& text) {
    QByteArray field = text.toUtf8();
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    field.replace("\"", "\"\"");
    return '"' + field + '"';
}

QByteArray CsvLine::Header(const std::vector<TAnalogChannel*>& channels) {
    QByteArray line = QByteArrayLiteral("Time");
    for (const TAnalogChannel* channel : channels) line += Separator + Field(channel->Name());
    return line + LineEnd;
}

QByteArray CsvLine::Row(double time, const double* values, int count) {
    QByteArray line = FormatGeneralC(time).toLatin1();
    // A math value that is no number (a quotient by 0, a clipped source) is written as NaN.
    for (int c = 0; c < count; ++c)
        line += Separator + (std::isfinite(values[c]) ? FormatGeneralC(values[c]).toLatin1()
                                                      : QByteArrayLiteral("NaN"));
    return line + LineEnd;
}
