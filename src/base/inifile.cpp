#include "base/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace {

bool IsComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString& line) {
    // Most lines are not section lines; they are passed over without a copy.
    const auto first =
        std::find_if(line.cbegin(), line.cend(), [](QChar c) { return !c.isSpace(); });
    if (first == line.cend() || *first != QLatin1Char('[')) return {};
    const QString trimmed = line.trimmed();
    const int close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return {};
    return trimmed.mid(1, close - 1).trimmed();
}

// Splits "key=value"; false for lines that are not key lines.
bool SplitKeyLine(const QString& line, QString& key, QString& value) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || IsComment(trimmed) || trimmed.startsWith(QLatin1Char('[')))
        return false;
    const int eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    key = trimmed.left(eq).trimmed();
    value = trimmed.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool ParseInteger(const QString& text, int& value) {
    bool ok = false;
    const int parsed = QLocale::c().toInt(text, &ok);
    if (ok) value = parsed;
    return ok;
}

// Numbers are written with ASCII digits and signs and the user's decimal separator. A locale's
// own digits, minus sign or exponent (Arabic, Persian, Hebrew ...) are not written: Qt cannot read
// all of them back, and the file would not read in another locale.
QString FloatText(double value, int precision) {
    QString text = QLocale::c().toString(value, 'g', precision);
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// Reads what FloatText writes, a number with a point, or one in the user's own format.
bool ParseFloat(const QString& text, double& value) {
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::RejectGroupSeparator);
    QString pointed = text;
    pointed.replace(QLocale::system().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    double parsed = point.toDouble(pointed, &ok);
    if (!ok) parsed = point.toDouble(text, &ok);
    if (!ok) {
        QLocale user = QLocale::system();
        user.setNumberOptions(QLocale::RejectGroupSeparator);
        parsed = user.toDouble(text, &ok);
    }
    // "inf" and "nan" parse, but no stored setting means them.
    if (!ok || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

bool TIniFile::FileExists() const { return QFileInfo(FFileName).isFile(); }

bool TIniFile::Load() {
    FLines.clear();
    FError.clear();
    FLineEnd = QStringLiteral("\n");
    FLatin1 = false;
    FByteOrderMark = false;
    const QFileInfo info(FFileName);
    if (!info.exists()) return true;
    // Opening a pipe or a device for reading could wait for ever.
    if (!info.isFile()) {
        FError = QStringLiteral("It is not a regular file.");
        return false;
    }
    const QString tooBig =
        QStringLiteral(
            "The file is bigger than %1 kB, too big for a settings file; it was left as "
            "it is.")
            .arg(MaxFileBytes / 1024);
    if (info.size() > MaxFileBytes) {
        FError = tooBig;
        return false;
    }
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        FError = file.errorString();
        return false;
    }
    QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        FError = file.errorString();
        return false;
    }
    if (bytes.size() > MaxFileBytes) {
        FError = tooBig;
        return false;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        FByteOrderMark = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        FLatin1 = true;
        text = QString::fromLatin1(bytes);
    }
    SetText(text);
    return true;
}

QByteArray TIniFile::Bytes() const {
    const QString text = Text();
    const QByteArray bom = FByteOrderMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    // An 8-bit file stays 8-bit unless a value written into it needs more than Latin-1, or unless
    // its bytes would read back as UTF-8 (the save replaced the only bytes that were not), which
    // would turn its other letters into different ones.
    const bool latin1 = FLatin1 && std::all_of(text.cbegin(), text.cend(),
                                               [](QChar c) { return c.unicode() <= 0xFF; });
    if (latin1) {
        const QByteArray bytes = text.toLatin1();
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString asUtf8 = utf8.decode(bytes);
        if (utf8.hasError() || asUtf8 == text) return bom + bytes;
    }
    return bom + text.toUtf8();
}

void TIniFile::SetText(const QString& text) {
    FLineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Each line keeps the CR of its CR LF, so a file with mixed line ends is written back as it
    // was; trimming takes the CR off wherever a line is read.
    FLines = text.split(QLatin1Char('\n'));
    // A final line end does not open one more line.
    if (!FLines.isEmpty() && FLines.last().isEmpty()) FLines.removeLast();
}

QString TIniFile::Text() const {
    QString text;
    for (const QString& line : FLines) text += line + QLatin1Char('\n');
    return text;
}

QString TIniFile::NewLine(const QString& text) const {
    return FLineEnd.size() == 2 ? text + QLatin1Char('\r') : text;
}

bool TIniFile::Save() {
    FError.clear();
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        FError = file.errorString();
        return false;
    }
    const QByteArray bytes = Bytes();
    // The explicit flush catches a short write (disk full) that commit would not report.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        FError = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        FError = file.errorString();
        return false;
    }
    return true;
}

TIniFile::SectionRange TIniFile::FindSection(const QString& section) const {
    SectionRange range;
    for (int i = 0; i < FLines.size(); ++i) {
        const QString name = SectionName(FLines[i]);
        if (name.isNull()) continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(name, section)) range.header = i;
    }
    if (range.header >= 0) range.end = FLines.size();
    return range;
}

int TIniFile::FindKey(const SectionRange& range, const QString& key) const {
    QString name, value;
    for (int i = range.header + 1; i < range.end; ++i)
        if (SplitKeyLine(FLines[i], name, value) && SameName(name, key)) return i;
    return -1;
}

bool TIniFile::RawValue(const QString& section, const QString& key, QString& value) const {
    const SectionRange range = FindSection(section);
    if (range.header < 0) return false;
    const int line = FindKey(range, key);
    if (line < 0) return false;
    QString name;
    return SplitKeyLine(FLines[line], name, value);
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(section).header >= 0;
}

void TIniFile::EraseSection(const QString& section) {
    const SectionRange range = FindSection(section);
    if (range.header >= 0) FLines.remove(range.header, range.end - range.header);
}

int TIniFile::KeyLine(const QString& section, const QString& key) const {
    const SectionRange range = FindSection(section);
    if (range.header < 0) return 0;
    return FindKey(range, key) + 1;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    QString value;
    return RawValue(section, key, value);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    QString value;
    return RawValue(section, key, value) ? value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    QString text;
    int value = def;
    if (RawValue(section, key, text) && ParseInteger(text, value)) return value;
    return def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    QString text;
    int value = 0;
    if (RawValue(section, key, text) && ParseInteger(text, value)) return value != 0;
    return def;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
    QString text;
    double value = def;
    if (RawValue(section, key, text) && ParseFloat(text, value)) return value;
    return def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const SectionRange range = FindSection(section);
    if (range.header < 0) {
        if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty()) FLines.append(NewLine({}));
        FLines.append(NewLine(QLatin1Char('[') + section + QLatin1Char(']')));
        FLines.append(NewLine(key + QLatin1Char('=') + value));
        return;
    }
    const int line = FindKey(range, key);
    if (line >= 0) {
        QString name, old;
        SplitKeyLine(FLines[line], name, old);
        const bool cr = FLines[line].endsWith(QLatin1Char('\r'));
        FLines[line] = name + QLatin1Char('=') + value + (cr ? QStringLiteral("\r") : QString());
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    int insertAt = range.end;
    while (insertAt > range.header + 1 && FLines[insertAt - 1].trimmed().isEmpty()) --insertAt;
    FLines.insert(insertAt, NewLine(key + QLatin1Char('=') + value));
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    QString text = FloatText(value, 15);
    // Within 1e-15 of the largest double, 15 digits round past it and would not read back; such a
    // value is written in the shortest form that does.
    double readBack = 0.0;
    if (std::isfinite(value) && !ParseFloat(text, readBack))
        text = FloatText(value, QLocale::FloatingPointShortest);
    WriteString(section, key, text);
}
