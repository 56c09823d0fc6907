/*
 * Creates the analog channels from stored or built-in settings and registers them with the graphs.
 * The returned vector owns the channels and the graphs get plain pointers, so it must outlive
 * their use there.
 */
#include "scope/engine/createchannels.h"

#include "scope/channels/channeldefaults.h"
#include "scope/engine/scopegraphs.h"

std::vector<std::unique_ptr<TAnalogChannel>> CreateChannels(const TTimebase& timebase,
                                                            TScopeGraphs& graphs,
                                                            const TChannelLoader& loader) {
    std::vector<std::unique_ptr<TAnalogChannel>> channels;
    TMyGraph& single = graphs.Single();
    for (int k = 1; k <= NbAnalogChannels; ++k) {
        const TAnalogChannelDefaults& builtIn = ChannelDefaults()[k - 1];
        auto channel = std::make_unique<TAnalogChannel>(timebase.NbPoints, timebase.SamplePeriod);
        TChannelSettings settings = channel->Settings();
        // Replaces the whole record, so anything a loader wrote before returning false is dropped.
        if (!loader || !loader(settings, k)) settings = builtIn.ToSettings();
        channel->ApplySettings(settings, builtIn);
        channel->SetHorizontal(timebase.TimePerDiv, single.Width(), TScopeGraphs::XDivisions);
        // Reads back the scale that ApplySettings has just set, so it must follow that call.
        channel->SetVertical(channel->Scale(), single.Height(), TScopeGraphs::YDivisions);
        graphs.AddChannel(channel.get());
        channels.push_back(std::move(channel));
    }
    return channels;
}
