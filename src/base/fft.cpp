/*
 * Transforms x and y in place with butterflies whose span halves from stage to stage, for 8 points
 * 8, 4 and 2, all reading one cosine table filled at construction. BitReverse then has to run on
 * the same two arrays.
 */
#include "base/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

TFFT::TFFT(int size) : FSize(size), FCosTable(size) {
    for (int i = 0; i < FSize; ++i) FCosTable[i] = std::cos(i * 2 * std::numbers::pi / FSize);
}

void TFFT::Transform(double* x, double* y) const {
    const int n = FSize;
    int stages = 1;
    while ((1 << stages) < n) ++stages;
    int half = n;
    for (int stage = 0; stage < stages; ++stage) {
        const int span = half;
        half = half / 2;
        const int step = n / span;
        int a = 0;
        for (int j = 0; j < half; ++j) {
            const double c = FCosTable[a];
            const double s = FCosTable[(n / 4 + a) % n];  // -sin(2*pi*a/n)
            a += step;
            for (int i = j; i < n; i += span) {
                const int l = i + half;
                const double xt = x[i] - x[l];
                const double yt = y[i] - y[l];
                x[i] = x[i] + x[l];
                y[i] = y[i] + y[l];
                x[l] = c * xt - s * yt;
                y[l] = c * yt + s * xt;
            }
        }
    }
}

void TFFT::BitReverse(double* x, double* y) const {
    const int n = FSize;
    int j = 0;
    // j counts in bit-reversed order beside i, for 8 points 0, 4, 2, 6, 1, 5, 3. The loop stops
    // before n - 1, where j has all its bits set and the carry loop below would never end.
    for (int i = 0; i <= n - 2; ++i) {
        if (j > i) {
            std::swap(x[i], x[j]);
            std::swap(y[i], y[j]);
        }
        int k = n / 2;
        while (k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
}
