#pragma once

#include <array>
#include <functional>

#include "ostrel-sim/circuit.h"

// A circuit computed in time from its input voltage: the circuit's state-space model, integrated
// exactly over each step on the assumption that the input runs in a straight line between the
// samples it is given (the step's matrix exponential, so gain and phase hold up to the sample
// rate). RunTo feeds it a continuous input in sub-steps of at most MaxSubStepSeconds, so what the
// circuit sees between two frames is the generator's waveform, not a line between the frames.
// The circuit starts discharged (state 0).
class CircuitFilter {
public:
    static constexpr double MaxSubStepSeconds = 1e-4;
    // A longer gap between two RunTo calls is cut to this much: the state is held over the rest.
    static constexpr double MaxCatchUpSeconds = 10.0;

    explicit CircuitFilter(const Circuit& circuit);

    // Moves on by stepSeconds with the input going linearly from the last one to inputVolts;
    // returns the output at the end of the step.
    double Step(double inputVolts, double stepSeconds);
    // Runs from the last time to timeSeconds, reading the input at each sub-step; the first call
    // only sets the start. Returns the output at timeSeconds.
    double RunTo(double timeSeconds, const std::function<double(double)>& inputAt);
    double OutputVolts() const;

private:
    using Vector = std::array<double, 2>;
    using Matrix = std::array<Vector, 2>;
    void Discretise(double stepSeconds);

    // x' = A x + B u, y = C x + D u
    Matrix FA{};
    Vector FB{}, FC{};
    double FD = 0.0;

    // One step of FStepSeconds: x1 = Phi x0 + G0 u0 + G1 (u1 - u0) / h.
    double FStepSeconds = -1.0;
    Matrix FPhi{};
    Vector FG0{}, FG1{};

    Vector FState{};
    double FInputVolts = 0.0;
    double FTimeSeconds = 0.0;
    bool FStarted = false;
};
