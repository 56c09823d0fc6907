// The recording reader: arbitrary bytes as a CSV recording.
//
// Either the file is refused with one message naming a line ("Cannot read recording.csv, line
// N: .." with N from 1 to one past the last line) and no recording, or it is read with no
// message: at least one channel, one value per channel and row, times that never go back, the
// header bytes those before the first row, the export of every row the file's bytes up to the
// last row's end, and the pyramid's extremes those of the values.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzzcheck.h"
#include "review/recordingreader.h"
#include "review/selectionexport.h"
#include "scratchfolder.h"

namespace {

const QString& RecordingPath() {
    static QTemporaryDir dir(ScratchFolder());
    static const QString path = dir.filePath(QStringLiteral("recording.csv"));
    FUZZ_CHECK(dir.isValid());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString& path = RecordingPath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const TRecordingRead read = ReadRecording(path);
    FUZZ_CHECK(!read.Cancelled);
    if (!read.Recording) {
        static const QRegularExpression message(
            QStringLiteral("^Cannot read recording\\.csv, line (\\d+)(, column \\d+)?: .+$"));
        const QRegularExpressionMatch match = message.match(read.Error);
        FUZZ_CHECK(match.hasMatch());
        const qsizetype lines = bytes.count('\n') + 1;
        const qsizetype line = match.captured(1).toLongLong();
        FUZZ_CHECK(line >= 1 && line <= lines + 1);
        return 0;
    }
    FUZZ_CHECK(read.Error.isEmpty());
    const TRecording& r = *read.Recording;
    FUZZ_CHECK(r.Rows() > 0 && !r.Channels.empty());
    FUZZ_CHECK(std::is_sorted(r.Times.begin(), r.Times.end()));
    FUZZ_CHECK(static_cast<int64_t>(r.RowMarks.size()) ==
               (r.Rows() + TRecording::RowsPerMark - 1) / TRecording::RowsPerMark);
    FUZZ_CHECK(r.DataEnd <= bytes.size());
    FUZZ_CHECK(r.Head == bytes.left(r.RowMarks.front()));
    for (const TRecordingChannel& channel : r.Channels) {
        FUZZ_CHECK(static_cast<int64_t>(channel.Volts.size()) == r.Rows());
        const auto [low, high] = std::minmax_element(channel.Volts.begin(), channel.Volts.end());
        const TMinMax m = channel.Pyramid.Range(0, channel.Volts.size());
        FUZZ_CHECK(!m.Empty && m.Min == *low && m.Max == *high);
    }
    QByteArray exported;
    QString error;
    FUZZ_CHECK(SelectionExport::Text(r, 0, r.Rows(), exported, error));
    FUZZ_CHECK(exported == bytes.left(r.DataEnd));
    return 0;
}
