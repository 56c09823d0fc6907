// The scope of the main window against the simulated board streaming in synchronous mode.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "app/settings/builtinchannels.h"
#include "app/settings/settingsfile.h"
#include "link/protocol.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "scopewindowfixture.h"
#include "support/closewindow.h"

namespace {

// The sine y = A sin(2 pi f t + phase) that best fits values taken every period seconds (least
// squares on the sine and cosine parts), and the largest distance of a value from it.
struct SineFit {
    double amplitude = 0;
    double worst = 0;
};

SineFit FitSine(const std::vector<double>& values, double period, double hertz) {
    const double w = 2 * std::numbers::pi * hertz;
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double s = std::sin(w * i * period), c = std::cos(w * i * period);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += values[i] * s;
        yc += values[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det;
    const double b = (yc * ss - ys * sc) / det;
    SineFit fit;
    fit.amplitude = std::hypot(a, b);
    for (size_t i = 0; i < values.size(); ++i) {
        const double model = a * std::sin(w * i * period) + b * std::cos(w * i * period);
        fit.worst = std::max(fit.worst, std::abs(values[i] - model));
    }
    return fit;
}

std::vector<double> Shown(const TAnalogChannel& channel) {
    std::vector<double> values;
    for (int i = 0; i < channel.NbPoints(); ++i) values.push_back(channel.DisplayedValue(i));
    return values;
}

// Whether a colour (0x00BBGGRR) shows in a band of rows of an image as it is on the screen.
bool BandHas(QWidget* image, int top, int bottom, uint32_t bgr) {
    const QImage shot = image->grab().toImage();
    const QRgb rgb = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == rgb) return true;
    return false;
}

}  // namespace

TEST_F(ScopeWindowTest, StartAndStopSwitchTheBoardsPacketMode) {
    Connect();
    // The packet monitor's "Receive Enable", ticked.
    auto* receiveEnable = Find<QCheckBox>("ReceiveEnableCheckBox");
    ASSERT_NE(receiveEnable, nullptr);
    receiveEnable->setChecked(true);

    Click("AcquisitionStartBtn");
    ASSERT_TRUE(sim->WaitForPackets(1, 5000));
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0x8A, 0x02, 0x01, 0x00, 0x89}));
    EXPECT_TRUE(Find<QPushButton>("AcquisitionStopBtn")->isVisible());
    EXPECT_FALSE(Find<QPushButton>("SaveAcquisitionBtn")->isEnabled());
    EXPECT_TRUE(form->LiveScope().Acquisition().Acquiring());
    // The board streams and the scope takes the frames in.
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() >= 60; }));
    EXPECT_TRUE(WaitUntil([this] { return form->StatusText(2) == "Packet mode: Synchronous"; }));

    ForgetWhatTheBoardReceived();
    Click("AcquisitionStopBtn");
    ASSERT_TRUE(sim->WaitForPackets(1, 5000));
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0x8A, 0x02, 0x00, 0x00, 0x88}));
    EXPECT_TRUE(Find<QPushButton>("AcquisitionStartBtn")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("SaveAcquisitionBtn")->isEnabled());
    EXPECT_FALSE(form->LiveScope().Acquisition().Acquiring());
    EXPECT_FALSE(receiveEnable->isChecked());
    // Every packet streamed reached the intake, and the stream has ended.
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() == BoardStreamed(); }, 5000))
        << IntakeAccepted() << " of " << BoardStreamed();
    const int64_t streamed = BoardStreamed();
    Pump(300);
    EXPECT_EQ(BoardStreamed(), streamed);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// At 250000 baud and 1 ms per sample the board sends 5000 packets a second. Listing each of them
// on the "Packets" page must keep up with the line, and every one is listed. Stop is clicked from a
// timer because a poll that drains a full-rate stream runs the message loop itself.
TEST_F(ScopeWindowTest, TheFullRateStreamIsListedWholeOnThePacketsPage) {
    Connect(250000);
    Choose("TimebaseTimePerDivComboBox", "50 ms");
    Find<QTabWidget>("PageControl")->setCurrentIndex(TCorvaneForm::pgPackets);
    Find<QCheckBox>("ReceiveEnableCheckBox")->setChecked(true);
    const TPacketRowStore& rows = form->PacketsPanel()->ReceivedRows().Rows();
    auto listedStreamPackets = [&rows] {
        int64_t count = 0;
        for (int i = 0; i < rows.Count(); ++i) {
            const uint8_t code = rows.At(i).Bytes[0] & Protocol::CommandMask;
            if (code == Protocol::CmdAnalogInput || code == Protocol::CmdAnalogOutput) ++count;
        }
        return count;
    };

    // Back on the scope's page for Stop: the packets still on the line go to the scope.
    QTimer::singleShot(3000, form.get(), [this] {
        Find<QTabWidget>("PageControl")->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
        Click("AcquisitionStopBtn");
    });
    Click("AcquisitionStartBtn");
    ASSERT_TRUE(WaitUntil([this] { return !form->LiveScope().Acquisition().Acquiring(); }, 20000));
    ASSERT_TRUE(WaitUntil(
        [&] { return listedStreamPackets() + IntakeAccepted() == BoardStreamed(); }, 5000))
        << listedStreamPackets() << " listed and " << IntakeAccepted() << " on the scope of "
        << BoardStreamed();
    EXPECT_GT(listedStreamPackets(), 5000 / LineRateDivisor);
    // In order: each frame is inputs 0..3 ('P') then outputs 0..1 ('Q'), so each listed stream
    // packet is the one after the packet listed before it.
    int previous = -1, outOfOrder = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        const TPacketRow& row = rows.At(i);
        const uint8_t code = row.Bytes[0] & Protocol::CommandMask;
        if (row.IsError() ||
            (code != Protocol::CmdAnalogInput && code != Protocol::CmdAnalogOutput))
            continue;
        const int place = (code == Protocol::CmdAnalogInput ? 0 : 4) + row.Bytes[1];
        if (previous >= 0 && place != (previous + 1) % 6) ++outOfOrder;
        previous = place;
    }
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ScopeWindowTest, SineOnOutput1RollsOnIn1AndOut1AndIsSavedAsCsv) {
    Connect();
    SetSineOnOutput1(1.0, 5.0);
    // 0.2 s/div: a screen of 2 s, one frame every 4 ms.
    Choose("TimebaseTimePerDivComboBox", "0.2 s");
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    ChooseRadio("GraphTypeRadioGroup", "Dual");
    ForgetWhatTheBoardReceived();
    Click("AcquisitionStartBtn");
    // More than a screenful of frames.
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() >= 6 * 560; }));
    Click("AcquisitionStopBtn");
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    EXPECT_EQ(sim->ReceivedBytes().left(5), Bytes({0x8A, 0x02, 0x01, 0x00, 0x89}));

    const TAnalogChannel& in1 = Scope().Channel(0);
    const TAnalogChannel& out1 = Scope().Channel(4);
    const SineFit outFit = FitSine(Shown(out1), 0.004, 1.0);
    const SineFit inFit = FitSine(Shown(in1), 0.004, 1.0);
    EXPECT_NEAR(outFit.amplitude, 5.0, 0.002);
    EXPECT_LT(outFit.worst, 0.001);  // 'Q' counts are 0.3 mV
    EXPECT_NEAR(inFit.amplitude, 5.0, 0.005);
    EXPECT_LT(inFit.worst, 0.005);  // 'P' counts are 4.9 mV
    // Output 1 wired back to input 1: the same volts within half a count of each converter.
    const double halfCounts = 0.0048828125 / 2 + 0.5 / 3276.7;
    for (int i = 0; i < in1.NbPoints(); ++i)
        ASSERT_NEAR(in1.DisplayedValue(i), out1.DisplayedValue(i), halfCounts) << i;

    // In the dual layout "In 1" rolls on the top graph and "Out 1" on the bottom one, both
    // reaching 5 V (100 rows of the 161 at 2 V/div, 20 rows a division) above and below zero.
    QWidget* top = Find<QWidget>("AnalogDual1Image");
    QWidget* bottom = Find<QWidget>("AnalogDual2Image");
    EXPECT_TRUE(BandHas(top, 0, 35, in1.Color()));
    EXPECT_TRUE(BandHas(top, 125, 160, in1.Color()));
    EXPECT_TRUE(BandHas(bottom, 0, 35, out1.Color()));
    EXPECT_TRUE(BandHas(bottom, 125, 160, out1.Color()));
    EXPECT_FALSE(BandHas(top, 0, 160, out1.Color()));

    // The CSV file of the window shown.
    const QString name = dir.filePath("sine.csv");
    form->AcquisitionGroupBox()->SetSaveFileChooser([&name] { return name; });
    Click("SaveAcquisitionBtn");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 503);  // 502 lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], "Time, In 1, In 2, In 3, In 4, Out 1, Out 2\r");
    for (int i = 0; i < 501; ++i) {
        const QList<QByteArray> fields = lines[i + 1].trimmed().split(',');
        ASSERT_EQ(fields.size(), 7) << i;
        ASSERT_NEAR(fields[0].toDouble(), i * 0.004, 1e-12) << i;
        // Written with 15 significant digits.
        ASSERT_NEAR(fields[1].trimmed().toDouble(), in1.DisplayedValue(i), 1e-13) << i;
        ASSERT_NEAR(fields[5].trimmed().toDouble(), out1.DisplayedValue(i), 1e-13) << i;
    }
    EXPECT_EQ(lines[501].split(',').first(), "2");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ScopeWindowTest, NormalTriggerShowsTheCrossingOneDivisionFromTheLeft) {
    Connect();
    SetSineOnOutput1(1.0, 5.0);
    Choose("TimebaseTimePerDivComboBox", "0.2 s");
    ChooseRadio("TriggerModeRadioGroup", "Normal");
    const TAnalogChannel& in1 = Scope().Channel(0);
    const int rollingStart = in1.Start();
    Click("AcquisitionStartBtn");
    // A frame is captured once the window after a rising crossing of 0 V is complete.
    ASSERT_TRUE(WaitUntil([&] { return in1.Start() != rollingStart; }));
    Click("AcquisitionStopBtn");
    Pump(200);
    // 50 points a division: the first value at or above the level is point 50.
    EXPECT_LT(in1.DisplayedValue(49), 0.0);
    EXPECT_GE(in1.DisplayedValue(50), 0.0);
    // One period (250 points) later the sine rises through 0 V again.
    EXPECT_LT(in1.DisplayedValue(299), 0.05);
    EXPECT_GT(in1.DisplayedValue(301), -0.05);
    const SineFit fit = FitSine(Shown(in1), 0.004, 1.0);
    EXPECT_NEAR(fit.amplitude, 5.0, 0.005);
    EXPECT_LT(fit.worst, 0.005);
}

TEST_F(ScopeWindowTest, ChannelsComeFromTheSettingsFileAndGoBackToIt) {
    QFile file(IniFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[Channel 2]\nName=Bridge\nDisplay=1\nScale=1\nScaleIndex=8\nPosition=0.5\n"
        "Color=65280\nDualIndex=1\nQuadIndex=3\n");
    file.close();
    OpenWindow();
    const TAnalogChannel& in2 = Scope().Channel(1);
    EXPECT_EQ(in2.Name(), "Bridge");
    EXPECT_TRUE(in2.Display());
    EXPECT_EQ(in2.Scale(), 1.0);
    EXPECT_EQ(in2.Position(), 0.5);
    EXPECT_EQ(in2.Color(), 0x00FF00u);
    EXPECT_EQ(Find<QComboBox>("TriggerChannelComboBox")->itemText(1), "Bridge");
    EXPECT_EQ(Scope().Channel(0).Name(), "In 1") << "no section: the built-in record";

    auto* name = Find<QLineEdit>("VerticalNameEdit");
    ASSERT_EQ(name->text(), "In 1");
    Type("VerticalNameEdit", "Probe A");
    ASSERT_TRUE(CloseWindow(*form));
    TChannelSettings first, second;
    ASSERT_TRUE(LoadChannelDefaults(first, IniFile(), 1, BuiltInChannelRecords()[0]));
    ASSERT_TRUE(LoadChannelDefaults(second, IniFile(), 2, BuiltInChannelRecords()[1]));
    EXPECT_EQ(first.FName, "Probe A");
    EXPECT_EQ(second.FName, "Bridge");
    EXPECT_EQ(second.FQuadIndex, 3);
    EXPECT_EQ(second.FPosition, 0.5);
}
