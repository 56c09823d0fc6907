/*
 * Keeps the phasor records, the table and the editor texts in step. A phasor entered by code is
 * first written as editor text, then committed to the table's current row, and the record is
 * computed from the rounded table text. Rotation derives the turned phasors and their running tips
 * from the records, and the waveform value is read from the last tip. Listeners learn of changes
 * through signals.
 */
#include "phasors/phasorworkbench.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/errorreport.h"
#include "base/numberformat.h"
#include "base/polarmath.h"
#include "phasors/phasortexts.h"

namespace {

QString NotANumberMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// cos and sin of 2*pi*m/256 for m = 0..255, exact at the quarter turns.
struct TTurnTable {
    std::array<double, TPhasorWorkbench::StepsPerPeriod> Cos;
    std::array<double, TPhasorWorkbench::StepsPerPeriod> Sin;
    TTurnTable() {
        constexpr int quarter = TPhasorWorkbench::StepsPerPeriod / 4;
        constexpr double exact[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int m = 0; m < TPhasorWorkbench::StepsPerPeriod; ++m) {
            const double theta = 2 * std::numbers::pi * m / TPhasorWorkbench::StepsPerPeriod;
            // Computed values at the quarter turns would leave tiny remainders where 0 belongs; m
            // = 64 takes exact[1], cosine 0 and sine 1.
            Cos[m] = m % quarter == 0 ? exact[m / quarter][0] : std::cos(theta);
            Sin[m] = m % quarter == 0 ? exact[m / quarter][1] : std::sin(theta);
        }
    }
};

const TTurnTable& TurnTable() {
    static const TTurnTable table;
    return table;
}

}  // namespace

TPhasorWorkbench::TPhasorWorkbench(QObject* parent)
    : QObject(parent), FGrid(std::make_unique<TPhasorGridTexts>()) {}

void TPhasorWorkbench::SetHighestHarmonic(int harmonic) {
    // RotatePhasors and WaveValue index the records with this value unchecked, so the limit has to
    // hold here.
    FHighestHarmonic = std::clamp(harmonic, 0, HarmonicCount - 1);
}

void TPhasorWorkbench::StorePhasor(double x, double y) {
    const int k = FCurrentHarmonic;
    if (k < 0 || k >= HarmonicCount) return;
    TPhasor& phasor = FPhasorList[k];
    FStoredPhasor = k;
    phasor.Re = phasor.RotRe = x;
    phasor.Im = phasor.RotIm = y;
    if (k > 0) {
        // Uses the previous tip as it stands now. Tips of higher harmonics are not updated here;
        // RotatePhasors rebuilds them.
        phasor.TipRe = x + FPhasorList[k - 1].TipRe;
        phasor.TipIm = y + FPhasorList[k - 1].TipIm;
    } else {
        phasor.TipRe = x;
        phasor.TipIm = y;
    }
}

void TPhasorWorkbench::EnterPhasor(double x, double y) {
    if (FCurrentHarmonic < 0 || FCurrentHarmonic >= HarmonicCount) return;
    const TPolar polar = ToPolar(x, y);
    // Has to come before the texts are set: changing the row runs the select-cell handler, which
    // overwrites them with the row's old contents. The commit then writes to this row.
    SelectGridRow(FCurrentHarmonic + 1);
    FEditTexts.Harmonic = QString::number(FCurrentHarmonic);
    FEditTexts.Magnitude = MagnitudeText(polar.Magnitude);
    FEditTexts.Angle = AngleEditText(polar.Angle);
    ShowEditTexts();
    CommitPhasorEdit();
}

bool TPhasorWorkbench::CommitPhasorEdit() {
    TPhasorGridTexts& grid = *FGrid;
    const int row = grid.Row();
    grid.SetCell(0, row, FEditTexts.Harmonic);
    // The row decides which harmonic is written; the harmonic text is only copied into the table.
    FCurrentHarmonic = row - 1;

    double magnitude = 0;
    if (!ParseUserDouble(FEditTexts.Magnitude, magnitude)) {
        ReportError(NotANumberMessage(FEditTexts.Magnitude));
        return false;
    }
    // Written as "not inside" so that a NaN becomes 0 as well.
    if (!(magnitude >= 0 && magnitude <= 10)) magnitude = 0;
    grid.SetCell(1, row, MagnitudeText(magnitude));
    // Read back so that the record holds the figure the table shows: 0.63662 becomes 0.6366.
    ParseUserDouble(grid.Cell(1, row), magnitude);

    double angle = 0;
    if (!ParseUserDouble(FEditTexts.Angle, angle)) {
        ReportError(NotANumberMessage(FEditTexts.Angle));
        return false;
    }
    // An angle outside the range is not wrapped: 190 becomes 0, not -170.
    if (!(angle >= -180 && angle <= 180)) angle = 0;
    grid.SetCell(2, row, AngleCellText(angle));
    ParseUserDouble(grid.Cell(2, row), angle);

    // The table keeps the full amplitude while the record takes half, since WaveValue counts these
    // harmonics twice: 0.5 is stored as 0.25. Harmonic 0 has no conjugate partner and stays whole.
    if (FCurrentHarmonic > 0 && FConjugate) magnitude *= 0.5;
    const TRect rect = ToRect(magnitude, angle);
    StorePhasor(rect.X, rect.Y);
    emit committed();
    return true;
}

void TPhasorWorkbench::RotatePhasors(int n) {
    // Harmonic k turns by k*2*pi*n/256, the same angle as (k*n mod 256)*2*pi/256: a table of one
    // turn gives its cosine and sine without trigonometry in the animation's inner loop.
    const TTurnTable& turn = TurnTable();
    // The second modulo brings negative steps into range: n = -1 gives 255.
    const int step = ((n % StepsPerPeriod) + StepsPerPeriod) % StepsPerPeriod;
    double sumRe = 0;
    double sumIm = 0;
    // Adding step on each pass keeps m at k * n mod 256 without a product: for n = 100 it runs 0,
    // 100, 200, 44.
    for (int k = 0, m = 0; k <= FHighestHarmonic; ++k, m = (m + step) % StepsPerPeriod) {
        TPhasor& phasor = FPhasorList[k];
        const double c = turn.Cos[m];
        const double s = turn.Sin[m];
        // Always turns the stored Re and Im, not the last rotated values, so rounding errors don't
        // build up over repeated calls.
        phasor.RotRe = phasor.Re * c - phasor.Im * s;
        phasor.RotIm = phasor.Re * s + phasor.Im * c;
        sumRe += phasor.RotRe;
        sumIm += phasor.RotIm;
        phasor.TipRe = sumRe;
        phasor.TipIm = sumIm;
    }
}

double TPhasorWorkbench::WaveValue() const {
    const double tip = FPhasorList[FHighestHarmonic].TipRe;
    // The tip contains harmonic 0 once, so doubling it counts that one too often: with 0.2 from
    // harmonic 0 and 0.3 from the rest, 2 * 0.5 - 0.2 = 0.8.
    return FConjugate ? 2 * tip - FPhasorList[0].TipRe : tip;
}

double TPhasorWorkbench::WaveValueAt(int n) {
    RotatePhasors(n);
    return WaveValue();
}

void TPhasorWorkbench::ClearPhasors() {
    for (int k = 0; k < HarmonicCount; ++k) {
        FPhasorList[k] = TPhasor{};
        FGrid->SetCell(1, k + 1, QStringLiteral("0.0"));
        FGrid->SetCell(2, k + 1, QStringLiteral("0.0"));
    }
    FChainEnd = 0;
    FCurrentHarmonic = 0;
}

void TPhasorWorkbench::ClearTimeValues() { FTimeValues.fill(0.0); }

void TPhasorWorkbench::CopyFirstPeriod() {
    std::copy_n(FIdealWave.begin(), StepsPerPeriod, FIdealWave.begin() + StepsPerPeriod);
}

void TPhasorWorkbench::ScaleHarmonics(double factor) {
    for (int k = 1; k < HarmonicCount; ++k) {
        TPhasor& p = FPhasorList[k];
        p.Re *= factor;
        p.Im *= factor;
        p.RotRe *= factor;
        p.RotIm *= factor;
        p.TipRe *= factor;
        p.TipIm *= factor;
    }
}

void TPhasorWorkbench::AnalyseDrawnWave() {
    std::array<double, StepsPerPeriod> re{};
    std::array<double, StepsPerPeriod> im{};
    std::copy_n(FIdealWave.begin(), StepsPerPeriod, re.begin());
    // Works on copies, so the drawn wave is kept; the imaginary input is zero because the wave is
    // real.
    FFFT.Transform(re.data(), im.data());
    FFFT.BitReverse(re.data(), im.data());
    FCurrentHarmonic = 0;
    EnterPhasor(re[0] / StepsPerPeriod, im[0] / StepsPerPeriod);
    for (int k = 1; k < HarmonicCount; ++k) {
        FCurrentHarmonic = k;
        // Half of a real wave's amplitude lies in the mirrored upper bins, hence the factor 2,
        // which harmonic 0 does without. A cosine of amplitude 0.75 gives a bin of 96, and 2 * 96
        // / 256 = 0.75.
        EnterPhasor(2 * re[k] / StepsPerPeriod, 2 * im[k] / StepsPerPeriod);
    }
    FCurrentHarmonic = HarmonicCount;
}

void TPhasorWorkbench::PhasorGridSelectCell(int /*col*/, int row) {
    if (FGrid->Row() <= 0 || row < 1 || row >= TPhasorGridTexts::RowCount) return;
    FEditTexts.Harmonic = FGrid->Cell(0, row);
    FEditTexts.Magnitude = FGrid->Cell(1, row);
    FEditTexts.Angle = FGrid->Cell(2, row);
    ShowEditTexts();
}

void TPhasorWorkbench::SelectGridRow(int row) {
    // Choosing the current row again does nothing, so texts being edited there survive.
    if (row < 1 || row >= TPhasorGridTexts::RowCount || row == FGrid->Row()) return;
    PhasorGridSelectCell(1, row);
    FGrid->SetRow(row);
}

void TPhasorWorkbench::SelectFirstPhasorRow() {
    SelectGridRow(1);
    // Needed when row 1 was already current, as SelectGridRow then returns without copying its
    // texts.
    PhasorGridSelectCell(1, 1);
}

void TPhasorWorkbench::RequestInputMode(int mode) { emit inputModeRequested(mode); }

void TPhasorWorkbench::ShowEditTexts() { emit editTextsChanged(); }
