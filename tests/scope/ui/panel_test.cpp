/*
 * Drives the trigger, graph and values panels through their widgets and checks both what the
 * widgets show and what the engine behind them holds. The trigger tests share one fixture that
 * wires a timebase, an engine and a panel together: a click or key press enters the panel, passes
 * to the trigger control and the engine's trigger, and is read back at both ends or as pixels of
 * the graph image. The graph and values tests need just an engine and their own panel. Tables of
 * steps run against a single object, so a row can depend on the state the row before it left.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopetimebase.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/valuespanel.h"
#include "support/packetrecorder.h"
#include "widgets/updown.h"

namespace {

// Both greys are written as QImage::pixel returns them, with alpha in the top byte. Channel
// colours are stored the other way round, blue above red, so they go through RgbFromBgr before
// they are compared.
constexpr uint32_t Grid = 0xFF808080;
constexpr uint32_t Back = 0xFFC0C0C0;

// Searches all descendants by type and object name. A miss is recorded without stopping the test
// and null is returned, so the name must match the widget's objectName exactly.
template <typename T>
T* Find(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The trigger group on a scope built as at start-up, at a fast timebase.
struct TriggerGroup {
    // Runs once all members are built, so the engine's control is there to connect to. The lambda
    // writes into this object, which therefore has to stay where it was created. At 0.2 s/div
    // "Normal" stays normal; at 1 s/div it would turn into auto-roll.
    TriggerGroup() {
        timebase.SetTimebase(0.2);
        QObject::connect(&engine.TriggerControl(), &TTriggerControl::autoRollCaptionChanged,
                         [this](const QString& text) { autoRoll = text; });
    }
    // Starts as text the control never sends in these tests, so a caption signal that fails to
    // arrive can't pass for an empty caption. Declared ahead of the engine, it outlives the
    // connection that writes to it.
    QString autoRoll = "?";
    TPacketRecorder unsent;
    // Each of these members takes a reference or pointer to one above it, so their order is also
    // the order of construction and must not change.
    TScopeTimebase timebase{unsent};
    TScopeEngine engine{TimebaseFor(0.5), nullptr, &timebase};
    TTriggerPanel panel{engine.TriggerControl()};
    QLineEdit* edit = Find<QLineEdit>(panel, "TriggerLevelEdit");
    TUpDown* upDown = Find<TUpDown>(panel, "TriggerLevelUpDown");
    QCheckBox* show = Find<QCheckBox>(panel, "TriggerShowCheckBox");
    QComboBox* channels = Find<QComboBox>(panel, "TriggerChannelComboBox");

    // Finds a mode button by its visible caption. Callers use the result directly, so the caption
    // has to equal a button's text.
    QRadioButton* Mode(const QString& caption) {
        for (QRadioButton* b :
             Find<QWidget>(panel, "TriggerModeRadioGroup")->findChildren<QRadioButton*>())
            if (b->text() == caption) return b;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    // Replaces the text as a user would, key by key and without Enter. The panel sees each
    // intermediate text: "-30" passes through "-" and "-3". Empty text just clears the edit.
    void Type(const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void Click(QAbstractButton* button) { button->click(); }
    // The up arrow of the level up-down, as the user clicks it.
    void Up() { upDown->findChildren<QAbstractButton*>().at(0)->click(); }
};

}  // namespace

TEST(TriggerPanel, ControlsAsLaidOut) {
    TriggerGroup g;
    EXPECT_EQ(g.panel.title(), "Trigger");
    auto* modes = Find<QGroupBox>(g.panel, "TriggerModeRadioGroup");
    EXPECT_EQ(modes->title(), "Mode");
    QStringList captions;
    for (QRadioButton* b : modes->findChildren<QRadioButton*>()) captions << b->text();
    EXPECT_EQ(captions, QStringList({"Stop", "Auto", "Normal", "Single", "Roll", "Update"}));
    EXPECT_TRUE(g.Mode("Auto")->isChecked());
    QStringList names;
    for (int i = 0; i < g.channels->count(); ++i) names << g.channels->itemText(i);
    EXPECT_EQ(names, QStringList({"In 1", "In 2", "In 3", "In 4", "Out 1", "Out 2", "M1", "M2"}));
    EXPECT_EQ(g.channels->currentIndex(), 0);
    EXPECT_EQ(g.channels->toolTip(), "Choose the trigger channel");
    auto* slope = Find<QComboBox>(g.panel, "TriggerSlopeComboBox");
    EXPECT_EQ(slope->itemText(0), "Positive");
    EXPECT_EQ(slope->itemText(1), "Negative");
    EXPECT_EQ(slope->currentIndex(), 0);
    auto* label = g.panel.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Level (V)");
    EXPECT_EQ(label->buddy(), g.edit);
    EXPECT_EQ(g.edit->text(), "0");
    EXPECT_EQ(g.show->text(), "Show");
    EXPECT_TRUE(g.show->isChecked());
    // One step is a tenth of a division, 0.2 V at 2 V/div, so 120 steps reach the 24 V limit.
    EXPECT_EQ(g.upDown->Max(), 120);
    EXPECT_EQ(g.upDown->Min(), -120);
    // In "Auto" the level panel and everything in it is disabled.
    for (QWidget* w : {Find<QWidget>(g.panel, "TriggerLevelPanel"), static_cast<QWidget*>(g.edit),
                       static_cast<QWidget*>(g.upDown), static_cast<QWidget*>(g.show)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(TriggerPanel, ModeClicksSetTheTriggerAndTheLevelPanel) {
    TriggerGroup g;
    TTrigger& trigger = g.engine.Trigger();
    struct Step {
        const char* caption;
        double timePerDiv;
        TTriggerMode mode;
        bool enabled;
        const char* label;
    };
    // The mode set can differ from the button clicked: "Normal" becomes tmAutoRoll at 1 s/div, and
    // "Update" ends in tmStop. "Single" at the same 1 s/div is not turned into auto-roll.
    const Step steps[] = {{"Normal", 0.2, tmNormal, true, ""},
                          {"Roll", 0.2, tmRoll, false, ""},
                          {"Normal", 1.0, tmAutoRoll, false, "AUTO-ROLL"},
                          {"Update", 1.0, tmStop, true, ""},
                          {"Single", 1.0, tmSingle, true, ""},
                          {"Auto", 0.05, tmAuto, false, ""},
                          {"Stop", 0.05, tmStop, true, ""}};
    for (const Step& s : steps) {
        // Set before the click, because the mode chosen depends on the timebase in force at that
        // moment.
        g.timebase.SetTimebase(s.timePerDiv);
        g.Click(g.Mode(s.caption));
        EXPECT_EQ(trigger.Mode(), s.mode) << s.caption;
        EXPECT_EQ(g.edit->isEnabled(), s.enabled) << s.caption;
        // The "Show" box stays ticked throughout, so the marker follows the level panel alone.
        EXPECT_EQ(trigger.ShowMarker(), s.enabled) << s.caption;
        EXPECT_EQ(g.autoRoll, s.label) << s.caption;
    }
}

TEST(TriggerPanel, TypedLevelIsLimitedAndMarked) {
    TriggerGroup g;
    // The start mode "Auto" disables the edit, which would then ignore the keys typed below.
    g.Click(g.Mode("Normal"));
    TTrigger& trigger = g.engine.Trigger();
    struct Case {
        const char* typed;
        double level;
        const char* shown;
        int position;
    };
    // Out-of-range entries are cut to 24 V and the edit is rewritten. Text that is no number stays
    // in the edit while level and position keep the last good value, here the 3 V of the third row
    // (3 / 0.2 = 15 steps), so that row must come first.
    const Case cases[] = {{"30", 24, "24", 120},
                          {"-30", -24, "-24", -120},
                          {"3", 3, "3", 15},
                          {"abc", 3, "abc", 15},
                          {"", 3, "", 15}};
    for (const Case& c : cases) {
        g.Type(c.typed);
        EXPECT_EQ(g.engine.TriggerControl().TriggerLevel(), c.level) << c.typed;
        EXPECT_EQ(trigger.Level(), c.level) << c.typed;
        EXPECT_EQ(g.edit->text(), c.shown) << c.typed;
        EXPECT_EQ(g.upDown->Position(), c.position) << c.typed;
    }
    // The last good entry put the marker and the level line on the single image (3 V: row 101).
    g.Type("3");
    const QImage& image = g.engine.Graphs().Single().Image();
    const uint32_t green = RgbFromBgr(g.engine.Channel(0).Color());
    // Column 1 lies in the marker and column 125 on the level line, midway between two grid lines.
    // At 2 V/div a volt is 20 pixels, so 3 V is 161 - 60 = 101.
    EXPECT_EQ(image.pixel(1, 101), green);
    EXPECT_EQ(image.pixel(125, 101), green);
    // A redraw wipes the level line, leaving background at column 125, but draws the marker again.
    g.engine.Graphs().RedrawGraphs();
    EXPECT_EQ(g.engine.Graphs().Single().Image().pixel(125, 101), Back);
    EXPECT_EQ(g.engine.Graphs().Single().Image().pixel(1, 101), green);

    g.Click(g.show);  // untick "Show": no triangles
    EXPECT_FALSE(trigger.ShowMarker());
    EXPECT_NE(g.engine.Graphs().Single().Image().pixel(1, 101), green);
}

TEST(TriggerPanel, UpDownStepsTheLevelOnlyWhileEnabled) {
    TriggerGroup g;
    g.Up();  // "Auto": the level panel is disabled
    QTest::keyClick(g.edit, Qt::Key_Up);
    EXPECT_EQ(g.upDown->Position(), 0);
    EXPECT_EQ(g.engine.TriggerControl().TriggerLevel(), 0.0);
    EXPECT_EQ(g.edit->text(), "0");

    g.Click(g.Mode("Stop"));
    g.Up();
    g.Up();
    EXPECT_EQ(g.edit->text(), "0.4");
    EXPECT_DOUBLE_EQ(g.engine.Trigger().Level(), 0.4);
    // 23.85 / 0.2 = 119.25 rounds to step 119. The next step up is 120, which replaces the typed
    // value with exactly 24.
    g.Type("23.85");
    EXPECT_EQ(g.upDown->Position(), 119);
    g.Up();
    EXPECT_EQ(g.edit->text(), "24");
    g.Up();  // at the limit the up-down does not move and nothing changes
    EXPECT_EQ(g.upDown->Position(), 120);
    EXPECT_EQ(g.edit->text(), "24");
    g.edit->setFocus();
    QTest::keyClick(g.edit, Qt::Key_Down);  // the arrow keys in the edit step its up-down
    EXPECT_EQ(g.edit->text(), "23.8");
}

TEST(TriggerPanel, ChannelAndSlopeChoices) {
    TriggerGroup g;
    TTriggerControl& control = g.engine.TriggerControl();
    g.engine.Channel(4).SetScaleIndex(7);  // Out 1 at 0.5 V/div: 1200 steps of 0.05 V
    g.channels->setFocus();
    // Real key presses on the closed list step from "In 1" to "Out 1" and count as the user's
    // choice, which setting the index in code would not.
    for (int i = 0; i < 4; ++i) QTest::keyClick(g.channels, Qt::Key_Down);
    EXPECT_EQ(g.channels->currentIndex(), 4);
    EXPECT_EQ(control.TriggerChannelIndex(), 4);
    EXPECT_EQ(g.engine.Trigger().Channel(), &g.engine.Channel(4));
    EXPECT_EQ(control.TriggerScale(), 0.5);
    EXPECT_EQ(g.upDown->Max(), 1200);
    EXPECT_EQ(g.upDown->Min(), -1200);

    auto* slope = Find<QComboBox>(g.panel, "TriggerSlopeComboBox");
    slope->setFocus();
    QTest::keyClick(slope, Qt::Key_Down);
    EXPECT_EQ(g.engine.Trigger().Slope(), 1);

    // Renaming one item must leave the selection, on another item, as it was.
    g.panel.SetChannelName(2, "Probe");
    EXPECT_EQ(g.channels->itemText(2), "Probe");
    EXPECT_EQ(g.channels->currentIndex(), 4);
}

TEST(TriggerPanel, SingleShotEndsInStopOnTheModeList) {
    TriggerGroup g;
    g.Click(g.Mode("Single"));
    // Goes to the control and not to a button, so this covers the way back: the panel has to
    // follow a mode change it did not start.
    g.engine.TriggerControl().SetModeItemIndex(tmStop);
    EXPECT_TRUE(g.Mode("Stop")->isChecked());
    EXPECT_EQ(g.engine.Trigger().Mode(), tmStop);
    EXPECT_TRUE(g.edit->isEnabled());
}

TEST(GraphPanels, EachLayoutShowsItsEmptyGrids) {
    TScopeEngine engine(TimebaseFor(0.5), nullptr);
    // With all traces off, the images hold nothing but grid and background.
    for (TAnalogChannel* c : engine.Channels()) c->SetDisplay(false);
    TGraphPanels panels(engine.Graphs());
    // At the size hint the images get their design size, 501 pixels wide, which the pixel
    // positions below rely on.
    panels.resize(panels.sizeHint());
    const char* names[] = {"AnalogSingleImage", "AnalogDual1Image", "AnalogDual2Image",
                           "AnalogQuad1Image",  "AnalogQuad2Image", "AnalogQuad3Image",
                           "AnalogQuad4Image"};
    for (const char* name : names) {
        auto* image = Find<QWidget>(panels, name);
        EXPECT_EQ(image->accessibleName(), name);
    }
    struct Case {
        TGraphKind kind;
        const char* image;
        int height;
        QPoint grid, back;
    };
    // For each layout, one point on a vertical grid line and one on bare background, both in a row
    // clear of horizontal lines.
    const Case cases[] = {{gkSingle, "AnalogSingleImage", 321, {50, 20}, {25, 20}},
                          {gkDual, "AnalogDual2Image", 161, {251, 10}, {252, 10}},
                          {gkQuad, "AnalogQuad4Image", 81, {250, 20}, {100, 20}}};
    for (const Case& c : cases) {
        // The graphs and the panels each hold their own current layout; both are set to the same
        // kind before drawing.
        engine.Graphs().SetCurrent(c.kind);
        panels.ShowLayout(c.kind);
        engine.Graphs().RedrawGraphs();
        EXPECT_EQ(panels.LayoutShown(), c.kind);
        auto* image = Find<QWidget>(panels, c.image);
        // The panels are never shown, so visibility is asked relative to them. grab() paints a
        // widget that is not on the screen too.
        EXPECT_TRUE(image->isVisibleTo(&panels)) << c.image;
        EXPECT_EQ(image->size(), QSize(501, c.height));
        const QImage shot = image->grab().toImage();
        EXPECT_EQ(shot.pixel(c.grid), Grid) << c.image;
        EXPECT_EQ(shot.pixel(c.back), Back) << c.image;
        EXPECT_EQ(shot.pixel(25, c.height / 2), Grid) << c.image;
    }
    EXPECT_FALSE(panels.SinglePanel()->isVisibleTo(&panels));
}

TEST(ValuesPanel, NameAndValueLabelsOfEveryChannel) {
    TScopeEngine engine(TimebaseFor(0.5), nullptr);
    TValuesPanel values(engine.Channels());
    EXPECT_EQ(values.title(), "Values");
    EXPECT_EQ(values.toolTip(), "Current channel values");
    // Lays the labels out without showing the panel; their geometry means nothing before that.
    values.adjustSize();
    // Bottom of the previous value label, which the next name may not overlap.
    int below = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(values.NameLabel(i)->text(), engine.Channel(i).Name());
        // Top to bottom: each name over its value, the value indented.
        const QRect name = values.NameLabel(i)->geometry();
        const QRect value = values.ValueLabel(i)->geometry();
        EXPECT_GE(name.top(), below) << i;
        EXPECT_GT(value.top(), name.top()) << i;
        EXPECT_GT(value.left(), name.left()) << i;
        below = value.bottom();
        // The longest value a count gives fits its label.
        EXPECT_GE(value.width(), values.ValueLabel(i)->fontMetrics().horizontalAdvance("-160.000"))
            << i;
        EXPECT_EQ(values.ValueLabel(i)->text(), "0");
        EXPECT_TRUE(values.ValueLabel(i)->font().bold());
        EXPECT_EQ(values.ValueLabel(i)->palette().color(QPalette::WindowText),
                  ColorFromBgr(engine.Channel(i).Color()));
    }
    // The stored text changes at once, the label later.
    values.SetValueText(4, "1.250");
    EXPECT_EQ(values.ValueText(4), "1.250");
    // The label takes the latest value at the next screen refresh.
    values.SetValueText(4, "1.000");
    values.SetValueText(4, "1.250");
    // No events have run since the first SetValueText, so the label still has its start text.
    // qWaitFor then runs the event loop for up to a second.
    EXPECT_EQ(values.ValueLabel(4)->text(), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return values.ValueLabel(4)->text() == "1.250"; }, 1000));
    values.SetChannelName(4, "Drive");
    values.SetChannelColor(4, 0x00FF00);
    // A new name or colour must not disturb the value on show.
    EXPECT_EQ(values.ValueLabel(4)->text(), "1.250");
    EXPECT_EQ(values.NameLabel(4)->text(), "Drive");
    EXPECT_EQ(values.ValueLabel(4)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}
