#pragma once

#include <QString>

#include "link/packetsender.h"

// Watches the connection an upload runs on. SendPacket says nothing when the board goes away, so
// the upload asks after each packet whether the connection it started on is still the one open;
// once it is not, the board did not get the whole upload and the user is told so.
class TUploadWatch {
public:
    // Without a session function, or with no port open at the start, nothing counts as an
    // interruption (a closed port writes nothing and the upload runs through).
    explicit TUploadWatch(LinkSessionFn session)
        : FSession(std::move(session)), FStart(FSession ? FSession() : 0) {}

    bool Interrupted() const { return FStart != 0 && FSession() != FStart; }

    static QString InterruptedMessage() {
        return QStringLiteral("The upload was interrupted: the board was disconnected.");
    }

private:
    LinkSessionFn FSession;
    unsigned FStart;
};
