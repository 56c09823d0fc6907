#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/conversions.h"
#include "scope/channels/mathevaluator.h"
#include "scope/channels/pixelmath.h"
#include "scope/engine/mathchannels.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopegraphs.h"

namespace {

constexpr double Period = 0.01;
const double NaN = std::nan("");

// A hand-made run of frames: a and b (channels In 1 and In 2), one value each per frame.
struct TOperationCase {
    const char* Name;
    TMathDefinition Definition;
    std::vector<double> A;
    std::vector<double> B;
    std::vector<double> Expected;  // NaN where the value is marked as no number
};

TMathDefinition Op(TMathOperation operation) {
    TMathDefinition d;
    d.Operation = operation;
    d.SourceA = 0;
    d.SourceB = 1;
    return d;
}

TMathDefinition Linear(double k, double c) {
    TMathDefinition d = Op(moLinear);
    d.K = k;
    d.C = c;
    return d;
}

TMathDefinition Average(int n) {
    TMathDefinition d = Op(moMovingAverage);
    d.Window = n;
    return d;
}

TMathDefinition Scaled(TMathOperation operation, double factor) {
    TMathDefinition d = Op(operation);
    d.Factor = factor;
    d.Unit = QStringLiteral("mA");
    return d;
}

std::vector<double> Feed(TMathEvaluator& e, const TOperationCase& c) {
    std::vector<double> out;
    for (size_t i = 0; i < c.A.size(); ++i) {
        const double six[6] = {c.A[i], c.B[i], 0, 0, 0, 0};
        out.push_back(e.Next(six, Period));
    }
    return out;
}

void ExpectSame(const std::vector<double>& actual, const std::vector<double>& expected,
                const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << name << " frame " << i << ": " << actual[i];
        else
            EXPECT_NEAR(actual[i], expected[i], 1e-12) << name << " frame " << i;
    }
}

}  // namespace

TEST(MathOperations, EachOperationOverHandMadeFrames) {
    const double rail = InputMaxVolts;
    const std::vector<TOperationCase> cases = {
        {"a + b", Op(moSum), {1, 2, -3}, {0.5, -2, 1}, {1.5, 0, -2}},
        {"a - b", Op(moDifference), {1, 2, -3}, {0.5, -2, 1}, {0.5, 4, -4}},
        {"a x b", Op(moProduct), {1, 2, -3}, {0.5, -2, 1}, {0.5, -4, -3}},
        {"a / b, b = 0 marked", Op(moQuotient), {1, 2, -3, 0}, {0.5, 0, 2, 0}, {2, NaN, -1.5, NaN}},
        {"k x a + c", Linear(2, 0.5), {1, -1, 0}, {0, 0, 0}, {2.5, -1.5, 0.5}},
        {"|a|", Op(moAbsolute), {1, -2.5, 0}, {0, 0, 0}, {1, 2.5, 0}},
        // Trapezoids of 10 ms from the first frame, which starts the sum at 0.
        {"integral", Op(moIntegral), {1, 1, 3, -1}, {0, 0, 0, 0}, {0, 0.01, 0.03, 0.04}},
        // The first frame has nothing to differ from.
        {"derivative", Op(moDerivative), {1, 2, 2, 0}, {0, 0, 0, 0}, {NaN, 100, 0, -200}},
        // Fewer than n frames since the start: the mean of those there are.
        {"moving average", Average(3), {3, 6, 9, 0, 3}, {0, 0, 0, 0, 0}, {3, 4.5, 6, 5, 4}},
        {"a source at its rail", Op(moSum), {1, rail, 1}, {1, 1, -10}, {2, NaN, NaN}},
        {"factor", Scaled(moDifference, 1000), {1.5, 0}, {0.5, 0.002}, {1000, -2}},
    };
    for (const TOperationCase& c : cases) {
        TMathEvaluator e(c.Definition);
        ExpectSame(Feed(e, c), c.Expected, c.Name);
    }
}

TEST(MathOperations, ResetStartsTheIntegralTheDerivativeAndTheAverageAgain) {
    for (TMathDefinition d : {Op(moIntegral), Op(moDerivative), Average(4)}) {
        TMathEvaluator e(d);
        const TOperationCase drift{"", d, {2, 2, 2, 5}, {0, 0, 0, 0}, {}};
        const std::vector<double> first = Feed(e, drift);
        e.Reset();
        const std::vector<double> again = Feed(e, drift);
        ExpectSame(again, first, "after Reset");
    }
    // The integral of a steady 2 V over three frames is 0.04 V s, and 0 again right after Reset.
    TMathEvaluator e(Op(moIntegral));
    const double six[6] = {2, 0, 0, 0, 0, 0};
    for (int i = 0; i < 3; ++i) e.Next(six, Period);
    EXPECT_NEAR(e.Next(six, Period), 0.06, 1e-12);
    e.Reset();
    EXPECT_EQ(e.Next(six, Period), 0.0);
}

TEST(MathOperations, DefinitionsOutOfRangeAreCorrected) {
    TMathDefinition d;
    d.Operation = static_cast<TMathOperation>(42);
    d.SourceA = 6;
    d.SourceB = -1;
    d.Window = 0;
    d.K = std::nan("");
    const TMathDefinition c = d.Corrected();
    EXPECT_EQ(c.Operation, moDifference);
    EXPECT_EQ(c.SourceA, 0);
    EXPECT_EQ(c.SourceB, 1);
    EXPECT_EQ(c.Window, 10);
    EXPECT_EQ(c.K, 1.0);
    const QStringList names{"In 1", "In 2", "In 3", "In 4", "Out 1", "Out 2"};
    EXPECT_EQ(Op(moDifference).Text(names), "In 1 - In 2");
    EXPECT_EQ(Linear(2, 0.5).Text(names), "2 x In 1 + 0.5");
    EXPECT_EQ(MathOperationNames().size(), MathOperationCount);
}

// The math rings of the engine take their values from the six rings at the same index, and a
// quotient by 0 shows as a gap in the trace, not as a row.
TEST(MathChannels, RingsFollowTheSourcesAtTheSameIndex) {
    TTimebase timebase;
    timebase.TimePerDiv = 0.5;
    timebase.SamplePeriod = Period;
    timebase.NbPoints = 501;
    TScopeEngine engine(timebase, nullptr);
    ASSERT_EQ(engine.Channels().size(), 8u);
    EXPECT_EQ(engine.Channel(6).Name(), "M1");
    EXPECT_EQ(engine.Channel(7).Name(), "M2");
    TMathChannels& math = engine.Math();
    math.SetDefinition(0, Op(moDifference));
    math.SetDefinition(1, Op(moQuotient));
    const int n = engine.Channel(0).NbPoints();
    for (int i = 0; i < 2 * n; ++i) {
        engine.Channel(0).SetSample(i, std::sin(i * 0.05));
        engine.Channel(1).SetSample(i, i % 100 == 0 ? 0.0 : 0.5);
        math.ComputeFrame(i, Period);
    }
    // The frame a run starts at was filled before the run: no value.
    EXPECT_TRUE(std::isnan(engine.Channel(6).Sample(0)));
    EXPECT_TRUE(std::isnan(engine.Channel(7).Sample(0)));
    for (int i = 1; i < 2 * n; ++i) {
        const double a = engine.Channel(0).Sample(i);
        const double b = engine.Channel(1).Sample(i);
        EXPECT_DOUBLE_EQ(engine.Channel(6).Sample(i), a - b);
        if (b == 0.0)
            EXPECT_TRUE(std::isnan(engine.Channel(7).Sample(i)));
        else
            EXPECT_DOUBLE_EQ(engine.Channel(7).Sample(i), a / b);
    }
    TAnalogChannel& quotient = engine.Channel(7);
    quotient.FramePoints(n - 1);  // ring 0..n-1: index 0, 100, .. are quotients by 0
    EXPECT_EQ(quotient.Point(100).y(), NoRow);
    EXPECT_NE(quotient.Point(101).y(), NoRow);
}
