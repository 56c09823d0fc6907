#include "devicemapfixture.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

DeviceMapFixture::DeviceMapFixture()
    : FSysfs(FRoot.path() + QStringLiteral("/sys/class/tty")),
      FRuntime(FRoot.path() + QStringLiteral("/run/corvane-interface/serialcomm")) {
    QDir().mkpath(FSysfs);
    QDir().mkpath(FRuntime);
    QDir().mkpath(FRoot.path() + QStringLiteral("/sys/bus/drivers"));
    SetRuntimeFolderMode(0700);
}

void DeviceMapFixture::AddTty(const QString& name, const QString& driver) {
    const QString device = FSysfs + QLatin1Char('/') + name + QStringLiteral("/device");
    QDir().mkpath(device);
    if (driver.isEmpty()) return;
    const QString driverFolder = FRoot.path() + QStringLiteral("/sys/bus/drivers/") + driver;
    QDir().mkpath(driverFolder);
    QFile::link(driverFolder, device + QStringLiteral("/driver"));
}

void DeviceMapFixture::Register(const QString& fileName, const QString& content) {
    QFile file(FRuntime + QLatin1Char('/') + fileName);
    if (file.open(QIODevice::WriteOnly)) file.write(content.toLocal8Bit());
}

void DeviceMapFixture::SetRuntimeFolderMode(unsigned mode) {
    ::chmod(QFile::encodeName(FRuntime).constData(), mode);
}

std::unique_ptr<TLinuxDeviceMap> DeviceMapFixture::MakeMap() const {
    return std::make_unique<TLinuxDeviceMap>(FSysfs, FRuntime);
}
