#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

// The places a user may save to where the save must fail: a folder that does not exist, a disk
// that is full, a file that may not be written, a named pipe. Each holds an earlier file (except
// the missing folder and the pipe) that a failed save must leave exactly as it was.
enum class TSaveFault { MissingFolder, FullDisk, ReadOnlyFile, NamedPipe };

inline std::ostream& operator<<(std::ostream& out, TSaveFault fault) {
    switch (fault) {
        case TSaveFault::MissingFolder:
            return out << "MissingFolder";
        case TSaveFault::FullDisk:
            return out << "FullDisk";
        case TSaveFault::ReadOnlyFile:
            return out << "ReadOnlyFile";
        case TSaveFault::NamedPipe:
            return out << "NamedPipe";
    }
    return out;
}

// A small tmpfs mounted under a temporary folder for as long as the object lives. Mounting needs
// the superuser (tests usually run as root in CI containers); otherwise Reason() says why not.
class TSmallTmpfs {
public:
    explicit TSmallTmpfs(const QString& where, int kilobytes) : FPath(where) {
        if (geteuid() != 0) {
            FReason = QStringLiteral("mounting a small tmpfs needs the superuser");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(FPath).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            FReason = QStringLiteral("mount failed: ") + QString::fromLocal8Bit(strerror(errno));
            return;
        }
        FMounted = true;
    }
    ~TSmallTmpfs() {
        if (FMounted) ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH);
    }
    TSmallTmpfs(const TSmallTmpfs&) = delete;
    TSmallTmpfs& operator=(const TSmallTmpfs&) = delete;

    bool Mounted() const { return FMounted; }
    const QString& Reason() const { return FReason; }

    // Takes every free block with one more file.
    bool Fill(const QString& filler) {
        QFile file(filler);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(4096, 'f');
        while (file.write(block) == block.size()) {
        }
        // The last block may have gone in part; a single byte fills what is left.
        while (file.write("f", 1) == 1) {
        }
        return true;
    }

    // Takes the file system away as a pulled USB stick does; files open on it stay open.
    bool Detach() {
        FMounted = FMounted && ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH) != 0;
        return !FMounted;
    }

    bool MakeReadOnly() {
        return ::mount("tmpfs", QFile::encodeName(FPath).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString FPath;
    QString FReason;
    bool FMounted = false;
};

class TFaultySaveTarget {
public:
    TFaultySaveTarget(TSaveFault fault, const QString& fileName, const QByteArray& earlier)
        : FFault(fault), FEarlier(earlier) {
        FFolder = FDir.filePath(QStringLiteral("target"));
        QDir().mkpath(FFolder);
        if (fault == TSaveFault::MissingFolder) {
            FPath = FDir.filePath(QStringLiteral("no-such-folder/") + fileName);
            return;
        }
        FPath = QDir(FFolder).filePath(fileName);
        if (fault == TSaveFault::NamedPipe) {
            if (::mkfifo(QFile::encodeName(FPath).constData(), 0600) != 0)
                FSkipReason = QStringLiteral("mkfifo failed");
            FEntries = Entries();
            return;
        }
        // The superuser writes any file whatever its mode, so a read-only file is one on a
        // read-only file system; another user gets a file without write permission.
        const bool needsMount = fault == TSaveFault::FullDisk || geteuid() == 0;
        if (needsMount) {
            FMount = std::make_unique<TSmallTmpfs>(FFolder, 64);
            if (!FMount->Mounted()) {
                FSkipReason = FMount->Reason();
                return;
            }
        }
        if (!WriteEarlier()) {
            FSkipReason = QStringLiteral("the earlier file cannot be written");
            return;
        }
        bool ready = true;
        if (fault == TSaveFault::FullDisk)
            ready = FMount->Fill(QDir(FFolder).filePath(QStringLiteral("filler")));
        else if (FMount)
            ready = FMount->MakeReadOnly();
        else
            ready = QFile::setPermissions(
                FPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (!ready) FSkipReason = QStringLiteral("the fault could not be set up");
        FEntries = Entries();
    }

    // Empty when the target is ready; otherwise why this process cannot make it.
    const QString& SkipReason() const { return FSkipReason; }
    const QString& Path() const { return FPath; }

    // The earlier file holds its bytes (the pipe is still a pipe) and nothing else appeared beside
    // it; with a missing folder, nothing was created.
    bool Intact() const {
        if (FFault == TSaveFault::MissingFolder) return !QFile::exists(QFileInfo(FPath).path());
        if (FFault == TSaveFault::NamedPipe) {
            struct stat st {};
            if (::stat(QFile::encodeName(FPath).constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                return false;
        } else {
            QFile file(FPath);
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != FEarlier) return false;
        }
        return Entries() == FEntries;
    }

private:
    QStringList Entries() const {
        return QDir(FFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                       QDir::System);
    }

    bool WriteEarlier() {
        QFile file(FPath);
        return file.open(QIODevice::WriteOnly) && file.write(FEarlier) == FEarlier.size();
    }

    TSaveFault FFault;
    QByteArray FEarlier;
    QTemporaryDir FDir;
    QString FFolder;
    QString FPath;
    QString FSkipReason;
    QStringList FEntries;
    std::unique_ptr<TSmallTmpfs> FMount;
};
