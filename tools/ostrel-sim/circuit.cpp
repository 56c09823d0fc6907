/*
 * Turns a circuit's text form into a checked Circuit. Parse splits off the name, which decides the
 * kind and the keys allowed, then reads each name=value item through ReadSiValue into a table and
 * fills the result from it. Every failure leaves through one lambda that builds the message, and
 * the caller's Circuit is written only once everything has passed.
 */
#include "ostrel-sim/circuit.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// "10k" -> 1e4; false when the text is not a number with at most one SI suffix.
bool ReadSiValue(QString text, double* value) {
    // Case matters here, unlike in the names: m is 1e-3 and M is 1e6.
    static const QHash<QChar, double> suffixes{
        {QChar('p'), 1e-12}, {QChar('n'), 1e-9}, {QChar('u'), 1e-6}, {QChar(0x00B5), 1e-6},
        {QChar('m'), 1e-3},  {QChar('k'), 1e3},  {QChar('M'), 1e6}};
    double scale = 1.0;
    if (!text.isEmpty() && suffixes.contains(text.back())) {
        scale = suffixes.value(text.back());
        text.chop(1);
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok) return false;
    *value = number * scale;
    return true;
}

}  // namespace

QString Circuit::Syntax() {
    return QStringLiteral(
        "lowpass:R=<ohms>,C=<farads>, highpass:R=<ohms>,C=<farads> or lowpass2:f0=<Hz>,Q=<q>");
}

bool Circuit::Parse(const QString& text, Circuit* circuit, QString* error) {
    const auto fail = [&](const QString& reason) {
        // One arg call fills all three places at once, so a "%2" inside the user's text is not
        // taken for a place marker.
        if (error)
            *error = QStringLiteral(
                         "\"%1\": %2 (expected %3, values with p n u m k M, e.g. "
                         "lowpass:R=10k,C=1u)")
                         .arg(text, reason, Syntax());
        return false;
    };
    const qsizetype colon = text.indexOf(QChar(':'));
    if (colon < 0) return fail(QStringLiteral("no ':' after the circuit's name"));
    const QString name = text.left(colon).trimmed().toLower();
    Circuit result;
    QStringList keys;
    if (name == QStringLiteral("lowpass") || name == QStringLiteral("highpass")) {
        result.kind = name == QStringLiteral("lowpass") ? LowPass : HighPass;
        keys = {QStringLiteral("R"), QStringLiteral("C")};
    } else if (name == QStringLiteral("lowpass2")) {
        result.kind = LowPass2;
        keys = {QStringLiteral("f0"), QStringLiteral("Q")};
    } else {
        return fail(QStringLiteral("unknown circuit \"%1\"").arg(text.left(colon)));
    }

    // By the names of keys, whatever case the text gives them in.
    QHash<QString, double> values;
    // With nothing after the colon, or after a last comma, split still yields an empty item, which
    // is refused below.
    for (const QString& item : text.mid(colon + 1).split(QChar(','))) {
        const qsizetype equals = item.indexOf(QChar('='));
        const QString given = item.left(equals).trimmed();
        // Without '=' the index is -1 and left() returns the whole item, so equals has to be
        // tested as well as the name.
        if (equals < 0 || given.isEmpty())
            return fail(QStringLiteral("\"%1\" is not name=value").arg(item));
        // Finds the key's own spelling, so "r=10k" is stored under "R", where the duplicate check
        // and the final lookups expect it.
        const auto key = std::find_if(keys.cbegin(), keys.cend(), [&](const QString& k) {
            return k.compare(given, Qt::CaseInsensitive) == 0;
        });
        if (key == keys.cend())
            return fail(QStringLiteral("%1 has no value \"%2\"").arg(name, given));
        if (values.contains(*key)) return fail(QStringLiteral("%1 is given twice").arg(*key));
        double value = 0.0;
        if (!ReadSiValue(item.mid(equals + 1).trimmed(), &value))
            return fail(QStringLiteral("%1 is not a number").arg(*key));
        if (!std::isfinite(value) || value <= 0.0)
            return fail(QStringLiteral("%1 must be above 0").arg(*key));
        values.insert(*key, value);
    }
    for (const QString& key : keys)
        if (!values.contains(key)) return fail(QStringLiteral("%1 is missing").arg(key));

    // A key the circuit does not have reads as 0.0, so a lowpass ends with cornerHz and quality at
    // 0.
    result.cornerHz = values.value(QStringLiteral("f0"));
    result.quality = values.value(QStringLiteral("Q"));
    result.resistanceOhms = values.value(QStringLiteral("R"));
    result.capacitanceFarads = values.value(QStringLiteral("C"));
    *circuit = result;
    return true;
}
