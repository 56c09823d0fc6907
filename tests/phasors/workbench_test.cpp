/*
 * Drives a TPhasorWorkbench without any window and checks that its views of a harmonic agree: the
 * editor texts, the grid cells, the stored records and the computed wave. Values go in as typed
 * texts through Commit or as rectangular coordinates through EnterPhasor, and come back rounded in
 * the grid and the record. Harmonic k lives in record k but in grid row k + 1, because row 0 holds
 * the headings; column 1 is the magnitude and column 2 the angle. The tests build their own
 * workbench, and most clear it first so that they start from known zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "base/errorreport.h"
#include "base/polarmath.h"
#include "phasors/phasorworkbench.h"
#include "support/localtexts.h"

namespace {

// Commits texts into the row of `harmonic` the way the editor does: select the row, type, update.
bool Commit(TPhasorWorkbench& wb, int harmonic, const QString& magnitude, const QString& angle) {
    // Selecting the row loads its texts into the editor, so it has to come before EditTexts is
    // read: the harmonic in the copy is then the one of this row, and just the two typed fields
    // are replaced.
    wb.SelectGridRow(harmonic + 1);
    TPhasorWorkbench::TEditTexts texts = wb.EditTexts();
    texts.Magnitude = magnitude;
    texts.Angle = angle;
    wb.SetEditTexts(texts);
    return wb.CommitPhasorEdit();
}

double Magnitude(const TPhasor& p) { return std::hypot(p.Re, p.Im); }

// Records the reported errors while alive.
class ErrorRecorder {
public:
    // Swaps in a reporter that captures this object, so the recorder must stay where it was built
    // until its destructor puts the previous reporter back.
    ErrorRecorder() {
        FPrevious = SetErrorReporter([this](const QString& m) { Messages.push_back(m); });
    }
    ~ErrorRecorder() { SetErrorReporter(FPrevious); }
    std::vector<QString> Messages;

private:
    ErrorReporter FPrevious;
};

}  // namespace

// Both limits are inclusive, and a value beyond them becomes zero instead of being clamped: 10
// stays, 10.00001 gives 0.0000. Magnitude and angle are judged separately, so 1 at 180.05 keeps
// its magnitude and loses just the angle. Such a commit still returns true.
TEST(CommitPhasorEdit, RangeRules) {
    struct Case {
        const char* magnitude;
        const char* angle;
        const char* magnitudeCell;
        const char* angleCell;
    };
    const Case cases[] = {
        {"10", "0", "10.0000", "0.0"},
        {"10.00001", "0", "0.0000", "0.0"},
        {"0", "0", "0.0000", "0.0"},
        {"-0.5", "0", "0.0000", "0.0"},
        {"1", "180", "1.0000", "180.0"},
        {"1", "-180", "1.0000", "-180.0"},
        {"1", "180.05", "1.0000", "0.0"},
        {"1", "-180.05", "1.0000", "0.0"},
        {"0.123456", "45.67", "0.1235", "45.7"},
        {"nan", "nan", "0.0000", "0.0"},
    };
    for (const Case& c : cases) {
        TPhasorWorkbench wb;
        wb.ClearPhasors();
        ASSERT_TRUE(Commit(wb, 4, Dec(c.magnitude), Dec(c.angle))) << c.magnitude;
        EXPECT_EQ(wb.PhasorGrid().Cell(1, 5), Dec(c.magnitudeCell)) << c.magnitude;
        EXPECT_EQ(wb.PhasorGrid().Cell(2, 5), Dec(c.angleCell)) << c.angle;
        // The record carries the precision of the texts.
        double m =
            wb.PhasorGrid().Cell(1, 5).replace(QLocale::system().decimalPoint(), ".").toDouble();
        double a =
            wb.PhasorGrid().Cell(2, 5).replace(QLocale::system().decimalPoint(), ".").toDouble();
        const TRect expected = ToRect(m, a);
        EXPECT_DOUBLE_EQ(wb.Phasor(4).Re, expected.X) << c.magnitude;
        EXPECT_DOUBLE_EQ(wb.Phasor(4).Im, expected.Y) << c.magnitude;
        EXPECT_EQ(wb.CurrentHarmonic(), 4);
        EXPECT_EQ(wb.StoredPhasor(), 4);
    }
}

// With conjugate phasors on, a harmonic above zero is stored at half the typed magnitude, while
// its cell keeps the full one: 1 is stored as 0.5 and shown as 1.0000. Harmonic 0 is stored whole.
TEST(CommitPhasorEdit, ConjugateHalvesHarmonicsAboveZero) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    wb.SetConjugate(true);
    ASSERT_TRUE(Commit(wb, 3, Dec("1"), Dec("30")));
    EXPECT_DOUBLE_EQ(Magnitude(wb.Phasor(3)), 0.5);
    EXPECT_EQ(wb.PhasorGrid().Cell(1, 4), Dec("1.0000"));
    ASSERT_TRUE(Commit(wb, 0, Dec("1"), Dec("0")));
    EXPECT_DOUBLE_EQ(Magnitude(wb.Phasor(0)), 1.0);
    EXPECT_EQ(wb.PhasorGrid().Cell(1, 1), Dec("1.0000"));
}

// Pins the order of steps inside a commit: the current harmonic is set, the magnitude is parsed
// and written to its cell, then the angle is parsed, and the record is stored last. A failure
// therefore leaves behind whatever the earlier steps did.
TEST(CommitPhasorEdit, TextThatIsNotANumberStopsTheCommit) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    int commits = 0;
    QObject::connect(&wb, &TPhasorWorkbench::committed, [&] { ++commits; });
    ASSERT_TRUE(Commit(wb, 2, Dec("0.5"), Dec("10")));
    ASSERT_EQ(commits, 1);
    const TPhasor before = wb.Phasor(2);

    ErrorRecorder errors;
    // Moves away from harmonic 2, so that finding 2 again after the failed commit proves that the
    // commit set it.
    wb.SetCurrentHarmonic(9);
    EXPECT_FALSE(Commit(wb, 2, QStringLiteral("abc"), Dec("20")));
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_TRUE(errors.Messages[0].contains(QStringLiteral("'abc'")))
        << errors.Messages[0].toStdString();
    EXPECT_EQ(wb.CurrentHarmonic(), 2);                    // already set
    EXPECT_EQ(wb.PhasorGrid().Cell(1, 3), Dec("0.5000"));  // not touched
    EXPECT_EQ(wb.PhasorGrid().Cell(2, 3), Dec("10.0"));

    EXPECT_FALSE(Commit(wb, 2, Dec("0.75"), QStringLiteral("1,2,3")));
    ASSERT_EQ(errors.Messages.size(), 2u);
    EXPECT_TRUE(errors.Messages[1].contains(QStringLiteral("'1,2,3'")));
    EXPECT_EQ(wb.PhasorGrid().Cell(1, 3), Dec("0.7500"));  // the magnitude cell is written first
    EXPECT_EQ(wb.PhasorGrid().Cell(2, 3), Dec("10.0"));
    EXPECT_EQ(wb.Phasor(2).Re, before.Re);  // nothing stored
    EXPECT_EQ(wb.Phasor(2).Im, before.Im);
    EXPECT_EQ(commits, 1);  // neither sound nor redraw
}

// EnterPhasor goes through the editor texts, so the record holds the rounded magnitude 0.1235 and
// not the 0.123456 passed in. The angle cases agree with rounding to three significant digits and
// then showing one decimal: 123.456 becomes 123 and reads 123.0, whereas 12.345 reads 12.3.
TEST(EnterPhasor, EditorShowsRoundedTextsThenCommits) {
    struct Case {
        double angle;
        const char* angleText;
    };
    const Case cases[] = {{123.456, "123.0"}, {12.345, "12.3"}, {-179.96, "-180.0"}, {0.04, "0.0"}};
    for (const Case& c : cases) {
        TPhasorWorkbench wb;
        wb.ClearPhasors();
        int shown = 0;
        QObject::connect(&wb, &TPhasorWorkbench::editTextsChanged, [&] { ++shown; });
        const TRect r = ToRect(0.123456, c.angle);
        wb.SetCurrentHarmonic(7);
        wb.EnterPhasor(r.X, r.Y);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(wb.PhasorGrid().Row(), 8);
        EXPECT_EQ(wb.EditTexts().Harmonic, QStringLiteral("7"));
        EXPECT_EQ(wb.EditTexts().Magnitude, Dec("0.1235"));
        EXPECT_EQ(wb.EditTexts().Angle, Dec(c.angleText)) << c.angle;
        EXPECT_EQ(wb.PhasorGrid().Cell(2, 8), Dec(c.angleText)) << c.angle;
        const TPolar stored = ToPolar(wb.Phasor(7).Re, wb.Phasor(7).Im);
        EXPECT_NEAR(stored.Magnitude, 0.1235, 1e-12);
    }
}

// A tip is the previous harmonic's tip plus the phasor itself: 0.5 + 0.25 = 0.75 and -0.25 + 1 =
// 0.75. Harmonic 0 has no predecessor, so its tip is its own value. The numbers are exact in
// binary, which allows EXPECT_EQ.
TEST(StorePhasor, TipFollowsThePreviousHarmonic) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    wb.SetCurrentHarmonic(0);
    wb.StorePhasor(0.5, -0.25);
    wb.SetCurrentHarmonic(1);
    wb.StorePhasor(0.25, 1);
    const TPhasor& p = wb.Phasor(1);
    EXPECT_EQ(p.RotRe, 0.25);
    EXPECT_EQ(p.RotIm, 1);
    EXPECT_EQ(p.TipRe, 0.75);
    EXPECT_EQ(p.TipIm, 0.75);
    EXPECT_EQ(wb.Phasor(0).TipRe, 0.5);
    wb.SetCurrentHarmonic(26);  // no such record: nothing happens
    wb.StorePhasor(3, 3);
    EXPECT_EQ(wb.StoredPhasor(), 1);
}

// Compares the wave with a directly computed sum of cosines. One period is 256 steps, so n = 256
// must repeat n = 0, and 511 is the last step of the second period.
TEST(WaveValue, SumOfCosinesUpToTheHighestHarmonic) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> magnitude(0, 1), angle(-180, 180);
    std::vector<TPolar> polar(26);
    for (int k = 0; k < 26; ++k) {
        wb.SetCurrentHarmonic(k);
        const TRect r = ToRect(magnitude(random), angle(random));
        wb.EnterPhasor(r.X, r.Y);
        // Read back from the record, because EnterPhasor has rounded the random values; the
        // unrounded ones would miss the 1e-12 tolerance.
        polar[k] = ToPolar(wb.Phasor(k).Re, wb.Phasor(k).Im);
    }
    // The limits 3 and 0 leave the higher harmonics stored, so the test also shows that they drop
    // out of the sum.
    for (int highest : {25, 3, 0}) {
        wb.SetHighestHarmonic(highest);
        for (int n : {0, 1, 37, 255, 256, 511}) {
            double expected = 0;
            for (int k = 0; k <= highest; ++k)
                expected += polar[k].Magnitude * std::cos(2 * std::numbers::pi * k * n / 256 +
                                                          polar[k].Angle * std::numbers::pi / 180);
            EXPECT_NEAR(wb.WaveValueAt(n), expected, 1e-12) << highest << " " << n;
        }
    }
    // Only the constant term: its Re at every step.
    wb.SetHighestHarmonic(0);
    EXPECT_EQ(wb.WaveValueAt(100), wb.Phasor(0).Re);
}

// Halving the records must not change the wave, so in conjugate mode the sum has to count
// harmonics above zero twice: 0.5 is stored as 0.25 and still contributes 0.5.
TEST(WaveValue, ConjugatePhasorsKeepTheWaveform) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    ASSERT_TRUE(Commit(wb, 0, Dec("0.25"), Dec("180")));
    ASSERT_TRUE(Commit(wb, 1, Dec("0.5"), Dec("30")));
    ASSERT_TRUE(Commit(wb, 4, Dec("0.125"), Dec("-60")));
    std::vector<double> plain;
    // A step of 17 shares no factor with 256, so the second period is sampled at other phases than
    // the first.
    for (int n = 0; n < 512; n += 17) plain.push_back(wb.WaveValueAt(n));
    // What ticking "Use Conjugate Phasors" does to the records.
    wb.SetConjugate(true);
    wb.ScaleHarmonics(0.5);
    EXPECT_DOUBLE_EQ(Magnitude(wb.Phasor(1)), 0.25);
    EXPECT_DOUBLE_EQ(Magnitude(wb.Phasor(0)), 0.25);
    for (int n = 0, i = 0; n < 512; n += 17, ++i)
        EXPECT_NEAR(wb.WaveValueAt(n), plain[i], 1e-15) << n;
    // Scaling changes the records and leaves the grid texts alone, so the full magnitude stays on
    // view.
    EXPECT_EQ(wb.PhasorGrid().Cell(1, 2), Dec("0.5000"));
}

// Clearing reaches all 26 records although the highest harmonic is set to 3, and it also resets
// the chain end and the current harmonic. The headings in row 0 survive.
TEST(ClearPhasors, ZeroesRecordsAndTexts) {
    TPhasorWorkbench wb;
    for (int k = 0; k < 26; ++k) {
        wb.SetCurrentHarmonic(k);
        wb.EnterPhasor(0.1 * (k % 5), 0.2);
    }
    wb.SetHighestHarmonic(3);
    wb.SetChainEnd(5);
    wb.ClearPhasors();
    for (int k = 0; k < 26; ++k) {
        const TPhasor& p = wb.Phasor(k);
        EXPECT_EQ(p.Re, 0);
        EXPECT_EQ(p.Im, 0);
        EXPECT_EQ(p.RotRe, 0);
        EXPECT_EQ(p.TipIm, 0);
        EXPECT_EQ(wb.PhasorGrid().Cell(0, k + 1), QString::number(k));
        // A cleared magnitude reads 0.0 with one decimal, unlike a committed zero, which reads
        // 0.0000.
        EXPECT_EQ(wb.PhasorGrid().Cell(1, k + 1), QStringLiteral("0.0"));
        EXPECT_EQ(wb.PhasorGrid().Cell(2, k + 1), QStringLiteral("0.0"));
    }
    EXPECT_EQ(wb.ChainEnd(), 0);
    EXPECT_EQ(wb.CurrentHarmonic(), 0);
    EXPECT_EQ(wb.PhasorGrid().Cell(2, 0), QStringLiteral("Angle (°)"));
}

// Harmonic 25 is scaled although the highest harmonic is 2: the factor applies to records, not
// just to those in the wave. The rotated value and the tip must shrink with it, from 0.8 to 0.4.
TEST(ScaleHarmonics, AllHarmonicsAboveZeroAndNoTexts) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    ASSERT_TRUE(Commit(wb, 0, Dec("1"), Dec("0")));
    ASSERT_TRUE(Commit(wb, 25, Dec("0.8"), Dec("90")));
    wb.SetHighestHarmonic(2);
    wb.ScaleHarmonics(0.5);
    EXPECT_DOUBLE_EQ(wb.Phasor(0).Re, 1);
    EXPECT_DOUBLE_EQ(wb.Phasor(25).Im, 0.4);
    EXPECT_DOUBLE_EQ(wb.Phasor(25).RotIm, 0.4);
    EXPECT_DOUBLE_EQ(wb.Phasor(25).TipIm, 0.4);  // its tip held only itself after the store
    EXPECT_EQ(wb.PhasorGrid().Cell(1, 26), Dec("0.8000"));
}

TEST(TimeArrays, ClearAndCopyFirstPeriod) {
    TPhasorWorkbench wb;
    for (int i = 0; i < 512; ++i) {
        wb.TimeValues()[i] = i;
        // The -1 in the second half is a marker that the copy has to overwrite: element 300 must
        // end up as element 44, which is 22.
        wb.IdealWave()[i] = i < 256 ? i * 0.5 : -1;
    }
    wb.ClearTimeValues();
    wb.CopyFirstPeriod();
    for (int i = 0; i < 512; ++i) {
        EXPECT_EQ(wb.TimeValues()[i], 0);
        EXPECT_EQ(wb.IdealWave()[i], (i % 256) * 0.5);
    }
}

TEST(PhasorGridSelectCell, CopiesTheRowIntoTheEditor) {
    TPhasorWorkbench wb;
    wb.ClearPhasors();
    ASSERT_TRUE(Commit(wb, 5, Dec("0.3"), Dec("-45")));
    const TPhasor before = wb.Phasor(5);
    // The commit left row 6 selected, so going to row 1 first makes the return to row 6 a real
    // change that has to refill the editor.
    wb.SelectGridRow(1);
    EXPECT_EQ(wb.EditTexts().Harmonic, QStringLiteral("0"));
    wb.SelectGridRow(6);
    EXPECT_EQ(wb.EditTexts().Harmonic, QStringLiteral("5"));
    EXPECT_EQ(wb.EditTexts().Magnitude, Dec("0.3000"));
    EXPECT_EQ(wb.EditTexts().Angle, Dec("-45.0"));
    EXPECT_EQ(wb.Phasor(5).Re, before.Re);  // selecting commits nothing
    // The first row shows its texts even when it is already current.
    wb.SelectGridRow(1);
    // Row 1 is already current here, so the typed text would stay if the texts were refilled just
    // on a change of row.
    TPhasorWorkbench::TEditTexts typed = wb.EditTexts();
    typed.Magnitude = QStringLiteral("typed");
    wb.SetEditTexts(typed);
    wb.SelectFirstPhasorRow();
    EXPECT_EQ(wb.EditTexts().Magnitude, QStringLiteral("0.0"));
}
