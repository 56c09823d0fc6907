// The signals that close the program, in this process: the handler hands the signal to the event
// loop, the first one puts the close signals back to their default action, and a signal the
// program was started with ignored stays ignored.

#include "app/signalclose.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QTest>

namespace {

extern "C" void MarkerHandler(int) {}

sighandler_t Action(int signal) {
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

TEST(SignalClose, FirstSignalReachesTheLoopOnceAndTheNextEndsTheProgram) {
    ::signal(SIGHUP, MarkerHandler);
    int calls = 0;
    {
        TSignalClose closer([&calls] { ++calls; });
        ASSERT_TRUE(closer.Installed());
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            EXPECT_NE(Action(signal), SIG_DFL) << signal;
        ::raise(SIGTERM);
        EXPECT_EQ(calls, 0) << "nothing runs inside the handler";
        ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 5000));
        EXPECT_EQ(calls, 1);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            EXPECT_EQ(Action(signal), SIG_DFL) << "a second signal ends the program: " << signal;
    }
    EXPECT_EQ(Action(SIGHUP), MarkerHandler) << "the action from before comes back";
    ::signal(SIGHUP, SIG_DFL);
}

TEST(SignalClose, SignalIgnoredAtStartStaysIgnored) {
    ::signal(SIGHUP, SIG_IGN);
    {
        TSignalClose closer([] {});
        ASSERT_TRUE(closer.Installed());
        EXPECT_EQ(Action(SIGHUP), SIG_IGN) << "as under nohup";
        EXPECT_NE(Action(SIGTERM), SIG_DFL);
    }
    EXPECT_EQ(Action(SIGHUP), SIG_IGN);
    EXPECT_EQ(Action(SIGTERM), SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}

}  // namespace
