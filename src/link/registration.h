#pragma once

#include <QString>

// One registration in the runtime device map: a regular file whose first line is the absolute
// path of a device. It is alive only while the process that registered the device holds an
// exclusive flock(2) on the file, which the kernel releases when that process ends, however it
// ends; a file nobody holds locked was left behind and is stale.
struct TRegistration {
    enum TState { rgLive, rgStale, rgInvalid };
    TState State = rgInvalid;
    QString DevicePath;  // set when live
};

// Reads folder/fileName without waiting on anything. The lock is tested with a non-blocking
// shared flock: it fails only while another open file holds the exclusive lock. A stale file is
// removed when removeStale is set and the file is the user's own. Names beginning with a dot are
// registrations still being written and are never read.
TRegistration ReadRegistration(const QString& folder, const QString& fileName, bool removeStale);
