/*
 * Gathers the analog values of a run into frames. A value of the trigger channel first closes the
 * open frame, which is counted and emitted, and then becomes the first value of the next.
 */
#include "scope/intake/framestream.h"

#include "scope/engine/triggercontrol.h"
#include "scope/intake/acquisitionstate.h"
#include "scope/intake/analogvalue.h"
#include "scope/intake/framerate.h"

TFrameStream::TFrameStream(const TAcquisitionState& acquisition, const TTriggerControl& trigger,
                           TFrameRate& rate, QObject* parent)
    : QObject(parent), FAcquisition(acquisition), FTrigger(trigger), FRate(rate) {
    FClock.start();
    // A new run starts with an empty frame: values from before it belong to no frame of it.
    connect(&acquisition, &TAcquisitionState::acquiringChanged, this, [this](bool acquiring) {
        if (acquiring) FOpenMask = 0;
    });
}

void TFrameStream::PacketArrived(const TPacket& packet) {
    if (!FAcquisition.Acquiring()) return;
    const std::optional<TAnalogValue> value = AnalogValueOf(packet);
    if (!value) return;
    if (value->Slot == FTrigger.FrameSlot() && FOpenMask != 0) {
        ++FClosed;
        // Counted before the signal, so its slots already compute with the rate this frame may
        // have changed.
        FRate.Count(FNowMs ? FNowMs() : FClock.elapsed());
        emit frameArrived(FOpen, OpenFrameWhole());
        // Only the mask is emptied; FOpen keeps the old volts for a channel that sends none.
        FOpenMask = 0;
    }
    FOpen[value->Slot] = value->Volts;
    FOpenMask |= 1u << value->Slot;
}
