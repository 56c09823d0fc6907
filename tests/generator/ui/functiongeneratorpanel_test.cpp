/*
 * Drives the function generator panel by clicks, keys and made-up board reports, and checks which
 * packets go out and what the controls show. Data runs two ways: the entries reach the board
 * through Update, Start and Stop, while the Settings labels follow what is passed to
 * HandleWaveReport, which sends nothing. Changing an entry marks an update as pending, and
 * clicking Update clears the mark. Each fixture test gets a new panel with a recorder in place of
 * the link, and clears the recorded packets where only later ones matter.
 */
#include "generator/ui/functiongeneratorpanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <array>

#include "generator/ui/arbwavepanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "support/packetrecorder.h"

namespace {

using Packets = std::vector<TSentPacket>;

class PanelTest : public testing::Test {
protected:
    // The second page exists so that a test can hide the panel. The tabs are shown because
    // isVisible() is false for a child of a hidden window.
    PanelTest() : Panel(new TFunctionGeneratorPanel(Recorder)) {
        // The panel sits on the first page of a window, as in the program.
        Tabs.addTab(Panel, QStringLiteral("Function Generator"));
        Tabs.addTab(new QWidget, QStringLiteral("Packets"));
        Tabs.show();
    }

    // A missing control is reported by name, but the test runs on and null is returned, so a crash
    // after this failure has its cause here.
    template <class T>
    T* Find(const char* name) {
        T* control = Panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    QLabel* Label(const char* name) { return Find<QLabel>(name); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    TUpDown* UpDown(const char* name) { return Find<TUpDown>(name); }
    QComboBox* Combo(const char* name) { return Find<QComboBox>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // The button of Start and Stop that is in front.
    QWidget* Front() {
        // Start and Stop share one place in a stacked layout, which shows one of them at a time.
        return Find<QWidget>("FGStartStopPlace")->findChild<QStackedLayout*>()->currentWidget();
    }
    // Reads the palette role in which a label draws its text, so the colour is expected to be set
    // through the palette.
    QColor OutputColor() {
        return Label("FGOutputValueLabel")->palette().color(QPalette::WindowText);
    }
    // Shortcuts and keyboard focus work only in the active window, so tests of Enter and Esc call
    // this first. The assertion leaves only this helper, not the test that called it.
    void Activate() {
        Tabs.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Tabs));
    }

    // Declared before Tabs so that it outlives the panel, which is given a reference to it and is
    // deleted together with the tabs.
    TPacketRecorder Recorder;
    QTabWidget Tabs;
    // Owned by Tabs, which becomes its parent through addTab; the fixture must not delete it.
    TFunctionGeneratorPanel* Panel;
};

TEST_F(PanelTest, StartsAsTheFormLaysItOut) {
    EXPECT_EQ(Panel->title(), "Ostrel Function Generator");
    EXPECT_EQ(Panel->objectName(), "OstrelFGGroupBox");
    const std::pair<const char*, const char*> labels[] = {
        {"FGChannelLabel", "Output Channel"},  {"FGFunctionLabel", "Function"},
        {"FGFrequencyLabel", "Frequency"},     {"FrequencyHzLabel", "Hz"},
        {"FGAmplitudeLabel", "Amplitude"},     {"AmplitudeVLabel", "V"},
        {"FGOffsetLabel", "Offset"},           {"OffsetVLabel", "V"},
        {"FGFunctionNameLabel", "Function"},   {"FGFunctionValueLabel", "Sine"},
        {"FGFrequencyNameLabel", "Frequency"}, {"FGFrequencyValueLabel", "1.0 Hz"},
        {"FGAmplitudeNameLabel", "Amplitude"}, {"FGAmplitudeValueLabel", "0 V"},
        {"FGOffsetNameLabel", "Offset"},       {"FGOffsetValueLabel", "0 V"},
        {"FGOutputNameLabel", "Output"},       {"FGOutputValueLabel", "Off"}};
    for (const auto& [name, text] : labels) EXPECT_EQ(Label(name)->text(), text) << name;
    EXPECT_EQ(Find<QGroupBox>("FGEntryGroupBox")->title(), "Entry");
    EXPECT_EQ(Find<QGroupBox>("FGSettingsGroupBox")->title(), "Settings");
    EXPECT_EQ(Find<QCheckBox>("FGInvertCheckBox")->text(), "Invert");
    EXPECT_FALSE(Find<QCheckBox>("FGInvertCheckBox")->isChecked());
    EXPECT_EQ(Button("FGUpdateBtn")->text(), "Update");

    EXPECT_EQ(Combo("FGChannelComboBox")->currentText(), "Ch 0");
    EXPECT_EQ(Combo("FGChannelComboBox")->count(), 2);
    EXPECT_EQ(Combo("FGFunctionComboBox")->currentText(), "Sine");
    // The position in this list is also the waveform number in packets and reports, so the order
    // must not change.
    EXPECT_EQ(Combo("FGFunctionComboBox")->itemText(6), "Phasors");
    EXPECT_EQ(Combo("FGFunctionComboBox")->count(), 7);

    // The spinners count in tenths: position 10 is 1.0 Hz and the range 1 to 1000 is 0.1 to 100.0
    // Hz. Likewise 100 stands for 10.0 V.
    struct Spin {
        const char* edit;
        const char* upDown;
        const char* text;
        int min, max, position;
    } spins[] = {{"FGFrequencyEdit", "FGFrequencyUpDown", "1.0", 1, 1000, 10},
                 {"FGAmplitudeEdit", "FGAmplitudeUpDown", "0", 0, 100, 0},
                 {"FGOffsetEdit", "FGOffsetUpDown", "0", -100, 100, 0}};
    for (const Spin& s : spins) {
        EXPECT_EQ(Edit(s.edit)->text(), s.text);
        EXPECT_EQ(UpDown(s.upDown)->Min(), s.min);
        EXPECT_EQ(UpDown(s.upDown)->Max(), s.max);
        EXPECT_EQ(UpDown(s.upDown)->Position(), s.position);
        EXPECT_EQ(UpDown(s.upDown)->Associate(), Edit(s.edit));
        EXPECT_EQ(UpDown(s.upDown)->accessibleName(), s.upDown);
    }
    EXPECT_EQ(Label("FGFrequencyLabel")->buddy(), Edit("FGFrequencyEdit"));
    EXPECT_EQ(Label("FGChannelLabel")->buddy(), Combo("FGChannelComboBox"));
    EXPECT_EQ(Edit("FGOffsetEdit")->toolTip(), "Select an offset from -10 V to 10 V");

    EXPECT_EQ(Front(), Button("FGStartBtn"));
    EXPECT_TRUE(Button("FGStartBtn")->isEnabled());
    // The button behind must be disabled as well as hidden, since Esc goes by whether Stop is
    // enabled.
    EXPECT_FALSE(Button("FGStopBtn")->isEnabled());
    EXPECT_EQ(OutputColor(), QColor(0, 128, 0));
    EXPECT_FALSE(Panel->ArbWaveGroupBox()->isVisible());
    // Filling in the starting texts must not count as a change by the user.
    EXPECT_FALSE(Panel->UpdatePending());
    EXPECT_DOUBLE_EQ(Panel->Frequency(), 1.0);
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PanelTest, UpdateSendsTheSettingsAndSwitchesAnOutputThatWasOnBackOn) {
    Edit("FGAmplitudeEdit")->setText(QStringLiteral("5.0"));
    Edit("FGOffsetEdit")->setText(QStringLiteral("-5.0"));
    Click("FGStartBtn");
    // Start sends its own packet and nothing else; the two changed entries wait for Update and
    // stay pending.
    EXPECT_EQ(Recorder.Packets, (Packets{{0xE0, 5, 0, 0}}));
    EXPECT_EQ(Front(), Button("FGStopBtn"));
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "Off");  // the board's report tells

    Recorder.Packets.clear();
    ASSERT_TRUE(Panel->UpdatePending());
    Click("FGUpdateBtn");
    // Numbers go low byte first. The frequency is in 1/256 Hz, so 1.0 is 0x0100. At 32767 for 10
    // V, 5.0 V is 16383.5 and goes out as 16384, 0x4000; -5.0 V goes out as -16383, 0xC001, as
    // halves round up.
    const Packets settings{{0x60, 6, 0, 0},       {0xE0, 1, 0, 0},       {0xE0, 2, 0x00, 0x01},
                           {0xE0, 3, 0x00, 0x40}, {0xE0, 4, 0x01, 0xC0}, {0xE0, 8, 0, 0}};
    Packets withStart = settings;
    // The start packet comes last, after all the settings. It is added because Stop is in front;
    // the label cannot decide this, as it still says "Off" here.
    withStart.push_back({0xE0, 5, 0, 0});
    EXPECT_EQ(Recorder.Packets, withStart);
    EXPECT_FALSE(Panel->UpdatePending());
    EXPECT_EQ(Label("FGAmplitudeValueLabel")->text(), "0 V");  // only reports change Settings

    Click("FGStopBtn");
    EXPECT_EQ(Recorder.Packets.back(), (TSentPacket{0xE0, 6, 0, 0}));
    EXPECT_EQ(Front(), Button("FGStartBtn"));
    Recorder.Packets.clear();
    Click("FGUpdateBtn");
    // After Stop the same click sends the settings alone, so an update does not switch on an
    // output that was off.
    EXPECT_EQ(Recorder.Packets, settings);
}

TEST_F(PanelTest, UpdateSendsWaveformAndInvert) {
    Combo("FGFunctionComboBox")->setCurrentIndex(4);
    Find<QCheckBox>("FGInvertCheckBox")->setChecked(true);
    Click("FGUpdateBtn");
    ASSERT_EQ(Recorder.Packets.size(), 6u);
    // Packet 1 carries the waveform's list position and packet 5 the invert flag, in the same
    // places as in the full list of the test above.
    EXPECT_EQ(Recorder.Packets[1], (TSentPacket{0xE0, 1, 4, 0}));
    EXPECT_EQ(Recorder.Packets[5], (TSentPacket{0xE0, 8, 1, 0}));
}

TEST_F(PanelTest, EntriesAreCheckedOnEveryChange) {
    // The getter is given as a pointer to member, so one loop covers three entries. The order of
    // the rows matters: "abc" is expected to leave the 0.1 stored by the row before it.
    struct Case {
        const char* edit;
        const char* upDown;
        const char* typed;
        const char* shown;
        double (TFunctionGeneratorPanel::*value)() const;
        double stored;
        int position;
    } cases[] = {
        {"FGFrequencyEdit", "FGFrequencyUpDown", "150", "100", &TFunctionGeneratorPanel::Frequency,
         100.0, 1000},
        {"FGFrequencyEdit", "FGFrequencyUpDown", "0.05", "0.1", &TFunctionGeneratorPanel::Frequency,
         0.1, 1},
        {"FGFrequencyEdit", "FGFrequencyUpDown", "abc", "abc", &TFunctionGeneratorPanel::Frequency,
         0.1, 1},  // ignored: the last value stays
        {"FGAmplitudeEdit", "FGAmplitudeUpDown", "-3", "0", &TFunctionGeneratorPanel::Amplitude,
         0.0, 0},
        {"FGOffsetEdit", "FGOffsetUpDown", "-12", "-10", &TFunctionGeneratorPanel::Offset, -10.0,
         -100},
        {"FGOffsetEdit", "FGOffsetUpDown", "10", "10", &TFunctionGeneratorPanel::Offset, 10.0, 100},
    };
    for (const Case& c : cases) {
        Edit(c.edit)->setText(QString::fromLatin1(c.typed));
        // A value out of range is replaced in the edit by the limit, as 150 becomes "100". Text
        // within range stays as typed: "10" does not turn into "10.0".
        EXPECT_EQ(Edit(c.edit)->text(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ((Panel->*c.value)(), c.stored) << c.typed;
        EXPECT_EQ(UpDown(c.upDown)->Position(), c.position) << c.typed;
    }
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PanelTest, TextThatIsNotANumberChangesNothing) {
    // The keys go in after the text already there. No step of the typing is a number, so the
    // value, the spinner and the pending mark all stay.
    QTest::keyClicks(Edit("FGFrequencyEdit"), QStringLiteral("abc"));  // "1.0abc"
    EXPECT_DOUBLE_EQ(Panel->Frequency(), 1.0);
    EXPECT_EQ(UpDown("FGFrequencyUpDown")->Position(), 10);
    EXPECT_FALSE(Panel->UpdatePending());
}

TEST_F(PanelTest, SpinnerStepsWriteTenths) {
    TUpDown* frequency = UpDown("FGFrequencyUpDown");
    // A step moves the position by one and writes a tenth of it: 10 becomes 11, shown as "1.1".
    // Going back gives "1.0" with its decimal, not "1".
    QTest::mouseClick(frequency->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit("FGFrequencyEdit")->text(), "1.1");
    EXPECT_EQ(frequency->Position(), 11);
    EXPECT_DOUBLE_EQ(Panel->Frequency(), 1.1);
    EXPECT_TRUE(Panel->UpdatePending());
    QTest::mouseClick(frequency->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit("FGFrequencyEdit")->text(), "1.0");
    EXPECT_EQ(frequency->Position(), 10);
    EXPECT_EQ(frequency->Tag(), 0);

    Edit("FGOffsetEdit")->setText(QStringLiteral("-0.5"));
    EXPECT_EQ(UpDown("FGOffsetUpDown")->Position(), -5);
    // The arrow keys in the edit work its spinner. Down always lowers the value, so below zero it
    // moves away from it: -5 becomes -6.
    QTest::keyClick(Edit("FGOffsetEdit"), Qt::Key_Down);
    EXPECT_EQ(Edit("FGOffsetEdit")->text(), "-0.6");
    EXPECT_DOUBLE_EQ(Panel->Offset(), -0.6);
    EXPECT_EQ(UpDown("FGOffsetUpDown")->Position(), -6);

    // At its limit the spinner does not step.
    QTest::mouseClick(UpDown("FGAmplitudeUpDown")->DownButton(), Qt::LeftButton);
    // A step that rewrote the text would show "0.0", so the plain "0" proves that nothing was
    // written.
    EXPECT_EQ(Edit("FGAmplitudeEdit")->text(), "0");
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PanelTest, EnterPressesUpdateOnlyWhileAnEntryDiffersFromWhatWasSent) {
    Activate();
    QLineEdit* edit = Edit("FGAmplitudeEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Nothing has been changed yet, so Enter has nothing to send.
    EXPECT_TRUE(Recorder.Packets.empty());

    edit->setText(QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Six packets are the settings without a start, since the output was not switched on.
    EXPECT_EQ(Recorder.Packets.size(), 6u);
    EXPECT_FALSE(Panel->UpdatePending());
    // The Enter key of the number pad is a key of its own in Qt and must behave like Return. The
    // update has just been sent, so the count stays at 6.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Recorder.Packets.size(), 6u);

    Combo("FGFunctionComboBox")->setFocus();
    // A real key press, because a choice by the user is what marks the update as pending; a
    // waveform set by a report does not.
    QTest::keyClick(Combo("FGFunctionComboBox"), Qt::Key_Down);  // the user picks "Square"
    EXPECT_TRUE(Panel->UpdatePending());
    QTest::keyClick(Combo("FGFunctionComboBox"), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(Recorder.Packets.size(), 12u);
    // The second update fills places 6 to 11, so 7 is its waveform packet, with 1 for "Square".
    EXPECT_EQ(Recorder.Packets[7], (TSentPacket{0xE0, 1, 1, 0}));
}

TEST_F(PanelTest, EscPressesStopWhileItIsEnabledAndItsPageShows) {
    Activate();
    QLineEdit* edit = Edit("FGFrequencyEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    // Stop is disabled until Start is clicked, so Esc does nothing here.
    EXPECT_TRUE(Recorder.Packets.empty());

    Click("FGStartBtn");
    // Stop is now enabled but its page is hidden, and the key must not reach it: only the start
    // packet is in the list.
    Tabs.setCurrentIndex(1);
    QTest::keyClick(Tabs.currentWidget(), Qt::Key_Escape);
    EXPECT_EQ(Recorder.Packets, (Packets{{0xE0, 5, 0, 0}}));

    Tabs.setCurrentIndex(0);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    // Back on the panel's page the same key sends the stop packet and brings Start to the front.
    EXPECT_EQ(Recorder.Packets, (Packets{{0xE0, 5, 0, 0}, {0xE0, 6, 0, 0}}));
    EXPECT_EQ(Front(), Button("FGStartBtn"));
}

TEST_F(PanelTest, ChoosingAChannelSelectsItAndAsksForItsStatus) {
    QComboBox* channel = Combo("FGChannelComboBox");
    channel->setFocus();
    QTest::keyClick(channel, Qt::Key_Down);
    EXPECT_EQ(channel->currentText(), "Ch 1");
    // The choice goes out at once, without Update: first the selection of channel 1, then the
    // request for its status. The channel is not one of the entries, so nothing becomes pending.
    EXPECT_EQ(Recorder.Packets, (Packets{{0x60, 7, 1, 0}, {0x60, 0, 1, 0}}));
    EXPECT_FALSE(Panel->UpdatePending());
}

TEST_F(PanelTest, ChoosingAWaveformShowsItsGroupAndSendsNothing) {
    QGroupBox* phasors = Panel->PhasorsGroupBox();
    // The group sits in a container of its own within the panel, hence two steps up.
    EXPECT_EQ(phasors->parentWidget()->parentWidget(), Panel);
    EXPECT_FALSE(phasors->isVisible());

    QComboBox* function = Combo("FGFunctionComboBox");
    function->setFocus();
    // Five steps down from "Sine" at 0 lead to 5, through every waveform between, and none of them
    // may send a packet.
    for (int i = 0; i < 5; ++i) QTest::keyClick(function, Qt::Key_Down);
    EXPECT_EQ(function->currentText(), "Arbitrary");
    EXPECT_TRUE(Panel->ArbWaveGroupBox()->isVisible());
    EXPECT_FALSE(phasors->isVisible());
    EXPECT_TRUE(Panel->UpdatePending());

    QTest::keyClick(function, Qt::Key_Down);
    EXPECT_FALSE(Panel->ArbWaveGroupBox()->isVisible());
    EXPECT_TRUE(phasors->isVisible());
    EXPECT_EQ(Label("FGFunctionValueLabel")->text(), "Sine");  // only reports change Settings
    EXPECT_TRUE(Recorder.Packets.empty());
}

// Reports use the scales of the packets, low byte first: 26 / 256 is 0.1016 Hz and shows as 0.1,
// and 0xC001 is -16383, or -4.9998 V, and shows as -5.0. The stored value equals the rounded text,
// not the raw quotient.
TEST_F(PanelTest, EntryReportsFillTheEditsAndTheSettings) {
    struct Case {
        uint8_t p1, p2, p3;
        const char* edit;
        const char* shown;
        const char* valueLabel;
        const char* setting;
        double (TFunctionGeneratorPanel::*value)() const;
        double stored;
    } cases[] = {
        {2, 26, 0, "FGFrequencyEdit", "0.1", "FGFrequencyValueLabel", "0.1 Hz",
         &TFunctionGeneratorPanel::Frequency, 0.1},
        {2, 0, 0, "FGFrequencyEdit", "0.1", "FGFrequencyValueLabel", "0.1 Hz",
         &TFunctionGeneratorPanel::Frequency, 0.1},  // 0 Hz is clamped, the label says so
        {2, 0x00, 0x02, "FGFrequencyEdit", "2.0", "FGFrequencyValueLabel", "2.0 Hz",
         &TFunctionGeneratorPanel::Frequency, 2.0},
        {3, 0x00, 0x40, "FGAmplitudeEdit", "5.0", "FGAmplitudeValueLabel", "5.0 V",
         &TFunctionGeneratorPanel::Amplitude, 5.0},
        {4, 0x01, 0xC0, "FGOffsetEdit", "-5.0", "FGOffsetValueLabel", "-5.0 V",
         &TFunctionGeneratorPanel::Offset, -5.0},
    };
    for (const Case& c : cases) {
        // Each report leaves an update pending, so without this click the check below would pass
        // on the mark left by the row before.
        Click("FGUpdateBtn");  // nothing pending before the report
        Recorder.Packets.clear();
        Panel->HandleWaveReport(c.p1, c.p2, c.p3);
        EXPECT_EQ(Edit(c.edit)->text(), c.shown);
        EXPECT_EQ(Label(c.valueLabel)->text(), c.setting);
        EXPECT_DOUBLE_EQ((Panel->*c.value)(), c.stored);
        EXPECT_TRUE(Panel->UpdatePending());  // writing the edit is an entry change
        EXPECT_TRUE(Recorder.Packets.empty());
    }
    // The spinners follow the last report for their entry: 2.0 Hz is position 20 and -5.0 V is
    // -50.
    EXPECT_EQ(UpDown("FGFrequencyUpDown")->Position(), 20);
    EXPECT_EQ(UpDown("FGOffsetUpDown")->Position(), -50);
}

TEST_F(PanelTest, StatusReportsMoveStartAndStopWithoutSending) {
    // A status report names the channel and then whether its output is on. It moves the channel,
    // the buttons and the label together.
    Panel->HandleWaveReport(0, 1, 1);
    EXPECT_EQ(Combo("FGChannelComboBox")->currentText(), "Ch 1");
    EXPECT_EQ(Front(), Button("FGStopBtn"));
    EXPECT_TRUE(Button("FGStopBtn")->isVisible());
    EXPECT_TRUE(Button("FGStopBtn")->isEnabled());
    EXPECT_FALSE(Button("FGStartBtn")->isEnabled());
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "On");
    EXPECT_EQ(OutputColor(), QColor(255, 0, 0));

    Panel->HandleWaveReport(6, 0, 0);  // the label only
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "Off");
    EXPECT_EQ(OutputColor(), QColor(0, 128, 0));
    // Reports 5 and 6 change only the label, so Stop stays in front although the label says "Off".
    EXPECT_EQ(Front(), Button("FGStopBtn"));
    Panel->HandleWaveReport(5, 0, 0);
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "On");

    Panel->HandleWaveReport(0, 0, 0);
    EXPECT_EQ(Combo("FGChannelComboBox")->currentText(), "Ch 0");
    EXPECT_EQ(Front(), Button("FGStartBtn"));
    EXPECT_TRUE(Button("FGStartBtn")->isEnabled());
    EXPECT_FALSE(Button("FGStopBtn")->isEnabled());
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "Off");

    Panel->HandleWaveReport(7, 1, 0);
    EXPECT_EQ(Combo("FGChannelComboBox")->currentText(), "Ch 1");
    Panel->HandleWaveReport(7, 5, 0);  // no such channel: the choice stays
    EXPECT_EQ(Combo("FGChannelComboBox")->currentText(), "Ch 1");
    // Setting the channel from a report must not act like a choice by the user, which would ask
    // the board again for the status it has just sent.
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PanelTest, FunctionAndInvertReports) {
    Panel->HandleWaveReport(1, 5, 0);
    EXPECT_EQ(Combo("FGFunctionComboBox")->currentText(), "Arbitrary");
    EXPECT_EQ(Label("FGFunctionValueLabel")->text(), "Arbitrary");
    EXPECT_TRUE(Panel->ArbWaveGroupBox()->isVisible());
    // Unlike a report for a number, which writes an edit and so counts as a change, a waveform
    // report leaves nothing pending.
    EXPECT_FALSE(Panel->UpdatePending());

    Panel->HandleWaveReport(8, 1, 0);
    EXPECT_TRUE(Find<QCheckBox>("FGInvertCheckBox")->isChecked());
    Panel->HandleWaveReport(8, 0, 0);
    EXPECT_FALSE(Find<QCheckBox>("FGInvertCheckBox")->isChecked());

    // Sub-codes without a meaning here are passed over: no label changes and no packet goes out.
    Panel->HandleWaveReport(9, 1, 1);  // unknown sub-code
    Panel->HandleWaveReport(0x7F, 0, 0);
    EXPECT_EQ(Label("FGFunctionValueLabel")->text(), "Arbitrary");
    EXPECT_TRUE(Recorder.Packets.empty());
}

TEST_F(PanelTest, AnUnknownWaveformIndexIsShownAndThePanelStaysUsable) {
    // The list ends at 6. The label shows the number as it came, but the choice keeps its last
    // valid position, so the next update sends 0 and not 9.
    Panel->HandleWaveReport(1, 9, 0);
    EXPECT_EQ(Label("FGFunctionValueLabel")->text(), "Unknown (9)");
    EXPECT_EQ(Combo("FGFunctionComboBox")->currentText(), "Sine");
    Click("FGUpdateBtn");
    ASSERT_EQ(Recorder.Packets.size(), 6u);
    EXPECT_EQ(Recorder.Packets[1], (TSentPacket{0xE0, 1, 0, 0}));
    // A later report with a known number replaces the "Unknown" text.
    Panel->HandleWaveReport(1, 2, 0);
    EXPECT_EQ(Label("FGFunctionValueLabel")->text(), "Triangle");
}

// A board found anew has reported nothing: "Settings" forgets what the last one said, while the
// entries keep what the user set. Without a board the panel cannot be used.
TEST_F(PanelTest, ABoardFoundAnewShowsNoSettingsUntilItReportsThem) {
    Activate();
    // Only the first element names its type; the others take it from there. The last report,
    // status with 1, switches the shown output on.
    for (const auto& [p1, p2, p3] : {std::array<uint8_t, 3>{1, 2, 0},
                                     {2, 0x00, 0x02},
                                     {3, 0x00, 0x40},
                                     {4, 0x01, 0xC0},
                                     {0, 0, 1}})
        Panel->HandleWaveReport(p1, p2, p3);
    Find<QCheckBox>("FGInvertCheckBox")->setChecked(true);
    // Selecting everything makes the typing replace "2.0". It passes through "7" and "7.", which
    // must not be rewritten on the way to "7.5".
    Edit("FGFrequencyEdit")->selectAll();
    QTest::keyClicks(Edit("FGFrequencyEdit"), QStringLiteral("7.5"));
    // These two make sure there is something to forget; otherwise the checks for "---" would prove
    // little.
    ASSERT_EQ(Label("FGOutputValueLabel")->text(), "On");
    ASSERT_EQ(Label("FGFunctionValueLabel")->text(), "Triangle");

    Panel->ShowBoardConnected(false);
    EXPECT_FALSE(Panel->isEnabled());
    EXPECT_FALSE(Button("FGStopBtn")->isEnabled());
    Edit("FGOffsetEdit")->setFocus();
    // Esc must send nothing while the panel is disabled; the check for an empty packet list
    // further down covers this press.
    QTest::keyClick(Edit("FGOffsetEdit"), Qt::Key_Escape);
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "On") << "what it last showed stays meanwhile";

    Panel->ShowBoardConnected(true);
    EXPECT_TRUE(Panel->isEnabled());
    for (const char* name : {"FGFunctionValueLabel", "FGFrequencyValueLabel",
                             "FGAmplitudeValueLabel", "FGOffsetValueLabel", "FGOutputValueLabel"})
        EXPECT_EQ(Label(name)->text(), "---") << name;
    // An unknown output is shown neither in the red of "On" nor in the green of "Off".
    EXPECT_NE(OutputColor(), QColor(255, 0, 0));
    EXPECT_NE(OutputColor(), QColor(0, 128, 0));
    // The buttons return to Start without a stop packet, since the new board has not said that its
    // output is on.
    EXPECT_EQ(Front(), Button("FGStartBtn"));
    EXPECT_TRUE(Button("FGStartBtn")->isEnabled());
    EXPECT_FALSE(Button("FGStopBtn")->isEnabled());
    // The entries as the user left them.
    EXPECT_EQ(Combo("FGFunctionComboBox")->currentText(), "Triangle");
    EXPECT_EQ(Edit("FGFrequencyEdit")->text(), "7.5");
    // This value and the offset came from the old board's reports, but once in the edits they are
    // entries like those typed in, and they stay.
    EXPECT_EQ(Edit("FGAmplitudeEdit")->text(), "5.0");
    EXPECT_EQ(Edit("FGOffsetEdit")->text(), "-5.0");
    EXPECT_TRUE(Find<QCheckBox>("FGInvertCheckBox")->isChecked());
    // The entries have not been sent to the new board, so Enter and Update still have work to do.
    EXPECT_TRUE(Panel->UpdatePending());
    EXPECT_TRUE(Recorder.Packets.empty());

    // The board's reports fill the box again.
    Panel->HandleWaveReport(6, 0, 0);
    EXPECT_EQ(Label("FGOutputValueLabel")->text(), "Off");
    EXPECT_EQ(OutputColor(), QColor(0, 128, 0));
    // 0x0780 is 1920, and 1920 / 256 is 7.5.
    Panel->HandleWaveReport(2, 0x80, 0x07);
    EXPECT_EQ(Label("FGFrequencyValueLabel")->text(), "7.5 Hz");
}

}  // namespace
