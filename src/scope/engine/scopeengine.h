#pragma once

#include <memory>
#include <vector>

#include "scope/channels/analogchannel.h"
#include "scope/channels/timebase.h"
#include "scope/engine/createchannels.h"
#include "scope/engine/mathchannels.h"
#include "scope/engine/scopegraphs.h"
#include "scope/engine/triggercontrol.h"
#include "scope/trigger/trigger.h"

// The scope's long-lived objects, built in start-up order: the seven graphs, the six channels
// (stored or built-in settings) and the two math channels, the trigger on channel 0 and the
// trigger-mode logic. The graphs draw the trigger's marker on the single image until a trigger
// channel is chosen. Destruction frees the trigger logic, the channels, the trigger, then the
// graphs.
class TScopeEngine {
public:
    // The channels are built on timebase; scopeTimebase, when given, is what the trigger logic
    // reads the time per division and the write index from; mathLoader, when given, the math
    // channels' stored definitions and settings.
    TScopeEngine(const TTimebase& timebase, const TChannelLoader& loader,
                 const TScopeTimebase* scopeTimebase = nullptr,
                 const TMathLoader& mathLoader = nullptr);
    TScopeEngine(const TScopeEngine&) = delete;
    TScopeEngine& operator=(const TScopeEngine&) = delete;

    TScopeGraphs& Graphs() { return *FGraphs; }
    TTrigger& Trigger() { return *FTrigger; }
    TTriggerControl& TriggerControl() { return *FTriggerControl; }
    TAnalogChannel& Channel(int index) { return *FChannels[index]; }
    TMathChannels& Math() { return *FMath; }
    // The eight channels in channel order (the six, then M1 and M2), not owned by the caller.
    const std::vector<TAnalogChannel*>& Channels() const { return FChannelPointers; }

private:
    std::unique_ptr<TScopeGraphs> FGraphs;
    std::unique_ptr<TTrigger> FTrigger;
    std::vector<std::unique_ptr<TAnalogChannel>> FChannels;
    std::vector<TAnalogChannel*> FChannelPointers;
    std::unique_ptr<TTriggerControl> FTriggerControl;
    std::unique_ptr<TMathChannels> FMath;
};
