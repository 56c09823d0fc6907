#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/channelsettings.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/mathevaluator.h"
#include "scope/channels/timebase.h"

class TScopeGraphs;

// The math channels M1 and M2: full channels of the scope (ring, settings, graphs), whose rings
// are computed from the six channels' rings, one frame at a time, when the frame is complete
// (ComputeFrame), so a math trace shows the very samples its sources show. A second evaluator per
// channel follows the frames as they arrive for the recording and the sample history
// (ComputeStream). Both start again (the integral at 0) on Reset: each Start and each timebase
// change.
class TMathChannels {
public:
    // channels: the scope's eight channels; the last two are the math channels.
    explicit TMathChannels(const std::vector<TAnalogChannel*>& channels);

    const TMathDefinition& Definition(int m) const { return FRings[m].Definition(); }
    void SetDefinition(int m, const TMathDefinition& definition);
    TAnalogChannel& Channel(int m) { return *FChannels[NbAnalogChannels + m]; }
    const TAnalogChannel& Channel(int m) const { return *FChannels[NbAnalogChannels + m]; }
    void Reset();

    // Stores the math values of ring index from the six channels' values at that index. Both are
    // computed whether shown or not, so a channel shown later has its screen already. The first
    // frame after a Reset (a Start) was filled before the run began: it holds no number.
    void ComputeFrame(int index, double period);
    // The math values of one frame as it arrived (six values in), for the records.
    std::array<double, NbMathChannels> ComputeStream(const double* six, double period);
    // The latest value computed into the ring of math channel m.
    double LastValue(int m) const { return FLast[m]; }

private:
    std::vector<TAnalogChannel*> FChannels;
    std::array<TMathEvaluator, NbMathChannels> FRings;
    std::array<TMathEvaluator, NbMathChannels> FStreams;
    std::array<double, NbMathChannels> FLast{};
    bool FFirstFrame = true;
};

// Reads the stored definition and display settings of math channel m (0 or 1); returns true only
// when the settings hold that channel.
using TMathLoader =
    std::function<bool(TMathDefinition& definition, TChannelSettings& settings, int m)>;

// Builds math channel m (0 or 1) with the display settings given (unusable values take the
// built-in ones) for the timebase given, mapped onto the single image and added to the graphs
// like the six.
std::unique_ptr<TAnalogChannel> CreateMathChannel(const TTimebase& timebase, TScopeGraphs& graphs,
                                                  int m, const TChannelSettings& settings);
