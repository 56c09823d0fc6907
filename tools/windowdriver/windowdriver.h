#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "app/corvaneform.h"
#include "ostrel-sim/simulatoroptions.h"

class QComboBox;

// Drives the real main window as a user would, for the programs that run it unattended (the
// stream benchmark, the soak run, the screenshot program). A control that is missing ends the
// program: the window has changed and the program must follow.

[[noreturn]] void MissingControl(const QString& what);

template <class T>
T* FindControl(QWidget& root, const char* name) {
    T* widget = root.findChild<T*>(QString::fromLatin1(name));
    if (!widget) MissingControl(QString::fromLatin1(name));
    return widget;
}

// Chooses an item as the user does, so the list's handler runs.
void ChooseItem(QComboBox* list, const QString& item);
// Clicks the radio button with the caption inside the named group.
void ClickRadio(QWidget& root, const char* group, const QString& caption);

// A temporary folder with a private device map for a simulated board, and a settings file of its
// own holding iniText.
class SimulatedBoardFolder {
public:
    explicit SimulatedBoardFolder(const QByteArray& iniText = {});
    bool IsValid() const { return FValid; }
    QString FilePath(const QString& name) const { return FDir.filePath(name); }
    // The simulator registers its pty where the window looks for it.
    SimulatorOptions BoardOptions() const;
    TCorvaneFormSetup WindowSetup() const;

private:
    QTemporaryDir FDir;
    QString FRuntime;
    bool FValid = false;
};
