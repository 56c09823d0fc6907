#include "scope/intake/analogintake.h"

#include <cmath>

#include "base/numberformat.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopetimebase.h"
#include "scope/intake/acquisitionstate.h"
#include "scope/intake/analogvalue.h"
#include "scope/intake/framerate.h"

TAnalogIntake::TAnalogIntake(TScopeEngine& engine, TScopeTimebase& timebase,
                             const TAcquisitionState& acquisition, const TFrameRate& rate)
    : FEngine(engine), FTimebase(timebase), FAcquisition(acquisition), FRate(rate) {
    FMathTextTimer.setSingleShot(true);
    FMathTextTimer.setInterval(MathTextIntervalMs);
    connect(&FMathTextTimer, &QTimer::timeout, this, &TAnalogIntake::ShowMathValues);
}

void TAnalogIntake::AnalogIntake(const TPacket& packet) {
    const std::optional<TAnalogValue> value = AnalogValueOf(packet);
    if (!value) return;
    ++FPacketsAccepted;
    emit valueShown(value->Slot, FormatFixed(value->Volts, 3));
    if (FAcquisition.Acquiring()) {
        AdvanceFrame(value->Slot);
        FEngine.Channel(value->Slot).SetSample(FTimebase.SampleIndex(), value->Volts);
    }
}

void TAnalogIntake::AdvanceFrame(int slot) {
    if (slot != FEngine.TriggerControl().FrameSlot()) return;
    // Every channel has its value at the write index now: the math channels take theirs before the
    // trigger or the rolling display looks at them.
    FEngine.Math().ComputeFrame(FTimebase.SampleIndex(),
                                FRate.FramePeriod(FTimebase.SamplePeriod()));
    // Their labels take the latest values at the labels' own pace, not a text every frame.
    if (!FMathTextTimer.isActive()) FMathTextTimer.start();
    switch (FEngine.Graphs().CurrentKind()) {
        case gkSingle:
            UpdateSingleGraph();
            break;
        case gkDual:
            UpdateDualGraphs();
            break;
        case gkQuad:
            UpdateQuadGraphs();
            break;
    }
    FTimebase.AdvanceSampleIndex();
}

void TAnalogIntake::UpdateGraphs(TGraphKind kind) {
    const int i = FTimebase.SampleIndex();
    TTrigger& trigger = FEngine.Trigger();
    TScopeGraphs& graphs = FEngine.Graphs();
    switch (trigger.Mode()) {
        case tmAuto:
        case tmNormal:
        case tmSingle:
            trigger.Check(i);
            if (trigger.State() != tsCaptured) return;
            graphs.FramePoints(kind, i);
            if (trigger.Mode() == tmSingle)
                // Choosing "Stop" runs the mode list's handler, which stops the trigger.
                FEngine.TriggerControl().SetModeItemIndex(tmStop);
            else
                trigger.Reset(i);
            graphs.RedrawGraphs();
            break;
        case tmRoll:
        case tmAutoRoll:
            graphs.RollPoints(kind, i);
            // A poll hands on many frames at once and nothing is painted in between: the screen
            // is redrawn once, with the newest of them, when the event loop runs next.
            if (!FRedrawPending) {
                FRedrawPending = true;
                QMetaObject::invokeMethod(this, &TAnalogIntake::RedrawPending,
                                          Qt::QueuedConnection);
            }
            break;
        case tmStop:
        case tmUpdate:
            break;
    }
}

void TAnalogIntake::ShowMathValues() {
    FMathTextTimer.stop();
    const TMathChannels& math = FEngine.Math();
    for (int m = 0; m < NbMathChannels; ++m) {
        const double v = math.LastValue(m);
        const QString unit = math.Definition(m).Unit;
        const QString number = std::isfinite(v) ? FormatFixed(v, 3) : QStringLiteral("---");
        // Volts read like the six channels' values; another unit is told.
        const QString text =
            unit.isEmpty() || unit == QStringLiteral("V") ? number : number + ' ' + unit;
        emit valueShown(NbAnalogChannels + m, text);
    }
}

void TAnalogIntake::RedrawPending() {
    if (!FRedrawPending) return;
    FRedrawPending = false;
    FEngine.Graphs().RedrawGraphs();
}
