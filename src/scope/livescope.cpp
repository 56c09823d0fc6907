#include "scope/livescope.h"

#include "scope/analogchannel.h"

TLiveScope::TLiveScope(SendPacketFn sendPacket, const TChannelLoader& loader,
                       TAcquiringFlag acquiring)
    : FAcquiringFlag(std::move(acquiring)), FTimebase(std::move(sendPacket)) {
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

    TAnalogIntakeHooks intakeHooks;
    intakeHooks.Acquiring = [this] { return Acquiring(); };
    intakeHooks.ShowValue = [this](int slot, const QString& text) {
        if (onValueText) onValueText(slot, text);
    };
    intakeHooks.FrameClosed = [this](int index) {
        if (onFrameClosed) onFrameClosed(index);
    };
    intakeHooks.SampleStored = [this](int slot) {
        if (onSampleStored) onSampleStored(slot);
    };
    FIntake = std::make_unique<TAnalogIntake>(*FEngine, FTimebase, std::move(intakeHooks));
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

bool TLiveScope::Acquiring() const {
    return FAcquiringFlag.Get ? FAcquiringFlag.Get() : FAcquiring;
}

void TLiveScope::SetAcquiring(bool acquiring) {
    if (FAcquiringFlag.Set)
        FAcquiringFlag.Set(acquiring);
    else
        FAcquiring = acquiring;
}
