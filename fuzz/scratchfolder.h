#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// A template for the fuzz targets' temporary folder: in memory (/dev/shm) where there is one, as
// every run writes the input to a file and the settings save syncs it to disk.
inline QString ScratchFolder() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/corvane-fuzz-XXXXXX");
}
