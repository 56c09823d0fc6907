// The "Spectrum" window on the simulated board's generator wired back to input 1 and with the
// output off, and "Send to Phasors" from a measured square.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/readingtext.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/phasorworkbench.h"
#include "phasors/ui/phasorspage.h"
#include "scope/measure/spectrumpainter.h"
#include "scope/ui/spectrumwindow.h"
#include "scopewindowfixture.h"

namespace {

// The level in dBV of a sine of this amplitude: its RMS value, amplitude / sqrt(2), against 1 V.
// For 2 V that is 20 log10(1.414), about 3.01.
double Dbv(double amplitude) { return 20 * std::log10(amplitude / std::sqrt(2.0)); }

}  // namespace

// Adds the two steps the spectrum tests share: Acquire fills the scope from the generator, then
// Spectrum opens the window on one channel and source. Acquire comes first, since the spectrum is
// read from the frames it leaves behind.
class SpectrumWindowTest : public ScopeWindowTest {
protected:
    // The generator's output 1 as the user sets it, then an acquisition of `frames` frames.
    void Acquire(const QString& function, double hertz, double volts, const QString& timePerDiv,
                 int frames) {
        Choose("FGFunctionComboBox", function);
        Type("FGFrequencyEdit", QString::number(hertz));
        Type("FGAmplitudeEdit", QString::number(volts));
        Click("FGUpdateBtn");
        Click("FGStartBtn");
        ASSERT_TRUE(
            WaitUntil([this] { return Find<QLabel>("FGOutputValueLabel")->text() == "On"; }));
        Choose("TimebaseTimePerDivComboBox", timePerDiv);
        ChooseRadio("TriggerModeRadioGroup", "Roll");
        const int64_t before = IntakeAccepted();
        Click("AcquisitionStartBtn");
        // A frame is six packets, four inputs and two outputs, so 560 frames are 3360 packets,
        // more than the 501 points of a screen need. Counting from before leaves out packets of an
        // earlier run.
        ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() - before >= 6 * frames; }, 30000));
        Click("AcquisitionStopBtn");
        // Packets may still be on the line after Stop; waiting for the counts to meet keeps the
        // data from changing while a test reads it.
        ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    }
    TSpectrumWindow& Spectrum(const QString& channel, const QString& source) {
        TSpectrumWindow& window = *form->SpectrumWindow();
        window.show();
        window.ChannelComboBox()->setCurrentIndex(window.ChannelComboBox()->findText(channel));
        window.SourceComboBox()->setCurrentIndex(window.SourceComboBox()->findText(source));
        // Refreshing here lets the caller read the result at once, without running the event loop.
        window.Refresh();
        return window;
    }
};

TEST_F(SpectrumWindowTest, ASineOnScreenShowsItsFrequencyAndLevel) {
    Connect();
    // 0.5 s/div: 501 samples 10 ms apart, ten periods of 2 Hz.
    Acquire("Sine", 2.0, 2.0, "0.5 s", 560);
    TSpectrumWindow& window = Spectrum("In 1", "On screen");
    const TSpectrum& s = window.Spectrum();
    ASSERT_TRUE(s.HasPeak);
    EXPECT_DOUBLE_EQ(s.SampleRate, 100.0);
    EXPECT_NEAR(s.Peak.Hz, 2.0, s.BinHz);
    EXPECT_NEAR(s.Peak.Dbv, Dbv(2.0), 0.5);
    EXPECT_TRUE(window.PeakLabel()->text().startsWith(
        QStringLiteral("Peak: ") + QuantityReading(s.Peak.Hz, QStringLiteral("Hz")) + ", "))
        << window.PeakLabel()->text().toStdString();
    // The trace in the channel's green, the peak's marker in red.
    const QImage& image = window.Image();
    bool green = false, red = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            green = green || image.pixel(x, y) == qRgb(0, 0x80, 0);
            red = red || image.pixel(x, y) == qRgb(0xFF, 0, 0);
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
}

TEST_F(SpectrumWindowTest, ASquareShowsItsThirdAndFifthHarmonics) {
    Connect();
    Acquire("Square", 2.0, 2.0, "0.5 s", 560);
    const TSpectrum& s = Spectrum("In 1", "On screen").Spectrum();
    ASSERT_TRUE(s.HasPeak);
    ASSERT_GE(s.Harmonics.size(), 5u);
    EXPECT_NEAR(s.Peak.Hz, 2.0, s.BinHz);
    // Harmonics[n - 1] is the nth harmonic, whose amplitude in a square is 1/n of the fundamental:
    // 20 log10(1/3) is -9.5 dB and 20 log10(1/5) is -14.0 dB.
    EXPECT_NEAR(s.Harmonics[2].Dbv - s.Peak.Dbv, -9.5, 0.5);
    EXPECT_NEAR(s.Harmonics[4].Dbv - s.Peak.Dbv, -14.0, 0.5);
}

TEST_F(SpectrumWindowTest, WithTheSignalOffNoToneIsNamed) {
    Connect(250000);
    // The generator's output off: In 1 reads a flat line, In 4 the board's few steps of noise.
    Choose("TimebaseTimePerDivComboBox", "0.1 s");
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    const int64_t before = IntakeAccepted();
    Click("AcquisitionStartBtn");
    ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() - before >= 6 * 560; }, 30000));
    Click("AcquisitionStopBtn");
    ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    for (const char* channel : {"In 1", "In 4"}) {
        SCOPED_TRACE(channel);
        TSpectrumWindow& window = Spectrum(channel, "On screen");
        const TSpectrum& s = window.Spectrum();
        ASSERT_GT(s.Dbv.size(), 100u);
        EXPECT_FALSE(s.HasPeak) << s.Peak.Hz << " Hz, " << s.Peak.Dbv << " dBV";
        EXPECT_TRUE(s.Harmonics.empty());
        EXPECT_TRUE(window.PeakLabel()->text().startsWith(QStringLiteral("Peak: no tone (")))
            << qPrintable(window.PeakLabel()->text());
        const std::vector<TSpectrumLabel> labels =
            TSpectrumPainter::Labels(window.Image().size(), s);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].Text, QStringLiteral("no tone"));
        EXPECT_FALSE(window.SendToPhasorsBtn()->isEnabled());
    }
}

TEST_F(SpectrumWindowTest, SendToPhasorsOfAMeasuredSquareFitsTheWorkbenchAsTheSquarePreset) {
    Connect(250000);
    // The "Square" preset's magnitudes and angles, as the "Phasors" page shows them.
    Choose("WaveformComboBox", "Square");
    const TPhasorGridTexts& grid = form->PhasorsPanel()->PhasorGrid();
    std::array<double, 26> magnitudes{}, degrees{};
    for (int k = 1; k <= 25; ++k) {
        magnitudes[k] = grid.Cell(1, k + 1).toDouble();
        degrees[k] = grid.Cell(2, k + 1).toDouble();
    }
    ASSERT_NEAR(magnitudes[1], 2 / std::numbers::pi, 0.001);

    // 0.1 s/div: 500 frames a second; the last 4096 hold eight periods of a 1 Hz, 5 V square.
    Acquire("Square", 1.0, 5.0, "0.1 s", 4200);
    TSpectrumWindow& window = Spectrum("In 1", "Last 4096");
    ASSERT_TRUE(window.Spectrum().HasPeak);
    EXPECT_NEAR(window.Spectrum().SampleRate, 500.0, 1e-9);
    ASSERT_TRUE(window.SendToPhasorsBtn()->isEnabled());
    QTest::mouseClick(window.SendToPhasorsBtn(), Qt::LeftButton);

    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), TCorvaneForm::pgPhasors);
    EXPECT_EQ(Find<QComboBox>("WaveformComboBox")->currentText(), "Custom Phasors");
    // The wave on the page's time plot, over its first period, peaks at 1.
    Find<QSlider>("TimeTrackBar")->setValue(TPhasorWorkbench::StepsPerPeriod - 1);
    const TPhasorWorkbench::TimeArray& wave = form->PhasorsPanel()->Workbench().TimeValues();
    double peak = 0.0;
    for (int n = 0; n < TPhasorWorkbench::StepsPerPeriod; ++n)
        peak = std::max(peak, std::abs(wave[n]));
    EXPECT_NEAR(peak, 1.0, 0.02);
    // The harmonics in the preset's ratios and at its angles.
    const double fundamental = grid.Cell(1, 2).toDouble();
    for (int k = 1; k <= 25; ++k) {
        SCOPED_TRACE(k);
        const double ratio = grid.Cell(1, k + 1).toDouble() / fundamental;
        const double presetRatio = magnitudes[k] / magnitudes[1];
        if (magnitudes[k] > 0.01) {
            EXPECT_NEAR(ratio, presetRatio, 0.05 * presetRatio);
            // Angles of 180 and -180 are one.
            const double turn = std::remainder(grid.Cell(2, k + 1).toDouble() - degrees[k], 360.0);
            EXPECT_NEAR(turn, 0.0, 5.0);
        } else {
            EXPECT_LT(ratio, 0.05);
        }
    }
    // The page says by how much: the fundamental in volts is that of a 5 V square, 4 / pi * 5.
    auto* scale = Find<QLabel>("MeasuredScaleLabel");
    ASSERT_TRUE(scale->isVisible());
    const QRegularExpressionMatch volts =
        QRegularExpression(QStringLiteral("^scaled by 1 / (\\d+)\\D(\\d\\d) V$"))
            .match(scale->text());
    ASSERT_TRUE(volts.hasMatch()) << qPrintable(scale->text());
    const double divisor = volts.captured(1).toDouble() + volts.captured(2).toDouble() / 100;
    EXPECT_NEAR(divisor * fundamental, 4 / std::numbers::pi * 5.0,
                0.03 * 4 / std::numbers::pi * 5.0);
}
