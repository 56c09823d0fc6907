/*
 * Builds the parts of the scope in the order they need each other and connects them. Packets enter
 * through Attach: the frame stream cuts them into frames for the recorder and the history, while
 * the intake feeds the graphs. The start of a run resumes the frame count and resets the math.
 * ChangeTimebase carries a new timebase through the channels, the math, the trigger and the frame
 * count.
 */
#include "scope/livescope.h"

#include "board/packetrouter.h"
#include "scope/channels/analogchannel.h"
#include "scope/measure/scopecursors.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/scopepicture.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/record/samplehistory.h"
#include "scope/reference/referencetraces.h"

TLiveScope::TLiveScope(TPacketSender& sender, const TChannelLoader& loader,
                       const TMathLoader& mathLoader)
    : FTimebase(sender) {
    // Chosen before the engine is built, because the engine is handed the current timebase in its
    // constructor.
    FTimebase.SetTimebase(TimePerDivTable[InitialTimePerDivItem]);

    FEngine = std::make_unique<TScopeEngine>(FTimebase.Current(), loader, &FTimebase, mathLoader);
    FVertical = std::make_unique<TVerticalControl>(Channels(), Graphs());
    FPlacement = std::make_unique<TGraphPlacement>(Channels(), Graphs(), TriggerControl());
    FReferences = std::make_unique<TReferenceTraces>(Graphs(), Channels());
    FIntake = std::make_unique<TAnalogIntake>(*FEngine, FTimebase, FAcquisition, FFrameRate);
    // Tells the count what rate to expect, 100 frames/s at one sample every 10 ms. Until then the
    // asked rate is 0, against which nothing is ever judged short.
    FFrameRate.Restart(FTimebase.SampleRate());
    FFrames = std::make_unique<TFrameStream>(FAcquisition, TriggerControl(), FFrameRate);
    // Each run counts afresh; until it can judge, the verdict of the last run stands.
    QObject::connect(&FAcquisition, &TAcquisitionState::acquiringChanged, &FFrameRate,
                     [this](bool acquiring) {
                         if (acquiring) FFrameRate.Resume();
                     });

    FCursors = std::make_unique<TScopeCursors>(Channels(), &FFrameRate);
    FMeasure = std::make_unique<TScopeMeasure>(Graphs(), Channels(), *FCursors, &FFrameRate);
    FMeasure->SetXY(&FXY);
    FXY.SetChannels(Channels()[0], Channels()[1]);
    FPicture = std::make_unique<TScopePicture>(Graphs(), Channels(), *FCursors, &FFrameRate);
    FPicture->SetReferences(FReferences.get());
    FPicture->SetXY(&FXY);

    FLog = std::make_unique<TAcquisitionLog>(*FEngine, FTimebase, FAcquisition, FFrameRate, sender);
    FRecorder = std::make_unique<TAcquisitionRecorder>(Channels(), FTimebase, *FFrames, FFrameRate,
                                                       FAcquisition);
    FHistory = std::make_unique<TSampleHistory>(FTimebase, int(Channels().size()));
    // The recording and the history take every frame as it arrives, whatever page is in front.
    // The math channels' values of each frame are computed once, for both.
    TAcquisitionRecorder* recorder = FRecorder.get();
    TSampleHistory* history = FHistory.get();
    // The period is read at each call, so a new timebase or a newly counted rate applies from the
    // next frame on.
    auto mathOf = [this](const TFrameValues& values) {
        return FEngine->Math().ComputeStream(values.data(),
                                             FFrameRate.FramePeriod(FTimebase.SamplePeriod()));
    };
    recorder->SetMathOf(mathOf);
    // The recorder is the context object, so the connection ends when the recorder is destroyed.
    QObject::connect(FFrames.get(), &TFrameStream::frameArrived, recorder,
                     [recorder, history, mathOf](const TFrameValues& values, bool whole) {
                         const TMathFrameValues math = mathOf(values);
                         recorder->FrameArrived(values, whole, math);
                         history->FrameArrived(values, math);
                     });
    // Each run starts the math again: the integral from 0.
    QObject::connect(&FAcquisition, &TAcquisitionState::acquiringChanged, FFrames.get(),
                     [this](bool acquiring) {
                         if (acquiring) FEngine->Math().Reset();
                     });
    // The user's Start and Stop begin and end the recording of a chosen file.
    QObject::connect(FLog.get(), &TAcquisitionLog::runningChanged, recorder, [recorder](bool run) {
        if (run)
            recorder->Begin();
        else
            recorder->End();
    });
}

// Defined here because the unique_ptr members can only delete complete types, and the header
// merely declares several of them.
TLiveScope::~TLiveScope() = default;

void TLiveScope::Attach(TPacketRouter& router, int page) {
    router.AddTap(FFrames.get(), &TFrameStream::PacketArrived);
    router.AddPageConsumer(page, FIntake.get(), &TAnalogIntake::AnalogIntake);
}

void TLiveScope::BoardStarted() { FTimebase.BoardStarted(); }

QString TLiveScope::BoardLost() {
    // The recorder is told first and its text kept, since SetAcquiring runs the slots connected to
    // the state before it returns.
    const QString recording = FRecorder->BoardLost();
    FAcquisition.SetAcquiring(false);
    return recording;
}

// The asked rate stays the same; Restart drops the counted rate and the verdict, so the time scale
// is 1 until enough new frames are counted.
void TLiveScope::LineChanged() { FFrameRate.Restart(FTimebase.SampleRate()); }

void TLiveScope::ChangeTimebase(int item) {
    // An item outside the table, such as the -1 of a list without a selection, changes nothing.
    if (item < 0 || item >= TimePerDivCount) return;
    // Must come first: the channels, the trigger mode and the frame count below all take their
    // figures from the new timebase.
    FTimebase.SetTimebase(TimePerDivTable[item]);
    for (TAnalogChannel* channel : Channels()) {
        channel->SetNbPoints(FTimebase.NbPoints());
        channel->Clear();
        channel->SetSamplePeriod(FTimebase.SamplePeriod());
        // The trace's columns depend on the width of the graph that holds the channel in the
        // layout shown.
        const TMyGraph& graph = Graphs().GraphFor(*channel, Graphs().CurrentKind());
        channel->SetHorizontal(FTimebase.TimePerDiv(), graph.Width(), TScopeGraphs::XDivisions);
    }
    // The values behind the integral and the derivative were taken at the old sample period, so
    // the math starts again with the emptied rings.
    FEngine->Math().Reset();
    TriggerControl().SetTriggerMode(Trigger().Mode());
    FFrameRate.Restart(FTimebase.SampleRate());
}
