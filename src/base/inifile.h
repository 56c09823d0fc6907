#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An INI document held as its lines, so that a save changes only the keys written and keeps every
// other line (unknown sections and keys, comments, blank lines) where it was.
//
// Section and key names compare without regard to case; the first of two equal sections or keys
// is the one read and written. Values are trimmed when read. The file is UTF-8; one that is not
// valid UTF-8 is taken as 8-bit Latin-1 text, so every byte of it comes back unchanged when it is
// saved. Its line ending (LF or CR LF) and a leading byte order mark are kept.
class TIniFile {
public:
    // A settings file is a few kilobytes; a bigger file is not read, so a stray huge file costs
    // neither time nor memory.
    static constexpr qint64 MaxFileBytes = 64 * 1024;

    explicit TIniFile(QString fileName);

    // Reads the file. A missing file reads as an empty document and counts as success; a file that
    // exists but cannot be read, is not a regular file or is bigger than MaxFileBytes returns
    // false, leaves the document empty and sets ErrorString().
    bool Load();
    // Writes the document through a QSaveFile, so the old file stays whole if the write fails.
    // Returns false and sets ErrorString() on failure.
    bool Save();

    const QString& FileName() const { return FFileName; }
    const QString& ErrorString() const { return FError; }
    bool FileExists() const;

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Removes a section with its keys and comments; a missing one changes nothing.
    void EraseSection(const QString& section);
    // The line (1 for the first) that holds the key; 0 when the key is missing.
    int KeyLine(const QString& section, const QString& key) const;

    // Each reader returns the default when the key is missing or its value does not read as the
    // type: whole numbers are decimal with an optional sign; booleans are whole numbers, 0 false
    // and any other true; floating-point numbers use the user's decimal separator or a point and
    // must be finite.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    double ReadFloat(const QString& section, const QString& key, double def) const;

    // Writers replace the key's value in place, add the key at the end of its section, or add the
    // section at the end of the document.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // General format, shortest form up to 15 significant digits, the user's decimal separator,
    // ASCII digits and signs in every locale. A finite value always reads back: near the largest
    // double, where 15 digits would round past it, the shortest text that reads back is written.
    void WriteFloat(const QString& section, const QString& key, double value);

    // The document as text, and as the bytes Save writes.
    QString Text() const;
    QByteArray Bytes() const;
    void SetText(const QString& text);

private:
    struct SectionRange {
        int header = -1;  // line of "[name]"
        int end = -1;     // one past the section's last line
    };

    SectionRange FindSection(const QString& section) const;
    int FindKey(const SectionRange& range, const QString& key) const;
    bool RawValue(const QString& section, const QString& key, QString& value) const;
    // A line the program adds, with the file's line end.
    QString NewLine(const QString& text) const;

    QString FFileName;
    QStringList FLines;
    QString FLineEnd = QStringLiteral("\n");  // of the lines the program adds
    bool FLatin1 = false;                     // the file was not UTF-8
    bool FByteOrderMark = false;
    QString FError;
};
