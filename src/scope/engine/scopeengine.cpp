#include "scope/engine/scopeengine.h"

TScopeEngine::TScopeEngine(const TTimebase& timebase, const TChannelLoader& loader,
                           const TScopeTimebase* scopeTimebase) {
    FGraphs = std::make_unique<TScopeGraphs>(timebase.NbPoints);
    FChannels = CreateChannels(timebase, *FGraphs, loader);
    for (const auto& channel : FChannels) FChannelPointers.push_back(channel.get());
    FTrigger = std::make_unique<TTrigger>(FChannelPointers[0]);
    FGraphs->SetTrigger(FTrigger.get());
    FTriggerControl =
        std::make_unique<TTriggerControl>(*FTrigger, FChannelPointers, *FGraphs, scopeTimebase);
}
