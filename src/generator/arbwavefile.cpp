/*
 * Reads a text file into 16-bit samples, one per line, and reports failures as a status with a
 * message. ReadArbWaveFile checks the path, then pulls bounded lines through ReadLine and converts
 * each with ArbSampleFromLine. A bad number does not fail the file but becomes 0; a refused file
 * returns no samples, even if some lines were already read.
 */
#include "generator/arbwavefile.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum TLineResult { lrLine, lrEnd, lrTooLong };

// Reads one line ended by LF, CR LF or CR; the last line may lack its end. Never takes more
// than maxBytes + 2 bytes from the device.
TLineResult ReadLine(QIODevice& device, QByteArray& line, int maxBytes) {
    line.clear();
    char c = 0;
    // End of data before any byte is no line, so a final line break adds no extra sample.
    if (!device.getChar(&c)) return lrEnd;
    for (;;) {
        if (c == '\n') return lrLine;
        if (c == '\r') {
            char next = 0;
            // A lone CR ends the line too, so the byte after it is put back for the next call.
            if (device.getChar(&next) && next != '\n') device.ungetChar(next);
            return lrLine;
        }
        // Checked before the append: 256 bytes pass, and a 257th makes the line too long.
        if (line.size() >= maxBytes) return lrTooLong;
        line.append(c);
        if (!device.getChar(&c)) return lrLine;
    }
}

QString UnreadableMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot read the arbitrary wave file \"%1\": %2").arg(path, reason);
}

QString NotTextMessage(const QString& path) {
    return QStringLiteral(
               "The arbitrary wave file \"%1\" is not a text file of whole numbers, one number "
               "per line.")
        .arg(path);
}

TArbWaveFile Refused(TArbFileStatus status, const QString& message) {
    TArbWaveFile result;
    result.Status = status;
    result.Message = message;
    return result;
}

}  // namespace

TArbWaveFile ReadArbWaveFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Refused(afMissing, QStringLiteral("Arbitrary wave file does not exist"));
    if (!info.isFile())
        return Refused(afUnreadable, UnreadableMessage(path, QStringLiteral("not a regular file")));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refused(afUnreadable, UnreadableMessage(path, file.errorString()));

    const QString tooMany = QStringLiteral("Number of vlaues exceeds 1000");
    TArbWaveFile result;
    result.Status = afOk;
    QByteArray line;
    for (;;) {
        const TLineResult read = ReadLine(file, line, ArbMaxLineBytes);
        if (read == lrEnd) break;
        if (read == lrTooLong || line.contains('\0'))
            return Refused(afNotText, NotTextMessage(path));
        if (result.Samples.size() >= static_cast<size_t>(ArbMaxSamples))
            return Refused(afTooMany, tooMany);
        // A UTF-8 byte order mark would turn the first number into 0. Samples is empty just for
        // the first line, as each line adds one.
        if (result.Samples.empty() && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
        result.Samples.push_back(ArbSampleFromLine(line));
    }
    // ReadLine takes a failed read for the end of the data, so a device error is caught here.
    if (file.error() != QFileDevice::NoError)
        return Refused(afUnreadable, UnreadableMessage(path, file.errorString()));
    return result;
}

int16_t ArbSampleFromLine(const QByteArray& line) {
    const QByteArray text = line.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    // Only the low 16 bits count, so the number is taken modulo 65536 digit by digit, whatever
    // its length.
    uint32_t low = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return 0;
        // The mask keeps the sum from overflowing: 70000 runs 7, 70, 700, 7000, then 70000 &
        // 0xFFFF = 4464.
        low = (low * 10 + static_cast<uint32_t>(c - '0')) & 0xFFFF;
    }
    // Two's complement in 16 bits: -1 gives 0xFFFF, and the mask turns the 0x10000 of "-0" back
    // into 0.
    if (negative) low = (0x10000 - low) & 0xFFFF;
    return static_cast<int16_t>(static_cast<uint16_t>(low));
}
