/*
 * Checks that an exception, thrown either before the event loop starts or from a handler inside
 * it, makes RunGuarded return 1 with one message reported. Recorder takes the reporter's place for
 * the length of a test and collects the messages in a list.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>

#include "app/corvaneapplication.h"
#include "base/errorreport.h"

namespace {

struct Recorder {
    QStringList messages;
    ErrorReporter previous;
    // The installed reporter captures this object's address, so the destructor has to put the
    // previous one back before the list is gone.
    Recorder() {
        previous = SetErrorReporter([this](const QString& m) { messages << m; });
    }
    ~Recorder() { SetErrorReporter(previous); }
};

char arg0[] = "startup_tests";
char* argv[] = {arg0, nullptr};

TEST(StartUp, ExceptionWhileBuildingTheWindowShowsOneMessageAndEnds) {
    int argc = 1;
    TCorvaneApplication app(argc, argv);
    Recorder recorder;
    bool loopRan = false;
    const int result = RunGuarded(app, [&]() -> int {
        throw std::runtime_error("The port table is damaged");
        loopRan = true;
        return app.exec();
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(recorder.messages, QStringList({"The port table is damaged"}));
}

TEST(StartUp, ExceptionInAnEventHandlerShowsOneMessageAndEndsTheLoop) {
    int argc = 1;
    TCorvaneApplication app(argc, argv);
    Recorder recorder;
    bool laterEventRan = false;
    const int result = RunGuarded(app, [&] {
        // Both zero timers are due once the loop runs. The int from the second must add no
        // message, and the 50 ms timer must find the loop ended.
        QTimer::singleShot(0, &app, [] { throw std::runtime_error("first"); });
        QTimer::singleShot(0, &app, [] { throw 42; });
        QTimer::singleShot(50, &app, [&] { laterEventRan = true; });
        return app.exec();
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(app.Failed());
    EXPECT_EQ(recorder.messages, QStringList({"first"}));
    EXPECT_FALSE(laterEventRan);
}

}  // namespace
