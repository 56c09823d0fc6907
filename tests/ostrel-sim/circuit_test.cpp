// The simulator's --circuit text: the three circuits, SI suffixes, and what is refused.

#include "ostrel-sim/circuit.h"

#include <gtest/gtest.h>

namespace {

// One accepted text with the kind and the two values it must give, written in base units: 10k is
// 1e4 and 220p is 220e-12.
struct GoodText {
    const char* text;
    Circuit::Kind kind;
    double first;   // R or f0
    double second;  // C or Q
};

class CircuitGood : public ::testing::TestWithParam<GoodText> {};

TEST_P(CircuitGood, ReadsTheCircuitAndItsValues) {
    Circuit circuit;
    QString error;
    // Stops the test with the parser's own message, as the values of a refused text would say
    // nothing.
    ASSERT_TRUE(Circuit::Parse(QString::fromUtf8(GetParam().text), &circuit, &error))
        << qPrintable(error);
    EXPECT_EQ(circuit.kind, GetParam().kind);
    // The parsed kind picks the fields to compare: for "lowpass2:f0=15.9,Q=2" the 15.9 is looked
    // up in cornerHz and the 2 in quality.
    const bool second = circuit.kind == Circuit::LowPass2;
    EXPECT_DOUBLE_EQ(second ? circuit.cornerHz : circuit.resistanceOhms, GetParam().first);
    EXPECT_DOUBLE_EQ(second ? circuit.quality : circuit.capacitanceFarads, GetParam().second);
}

// Names may come in either order and either case, with spaces around them. The case of a suffix
// does count: 2m is 2e-3 while 4.7M is 4.7e6. The micro sign means the same as u.
INSTANTIATE_TEST_SUITE_P(
    Texts, CircuitGood,
    ::testing::Values(GoodText{"lowpass:R=10k,C=1u", Circuit::LowPass, 1e4, 1e-6},
                      GoodText{"highpass:R=4.7M,C=220p", Circuit::HighPass, 4.7e6, 220e-12},
                      GoodText{"lowpass:C=100n,R=1.5", Circuit::LowPass, 1.5, 100e-9},
                      GoodText{"lowpass:r=2m,c=3", Circuit::LowPass, 2e-3, 3.0},
                      GoodText{"lowpass:R=1e3,C=10\u00b5", Circuit::LowPass, 1e3, 10e-6},
                      GoodText{"lowpass2:f0=15.9,Q=2", Circuit::LowPass2, 15.9, 2.0},
                      GoodText{"LowPass2: Q=0.707 , f0=1k", Circuit::LowPass2, 1e3, 0.707}));

struct BadText {
    const char* text;
    const char* reason;  // part of the error text
};

class CircuitBad : public ::testing::TestWithParam<BadText> {};

TEST_P(CircuitBad, RefusesWithAReason) {
    Circuit circuit;
    // A marker that a partly finished parse would overwrite. In "lowpass:R=10k" the R is readable
    // and just C is missing, so a parser storing values as it goes would leave 10000 here.
    circuit.resistanceOhms = 123.0;
    QString error;
    EXPECT_FALSE(Circuit::Parse(QString::fromUtf8(GetParam().text), &circuit, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("lowpass:R=10k,C=1u"))) << "shows an example";
    EXPECT_EQ(circuit.resistanceOhms, 123.0) << "leaves the circuit alone";
}

// The cases go from the shape of the text to its names and then its values. A second suffix, as in
// 10kk, makes the number unreadable, while an infinite f0 gets the message of the range check.
INSTANTIATE_TEST_SUITE_P(Texts, CircuitBad,
                         ::testing::Values(BadText{"", "no ':'"}, BadText{"lowpass", "no ':'"},
                                           BadText{"bandpass:R=1,C=1",
                                                   "unknown circuit \"bandpass\""},
                                           BadText{"lowpass:R=10k", "C is missing"},
                                           BadText{"lowpass2:f0=10", "Q is missing"},
                                           BadText{"lowpass:R=10k,C=1u,L=1m", "has no value \"L\""},
                                           BadText{"lowpass2:R=10k,C=1u", "has no value \"R\""},
                                           BadText{"lowpass:R=1k,R=2k,C=1u", "R is given twice"},
                                           BadText{"lowpass:R=10x,C=1u", "R is not a number"},
                                           BadText{"lowpass:R=10kk,C=1u", "R is not a number"},
                                           BadText{"lowpass:R=,C=1u", "R is not a number"},
                                           BadText{"lowpass:R10k,C=1u", "is not name=value"},
                                           BadText{"highpass:R=0,C=1u", "R must be above 0"},
                                           BadText{"lowpass2:f0=10,Q=-2", "Q must be above 0"},
                                           BadText{"lowpass2:f0=inf,Q=2", "f0 must be above 0"}));

}  // namespace
