/*
 * Formats and parses numbers through two locales, the system's for the user and the C locale for a
 * fixed decimal point. Both are built anew on each call, so no state is kept.
 */
#include "base/numberformat.h"

#include <QLocale>

namespace {

QLocale UserLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QLocale PointLocale() {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

QString FormatGeneral(double value) { return UserLocale().toString(value, 'g', 15); }

QString FormatFixed(double value, int decimals) {
    return UserLocale().toString(value, 'f', decimals);
}

QString FormatGeneralC(double value) { return PointLocale().toString(value, 'g', 15); }

QString FormatFixedC(double value, int decimals) {
    return PointLocale().toString(value, 'f', decimals);
}

bool ParseUserDouble(const QString& text, double& value) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    double parsed = UserLocale().toDouble(trimmed, &ok);
    // The point form is tried only after the user's own locale has refused the text.
    if (!ok) parsed = PointLocale().toDouble(trimmed, &ok);
    // Text that does not parse leaves value untouched, so a caller can preset a default.
    if (ok) value = parsed;
    return ok;
}

