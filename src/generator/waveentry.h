#pragma once

#include <QString>

// What the check of an entry's text found.
struct TEntryCheck {
    bool Parsed = false;   // false: not a number; the stored value is unchanged
    bool Clamped = false;  // the number was out of range: the edit must show Text
    QString Text;          // the bound in the general number format, when Clamped
    int Position = 0;      // spinner position of the stored value
};

// One numeric entry of the generator (frequency, amplitude or offset): its stored value, its
// bounds and the step of its spinner.
class TWaveEntry {
public:
    TWaveEntry(double min, double max, double step, double initial);

    double Value() const { return FValue; }
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Step() const { return FStep; }

    // Stores a value as it stands (a board report, before its text is checked).
    void SetValue(double value) { FValue = value; }

    // Checks an edit's text: a number is stored, limited to the bounds (a bound itself is
    // accepted); anything else is ignored.
    TEntryCheck Check(const QString& text);

    // Spinner position of a value: value / step, rounded half away from zero.
    int PositionFor(double value) const;

    // A spinner step to the given position: stores step x position and returns the text the
    // edit shows for it, with one decimal ("1.2", "1.0", "-0.6").
    QString StepTo(int position);

private:
    double FMin;
    double FMax;
    double FStep;
    double FValue;
};
