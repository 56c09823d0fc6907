// The main of every test program that needs an application object: a QApplication on the
// offscreen platform (unless the caller chose another), standard paths in test mode, the
// program's name, and no sound server, so nothing a test plays is heard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        qputenv("PULSE_SERVER", "unix:/nonexistent/corvane-test-no-server");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Interface"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
