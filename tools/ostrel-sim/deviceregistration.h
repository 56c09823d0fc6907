#pragma once

#include <QString>

// The simulator's entry in the runtime device map: one file holding the pty's slave path, in a
// folder that only this user may write to. The file is locked (an exclusive flock) before it
// appears under its name and stays locked while the entry exists, which is what tells Corvane
// Interface that the pty is alive: if the simulator dies, the kernel drops the lock and the file
// left behind counts as stale. Removed again by Remove or the destructor.
class DeviceRegistration {
public:
    DeviceRegistration() = default;
    ~DeviceRegistration();
    DeviceRegistration(const DeviceRegistration&) = delete;
    DeviceRegistration& operator=(const DeviceRegistration&) = delete;

    // Creates the folder (0700) if needed, refuses one that others may write to, and writes the
    // entry. False with a message in `error` on failure.
    bool Register(const QString& folder, const QString& devicePath, QString* error);
    void Remove();
    const QString& FilePath() const { return FFilePath; }

private:
    QString FFilePath;
    int FLockFd = -1;  // holds the lock
};
