#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The board takes at most this many arbitrary samples.
inline constexpr int ArbMaxSamples = 1000;
// Longest line a sample file may hold; a longer one marks a file that is not a list of numbers.
inline constexpr int ArbMaxLineBytes = 256;

enum TArbFileStatus {
    afOk,          // Samples holds the file's values
    afMissing,     // no file at the path
    afUnreadable,  // the file exists but cannot be read
    afTooMany,     // more than 1000 lines
    afNotText      // a NUL byte or a line longer than ArbMaxLineBytes: not a list of numbers
};

struct TArbWaveFile {
    TArbFileStatus Status = afMissing;
    std::vector<int16_t> Samples;
    QString Message;  // the error text for the user, empty when Status is afOk
};

// Reads an arbitrary wave file: one signed decimal whole number per line, at most 1000 lines.
// Reads no more than 1001 lines of at most ArbMaxLineBytes each, so a huge or binary file is
// refused without being loaded; the message of a binary file (or of one long line, such as the
// numbers of a CSV row) says that the file is not one number per line and names it.
TArbWaveFile ReadArbWaveFile(const QString& path);

// One line of the file as a sample: the low 16 bits of a signed decimal whole number; a line
// that is not one (empty, "1.5", "x") gives 0. Blanks around the number are allowed.
int16_t ArbSampleFromLine(const QByteArray& line);
