#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "link/keytree.h"
#include "link/serialdevice.h"

class TDeviceMapWatch;

// The serial device map of this machine, presented as the key "Hardware\DeviceMap\SerialComm"
// with one sub-key per candidate port. Each sub-key holds the value "\Device\USBSER000" whose data
// is the port name, as shown to the user and opened as /dev/<name>. Candidates are:
//  - every USB communications-class tty: <sysfs root>/<name>/device/driver leads to "cdc_acm";
//  - every live registration in the runtime device map folder (link/registration.h) that names a
//    pty slave or a USB serial tty (link/serialdevice.h). The folder is read only when the user
//    owns it and neither group nor others may write to it; stale registrations are removed.
// The candidates are read when the sub-keys of "SerialComm" are asked for; Revision() changes
// whenever the folders they come from change, so a reader can keep its list until then.
class TLinuxDeviceMap : public TKeyTree {
public:
    static constexpr const char* SerialCommKey = "Hardware\\DeviceMap\\SerialComm";
    static constexpr const char* UsbSerialValue = "\\Device\\USBSER000";

    // sysfsTtyRoot is /sys/class/tty on a real system; runtimeFolder is DefaultDeviceMapFolder().
    TLinuxDeviceMap(QString sysfsTtyRoot, QString runtimeFolder);
    ~TLinuxDeviceMap() override;
    // The map the program reads: /sys/class/tty and DefaultDeviceMapFolder().
    static std::unique_ptr<TLinuxDeviceMap> ForThisMachine();

    bool KeyExists(const QString& path) const override;
    QStringList SubKeyNames(const QString& path) const override;
    bool ValueExists(const QString& path, const QString& name) const override;
    QString ReadString(const QString& path, const QString& name) const override;
    std::optional<quint64> Revision() const override;
    bool StillPresent(const QString& portName) const override;

    // True when the runtime folder may be trusted (owned by this user, not writable by others).
    bool RuntimeFolderTrusted() const;

private:
    struct TEntry {
        QString portName;
        QString ttyName;       // a USB tty found in sysfs, or
        QString registration;  // the registration file that names devicePath
        QString devicePath;
        dev_t device = 0;
    };

    void ReadEntries() const;
    bool RegistrationStillLive(const TEntry& entry) const;
    QString PortNameOf(const QString& path) const;
    QString AcmPortName(const QString& ttyName) const;

    QString FSysfsRoot;
    QString FRuntimeFolder;
    TSerialDeviceCheck FCheck;
    std::unique_ptr<TDeviceMapWatch> FWatch;
    mutable quint64 FRevision;
    mutable bool FEntriesRead = false;
    mutable QStringList FEntryNames;  // sub-key names in the order listed
    mutable std::map<QString, TEntry> FEntries;
};
