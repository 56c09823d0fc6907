/*
 * Announces a device by placing a small file with its path in the device map folder, and withdraws
 * it again. Register checks the folder, then writes, locks and renames the file; the descriptor
 * kept in FLockFd holds the lock until Remove, which the destructor also calls.
 */
#include "ostrel-sim/deviceregistration.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Shared by every registration in the process; with the process id it keeps names apart, as in
// ostrel-sim-123-0 and ostrel-sim-123-1.
std::atomic<int> registrationSerial{0};

// Makes every missing folder of `path` with mode 0700.
bool MakeFolders(const QString& path, QString* error) {
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        // For /a/b this tries /a, then /a/b. A name that already exists counts as success whatever
        // it is, so Register examines the final folder itself.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = QStringLiteral("cannot create %1: %2")
                             .arg(current, QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
    }
    return true;
}

}  // namespace

DeviceRegistration::~DeviceRegistration() { Remove(); }

bool DeviceRegistration::Register(const QString& folder, const QString& devicePath,
                                  QString* error) {
    // An object holds one registration at a time; the old one goes even if the new one then fails.
    Remove();
    if (!folder.startsWith(QLatin1Char('/'))) {
        if (error) *error = QStringLiteral("the device map folder must be an absolute path");
        return false;
    }
    if (!MakeFolders(folder, error)) return false;
    struct stat st {};
    const QByteArray native = QFile::encodeName(folder);
    // The effective user must own the folder, and group and others may not write: mode 0755
    // passes, 0775 does not.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (error)
            *error = QStringLiteral(
                         "%1 is not a folder of this user that only this user may "
                         "write to; Corvane Interface would not read it")
                         .arg(folder);
        return false;
    }
    const QString path = QStringLiteral("%1/ostrel-sim-%2-%3")
                             .arg(folder)
                             .arg(::getpid())
                             .arg(registrationSerial.fetch_add(1));
    // Written and locked under a name the program passes over, then renamed into place with the
    // lock held, so the entry is never seen unlocked or half written.
    const QString hidden = QStringLiteral("%1/.%2.new").arg(folder, QFileInfo(path).fileName());
    const QByteArray hiddenNative = QFile::encodeName(hidden);
    const int fd = ::open(hiddenNative.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const QByteArray line = QFile::encodeName(devicePath) + '\n';
    // The lock belongs to the open file, not to its name, so it survives the rename. LOCK_NB fails
    // at once instead of waiting, and a short write counts as a failure too.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::write(fd, line.constData(), size_t(line.size())) != line.size() ||
        ::rename(hiddenNative.constData(), QFile::encodeName(path).constData()) != 0) {
        // The message is built before close and unlink, which could overwrite errno.
        if (error)
            *error = QStringLiteral("cannot write %1: %2")
                         .arg(path, QString::fromLocal8Bit(strerror(errno)));
        if (fd >= 0) ::close(fd);
        ::unlink(hiddenNative.constData());
        return false;
    }
    FLockFd = fd;
    FFilePath = path;
    return true;
}

void DeviceRegistration::Remove() {
    // FFilePath is set only after full success, so when it is empty there is nothing to undo. The
    // file is unlinked before its descriptor closes, so the entry does not stand there unlocked.
    if (FFilePath.isEmpty()) return;
    ::unlink(QFile::encodeName(FFilePath).constData());
    ::close(FLockFd);
    FLockFd = -1;
    FFilePath.clear();
}
