#pragma once

#include <QString>

#include "base/inifile.h"

// A lab setup: an INI document whose "[Corvane Setup]" section names the version it was written
// in, with one section per group of controls. What the program does not know of a file it opened
// (sections, keys, comments) stays in the document and is written again when it is saved.
class TSetupFile {
public:
    // The version this program writes; a file of a later one opens with what this one knows.
    static constexpr int Version = 1;
    static const QString HeadSection;  // "Corvane Setup"

    TSetupFile();

    // Reads a file. A file that is not text, holds a line that is neither a section, a key, a
    // comment nor blank, or lacks a readable version fails with Error() naming the line; the
    // document held before stays as it was.
    bool Load(const QString& fileName);
    // Writes the document with the version of this program.
    bool Save(const QString& fileName);

    const QString& Error() const { return FError; }
    // The version the file was written in; later than Version: this program knows only part.
    int FileVersion() const { return FFileVersion; }
    bool Newer() const { return FFileVersion > Version; }

    TIniFile& Document() { return FDocument; }
    const TIniFile& Document() const { return FDocument; }

private:
    // The first fault of the text, "line N: ...", or an empty text.
    static QString LineFault(const QByteArray& bytes);

    TIniFile FDocument;
    int FFileVersion = Version;
    QString FError;
};
