#pragma once

#include <QApplication>
#include <functional>

// The application object. An exception that escapes an event handler is shown once, with the
// error box, and ends the program: the event loop exits with 1.
class TCorvaneApplication : public QApplication {
    Q_OBJECT
public:
    TCorvaneApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // True once an exception has been shown; the program then ends with 1.
    bool Failed() const { return FFailed; }
    // Shows the message (only the first time) and ends the program.
    void Fail(const QString& message);

private:
    bool FFailed = false;
};

// Runs body; an exception that escapes it is shown once and gives 1. So does a failure that the
// application recorded while body ran.
int RunGuarded(TCorvaneApplication& app, const std::function<int()>& body);
