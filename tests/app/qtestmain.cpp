// A test program that needs an application object: the program's own, on the offscreen platform.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "app/corvaneapplication.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TCorvaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Interface"));
    return RUN_ALL_TESTS();
}
