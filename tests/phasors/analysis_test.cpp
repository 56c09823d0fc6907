/*
 * Writes known waves into the workbench, runs AnalyseDrawnWave and checks the phasors that come
 * out, as text in the grid and in places as stored numbers. Each wave is built so that one
 * harmonic from 0 to 25 should remain and the others read zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/polarmath.h"
#include "phasors/phasortexts.h"
#include "phasors/phasorworkbench.h"
#include "support/localtexts.h"

namespace {

void ExpectOnly(const TPhasorWorkbench& wb, int harmonic, const QString& magnitude,
                const QString& angle) {
    // Harmonic k sits in column k + 1. The angle of a zero phasor carries no meaning, so just its
    // magnitude is compared.
    for (int k = 0; k < 26; ++k) {
        const QString m = wb.PhasorGrid().Cell(1, k + 1);
        if (k == harmonic) {
            EXPECT_EQ(m, magnitude) << "harmonic " << k;
            EXPECT_EQ(wb.PhasorGrid().Cell(2, k + 1), angle) << "harmonic " << k;
        } else {
            EXPECT_EQ(m, Dec("0.0000")) << "harmonic " << k;
        }
    }
}

}  // namespace

TEST(AnalyseDrawnWave, Constant) {
    struct Case {
        double v;
        const char* magnitude;
        const char* angle;
    };
    // A magnitude is never negative, so the constant -0.3 must show as 0.3000 at 180 degrees.
    const Case cases[] = {
        {0.5, "0.5000", "0.0"}, {-0.3, "0.3000", "180.0"}, {0.123456, "0.1235", "0.0"}};
    for (const Case& c : cases) {
        TPhasorWorkbench wb;
        wb.ClearPhasors();
        wb.IdealWave().fill(c.v);
        wb.AnalyseDrawnWave();
        ExpectOnly(wb, 0, Dec(c.magnitude), Dec(c.angle));
        EXPECT_EQ(wb.CurrentHarmonic(), 26);
    }
}

TEST(AnalyseDrawnWave, CosineGivesItsPhasorBack) {
    struct Case {
        double amplitude;
        int k;
        double phi;
    };
    const Case cases[] = {
        {0.8, 1, 30}, {0.25, 5, -120}, {1.2, 25, 170}, {0.6, 12, 90}, {0.05, 2, -7.5}};
    for (const Case& c : cases) {
        TPhasorWorkbench wb;
        wb.ClearPhasors();
        for (int n = 0; n < 256; ++n)
            wb.IdealWave()[n] = c.amplitude * std::cos(2 * std::numbers::pi * c.k * n / 256 +
                                                       c.phi * std::numbers::pi / 180);
        wb.AnalyseDrawnWave();
        ExpectOnly(wb, c.k, MagnitudeText(c.amplitude), AngleCellText(c.phi));
        const TPolar stored = ToPolar(wb.Phasor(c.k).Re, wb.Phasor(c.k).Im);
        // The limits are half a unit of the last digit shown, four decimals for the magnitude and
        // one for the angle.
        EXPECT_NEAR(stored.Magnitude, c.amplitude, 5e-5) << c.k;
        EXPECT_NEAR(stored.Angle, c.phi, 0.05) << c.k;
    }
}

TEST(AnalyseDrawnWave, DropsHarmonicsAbove25AndHalvesForConjugates) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    for (int n = 0; n < 256; ++n)
        wb.IdealWave()[n] = 0.5 * std::cos(2 * std::numbers::pi * 30 * n / 256) +
                            0.4 * std::cos(2 * std::numbers::pi * 3 * n / 256);
    // With conjugates on, the grid still shows the full 0.4 while the stored phasor is half of it,
    // 0.2.
    wb.SetConjugate(true);
    wb.AnalyseDrawnWave();
    ExpectOnly(wb, 3, Dec("0.4000"), Dec("0.0"));
    EXPECT_NEAR(wb.Phasor(3).Re, 0.2, 1e-12);
}
