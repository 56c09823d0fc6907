// The function generator panel against the simulated board: what Update sends and what the board
// reports back, and the arbitrary waveform upload.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>

#include "arbdownloadbox.h"
#include "arbwavepanel.h"
#include "boardpanelsfixture.h"
#include "functiongeneratorpanel.h"
#include "ostrelsimulator.h"

namespace {

struct UpdateCase {
    const char* name;
    int function;
    const char* frequency;
    const char* amplitude;
    const char* offset;
    bool invert;
    bool outputOn;
    std::vector<std::array<int, 4>> packets;
    // What the "Settings" box shows afterwards: function, frequency, amplitude, offset, output.
    std::array<const char*, 5> settings;
    // The board's output at a quarter of the first period, in volts.
    double outputAtQuarterPeriod;
};

class GeneratorUpdateE2eTest : public BoardPanelsTest,
                               public ::testing::WithParamInterface<UpdateCase> {
protected:
    QString Setting(const char* label) { return Find<QLabel>(label)->text(); }
    QStringList Settings() {
        return {Setting("FGFunctionValueLabel"), Setting("FGFrequencyValueLabel"),
                Setting("FGAmplitudeValueLabel"), Setting("FGOffsetValueLabel"),
                Setting("FGOutputValueLabel")};
    }
};

TEST_P(GeneratorUpdateE2eTest, BoardReceivesThePacketsInOrderAndItsReportsShowInSettings) {
    const UpdateCase& c = GetParam();
    Connect();
    if (c.outputOn) {
        Click("FGStartBtn");
        ASSERT_TRUE(WaitUntil([this] { return Setting("FGOutputValueLabel") == "On"; }));
        ASSERT_TRUE(probe->WaitFor([](const BoardState& s) { return s.channels[0].On; }, 5000));
        sim->ClearReceived();
    }
    Choose("FGFunctionComboBox", c.function);
    Type("FGFrequencyEdit", QString::fromLatin1(c.frequency));
    Type("FGAmplitudeEdit", QString::fromLatin1(c.amplitude));
    Type("FGOffsetEdit", QString::fromLatin1(c.offset));
    Find<QCheckBox>("FGInvertCheckBox")->setChecked(c.invert);
    Click("FGUpdateBtn");

    QByteArray expected;
    for (const auto& p : c.packets)
        expected += BoardPacket::Make(uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2]), uint8_t(p[3]))
                        .Bytes();
    ASSERT_TRUE(WaitForBytes(int(expected.size())));
    EXPECT_EQ(sim->ReceivedBytes().toHex(' '), expected.toHex(' '));

    QStringList settings;
    for (const char* text : c.settings) settings << QString::fromLatin1(text);
    EXPECT_TRUE(WaitUntil([&] { return Settings() == settings; }))
        << qPrintable(Settings().join(QStringLiteral(" | ")));

    // The board holds what was sent and plays it.
    const int handled = int(c.packets.size()) + (c.outputOn ? 1 : 0);
    ASSERT_TRUE(probe->WaitFor([&](const BoardState& s) { return s.packetsSeen == handled; }, 5000));
    const GeneratorChannel channel = probe->State().channels[0];
    EXPECT_EQ(channel.Function, c.function);
    EXPECT_EQ(channel.On, c.outputOn);
    EXPECT_EQ(channel.Inverted, c.invert);
    const double quarter = 0.25 / channel.FrequencyHz();
    EXPECT_NEAR(channel.OutputVolts(quarter), c.outputAtQuarterPeriod, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GeneratorUpdateE2eTest,
    ::testing::Values(
        UpdateCase{"SineOutputOn",
                   0,
                   "1.0",
                   "5.0",
                   "-5.0",
                   false,
                   true,
                   {{0x60, 6, 0, 0},
                    {0xE0, 1, 0, 0},
                    {0xE0, 2, 0x00, 0x01},
                    {0xE0, 3, 0x00, 0x40},
                    {0xE0, 4, 0x01, 0xC0},
                    {0xE0, 8, 0, 0},
                    {0xE0, 5, 0, 0}},
                   {"Sine", "1.0 Hz", "5.0 V", "-5.0 V", "On"},
                   0.0},
        UpdateCase{"SineOutputOff",
                   0,
                   "1.0",
                   "5.0",
                   "-5.0",
                   false,
                   false,
                   {{0x60, 6, 0, 0},
                    {0xE0, 1, 0, 0},
                    {0xE0, 2, 0x00, 0x01},
                    {0xE0, 3, 0x00, 0x40},
                    {0xE0, 4, 0x01, 0xC0},
                    {0xE0, 8, 0, 0}},
                   {"Sine", "1.0 Hz", "5.0 V", "-5.0 V", "Off"},
                   0.0},
        UpdateCase{"InvertedTriangleOn",
                   2,
                   "2.5",
                   "1.0",
                   "0.5",
                   true,
                   true,
                   {{0x60, 6, 0, 0},
                    {0xE0, 1, 2, 0},
                    {0xE0, 2, 0x80, 0x02},
                    {0xE0, 3, 0xCD, 0x0C},
                    {0xE0, 4, 0x66, 0x06},
                    {0xE0, 8, 1, 0},
                    {0xE0, 5, 0, 0}},
                   {"Triangle", "2.5 Hz", "1.0 V", "0.5 V", "On"},
                   (1638 - 3277) / 3276.7}),
    [](const auto& info) { return std::string(info.param.name); });

class ArbWaveE2eTest : public BoardPanelsTest {};

TEST_F(ArbWaveE2eTest, ThousandSampleFileUploadsWithTheProgressBoxMoving) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wave.csv"));
    std::vector<int16_t> samples;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (int i = 0; i < 1000; ++i) {
            const int value = (i * 7919) % 65536 - 32768;
            samples.push_back(int16_t(value));
            out << value << '\n';
        }
    }
    Connect();
    Choose("FGFunctionComboBox", 5);  // "Arbitrary" shows the group
    generator->ArbWaveGroupBox()->SetOpenFileDialog([&path](QWidget*) { return path; });
    Click("ArbWaveFileBtn");
    EXPECT_EQ(Find<QLineEdit>("ArbWaveFileEdit")->text(), path);

    std::vector<int> steps;
    int stepsWhileHidden = 0;
    QProgressBar* bar = downloadBox->ArbDownloadProgressBar();
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        steps.push_back(value);
        if (!downloadBox->isVisible()) ++stepsWhileHidden;
    });
    Click("ArbWaveUpdloadBtn");
    EXPECT_FALSE(downloadBox->isVisible());
    EXPECT_EQ(bar->maximum(), 1000);
    ASSERT_EQ(steps.size(), 1000u);
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), 1000);
    EXPECT_EQ(stepsWhileHidden, 0);

    ASSERT_TRUE(probe->WaitFor(
        [](const BoardState& s) { return s.channels[0].ArbSamples.size() == 1000; }, 10000));
    const GeneratorChannel channel = probe->State().channels[0];
    EXPECT_EQ(channel.ArbExpected, 1000);
    EXPECT_EQ(channel.ArbSamples, samples);
    const std::vector<BoardPacket> received = sim->ReceivedPackets();
    ASSERT_EQ(received.size(), 1001u);
    EXPECT_EQ(received.front(), BoardPacket::Make(0xE1, 1, 0xE8, 0x03));

    // "Update" and "Start" then play the samples.
    Type("FGAmplitudeEdit", QStringLiteral("10"));
    Click("FGUpdateBtn");
    Click("FGStartBtn");
    ASSERT_TRUE(probe->WaitFor(
        [](const BoardState& s) {
            return s.channels[0].On && s.channels[0].Function == GeneratorChannel::fnArbitrary &&
                   s.channels[0].AmplitudeCode == 32767;
        },
        10000));
    const GeneratorChannel playing = probe->State().channels[0];
    for (int i : {0, 1, 500, 999})
        EXPECT_NEAR(playing.OutputVolts((i + 0.5) / 1000.0), samples[size_t(i)] / 3276.7, 1e-3)
            << "sample " << i;
}

}  // namespace
