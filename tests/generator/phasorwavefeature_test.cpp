// The simulated board's phasor memory and its "Phasors" waveform.

#include "phasorwavefeature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "boardio.h"
#include "boardpacket.h"
#include "commandtable.h"
#include "simulatoroptions.h"

namespace {

// A board without a line: what features send is dropped.
class TQuietIo : public BoardIo {
public:
    using BoardIo::Send;
    void Send(const BoardPacket&) override {}
    void SendRaw(const QByteArray&) override {}
    qint64 NowMs() const override { return 0; }
    bool PortOpen() const override { return true; }
    const SimulatorOptions& Options() const override { return FOptions; }
    const std::vector<BoardFeature*>& Features() const override { return FFeatures; }

private:
    SimulatorOptions FOptions;
    std::vector<BoardFeature*> FFeatures;
};

using H = PhasorWaveFeature::Harmonic;

}  // namespace

TEST(PhasorWaveFeature, StoresACompleteUploadAndSynthesisesFromIt) {
    PhasorWaveFeature feature;
    CommandTable table;
    feature.AddHandlers(table);
    TQuietIo io;
    auto send = [&](uint8_t p1, uint16_t value) {
        EXPECT_TRUE(
            table.Handle(io, BoardPacket::Make(0xE2, p1, uint8_t(value), uint8_t(value >> 8))));
    };
    EXPECT_TRUE(feature.Harmonics().empty());
    EXPECT_EQ(feature.Value(0.3), 0.0);

    // Harmonic 0 of magnitude 1 at 0 degrees, harmonic 1 of magnitude 0.5 at -90 degrees.
    send(1, 1);
    send(2, 0x7FFF);
    send(3, 0);
    send(2, 0x4000);
    EXPECT_TRUE(feature.Harmonics().empty());  // not complete yet
    send(3, 750);
    EXPECT_EQ(feature.Harmonics(), (std::vector<H>{{0x7FFF, 0}, {0x4000, 750}}));
    for (double phase : {0.0, 0.125, 0.25, 0.6}) {
        const double expected = 1.0 + 16384.0 / 32767 * std::sin(2 * std::numbers::pi * phase);
        EXPECT_NEAR(feature.Value(phase), expected, 1e-9) << phase;
    }

    // An upload cut short leaves the last complete table playing.
    send(1, 2);
    send(2, 100);
    send(3, 0);
    EXPECT_EQ(feature.Harmonics().size(), 2u);
    // The next complete one replaces it; more harmonics than announced are ignored.
    send(1, 0);
    send(2, 0x2000);
    send(3, 500);
    send(2, 0x7FFF);
    send(3, 0);
    EXPECT_EQ(feature.Harmonics(), (std::vector<H>{{0x2000, 500}}));
    EXPECT_NEAR(feature.Value(0.0), -8192.0 / 32767, 1e-12);  // 180 degrees
}

TEST(PhasorWaveFeature, KeepsHarmonicsUpTo25) {
    PhasorWaveFeature feature;
    feature.Handle(BoardPacket::Make(0xE2, 1, 40, 0));
    for (int k = 0; k <= 25; ++k) {
        feature.Handle(BoardPacket::Make(0xE2, 2, uint8_t(k), 0));
        feature.Handle(BoardPacket::Make(0xE2, 3, 0, 0));
    }
    ASSERT_EQ(feature.Harmonics().size(), 26u);
    EXPECT_EQ(feature.Harmonics()[25].Magnitude, 25);
}
