/*
 * Keeps one channel's recent samples in a ring twice as long as the displayed window. Reads and
 * writes are checked against FCapacity, the length in use, and not against the vector, which grows
 * but is not shrunk when N falls.
 */
#include "scope/channels/analogsamples.h"

#include <algorithm>

TAnalogSamples::TAnalogSamples(int nbPoints) {
    FNbPoints = std::max(nbPoints, 1);
    FCapacity = 2 * FNbPoints;
    FSamples.resize(FCapacity);
    ClearSamples();
}

void TAnalogSamples::ClearSamples() {
    std::fill(FSamples.begin(), FSamples.begin() + FCapacity, 0.0);
}

void TAnalogSamples::Clear() { ClearSamples(); }

void TAnalogSamples::SetSample(int index, double value) {
    if (index >= 0 && index < FCapacity) FSamples[index] = value;
}

void TAnalogSamples::SetNbPoints(int n) {
    if (n < 1) return;
    FNbPoints = n;
    FCapacity = 2 * n;
    if (static_cast<int>(FSamples.size()) < FCapacity) FSamples.resize(FCapacity, 0.0);
}

double TAnalogSamples::Sample(int index) const {
    return index >= 0 && index < FCapacity ? FSamples[index] : 0.0;
}

int TAnalogSamples::Wrap(int index) const {
    // The remainder keeps the sign of index: with a capacity of 10, -3 gives -3, which becomes 7.
    const int r = index % FCapacity;
    return r < 0 ? r + FCapacity : r;
}
