/*
 * Judges a device path by its numbers and by sysfs links, without opening the device. A pty slave
 * is accepted by its major number alone. Any other character device is mapped from its numbers to
 * a tty name, and the links of that tty must show a USB serial device. A lookup that fails gives
 * an empty name, which ends as device number 0, meaning refused.
 */
#include "link/serialdevice.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Unix98 pty slaves take eight majors from 136; the master /dev/ptmx is 5:2.
constexpr unsigned PtySlaveFirstMajor = 136;
// Majors 136 to 143 therefore count as pty slaves.
constexpr unsigned PtySlaveMajorCount = 8;
constexpr qint64 MaxDevFileSize = 64;

// These names are joined into sysfs paths, where a slash or ".." would lead out of the tty folder.
bool SafeEntryName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.startsWith(QLatin1Char('.'));
}

// Gives an empty string when the path is no symbolic link, so comparing it with a driver name
// simply fails.
QString LinkTargetName(const QString& path) {
    const QFileInfo link(path);
    return link.isSymLink() ? QFileInfo(link.symLinkTarget()).fileName() : QString();
}

}  // namespace

// /sys/class/tty/../../dev/char is cleaned to /sys/dev/char. FDevCharRoot reads FSysfsRoot, so
// FSysfsRoot must stay declared first.
TSerialDeviceCheck::TSerialDeviceCheck(QString sysfsTtyRoot)
    : FSysfsRoot(std::move(sysfsTtyRoot)),
      FDevCharRoot(QDir::cleanPath(FSysfsRoot + QStringLiteral("/../../dev/char"))) {}

dev_t TSerialDeviceCheck::BoardDevice(const QString& devicePath) const {
    // stat follows symbolic links, so a link in /dev is judged by the device it leads to.
    struct stat st {};
    if (!devicePath.startsWith(QLatin1Char('/')) ||
        ::stat(QFile::encodeName(devicePath).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return 0;
    const unsigned deviceMajor = major(st.st_rdev);
    if (deviceMajor >= PtySlaveFirstMajor && deviceMajor < PtySlaveFirstMajor + PtySlaveMajorCount)
        return st.st_rdev;
    const QString tty = TtyNameOf(st.st_rdev);
    return !tty.isEmpty() && IsUsbSerialTty(tty) ? st.st_rdev : 0;
}

bool TSerialDeviceCheck::IsUsbSerialTty(const QString& ttyName) const {
    if (!SafeEntryName(ttyName)) return false;
    const QString device = FSysfsRoot + QLatin1Char('/') + ttyName + QStringLiteral("/device");
    // USB serial adapters have drivers of many names, so they are known by their bus, while
    // cdc_acm is known by its driver.
    return LinkTargetName(device + QStringLiteral("/driver")) == QLatin1String("cdc_acm") ||
           LinkTargetName(device + QStringLiteral("/subsystem")) == QLatin1String("usb-serial");
}

// The tty that sysfs knows by the device's numbers: dev/char/<major>:<minor> leads to the device,
// and the tty class holds it under the same name and numbers.
QString TSerialDeviceCheck::TtyNameOf(dev_t device) const {
    const QByteArray numbers =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    const QFileInfo link(FDevCharRoot + QLatin1Char('/') + QLatin1String(numbers));
    if (!link.isSymLink()) return {};
    const QString name = QFileInfo(link.symLinkTarget()).fileName();
    if (!SafeEntryName(name)) return {};
    QFile dev(FSysfsRoot + QLatin1Char('/') + name + QStringLiteral("/dev"));
    // The file holds text such as "166:0" and a newline, hence the trimming. Different numbers
    // mean the name belongs to another device, and it is refused.
    if (!dev.open(QIODevice::ReadOnly) || dev.read(MaxDevFileSize).trimmed() != numbers) return {};
    return name;
}
