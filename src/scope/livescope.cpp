#include "scope/livescope.h"

#include "scope/analogchannel.h"

TLiveScope::TLiveScope(SendPacketFn sendPacket, const TChannelLoader& loader)
    : FTimebase(std::move(sendPacket)) {
    FTimebase.SetTimebase(TimePerDivTable[InitialTimePerDivItem]);

    TTriggerControlHooks hooks;
    hooks.TimePerDiv = [this] { return FTimebase.TimePerDiv(); };
    hooks.SampleIndex = [this] { return FTimebase.SampleIndex(); };
    hooks.SetAutoRollCaption = [this](const QString& caption) {
        if (onAutoRollCaption) onAutoRollCaption(caption);
    };
    FEngine = std::make_unique<TScopeEngine>(FTimebase.Current(), loader, std::move(hooks));
    FVertical = std::make_unique<TVerticalControl>(Channels(), Graphs());
    FPlacement = std::make_unique<TGraphPlacement>(Channels(), Graphs(), TriggerControl());
    FIntake = std::make_unique<TAnalogIntake>(*FEngine, FTimebase, FAcquisition);
}

void TLiveScope::ChangeTimebase(int item) {
    if (item < 0 || item >= TimePerDivCount) return;
    FTimebase.SetTimebase(TimePerDivTable[item]);
    for (TAnalogChannel* channel : Channels()) {
        channel->SetNbPoints(FTimebase.NbPoints());
        channel->Clear();
        channel->SetSamplePeriod(FTimebase.SamplePeriod());
        const TMyGraph& graph = Graphs().GraphFor(*channel, Graphs().CurrentKind());
        channel->SetHorizontal(FTimebase.TimePerDiv(), graph.Width(), TScopeGraphs::XDivisions);
    }
    TriggerControl().SetTriggerMode(Trigger().Mode());
}
