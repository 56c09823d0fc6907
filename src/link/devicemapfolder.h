#pragma once

// Where programs on this machine register serial devices for Corvane Interface to try: one
// regular file per device, holding the absolute path of a character device on one line. The
// board simulator writes here; the program's TLinuxDeviceMap reads it. QtCore only, header only,
// so the simulator can share it without linking the link library.

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// $XDG_RUNTIME_DIR/corvane-interface/serialcomm, or /tmp/corvane-interface-<uid>/serialcomm when
// the variable is not set.
inline QString DefaultDeviceMapFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/corvane-interface/serialcomm");
    return QStringLiteral("/tmp/corvane-interface-%1/serialcomm").arg(::geteuid());
}
