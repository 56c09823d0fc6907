#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class TRecording;

// "Export selection...": the rows of a recording in a range, as a CSV file in the recording's own
// format: the file's bytes before its first row (comments and header) and then the selected
// rows' bytes exactly as the file holds them.
namespace SelectionExport {

// The text of rows [first, last). False, with the reason in error, when the recording's file
// can no longer be read or has changed its size since it was opened.
bool Text(const TRecording& recording, int64_t first, int64_t last, QByteArray& text,
          QString& error);
// Writes the text through QSaveFile; on failure reports one error naming the file and leaves
// any earlier file as it was.
bool Save(const TRecording& recording, int64_t first, int64_t last, const QString& fileName);

}  // namespace SelectionExport
