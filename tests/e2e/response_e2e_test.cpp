// The frequency sweep on the engine without a window, against the simulated board on a real pty:
// In 1 is Out 1 wired back, so In 1 against Out 1 reads 0 dB and 0 degrees at every frequency.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "board/packetdispatcher.h"
#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "response/frequencysweep.h"
#include "response/sweepsettings.h"
#include "scope/livescope.h"
#include "support/devicemapfixture.h"

namespace {

constexpr int ScopePage = 0;
constexpr int In1 = 0;
constexpr int Out1 = 4;

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The engine as the window builds it, with the sweep on the link's sender and the scope.
class ResponseE2e : public ::testing::Test {
protected:
    void SetUp() override {
        SimulatorOptions options;
        options.runtimeFolder = FFixture.RuntimeFolder();
        FSim = std::make_unique<OstrelSimulator>(options);
        QString error;
        ASSERT_TRUE(FSim->Start(&error)) << qPrintable(error);
        FLink = std::make_unique<TDeviceLink>(FFixture.MakeMap());
        QObject::connect(FLink.get(), &TDeviceLink::received, &FRouter, &TPacketRouter::Route);
        FDispatcher = std::make_unique<TPacketDispatcher>(*FLink, FRouter, FLink->Sender());
        FScope = std::make_unique<TLiveScope>(FLink->Sender(), nullptr);
        FScope->Attach(FRouter, ScopePage);
        QObject::connect(FDispatcher.get(), &TPacketDispatcher::acquisitionReported,
                         &FScope->Acquisition(), &TAcquisitionState::SetAcquiring);
        FSweep = std::make_unique<TFrequencySweep>(FLink->Sender(), *FScope,
                                                   [this] { return FLink->BaudRate(); });
        QObject::connect(FLink.get(), &TDeviceLink::stateChanged, FSweep.get(),
                         &TFrequencySweep::LinkStateChanged);
        QObject::connect(FSweep.get(), &TFrequencySweep::finished, [this](const QString& message) {
            FFinished = true;
            FMessage = message;
        });
        FLink->Start();
        ASSERT_TRUE(RunUntil([this] { return FLink->DeviceReady(); }, 10000));
    }

    DeviceMapFixture FFixture;
    std::unique_ptr<OstrelSimulator> FSim;
    TPacketRouter FRouter;
    std::unique_ptr<TDeviceLink> FLink;
    std::unique_ptr<TPacketDispatcher> FDispatcher;
    std::unique_ptr<TLiveScope> FScope;
    std::unique_ptr<TFrequencySweep> FSweep;
    // The sample period of the last 0x0C 5 low high the board received.
    int LastPeriodSentMs() const {
        int ms = 0;
        for (const BoardPacket& p : FSim->ReceivedPackets())
            if (p.Code() == Protocol::CmdClock && p.Parameter1 == Protocol::SamplePeriodSubCode)
                ms = p.Value16();
        return ms;
    }

    bool FFinished = false;
    QString FMessage;
};

TSweepSettings WiredBack(double startHz, double stopHz, int perDecade) {
    TSweepSettings settings;
    settings.ReferenceChannel = Out1;
    settings.ResponseChannels = {In1};
    settings.StartHz = startHz;
    settings.StopHz = stopHz;
    settings.PointsPerDecade = perDecade;
    return settings;
}

TEST_F(ResponseE2e, AWireReadsNoGainAndNoPhaseAtEveryPoint) {
    const TSweepSettings settings = WiredBack(2, 50, 3);
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(FSweep->Run(settings));
    EXPECT_TRUE(FScope->Acquisition().Acquiring());
    ASSERT_TRUE(RunUntil([this] { return FFinished; }, 60000));
    std::printf("sweep of %zu points: %.2f s, bound %.2f s (periods and a poll a point)\n",
                FSweep->Plans().size(), elapsed.elapsed() / 1000.0, SweepSeconds(FSweep->Plans()));
    EXPECT_TRUE(FMessage.isEmpty()) << qPrintable(FMessage);
    ASSERT_EQ(FSweep->Points().size(), SweepFrequencies(settings).size());
    for (const TSweepPoint& point : FSweep->Points()) {
        ASSERT_EQ(point.Responses.size(), 1u);
        const TResponseValue& value = point.Responses[0];
        EXPECT_EQ(value.Mark, TResponseValue::rmMeasured) << point.FrequencyHz;
        // In 1's converter steps are 4.88 mV against a 2 V sine: well within 0.05 dB.
        EXPECT_NEAR(value.GainDb, 0.0, 0.05) << point.FrequencyHz;
        EXPECT_NEAR(value.PhaseDegrees, 0.0, 0.5) << point.FrequencyHz;
    }
    // The acquisition it started is stopped and the scope's own period is back.
    EXPECT_TRUE(RunUntil([this] { return !FScope->Acquisition().Acquiring(); }, 2000));
    EXPECT_TRUE(
        RunUntil([this] { return LastPeriodSentMs() == FScope->Timebase().PeriodMs(); }, 2000));
}

TEST_F(ResponseE2e, AClippedOrTooSmallSignalIsMarked) {
    struct TCase {
        double Amplitude;
        int Reference;
        TResponseValue::TMark Mark;
    };
    // In 1 stops at 9.995 V: a 10 V sine clips it. A 20 mV reference is four converter steps.
    const TCase cases[] = {
        {10.0, Out1, TResponseValue::rmClipped},
        {0.02, In1, TResponseValue::rmReferenceTooSmall},
        {1.0, In1, TResponseValue::rmMeasured},
    };
    for (const TCase& c : cases) {
        TSweepSettings settings = WiredBack(10, 10, 1);
        settings.Amplitude = c.Amplitude;
        settings.ReferenceChannel = c.Reference;
        FFinished = false;
        ASSERT_TRUE(FSweep->Run(settings));
        ASSERT_TRUE(RunUntil([this] { return FFinished; }, 10000));
        ASSERT_EQ(FSweep->Points().size(), 1u);
        EXPECT_EQ(FSweep->Points()[0].Responses[0].Mark, c.Mark) << c.Amplitude;
    }
}

TEST_F(ResponseE2e, StopDuringASweepKeepsThePoints) {
    ASSERT_TRUE(FSweep->Run(WiredBack(5, 50, 10)));
    ASSERT_TRUE(RunUntil([this] { return FSweep->Points().size() >= 2; }, 30000));
    FSweep->Stop();
    EXPECT_FALSE(FSweep->Running());
    EXPECT_TRUE(FFinished);
    EXPECT_TRUE(FMessage.isEmpty());
    const size_t kept = FSweep->Points().size();
    EXPECT_GE(kept, 2u);
    EXPECT_LT(kept, FSweep->Plans().size());
    // Nothing more comes in once stopped.
    RunUntil([] { return false; }, 500);
    EXPECT_EQ(FSweep->Points().size(), kept);
}

TEST_F(ResponseE2e, UnpluggingEndsTheSweepWithAMessageAndThePoints) {
    ASSERT_TRUE(FSweep->Run(WiredBack(5, 50, 10)));
    ASSERT_TRUE(RunUntil([this] { return FSweep->Points().size() >= 1; }, 30000));
    FSim->Vanish();
    ASSERT_TRUE(RunUntil([this] { return FFinished; }, 10000));
    EXPECT_FALSE(FSweep->Running());
    EXPECT_FALSE(FMessage.isEmpty());
    EXPECT_GE(FSweep->Points().size(), 1u);
    EXPECT_LT(FSweep->Points().size(), FSweep->Plans().size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
