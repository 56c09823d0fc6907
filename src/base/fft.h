#pragma once

#include <vector>

// Forward discrete Fourier transform of a power-of-two length, radix 2, decimation in frequency,
// without scaling. Transform leaves the result in bit-reversed order; BitReverse puts it in
// natural order.
class TFFT {
public:
    explicit TFFT(int size);

    int Size() const { return FSize; }

    // x and y hold the real and imaginary parts of FSize values; both are transformed in place.
    void Transform(double* x, double* y) const;
    void BitReverse(double* x, double* y) const;

private:
    int FSize;
    std::vector<double> FCosTable;  // cos(2*pi*i/FSize), i = 0..FSize-1
};
