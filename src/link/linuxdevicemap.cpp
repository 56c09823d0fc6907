#include "link/linuxdevicemap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "link/devicemapfolder.h"

namespace {

constexpr const char* AcmPrefix = "cdc_acm-";
constexpr const char* RegisteredPrefix = "runtime-";
constexpr qint64 MaxRegistrationSize = 4096;

const QStringList& AncestorKeys() {
    static const QStringList keys = {QStringLiteral("Hardware"),
                                     QStringLiteral("Hardware\\DeviceMap")};
    return keys;
}

bool SameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

TLinuxDeviceMap::TLinuxDeviceMap(QString sysfsTtyRoot, QString runtimeFolder)
    : FSysfsRoot(std::move(sysfsTtyRoot)), FRuntimeFolder(std::move(runtimeFolder)) {}

std::unique_ptr<TLinuxDeviceMap> TLinuxDeviceMap::ForThisMachine() {
    return std::make_unique<TLinuxDeviceMap>(QStringLiteral("/sys/class/tty"),
                                             DefaultDeviceMapFolder());
}

bool TLinuxDeviceMap::KeyExists(const QString& path) const {
    if (path.isEmpty() || SameKey(path, QLatin1String(SerialCommKey))) return true;
    for (const QString& key : AncestorKeys())
        if (SameKey(path, key)) return true;
    return !PortNameOf(path).isEmpty();
}

QStringList TLinuxDeviceMap::SubKeyNames(const QString& path) const {
    if (path.isEmpty()) return {AncestorKeys().at(0)};
    if (SameKey(path, AncestorKeys().at(0))) return {QStringLiteral("DeviceMap")};
    if (SameKey(path, AncestorKeys().at(1))) return {QStringLiteral("SerialComm")};
    if (!SameKey(path, QLatin1String(SerialCommKey))) return {};

    QStringList names;
    const QDir sysfs(FSysfsRoot);
    for (const QString& tty : sysfs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!AcmPortName(tty).isEmpty()) names << QLatin1String(AcmPrefix) + tty;
    if (RuntimeFolderTrusted()) {
        const QDir runtime(FRuntimeFolder);
        for (const QString& file : runtime.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            if (!RegisteredPortName(file).isEmpty())
                names << QLatin1String(RegisteredPrefix) + file;
    }
    return names;
}

bool TLinuxDeviceMap::ValueExists(const QString& path, const QString& name) const {
    return name.compare(QLatin1String(UsbSerialValue), Qt::CaseInsensitive) == 0 &&
           !PortNameOf(path).isEmpty();
}

QString TLinuxDeviceMap::ReadString(const QString& path, const QString& name) const {
    return ValueExists(path, name) ? PortNameOf(path) : QString();
}

bool TLinuxDeviceMap::RuntimeFolderTrusted() const {
    struct stat st {};
    if (FRuntimeFolder.isEmpty() ||
        ::lstat(QFile::encodeName(FRuntimeFolder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The port name behind a sub-key path "Hardware\DeviceMap\SerialComm\<entry>", or empty.
QString TLinuxDeviceMap::PortNameOf(const QString& path) const {
    const QString parent = QLatin1String(SerialCommKey) + QLatin1Char('\\');
    if (!path.startsWith(parent, Qt::CaseInsensitive)) return {};
    const QString entry = path.mid(parent.size());
    if (entry.contains(QLatin1Char('\\'))) return {};
    if (entry.startsWith(QLatin1String(AcmPrefix)))
        return AcmPortName(entry.mid(int(qstrlen(AcmPrefix))));
    if (entry.startsWith(QLatin1String(RegisteredPrefix)) && RuntimeFolderTrusted())
        return RegisteredPortName(entry.mid(int(qstrlen(RegisteredPrefix))));
    return {};
}

QString TLinuxDeviceMap::AcmPortName(const QString& ttyName) const {
    if (ttyName.isEmpty() || ttyName.contains(QLatin1Char('/')) ||
        ttyName.startsWith(QLatin1Char('.')))
        return {};
    const QFileInfo driver(FSysfsRoot + QLatin1Char('/') + ttyName +
                           QStringLiteral("/device/driver"));
    if (!driver.isSymLink()) return {};
    return QFileInfo(driver.symLinkTarget()).fileName() == QLatin1String("cdc_acm") ? ttyName
                                                                                    : QString();
}

QString TLinuxDeviceMap::RegisteredPortName(const QString& fileName) const {
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String(".") ||
        fileName == QLatin1String(".."))
        return {};
    const QByteArray filePath = QFile::encodeName(FRuntimeFolder + QLatin1Char('/') + fileName);
    struct stat st {};
    if (::lstat(filePath.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > MaxRegistrationSize)
        return {};
    QFile file(QString::fromLocal8Bit(filePath));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray device = file.readLine(MaxRegistrationSize).trimmed();
    if (!device.startsWith('/')) return {};
    struct stat dev {};
    if (::stat(device.constData(), &dev) != 0 || !S_ISCHR(dev.st_mode)) return {};
    const QString path = QFile::decodeName(device);
    return path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
}
