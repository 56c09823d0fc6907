// The simulator's --circuit text: the three circuits, SI suffixes, and what is refused.

#include "ostrel-sim/circuitspec.h"

#include <gtest/gtest.h>

namespace {

// An accepted text and what it must parse to. The two numbers are in ohms and farads for the RC
// kinds, and in hertz and a plain ratio for LowPass2.
struct GoodSpec {
    const char* text;
    CircuitSpec::Kind kind;
    double first;   // R or f0
    double second;  // C or Q
};

class CircuitSpecGood : public ::testing::TestWithParam<GoodSpec> {};

TEST_P(CircuitSpecGood, ReadsTheCircuitAndItsValues) {
    CircuitSpec spec;
    QString error;
    // A refusal ends the test here and prints the parser's reason, before any field is compared.
    ASSERT_TRUE(CircuitSpec::Parse(QString::fromUtf8(GetParam().text), &spec, &error))
        << qPrintable(error);
    EXPECT_EQ(spec.kind, GetParam().kind);
    // R and C are compared for the RC kinds, corner and Q for LowPass2. So in "LowPass2: Q=0.707 ,
    // f0=1k" the first expected value is the 1e3 of f0, although Q is written first.
    const bool second = spec.kind == CircuitSpec::LowPass2;
    EXPECT_DOUBLE_EQ(second ? spec.cornerHz : spec.resistanceOhms, GetParam().first);
    EXPECT_DOUBLE_EQ(second ? spec.quality : spec.capacitanceFarads, GetParam().second);
}

// Besides suffixes, these cover exponents (1e3), plain decimals and a bare 3 without a suffix.
// Lower-case r and c are accepted as names, but m and M stay different factors, 1e-3 and 1e6.
INSTANTIATE_TEST_SUITE_P(
    Specs, CircuitSpecGood,
    ::testing::Values(GoodSpec{"lowpass:R=10k,C=1u", CircuitSpec::LowPass, 1e4, 1e-6},
                      GoodSpec{"highpass:R=4.7M,C=220p", CircuitSpec::HighPass, 4.7e6, 220e-12},
                      GoodSpec{"lowpass:C=100n,R=1.5", CircuitSpec::LowPass, 1.5, 100e-9},
                      GoodSpec{"lowpass:r=2m,c=3", CircuitSpec::LowPass, 2e-3, 3.0},
                      GoodSpec{"lowpass:R=1e3,C=10\u00b5", CircuitSpec::LowPass, 1e3, 10e-6},
                      GoodSpec{"lowpass2:f0=15.9,Q=2", CircuitSpec::LowPass2, 15.9, 2.0},
                      GoodSpec{"LowPass2: Q=0.707 , f0=1k", CircuitSpec::LowPass2, 1e3, 0.707}));

struct BadSpec {
    const char* text;
    const char* reason;  // part of the error text
};

class CircuitSpecBad : public ::testing::TestWithParam<BadSpec> {};

TEST_P(CircuitSpecBad, RefusesWithAReason) {
    CircuitSpec spec;
    // Set beforehand to show that a refusal writes nothing. In "lowpass:R=1k,R=2k,C=1u" the first
    // R is valid, and storing it before the repeat is noticed would change the 123.
    spec.resistanceOhms = 123.0;
    QString error;
    EXPECT_FALSE(CircuitSpec::Parse(QString::fromUtf8(GetParam().text), &spec, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("lowpass:R=10k,C=1u"))) << "shows an example";
    EXPECT_EQ(spec.resistanceOhms, 123.0) << "leaves the spec alone";
}

// Each reason names the first thing a user has to correct. A name is judged against its circuit,
// so R is refused for lowpass2 though lowpass needs it. Zero and negative values are readable
// numbers and fail on their range instead.
INSTANTIATE_TEST_SUITE_P(Specs, CircuitSpecBad,
                         ::testing::Values(BadSpec{"", "no ':'"}, BadSpec{"lowpass", "no ':'"},
                                           BadSpec{"bandpass:R=1,C=1",
                                                   "unknown circuit \"bandpass\""},
                                           BadSpec{"lowpass:R=10k", "C is missing"},
                                           BadSpec{"lowpass2:f0=10", "Q is missing"},
                                           BadSpec{"lowpass:R=10k,C=1u,L=1m", "has no value \"L\""},
                                           BadSpec{"lowpass2:R=10k,C=1u", "has no value \"R\""},
                                           BadSpec{"lowpass:R=1k,R=2k,C=1u", "R is given twice"},
                                           BadSpec{"lowpass:R=10x,C=1u", "R is not a number"},
                                           BadSpec{"lowpass:R=10kk,C=1u", "R is not a number"},
                                           BadSpec{"lowpass:R=,C=1u", "R is not a number"},
                                           BadSpec{"lowpass:R10k,C=1u", "is not name=value"},
                                           BadSpec{"highpass:R=0,C=1u", "R must be above 0"},
                                           BadSpec{"lowpass2:f0=10,Q=-2", "Q must be above 0"},
                                           BadSpec{"lowpass2:f0=inf,Q=2", "f0 must be above 0"}));

}  // namespace
