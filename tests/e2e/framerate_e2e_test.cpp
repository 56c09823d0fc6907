// The frames the board really streams, counted against what the timebase asks, on the simulated
// board behind lines of two speeds.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>

#include "base/numberformat.h"
#include "scope/livescope.h"
#include "scope/measure/scopemeasure.h"
#include "scope/record/acquisitionlog.h"
#include "scope/ui/measurementsview.h"
#include "scope/ui/spectrumwindow.h"
#include "scopewindowfixture.h"
#include "support/readingvalue.h"

namespace {

double Number(const QLabel* label) { return ReadingValue(label->text()); }

}  // namespace

// 115200 baud carries 384 frames a second; 0.1 s/div asks for 500.
TEST_F(ScopeWindowTest, AtTheDefaultLineSpeedAFastTimebaseIsCountedAndSaidSo) {
    Connect();
    SetSineOnOutput1(2.0, 5.0);
    Choose("TimebaseTimePerDivComboBox", "0.1 s");
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    Click("MeasureButton");
    auto* graph = Find<QWidget>("AnalogSingleImage");
    const QRect graphPlace(graph->mapTo(form.get(), QPoint(0, 0)), graph->size());
    const QSize windowSize = form->size();
    Click("AcquisitionStartBtn");
    const TFrameRate& rate = Scope().FrameRate();
    ASSERT_TRUE(WaitUntil([&rate] { return rate.Short(); }, 10000));
    // The warnings move nothing, in the "Timebase" group either.
    Click("TimebaseButton");
    Pump(100);
    EXPECT_EQ(QRect(graph->mapTo(form.get(), QPoint(0, 0)), graph->size()), graphPlace);
    EXPECT_EQ(form->size(), windowSize);
    Click("MeasureButton");

    // The count against the frames the board really sent over the same seconds.
    QElapsedTimer clock;
    clock.start();
    const int64_t before = BoardStreamed();
    Pump(3000);
    const double sent = (BoardStreamed() - before) / 6.0 * 1000.0 / clock.elapsed();
    EXPECT_NEAR(rate.Counted(), sent, 0.02 * sent);

    auto* notice = Find<QLabel>("FrameRateNotice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains("needs 500")) << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains("250000 baud"));
    EXPECT_EQ(Find<QLabel>("FrameRateWarningLabel")->text(), notice->text());

    Click("AcquisitionStopBtn");
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    Pump(2 * TScopeMeasure::UpdateIntervalMs);
    // The 2 Hz sine reads 2 Hz: each frame stands for 1/384 s, not for the 2 ms the timebase asks.
    auto* view = form->findChild<TMeasurementsView*>("MeasurementsView");
    ASSERT_NE(view, nullptr);
    for (int slot : {0, 4}) {
        EXPECT_NEAR(Number(view->ValueLabel(slot, TMeasurementsView::miFrequency)), 2.0, 0.02)
            << slot;
        EXPECT_NEAR(Number(view->ValueLabel(slot, TMeasurementsView::miPeriod)), 0.5, 0.005)
            << slot;
    }
    // "&Save" writes each row at the time its frame stands for.
    const QList<QByteArray> saved = form->LiveScope().Log().CsvText().split('\n');
    ASSERT_GT(saved.size(), 502);
    EXPECT_NEAR(saved[501].left(saved[501].indexOf(',')).toDouble(), 500 / rate.Counted(), 1e-9);
    // So does the spectrum's frequency axis.
    TSpectrumWindow& spectrum = *form->SpectrumWindow();
    spectrum.show();
    spectrum.Refresh();
    EXPECT_NEAR(spectrum.Spectrum().SampleRate, rate.Counted(), 1e-9);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ScopeWindowTest, FramesThatKeepUpMarkNothing) {
    Connect(250000);
    Choose("TimebaseTimePerDivComboBox", "0.5 s");
    Click("AcquisitionStartBtn");
    const TFrameRate& rate = Scope().FrameRate();
    ASSERT_TRUE(WaitUntil([&rate] { return rate.Settled(); }, 10000));
    Pump(1500);
    EXPECT_NEAR(rate.Counted(), 100.0, 2.0);
    EXPECT_FALSE(rate.Short());
    EXPECT_EQ(rate.TimeScale(), 1.0);
    EXPECT_FALSE(Find<QLabel>("FrameRateNotice")->isVisible());
    EXPECT_TRUE(Find<QLabel>("FrameRateWarningLabel")->text().isEmpty());
    Click("AcquisitionStopBtn");
}
