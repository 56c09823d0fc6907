#include "link/serialdevice.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Unix98 pty slaves take eight majors from 136; the master /dev/ptmx is 5:2.
constexpr unsigned PtySlaveFirstMajor = 136;
constexpr unsigned PtySlaveMajorCount = 8;
constexpr qint64 MaxDevFileSize = 64;

bool SafeEntryName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.startsWith(QLatin1Char('.'));
}

QString LinkTargetName(const QString& path) {
    const QFileInfo link(path);
    return link.isSymLink() ? QFileInfo(link.symLinkTarget()).fileName() : QString();
}

}  // namespace

TSerialDeviceCheck::TSerialDeviceCheck(QString sysfsTtyRoot)
    : FSysfsRoot(std::move(sysfsTtyRoot)) {}

dev_t TSerialDeviceCheck::BoardDevice(const QString& devicePath) const {
    struct stat st {};
    if (!devicePath.startsWith(QLatin1Char('/')) ||
        ::stat(QFile::encodeName(devicePath).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return 0;
    const unsigned deviceMajor = major(st.st_rdev);
    if (deviceMajor >= PtySlaveFirstMajor && deviceMajor < PtySlaveFirstMajor + PtySlaveMajorCount)
        return st.st_rdev;
    const QString tty = TtyNameOf(st.st_rdev, devicePath);
    return !tty.isEmpty() && IsUsbSerialTty(tty) ? st.st_rdev : 0;
}

bool TSerialDeviceCheck::IsUsbSerialTty(const QString& ttyName) const {
    if (!SafeEntryName(ttyName)) return false;
    const QString device = FSysfsRoot + QLatin1Char('/') + ttyName + QStringLiteral("/device");
    return LinkTargetName(device + QStringLiteral("/driver")) == QLatin1String("cdc_acm") ||
           LinkTargetName(device + QStringLiteral("/subsystem")) == QLatin1String("usb-serial");
}

// The sysfs tty whose "dev" file holds the device's numbers: the one named like the device file
// first, any other after.
QString TSerialDeviceCheck::TtyNameOf(dev_t device, const QString& devicePath) const {
    const QByteArray numbers =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    auto holdsNumbers = [&](const QString& name) {
        if (!SafeEntryName(name)) return false;
        QFile dev(FSysfsRoot + QLatin1Char('/') + name + QStringLiteral("/dev"));
        return dev.open(QIODevice::ReadOnly) && dev.read(MaxDevFileSize).trimmed() == numbers;
    };
    const QString named = QFileInfo(devicePath).fileName();
    if (holdsNumbers(named)) return named;
    const QDir sysfs(FSysfsRoot);
    for (const QString& name : sysfs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name != named && holdsNumbers(name)) return name;
    return {};
}
