#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;
class QWidget;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl-C in the starting terminal, the terminal closed)
// close the program as its close button does. The signal handler only writes the signal's number
// into a socket; the event loop reads it and calls onSignal. The first signal puts the three
// signals back to their default action, so a second one ends the program at once, even when the
// close is stuck. One instance at a time; the previous actions come back with its destruction.
class TSignalClose : public QObject {
    Q_OBJECT
public:
    explicit TSignalClose(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TSignalClose() override;

    bool Installed() const { return FInstalled; }

private:
    void ReadSignals();

    std::function<void()> FOnSignal;
    std::unique_ptr<QSocketNotifier> FNotifier;
    bool FInstalled = false;
    bool FSignalled = false;
};

// What a signal does to the program: the modal dialogs that would hold the window open (the
// about box, a file dialog, a message) are closed, then the window, as by its close button.
void CloseForSignal(QWidget& window);
