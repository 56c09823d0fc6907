// Reference traces from the live scope's screen, in the main window against the simulated board.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <algorithm>

#include "scope/channels/analogchannel.h"
#include "scope/engine/scopegraphs.h"
#include "scope/livescope.h"
#include "scope/reference/referencetraces.h"
#include "scopewindowfixture.h"

// A 1 Hz sine on "Out 1", wired back to "In 1", triggered at 0.2 s/div: every screen starts at
// the same phase. The screen kept as a reference lies on the screens that follow, point for
// point, so the live trace hides it whole; hidden or shown, the picture is the same. The
// reference stays until removed, and a fifth is refused with a message.
TEST_F(ScopeWindowTest, AReferenceFromTheScreenLiesOnTheLiveTraceAsTheSignalGoesOn) {
    Connect();
    SetSineOnOutput1(1.0, 5.0);
    Choose("TimebaseTimePerDivComboBox", "0.2 s");
    ChooseRadio("TriggerModeRadioGroup", "Normal");
    const TAnalogChannel& in1 = Scope().Channel(0);
    TReferenceTraces& refs = Scope().References();
    ASSERT_EQ(Find<QComboBox>("VerticalChannelComboBox")->currentText(), "In 1");
    auto* list = Find<QComboBox>("ReferenceComboBox");
    auto* display = Find<QCheckBox>("ReferenceDisplayCheckBox");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(display->isEnabled());

    int start = in1.Start();
    Click("AcquisitionStartBtn");
    ASSERT_TRUE(WaitUntil([&] { return in1.Start() != start; }));
    start = in1.Start();
    Click("AddReferenceBtn");
    ASSERT_EQ(refs.Count(), 1);
    EXPECT_EQ(list->currentText(), "Ref 1: In 1");
    EXPECT_TRUE(display->isChecked());
    // Two screens later the same sine goes on.
    for (int screen = 0; screen < 2; ++screen) {
        ASSERT_TRUE(WaitUntil([&] { return in1.Start() != start; }));
        start = in1.Start();
    }
    Click("AcquisitionStopBtn");
    Pump(200);

    TMyGraph& single = Scope().Graphs().Single();
    std::vector<TUnderlayTrace> under;
    refs.UnderlayFor(single, under);
    ASSERT_EQ(under.size(), 1u);
    const std::vector<QPoint> live(in1.Points(), in1.Points() + in1.NbPoints());
    EXPECT_EQ(under[0].Points, live);
    const auto [low, high] = std::minmax_element(live.begin(), live.end(),
                                                 [](QPoint a, QPoint b) { return a.y() < b.y(); });
    EXPECT_GT(high->y() - low->y(), 190);  // 10 V peak to peak at 20 pixels a volt
    const QImage shown = single.Image();
    Click("ReferenceDisplayCheckBox");
    EXPECT_FALSE(refs.At(0).Display);
    EXPECT_EQ(single.Image(), shown);

    // Three more from the screen; a fifth is refused and the list keeps four.
    for (int i = 0; i < 4; ++i) Click("AddReferenceBtn");
    EXPECT_EQ(refs.Count(), 4);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), "Ref 4: In 1");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0],
              "The scope keeps at most 4 references: remove one before adding \"Ref 5: In 1\".");
    // The one chosen goes; the list shows the next.
    list->setCurrentIndex(0);
    list->activated(0);
    EXPECT_FALSE(display->isChecked());
    Click("ReferenceRemoveBtn");
    EXPECT_EQ(refs.Count(), 3);
    EXPECT_EQ(list->currentText(), "Ref 2: In 1");
    EXPECT_TRUE(display->isChecked());
}
