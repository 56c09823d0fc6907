/*
 * Computes a math channel's value for each frame from the volts of its source channels. Next
 * screens the sources, lets Compute apply the operation and update what it remembers, then
 * multiplies by Factor. A rejected frame returns before Compute and so leaves the memory
 * untouched. Frames must be passed in time order.
 */
#include "scope/channels/mathevaluator.h"

#include <cmath>
#include <limits>

#include "base/conversions.h"

namespace {
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
// The ends of a signed 16-bit count, converted to volts.
constexpr double OutputLowVolts = -32768 / OutputCountsPerVolt;
constexpr double OutputHighVolts = 32767 / OutputCountsPerVolt;
}  // namespace

TMathEvaluator::TMathEvaluator(const TMathDefinition& definition) { SetDefinition(definition); }

void TMathEvaluator::SetDefinition(const TMathDefinition& definition) {
    FDefinition = definition.Corrected();
    Reset();
}

void TMathEvaluator::Reset() {
    FIntegral = 0.0;
    FPrevious = 0.0;
    FHasPrevious = false;
    // Only the moving average gets a window; for other operations it stays empty.
    FWindow.assign(FDefinition.Operation == moMovingAverage ? FDefinition.Window : 0, 0.0);
    FWindowNext = 0;
    FWindowCount = 0;
    FWindowSum = 0.0;
}

bool TMathEvaluator::AtRail(int slot, double volts) {
    if (slot < NbInputs) return volts <= InputMinVolts || volts >= InputMaxVolts;
    return volts <= OutputLowVolts || volts >= OutputHighVolts;
}

double TMathEvaluator::Next(const double* sources, double period) {
    const double a = sources[FDefinition.SourceA];
    const double b = sources[FDefinition.SourceB];
    const bool usesB = MathUsesB(FDefinition.Operation);
    // NaN passes AtRail, because comparisons with it are false, so finiteness is tested as well.
    // Source B counts only when the operation uses it; otherwise its rail would blank a valid
    // result.
    if (AtRail(FDefinition.SourceA, a) || (usesB && AtRail(FDefinition.SourceB, b)) ||
        !std::isfinite(a) || (usesB && !std::isfinite(b)))
        return NotANumber;
    return Compute(a, b, period) * FDefinition.Factor;
}

double TMathEvaluator::Compute(double a, double b, double period) {
    switch (FDefinition.Operation) {
        case moSum:
            return a + b;
        case moDifference:
            return a - b;
        case moProduct:
            return a * b;
        case moQuotient:
            return b == 0.0 ? NotANumber : a / b;
        case moLinear:
            return FDefinition.K * a + FDefinition.C;
        case moAbsolute:
            return std::abs(a);
        // With 1 V and then 3 V, 0.01 s apart, the second frame adds 0.5 * (1 + 3) * 0.01 = 0.02.
        case moIntegral:
            // Trapezoids between frames; the first frame after a Reset starts the sum at 0.
            if (FHasPrevious) FIntegral += 0.5 * (FPrevious + a) * period;
            FPrevious = a;
            FHasPrevious = true;
            return FIntegral;
        case moDerivative: {
            // Written as a negation so that a NaN period is caught along with zero and negative
            // ones.
            const bool first = !FHasPrevious || !(period > 0.0);
            const double slope = first ? NotANumber : (a - FPrevious) / period;
            FPrevious = a;
            FHasPrevious = true;
            return slope;
        }
        case moMovingAverage: {
            const int n = static_cast<int>(FWindow.size());
            // Once the ring is full, the next slot holds the oldest value, which must leave the
            // sum before it is overwritten. With n = 3, the values 1, 2, 3, 4 give 1, 1.5, 2 and
            // then (6 - 1 + 4) / 3 = 3.
            if (FWindowCount == n)
                FWindowSum -= FWindow[FWindowNext];
            else
                ++FWindowCount;
            FWindow[FWindowNext] = a;
            FWindowSum += a;
            if (++FWindowNext == n) {
                FWindowNext = 0;
                // Once a round, the sum is taken afresh so rounding cannot pile up.
                FWindowSum = 0.0;
                // Every slot is filled by now, even in the first round, so the whole ring can be
                // summed.
                for (double v : FWindow) FWindowSum += v;
            }
            return FWindowSum / FWindowCount;
        }
    }
    return NotANumber;
}
