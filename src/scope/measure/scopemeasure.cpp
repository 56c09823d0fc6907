/*
 * Measures the displayed channels, the cursor values and the XY figure from the samples on the
 * screen. A timer runs while the object is active and calls Poll, which compares the graphs'
 * redraw count with the one last seen and calls Update on a difference. Update stores its results
 * in arrays indexed by channel slot and emits updated once they are all in place, so a listener
 * reads one consistent set.
 */
#include "scope/measure/scopemeasure.h"

#include <cmath>

#include "base/conversions.h"
#include "scope/channels/analogchannel.h"
#include "scope/display/xyplot.h"
#include "scope/engine/scopegraphs.h"
#include "scope/intake/framerate.h"
#include "scope/measure/scopecursors.h"

TScopeMeasure::TScopeMeasure(TScopeGraphs& graphs, const std::vector<TAnalogChannel*>& channels,
                             const TScopeCursors& cursors, const TFrameRate* rate, QObject* parent)
    : QObject(parent), FGraphs(graphs), FChannels(channels), FCursors(cursors), FRate(rate) {
    FTimer.setInterval(UpdateIntervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TScopeMeasure::Poll);
    // A stopped screen is measured again when the count finds out what its frames stood for.
    if (FRate)
        connect(FRate, &TFrameRate::changed, this, [this] {
            // A change that comes while inactive is not lost, since SetActive(true) measures at
            // once.
            if (Active()) Update();
        });
}

void TScopeMeasure::SetActive(bool active) {
    if (active == Active()) return;
    if (!active) {
        FTimer.stop();
        return;
    }
    FTimer.start();
    // Poll alone would show nothing new on a stopped screen whose last redraw was already counted.
    Update();
}

void TScopeMeasure::Poll() {
    if (FGraphs.Redraws() != FRedrawsSeen) Update();
}

TWaveLimits TScopeMeasure::LimitsFor(int slot, double position) {
    TWaveLimits limits;
    if (slot < NbInputs) {
        // The limits move with the channel's position: a position of 2 V raises both by 2 V, while
        // the volts per count stay the same.
        limits.Low = InputMinVolts + position;
        limits.High = InputMaxVolts + position;
        limits.VoltsPerCount = InputVoltsPerCount;
    } else {
        limits.Low = -32768 / OutputCountsPerVolt + position;
        limits.High = 32767 / OutputCountsPerVolt + position;
        limits.VoltsPerCount = 1 / OutputCountsPerVolt;
    }
    return limits;
}

void TScopeMeasure::Update() {
    // Noting the count here, not in Poll, keeps the next tick from repeating a direct call of
    // Update.
    FRedrawsSeen = FGraphs.Redraws();
    // The result arrays hold NbScopeChannels entries, so further channels are left out.
    const int count = std::min<int>(NbScopeChannels, static_cast<int>(FChannels.size()));
    for (int slot = 0; slot < count; ++slot) {
        const TAnalogChannel& channel = *FChannels[slot];
        // A hidden channel still gets its cursor values below, but FResults keeps its old entry,
        // so Measured has to be asked before Result.
        FMeasured[slot] = channel.Display();
        for (int at = 0; at < 2; ++at)
            FCursorValues[slot][at] = FCursors.ChannelValueAt(channel, at == 0 ? cuT1 : cuT2);
        if (!channel.Display()) continue;
        // A math channel's values that are no number (a quotient by 0, a clipped source) are left
        // out; the converter's limits are those of the board's channels only.
        FValues.clear();
        for (int i = 0; i < channel.NbPoints(); ++i) {
            const double v = channel.DisplayedValue(i);
            if (std::isfinite(v)) FValues.push_back(v);
        }
        const double period =
            FRate ? FRate->FramePeriod(channel.SamplePeriod()) : channel.SamplePeriod();
        FResults[slot] =
            MeasureWave(FValues, period,
                        IsMathChannel(slot) ? TWaveLimits{} : LimitsFor(slot, channel.Position()));
    }
    UpdateXY();
    emit updated();
}

void TScopeMeasure::UpdateXY() {
    // While this is false FXYReading keeps the last figure read, so XYRead tells whether it is
    // current.
    FXYRead = FXY && FXY->Shown() && FXY->XChannel() && FXY->YChannel();
    if (!FXYRead) return;
    const TAnalogChannel& x = *FXY->XChannel();
    const TAnalogChannel& y = *FXY->YChannel();
    // Points are paired by index, so the shorter channel sets how many there are.
    const int n = std::min(x.NbPoints(), y.NbPoints());
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = x.DisplayedValue(i);
        ys[i] = y.DisplayedValue(i);
    }
    const double period = FRate ? FRate->FramePeriod(x.SamplePeriod()) : x.SamplePeriod();
    FXYReading = ReadXY(xs, ys, period);
}
