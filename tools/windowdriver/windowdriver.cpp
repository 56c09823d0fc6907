/*
 * Operates a window's controls by name and lays out a temporary folder where a simulated board and
 * a window meet. BoardOptions and WindowSetup hand out the same runtime folder, so both sides use
 * one device map. The SimulatedBoardFolder must outlive its users, since QTemporaryDir by default
 * deletes the folder when destroyed.
 */
#include "windowdriver/windowdriver.h"

#include <sys/stat.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>

#include "link/linuxdevicemap.h"

// Does not return, which is why callers of FindControl can use the pointer without a null test.
void MissingControl(const QString& what) {
    std::fprintf(stderr, "%s: no %s in the window\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(what));
    std::exit(2);
}

void ChooseItem(QComboBox* list, const QString& item) {
    const int index = list->findText(item);
    if (index < 0) MissingControl(list->objectName() + QStringLiteral(" item ") + item);
    list->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand, even if the item was already current.
    emit list->activated(index);
}

void ClickRadio(QWidget& root, const char* group, const QString& caption) {
    for (QRadioButton* b : FindControl<QWidget>(root, group)->findChildren<QRadioButton*>())
        if (b->text() == caption) return b->click();
    MissingControl(QString::fromLatin1(group) + QStringLiteral(" button ") + caption);
}

// FRuntime is built from FDir, so FDir has to stay declared before it.
SimulatedBoardFolder::SimulatedBoardFolder(const QByteArray& iniText)
    : FRuntime(FDir.filePath(QStringLiteral("run/corvane-interface/serialcomm"))) {
    FValid = FDir.isValid() && QDir().mkpath(FRuntime) &&
             QDir().mkpath(FDir.filePath(QStringLiteral("sys/class/tty"))) &&
             ::chmod(QFile::encodeName(FRuntime).constData(), 0700) == 0;
    QFile ini(FDir.filePath(QStringLiteral("corvane-interface.ini")));
    // Empty text creates no settings file and leaves FValid as the folders set it.
    if (!iniText.isEmpty())
        FValid = FValid && ini.open(QIODevice::WriteOnly) && ini.write(iniText) == iniText.size();
}

SimulatorOptions SimulatedBoardFolder::BoardOptions() const {
    SimulatorOptions options;
    options.runtimeFolder = FRuntime;
    return options;
}

TCorvaneFormSetup SimulatedBoardFolder::WindowSetup() const {
    TCorvaneFormSetup setup;
    setup.iniFileName = FDir.filePath(QStringLiteral("corvane-interface.ini"));
    setup.deviceMap =
        std::make_unique<TLinuxDeviceMap>(FDir.filePath(QStringLiteral("sys/class/tty")), FRuntime);
    return setup;
}
