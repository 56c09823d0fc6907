/*
 * Creates the board's end of a pty and tells whether a program holds the other end. Open first
 * drops a pty held before, and its failures go through Close, so a failed Open leaves no master
 * descriptor and an empty path.
 */
#include "ostrel-sim/pseudoterminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open(QString* error) {
    Close();
    auto fail = [&](const char* what) {
        // The message is built before Close, whose system call may overwrite errno.
        if (error)
            *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
        Close();
        return false;
    };
    FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FMaster < 0) return fail("posix_openpt");
    if (::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0) return fail("grantpt/unlockpt");
    char name[128] = {};
    if (::ptsname_r(FMaster, name, sizeof name) != 0) return fail("ptsname");
    FSlavePath = QString::fromLocal8Bit(name);

    // Open the slave once: the line is made raw, and from its close on the master reports a
    // hang-up whenever no program holds the slave, which is how an open is noticed.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) return fail("open slave");
    struct termios raw {};
    // cfmakeraw returns nothing, so the comma operator supplies the true that lets the chain go on
    // to tcsetattr.
    const bool rawSet = ::tcgetattr(slave, &raw) == 0 && (::cfmakeraw(&raw), true) &&
                        ::tcsetattr(slave, TCSANOW, &raw) == 0;
    ::close(slave);
    if (!rawSet) return fail("tcsetattr");
    return true;
}

void PseudoTerminal::Close() {
    if (FMaster >= 0) ::close(FMaster);
    FMaster = -1;
    FSlavePath.clear();
}

bool PseudoTerminal::PeerHoldsSlave() const {
    if (FMaster < 0) return false;
    struct pollfd pfd {
        FMaster, POLLIN, 0
    };
    // The zero timeout makes this a snapshot that does not wait. poll reports POLLHUP even though
    // only POLLIN is asked for.
    if (::poll(&pfd, 1, 0) < 0) return false;
    return (pfd.revents & POLLHUP) == 0;
}

int PseudoTerminal::BaudRate() const { return FMaster < 0 ? 0 : ReadPtyBaudRate(FMaster); }
