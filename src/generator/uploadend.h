#pragma once

#include <QString>

#include "link/sendjob.h"

// What the user is told when an upload ends: nothing when it went through (or gave way to the
// program's close), else why it did not.
inline QString UploadEndMessage(const TSendJob& job, TSendJob::TEnd end) {
    switch (end) {
        case TSendJob::jeBoardLost:
            return QStringLiteral("The upload was interrupted: the board was disconnected.");
        case TSendJob::jeStopped:
            return job.Error();
        default:
            return {};
    }
}
