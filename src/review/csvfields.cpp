/*
 * Cuts CSV lines into fields and converts fields to numbers without using the locale.
 * GuessSeparator picks the separator, which the other functions take as an argument; the number
 * readers need it too, since it decides whether a comma can be a decimal sign. SplitPlain avoids
 * copies but gives up at a quote, and its views last only as long as the line's bytes.
 */
#include "review/csvfields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView Trimmed(QByteArrayView text) {
    qsizetype first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.sliced(first, last - first);
}

}  // namespace

// A doubled quote flips the state twice and so changes nothing. A tie, including a line with
// neither character, gives a comma.
char CsvFields::GuessSeparator(QByteArrayView line) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

std::vector<QByteArray> CsvFields::Split(QByteArrayView line, char separator) {
    std::vector<QByteArray> fields;
    QByteArray field;
    bool quoted = false, wasQuoted = false;
    // One step past the end acts as a separator and stores the last field, even if its quote was
    // never closed; an empty line thus gives one empty field.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        const char c = end ? separator : line[i];
        if (quoted && !end) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            fields.push_back(wasQuoted ? field : Trimmed(field).toByteArray());
            field.clear();
            wasQuoted = false;
        } else if (c == '"' && Trimmed(field).isEmpty()) {
            // Only blanks came before this quote, so they are dropped and a quoted field opens. A
            // quote after other text, as in 5", stays an ordinary character.
            field.clear();
            quoted = wasQuoted = true;
        } else {
            field += c;
        }
    }
    return fields;
}

bool CsvFields::SplitPlain(QByteArrayView line, char separator,
                           std::vector<QByteArrayView>& fields) {
    fields.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"') return false;
        if (line[i] != separator) continue;
        fields.push_back(line.sliced(start, i - start));
        start = i + 1;
    }
    fields.push_back(line.sliced(start));
    return true;
}

bool CsvFields::ToNumber(QByteArrayView field, char separator, double& value) {
    QByteArrayView text = Trimmed(field);
    QByteArray pointed;
    // "1,5" becomes 1.5, while "1,234,5" becomes "1.234.5" and fails below because parsing stops
    // at the second point.
    if (separator == ';' && text.contains(',')) {
        pointed = text.toByteArray();
        pointed.replace(',', '.');
        text = pointed;
    }
    // std::from_chars does not accept a leading plus.
    if (!text.isEmpty() && text[0] == '+') text = text.sliced(1);
    if (text.isEmpty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole field must be used up, so "12 V" fails, though value may already hold 12. The last
    // test turns away "inf" and "nan", which from_chars parses.
    return error == std::errc() && stop == end && std::isfinite(value);
}

bool CsvFields::ToSample(QByteArrayView field, char separator, double& value) {
    if (ToNumber(field, separator, value)) return true;
    if (Trimmed(field).compare("nan", Qt::CaseInsensitive) != 0) return false;
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
}
