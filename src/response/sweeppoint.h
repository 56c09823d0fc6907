#pragma once

#include <QString>
#include <vector>

// One response channel at one frequency, against the reference.
struct TResponseValue {
    enum TMark {
        rmMeasured,           // the numbers hold
        rmReferenceTooSmall,  // the reference's amplitude is below ReferenceMinVolts
        rmClipped,            // a sample of this channel (or of the reference) reached a rail
    };
    double GainDb = 0.0;               // 20 log10(|response| / |reference|)
    double PhaseDegrees = 0.0;         // unwrapped along the sweep
    double WrappedPhaseDegrees = 0.0;  // angle(response) - angle(reference) in (-180, 180]
    TMark Mark = rmMeasured;
    bool Measured() const { return Mark == rmMeasured; }
};

// One frequency of a sweep: the frequency the generator made (its code's 1/256 Hz steps), the
// sample period it was read at, and one value per response channel, in the settings' order.
struct TSweepPoint {
    double FrequencyHz = 0.0;
    int SamplePeriodMs = 0;
    std::vector<TResponseValue> Responses;
};

// Ten steps of the inputs' converter (4.88 mV each): a smaller reference is not measured.
inline constexpr double ReferenceMinVolts = 10 * 0.0048828125;

// The word a marked value shows in place of numbers: "reference too small", "clipped"; empty
// for a measured one.
QString MarkWord(TResponseValue::TMark mark);

// An angle in degrees brought into (-180, 180].
double WrapDegrees(double degrees);
// The angle equal to wrapped modulo 360 that lies nearest previous: the next point's phase
// unwrapped along a sweep.
double UnwrapNear(double wrapped, double previous);
// Sets PhaseDegrees of every measured value of one response from WrappedPhaseDegrees, each
// unwrapped against the measured point before it (marked points are skipped); the first measured
// point keeps its wrapped value.
void UnwrapPhases(std::vector<TSweepPoint>& points, int response);
