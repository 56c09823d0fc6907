#pragma once

#include <QString>
#include <cmath>

#include "base/numberformat.h"

// The number a reading's text stands for, in its unit's base: "500.0 ms" is 0.5, "2.000 Hz" 2,
// "1.000 kSa/s" 1000. NaN when the text holds no number.
inline double ReadingValue(const QString& text) {
    double value = 0.0;
    if (!ParseUserDouble(text.section(QLatin1Char(' '), 0, 0), value)) return std::nan("");
    const QString unit = text.section(QLatin1Char(' '), 1);
    static const struct {
        QChar prefix;
        double factor;
    } prefixes[] = {{u'p', 1e-12}, {u'n', 1e-9}, {u'\u00B5', 1e-6}, {u'm', 1e-3},
                    {u'k', 1e3},   {u'M', 1e6},  {u'G', 1e9}};
    // A prefix is a first letter followed by more of the unit ("ms", not "m" alone).
    for (const auto& p : prefixes)
        if (unit.size() > 1 && unit.front() == p.prefix) return value * p.factor;
    return value;
}
