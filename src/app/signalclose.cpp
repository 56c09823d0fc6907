/*
 * Turns closing signals into an ordinary call from the Qt event loop. The handler sends a byte
 * through a socket pair, the notifier wakes the loop, and ReadSignals runs the callback once. The
 * sockets and saved actions are at file scope because a signal handler receives no object.
 */
#include "app/signalclose.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

constexpr std::array<int, 3> CloseSignals = {SIGTERM, SIGINT, SIGHUP};

// [0] is read by the event loop, [1] written by the handler.
int SignalSockets[2] = {-1, -1};
struct sigaction PreviousActions[CloseSignals.size()];
// A signal the program was started with ignored (nohup, a background job) stays ignored.
bool Taken[CloseSignals.size()] = {};

extern "C" void WriteSignal(int signal) {
    // The handler can interrupt code between a failed call and its look at errno, so errno is put
    // back afterwards.
    const int savedErrno = errno;
    const char number = char(signal);
    // The socket does not block, so a full buffer cannot hang the handler.
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[1], &number, 1);
    errno = savedErrno;
}

void SetDefaultActions() {
    for (size_t i = 0; i < CloseSignals.size(); ++i)
        if (Taken[i]) ::signal(CloseSignals[i], SIG_DFL);
}

}  // namespace

TSignalClose::TSignalClose(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), FOnSignal(std::move(onSignal)) {
    // With another instance active, or no socket pair, the signals stay untouched and Installed()
    // returns false.
    if (SignalSockets[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, SignalSockets) != 0)
        return;
    FNotifier = std::make_unique<QSocketNotifier>(SignalSockets[0], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &TSignalClose::ReadSignals);
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the same signal again ends the program even before the loop has read this one.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < CloseSignals.size(); ++i) {
        ::sigaction(CloseSignals[i], nullptr, &PreviousActions[i]);
        Taken[i] = PreviousActions[i].sa_handler != SIG_IGN;
        if (Taken[i]) ::sigaction(CloseSignals[i], &action, nullptr);
    }
    FInstalled = true;
}

TSignalClose::~TSignalClose() {
    if (!FInstalled) return;
    // The old actions return before the sockets close, so WriteSignal cannot write to a closed
    // descriptor.
    for (size_t i = 0; i < CloseSignals.size(); ++i)
        if (std::exchange(Taken[i], false))
            ::sigaction(CloseSignals[i], &PreviousActions[i], nullptr);
    // The notifier must go before the descriptor it watches is closed.
    FNotifier.reset();
    ::close(SignalSockets[0]);
    ::close(SignalSockets[1]);
    SignalSockets[0] = SignalSockets[1] = -1;
}

void TSignalClose::ReadSignals() {
    char numbers[16];
    // Reads until the socket is empty; bytes left behind would wake the notifier again.
    while (::read(SignalSockets[0], numbers, sizeof numbers) > 0) {
    }
    if (FSignalled) return;
    FSignalled = true;
    // SA_RESETHAND reset only the signal that arrived; this resets the others that were taken.
    SetDefaultActions();
    if (FOnSignal) FOnSignal();
}

void CloseForSignal(QWidget& window) {
    // Closing one dialog may delete another, whose QPointer then reads as null and is skipped.
    QList<QPointer<QWidget>> modal;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal()) modal << widget;
    for (const QPointer<QWidget>& widget : modal)
        if (widget) widget->close();
    window.close();
}
