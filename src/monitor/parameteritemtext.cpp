/*
 * Builds the labels of the 256 byte choices: decimal, hexadecimal and, below 128, the character or
 * its name. The columns are lined up with blanks alone.
 */
#include "monitor/parameteritemtext.h"

namespace {

const char* const ControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                      "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                      "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                      "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Right-aligns digits by two blanks per missing digit.
QString Padded(const QString& digits, int width) {
    // "65" at width 3 gets two blanks in front; digits that already fill the width get none.
    return QString(2 * qMax(0, width - int(digits.size())), QLatin1Char(' ')) + digits;
}

}  // namespace

QString ParameterItemText(uint8_t v) {
    // For 10 this gives four blanks and "10", two blanks as separator, then two blanks and "A".
    QString text = Padded(QString::number(v), 3) + QStringLiteral("  ") +
                   Padded(QString::number(v, 16).toUpper(), 2);
    if (v > 127) return text;
    if (v < 32) return text + QStringLiteral("   ") + QLatin1String(ControlNames[v]);
    if (v == 32) return text + QStringLiteral("   SPACE");
    if (v == 127) return text + QStringLiteral("   DEL");
    const QString blanks = (v == '}' || v == '~') ? QStringLiteral("  ") : QStringLiteral("   ");
    return text + blanks + QChar(v);
}

QStringList ParameterItemTexts() {
    QStringList items;
    items.reserve(256);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int v = 0; v < 256; ++v) items.append(ParameterItemText(static_cast<uint8_t>(v)));
    return items;
}
