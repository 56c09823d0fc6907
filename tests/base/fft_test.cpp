/*
 * Checks TFFT against results known in closed form and against a directly summed DFT. The
 * transform works in place on separate real and imaginary arrays, is not scaled, and leaves its
 * output in bit-reversed order until BitReverse is called.
 */
#include "base/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Gives bin k at index k. BitReverse has to come second, since it sorts what Transform leaves
// behind.
void TransformInOrder(const TFFT& fft, std::vector<double>& re, std::vector<double>& im) {
    fft.Transform(re.data(), im.data());
    fft.BitReverse(re.data(), im.data());
}

}  // namespace

TEST(TFFT, UnitImpulseGivesOneEverywhere) {
    TFFT fft(256);
    std::vector<double> re(256, 0.0), im(256, 0.0);
    re[0] = 1;
    TransformInOrder(fft, re, im);
    for (int k = 0; k < 256; ++k) {
        EXPECT_NEAR(re[k], 1, 1e-12) << k;
        EXPECT_NEAR(im[k], 0, 1e-12) << k;
    }
}

TEST(TFFT, CosineOfTheFundamental) {
    TFFT fft(256);
    std::vector<double> re(256), im(256, 0.0);
    for (int n = 0; n < 256; ++n) re[n] = std::cos(2 * std::numbers::pi * n / 256);
    TransformInOrder(fft, re, im);
    for (int k = 0; k < 256; ++k) {
        // A real cosine splits evenly between bin 1 and its mirror, 256 - 1 = 255. Without scaling
        // each gets 256 / 2 = 128.
        const double expected = (k == 1 || k == 255) ? 128 : 0;
        EXPECT_NEAR(re[k], expected, 1e-9) << k;
        EXPECT_NEAR(im[k], 0, 1e-9) << k;
    }
}

TEST(TFFT, MatchesDirectDft) {
    // The fixed seed repeats the same input on each run.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> value(-1, 1);
    for (bool complexInput : {false, true}) {
        TFFT fft(256);
        std::vector<double> re(256), im(256, 0.0);
        for (double& v : re) v = value(random);
        if (complexInput)
            for (double& v : im) v = value(random);
        // Copies of the input, because the transform overwrites re and im.
        const std::vector<double> x = re, y = im;
        TransformInOrder(fft, re, im);
        for (int k = 0; k < 256; ++k) {
            std::complex<double> sum = 0;
            for (int n = 0; n < 256; ++n)
                sum += std::complex<double>(x[n], y[n]) *
                       std::polar(1.0, -2 * std::numbers::pi * n * k / 256);
            EXPECT_NEAR(re[k], sum.real(), 1e-9) << k;
            EXPECT_NEAR(im[k], sum.imag(), 1e-9) << k;
        }
    }
}

TEST(TFFT, TransformLeavesBitReversedOrder) {
    TFFT fft(8);
    std::vector<double> re = {0, 1, 2, 3, 4, 5, 6, 7}, im(8, 0.0);
    fft.BitReverse(re.data(), im.data());
    // Three-bit indices are mirrored: 1 is 001 and becomes 100, so index 1 receives the value 4,
    // while 2 (010) stays.
    EXPECT_EQ(re, (std::vector<double>{0, 4, 2, 6, 1, 5, 3, 7}));

    // A complex exponential of frequency 1 lands in bin 1, which Transform leaves at index 4.
    std::vector<double> x(8), y(8);
    for (int n = 0; n < 8; ++n) {
        x[n] = std::cos(2 * std::numbers::pi * n / 8);
        y[n] = std::sin(2 * std::numbers::pi * n / 8);
    }
    fft.Transform(x.data(), y.data());
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(x[i], i == 4 ? 8 : 0, 1e-12) << i;
}
