/*
 * Tests the whole "Graphs" group on a live scope whose outgoing packets are recorded. Each test
 * builds a fresh fixture, acts on the widgets as a user would, and checks that the choice arrives
 * in the scope's channels, graphs, log or sent packets, and that the other groups follow it. What
 * is drawn is checked by grabbing the image widgets and looking for a channel's colour. Many
 * expected rows rest on one geometry: at design size a single image is 321 pixels high with its
 * zero row at 161 and 40 pixels to a division, and the dual and quad images have half and a
 * quarter of that scale.
 */
#include "scope/ui/scopepanel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "base/errorreport.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/reference/referencetraces.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/referencespanel.h"
#include "scope/ui/timebasepanel.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/valuespanel.h"
#include "scope/ui/verticalpanel.h"
#include "support/sentpackets.h"

namespace {

// The "Graphs" group on a scope built as at start-up, with a recorded link.
struct Controls {
    // The scope sends into this recorder and the panel works on the scope, so the three are built
    // in this order and torn down in reverse. The two references below point into the panel.
    TSentPackets sent;
    TLiveScope scope{sent, nullptr};
    TScopePanel controls{scope};
    TVerticalPanel& vertical = controls.Vertical();
    TGraphLayoutPanel& graph = controls.Graph();

    // The user picks an item of a drop-down list.
    static void Choose(QComboBox* list, const QString& item) {
        // An item that is not in the list ends this helper with a failure, but the calling test
        // goes on with the old selection.
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal Qt keeps for a choice made by the
        // user, so it is sent by hand.
        emit list->activated(index);
    }
    // Clears the edit, then sends single key presses with no Enter at the end, so the panel has to
    // act on the text as it changes.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static QStringList Items(const QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    QComboBox* TriggerChannels() const {
        return controls.findChild<QComboBox*>("TriggerChannelComboBox");
    }
    // Names in the order in which the graph holds its channels. A channel moved to another graph
    // is added at the end there, and the tests below count on that.
    QStringList NamesIn(const TMyGraph& g) const {
        QStringList names;
        for (const TAnalogChannel* c : g.Channels()) names << c->Name();
        return names;
    }
    // Whether a colour shows anywhere in one column of an image as it is on the screen.
    static bool ColumnHas(QWidget* image, int x, uint32_t bgr) {
        // Scanning a whole column saves knowing the trace's exact row. It works because the
        // channel colours looked for differ from the greys of grid and background.
        const QImage shot = image->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) == RgbFromBgr(bgr)) return true;
        return false;
    }
};

}  // namespace

TEST(ScopeControls, SixGroupsInOnePlace) {
    Controls c;
    EXPECT_EQ(c.controls.title(), "Graphs");
    // "Measure" comes last, so the five groups of the first design keep their items.
    EXPECT_EQ(c.Items(c.controls.DisplayControlsComboBox()),
              QStringList({"Vertical", "Values", "Timebase", "Trigger", "Graph", "Measure"}));
    struct Row {
        TScopePanel::TControlsItem item;
        const char* caption;
        const char* group;
        const char* focus;  // empty: focus stays where it was
    };
    // "Vertical" is in front at the start and comes last here, so every click really changes the
    // group.
    const Row rows[] = {
        {TScopePanel::ciTimebase, "Timebase", "TimebaseGroupBox", "TimebaseTimePerDivComboBox"},
        {TScopePanel::ciValues, "Values", "ValuesGroupBox", ""},
        {TScopePanel::ciTrigger, "Trigger", "TriggerGroupBox", "TriggerGroupBox"},
        {TScopePanel::ciGraph, "Graph", "GraphGroupBox", ""},
        {TScopePanel::ciMeasure, "Measure", "MeasureGroupBox", ""},
        {TScopePanel::ciVertical, "Vertical", "VerticalGroupBox", "VerticalChannelComboBox"}};
    ASSERT_EQ(c.controls.GroupInFront()->objectName(), "VerticalGroupBox");
    EXPECT_EQ(c.controls.DisplayControlsComboBox()->currentIndex(), 0);
    c.controls.show();
    QApplication::setActiveWindow(&c.controls);
    // Qt reports a focus widget just for an active window, so the focus checks below have to wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c.controls));
    for (const Row& row : rows) {
        // The list keeps the focus while a group without a focus of its own comes to the front.
        c.controls.DisplayControlsComboBox()->setFocus();
        QWidget* before = QApplication::focusWidget();
        ASSERT_EQ(before, c.controls.DisplayControlsComboBox());
        QPushButton* button = c.controls.Button(row.item);
        EXPECT_EQ(button->text(), row.caption);
        button->click();
        QWidget* front = c.controls.GroupInFront();
        EXPECT_EQ(front->objectName(), row.group);
        // Read as a property because the group in front is handed out as a plain QWidget.
        EXPECT_EQ(front->property("title").toString(), row.caption);
        // The enum values double as positions in the list, so reordering one means reordering the
        // other.
        EXPECT_EQ(c.controls.DisplayControlsComboBox()->currentIndex(), row.item);
        QWidget* focus = QApplication::focusWidget();
        // The names are compared as QByteArray, by content; comparing the char pointers themselves
        // would compare addresses.
        if (QByteArray(row.focus).isEmpty()) {
            EXPECT_EQ(focus, before) << row.caption;
        } else if (QByteArray(row.focus) == "TriggerGroupBox") {
            ASSERT_NE(focus, nullptr);
            // For "Trigger" it is enough that the focus lies somewhere inside the group; the test
            // does not fix on which control.
            EXPECT_TRUE(front->isAncestorOf(focus)) << focus->objectName().toStdString();
        } else {
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), row.focus);
        }
    }
    // The list brings the group of its item to the front, as its button does.
    c.Choose(c.controls.DisplayControlsComboBox(), "Graph");
    EXPECT_EQ(c.controls.GroupInFront()->objectName(), "GraphGroupBox");
}

// In every settings group, each control the user can reach is whole: no button, box, list or
// entry lies over another.
TEST(ScopeControls, NoControlLiesOverAnother) {
    Controls c;
    c.controls.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.controls));
    for (int item = 0; item < TScopePanel::ControlsItemCount; ++item) {
        c.controls.Button(TScopePanel::TControlsItem(item))->click();
        QWidget* group = c.controls.GroupInFront();
        // Lets the layout of the group just brought forward settle, so that the rectangles below
        // are final.
        QApplication::processEvents();
        std::vector<QWidget*> controls;
        // Labels and frames are left out, since they may well lie behind a control, and so are
        // controls the group itself keeps hidden.
        for (QWidget* w : group->findChildren<QWidget*>())
            if (w->isVisibleTo(group) &&
                (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                 qobject_cast<QLineEdit*>(w)))
                controls.push_back(w);
        // The controls can have different parents, so their positions are brought into the group's
        // coordinates before they are compared.
        const auto place = [group](QWidget* w) {
            return QRect(w->mapTo(group, QPoint(0, 0)), w->size());
        };
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                // A control inside another, such as the edit of an editable drop-down list,
                // overlaps it by design.
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                // intersects needs at least one shared pixel, so controls that merely touch pass.
                EXPECT_FALSE(place(a).intersects(place(b)))
                    << group->objectName().toStdString() << ": " << a->objectName().toStdString()
                    << " and " << b->objectName().toStdString();
            }
    }
}

TEST(ScopeControls, TimebaseItemsSendAndShow) {
    struct Row {
        const char* item;
        std::vector<TSent> sent;
        const char *samples, *rate, *period, *total, *autoRoll;
    };
    // Ten divisions hold 500 samples: 50 ms/div gives 0.5 s in total, 0.001 s per sample and 1000
    // samples a second. The last two packet bytes, low byte first, make 1 and 10000, which match
    // the sample periods of 1 ms and 10 s in milliseconds. The last row picks the value already
    // set, so nothing is sent.
    const Row rows[] = {
        {"50 ms", {{0x0C, 5, 0x01, 0x00}}, "500", "1000 Sa/s", "( 0.001 s/pt)", "0.5 s", ""},
        {"500 s", {{0x0C, 5, 0x10, 0x27}}, "500", "0.1 Sa/s", "( 10 s/pt)", "5000 s", "AUTO-ROLL"},
        {"0.5 s", {}, "500", "100 Sa/s", "( 0.01 s/pt)", "5 s", "AUTO-ROLL"},
    };
    for (const Row& row : rows) {
        // Built anew for each row, so that each choice starts from 0.5 s/div with no packets
        // recorded.
        Controls c;
        TTimebasePanel& t = c.controls.Timebase();
        EXPECT_TRUE(c.sent.Packets.empty()) << "start-up";
        EXPECT_EQ(t.TimePerDivComboBox()->currentText(), "0.5 s");
        EXPECT_EQ(t.AutoRollLabel()->text(), "AUTO-ROLL");
        c.Choose(t.TimePerDivComboBox(), row.item);
        EXPECT_EQ(c.sent.Packets, row.sent) << row.item;
        EXPECT_EQ(t.NbSamplesLabel()->text(), row.samples) << row.item;
        EXPECT_EQ(t.SampleRateLabel()->text(), row.rate) << row.item;
        EXPECT_EQ(t.SamplePeriodLabel()->text(), row.period) << row.item;
        EXPECT_EQ(t.TotalTimeLabel()->text(), row.total) << row.item;
        EXPECT_EQ(t.AutoRollLabel()->text(), row.autoRoll) << row.item;
    }
    Controls c;
    EXPECT_EQ(c.Items(c.controls.Timebase().TimePerDivComboBox()).size(), 13);
    // Three of the thirteen items are reached by scrolling.
    EXPECT_EQ(c.controls.Timebase().TimePerDivComboBox()->maxVisibleItems(), 10);
}

TEST(ScopeControls, VerticalPositionIsLimitedToItsScale) {
    Controls c;
    QLineEdit* edit = c.vertical.PositionEdit();
    TUpDown* upDown = c.vertical.PositionUpDown();
    EXPECT_EQ(c.vertical.ScaleComboBox()->currentText(), "2");
    EXPECT_EQ(upDown->Max(), 120);
    EXPECT_EQ(upDown->Min(), -120);
    struct Case {
        const char* typed;
        double position;
        const char* shown;
        int steps;
    };
    // At 2 V/div one step is 0.2 V: 3 V is step 15, and 0.5 V, at 2.5 steps, is rounded to 3.
    // "abc" and the empty text leave the position of the row before them in force, so the order of
    // the rows matters.
    const Case cases[] = {{"25", 24, "24", 120}, {"-25", -24, "-24", -120}, {"3", 3, "3", 15},
                          {"abc", 3, "abc", 15}, {"0.5", 0.5, "0.5", 3},    {"", 0.5, "", 3}};
    const TAnalogChannel& in1 = c.scope.Channel(0);
    for (const Case& k : cases) {
        c.Type(edit, k.typed);
        EXPECT_EQ(in1.Position(), k.position) << k.typed;
        EXPECT_EQ(edit->text(), k.shown) << k.typed;
        EXPECT_EQ(upDown->Position(), k.steps) << k.typed;
        // A volt is 20 pixels here, so 3 V puts the trace at row 101. At 24 V the row is -319: the
        // limit is one of volts, and the trace may leave the image.
        EXPECT_EQ(in1.Point(100).y(), 161 - PixelRound(k.position * 20)) << k.typed;
    }
    // The up-down steps a tenth of a division; at 0.5 V/div the range is -60 .. 60 V.
    c.Type(edit, "1");
    // From 1 V, step 5, up to step 6, which is 1.2 V.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "1.2");
    c.Choose(c.vertical.ScaleComboBox(), "0.5");
    EXPECT_EQ(upDown->Max(), 1200);
    // The new scale changes the step and not the position: 1.2 V is now 24 steps of 0.05 V.
    EXPECT_EQ(upDown->Position(), 24);
    EXPECT_EQ(in1.Scale(), 0.5);
    EXPECT_EQ(in1.ScaleIndex(), 7);
    c.Type(edit, "-70");
    EXPECT_EQ(edit->text(), "-60");
    // From the lower limit, step -1200, up to -1199, which is -59.95 V.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "-59.95");
    EXPECT_EQ(in1.Position(), -59.95);
}

TEST(ScopeControls, VerticalChannelShowsItsSettings) {
    Controls c;
    // Changed on the channel itself and before it is chosen, so the group has to read the settings
    // when the choice is made. Scale index 8 is 1 V/div, which makes -1.5 V step -15.
    c.scope.Channel(5).SetPosition(-1.5);
    c.scope.Channel(5).SetScaleIndex(8);
    c.Choose(c.vertical.ChannelComboBox(), "Out 2");
    EXPECT_EQ(c.vertical.NameEdit()->text(), "Out 2");
    EXPECT_FALSE(c.vertical.DisplayCheckBox()->isChecked());
    EXPECT_EQ(c.vertical.ScaleComboBox()->currentText(), "1");
    EXPECT_EQ(c.vertical.PositionEdit()->text(), "-1.5");
    EXPECT_EQ(c.vertical.PositionUpDown()->Position(), -15);
    EXPECT_EQ(c.vertical.PositionUpDown()->Max(), 240);
    // Channel colours are 0x00BBGGRR, so this one is cyan and not yellow.
    EXPECT_EQ(c.vertical.ColorPanelColor(), ColorFromBgr(0xFFFF00));

    // The channel starts hidden. At -1.5 V its trace lies 60 pixels below the zero row, where the
    // traces resting on zero can't cover it.
    c.vertical.DisplayCheckBox()->click();
    EXPECT_TRUE(c.scope.Channel(5).Display());
    EXPECT_TRUE(c.ColumnHas(c.controls.findChild<QWidget*>("AnalogSingleImage"), 100, 0xFFFF00));
    c.vertical.DisplayCheckBox()->click();
    EXPECT_FALSE(c.scope.Channel(5).Display());
    EXPECT_FALSE(c.ColumnHas(c.controls.findChild<QWidget*>("AnalogSingleImage"), 100, 0xFFFF00));
}

TEST(ScopeControls, ColourDialogStartsWithTheChannelsColour) {
    Controls c;
    c.scope.Channel(0).SetPosition(2);  // In 1 above "Out 1", which is drawn over it
    std::vector<QColor> offered;
    QColor answer = Qt::blue;
    bool confirm = true;
    // Takes the place of the colour dialog. It gets the colour to start with by reference, may
    // overwrite it, and returns false for "cancelled". The three locals it captures are used at
    // each click, so they have to live as long as the clicking goes on.
    c.vertical.SetColorChooser([&](QColor& color) {
        offered.push_back(color);
        if (confirm) color = answer;
        return confirm;
    });
    c.vertical.ColorPanel()->click();
    EXPECT_EQ(c.scope.Channel(0).Color(), 0xFF0000u);  // blue, 0x00BBGGRR
    EXPECT_EQ(c.vertical.ColorPanelColor(), QColor(Qt::blue));
    EXPECT_EQ(c.controls.Values().ValueLabel(0)->palette().color(QPalette::WindowText),
              QColor(Qt::blue));
    EXPECT_TRUE(c.ColumnHas(c.controls.findChild<QWidget*>("AnalogSingleImage"), 100, 0xFF0000));

    c.Choose(c.vertical.ChannelComboBox(), "Out 1");
    confirm = false;
    c.vertical.ColorPanel()->click();  // cancelled: nothing changes
    EXPECT_EQ(c.scope.Channel(4).Color(), 0x0000FFu);
    EXPECT_EQ(c.vertical.ColorPanelColor(), ColorFromBgr(0x0000FF));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], ColorFromBgr(0x008000));  // In 1's own green
    EXPECT_EQ(offered[1], ColorFromBgr(0x0000FF));  // Out 1's, not the last chosen
}

TEST(ScopeControls, NameEditReachesEveryList) {
    Controls c;
    // The trigger list is moved off "In 1", the channel to be renamed, so that a list which jumped
    // to the renamed item would be noticed.
    c.Choose(c.TriggerChannels(), "Out 1");
    c.Type(c.vertical.NameEdit(), "Probe A");
    const QStringList names({"Probe A", "In 2", "In 3", "In 4", "Out 1", "Out 2", "M1", "M2"});
    EXPECT_EQ(c.Items(c.vertical.ChannelComboBox()), names);
    EXPECT_EQ(c.Items(c.TriggerChannels()), names);
    EXPECT_EQ(c.Items(c.graph.ChannelComboBox()), names);
    EXPECT_EQ(c.vertical.ChannelComboBox()->currentIndex(), 0);
    EXPECT_EQ(c.TriggerChannels()->currentIndex(), 4);  // the trigger list keeps its selection
    EXPECT_EQ(c.controls.Values().NameLabel(0)->text(), "Probe A");
    EXPECT_EQ(c.scope.Channel(0).Name(), "Probe A");
    const TAcquisitionLog& log = c.scope.Log();
    // The header of the log has the four inputs and two outputs but not M1 and M2, and it takes
    // the new name at once.
    EXPECT_TRUE(log.CsvText().startsWith("Time, Probe A, In 2, In 3, In 4, Out 1, Out 2\r\n"));

    // The "Goes on" lists follow the renamed channel, so a move afterwards moves that channel.
    c.Choose(c.graph.ChannelComboBox(), "Out 2");
    c.Choose(c.vertical.ChannelComboBox(), "In 3");
    c.Type(c.vertical.NameEdit(), "Bridge");
    EXPECT_EQ(c.graph.ChannelComboBox()->currentText(), "Bridge");
    EXPECT_EQ(c.graph.QuadComboBox()->currentText(), "Third");
    c.Choose(c.graph.QuadComboBox(), "First");
    // "Bridge" joins behind the channel already on the first graph, and the third keeps only "In
    // 4".
    EXPECT_EQ(c.NamesIn(c.scope.Graphs().Quad(0)), QStringList({"Probe A", "Bridge"}));
    EXPECT_EQ(c.NamesIn(c.scope.Graphs().Quad(2)), QStringList({"In 4"}));
    EXPECT_EQ(c.NamesIn(c.scope.Graphs().Quad(3)), QStringList({"Out 1", "Out 2", "M1", "M2"}));
}

TEST(ScopeControls, QuadLayoutWithTheDefaultPlacement) {
    Controls c;
    auto* quad = c.graph.TypeGroup()->button(gkQuad);
    EXPECT_EQ(quad->text(), "Quad");
    quad->click();
    EXPECT_EQ(c.controls.Screens().LayoutShown(), gkQuad);
    EXPECT_EQ(c.scope.Graphs().CurrentKind(), gkQuad);
    TScopeGraphs& graphs = c.scope.Graphs();
    EXPECT_EQ(c.NamesIn(graphs.Quad(0)), QStringList({"In 1"}));
    EXPECT_EQ(c.NamesIn(graphs.Quad(1)), QStringList({"In 2"}));
    EXPECT_EQ(c.NamesIn(graphs.Quad(2)), QStringList({"In 3", "In 4"}));
    EXPECT_EQ(c.NamesIn(graphs.Quad(3)), QStringList({"Out 1", "Out 2", "M1", "M2"}));
    for (const TAnalogChannel* channel : c.scope.Channels()) {
        // The scale is a quarter of the 40 pixels of the single layout, and 41 is the zero row of
        // an 81 pixel image (81 / 2 + 1). Each channel takes it, hidden or not.
        EXPECT_EQ(channel->PixelsPerYDiv(), 10.0);
        EXPECT_EQ(channel->YCentre(), 41);
    }
    QWidget* first = c.controls.findChild<QWidget*>("AnalogQuad1Image");
    QWidget* fourth = c.controls.findChild<QWidget*>("AnalogQuad4Image");
    ASSERT_TRUE(first->isVisibleTo(&c.controls));
    EXPECT_TRUE(c.ColumnHas(first, 100, 0x008000));   // In 1, green
    EXPECT_FALSE(c.ColumnHas(first, 100, 0x0000FF));  // Out 1 is not there
    EXPECT_TRUE(c.ColumnHas(fourth, 100, 0x0000FF));  // Out 1, red
    EXPECT_FALSE(c.ColumnHas(fourth, 100, 0x008000));
    // The trigger's marker sits on the graph of the trigger channel.
    EXPECT_EQ(graphs.TriggerImage(), &graphs.Quad(0));

    // Going back has to restore the channel scale and send the trigger marker back to the single
    // image.
    c.graph.TypeGroup()->button(gkSingle)->click();
    EXPECT_EQ(c.scope.Channel(0).PixelsPerYDiv(), 40.0);
    EXPECT_EQ(graphs.TriggerImage(), &graphs.Single());
}

TEST(ScopeControls, ChannelsMoveBetweenDualGraphs) {
    Controls c;
    TScopeGraphs& graphs = c.scope.Graphs();
    c.Choose(c.graph.ChannelComboBox(), "In 2");
    // The two lists show where the chosen channel lies now, in both layouts, whichever layout is
    // on the screen.
    EXPECT_EQ(c.graph.DualComboBox()->currentText(), "Top");
    EXPECT_EQ(c.graph.QuadComboBox()->currentText(), "Second");
    c.Choose(c.graph.DualComboBox(), "Bottom");
    EXPECT_EQ(c.scope.Channel(1).DualIndex(), 1);
    EXPECT_EQ(c.NamesIn(graphs.Dual(0)), QStringList({"In 1", "In 3", "In 4"}));
    // "In 2" is removed from the top graph and added at the end of the bottom one.
    EXPECT_EQ(c.NamesIn(graphs.Dual(1)), QStringList({"Out 1", "Out 2", "M1", "M2", "In 2"}));

    // Moving the trigger channel while the single layout shows sends the marker to the dual
    // image that now holds it, until the trigger channel or the layout is chosen again.
    c.Choose(c.graph.ChannelComboBox(), "In 1");
    c.Choose(c.graph.DualComboBox(), "Bottom");
    EXPECT_EQ(graphs.TriggerImage(), &graphs.Dual(1));
    c.graph.TypeGroup()->button(gkDual)->click();
    EXPECT_EQ(graphs.TriggerImage(), &graphs.Dual(1));
    QWidget* bottom = c.controls.findChild<QWidget*>("AnalogDual2Image");
    // "In 1" joined the bottom graph last, and its green shows although "Out 1" rests on the same
    // zero row.
    EXPECT_TRUE(c.ColumnHas(bottom, 100, 0x008000));
    EXPECT_FALSE(c.ColumnHas(c.controls.findChild<QWidget*>("AnalogDual1Image"), 100, 0x008000));
    // In the dual layout the marker follows the trigger channel as soon as that channel moves.
    c.Choose(c.graph.DualComboBox(), "Top");
    EXPECT_EQ(graphs.TriggerImage(), &graphs.Dual(0));
}

TEST(ScopeControls, GridOnAllSevenGraphs) {
    Controls c;
    // A trace on the zero row could cover the centre line that is checked below.
    for (TAnalogChannel* channel : c.scope.Channels()) channel->SetDisplay(false);
    // The grid starts switched on; this one click turns it off on the single, both dual and all
    // four quad graphs, whichever of them is showing.
    c.graph.GridCheckBox()->click();
    TScopeGraphs& graphs = c.scope.Graphs();
    EXPECT_FALSE(graphs.Single().Grid());
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(graphs.Dual(i).Grid());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(graphs.Quad(i).Grid());
    const QImage shot = c.controls.findChild<QWidget*>("AnalogSingleImage")->grab().toImage();
    EXPECT_EQ(shot.pixel(50, 20), 0xFFC0C0C0u);   // no grid line
    EXPECT_EQ(shot.pixel(25, 160), 0xFF808080u);  // the centre line stays
}

TEST(ScopeControls, ValuesShowTheIntake) {
    Controls c;
    // A packet for the second output, which is channel 5. Its data bytes, low byte first, make
    // 0x7FFF, the largest positive 16-bit value, and come out as 10.000.
    TPacket p;
    p.Command = 0x51;
    p.Parameter1 = 1;
    p.Parameter2 = 0xFF;
    p.Parameter3 = 0x7F;
    c.scope.Intake().AnalogIntake(p);
    // The text is there as soon as the intake returns; the label waits for the next refresh, so
    // the event loop has to run first.
    EXPECT_EQ(c.controls.Values().ValueText(5), "10.000");
    QLabel* label = c.controls.Values().ValueLabel(5);
    EXPECT_TRUE(QTest::qWaitFor([label] { return label->text() == "10.000"; }, 1000));
}

TEST(ScopeControls, GraphsAreDrawnAtTheSizeTheirScreensGive) {
    // The screens at twice their design width and twice their height: in every layout each
    // image is drawn at the size it is shown, its grid and its channels' traces scaled to it.
    Controls c;
    c.controls.show();
    // Sizes are given out by the layout once the window is on the screen, and the loop below works
    // from them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.controls));
    // The group grows by what the screens lack until its layout gives them that size.
    const QSize target(1002, 654);
    // One resize may not be enough, as the layout can hand part of the growth to other groups.
    // Each round adds what is still lacking, and the limit of four keeps a layout that never gets
    // there from looping for ever.
    for (int i = 0; i < 4 && c.controls.Screens().size() != target; ++i) {
        c.controls.resize(c.controls.size() + target - c.controls.Screens().size());
        QApplication::processEvents();
    }
    ASSERT_EQ(c.controls.Screens().size(), target);
    TScopeGraphs& graphs = c.scope.Graphs();
    struct Case {
        TGraphKind kind;
        const char* image;
        TMyGraph* graph;
        int channel;  // drawn last at the zero row
        uint32_t color;
        int minHeight;
    };
    // The heights are twice the design heights of 321, 161 and 81. They are lower bounds, because
    // the layout may give an image a few pixels more. Where two traces share the zero row, the
    // channel named is the one left visible.
    const Case cases[] = {{gkSingle, "AnalogSingleImage", &graphs.Single(), 4, 0x0000FF, 642},
                          {gkDual, "AnalogDual1Image", &graphs.Dual(0), 0, 0x008000, 322},
                          {gkDual, "AnalogDual2Image", &graphs.Dual(1), 4, 0x0000FF, 322},
                          {gkQuad, "AnalogQuad1Image", &graphs.Quad(0), 0, 0x008000, 162},
                          {gkQuad, "AnalogQuad4Image", &graphs.Quad(3), 4, 0x0000FF, 162}};
    for (const Case& k : cases) {
        c.graph.TypeGroup()->button(k.kind)->click();
        QWidget* image = c.controls.findChild<QWidget*>(k.image);
        ASSERT_TRUE(image->isVisible()) << k.image;
        const QSize size = image->size();
        EXPECT_EQ(size.width(), 1002) << k.image;
        EXPECT_GE(size.height(), k.minHeight) << k.image;
        EXPECT_EQ(k.graph->Image().size(), size) << k.image;
        const TAnalogChannel& channel = c.scope.Channel(k.channel);
        // The same rule as at design size, where 321 / 2 + 1 gives 161.
        EXPECT_EQ(channel.YCentre(), size.height() / 2 + 1) << k.image;
        // Ten divisions span the 1001 steps between the first and last of 1002 columns.
        EXPECT_DOUBLE_EQ(channel.PixelsPerXDiv(), 100.1) << k.image;
        const QImage shot = image->grab().toImage();
        // Five divisions of 100.1 pixels end at 500.5, so the line is at column 501; two columns
        // on there is background again.
        EXPECT_EQ(shot.pixel(501, 30), 0xFF808080u) << k.image;  // the middle vertical line
        EXPECT_EQ(shot.pixel(503, 30), 0xFFC0C0C0u) << k.image;
        // Column 333 lies between two vertical grid lines, so the colour found there on the zero
        // row is the trace's.
        EXPECT_EQ(shot.pixel(333, channel.YCentre()), RgbFromBgr(k.color)) << k.image;
    }
}

// A trace handed in from another window (a recording under review) joins the list and lies on
// the first graph of each layout at the volts per division of that graph's first channel; a
// fifth is refused to the user. "Add as reference" takes the channel the "Vertical" group edits.
TEST(ScopeControls, ReferencesFromElsewhereAndFromTheVerticalChannel) {
    QStringList errors;
    // Collects the messages meant for the user. The lambda writes to a local list, so the former
    // reporter is put back at the end, before that list is gone.
    const ErrorReporter previous = SetErrorReporter([&](const QString& m) { errors << m; });
    Controls c;
    TReferencesPanel& panel = c.controls.References();
    TReferenceTrace trace;
    trace.Name = QStringLiteral("Yesterday 14:02");
    trace.Color = 0x00FF00;
    trace.SamplePeriod = 0.01;
    // 501 samples of 0.01 s cover 5 s, the ten divisions of the 0.5 s/div start timebase. Each
    // sample then falls on its own column, 0 to 500.
    trace.Volts.assign(501, 2.0f);
    panel.AddReference(trace);
    ASSERT_EQ(c.scope.References().Count(), 1);
    // -1 marks a reference that came from none of this scope's channels.
    EXPECT_EQ(c.scope.References().At(0).Channel, -1);
    EXPECT_EQ(Controls::Items(panel.ReferenceComboBox()), QStringList{"Yesterday 14:02"});
    EXPECT_TRUE(panel.DisplayCheckBox()->isChecked());

    // "In 1" at 1 V/div on the single graph; "Out 1" (2 V/div) leads the bottom dual graph.
    Controls::Choose(c.vertical.ScaleComboBox(), "1");
    struct Case {
        TGraphKind kind;
        TMyGraph* graph;
        int row;  // of 2 V
    };
    TScopeGraphs& graphs = c.scope.Graphs();
    // At 1 V/div, 2 V is two divisions: 80 pixels above row 161 on the single graph, and 40 above
    // row 81 on the dual graph, where a division has 20 pixels.
    for (const Case& k :
         {Case{gkSingle, &graphs.Single(), 161 - 80}, Case{gkDual, &graphs.Dual(0), 81 - 40}}) {
        std::vector<TUnderlayTrace> under;
        c.scope.References().UnderlayFor(*k.graph, under);
        ASSERT_EQ(under.size(), 1u) << k.kind;
        EXPECT_EQ(under[0].Points.front(), QPoint(0, k.row)) << k.kind;
        EXPECT_EQ(under[0].Points.back(), QPoint(500, k.row)) << k.kind;
    }

    Controls::Choose(c.vertical.ChannelComboBox(), "Out 1");
    panel.AddButton()->click();
    ASSERT_EQ(c.scope.References().Count(), 2);
    EXPECT_EQ(c.scope.References().At(1).Channel, 4);
    // The reference just added is selected, and its name is made of its place in the list and the
    // name of its channel.
    EXPECT_EQ(panel.ReferenceComboBox()->currentText(), "Ref 2: Out 1");
    // Two references are there already, so the first two of these three fill the list and the
    // third is refused with one message, leaving the count at four.
    trace.Volts.assign(10, 1.0f);
    for (int i = 0; i < 3; ++i) panel.AddReference(trace);
    EXPECT_EQ(c.scope.References().Count(), 4);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("The scope keeps at most 4 references"))
        << errors[0].toStdString();
    SetErrorReporter(previous);
}
