/*
 * Turns a CSV file into a recording held in memory. ReadRecording reads the file in blocks, cuts
 * them into lines and passes each with its byte offsets to a TLineReader, which fills the
 * TRecording it was given by reference. The first line that is neither blank nor a comment sets
 * the separator, the column count and the channels; later lines are checked against these and
 * appended as rows. Finish must follow the last line, as it tells a file without rows from a
 * usable one. The first fault ends the loop, and the partly filled recording is then dropped.
 */
#include "review/recordingreader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "base/numberformat.h"
#include "review/csvfields.h"
#include "review/recording.h"
#include "scope/channels/channeldefaults.h"

namespace {

constexpr qint64 BlockBytes = 1 << 20;
// Also bounds the buffer: a file without line ends is given up once more than this is left over
// after a block, instead of being gathered whole.
constexpr qsizetype LongestLine = 1 << 20;
// Rows read before the rest of the file's rows are estimated and their room reserved.
constexpr int64_t RowsBeforeEstimate = 256;

// A channel named as one of the board's takes that channel's colour; any other takes the colour
// of the channel at its place.
uint32_t ColorFor(const QString& name, int index) {
    for (const TAnalogChannelDefaults& defaults : ChannelDefaults())
        if (defaults.Name == name) return defaults.Color;
    return ChannelDefaults()[index % NbAnalogChannels].Color;
}

bool IsComment(QByteArrayView line) {
    const QByteArrayView trimmed = line.trimmed();
    return trimmed.startsWith('#') || trimmed.startsWith(';');
}

// Reads the lines one by one, in the order of the file.
class TLineReader {
public:
    TLineReader(TRecording& recording, qint64 fileSize) : FRec(recording), FFileSize(fileSize) {}

    // One line without its line end; offset: its first byte, next: the offset after its end.
    bool Take(QByteArrayView line, int64_t offset, int64_t next);
    bool Finish();
    const QString& Error() const { return FError; }

private:
    bool Fail(const QString& why, int column = 0);
    bool TakeHeader(QByteArrayView line, int64_t offset, int64_t next);
    bool TakeRow(QByteArrayView line, int64_t offset, int64_t next);
    void Reserve(int64_t offset);

    TRecording& FRec;
    const qint64 FFileSize;
    // Lines taken so far, and the number, counted from 1, that Fail puts into its message.
    int64_t FLine = 0;
    int64_t FBlankLine = 0;  // the first empty line after the rows began, 0 for none
    bool FHeaderRead = false;
    char FSeparator = ',';
    bool FTrailingSeparator = false;
    int FColumns = 0;
    // Kept between rows so their room is reused. The views hold only until the row is done, as
    // they point into the line or into FFields.
    std::vector<QByteArrayView> FViews;
    std::vector<QByteArray> FFields;
    QString FError;
};

// Returns false every time, so a caller can return its result directly. Columns count from 1; 0
// leaves the column out of the message.
bool TLineReader::Fail(const QString& why, int column) {
    FError = column > 0 ? QStringLiteral("line %1, column %2: %3").arg(FLine).arg(column).arg(why)
                        : QStringLiteral("line %1: %2").arg(FLine).arg(why);
    return false;
}

bool TLineReader::Take(QByteArrayView line, int64_t offset, int64_t next) {
    ++FLine;
    if (line.size() > LongestLine) return Fail(QStringLiteral("not a line of text"));
    // The caller cuts at LF, so a line ended by CR LF still carries its CR here.
    if (line.endsWith('\r')) line.chop(1);
    // With a UTF-8 byte order mark in front, a leading comment sign would not be recognised. The
    // offset still counts from the mark's first byte.
    if (FLine == 1 && line.startsWith("\xEF\xBB\xBF")) line = line.sliced(3);
    if (!FHeaderRead) {
        if (line.trimmed().isEmpty() || IsComment(line)) return true;
        return TakeHeader(line, offset, next);
    }
    if (line.trimmed().isEmpty()) {
        // An empty line becomes a fault only when another row follows it, so empty lines at the
        // end of the file pass.
        if (FBlankLine == 0) FBlankLine = FLine;
        return true;
    }
    if (FBlankLine != 0) {
        FLine = FBlankLine;
        return Fail(QStringLiteral("an empty line among the rows"));
    }
    return TakeRow(line, offset, next);
}

bool TLineReader::TakeHeader(QByteArrayView line, int64_t offset, int64_t next) {
    FSeparator = CsvFields::GuessSeparator(line);
    std::vector<QByteArray> fields = CsvFields::Split(line, FSeparator);
    // Some instruments end every line with a separator: an empty column after the last.
    FTrailingSeparator = fields.size() > 2 && fields.back().isEmpty();
    // "t,a," loses its empty third column, while "t," keeps both of its columns and its unnamed
    // channel becomes "Channel 1".
    if (FTrailingSeparator) fields.pop_back();
    FColumns = static_cast<int>(fields.size());
    if (FColumns < 2)
        return Fail(QStringLiteral("a time column and at least one channel column are needed"));
    double number = 0.0;
    // The line counts as a row only if its first field reads as a time and all the others as
    // samples; one name among them makes it a header.
    const bool numbers = CsvFields::ToNumber(fields[0], FSeparator, number) &&
                         std::all_of(fields.begin() + 1, fields.end(), [&](const QByteArray& f) {
                             return CsvFields::ToSample(f, FSeparator, number);
                         });
    FRec.Channels.resize(FColumns - 1);
    for (int c = 1; c < FColumns; ++c) {
        QString name = numbers ? QStringLiteral("Channel %1").arg(c) : QString::fromUtf8(fields[c]);
        if (name.isEmpty()) name = QStringLiteral("Channel %1").arg(c);
        FRec.Channels[c - 1].Name = name;
        FRec.Channels[c - 1].Color = ColorFor(name, c - 1);
    }
    FHeaderRead = true;
    // A first line of numbers is the first row of a file without a header.
    return numbers ? TakeRow(line, offset, next) : true;
}

// Extrapolates from the bytes per row so far, so that the vectors need not grow step by step. With
// 256 rows in the first 5120 bytes a row takes 20; another 100000 bytes then promise 5000 rows,
// and 5 percent and 16 rows to spare make it 5522. A wrong estimate costs only memory or time, as
// the vectors can still grow.
void TLineReader::Reserve(int64_t offset) {
    const int64_t rows = FRec.Rows();
    const int64_t first = FRec.RowMarks.empty() ? 0 : FRec.RowMarks.front();
    const double perRow = static_cast<double>(offset - first) / rows;
    const auto expected = static_cast<size_t>(rows + (FFileSize - offset) / perRow * 1.05 + 16);
    FRec.Times.reserve(expected);
    for (TRecordingChannel& channel : FRec.Channels) channel.Volts.reserve(expected);
    FRec.RowMarks.reserve(expected / TRecording::RowsPerMark + 1);
}

bool TLineReader::TakeRow(QByteArrayView line, int64_t offset, int64_t next) {
    // Met once in a file, since an accepted row raises the count and a refused one ends the
    // reading.
    if (FRec.Rows() == RowsBeforeEstimate) Reserve(offset);
    const bool plain = CsvFields::SplitPlain(line, FSeparator, FViews);
    if (!plain) {
        // FFields keeps the pieces alive while FViews points into them; views into a temporary
        // would dangle.
        FFields = CsvFields::Split(line, FSeparator);
        FViews.assign(FFields.begin(), FFields.end());
    }
    // Only one surplus empty column is dropped, so under such a header both "1,2," and "1,2" pass
    // as two columns.
    if (FTrailingSeparator && static_cast<int>(FViews.size()) == FColumns + 1 &&
        FViews.back().trimmed().isEmpty())
        FViews.pop_back();
    if (static_cast<int>(FViews.size()) != FColumns)
        return Fail(
            QStringLiteral("%1 columns where the header has %2").arg(FViews.size()).arg(FColumns));
    // Values are appended as they are read, so a fault in a later column leaves the vectors with
    // unequal lengths. The recording must not be used after a false result.
    for (int c = 0; c < FColumns; ++c) {
        double value = 0.0;
        // A value may be no number (a gap); a time must be one.
        const bool read = c == 0 ? CsvFields::ToNumber(FViews[c], FSeparator, value)
                                 : CsvFields::ToSample(FViews[c], FSeparator, value);
        if (!read) {
            const QByteArray text = FViews[c].trimmed().toByteArray();
            return Fail(text.isEmpty() ? QStringLiteral("an empty cell")
                                       : QStringLiteral("\"%1\" is not a number")
                                             .arg(QString::fromUtf8(text.left(40))),
                        c + 1);
        }
        if (c == 0) {
            // Equal times pass; only a step back is refused.
            if (!FRec.Times.empty() && value < FRec.Times.back())
                return Fail(QStringLiteral("the time %1 s lies before the row above it")
                                .arg(FormatGeneralC(value)),
                            1);
            // Tested before the time is added, while Rows() is still this row's index. Mark n thus
            // holds the offset of row n * RowsPerMark, and mark 0 is where the rows begin.
            if (FRec.Rows() % TRecording::RowsPerMark == 0) FRec.RowMarks.push_back(offset);
            FRec.Times.push_back(value);
        } else {
            FRec.Channels[c - 1].Volts.push_back(static_cast<float>(value));
        }
    }
    // Moved only after a complete row, so empty lines behind the last row stay outside the data.
    FRec.DataEnd = next;
    return true;
}

bool TLineReader::Finish() {
    if (FLine == 0) {
        FLine = 1;
        return Fail(QStringLiteral("the file is empty"));
    }
    if (!FHeaderRead) {
        FLine += 1;
        return Fail(QStringLiteral("no header and no rows, only comments"));
    }
    if (FRec.Times.empty()) {
        FLine += 1;
        return Fail(QStringLiteral("no rows of samples after the header"));
    }
    return true;
}

}  // namespace

// Recording is set only on success. A cancelled reading leaves Error empty, so Cancelled must be
// looked at to tell it from a fault.
TRecordingRead ReadRecording(const QString& fileName, const std::atomic<bool>* cancel,
                             const std::function<void(double)>& progress) {
    TRecordingRead result;
    const QString shown = QFileInfo(fileName).fileName();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = QStringLiteral("Cannot open %1: %2").arg(shown, file.errorString());
        return result;
    }
    auto recording = std::make_unique<TRecording>();
    recording->FileName = fileName;
    recording->FileSize = file.size();
    TLineReader lines(*recording, file.size());
    QByteArray buffer;
    int64_t bufferStart = 0;  // file offset of buffer[0]
    bool ok = true;
    for (bool atEnd = false; ok && !atEnd;) {
        if (cancel && cancel->load()) {
            result.Cancelled = true;
            return result;
        }
        const QByteArray block = file.read(BlockBytes);
        // The end shows only as an empty block, so one more pass runs after the last bytes and can
        // take a line without a line end.
        atEnd = block.isEmpty();
        buffer += block;
        qsizetype start = 0;
        // From "ab\ncd" at the start of the file, this takes "ab" with offset 0 and next 3; "cd"
        // waits in the buffer for its line end.
        for (qsizetype end; ok && (end = buffer.indexOf('\n', start)) >= 0; start = end + 1)
            ok = lines.Take(QByteArrayView(buffer).sliced(start, end - start), bufferStart + start,
                            bufferStart + end + 1);
        // The last line may lack its line end; a line longer than any of text ends the reading.
        if (ok && (atEnd ? start < buffer.size() : buffer.size() - start > LongestLine))
            ok = lines.Take(QByteArrayView(buffer).sliced(start), bufferStart + start,
                            bufferStart + buffer.size());
        // The lines handed to Take are views into the buffer, so its bytes may go only after the
        // whole block has been worked through. Moving bufferStart by the same amount keeps the
        // offsets true.
        buffer.remove(0, start);
        bufferStart += start;
        if (progress && recording->FileSize > 0)
            progress(static_cast<double>(bufferStart) / recording->FileSize);
    }
    if (ok) ok = lines.Finish();
    if (!ok) {
        result.Error = QStringLiteral("Cannot read %1, %2").arg(shown, lines.Error());
        return result;
    }
    // Finish has made sure of at least one row, and the first row sets a mark, so front() exists.
    // It is 0 when the file starts with a row, which leaves Head empty.
    const int64_t first = recording->RowMarks.front();
    file.seek(0);
    recording->Head = file.read(first);
    // Must wait until the channels hold all their samples.
    recording->BuildPyramids();
    result.Recording = std::move(recording);
    return result;
}
