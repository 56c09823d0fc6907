/*
 * Reads typed values from a setup file's document. A missing key gives nullopt without an error,
 * while a value of the wrong form gives nullopt and records a fault through Fail, so callers tell
 * the two apart by Failed().
 */
#include "setup/setupreader.h"

#include <QColor>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "base/numberformat.h"
#include "setup/setupfile.h"

bool TSetupReader::Has(const QString& section, const QString& key) const {
    return FFile.Document().ValueExists(section, key);
}

std::optional<QString> TSetupReader::Raw(const QString& section, const QString& key) const {
    // Asked first, because the empty default alone would make a missing key look like an empty
    // value.
    if (!Has(section, key)) return std::nullopt;
    return FFile.Document().ReadString(section, key, QString());
}

void TSetupReader::Fail(const QString& section, const QString& key, const QString& why) {
    // The first fault stays; later ones do not overwrite it.
    if (Failed()) return;
    // The last three texts go in with one arg call, so a "%1" inside a value from the file is not
    // replaced in turn.
    FError = QStringLiteral("line %1: \"%2\" in [%3] %4")
                 .arg(FFile.Document().KeyLine(section, key))
                 .arg(key, section, why);
}

std::optional<QString> TSetupReader::Text(const QString& section, const QString& key) {
    return Raw(section, key);
}

std::optional<double> TSetupReader::Number(const QString& section, const QString& key) {
    const std::optional<QString> raw = Raw(section, key);
    if (!raw) return std::nullopt;
    bool ok = false;
    // The C locale comes first, so "1.5" reads the same under any system language.
    double value = QLocale::c().toDouble(*raw, &ok);
    if (!ok) ok = ParseUserDouble(*raw, value);
    if (ok && std::isfinite(value)) return value;
    Fail(section, key, QStringLiteral("is not a number: \"%1\"").arg(*raw));
    return std::nullopt;
}

std::optional<bool> TSetupReader::Flag(const QString& section, const QString& key) {
    const std::optional<QString> raw = Raw(section, key);
    if (!raw) return std::nullopt;
    bool ok = false;
    const int value = QLocale::c().toInt(*raw, &ok);
    // Any whole number other than 0 counts as true, so "2" does too.
    if (ok) return value != 0;
    Fail(section, key, QStringLiteral("is not 1 or 0: \"%1\"").arg(*raw));
    return std::nullopt;
}

std::optional<int> TSetupReader::Item(const QString& section, const QString& key,
                                      const QStringList& items) {
    const std::optional<QString> raw = Raw(section, key);
    if (!raw) return std::nullopt;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].trimmed().compare(*raw, Qt::CaseInsensitive) == 0) return i;
    Fail(section, key,
         QStringLiteral("is not one of %1: \"%2\"")
             .arg(items.join(QStringLiteral(", ")).left(120), *raw));
    return std::nullopt;
}

std::optional<int> TSetupReader::Whole(const QString& section, const QString& key, int first,
                                       int last) {
    const std::optional<QString> raw = Raw(section, key);
    if (!raw) return std::nullopt;
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(*raw, &ok);
    // Out of range is limited, not refused: with 1 to 10, "25" gives 10. Clamping before the cast
    // keeps large values from wrapping, and first must not exceed last.
    if (ok) return int(std::clamp<qlonglong>(value, first, last));
    Fail(section, key, QStringLiteral("is not a whole number: \"%1\"").arg(*raw));
    return std::nullopt;
}

std::optional<QString> TSetupReader::Color(const QString& section, const QString& key) {
    const std::optional<QString> raw = Raw(section, key);
    if (!raw) return std::nullopt;
    // QColor also takes names and short forms such as "#fff"; the length and "#" checks rule them
    // out.
    if (raw->size() == 7 && raw->startsWith(QLatin1Char('#')) && QColor(*raw).isValid())
        return raw->toLower();
    Fail(section, key, QStringLiteral("is not a colour \"#rrggbb\": \"%1\"").arg(*raw));
    return std::nullopt;
}
