/*
 * Computes a circuit's output voltage over time from a two-element state. The constructor sets the
 * continuous model, Discretise turns it into the coefficients for one step length, and Step
 * applies them to FState and the last input. RunTo drives Step across the gap since its previous
 * call in equal sub-steps, so the coefficients are seldom worked out anew. Calls build on each
 * other through the stored state, input and time, so times must be given in rising order.
 */
#include "ostrel-sim/circuitfilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The augmented model [x; u; slope] of a circuit with a linearly running input.
using Matrix4 = std::array<std::array<double, 4>, 4>;

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 product{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) product[i][j] += a[i][k] * b[k][j];
    return product;
}

// exp(m) by scaling and squaring with a Taylor series, to double precision.
Matrix4 Exponential(Matrix4 m) {
    double norm = 0.0;
    for (const auto& row : m) {
        double sum = 0.0;
        for (double v : row) sum += std::abs(v);
        norm = std::max(norm, sum);
    }
    int squarings = 0;
    // A norm of 1.5 is halved three times to 0.1875, so the matrix is scaled by 1/8 and the result
    // squared three times.
    while (norm > 0.25) {
        norm /= 2.0;
        ++squarings;
    }
    const double scale = std::ldexp(1.0, -squarings);
    for (auto& row : m)
        for (double& v : row) v *= scale;
    Matrix4 result{};
    Matrix4 term{};
    for (int i = 0; i < 4; ++i) result[i][i] = term[i][i] = 1.0;
    // Each pass makes term m^n/n!; with the norm at 0.25 or less, what follows the 16th is far
    // below a double's precision.
    for (int n = 1; n <= 16; ++n) {
        term = Multiply(term, m);
        for (auto& row : term)
            for (double& v : row) v /= n;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) result[i][j] += term[i][j];
    }
    for (int i = 0; i < squarings; ++i) result = Multiply(result, result);
    return result;
}

}  // namespace

CircuitFilter::CircuitFilter(const Circuit& circuit) {
    if (circuit.kind == Circuit::LowPass2) {
        const double w0 = 2.0 * std::numbers::pi * circuit.cornerHz;
        // The state is the output and its rate of change; at rest the w0 * w0 terms cancel, so the
        // output equals the input.
        FA = {{{0.0, 1.0}, {-w0 * w0, -w0 / circuit.quality}}};
        FB = {0.0, w0 * w0};
        FC = {1.0, 0.0};
        return;
    }
    // 10k and 1u give a rate of 100 per second. One state is enough here; the second stays 0.
    const double rate = 1.0 / (circuit.resistanceOhms * circuit.capacitanceFarads);
    FA = {{{-rate, 0.0}, {0.0, 0.0}}};
    FB = {rate, 0.0};
    // The capacitor's voltage for the low-pass; the high-pass takes the rest.
    FC = {circuit.kind == Circuit::LowPass ? 1.0 : -1.0, 0.0};
    FD = circuit.kind == Circuit::LowPass ? 0.0 : 1.0;
}

void CircuitFilter::Discretise(double stepSeconds) {
    Matrix4 m{};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) m[i][j] = FA[i][j] * stepSeconds;
        m[i][2] = FB[i] * stepSeconds;
    }
    // The input grows by slope times the step, while the slope's own row stays zero because it is
    // constant within a step.
    m[2][3] = stepSeconds;
    const Matrix4 e = Exponential(m);
    for (int i = 0; i < 2; ++i) {
        FPhi[i] = {e[i][0], e[i][1]};
        FG0[i] = e[i][2];
        FG1[i] = e[i][3];
    }
    FStepSeconds = stepSeconds;
}

double CircuitFilter::Step(double inputVolts, double stepSeconds) {
    if (stepSeconds <= 0.0) return OutputVolts();
    // The step length starts at -1, so the first real step always gets here; later equal steps
    // reuse the coefficients.
    if (std::abs(stepSeconds - FStepSeconds) > 1e-12 * stepSeconds) Discretise(stepSeconds);
    const double slope = (inputVolts - FInputVolts) / stepSeconds;
    // Both rows need the old state, so the new one is built aside.
    Vector next{};
    for (int i = 0; i < 2; ++i)
        next[i] =
            FPhi[i][0] * FState[0] + FPhi[i][1] * FState[1] + FG0[i] * FInputVolts + FG1[i] * slope;
    FState = next;
    FInputVolts = inputVolts;
    return OutputVolts();
}

double CircuitFilter::RunTo(double timeSeconds, const std::function<double(double)>& inputAt) {
    if (!FStarted) {
        FStarted = true;
        FTimeSeconds = timeSeconds;
        // Taking over the input without a step leaves the state at 0: a low-pass starts at 0 V, a
        // high-pass at the input's value.
        FInputVolts = inputAt(timeSeconds);
        return OutputVolts();
    }
    if (timeSeconds <= FTimeSeconds) return OutputVolts();
    if (timeSeconds - FTimeSeconds > MaxCatchUpSeconds) {
        FTimeSeconds = timeSeconds - MaxCatchUpSeconds;
        // The input is read again at the new start, so the first sub-step does not draw a line
        // from a value before the gap.
        FInputVolts = inputAt(FTimeSeconds);
    }
    const double start = FTimeSeconds;
    const double span = timeSeconds - start;
    // The small subtraction keeps a 10 ms span at 100 sub-steps when rounding puts the quotient
    // just above 100; the max keeps a tiny span from giving 0 and a division by it.
    const int steps = std::max(1, static_cast<int>(std::ceil(span / MaxSubStepSeconds - 1e-9)));
    const double step = span / steps;
    for (int k = 1; k <= steps; ++k) {
        // The last sub-step uses timeSeconds itself, so rounding in k * step cannot shift the end.
        const double t = k == steps ? timeSeconds : start + k * step;
        Step(inputAt(t), step);
    }
    FTimeSeconds = timeSeconds;
    return OutputVolts();
}

double CircuitFilter::OutputVolts() const {
    return FC[0] * FState[0] + FC[1] * FState[1] + FD * FInputVolts;
}
