/*
 * Sorts a registration file into live, stale or invalid, using its lock as the sign of life. The
 * name, the file type and the size are checked first, and then the opened file is matched with the
 * one that was checked. A shared lock that is granted means nobody holds the file; one that is
 * refused means the owner runs, and the device path is read. Other early returns leave the state
 * rgInvalid.
 */
#include "link/registration.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace {

constexpr qint64 MaxRegistrationSize = 4096;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Closes the descriptor however the read ends.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

TRegistration ReadRegistration(const QString& folder, const QString& fileName, bool removeStale) {
    TRegistration registration;
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return registration;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + fileName);
    struct stat named {};
    // lstat does not follow links, so a symbolic link fails the regular file test.
    if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_size > MaxRegistrationSize)
        return registration;
    // The name may change hands after lstat: O_NONBLOCK keeps a pipe from stalling the open, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const FileDescriptor file{
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !SameFile(named, opened))
        return registration;

    // Shared, so that two readers testing at once do not take each other for a live owner.
    if (::flock(file.fd, LOCK_SH | LOCK_NB) == 0) {
        registration.State = TRegistration::rgStale;
        ::flock(file.fd, LOCK_UN);
        // Only the file that was tested goes, not one put in its place meanwhile.
        struct stat now {};
        if (removeStale && opened.st_uid == ::geteuid() && ::lstat(path.constData(), &now) == 0 &&
            SameFile(now, opened))
            ::unlink(path.constData());
        return registration;
    }
    // Only EWOULDBLOCK proves that another holder exists; other errors leave the state invalid.
    if (errno != EWOULDBLOCK) return registration;

    char buffer[MaxRegistrationSize];
    const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
    if (count <= 0) return registration;
    // "/dev/pts/3\nmore" gives "/dev/pts/3"; a blank first line fails the slash test below.
    const QByteArray device = QByteArray(buffer, int(count)).split('\n').first().trimmed();
    if (!device.startsWith('/')) return registration;
    registration.State = TRegistration::rgLive;
    registration.DevicePath = QFile::decodeName(device);
    return registration;
}
