/*
 * Computes the math channels from the analog ones along two separate paths. ComputeFrame writes
 * its results into the math channels' samples, while ComputeStream only returns them. Each path
 * has its own evaluators, so calls on one do not advance the other; definitions and resets go to
 * both.
 */
#include "scope/engine/mathchannels.h"

#include <limits>

#include "scope/engine/scopegraphs.h"

TMathChannels::TMathChannels(const std::vector<TAnalogChannel*>& channels) : FChannels(channels) {}

void TMathChannels::SetDefinition(int m, const TMathDefinition& definition) {
    if (m < 0 || m >= NbMathChannels) return;
    FRings[m].SetDefinition(definition);
    FStreams[m].SetDefinition(definition);
}

void TMathChannels::Reset() {
    // Makes the next ComputeFrame write NaN instead of a result.
    FFirstFrame = true;
    for (TMathEvaluator& e : FRings) e.Reset();
    for (TMathEvaluator& e : FStreams) e.Reset();
}

void TMathChannels::ComputeFrame(int index, double period) {
    // The frame a run starts at was filled before it: no value of this run.
    if (FFirstFrame) {
        // The ring evaluators are not called for this frame, so the first values they see belong
        // to the run.
        FFirstFrame = false;
        for (int m = 0; m < NbMathChannels; ++m) {
            FLast[m] = std::numeric_limits<double>::quiet_NaN();
            Channel(m).SetSample(index, FLast[m]);
        }
        return;
    }
    std::array<double, NbAnalogChannels> six{};
    // The analog samples at index must be stored before this call, since they are read back from
    // the channels here.
    for (int c = 0; c < NbAnalogChannels; ++c) six[c] = FChannels[c]->Sample(index);
    for (int m = 0; m < NbMathChannels; ++m) {
        FLast[m] = FRings[m].Next(six.data(), period);
        Channel(m).SetSample(index, FLast[m]);
    }
}

std::array<double, NbMathChannels> TMathChannels::ComputeStream(const double* six, double period) {
    std::array<double, NbMathChannels> values{};
    // The first-frame skip does not apply here: the first call after a reset already gives
    // computed values.
    for (int m = 0; m < NbMathChannels; ++m) values[m] = FStreams[m].Next(six, period);
    return values;
}

std::unique_ptr<TAnalogChannel> CreateMathChannel(const TTimebase& timebase, TScopeGraphs& graphs,
                                                  int m, const TChannelSettings& settings) {
    const TAnalogChannelDefaults& builtIn = MathChannelDefaults(m);
    auto channel = std::make_unique<TAnalogChannel>(timebase.NbPoints, timebase.SamplePeriod);
    // Settings go first because SetVertical below reads the resulting scale. The caller owns the
    // channel and must keep it while the graphs use it.
    channel->ApplySettings(settings, builtIn);
    TMyGraph& single = graphs.Single();
    channel->SetHorizontal(timebase.TimePerDiv, single.Width(), TScopeGraphs::XDivisions);
    channel->SetVertical(channel->Scale(), single.Height(), TScopeGraphs::YDivisions);
    graphs.AddChannel(channel.get());
    return channel;
}
