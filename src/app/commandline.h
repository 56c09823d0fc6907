#pragma once

#include <QString>
#include <QStringList>

// What the program's arguments ask for. They are read before the application object exists, so
// --help and --version answer without a display.
struct TCommandLineAnswer {
    bool run = true;  // open the window; otherwise print and end with exitCode
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
    QString setupFile;  // a lab setup to open once the window shows; empty: none
};

// arguments: argv without the program's name. The program takes --help and --version, one lab
// setup file (a name ending in ".corvane"), and lets Qt's own options (-platform, -style,
// -session, ...) through to the application object; any other argument is refused with one line
// on standard error and exit code 2.
TCommandLineAnswer ReadCommandLine(const QStringList& arguments);
