/*
 * Routes error messages through one process-wide reporter, a log warning until another is
 * installed; an empty one drops messages.
 */
#include "base/errorreport.h"

#include <QDebug>

namespace {

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = [](const QString& message) {
        qWarning("Error: %s", qPrintable(message));
    };
    return reporter;
}

}  // namespace

void ReportError(const QString& message) {
    if (CurrentReporter()) CurrentReporter()(message);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    // The moved-from slot has no defined content until the next line refills it.
    ErrorReporter previous = std::move(CurrentReporter());
    CurrentReporter() = std::move(reporter);
    return previous;
}
