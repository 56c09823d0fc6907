#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // No sound server: the page's own audio output must stay silent and quiet.
    qputenv("PULSE_SERVER", "unix:/nonexistent/corvane-test-no-server");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
