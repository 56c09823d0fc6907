#pragma once

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "link/linuxdevicemap.h"

class PseudoTerminal;

// A private device map on disk: a fake sysfs tty folder and a runtime device map folder
// (<tmp>/run/corvane-interface/serialcomm, mode 0700), both empty at first.
class DeviceMapFixture {
public:
    DeviceMapFixture();
    ~DeviceMapFixture();

    // <sysfs>/<name>/device/driver as a link to a driver folder named `driver`, and
    // <sysfs>/<name>/device/subsystem as a link to a bus folder named `subsystem`; either may be
    // empty. `dev` ("166:0"), when given, is written to <sysfs>/<name>/dev and links
    // sys/dev/char/<dev> to the tty, as sysfs finds a device by its numbers.
    void AddTty(const QString& name, const QString& driver, const QString& subsystem = {},
                const QString& dev = {});
    // A registration file holding `content`. A live one is held with an exclusive flock until
    // Unlock or the end of the fixture, and appears already locked; a stale one is not locked.
    void Register(const QString& fileName, const QString& content, bool live = true);
    void Unlock(const QString& fileName);
    void SetRuntimeFolderMode(unsigned mode);
    // A new pty held open by the fixture: its slave's path, "/dev/pts/<n>".
    QString NewPty();
    // Closes the pty NewPty made: its slave's path goes away once nobody holds it.
    void ClosePty(const QString& slavePath);
    // A character device node in the fixture's folder (mknod); empty where that is not allowed.
    QString MakeDeviceNode(const QString& name, unsigned major, unsigned minor);
    QString FilePath(const QString& name) const { return FRoot.filePath(name); }

    std::unique_ptr<TLinuxDeviceMap> MakeMap() const;
    const QString& SysfsRoot() const { return FSysfs; }
    const QString& RuntimeFolder() const { return FRuntime; }
    // The folder to give as XDG_RUNTIME_DIR so that RuntimeFolder() is the default map folder.
    QString XdgRuntimeDir() const { return FRoot.filePath(QStringLiteral("run")); }

private:
    QTemporaryDir FRoot;
    QString FSysfs;
    QString FRuntime;
    std::map<QString, int> FLocks;
    std::vector<std::unique_ptr<PseudoTerminal>> FPtys;
};
