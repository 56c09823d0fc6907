/*
 * Copies rows out of the recording's file as raw bytes and puts the file's head before them. Text
 * turns both row numbers into offsets through RowOffset and reads what lies between; Save writes
 * that text and reports a failure of either step. The samples in memory are not used, so digits
 * and line ends stay as the file has them.
 */
#include "review/selectionexport.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "base/errorreport.h"
#include "review/recording.h"

namespace {

// The offset of a row's first byte: from the mark before it, line ends counted forward.
bool RowOffset(QFile& file, const TRecording& recording, int64_t row, int64_t& offset) {
    if (row >= recording.Rows()) {
        offset = recording.DataEnd;
        return true;
    }
    // If marks stood every 1000 rows, row 2500 would be reached from mark 2 by skipping 500 lines.
    // This relies on one line per row, which the reader ensures by refusing empty lines among the
    // rows.
    const int64_t mark = row / TRecording::RowsPerMark;
    if (!file.seek(recording.RowMarks[mark])) return false;
    for (int64_t r = mark * TRecording::RowsPerMark; r < row; ++r)
        if (file.readLine().isEmpty()) return false;
    offset = file.pos();
    return true;
}

}  // namespace

bool SelectionExport::Text(const TRecording& recording, int64_t first, int64_t last,
                           QByteArray& text, QString& error) {
    first = std::clamp<int64_t>(first, 0, recording.Rows());
    // Clamped from first upwards, so a reversed range selects no rows and gives the head alone.
    last = std::clamp<int64_t>(last, first, recording.Rows());
    QFile file(recording.FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // The marks are byte offsets into the file as it was read, and a different size shows that
    // they no longer fit.
    if (file.size() != recording.FileSize) {
        error = QStringLiteral("The file has changed since it was opened");
        return false;
    }
    int64_t from = 0, to = 0;
    if (!RowOffset(file, recording, first, from) || !RowOffset(file, recording, last, to) ||
        !file.seek(from)) {
        error = file.errorString();
        return false;
    }
    text = recording.Head + file.read(to - from);
    return true;
}

bool SelectionExport::Save(const TRecording& recording, int64_t first, int64_t last,
                           const QString& fileName) {
    QByteArray text;
    QString error;
    if (Text(recording, first, last, text, error)) {
        // QSaveFile replaces the target only on commit, so its result counts as much as that of
        // the write.
        QSaveFile file(fileName);
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
            return true;
        error = file.errorString();
    }
    ReportError(QStringLiteral("Cannot export the selection to %1: %2")
                    .arg(QFileInfo(fileName).fileName(), error));
    return false;
}
