// Lab setups in the real window: saved and opened again in a new window against the simulated
// board, broken files, a setup opened before the board comes, and the lock.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <limits>

#include "app/windowonboard.h"
#include "base/inifile.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "generator/waveconversions.h"
#include "link/sendqueue.h"
#include "monitor/ui/packetspage.h"
#include "phasors/phasorcontroller.h"
#include "phasors/ui/phasorspage.h"
#include "scope/channels/analogchannel.h"
#include "scope/engine/mathchannels.h"
#include "scope/livescope.h"
#include "scope/reference/referencetraces.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/mathdialog.h"
#include "scope/ui/scopepanel.h"
#include "scope/ui/verticalpanel.h"
#include "setup/ui/setupmenu.h"
#include "support/closewindow.h"
#include "support/qtprinters.h"

namespace {

const QString Example = QStringLiteral(CORVANE_SOURCE_DIR "/docs/lab3-rc-filter.corvane");

void Choose(QWidget& root, const char* name, const QString& item) {
    auto* combo = Find<QComboBox>(root, name);
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << name << " " << item.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void Type(QWidget& root, const char* name, const QString& text) {
    Find<QLineEdit>(root, name)->setText(text);
}

void Tick(QWidget& root, const char* name, bool on) { Find<QCheckBox>(root, name)->setChecked(on); }

void Radio(QWidget& root, const char* group, const QString& caption) {
    for (QRadioButton* radio : Find<QGroupBox>(root, group)->findChildren<QRadioButton*>())
        if (radio->text().remove(QLatin1Char('&')) == caption) return radio->setChecked(true);
    ADD_FAILURE() << group << " " << caption.toStdString();
}

// The packets of the generator (0x60, with or without the acknowledge request) and of the sample
// period (0x0C 5), in the order the board received them.
std::vector<BoardPacket> BenchPackets(const std::vector<BoardPacket>& all) {
    std::vector<BoardPacket> bench;
    for (const BoardPacket& p : all)
        if ((p.Command & 0x7F) == 0x60 || (p.Command == 0x0C && p.Parameter1 == 5))
            bench.push_back(p);
    return bench;
}

std::string Show(const std::vector<BoardPacket>& packets) {
    std::string text;
    for (const BoardPacket& p : packets)
        text += QStringLiteral("%1 %2 %3 %4, ")
                    .arg(p.Command, 2, 16, QLatin1Char('0'))
                    .arg(p.Parameter1, 2, 16, QLatin1Char('0'))
                    .arg(p.Parameter2, 2, 16, QLatin1Char('0'))
                    .arg(p.Parameter3, 2, 16, QLatin1Char('0'))
                    .toStdString();
    return text;
}

QString ReadText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class SetupWindow : public WindowOnBoard {
protected:
    QStringList informed;
    QStringList questions;
    bool answer = true;

    TSetupMenu& Setups() { return *form->SetupMenu(); }

    void OpenWindowWithHooks() {
        OpenWindow();
        Setups().SetInformer([this](const QString& title, const QString& text) {
            informed << title + QStringLiteral(": ") + text;
        });
        Setups().Bench().SetConfirm([this](const QString& question) {
            questions << question;
            // Nothing of the generator has gone to the board while the user decides.
            for (const BoardPacket& p : sim->ReceivedPackets())
                EXPECT_NE(p.Command & 0x7F, 0x60) << question.toStdString();
            return answer;
        });
    }

    // What the window holds now, as a setup file's text.
    QString Saved(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(Setups().SaveSetup(path));
        return ReadText(path);
    }

    void WaitForTheBoard() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().Sender().Idle(); }, WaitLimitMs));
        // The board has what the sender wrote.
        QTest::qWait(50);
    }
};

// Every field set to a value other than its start-up value, saved, and opened in a new window:
// the new window shows the same and the board receives the same packets the user's clicks sent.
TEST_F(SetupWindow, RoundTripRestoresEveryFieldAndTheBoardsPackets) {
    Connect();
    Setups().SetInformer([](const QString&, const QString&) {});
    ForgetWhatTheBoardReceived();
    TScopePanel& scope = *form->ScopeControls();
    TFunctionGeneratorPanel& generator = *form->FunctionGeneratorPanel();

    // The screen first: the timebase sends the sample period.
    Choose(scope, "TimebaseTimePerDivComboBox", "0.1 s");
    // Out 2, then Out 1, each updated; Out 1 switched on.
    Choose(generator, "FGChannelComboBox", "Ch 1");
    Choose(generator, "FGFunctionComboBox", "Triangle");
    Type(generator, "FGFrequencyEdit", "7.5");
    Type(generator, "FGAmplitudeEdit", "2.5");
    Type(generator, "FGOffsetEdit", "-1.5");
    Tick(generator, "FGInvertCheckBox", true);
    Find<QPushButton>(generator, "FGUpdateBtn")->click();
    Choose(generator, "FGChannelComboBox", "Ch 0");
    Choose(generator, "FGFunctionComboBox", "Square");
    Type(generator, "FGFrequencyEdit", "5");
    Type(generator, "FGAmplitudeEdit", "5");
    Type(generator, "FGOffsetEdit", "0.5");
    Tick(generator, "FGInvertCheckBox", false);
    Find<QPushButton>(generator, "FGUpdateBtn")->click();
    // Start once the board has reported the channel chosen, as a user sees it.
    WaitForTheBoard();
    Find<QPushButton>(generator, "FGStartBtn")->click();

    // Samples of the user's own file, and the harmonics the "Phasors" group uploads.
    const QString samples = dir.filePath(QStringLiteral("wave.txt"));
    WriteBytes(samples, "0\n1000\n-1000\n32767\n");
    generator.ArbWaveGroupBox()->SetOpenFileDialog([samples](QWidget*) { return samples; });
    Find<QPushButton>(generator, "ArbWaveFileBtn")->click();
    Type(generator, "MaximumHarmonicEdit", "12");

    Radio(scope, "GraphTypeRadioGroup", "Dual");
    Tick(scope, "AnalogInputGridCheckBox", false);
    Choose(scope, "VerticalChannelComboBox", "In 2");
    Tick(scope, "VerticalDisplayChannelCheckBox", true);
    Choose(scope, "VerticalScaleComboBox", "0.5");
    Type(scope, "VerticalPositionEdit", "1");
    Type(scope, "VerticalNameEdit", "RC out");
    scope.Vertical().SetColorChooser([](QColor& color) {
        color = QColor(QStringLiteral("#00c0a0"));
        return true;
    });
    scope.Vertical().ColorPanel()->click();
    Choose(scope, "GraphChannelComboBox", "RC out");
    Choose(scope, "GraphDualComboBox", "Bottom");
    Choose(scope, "GraphQuadComboBox", "Third");
    Choose(scope, "VerticalChannelComboBox", "Out 1");
    Radio(scope, "TriggerModeRadioGroup", "Normal");
    Choose(scope, "TriggerChannelComboBox", "RC out");
    Choose(scope, "TriggerSlopeComboBox", "Negative");
    Type(scope, "TriggerLevelEdit", "1.5");
    Tick(scope, "TriggerShowCheckBox", true);
    auto* cursorChannel = Find<QComboBox>(scope, "CursorChannelComboBox");
    cursorChannel->setCurrentIndex(1);
    emit cursorChannel->activated(1);
    Tick(scope, "CursorT1CheckBox", true);
    Type(scope, "CursorT1Edit", "0.15");
    Tick(scope, "CursorV2CheckBox", true);
    Type(scope, "CursorV2Edit", "-0.75");
    Choose(scope, "DisplayControlsComboBox", "Measure");
    // The math channels: M1 = In 3 x Out 1 in W at half, M2 the moving average of In 4 over 25.
    TMathDialog& math = scope.MathDialog();
    math.OperationComboBox(0)->setCurrentIndex(moProduct);
    math.SourceAComboBox(0)->setCurrentIndex(2);
    math.SourceBComboBox(0)->setCurrentIndex(4);
    math.UnitEdit(0)->setText(QStringLiteral("W"));
    math.FactorEdit(0)->setText(QStringLiteral("0.5"));
    TMathDefinition average;
    average.Operation = moMovingAverage;
    average.SourceA = 3;
    average.Window = 25;
    math.SetDefinitionShown(1, average);
    math.Apply();
    for (auto [combo, item] :
         {std::pair{scope.Graph().XComboBox(), 6}, std::pair{scope.Graph().YComboBox(), 3}}) {
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    scope.Graph().TrailCheckBox()->setChecked(true);

    TPhasorsPage& phasors = *form->PhasorsPanel();
    std::array<std::pair<double, double>, 26> table{};
    table[1] = {1.5, 30};
    table[3] = {0.25, -90};
    phasors.Controller().LoadMeasuredPhasors(table);
    Choose(phasors, "HighestHarmonicComboBox", "7");
    for (const char* option :
         {"RealValueCheckBox", "RotateComplexPlaneCheckBox", "TraceCheckBox", "ConjugateCheckBox",
          "TimeGridCheckBox", "IdealWaveCheckBox", "RepeatPlayCheckBox"}) {
        auto* box = Find<QCheckBox>(phasors, option);
        box->setChecked(!box->isChecked());
    }
    TPacketsPage& packets = *form->PacketsPanel();
    auto* commandFilter = Find<QComboBox>(packets, "PacketCommandFilterComboBox");
    Choose(packets, "PacketCommandFilterComboBox", commandFilter->itemText(3));
    auto* parameterFilter = Find<QComboBox>(packets, "PacketParameter1FilterComboBox");
    Choose(packets, "PacketParameter1FilterComboBox", parameterFilter->itemText(5));
    Choose(packets, "PacketDisplayFormatComboBox", "Hex");
    Tick(packets, "ShowTimeCheckBox", true);

    WaitForTheBoard();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Text("FGOutputValueLabel") == "On"; }, WaitLimitMs));
    const std::vector<BoardPacket> clicked = BenchPackets(sim->ReceivedPackets());
    const QString setup = dir.filePath(QStringLiteral("lab.corvane"));
    ASSERT_TRUE(Setups().SaveSetup(setup));
    TSetupFile first;
    ASSERT_TRUE(first.Load(setup));

    // What was set is what the file says.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } expected[] = {
        {"Generator", "Channel", "Out 1"},
        {"Generator Out 1", "Function", "Square"},
        {"Generator Out 1", "Frequency", "5"},
        {"Generator Out 1", "Offset", "0.5"},
        {"Generator Out 1", "Output", "1"},
        {"Generator Out 2", "Function", "Triangle"},
        {"Generator Out 2", "Frequency", "7.5"},
        {"Generator Out 2", "Amplitude", "2.5"},
        {"Generator Out 2", "Offset", "-1.5"},
        {"Generator Out 2", "Invert", "1"},
        {"Generator Out 2", "Output", "0"},
        {"Generator", "Phasor Harmonic", "12"},
        {"Arbitrary", "Samples", "0,1000,-1000,32767"},
        {"Scope", "Time Per Div", "0.1 s"},
        {"Scope", "Layout", "Dual"},
        {"Scope", "Grid", "0"},
        {"Scope", "Trigger Mode", "Normal"},
        {"Scope", "Trigger Channel", "2"},
        {"Scope", "Trigger Slope", "Negative"},
        {"Scope", "Trigger Level", "1.5"},
        {"Scope", "Trigger Show", "1"},
        {"Scope", "Controls", "Measure"},
        {"Scope", "Vertical Channel", "5"},
        {"Scope", "Graph Channel", "5"},  // follows the vertical channel
        {"Scope Channel 2", "Name", "RC out"},
        {"Scope Channel 2", "Display", "1"},
        {"Scope Channel 2", "Scale", "0.5"},
        {"Scope Channel 2", "Position", "1"},
        {"Scope Channel 2", "Color", "#00c0a0"},
        {"Scope Channel 2", "Dual Graph", "Bottom"},
        {"Scope Channel 2", "Quad Graph", "Third"},
        {"Cursors", "Channel", "2"},
        {"Cursors", "t1", "1"},
        {"Cursors", "t1 Value", "0.15"},
        {"Cursors", "V2", "1"},
        {"Cursors", "V2 Value", "-0.75"},
        {"Scope", "XY X", "7"},
        {"Scope", "XY Y", "4"},
        {"Scope", "XY Trail", "1"},
        {"Math 1", "Operation", "a x b"},
        {"Math 1", "Source A", "3"},
        {"Math 1", "Source B", "5"},
        {"Math 1", "Unit", "W"},
        {"Math 1", "Factor", "0.5"},
        {"Math 2", "Operation", "moving average of a over n samples"},
        {"Math 2", "Source A", "4"},
        {"Math 2", "Window", "25"},
        {"Workbench", "Waveform", "Custom Phasors"},
        {"Workbench", "Highest Harmonic", "7"},
        {"Workbench Phasors", "H1", "1.5000, 30.0"},
        {"Packets", "Display Format", "Hex"},
        {"Packets", "Show Time", "1"},
    };
    for (const auto& field : expected)
        EXPECT_EQ(first.Document().ReadString(field.section, field.key, "(missing)"),
                  QLatin1String(field.value))
            << field.section << " / " << field.key;

    // A new window on the board, with settings of its own, opens the setup.
    ASSERT_TRUE(CloseWindow(*form));
    form.reset();
    ini = dir.filePath(QStringLiteral("second.ini"));
    OpenWindowWithHooks();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
    ForgetWhatTheBoardReceived();
    ASSERT_TRUE(Setups().OpenSetup(setup)) << errors.join(" | ").toStdString();
    WaitForTheBoard();
    EXPECT_EQ(questions,
              QStringList{"This setup switches Out 1 on: 5 V square at 5 Hz. Switch on?"});
    EXPECT_EQ(Show(BenchPackets(sim->ReceivedPackets())), Show(clicked));

    // Field by field, the new window holds what the first one saved.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Text("FGOutputValueLabel") == "On"; }, WaitLimitMs));
    TSetupFile second;
    ASSERT_TRUE(Setups().SaveSetup(dir.filePath(QStringLiteral("again.corvane"))));
    ASSERT_TRUE(second.Load(dir.filePath(QStringLiteral("again.corvane"))));
    const QStringList lines = first.Document().Text().split(QLatin1Char('\n'));
    QString section;
    int fields = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) section = line.mid(1, line.size() - 2);
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq);
        EXPECT_EQ(second.Document().ReadString(section, key, "(missing)"),
                  first.Document().ReadString(section, key, QString()))
            << section.toStdString() << " / " << key.toStdString();
        ++fields;
    }
    EXPECT_GT(fields, 100);
    // And the controls themselves show it.
    EXPECT_EQ(form->FunctionGeneratorPanel()->Frequency(), 5.0);
    EXPECT_EQ(Find<QComboBox>(*form, "TimebaseTimePerDivComboBox")->currentText(), "0.1 s");
    EXPECT_EQ(Find<QComboBox>(*form, "TriggerChannelComboBox")->currentText(), "RC out");
    EXPECT_EQ(form->LiveScope().Math().Definition(1), average);
    EXPECT_EQ(form->ScopeControls()->MathDialog().UnitEdit(0)->text(), "W");
}

// A setup opened with no board: the screen follows at once; the board, once it comes, gets the
// sample period and both channels in the panel's order, and "on" only if the user agrees.
class SetupBeforeTheBoard : public SetupWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupBeforeTheBoard, SendsAtTheNextConnectionAndAsksBeforeSwitchingOn) {
    answer = GetParam();
    OpenWindowWithHooks();
    ASSERT_TRUE(Setups().OpenSetup(Example));
    EXPECT_EQ(Find<QComboBox>(*form, "TimebaseTimePerDivComboBox")->currentText(), "50 ms");
    EXPECT_TRUE(Find<QGroupBox>(*form, "GraphTypeRadioGroup")
                    ->findChildren<QRadioButton*>()
                    .at(1)
                    ->isChecked());
    EXPECT_EQ(form->LiveScope().Channel(1).ScaleIndex(), 7);  // "0.5"
    EXPECT_EQ(form->LiveScope().Channel(1).DualIndex(), 1);   // "Bottom"
    EXPECT_EQ(Text("TriggerLevelEdit"), "1");
    EXPECT_EQ(Text("FGFrequencyEdit"), "5");
    EXPECT_TRUE(Find<QCheckBox>(*form, "CursorT1CheckBox")->isChecked());
    EXPECT_EQ(informed, QStringList{QStringLiteral("Lab 3: RC filter: ") + Setups().Note()});
    EXPECT_TRUE(Setups().Note().contains(QLatin1Char('\n')));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(Setups().Bench().BoardPending());

    StartBoard();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Setups().Bench().BoardPending(); }, WaitLimitMs));
    WaitForTheBoard();
    EXPECT_EQ(questions,
              QStringList{"This setup switches Out 1 on: 5 V square at 5 Hz. Switch on?"});

    TWaveSettings out1;
    out1.Function = 1;
    out1.Frequency = 5;
    out1.Amplitude = 5;
    const TWaveSettings out2;  // not in the file: as the window had it
    std::vector<BoardPacket> wanted;
    const uint16_t period = 1;  // 50 ms a division: a sample every millisecond
    wanted.push_back(BoardPacket::Make(0x0C, 5, period & 0xFF, period >> 8));
    for (const auto& [channel, wave, on] :
         {std::tuple{1, out2, false}, std::tuple{0, out1, answer}}) {
        wanted.push_back(BoardPacket::Make(0x60, 7, uint8_t(channel), 0));
        wanted.push_back(BoardPacket::Make(0x60, 0, uint8_t(channel), 0));
        wanted.push_back(BoardPacket::Make(0x60, 6, 0, 0));
        wanted.push_back(BoardPacket::Make(0xE0, 1, uint8_t(wave.Function), 0));
        for (const auto& [sub, code] :
             {std::pair{2, FrequencyCode(wave.Frequency)},
              std::pair{3, AmplitudeCode(wave.Amplitude)}, std::pair{4, OffsetCode(wave.Offset)}})
            wanted.push_back(
                BoardPacket::Make(0xE0, uint8_t(sub), uint8_t(code & 0xFF), uint8_t(code >> 8)));
        wanted.push_back(BoardPacket::Make(0xE0, 8, wave.Invert ? 1 : 0, 0));
        if (on) wanted.push_back(BoardPacket::Make(0xE0, 5, 0, 0));
    }
    // The sample period first, then the generator; the board's own start-up report asks for the
    // period again on its way.
    const std::vector<BoardPacket> received = BenchPackets(sim->ReceivedPackets());
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(Show({received.front()}), Show({wanted.front()}));
    const auto generatorOnly = [](std::vector<BoardPacket> packets) {
        std::erase_if(packets, [](const BoardPacket& p) { return p.Command == 0x0C; });
        return packets;
    };
    EXPECT_EQ(Show(generatorOnly(received)), Show(generatorOnly(wanted)));
}

INSTANTIATE_TEST_SUITE_P(Answer, SetupBeforeTheBoard, ::testing::Values(true, false));

// A setup that plays its own samples uploads them before it sets the channels, as a user
// uploads before pressing Update.
TEST_F(SetupWindow, CarriesItsOwnArbitraryWave) {
    Connect();
    Setups().Bench().SetConfirm([](const QString&) { return false; });
    ForgetWhatTheBoardReceived();
    const QString path = dir.filePath(QStringLiteral("arb.corvane"));
    WriteBytes(path,
               "[Corvane Setup]\nVersion=1\n[Generator Out 2]\nFunction=Arbitrary\n"
               "[Arbitrary]\nSamples=5, -2,300\n");
    ASSERT_TRUE(Setups().OpenSetup(path));
    WaitForTheBoard();
    std::vector<BoardPacket> received = sim->ReceivedPackets();
    std::erase_if(received, [](const BoardPacket& p) {
        return (p.Command & 0x7F) != 0x61 && (p.Command & 0x7F) != 0x60;
    });
    ASSERT_GE(received.size(), 5u);
    received.resize(5);
    EXPECT_EQ(Show(received),
              Show({BoardPacket::Make(0xE1, 1, 3, 0), BoardPacket::Make(0xE1, 2, 5, 0),
                    BoardPacket::Make(0xE1, 2, 0xFE, 0xFF), BoardPacket::Make(0xE1, 2, 0x2C, 0x01),
                    BoardPacket::Make(0x60, 7, 1, 0)}));
}

// Reference traces go with the setup, sample for sample; a setup that holds some replaces the
// references kept, and a reference section left from an earlier save does not come back.
TEST_F(SetupWindow, CarriesItsReferenceTraces) {
    OpenWindowWithHooks();
    TReferenceTraces& references = form->LiveScope().References();
    const TReferenceTrace ramp{QStringLiteral("Lab ramp"),
                               0x0000FF,
                               0.004,
                               {0.1f, -1.25f, 3.3333333f, 1e-7f, 4.9951171875f}};
    const float gap = std::numeric_limits<float>::quiet_NaN();
    const TReferenceTrace flat{QStringLiteral("Flat"), 0x00FF00, 0.01, {1.5f, gap, 1.5f}};
    QString error;
    ASSERT_TRUE(references.Add(ramp, error, 1)) << error.toStdString();
    ASSERT_TRUE(references.Add(flat, error)) << error.toStdString();
    references.SetDisplay(1, false);
    const QString path = dir.filePath(QStringLiteral("refs.corvane"));
    ASSERT_TRUE(Setups().SaveSetup(path));

    references.Remove(1);
    references.Remove(0);
    ASSERT_TRUE(references.Add(flat, error));
    ASSERT_TRUE(Setups().OpenSetup(path));
    ASSERT_EQ(references.Count(), 2);
    for (int index = 0; index < 2; ++index) {
        const TReferenceTrace& want = index == 0 ? ramp : flat;
        const TReferenceTraces::TReference& got = references.At(index);
        EXPECT_EQ(got.Trace.Name, want.Name);
        EXPECT_EQ(got.Trace.Color, want.Color);
        EXPECT_EQ(got.Trace.SamplePeriod, want.SamplePeriod);
        ASSERT_EQ(got.Trace.Volts.size(), want.Volts.size());
        for (size_t i = 0; i < want.Volts.size(); ++i) {
            if (std::isnan(want.Volts[i])) {
                EXPECT_TRUE(std::isnan(got.Trace.Volts[i])) << i;
            } else {
                EXPECT_EQ(got.Trace.Volts[i], want.Volts[i]) << i;
            }
        }
    }
    EXPECT_EQ(references.At(0).Channel, 1);
    EXPECT_TRUE(references.At(0).Display);
    EXPECT_FALSE(references.At(1).Display);

    references.Remove(1);
    ASSERT_TRUE(Setups().SaveSetup(path));
    const QString text = ReadText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("[Reference 1]")));
    EXPECT_FALSE(text.contains(QStringLiteral("[Reference 2]")));
}

// A broken file: one message naming its line, and the window as it was. A value out of range,
// an unknown section and a newer version open, each as stated.
struct BrokenCase {
    const char* name;
    QByteArray text;  // after "[Corvane Setup]" and "Version=1" when head is set
    QString message;  // the one error, or empty when the file opens
    bool head = true;
};

class SetupBrokenFile : public SetupWindow, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SetupBrokenFile, OneMessageNamingTheLineAndNothingChanged) {
    const BrokenCase& c = GetParam();
    OpenWindowWithHooks();
    const QString before = Saved(QStringLiteral("before.corvane"));
    const QString path = dir.filePath(QStringLiteral("broken.corvane"));
    QByteArray text = c.text;
    if (c.head) text.prepend("[Corvane Setup]\nVersion=1\n");
    WriteBytes(path, text);
    errors.clear();
    const bool opened = Setups().OpenSetup(path);
    EXPECT_EQ(opened, c.message.isEmpty());
    if (!opened) {
        EXPECT_EQ(errors, QStringList{"broken.corvane: " + c.message});
        EXPECT_EQ(Saved(QStringLiteral("after.corvane")), before);
    } else {
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SetupBrokenFile,
    ::testing::Values(
        BrokenCase{"Truncated", "[Scope]\nTime Per Div=0.1 s\n[Generator Out 1]\nFreque",
                   "line 6: \"Freque\" is neither a [section] nor a key=value line"},
        BrokenCase{"WrongType", "[Generator Out 1]\nFrequency=5\nAmplitude=high\n",
                   "line 5: \"Amplitude\" in [Generator Out 1] is not a number: \"high\""},
        BrokenCase{"NotATime", "[Scope]\nTime Per Div=soon\n",
                   "line 4: \"Time Per Div\" in [Scope] is neither an item of the list nor a time "
                   "such as \"20 ms\": \"soon\""},
        BrokenCase{"UnknownItem", "[Scope]\nLayout=Octal\n",
                   "line 4: \"Layout\" in [Scope] is not one of Single, Dual, Quad, XY: \"Octal\""},
        BrokenCase{"Binary",
                   QByteArray("[Scope]\nGrid=0\n\x7f"
                              "ELF\x02\x01\x00\x00",
                              23),
                   "line 5: not text"},
        BrokenCase{"NoHead", "[Scope]\nGrid=0\n",
                   "line 1: no \"[Corvane Setup]\" section with its \"Version\"", false},
        BrokenCase{"OutOfRange", "[Generator Out 1]\nFrequency=500\n", {}},
        BrokenCase{"UnknownSection", "[Probe Table]\nSamples=1,2,3\n", {}},
        BrokenCase{"NewerVersion", "[Corvane Setup]\nVersion=3\n[Scope]\nGrid=0\n", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupWindow, LimitsKeepsAndSaysAsStated) {
    OpenWindowWithHooks();
    const auto open = [this](const QByteArray& body) {
        const QString path = dir.filePath(QStringLiteral("case.corvane"));
        WriteBytes(path, body);
        return Setups().OpenSetup(path);
    };
    // Out of range: held at the entry's limit, as typing it would.
    ASSERT_TRUE(open("[Corvane Setup]\nVersion=1\n[Generator Out 1]\nFrequency=500\n"));
    EXPECT_EQ(form->FunctionGeneratorPanel()->Frequency(), 100.0);
    EXPECT_EQ(Text("FGFrequencyEdit"), "100");
    // An unknown section stays when the setup is saved again.
    ASSERT_TRUE(open("[Corvane Setup]\nVersion=1\n[Probe Table]\nSamples=1,2,3\n"));
    const QString again = Saved(QStringLiteral("again.corvane"));
    EXPECT_TRUE(again.contains("[Probe Table]\nSamples=1,2,3\n")) << again.toStdString();
    // A newer version: what is known opens, and the window says it is newer.
    informed.clear();
    ASSERT_TRUE(open("[Corvane Setup]\nVersion=3\n[Scope]\nGrid=0\nWaveforms=many\n"));
    EXPECT_FALSE(Find<QCheckBox>(*form, "AnalogInputGridCheckBox")->isChecked());
    ASSERT_EQ(informed.size(), 1);
    EXPECT_TRUE(informed[0].contains("newer version")) << informed[0].toStdString();
}

// The setup's note comes first and alone; the question of switching Out 1 on only once the note
// is closed, whether the board was there at the opening or came while the note was on screen.
class SetupNoteBeforeQuestion : public SetupWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupNoteBeforeQuestion, AsksOnceTheNoteIsClosed) {
    const bool boardFirst = GetParam();
    if (boardFirst)
        Connect();
    else
        OpenWindow();
    QStringList shown;
    Setups().SetInformer([&](const QString& title, const QString&) {
        // A modal box runs the event loop: the board may come meanwhile.
        if (!boardFirst) {
            StartBoard();
            EXPECT_TRUE(
                QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
            QTest::qWait(100);
        }
        shown << QStringLiteral("note ") + title;
    });
    Setups().Bench().SetConfirm([&](const QString&) {
        shown << QStringLiteral("question");
        return true;
    });
    ASSERT_TRUE(Setups().OpenSetup(Example));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Setups().Bench().BoardPending(); }, WaitLimitMs));
    EXPECT_EQ(shown, QStringList({"note Lab 3: RC filter", "question"}));
}

INSTANTIATE_TEST_SUITE_P(BoardFirst, SetupNoteBeforeQuestion, ::testing::Values(true, false));

// At a slow line speed the board's reports come well after the packets: the output the setup
// switched on still shows Stop once the board has reported everything.
TEST_F(SetupWindow, ShowsTheOutputOnAtASlowLineSpeed) {
    Connect();
    Choose(*form, "BaudRateComboBox", QStringLiteral("9600"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
    Setups().SetInformer([](const QString&, const QString&) {});
    Setups().Bench().SetConfirm([](const QString&) { return true; });
    ASSERT_TRUE(Setups().OpenSetup(Example));
    // The board's report of the output on is the last it sends.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Text("FGOutputValueLabel") == "On"; }, WaitLimitMs));
    // In front, though the lab's lock holds the panel.
    EXPECT_TRUE(Find<QPushButton>(*form, "FGStopBtn")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(*form, "FGStartBtn")->isVisible());
}

// The lab opened again while its output is on: answered No, the output goes off and the panel
// shows Start; answered Yes, it shows Stop.
class SetupOpenedAgain : public SetupWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupOpenedAgain, ShowsTheOutputAsTheBoardHasIt) {
    Connect();
    Setups().SetInformer([](const QString&, const QString&) {});
    Setups().Bench().SetConfirm([](const QString&) { return true; });
    ASSERT_TRUE(Setups().OpenSetup(Example));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Text("FGOutputValueLabel") == "On"; }, WaitLimitMs));
    WaitForTheBoard();

    const bool answer = GetParam();
    Setups().Bench().SetConfirm([answer](const QString&) { return answer; });
    ASSERT_TRUE(Setups().OpenSetup(Example));
    WaitForTheBoard();
    ASSERT_TRUE(QTest::qWaitFor(
        [this, answer] { return Text("FGOutputValueLabel") == (answer ? "On" : "Off"); },
        WaitLimitMs));
    WaitForTheBoard();
    EXPECT_EQ(Find<QPushButton>(*form, "FGStopBtn")->isVisible(), answer);
    EXPECT_EQ(Find<QPushButton>(*form, "FGStartBtn")->isVisible(), !answer);
}

INSTANTIATE_TEST_SUITE_P(Answer, SetupOpenedAgain, ::testing::Values(true, false));

// The window closed while the note is on screen (as a logout or Ctrl-C closes it): no question
// keeps the program from ending.
TEST_F(SetupWindow, AsksNothingOnceTheWindowHasClosed) {
    Connect();
    Setups().SetInformer(
        [this](const QString&, const QString&) { EXPECT_TRUE(CloseWindow(*form)); });
    Setups().Bench().SetConfirm([this](const QString& question) {
        questions << question;
        return true;
    });
    ASSERT_TRUE(Setups().OpenSetup(Example));
    EXPECT_TRUE(questions.isEmpty());
}

// The notes written from "File, Setup Notes..." go with the setup, which "File, Open Recent"
// lists in the next window too.
TEST_F(SetupWindow, NotesAndRecentSetupsStay) {
    OpenWindowWithHooks();
    Setups().SetNotesEditor([](QString& title, QString& note) {
        title = QStringLiteral("Lab 4");
        note = QStringLiteral("Two lines,\nand a \\ backslash.");
        return true;
    });
    form->findChild<QAction*>(QStringLiteral("MFileSetupNotes"))->trigger();
    const QString path = dir.filePath(QStringLiteral("lab4.corvane"));
    ASSERT_TRUE(Setups().SaveSetup(path));
    ASSERT_TRUE(CloseWindow(*form));
    form.reset();

    OpenWindowWithHooks();
    auto* recent = form->findChild<QMenu*>(QStringLiteral("MFileOpenRecent"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 lab4.corvane");
    recent->actions()[0]->trigger();
    EXPECT_EQ(informed, QStringList{"Lab 4: Two lines,\nand a \\ backslash."});
    EXPECT_EQ(Setups().Title(), "Lab 4");
}

// "File, Open Recent" lists the newest first, each file once; one deleted since gives its message
// and leaves the list.
TEST_F(SetupWindow, RecentSetupsNewestFirstOnceAndDeletedOnesLeave) {
    OpenWindowWithHooks();
    const QString a = dir.filePath(QStringLiteral("a.corvane"));
    const QString b = dir.filePath(QStringLiteral("b.corvane"));
    ASSERT_TRUE(Setups().SaveSetup(a));
    ASSERT_TRUE(Setups().SaveSetup(b));
    ASSERT_TRUE(Setups().OpenSetup(a));
    EXPECT_EQ(Setups().RecentSetups(), QStringList({a, b}));
    auto* recent = form->findChild<QMenu*>(QStringLiteral("MFileOpenRecent"));
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 a.corvane");

    ASSERT_TRUE(QFile::remove(b));
    recent->actions()[1]->trigger();
    EXPECT_EQ(errors, QStringList{"b.corvane: cannot be read"});
    EXPECT_EQ(Setups().RecentSetups(), QStringList{a});
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 a.corvane");
}

// The controls a setup names are locked until "File, Unlock Setup", a board's arrival included.
TEST_F(SetupWindow, LockHoldsUntilUnlocked) {
    OpenWindowWithHooks();
    answer = false;
    auto* timebase = Find<QComboBox>(*form, "TimebaseTimePerDivComboBox");
    const QString timebaseTip = timebase->toolTip();
    const QString path = dir.filePath(QStringLiteral("locked.corvane"));
    WriteBytes(path, "[Corvane Setup]\nVersion=1\nLocked=Generator, Timebase\n");
    ASSERT_TRUE(Setups().OpenSetup(path));
    EXPECT_FALSE(timebase->isEnabled());
    EXPECT_EQ(timebase->toolTip(), "locked by the setup");
    StartBoard();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().DeviceReady(); }, WaitLimitMs));
    auto* function = Find<QComboBox>(*form, "FGFunctionComboBox");
    EXPECT_FALSE(function->isEnabled());
    EXPECT_EQ(function->toolTip(), "locked by the setup");

    form->findChild<QAction*>(QStringLiteral("MFileUnlockSetup"))->trigger();
    EXPECT_TRUE(timebase->isEnabled());
    EXPECT_EQ(timebase->toolTip(), timebaseTip);
    EXPECT_TRUE(function->isEnabled());
    EXPECT_EQ(function->toolTip(), "Select the waveform type");
}

}  // namespace
