/*
 * Steps the generator through the planned frequencies and turns the frames that come back into
 * gain and phase for the response channels. FPhase carries a point along: StartPoint hands over
 * its packets, PacketsWritten arms the settling wait, FrameArrived collects samples, and
 * FinishPoint computes the values, then starts the next point or ends the sweep. The size of
 * FPoints is also the index of the point in progress, so a point is appended only once its plan
 * has been used. FRunning and FRun guard the callbacks, which may still arrive after a sweep has
 * ended.
 */
#include "response/frequencysweep.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/conversions.h"
#include "generator/wavecommands.h"
#include "generator/waveconversions.h"
#include "link/protocol.h"
#include "response/tonemeasure.h"
#include "scope/engine/scopetimebase.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"

namespace {

constexpr int SineFunction = 0;

// The period travels low byte first: 300 ms is 0x012C and goes out as 0x2C, 0x01.
TOutgoingPacket PeriodPacket(int ms) {
    return {Protocol::CmdClock, Protocol::SamplePeriodSubCode, static_cast<uint8_t>(ms & 0xFF),
            static_cast<uint8_t>((ms >> 8) & 0xFF)};
}

bool IsInput(int channel) { return channel >= 0 && channel < NbInputs; }

// Whether a sample of this channel reached its rail: the inputs' converter ends, or an
// output's full scale.
bool Clipped(int channel, const std::vector<double>& samples) {
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // For an empty list both iterators are the end and must not be dereferenced.
    if (low == samples.end()) return false;
    if (IsInput(channel)) return *low <= InputMinVolts || *high >= InputMaxVolts;
    return *low <= -OutputMaxVolts || *high >= OutputMaxVolts;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < NbAnalogChannels; }

}  // namespace

TFrequencySweep::TFrequencySweep(TPacketSender& sender, TLiveScope& scope,
                                 std::function<int()> baudRate, QObject* parent)
    : QObject(parent), FSender(sender), FScope(scope), FBaudRate(std::move(baudRate)) {
    // The lambda shares ownership of the timer, so it lives exactly as long as a clock function
    // that uses it.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    FNowMs = [clock] { return clock->elapsed(); };
    // Connected for the object's whole life; frames that arrive outside a sweep are dropped by
    // FrameArrived.
    connect(&FScope.Frames(), &TFrameStream::frameArrived, this, &TFrequencySweep::FrameArrived);
}

TFrequencySweep::~TFrequencySweep() = default;

bool TFrequencySweep::Run(const TSweepSettings& settings) {
    // All checks come before the first assignment, so a refused call leaves the earlier sweep's
    // plans and points intact.
    if (FRunning || settings.ResponseChannels.empty()) return false;
    if (settings.StimulusOutput < 0 || settings.StimulusOutput >= NbOutputs) return false;
    // FrameArrived indexes the frame's values with these channels unchecked, so their range has to
    // be settled here.
    if (!ValidChannel(settings.ReferenceChannel) ||
        !std::all_of(settings.ResponseChannels.begin(), settings.ResponseChannels.end(),
                     ValidChannel))
        return false;
    FSettings = settings;
    FPlans = PlanSweep(settings, FBaudRate ? FBaudRate() : 0);
    FPoints.clear();
    ++FRun;
    FRunning = true;
    // The board is taken to run at the scope's own period now, so the first point sends a period
    // only if its plan differs.
    FLastPeriodMs = FScope.Timebase().PeriodMs();
    // Remembered so that End stops only an acquisition this sweep started.
    FStartedAcquisition = !FScope.Acquisition().Acquiring();
    if (FStartedAcquisition) FScope.Log().Start();
    emit progressChanged(0, static_cast<int>(FPlans.size()), SweepSeconds(FPlans));
    StartPoint();
    return true;
}

void TFrequencySweep::Stop() { End(QString(), true); }

// Reached from the link and also from PacketsWritten; whichever comes second finds FRunning false,
// so the message is given once.
void TFrequencySweep::LinkStateChanged(TDeviceLink::TLinkState state) {
    if (state != TDeviceLink::lsLost || !FRunning) return;
    End(QStringLiteral("The board was lost during the sweep: %1 of %2 points were measured.")
            .arg(FPoints.size())
            .arg(FPlans.size()),
        false);
}

void TFrequencySweep::StartPoint() {
    const size_t index = FPoints.size();
    const TPointPlan& plan = FPlans[index];
    if (plan.SamplePeriodMs != FLastPeriodMs) {
        const TOutgoingPacket period = PeriodPacket(plan.SamplePeriodMs);
        FSender.SendPacket(period.Command, period.P1, period.P2, period.P3);
        FLastPeriodMs = plan.SamplePeriodMs;
    }
    std::unique_ptr<TSendJob> job;
    if (index == 0) {
        SendWaveChannel(FSender, FSettings.StimulusOutput);
        job = std::make_unique<TWaveUpdateJob>(
            TWaveSettings{SineFunction, plan.FrequencyHz, FSettings.Amplitude, FSettings.Offset,
                          false},
            [] { return true; });
    } else {
        const uint16_t code = FrequencyCode(plan.FrequencyHz);
        job = std::make_unique<TPacketListJob>(std::vector<TOutgoingPacket>{
            {static_cast<uint8_t>(Protocol::CmdWave | Protocol::AckRequestBit),
             Protocol::WaveFrequency, LowByte(code), HighByte(code)}});
    }
    // The run number is captured by value, so the job reports the sweep it belongs to. Connecting
    // before the job is handed over means that even an immediate end is heard.
    connect(job.get(), &TSendJob::finished, this,
            [this, run = FRun](TSendJob::TEnd end) { PacketsWritten(run, end); });
    // Set before the job runs: should it finish within the call, PacketsWritten's spSettling must
    // not be overwritten.
    FPhase = spSending;
    FSender.Run(std::move(job));
}

void TFrequencySweep::PacketsWritten(unsigned run, TSendJob::TEnd end) {
    // After a stop and a new Run, FRunning is true again; only the run number then tells the old
    // job's end from the new one's.
    if (run != FRun || !FRunning) return;
    if (end == TSendJob::jeBoardLost) {
        LinkStateChanged(TDeviceLink::lsLost);
        return;
    }
    // Any other end closes the sweep with an empty message and sends nothing more.
    if (end != TSendJob::jeComplete) {
        End(QString(), false);
        return;
    }
    // With the clock at 5000 ms, frames before 5110 ms are ignored and do not count as settling
    // frames.
    FSeenAfterMs = FNowMs() + ChangeSeenMs;
    FFramesLeft = FPlans[FPoints.size()].SettlingFrames;
    FSamples.assign(1 + FSettings.ResponseChannels.size(), {});
    FPhase = spSettling;
}

void TFrequencySweep::FrameArrived(const TFrameValues& values, bool whole) {
    if (!FRunning) return;
    if (FPhase == spSettling) {
        if (FNowMs() < FSeenAfterMs) return;
        // With 40 settling frames, 40 are dropped here and the 41st falls through to become the
        // first sample.
        if (FFramesLeft > 0) {
            --FFramesLeft;
            return;
        }
        FPhase = spMeasuring;
    }
    if (FPhase != spMeasuring) return;
    // MeasureTone gets a single CyclesPerSample, so the samples must be evenly spaced. A gap would
    // shift the phase of all that follow, hence every list starts over together.
    if (!whole) {
        for (std::vector<double>& samples : FSamples) samples.clear();
        return;
    }
    FSamples[0].push_back(values[FSettings.ReferenceChannel]);
    for (size_t i = 0; i < FSettings.ResponseChannels.size(); ++i)
        FSamples[i + 1].push_back(values[FSettings.ResponseChannels[i]]);
    // The lists grow in step, so the reference's length stands for all of them.
    if (static_cast<int>(FSamples[0].size()) >= FPlans[FPoints.size()].MeasuredFrames)
        FinishPoint();
}

void TFrequencySweep::FinishPoint() {
    const TPointPlan& plan = FPlans[FPoints.size()];
    const int n = static_cast<int>(FSamples[0].size());
    const TToneReading reference = MeasureTone(FSamples[0].data(), n, plan.CyclesPerSample);
    const bool referenceClipped = Clipped(FSettings.ReferenceChannel, FSamples[0]);
    TSweepPoint point{plan.FrequencyHz, plan.SamplePeriodMs, {}};
    for (size_t i = 0; i < FSettings.ResponseChannels.size(); ++i) {
        TResponseValue value;
        const std::vector<double>& samples = FSamples[i + 1];
        // Clipping is tested first, so it outranks a small reference, and a clipped reference
        // marks every response of the point.
        if (referenceClipped || Clipped(FSettings.ResponseChannels[i], samples)) {
            value.Mark = TResponseValue::rmClipped;
        } else if (reference.Magnitude < ReferenceMinVolts) {
            value.Mark = TResponseValue::rmReferenceTooSmall;
        } else {
            const TToneReading response = MeasureTone(samples.data(), n, plan.CyclesPerSample);
            // A response of 0.5 V against 1 V gives about -6.02 dB. The divisor is at least
            // ReferenceMinVolts here, so it cannot be zero.
            value.GainDb = response.Magnitude > 0.0
                               ? 20.0 * std::log10(response.Magnitude / reference.Magnitude)
                               : -HUGE_VAL;
            // Both readings cover the same frames, so their common start phase cancels. A response
            // at -170 and a reference at 100 differ by -270, which wraps to 90.
            value.WrappedPhaseDegrees = WrapDegrees(response.PhaseDegrees - reference.PhaseDegrees);
            value.PhaseDegrees = value.WrappedPhaseDegrees;
        }
        point.Responses.push_back(value);
    }
    FPoints.push_back(std::move(point));
    // Unwrapping starts again from the wrapped values, so repeating it over the whole list leaves
    // earlier points unchanged.
    for (size_t i = 0; i < FSettings.ResponseChannels.size(); ++i)
        UnwrapPhases(FPoints, static_cast<int>(i));

    const int done = static_cast<int>(FPoints.size());
    const int total = static_cast<int>(FPlans.size());
    emit pointMeasured(done - 1);
    emit progressChanged(done, total, SweepSeconds({FPlans.begin() + done, FPlans.end()}));
    if (!FRunning) return;  // a slot stopped the sweep
    if (done == total)
        End(QString(), true);
    else
        StartPoint();
}

// State is cleared before anything is sent or emitted, so a nested call returns at the first line.
// finished comes last, when a slot may already call Run again.
void TFrequencySweep::End(const QString& message, bool boardThere) {
    if (!FRunning) return;
    FRunning = false;
    FPhase = spIdle;
    ++FRun;
    if (boardThere) {
        const int periodMs = FScope.Timebase().PeriodMs();
        // The scope's period is read afresh, not remembered from Run, so a change made during the
        // sweep is respected.
        if (FLastPeriodMs != periodMs) {
            const TOutgoingPacket period = PeriodPacket(periodMs);
            FSender.SendPacket(period.Command, period.P1, period.P2, period.P3);
        }
        if (FStartedAcquisition && FScope.Acquisition().Acquiring()) FScope.Log().Stop();
    }
    FStartedAcquisition = false;
    emit finished(message);
}
