#pragma once

#include <vector>

// The ring of recent samples of one channel, in volts as received. The ring holds 2 x N values
// (N = the number of points shown at a time), so a whole screen can be filled while the
// previous one is still shown.
class TAnalogSamples {
public:
    explicit TAnalogSamples(int nbPoints);
    virtual ~TAnalogSamples() = default;
    TAnalogSamples(const TAnalogSamples&) = delete;
    TAnalogSamples& operator=(const TAnalogSamples&) = delete;

    // Sets every value of the ring to 0 V.
    virtual void Clear();
    // Stores a value; an index outside the ring is ignored.
    void SetSample(int index, double value);
    // Sets N (and the ring length 2N) without touching the values. N below 1 is ignored.
    virtual void SetNbPoints(int n);

    int NbPoints() const { return FNbPoints; }
    int Capacity() const { return FCapacity; }
    // The value at a ring index; 0 for an index outside the ring.
    double Sample(int index) const;
    // Any index taken round the ring into 0..Capacity - 1.
    int Wrap(int index) const;

protected:
    std::vector<double> FSamples;
    int FNbPoints = 0;
    int FCapacity = 0;

private:
    void ClearSamples();
};
