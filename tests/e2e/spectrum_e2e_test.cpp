// The "Spectrum" window on the simulated board's generator wired back to input 1 and with the
// output off, and "Send to Phasors" from a measured square.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "phasors/phasorgridtexts.h"
#include "phasors/spectrumpainter.h"
#include "phasors/ui/phasorspage.h"
#include "phasors/ui/spectrumwindow.h"
#include "scopewindowfixture.h"

namespace {

double Dbv(double amplitude) { return 20 * std::log10(amplitude / std::sqrt(2.0)); }

}  // namespace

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
        ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() - before >= 6 * frames; }, 30000));
        Click("AcquisitionStopBtn");
        ASSERT_TRUE(WaitUntil([this] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    }
    TSpectrumWindow& Spectrum(const QString& channel, const QString& source) {
        TSpectrumWindow& window = *form->SpectrumWindow();
        window.show();
        window.ChannelComboBox()->setCurrentIndex(window.ChannelComboBox()->findText(channel));
        window.SourceComboBox()->setCurrentIndex(window.SourceComboBox()->findText(source));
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
        QStringLiteral("Peak: %1 Hz").arg(s.Peak.Hz, 0, 'f', 3)));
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

TEST_F(SpectrumWindowTest, SendToPhasorsFromAMeasuredSquareGivesTheSquarePreset) {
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

    // 0.1 s/div: 500 frames a second; the last 4096 hold eight periods of a 1 Hz square of the
    // preset's height, 0.5 V.
    Acquire("Square", 1.0, 0.5, "0.1 s", 4200);
    TSpectrumWindow& window = Spectrum("In 1", "Last 4096");
    ASSERT_TRUE(window.Spectrum().HasPeak);
    EXPECT_NEAR(window.Spectrum().SampleRate, 500.0, 1e-9);
    QTest::mouseClick(window.SendToPhasorsBtn(), Qt::LeftButton);

    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), TCorvaneForm::pgPhasors);
    EXPECT_EQ(Find<QComboBox>("WaveformComboBox")->currentText(), "Custom Phasors");
    for (int k = 1; k <= 25; ++k) {
        SCOPED_TRACE(k);
        const double measured = grid.Cell(1, k + 1).toDouble();
        if (magnitudes[k] > 0.01) {
            EXPECT_NEAR(measured, magnitudes[k], 0.05 * magnitudes[k]);
            // Angles of 180 and -180 are one.
            const double turn = std::remainder(grid.Cell(2, k + 1).toDouble() - degrees[k], 360.0);
            EXPECT_NEAR(turn, 0.0, 5.0);
        } else {
            EXPECT_LT(measured, 0.05 * magnitudes[1]);
        }
    }
}
