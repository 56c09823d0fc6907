#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "link/keytree.h"

// The serial device map of this machine, presented as the key "Hardware\DeviceMap\SerialComm"
// with one sub-key per candidate port. Each sub-key holds the value "\Device\USBSER000" whose data
// is the port name, as shown to the user and opened as /dev/<name>. Candidates are:
//  - every USB communications-class tty: <sysfs root>/<name>/device/driver leads to "cdc_acm";
//  - every registration in the runtime device map folder: a regular file holding the absolute path
//    of a character device. The folder is read only when the user owns it and neither group nor
//    others may write to it.
// Nothing is cached: every call looks at the file system afresh.
class TLinuxDeviceMap : public TKeyTree {
public:
    static constexpr const char* SerialCommKey = "Hardware\\DeviceMap\\SerialComm";
    static constexpr const char* UsbSerialValue = "\\Device\\USBSER000";

    // sysfsTtyRoot is /sys/class/tty on a real system; runtimeFolder is DefaultDeviceMapFolder().
    TLinuxDeviceMap(QString sysfsTtyRoot, QString runtimeFolder);
    // The map the program reads: /sys/class/tty and DefaultDeviceMapFolder().
    static std::unique_ptr<TLinuxDeviceMap> ForThisMachine();

    bool KeyExists(const QString& path) const override;
    QStringList SubKeyNames(const QString& path) const override;
    bool ValueExists(const QString& path, const QString& name) const override;
    QString ReadString(const QString& path, const QString& name) const override;

    // True when the runtime folder may be trusted (owned by this user, not writable by others).
    bool RuntimeFolderTrusted() const;

private:
    QString PortNameOf(const QString& path) const;
    QString AcmPortName(const QString& ttyName) const;
    QString RegisteredPortName(const QString& fileName) const;

    QString FSysfsRoot;
    QString FRuntimeFolder;
};
