#pragma once

#include <QString>

class TPacketRowStore;

// Writes the rows as the dump file through QSaveFile: one line per row in order, the texts of
// "Command".."Checksum" joined by "," as 8-bit characters, each line ended by CR LF. An error row
// gives " 0x55,,,,". On failure reports one message naming the file and leaves any old file as it
// was; a pipe or a device in the file's place is a failure, not replaced.
bool WritePacketDump(const TPacketRowStore& rows, const QString& fileName);
