/*
 * Loads and saves a setup as an INI document, replacing the one held only after every step has
 * succeeded. Load checks the raw bytes line by line, then has TIniFile parse the file, then checks
 * the version; a failure sets FError and returns false.
 */
#include "setup/setupfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

const QString TSetupFile::HeadSection = QStringLiteral("Corvane Setup");

namespace {

const QString VersionKey = QStringLiteral("Version");

// A byte no text file holds: NUL and the control characters other than tab, CR and LF.
bool IsBinaryByte(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, so
    // UTF-8 letters would be refused.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\r' && b != '\n';
}

bool IsLineOfIni(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('#')))
        return true;
    if (trimmed.startsWith(QLatin1Char('['))) return trimmed.endsWith(QLatin1Char(']'));
    // The "=" may not come first: "a=" passes with an empty value, "=5" does not.
    return trimmed.indexOf(QLatin1Char('=')) > 0;
}

}  // namespace

TSetupFile::TSetupFile() : FDocument(QString()) {}

QString TSetupFile::LineFault(const QByteArray& bytes) {
    int line = 1;
    for (char c : bytes) {
        if (IsBinaryByte(c)) return QStringLiteral("line %1: not text").arg(line);
        if (c == '\n') ++line;
    }
    // Splitting at LF leaves the CR of a CRLF line end in place; the trimming in IsLineOfIni
    // removes it.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (!IsLineOfIni(lines[i]))
            return QStringLiteral("line %1: \"%2\" is neither a [section] nor a key=value line")
                .arg(i + 1)
                .arg(lines[i].trimmed().left(40));
    return {};
}

bool TSetupFile::Load(const QString& fileName) {
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || file.size() > TIniFile::MaxFileBytes ||
        !file.open(QIODevice::ReadOnly)) {
        FError = QStringLiteral("cannot be read");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (const QString fault = LineFault(bytes); !fault.isEmpty()) {
        FError = fault;
        return false;
    }
    TIniFile document(fileName);
    if (!document.Load()) {
        FError = document.ErrorString();
        return false;
    }
    const int versionLine = document.KeyLine(HeadSection, VersionKey);
    // KeyLine gives 0 when the section or the key is missing.
    if (versionLine == 0) {
        FError = QStringLiteral("line 1: no \"[%1]\" section with its \"%2\"")
                     .arg(HeadSection, VersionKey);
        return false;
    }
    // The default 0 makes an unreadable number fail the check below.
    const int version = document.ReadInteger(HeadSection, VersionKey, 0);
    if (version < 1) {
        FError =
            QStringLiteral("line %1: the version is not a whole number above 0").arg(versionLine);
        return false;
    }
    FDocument = document;
    FFileVersion = version;
    FError.clear();
    return true;
}

bool TSetupFile::Save(const QString& fileName) {
    // A separate document carries the new file name, so a failed save leaves FDocument unchanged.
    TIniFile document(fileName);
    document.SetText(FDocument.Text());
    // A file of a later version keeps its number: what this program did not write stays as
    // that version wrote it.
    document.WriteInteger(HeadSection, VersionKey, std::max(FFileVersion, int(Version)));
    if (!document.Save()) {
        FError = document.ErrorString();
        return false;
    }
    FDocument = document;
    FError.clear();
    return true;
}
