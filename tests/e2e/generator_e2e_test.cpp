// The function generator panel against the simulated board: what Update sends and what the board
// reports back, and the arbitrary waveform upload.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "boardpanelsfixture.h"
#include "generator/ui/arbdownloadbox.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"

namespace {

// Drives the function generator panel through its widgets and checks both ends: the bytes the
// simulated board receives and the state it then holds. Each UpdateCase feeds the parameterised
// test, which types the values, clicks Update, compares the packets in order, then waits for the
// board's reports to reach the "Settings" labels. The upload test writes a sample file, sends it
// and plays it back from the board's state. Both note the time of each packet's first byte to
// check the spacing, so they connect to byteShown before the click that sends.
struct UpdateCase {
    const char* name;
    int function;
    const char* frequency;
    const char* amplitude;
    const char* offset;
    bool invert;
    bool outputOn;
    const char* packets;
    // What the "Settings" box shows afterwards: function, frequency, amplitude, offset, output.
    const char* settings;
    // The board's output at a quarter of the first period, in volts.
    double outputAtQuarterPeriod;
};

class GeneratorUpdateE2eTest : public BoardPanelsTest,
                               public ::testing::WithParamInterface<UpdateCase> {
protected:
    QString Setting(const char* label) { return Find<QLabel>(label)->text(); }
    // Joins the five labels in the order of UpdateCase::settings, so one comparison covers the
    // whole box, as in "Sine | 1.0 Hz | 5.0 V | -5.0 V | On".
    QString Settings() {
        return QStringList{Setting("FGFunctionValueLabel"), Setting("FGFrequencyValueLabel"),
                           Setting("FGAmplitudeValueLabel"), Setting("FGOffsetValueLabel"),
                           Setting("FGOutputValueLabel")}
            .join(QStringLiteral(" | "));
    }
};

TEST_P(GeneratorUpdateE2eTest, BoardReceivesThePacketsInOrderAndItsReportsShowInSettings) {
    const UpdateCase& c = GetParam();
    Connect();
    // With the output already on, Update ends with one more packet, e0050000. Both the label and
    // the board must show the output on before the clear, or the bytes of Start could land among
    // those compared below.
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
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> writtenAt;
    QObject::connect(&link->Tx(), &TTxBuffer::byteShown, generator, [&](int position, uint8_t) {
        // Position 0 is a packet's first byte, which gives one time per packet.
        if (position == 0) writtenAt.push_back(clock.elapsed());
    });
    Click("FGUpdateBtn");

    const QList<QByteArray> packets = QByteArray(c.packets).split(' ');
    QByteArray expected;
    for (const QByteArray& hex : packets) {
        const QByteArray p = QByteArray::fromHex(hex);
        // A group holds four bytes and Make adds the checksum as the fifth, so the seven groups of
        // "SineOutputOn" become 35 bytes.
        expected +=
            BoardPacket::Make(uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2]), uint8_t(p[3])).Bytes();
    }
    ASSERT_TRUE(WaitForBytes(int(expected.size())));
    EXPECT_EQ(sim->ReceivedBytes().toHex(' '), expected.toHex(' '));
    ASSERT_EQ(writtenAt.size(), size_t(packets.size()));
    for (size_t i = 1; i < writtenAt.size(); ++i)
        EXPECT_GE(writtenAt[i] - writtenAt[i - 1], 10) << "packet " << i << " came too soon";

    const QString settings = QString::fromLatin1(c.settings);
    EXPECT_TRUE(WaitUntil([&] { return Settings() == settings; })) << qPrintable(Settings());

    // The board holds what was sent and plays it.
    const int handled = int(packets.size()) + (c.outputOn ? 1 : 0);
    // The board's count still includes the Start packet that ClearReceived dropped from the
    // recorded bytes: 7 + 1 = 8 for "SineOutputOn", 6 for "SineOutputOff".
    ASSERT_TRUE(
        probe->WaitFor([&](const BoardState& s) { return s.packetsSeen == handled; }, 5000));
    const GeneratorChannel channel = probe->State().channels[0];
    EXPECT_EQ(channel.Function, c.function);
    EXPECT_EQ(channel.On, c.outputOn);
    EXPECT_EQ(channel.Inverted, c.invert);
    const double quarter = 0.25 / channel.FrequencyHz();
    // The sine peaks at a quarter period, so 5 V on an offset of -5 V gives 0 V. The inverted
    // triangle gives (1638 - 3277) / 3276.7, about -0.5 V. The margin of 0.001 V is about three
    // converter steps.
    EXPECT_NEAR(channel.OutputVolts(quarter), c.outputAtQuarterPeriod, 0.001);
}

// Packets as command and three parameters in hexadecimal, one group per packet.
const UpdateCase UpdateCases[] = {
    {"SineOutputOn", 0, "1.0", "5.0", "-5.0", false, true,
     "60060000 e0010000 e0020001 e0030040 e00401c0 e0080000 e0050000",
     "Sine | 1.0 Hz | 5.0 V | -5.0 V | On", 0.0},
    {"SineOutputOff", 0, "1.0", "5.0", "-5.0", false, false,
     "60060000 e0010000 e0020001 e0030040 e00401c0 e0080000",
     "Sine | 1.0 Hz | 5.0 V | -5.0 V | Off", 0.0},
    {"InvertedTriangleOn", 2, "2.5", "1.0", "0.5", true, true,
     "60060000 e0010200 e0028002 e003cd0c e0046606 e0080100 e0050000",
     "Triangle | 2.5 Hz | 1.0 V | 0.5 V | On", (1638 - 3277) / 3276.7},
};

INSTANTIATE_TEST_SUITE_P(Entries, GeneratorUpdateE2eTest, ::testing::ValuesIn(UpdateCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ArbWaveE2eTest : public BoardPanelsTest {};

TEST_F(ArbWaveE2eTest, ThousandSampleFileUploadsWithTheProgressBoxMoving) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wave.csv"));
    std::vector<int16_t> samples;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Declared after the file, so it is destroyed first and flushes into a file that is still
        // open; the block ends before the panel reads it.
        QTextStream out(&file);
        for (int i = 0; i < 1000; ++i) {
            // Steps through the 16-bit range without repeating a value, so a lost or swapped
            // sample shows: -32768, then -24849, and at i = 9 the remainder wraps to give -27033.
            const int value = (i * 7919) % 65536 - 32768;
            samples.push_back(int16_t(value));
            out << value << '\n';
        }
    }
    Connect();
    Choose("FGFunctionComboBox", 5);  // "Arbitrary" shows the group
    // Answers in place of the file dialog, which would otherwise wait for a user.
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
    // When each packet is written, and whether the window answers an event meanwhile.
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> writtenAt;
    QObject::connect(&link->Tx(), &TTxBuffer::byteShown, bar, [&](int position, uint8_t) {
        if (position == 0) writtenAt.push_back(clock.elapsed());
    });
    bool answeredDuringUpload = false;
    Click("ArbWaveUpdloadBtn");
    EXPECT_TRUE(downloadBox->isVisible()) << "the box follows the upload, which has begun";
    // Fires only if the event loop runs. The 1001 packets, at least 10 ms apart, take 10 s or
    // more, so 50 ms falls well inside the upload.
    QTimer::singleShot(50, bar, [&] { answeredDuringUpload = downloadBox->isVisible(); });
    ASSERT_TRUE(WaitUntil([&] { return !downloadBox->isVisible(); }, 30000));
    EXPECT_TRUE(answeredDuringUpload) << "the window's events run while the upload goes";
    EXPECT_EQ(bar->maximum(), 1000);
    ASSERT_EQ(writtenAt.size(), 1001u);
    for (size_t i = 1; i < writtenAt.size(); ++i)
        ASSERT_GE(writtenAt[i] - writtenAt[i - 1], 10) << "packet " << i << " came too soon";
    // One change per sample, from 1 to 1000; the packet that opens the upload moves nothing.
    ASSERT_EQ(steps.size(), 1000u);
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), 1000);
    EXPECT_EQ(stepsWhileHidden, 0);

    // The box can close before the board has handled the last packets, so its state is waited for
    // separately.
    ASSERT_TRUE(probe->WaitFor(
        [](const BoardState& s) { return s.channels[0].ArbSamples.size() == 1000; }, 10000));
    const GeneratorChannel channel = probe->State().channels[0];
    EXPECT_EQ(channel.ArbExpected, 1000);
    EXPECT_EQ(channel.ArbSamples, samples);
    const std::vector<BoardPacket> received = sim->ReceivedPackets();
    ASSERT_EQ(received.size(), 1001u);
    // The opening packet carries the sample count low byte first: 0x03E8 is 1000.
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
    // Each sample lasts a thousandth of the period, and adding 0.5 reads its middle, clear of the
    // edge with a neighbour. At full amplitude a sample of -24849 (i = 1, read at 0.0015 s) comes
    // out at about -7.58 V.
    for (int i : {0, 1, 500, 999})
        EXPECT_NEAR(playing.OutputVolts((i + 0.5) / 1000.0), samples[size_t(i)] / 3276.7, 1e-3)
            << "sample " << i;
}

}  // namespace
