#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "link/packet.h"
#include "scope/display/graphkind.h"

class TAcquisitionState;
class TFrameRate;
class TScopeEngine;
class TScopeTimebase;

// Turns the board's analog packets into volts: 'P' (0x50) for the four inputs, 'Q' (0x51) for
// the two outputs. Every accepted value goes to its channel's value label (valueShown); while an
// acquisition runs it is also stored in the channel's ring, and every packet of the trigger
// channel is one scope step on the layout shown (trigger test or rolling display, then a redraw).
class TAnalogIntake : public QObject {
    Q_OBJECT
public:
    // rate: the frames counted, so that the math channels' integral and derivative take the
    // time a frame really stands for.
    TAnalogIntake(TScopeEngine& engine, TScopeTimebase& timebase,
                  const TAcquisitionState& acquisition, const TFrameRate& rate);

    // One packet as received (acknowledge bit included: 0xD0 is not an analog packet).
    void AnalogIntake(const TPacket& packet);
    // The scope step when slot is the trigger channel's, then the write index moves on.
    void AdvanceFrame(int slot);
    // The scope step on the single graph, the two dual graphs or the four quad graphs.
    void UpdateSingleGraph() { UpdateGraphs(gkSingle); }
    void UpdateDualGraphs() { UpdateGraphs(gkDual); }
    void UpdateQuadGraphs() { UpdateGraphs(gkQuad); }

    // Analog packets accepted since construction (a channel in range), for measurements.
    int64_t PacketsAccepted() const { return FPacketsAccepted; }

    // A rolling screen's redraw waits for the end of the batch of packets it belongs to.
    bool RedrawWaiting() const { return FRedrawPending; }
    // That redraw, now.
    void RedrawPending();
    // The math channels' latest values to their labels (valueShown of slots 6 and 7), which a
    // frame asks for within MathTextIntervalMs.
    void ShowMathValues();
    static constexpr int MathTextIntervalMs = 16;

signals:
    // The latest value of a channel slot (0..5), for its label of the "Values" group.
    void valueShown(int slot, const QString& text);

private:
    void UpdateGraphs(TGraphKind kind);

    TScopeEngine& FEngine;
    TScopeTimebase& FTimebase;
    const TAcquisitionState& FAcquisition;
    const TFrameRate& FRate;
    int64_t FPacketsAccepted = 0;
    bool FRedrawPending = false;
    QTimer FMathTextTimer;
};
