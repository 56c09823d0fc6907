// The frequency sweep on the engine without a window, against the simulated board on a real pty:
// In 1 is Out 1 wired back, so In 1 against Out 1 reads 0 dB and 0 degrees at every frequency;
// with a circuit on the simulated board, In 2 against In 1 reads the circuit's response.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <optional>

#include "board/packetdispatcher.h"
#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "ostrel-sim/circuit.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "response/frequencysweep.h"
#include "response/sweepmarkers.h"
#include "response/sweepsettings.h"
#include "scope/livescope.h"
#include "support/devicemapfixture.h"
#include "support/rununtil.h"

namespace {

constexpr int ScopePage = 0;
constexpr int In1 = 0;
constexpr int In2 = 1;
constexpr int Out1 = 4;

// The engine as the window builds it, with the sweep on the link's sender and the scope.
class ResponseE2e : public ::testing::Test {
protected:
    void SetUp() override { StartBoard(std::nullopt); }

    // The simulated board, with the circuit between Out 1 and In 2 when one is given, and the
    // engine connected to it.
    void StartBoard(const std::optional<Circuit>& circuit) {
        SimulatorOptions options;
        options.runtimeFolder = FFixture.RuntimeFolder();
        options.circuit = circuit;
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

// The board with a circuit between Out 1 and In 2: In 1 (Out 1 wired back) is the reference.
class ResponseCircuitE2e : public ResponseE2e {
protected:
    void SetUp() override {}

    void StartWithCircuit(const QString& text) {
        Circuit circuit;
        QString error;
        ASSERT_TRUE(Circuit::Parse(text, &circuit, &error)) << qPrintable(error);
        ASSERT_NO_FATAL_FAILURE(StartBoard(circuit));
    }

    // Runs the sweep to its end and prints how long it took against the board's time it needs.
    void Sweep(const TSweepSettings& settings) {
        QElapsedTimer elapsed;
        elapsed.start();
        ASSERT_TRUE(FSweep->Run(settings));
        ASSERT_TRUE(RunUntil([this] { return FFinished; }, 60000));
        std::printf("sweep of %zu points: %.2f s, bound %.2f s\n", FSweep->Plans().size(),
                    elapsed.elapsed() / 1000.0, SweepSeconds(FSweep->Plans()));
        EXPECT_TRUE(FMessage.isEmpty()) << qPrintable(FMessage);
        ASSERT_EQ(FSweep->Points().size(), SweepFrequencies(settings).size());
    }

    // Every point against the theory at the frequency the generator made; prints the largest
    // errors.
    void ExpectTheory(const std::function<std::complex<double>(double)>& theory, double gainDb,
                      double phaseDegrees) {
        double worstGain = 0.0;
        double worstPhase = 0.0;
        for (const TSweepPoint& point : FSweep->Points()) {
            ASSERT_EQ(point.Responses.size(), 1u);
            const TResponseValue& value = point.Responses[0];
            EXPECT_EQ(value.Mark, TResponseValue::rmMeasured) << point.FrequencyHz;
            const std::complex<double> h = theory(point.FrequencyHz);
            const double gainError = value.GainDb - 20.0 * std::log10(std::abs(h));
            const double phaseError = value.PhaseDegrees - std::arg(h) * 180.0 / M_PI;
            EXPECT_NEAR(gainError, 0.0, gainDb) << point.FrequencyHz;
            EXPECT_NEAR(phaseError, 0.0, phaseDegrees) << point.FrequencyHz;
            std::printf("  %8.4f Hz %4d ms  %+.3f dB %+.2f deg\n", point.FrequencyHz,
                        point.SamplePeriodMs, gainError, phaseError);
            worstGain = std::max(worstGain, std::abs(gainError));
            worstPhase = std::max(worstPhase, std::abs(phaseError));
        }
        std::printf("largest errors: %.3f dB, %.2f degrees\n", worstGain, worstPhase);
    }
};

TSweepSettings CircuitSweep(double amplitude, double startHz, double stopHz, int perDecade) {
    TSweepSettings settings;
    settings.Amplitude = amplitude;
    settings.ReferenceChannel = In1;
    settings.ResponseChannels = {In2};
    settings.StartHz = startHz;
    settings.StopHz = stopHz;
    settings.PointsPerDecade = perDecade;
    settings.SettlingPeriods = 1;
    settings.MeasuredPeriods = 3;
    return settings;
}

TEST_F(ResponseCircuitE2e, AnRcLowPassReadsItsTheoryAndItsCorner) {
    ASSERT_NO_FATAL_FAILURE(StartWithCircuit(QStringLiteral("lowpass:R=10k,C=1u")));
    const double cornerHz = 1.0 / (2.0 * M_PI * 10e3 * 1e-6);  // 15.92 Hz
    ASSERT_NO_FATAL_FAILURE(Sweep(CircuitSweep(4.0, 0.5, 50, 5)));
    ExpectTheory([cornerHz](double hz) { return 1.0 / std::complex<double>(1.0, hz / cornerHz); },
                 0.3, 3.0);
    const std::optional<double> cutoff = CutoffFrequency(FSweep->Points(), 0);
    const std::optional<double> minus45 = CrossingFrequency(FSweep->Points(), 0, -45.0, true);
    ASSERT_TRUE(cutoff.has_value());
    ASSERT_TRUE(minus45.has_value());
    std::printf("-3 dB at %.3f Hz, -45 degrees at %.3f Hz, corner %.3f Hz\n", *cutoff, *minus45,
                cornerHz);
    EXPECT_NEAR(*cutoff, cornerHz, 0.03 * cornerHz);
    EXPECT_NEAR(*minus45, cornerHz, 0.03 * cornerHz);
}

TEST_F(ResponseCircuitE2e, ASecondOrderLowPassPeaksAtItsCorner) {
    ASSERT_NO_FATAL_FAILURE(StartWithCircuit(QStringLiteral("lowpass2:f0=10,Q=2")));
    const double cornerHz = 10.0;
    const double quality = 2.0;
    // Ten points a decade from 10^0.5 Hz: the sixth is 10 Hz, the corner. The resonance rings
    // on with a time constant of 2Q / w0 = 64 ms, so each point settles for six periods (at the
    // top, 0.2 s: five time constants), as a user measuring a resonant circuit would choose.
    TSweepSettings settings = CircuitSweep(2.0, std::sqrt(10.0), 10.0 * std::sqrt(10.0), 10);
    settings.SettlingPeriods = 6;
    ASSERT_NO_FATAL_FAILURE(Sweep(settings));
    ExpectTheory(
        [=](double hz) {
            const double x = hz / cornerHz;
            return 1.0 / std::complex<double>(1.0 - x * x, x / quality);
        },
        0.5, 3.0);
    const TSweepPoint& atCorner = FSweep->Points()[5];
    ASSERT_DOUBLE_EQ(atCorner.FrequencyHz, cornerHz);
    std::printf("gain at the corner %.3f dB\n", atCorner.Responses[0].GainDb);
    EXPECT_NEAR(atCorner.Responses[0].GainDb, 20.0 * std::log10(quality), 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
