#pragma once

#include <QString>
#include <functional>

// The one way to tell the user about an error: a modal box with the caption "Error" and an OK
// button. The program installs the box at start-up; tests install a recorder.
using ErrorReporter = std::function<void(const QString& message)>;

void ReportError(const QString& message);

// Installs a reporter and returns the previous one.
ErrorReporter SetErrorReporter(ErrorReporter reporter);
