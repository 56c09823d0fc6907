// The arbitrary wave file reader: arbitrary bytes as the file.
//
// Checked against a plain reading of the same bytes (lines end with LF, CR LF or CR; the last may
// lack its end; a UTF-8 byte order mark before the first line is skipped):
// - the file is either refused with no samples (a line longer than 256 bytes or with a NUL byte:
//   as not a text file, naming it; a 1001st line: "Number of vlaues exceeds 1000"; whichever comes
//   first), or accepted with no message and one sample per line, at most 1000;
// - each sample is the line's signed decimal whole number modulo 65536 (only the last 16 digits
//   can matter, as 10^16 is a multiple of 65536), or 0 for a line that is not one.

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "generator/arbwavefile.h"
#include "scratchfolder.h"

namespace {

const QString& WavePath() {
    static QTemporaryDir dir(ScratchFolder());
    static const QString path = dir.filePath(QStringLiteral("wave.csv"));
    FUZZ_CHECK(dir.isValid());
    return path;
}

std::vector<std::string> SplitLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < size) {
        const char c = static_cast<char>(data[i++]);
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i < size && data[i] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (i > 0 && data[size - 1] != '\n' && data[size - 1] != '\r') lines.push_back(line);
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int16_t ExpectedSample(std::string text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return 0;
    const std::string digits = text.substr(text.size() - i > 16 ? text.size() - 16 : i);
    const auto value = static_cast<uint64_t>(std::stoull(digits));
    const auto low = static_cast<uint16_t>(negative ? 0 - value : value);
    return static_cast<int16_t>(low);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = WavePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }
    const TArbWaveFile read = ReadArbWaveFile(path);

    std::vector<std::string> lines = SplitLines(data, size);
    // Lines are taken in order: a long line or a NUL refuses the file as not text, a 1001st line
    // as too many values, whichever comes first.
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool notText = lines[i].size() > static_cast<size_t>(ArbMaxLineBytes) ||
                             lines[i].find('\0') != std::string::npos;
        if (!notText && i < static_cast<size_t>(ArbMaxSamples)) continue;
        FUZZ_CHECK(read.Status == (notText ? afNotText : afTooMany));
        FUZZ_CHECK(notText ? read.Message.contains(WavePath()) &&
                                 read.Message.contains(QStringLiteral("not a text"))
                           : read.Message == QStringLiteral("Number of vlaues exceeds 1000"));
        FUZZ_CHECK(read.Samples.empty());
        return 0;
    }
    FUZZ_CHECK(read.Status == afOk);
    FUZZ_CHECK(read.Message.isEmpty());
    FUZZ_CHECK(read.Samples.size() == lines.size());
    FUZZ_CHECK(read.Samples.size() <= static_cast<size_t>(ArbMaxSamples));
    if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(read.Samples[i] == ExpectedSample(lines[i]));
        FUZZ_CHECK(ArbSampleFromLine(QByteArray::fromStdString(lines[i])) == read.Samples[i]);
    }
    return 0;
}
