// The main of every test program that needs an application object: a QApplication on the
// offscreen platform with a large screen (unless the caller chose another platform or screen),
// standard paths in test mode, the program's name, and no sound server, so nothing a test plays
// is heard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    // The offscreen platform's own screen (800 x 800) is smaller than the window's design size,
    // and the window opens no larger than its screen.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVANE_LARGE_SCREEN);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        qputenv("PULSE_SERVER", "unix:/nonexistent/corvane-test-no-server");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Interface"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
