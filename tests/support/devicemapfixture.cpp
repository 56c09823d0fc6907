/*
 * Builds a throwaway copy of the /sys and /run layout under one temporary folder, which MakeMap
 * hands to a TLinuxDeviceMap. AddTty lays out device entries and Register writes registration
 * files; a live one stays locked through its descriptor in FLocks until Unlock or the destructor
 * closes it. Pseudo-terminals are owned by FPtys, and callers name them by slave path.
 */
#include "devicemapfixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "ostrel-sim/pseudoterminal.h"

DeviceMapFixture::DeviceMapFixture()
    : FSysfs(FRoot.path() + QStringLiteral("/sys/class/tty")),
      FRuntime(FRoot.path() + QStringLiteral("/run/corvane-interface/serialcomm")) {
    QDir().mkpath(FSysfs);
    QDir().mkpath(FRuntime);
    QDir().mkpath(FRoot.path() + QStringLiteral("/sys/bus/drivers"));
    // mkpath leaves the mode to the umask, so both folders get 0700 explicitly, and only once they
    // exist.
    SetRuntimeFolderMode(0700);
    ::chmod(QFile::encodeName(XdgRuntimeDir()).constData(), 0700);
}

DeviceMapFixture::~DeviceMapFixture() {
    // Closing a descriptor also drops its flock, as no duplicate of it is made here.
    for (const auto& [name, fd] : FLocks) ::close(fd);
}

void DeviceMapFixture::AddTty(const QString& name, const QString& driver, const QString& subsystem,
                              const QString& dev) {
    const QString tty = FSysfs + QLatin1Char('/') + name;
    const QString device = tty + QStringLiteral("/device");
    QDir().mkpath(device);
    auto linkTo = [&](const QString& folder, const QString& link) {
        QDir().mkpath(folder);
        QFile::link(folder, device + QLatin1Char('/') + link);
    };
    if (!driver.isEmpty())
        linkTo(FRoot.path() + QStringLiteral("/sys/bus/drivers/") + driver,
               QStringLiteral("driver"));
    if (!subsystem.isEmpty())
        linkTo(FRoot.path() + QStringLiteral("/sys/bus/") + subsystem, QStringLiteral("subsystem"));
    if (!dev.isEmpty()) {
        QFile file(tty + QStringLiteral("/dev"));
        if (file.open(QIODevice::WriteOnly)) file.write(dev.toLatin1() + '\n');
        const QString byNumbers = FRoot.path() + QStringLiteral("/sys/dev/char");
        QDir().mkpath(byNumbers);
        QFile::link(tty, byNumbers + QLatin1Char('/') + dev);
    }
}

void DeviceMapFixture::Register(const QString& fileName, const QString& content, bool live) {
    const QString path = FRuntime + QLatin1Char('/') + fileName;
    if (!live) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content.toLocal8Bit());
        return;
    }
    const QByteArray hidden = QFile::encodeName(FRuntime + QStringLiteral("/.") + fileName);
    const int fd = ::open(hidden.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const QByteArray bytes = content.toLocal8Bit();
    // The order matters: the lock is taken and the content written under the dotted name, then
    // rename puts the file in place in one step. The flock belongs to the open file, not its name,
    // so it survives the rename.
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 ||
        ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::rename(hidden.constData(), QFile::encodeName(path).constData()) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    // A live file registered earlier under this name has just been replaced, so its old descriptor
    // is closed before the new one takes its entry; otherwise it would leak.
    Unlock(fileName);
    FLocks[fileName] = fd;
}

void DeviceMapFixture::Unlock(const QString& fileName) {
    const auto lock = FLocks.find(fileName);
    if (lock == FLocks.end()) return;
    ::close(lock->second);
    FLocks.erase(lock);
}

void DeviceMapFixture::SetRuntimeFolderMode(unsigned mode) {
    ::chmod(QFile::encodeName(FRuntime).constData(), mode);
}

QString DeviceMapFixture::NewPty() {
    auto pty = std::make_unique<PseudoTerminal>();
    // A pty that fails to open is destroyed here and the caller gets an empty path.
    if (!pty->Open(nullptr)) return {};
    FPtys.push_back(std::move(pty));
    return FPtys.back()->SlavePath();
}

void DeviceMapFixture::ClosePty(const QString& slavePath) {
    for (auto pty = FPtys.begin(); pty != FPtys.end(); ++pty)
        if ((*pty)->SlavePath() == slavePath) {
            // Erasing destroys the owned PseudoTerminal and invalidates the iterator, so the loop
            // must end here.
            FPtys.erase(pty);
            return;
        }
}

QString DeviceMapFixture::MakeDeviceNode(const QString& name, unsigned major, unsigned minor) {
    const QString path = FRoot.filePath(name);
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(major, minor)) != 0)
        return {};
    return path;
}

std::unique_ptr<TLinuxDeviceMap> DeviceMapFixture::MakeMap() const {
    return std::make_unique<TLinuxDeviceMap>(FSysfs, FRuntime);
}
