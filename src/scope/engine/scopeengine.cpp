/*
 * Builds the scope bottom up in one constructor: graphs, then the channels added to them, then the
 * trigger and the objects that keep raw pointers to the channels. Math definitions are read while
 * the math channels are made, but handed over only once FMath exists.
 */
#include "scope/engine/scopeengine.h"

TScopeEngine::TScopeEngine(const TTimebase& timebase, const TChannelLoader& loader,
                           const TScopeTimebase* scopeTimebase, const TMathLoader& mathLoader) {
    FGraphs = std::make_unique<TScopeGraphs>(timebase.NbPoints);
    FChannels = CreateChannels(timebase, *FGraphs, loader);
    std::array<TMathDefinition, NbMathChannels> definitions{};
    for (int m = 0; m < NbMathChannels; ++m) {
        TChannelSettings settings = MathChannelDefaults(m).ToSettings();
        // A loader that returns false may already have written to its outputs, so both go back to
        // the built-in values.
        if (mathLoader && !mathLoader(definitions[m], settings, m)) {
            definitions[m] = TMathDefinition();
            settings = MathChannelDefaults(m).ToSettings();
        }
        FChannels.push_back(CreateMathChannel(timebase, *FGraphs, m, settings));
    }
    for (const auto& channel : FChannels) FChannelPointers.push_back(channel.get());
    FTrigger = std::make_unique<TTrigger>(FChannelPointers[0]);
    FGraphs->SetTrigger(FTrigger.get());
    FTriggerControl =
        std::make_unique<TTriggerControl>(*FTrigger, FChannelPointers, *FGraphs, scopeTimebase);
    FMath = std::make_unique<TMathChannels>(FChannelPointers);
    for (int m = 0; m < NbMathChannels; ++m) FMath->SetDefinition(m, definitions[m]);
}
