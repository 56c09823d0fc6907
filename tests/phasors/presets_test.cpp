/*
 * Loads presets into fresh workbenches and checks what they leave behind: the grid texts, the
 * stored phasors, the ideal wave, the current harmonic and any request for an input mode. The
 * ideal wave has 512 steps holding two periods of 256, and the sum of harmonics 0 to 25 is
 * compared with it. Phasors and time values are cleared before a preset is loaded through the
 * helper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "phasors/phasorpresets.h"
#include "phasors/phasorworkbench.h"
#include "support/localtexts.h"

namespace {

// A workbench as the page holds it right after a preset change.
struct Loaded {
    explicit Loaded(int preset) {
        // Connected before loading, because the request is sent during LoadPreset and would
        // otherwise be missed.
        QObject::connect(&wb, &TPhasorWorkbench::inputModeRequested,
                         [this](int mode) { inputMode = mode; });
        wb.ClearPhasors();
        wb.ClearTimeValues();
        LoadPreset(wb, preset);
    }
    TPhasorWorkbench wb;
    // Stays -1 when the preset requests no mode.
    int inputMode = -1;
};

// The values are passed to LoadPreset as numbers, so the order must match the preset list.
// StateAfterLoading also relies on the two custom entries coming before Square.
enum Preset {
    CustomPhasors,
    CustomTime,
    Square,
    RectPulse,
    Bipolar,
    Triangle,
    Sawtooth,
    RectCos,
    Impulse
};

}  // namespace

TEST(Presets, ItemTexts) {
    const QStringList texts = PresetItemTexts();
    ASSERT_EQ(texts.size(), PresetCount);
    EXPECT_EQ(texts.front(), QStringLiteral("Custom Phasors"));
    EXPECT_EQ(texts[5], QStringLiteral("Triangle"));
    EXPECT_EQ(texts.back(), QStringLiteral("Impulse train"));
}

TEST(Presets, GridTexts) {
    struct Case {
        int preset, harmonic;
        const char* magnitude;
        const char* angle;
    };
    // Magnitudes have no sign, so a negative phasor shows as 180 degrees: the square's harmonic 3
    // is Sinc(1.5) = -0.2122. Texts are compared as strings, which makes 0.0 and 0.0000 different
    // results.
    const Case cases[] = {
        {Square, 0, "0.0000", "0.0"},     {Square, 1, "0.6366", "0.0"},
        {Square, 2, "0.0000", "0.0"},     {Square, 3, "0.2122", "180.0"},
        {Sawtooth, 1, "0.4775", "-90.0"}, {Sawtooth, 2, "0.2387", "90.0"},
        {RectCos, 0, "0.4775", "0.0"},    {RectCos, 1, "0.3183", "0.0"},
        {RectCos, 2, "0.0637", "180.0"},  {RectPulse, 0, "0.1875", "0.0"},
        {RectPulse, 4, "0.0000", "0.0"},  {Bipolar, 1, "0.6752", "0.0"},
        {Bipolar, 2, "0.0000", "0.0"},    {Triangle, 1, "0.6079", "0.0"},
        {Triangle, 3, "0.0675", "0.0"},   {CustomPhasors, 0, "0.0000", "0.0"},
        {CustomPhasors, 1, "0.0", "0.0"}, {CustomTime, 0, "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        Loaded loaded(c.preset);
        const TPhasorGridTexts& grid = loaded.wb.PhasorGrid();
        // Harmonic 0 is in row 1, so each harmonic sits one row below its number.
        const int row = c.harmonic + 1;
        EXPECT_EQ(grid.Cell(0, row), QString::number(c.harmonic));
        EXPECT_EQ(grid.Cell(1, row), Dec(c.magnitude)) << c.preset << " harmonic " << c.harmonic;
        EXPECT_EQ(grid.Cell(2, row), Dec(c.angle)) << c.preset << " harmonic " << c.harmonic;
    }
}

TEST(Presets, ImpulseTrainAndTriangleOverAllHarmonics) {
    Loaded impulse(Impulse);
    Loaded triangle(Triangle);
    // The constant term has half the weight of the other harmonics, 0.02 against 0.04.
    EXPECT_EQ(impulse.wb.PhasorGrid().Cell(1, 1), Dec("0.0200"));
    for (int k = 0; k < 26; ++k) {
        if (k > 0) {
            EXPECT_EQ(impulse.wb.PhasorGrid().Cell(1, k + 1), Dec("0.0400")) << k;
        }
        EXPECT_EQ(impulse.wb.PhasorGrid().Cell(2, k + 1), Dec("0.0")) << k;
        if (k % 2 == 0) {
            // Sinc of a whole number is only nearly 0; the text stores 0.
            EXPECT_EQ(triangle.wb.PhasorGrid().Cell(1, k + 1), Dec("0.0000")) << k;
            // Exactly 0, not merely close: the stored phasor agrees with the rounded text.
            EXPECT_EQ(triangle.wb.Phasor(k).Re, 0) << k;
        }
    }
    // One impulse per period, at steps 0 and 256.
    EXPECT_EQ(impulse.wb.IdealWave()[0], 1);
    EXPECT_EQ(impulse.wb.IdealWave()[256], 1);
    EXPECT_EQ(impulse.wb.IdealWave()[1], 0);
    EXPECT_EQ(impulse.wb.IdealWave()[511], 0);
}

TEST(Presets, ReconstructionFollowsTheIdealWave) {
    struct Case {
        int preset;
        std::vector<int> steps;
        double tolerance;
    };
    // Away from jumps the 25-harmonic sums lie close to the ideal waves.
    const Case cases[] = {
        {Triangle, {0, 10, 64, 100, 128, 200, 255, 300, 511}, 0.02},
        {RectCos, {0, 30, 64, 128, 190, 256, 400}, 0.01},
        {Square, {0, 32, 128, 160, 224, 288, 384}, 0.03},
        {Sawtooth, {0, 20, 64, 200, 256, 300}, 0.03},
        {RectPulse, {0, 128, 160, 256}, 0.05},
        {Bipolar, {0, 64, 128, 192}, 0.05},
    };
    for (const Case& c : cases) {
        Loaded loaded(c.preset);
        for (int n : c.steps)
            EXPECT_NEAR(loaded.wb.WaveValueAt(n), loaded.wb.IdealWave()[n], c.tolerance)
                << c.preset << " at " << n;
    }
}

TEST(Presets, StateAfterLoading) {
    for (int preset = 0; preset < PresetCount; ++preset) {
        Loaded loaded(preset);
        const auto& ideal = loaded.wb.IdealWave();
        if (preset >= Square) {
            // One past the last harmonic, 25.
            EXPECT_EQ(loaded.wb.CurrentHarmonic(), 26) << preset;
            EXPECT_EQ(loaded.inputMode, -1) << preset;
        }
        for (int i = 0; i < 256; ++i) ASSERT_EQ(ideal[i + 256], ideal[i]) << preset << " at " << i;
    }
    Loaded custom(CustomPhasors);
    EXPECT_EQ(custom.wb.CurrentHarmonic(), 1);
    EXPECT_EQ(custom.inputMode, 1);

    TPhasorWorkbench drawn;
    int mode = -1;
    QObject::connect(&drawn, &TPhasorWorkbench::inputModeRequested, [&](int m) { mode = m; });
    // Filled with a nonzero value first, so that the zeros below can only come from
    // LoadCustomTime, which is called here without clearing beforehand.
    drawn.IdealWave().fill(0.3);
    LoadCustomTime(drawn);
    EXPECT_EQ(mode, 2);
    for (double v : drawn.IdealWave()) ASSERT_EQ(v, 0);
    EXPECT_EQ(drawn.CurrentHarmonic(), 0);

    Loaded square(Square);
    // The high part is centred on step 0 and reaches a quarter period, 64 steps, to each side. A
    // step on a jump already takes the new level, as 64 and 192 show.
    EXPECT_EQ(square.wb.IdealWave()[63], 0.5);
    EXPECT_EQ(square.wb.IdealWave()[64], -0.5);
    EXPECT_EQ(square.wb.IdealWave()[192], 0.5);
}
