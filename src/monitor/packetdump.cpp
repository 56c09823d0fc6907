/*
 * Turns stored rows into comma-separated text and saves them in batches. Lines collect in one
 * reused buffer that goes to QSaveFile whenever it reaches a threshold and once more after the
 * last row. Only the final commit puts the result under the target name, and each failure path
 * ends in one report and a false result.
 */
#include "monitor/packetdump.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <charconv>

#include "base/errorreport.h"
#include "monitor/packetrowstore.h"

namespace {

constexpr qsizetype FlushBytes = 1 << 20;

}  // namespace

void AppendDumpLine(QByteArray& out, const TPacketRow& row, bool withTime) {
    if (withTime) {
        // A uint32_t has at most ten decimal digits, so to_chars can't run out of room and its
        // error code needs no check.
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, row.TimeMs()).ptr;
        out.append(digits, end - digits);
        out.append(',');
    }
    if (row.IsError()) {
        out.append(ListByteLatin1(row.Bytes[0], dfHex));
        // Four commas keep an error row at five fields, the last four empty.
        out.append(",,,,");
    } else {
        const TDisplayFormat format = row.Format();
        for (int i = 0; i < 5; ++i) {
            if (i > 0) out.append(',');
            out.append(ListByteLatin1(row.Bytes[i], format));
        }
    }
    out.append("\r\n");
}

namespace {

bool Fail(const QString& fileName, const QString& reason) {
    ReportError(QStringLiteral("Could not write the packet dump \"%1\": %2")
                    .arg(QDir::toNativeSeparators(fileName), reason));
    return false;
}

}  // namespace

bool WritePacketDump(const TPacketRowStore& rows, const QString& fileName, bool withTime) {
    // The save replaces the file by renaming a new one onto it, which would put a plain file in
    // the place of a pipe or a device.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile())
        return Fail(fileName, QStringLiteral("Not a regular file"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return Fail(fileName, file.errorString());
    QByteArray buffer;
    // The size is checked only after a line was appended, so the extra bytes are slack for the
    // line that crosses the threshold.
    buffer.reserve(FlushBytes + 256);
    for (int i = 0; i < rows.Count(); ++i) {
        AppendDumpLine(buffer, rows.At(i), withTime);
        if (buffer.size() >= FlushBytes) {
            if (file.write(buffer) != buffer.size()) {
                // cancelWriting sets an error text of its own, so the real reason is saved first.
                const QString reason = file.errorString();
                file.cancelWriting();
                return Fail(fileName, reason);
            }
            // resize(0) keeps the reserved memory for the next batch, where clear() would release
            // it.
            buffer.resize(0);
        }
    }
    // The explicit flush catches a short write (disk full) that commit would not report.
    if ((!buffer.isEmpty() && file.write(buffer) != buffer.size()) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Fail(fileName, reason);
    }
    if (!file.commit()) return Fail(fileName, file.errorString());
    return true;
}
