#pragma once

#include <QLocale>
#include <QString>

// A number text as the program shows it: the user's decimal point in place of '.'.
inline QString Dec(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}
