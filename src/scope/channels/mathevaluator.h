#pragma once

#include <vector>

#include "scope/channels/mathslots.h"

// Computes one math channel frame by frame from the six channels' values (volts as received):
// the integral, the derivative and the moving average remember what came before, from the last
// Reset on. A value that is no number is marked as NaN: a quotient by 0 V, a source at its
// converter's rail (the true value lies beyond it), and the derivative's first frame, which has
// nothing to differ from. The integral and the moving average skip the frames they cannot use; the
// moving average takes the frames it has while fewer than n have come since the Reset.
class TMathEvaluator {
public:
    explicit TMathEvaluator(const TMathDefinition& definition = {});

    // A new definition (corrected into its ranges) and a Reset.
    void SetDefinition(const TMathDefinition& definition);
    const TMathDefinition& Definition() const { return FDefinition; }
    // Forgets the frames seen: the integral starts again at 0.
    void Reset();
    // The result for one frame: sources holds the six channels in channel order, period is the
    // time from the frame before, in seconds.
    double Next(const double* sources, double period);

    // Whether a value of channel slot (0..3 an input, 4..5 an output) lies at its converter's
    // rail.
    static bool AtRail(int slot, double volts);

private:
    double Compute(double a, double b, double period);

    TMathDefinition FDefinition;
    double FIntegral = 0.0;
    double FPrevious = 0.0;
    bool FHasPrevious = false;
    std::vector<double> FWindow;  // the moving average's last values, a ring
    int FWindowNext = 0;
    int FWindowCount = 0;
    double FWindowSum = 0.0;
};
