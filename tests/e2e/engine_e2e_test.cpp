// The engine without a window: the link, the router, the dispatcher, the generator's commands and
// the live scope, built on a QCoreApplication (no widget, no screen) against the simulated board
// on a real pty. Out 1 is set to a sine, 1000 frames are acquired and recorded to a CSV file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "board/packetdispatcher.h"
#include "board/packetrouter.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "support/devicemapfixture.h"
#include "support/rununtil.h"

namespace {

constexpr int ScopePage = 0;
constexpr double SineHz = 1.0;
constexpr double SineVolts = 2.0;
constexpr double SineOffsetVolts = 0.5;
// Out 1's converter step is 1 / 3276.7 V; the board's amplitude and offset codes round down by
// less than a step each, and every value is rounded to a step: three steps cover them all.
constexpr double Tolerance = 3.0 / 3276.7;

struct TRow {
    double Time;
    double Out1;
};

// The recording's rows after its header: the time and Out 1, the sixth value.
std::vector<TRow> ReadRows(const QString& fileName, QByteArray* header) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return {};
    *header = lines.takeFirst().trimmed();
    std::vector<TRow> rows;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() != 7) return {};
        rows.push_back({fields[0].trimmed().toDouble(), fields[5].trimmed().toDouble()});
    }
    return rows;
}

// The least-squares fit of offset + a sin(wt) + b cos(wt) to the rows (the phase is the board's).
std::array<double, 3> FitSine(const std::vector<TRow>& rows, double hz) {
    double m[3][4] = {};
    for (const TRow& row : rows) {
        const double w = 2.0 * M_PI * hz * row.Time;
        const double basis[3] = {1.0, std::sin(w), std::cos(w)};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i][j] += basis[i] * basis[j];
            m[i][3] += basis[i] * row.Out1;
        }
    }
    for (int i = 0; i < 3; ++i)  // Gauss-Jordan; the matrix is well conditioned over whole periods
        for (int k = 0; k < 3; ++k) {
            if (k == i) continue;
            const double f = m[k][i] / m[i][i];
            for (int j = 0; j < 4; ++j) m[k][j] -= f * m[i][j];
        }
    return {m[0][3] / m[0][0], m[1][3] / m[1][1], m[2][3] / m[2][2]};
}

}  // namespace

TEST(EngineE2e, TheGeneratorsSineIsAcquiredAndRecordedWithoutAWindow) {
    DeviceMapFixture fixture;
    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    OstrelSimulator sim(options);
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);

    // The engine: the link and its router, the board's status, and the scope, whose page is in
    // front so that its graphs draw too (into images; there is no screen).
    TDeviceLink link(fixture.MakeMap());
    TPacketRouter router;
    QObject::connect(&link, &TDeviceLink::received, &router, &TPacketRouter::Route);
    TPacketDispatcher dispatcher(link, router, link.Sender());
    TLiveScope scope(link.Sender(), nullptr);
    scope.Attach(router, ScopePage);
    router.SetPageInFront(ScopePage);
    QObject::connect(&dispatcher, &TPacketDispatcher::acquisitionReported, &scope.Acquisition(),
                     &TAcquisitionState::SetAcquiring);
    QObject::connect(&dispatcher, &TPacketDispatcher::boardStarted, &scope.Acquisition(),
                     [&scope] { scope.BoardStarted(); });
    link.Start();
    // The board is ready once its start-up report is in.
    ASSERT_TRUE(RunUntil([&] { return link.DeviceReady(); }, 10000));
    sim.ClearReceived();

    // Out 1 to a sine: the channel, the update, the output on.
    SendWaveChannel(link.Sender(), 0);
    link.Sender().Run(std::make_unique<TWaveUpdateJob>(
        TWaveSettings{0, SineHz, SineVolts, SineOffsetVolts, false}, [] { return false; }));
    SendWaveStart(link.Sender());

    // 1000 frames, recorded.
    QTemporaryDir dir;
    const QString fileName = dir.filePath("sine.csv");
    scope.Recorder().Arm(fileName);
    scope.Log().Start();
    ASSERT_TRUE(scope.Recorder().Recording());
    ASSERT_TRUE(RunUntil([&] { return scope.Recorder().RowsWritten() >= 1000; }, 60000));
    scope.Log().Stop();
    ASSERT_FALSE(scope.Recorder().Recording());

    // The board got the generator's packets in the order they were sent.
    std::vector<std::array<int, 4>> wave;
    for (const BoardPacket& p : sim.ReceivedPackets())
        if (p.Code() == Protocol::CmdWave)
            wave.push_back({p.Command, p.Parameter1, p.Parameter2, p.Parameter3});
    const std::vector<std::array<int, 4>> expected = {
        {0x60, Protocol::WaveChannelSelect, 0, 0},
        {0x60, Protocol::WaveChannel, 0, 0},
        {0x60, Protocol::WaveOff, 0, 0},
        {0xE0, Protocol::WaveFunction, 0, 0},         // sine
        {0xE0, Protocol::WaveFrequency, 0x00, 0x01},  // 256: 1 Hz
        {0xE0, Protocol::WaveAmplitude, 0x99, 0x19},  // 6553: 2 V
        {0xE0, Protocol::WaveOffset, 0x66, 0x06},     // 1638: 0.5 V
        {0xE0, Protocol::WaveInvert, 0, 0},
        {0xE0, Protocol::WaveOn, 0, 0},
    };
    EXPECT_EQ(wave, expected);

    // The file: the header, 1000 rows or more, Out 1 a sine of the amplitude and offset set.
    QByteArray header;
    const std::vector<TRow> rows = ReadRows(fileName, &header);
    EXPECT_EQ(header, "Time, In 1, In 2, In 3, In 4, Out 1, Out 2");
    ASSERT_GE(rows.size(), 1000u);
    const std::array<double, 3> fit = FitSine(rows, SineHz);
    EXPECT_NEAR(fit[0], SineOffsetVolts, Tolerance);
    EXPECT_NEAR(std::hypot(fit[1], fit[2]), SineVolts, Tolerance);
    double worst = 0.0;
    for (const TRow& row : rows) {
        const double w = 2.0 * M_PI * SineHz * row.Time;
        worst = std::max(
            worst, std::abs(row.Out1 - (fit[0] + fit[1] * std::sin(w) + fit[2] * std::cos(w))));
    }
    EXPECT_LE(worst, Tolerance);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
