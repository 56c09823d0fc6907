#pragma once

#include <QStringList>

#include "base/errorreport.h"

// Collects the messages the program would show in "Error" boxes while it lives.
class TErrorRecorder {
public:
    TErrorRecorder()
        : FPrevious(SetErrorReporter([this](const QString& m) { Messages.append(m); })) {}
    ~TErrorRecorder() { SetErrorReporter(std::move(FPrevious)); }
    TErrorRecorder(const TErrorRecorder&) = delete;
    TErrorRecorder& operator=(const TErrorRecorder&) = delete;

    QStringList Messages;

private:
    ErrorReporter FPrevious;
};
