// Where the spectrum's picture writes its texts: the peak's or "no tone", and the harmonics'
// numbers, none over another.
#include "scope/measure/spectrumpainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const QSize ImageSize(561, 321);  // the "Spectrum" window's picture

// A tone and its harmonics 2 .. 5, each `belowDb` under the one before, over a floor at -100 dBV.
TSpectrum Tone(double rate, double hz, double dbv, double belowDb) {
    TSpectrum s;
    s.SampleRate = rate;
    s.BinHz = rate / 512;
    s.Dbv.assign(257, -100.0);
    s.NoiseDbv = -100.0;
    s.HasPeak = true;
    for (int number = 1; number <= 5; ++number) {
        TSpectrumHarmonic h;
        h.Number = number;
        h.Hz = number * hz;
        h.Dbv = dbv - (number - 1) * belowDb;
        h.Amplitude = std::sqrt(2.0) * std::pow(10.0, h.Dbv / 20);
        s.Harmonics.push_back(h);
        s.Dbv[std::lround(h.Hz / s.BinHz)] = h.Dbv;
    }
    s.Peak = s.Harmonics.front();
    return s;
}

std::vector<double> Square(int count, double rate, double hz, double volts) {
    std::vector<double> v(count);
    for (int n = 0; n < count; ++n)
        v[n] = std::fmod(n / rate * hz + 0.3, 1.0) < 0.5 ? volts : -volts;
    return v;
}

}  // namespace

TEST(SpectrumLabels, NoTwoTextsOverlap) {
    struct Case {
        const char* what;
        TSpectrum spectrum;
    };
    const Case cases[] = {
        // Harmonics at the peak's level: their numbers under its text at the top of the graph.
        {"an impulse train", Tone(100.0, 4.0, 0.0, 0.0)},
        // A few pixels apart: their numbers on one another and on the peak's marker.
        {"harmonics close together", Tone(100.0, 1.0, -20.0, 3.0)},
        {"a low tone with strong harmonics", Tone(1000.0, 1.0, 10.0, 0.5)},
        {"a tone on the right", Tone(100.0, 9.0, 5.0, 0.2)},
        {"a measured square of two periods",
         TSpectrumAnalyser::Analyse(Square(4096, 1000.0, 0.49, 5.0), 1000.0, 5)},
        {"a measured square on screen",
         TSpectrumAnalyser::Analyse(Square(501, 100.0, 2.0, 5.0), 100.0, 5)},
    };
    int crowded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpectrum& s = c.spectrum;
        ASSERT_TRUE(s.HasPeak);
        const std::vector<TSpectrumLabel> labels = TSpectrumPainter::Labels(ImageSize, s);
        ASSERT_GE(labels.size(), 1u);
        EXPECT_EQ(labels[0].Harmonic, 0);
        EXPECT_TRUE(labels[0].Text.endsWith(QStringLiteral(" dBV")));
        const QRectF marker = TSpectrumPainter::PeakMarker(ImageSize, s);
        ASSERT_FALSE(marker.isEmpty());
        std::vector<QRectF> taken = {marker};
        for (size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(labels[i].Text.toStdString());
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(ImageSize)).contains(labels[i].Rect));
            for (const QRectF& other : taken) EXPECT_FALSE(labels[i].Rect.intersects(other));
            taken.push_back(labels[i].Rect);
        }
        // A number is left out, or moved, only when the place just above its line is taken.
        for (const TSpectrumHarmonic& h : s.Harmonics) {
            if (h.Number < 2 || h.Number > TSpectrumPainter::HarmonicLabels || !s.StandsClear(h))
                continue;
            SCOPED_TRACE(h.Number);
            const QRectF place = TSpectrumPainter::NumberPlace(ImageSize, s, h);
            const auto kept =
                std::find_if(labels.begin(), labels.end(),
                             [&](const TSpectrumLabel& l) { return l.Harmonic == h.Number; });
            const bool inTheWay = std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) {
                return t != place && t.intersects(place);
            });
            if (kept == labels.end() || kept->Rect != place) {
                EXPECT_TRUE(inTheWay) << "left out or moved with room above its line";
                ++crowded;
            }
        }
    }
    EXPECT_GE(crowded, 5) << "the cases hardly crowd the numbers";
}

TEST(SpectrumLabels, OnlyHarmonicsClearOfTheNoiseAreNumbered) {
    // A square has no even harmonics: its 2nd and 4th lie on the noise floor.
    const TSpectrum s = TSpectrumAnalyser::Analyse(Square(501, 100.0, 2.0, 5.0), 100.0, 5);
    ASSERT_TRUE(s.HasPeak);
    std::vector<int> numbered;
    for (const TSpectrumLabel& label : TSpectrumPainter::Labels(ImageSize, s))
        if (label.Harmonic > 0) numbered.push_back(label.Harmonic);
    EXPECT_EQ(numbered, (std::vector<int>{3, 5}));
}

TEST(SpectrumLabels, AFlatLineSaysNoTone) {
    const TSpectrum s = TSpectrumAnalyser::Analyse(std::vector<double>(501, 1.25), 100.0, 5);
    ASSERT_FALSE(s.HasPeak);
    const std::vector<TSpectrumLabel> labels = TSpectrumPainter::Labels(ImageSize, s);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].Text, QStringLiteral("no tone"));
    EXPECT_EQ(labels[0].Harmonic, 0);
    EXPECT_LT(labels[0].Rect.top(), 40);  // at the top of the graph, where the peak's text goes
    EXPECT_TRUE(TSpectrumPainter::PeakMarker(ImageSize, s).isEmpty());
}
