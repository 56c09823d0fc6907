#pragma once

#include <QByteArray>
#include <QString>

class TPacketRowStore;
struct TPacketRow;

// One line of the dump file: the texts of "Command".."Checksum" joined by "," as 8-bit
// characters, ended by CR LF; an error row gives " 0x55,,,,". withTime puts the row's arrival time
// in milliseconds first ("1234, 0x50, ...").
void AppendDumpLine(QByteArray& out, const TPacketRow& row, bool withTime);

// Writes the rows as the dump file through QSaveFile, one line per row in order. On failure
// reports one message naming the file and leaves any old file as it was; a pipe or a device in the
// file's place is a failure, not replaced.
bool WritePacketDump(const TPacketRowStore& rows, const QString& fileName, bool withTime = false);
