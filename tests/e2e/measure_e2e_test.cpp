// The "Measure" group of the main window against the simulated board's generator.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "base/numberformat.h"
#include "scope/livescope.h"
#include "scope/measure/scopemeasure.h"
#include "scope/ui/measurementsview.h"
#include "scopewindowfixture.h"
#include "support/readingvalue.h"

namespace {

double Number(const QLabel* label) { return ReadingValue(label->text()); }

}  // namespace

// A 5 V sine at 2 Hz on "Out 1" (and wired back to "In 1") at 0.5 s/div: ten periods on the
// screen of 501 samples taken every 10 ms.
TEST_F(ScopeWindowTest, MeasureGroupReadsTheGeneratorsSine) {
    Connect();
    SetSineOnOutput1(2.0, 5.0);
    ASSERT_EQ(Find<QComboBox>("TimebaseTimePerDivComboBox")->currentText(), "0.5 s");
    Click("MeasureButton");
    auto* view = form->findChild<TMeasurementsView*>("MeasurementsView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    Click("AcquisitionStartBtn");
    // More than a screen of frames (six packets each).
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() >= 6 * 560; }, 30000));
    Click("AcquisitionStopBtn");
    // Every packet taken, and the rolling screen redrawn with the last of them.
    ASSERT_TRUE(WaitUntil(
        [this] { return IntakeAccepted() == BoardStreamed() && !Scope().Intake().RedrawWaiting(); },
        5000));
    // Once stopped, the measurements show the screen as it was left.
    const unsigned redraws = Scope().Graphs().Redraws();
    Pump(2 * TScopeMeasure::UpdateIntervalMs);
    ASSERT_EQ(Scope().Graphs().Redraws(), redraws);

    using V = TMeasurementsView;
    for (int slot : {0, 4}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(view->Block(slot)->isVisible());
        EXPECT_NEAR(Number(view->ValueLabel(slot, V::miPeakToPeak)), 10.0, 0.1);
        EXPECT_NEAR(Number(view->ValueLabel(slot, V::miRms)), 3.54, 0.0354);
        EXPECT_NEAR(Number(view->ValueLabel(slot, V::miFrequency)), 2.0, 0.02);
        EXPECT_NEAR(Number(view->ValueLabel(slot, V::miPeriod)), 0.5, 0.005);
        EXPECT_NEAR(Number(view->ValueLabel(slot, V::miDuty)), 50.0, 1.0);
        EXPECT_NEAR(Number(view->ValueLabel(slot, V::miMean)), 0.0, 0.05);
        EXPECT_TRUE(view->ValueLabel(slot, V::miMax)->text().endsWith(" V"));
        EXPECT_TRUE(view->ValueLabel(slot, V::miFrequency)->text().endsWith(" Hz"));
        EXPECT_TRUE(view->ValueLabel(slot, V::miPeriod)->text().endsWith("ms"));
    }
    // The other channels are not displayed.
    EXPECT_FALSE(view->Block(2)->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
