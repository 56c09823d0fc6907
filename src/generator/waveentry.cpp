#include "generator/waveentry.h"

#include <cmath>

#include "base/numberformat.h"

TWaveEntry::TWaveEntry(double min, double max, double step, double initial)
    : FMin(min), FMax(max), FStep(step), FValue(initial) {}

TEntryCheck TWaveEntry::Check(const QString& text) {
    TEntryCheck check;
    double value = 0.0;
    // "nan" reads as a number but has no place in the range; infinities clamp like any other.
    if (!ParseUserDouble(text, value) || std::isnan(value)) return check;
    check.Parsed = true;
    FValue = value;
    if (value > FMax) {
        FValue = FMax;
        check.Clamped = true;
    } else if (value < FMin) {
        FValue = FMin;
        check.Clamped = true;
    }
    if (check.Clamped) check.Text = FormatGeneral(FValue);
    check.Position = PositionFor(FValue);
    return check;
}

int TWaveEntry::PositionFor(double value) const { return RoundHalfAway(value / FStep); }

QString TWaveEntry::StepTo(int position) {
    FValue = FStep * position;
    // One decimal, as the step is a tenth: going down from 1.1 shows "1.0", not "1".
    return FormatFixed(FValue, 1);
}
