#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "link/linuxdevicemap.h"

// A private device map on disk: a fake sysfs tty folder and a runtime device map folder
// (<tmp>/run/corvane-interface/serialcomm, mode 0700), both empty at first.
class DeviceMapFixture {
public:
    DeviceMapFixture();

    // <sysfs>/<name>/device/driver as a link to a driver folder named `driver`.
    void AddTty(const QString& name, const QString& driver);
    // A registration file holding `content`.
    void Register(const QString& fileName, const QString& content);
    void SetRuntimeFolderMode(unsigned mode);

    std::unique_ptr<TLinuxDeviceMap> MakeMap() const;
    const QString& SysfsRoot() const { return FSysfs; }
    const QString& RuntimeFolder() const { return FRuntime; }

private:
    QTemporaryDir FRoot;
    QString FSysfs;
    QString FRuntime;
};
