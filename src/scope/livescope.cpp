#include "scope/livescope.h"

#include "scope/channels/analogchannel.h"

TLiveScope::TLiveScope(TPacketSender& sender, const TChannelLoader& loader) : FTimebase(sender) {
    FTimebase.SetTimebase(TimePerDivTable[InitialTimePerDivItem]);

    FEngine = std::make_unique<TScopeEngine>(FTimebase.Current(), loader, &FTimebase);
    FVertical = std::make_unique<TVerticalControl>(Channels(), Graphs());
    FPlacement = std::make_unique<TGraphPlacement>(Channels(), Graphs(), TriggerControl());
    FIntake = std::make_unique<TAnalogIntake>(*FEngine, FTimebase, FAcquisition);
    FFrameRate.Restart(FTimebase.SampleRate());
    FFrames = std::make_unique<TFrameStream>(FAcquisition, TriggerControl(), FFrameRate);
    // Each run counts afresh; until it can judge, the verdict of the last run stands.
    QObject::connect(&FAcquisition, &TAcquisitionState::acquiringChanged, &FFrameRate,
                     [this](bool acquiring) {
                         if (acquiring) FFrameRate.Resume();
                     });
}

void TLiveScope::LineChanged() { FFrameRate.Restart(FTimebase.SampleRate()); }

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
    FFrameRate.Restart(FTimebase.SampleRate());
}
