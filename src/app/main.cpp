#include <QMessageBox>
#include <cstdio>

#include "app/aboutbox.h"
#include "app/commandline.h"
#include "app/corvaneapplication.h"
#include "app/corvaneform.h"
#include "app/signalclose.h"
#include "base/errorreport.h"
#include "generator/ui/arbdownloadbox.h"
#include "setup/ui/setupmenu.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLineAnswer answer = ReadCommandLine(arguments);
    if (!answer.run) {
        std::fputs(answer.standardOutput.toLocal8Bit().constData(), stdout);
        std::fputs(answer.standardError.toLocal8Bit().constData(), stderr);
        return answer.exitCode;
    }

    TCorvaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Interface"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Corvane Interface"));
    // Lets the desktop match the window with the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane-interface"));
    SetErrorReporter([](const QString& message) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    });

    return RunGuarded(app, [&app, &answer] {
        TCorvaneForm form(TCorvaneFormSetup::Program());
        TAboutBox aboutBox(&form);
        form.SetAboutBox(&aboutBox);
        TArbDownloadBox downloadBox(&form);
        form.SetDownloadBox(&downloadBox);
        // A logout, Ctrl-C or a closed terminal closes the window as its close button does.
        TSignalClose signalClose([&form] { CloseForSignal(form); });
        form.show();
        if (app.Failed()) return 1;
        // A setup given at start, as a double-click in the file manager gives it.
        if (!answer.setupFile.isEmpty()) form.SetupMenu()->OpenSetup(answer.setupFile);
        return app.exec();
    });
}
