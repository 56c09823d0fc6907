#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

#include "link/packet.h"
#include "scope/channels/channeldefaults.h"
#include "scope/channels/mathslots.h"

class TAcquisitionState;
class TFrameRate;
class TTriggerControl;

// The six values of one frame, volts as received (no offset), in channel order.
using TFrameValues = std::array<double, NbAnalogChannels>;
// The math channels' values of one frame (M1, M2); NaN where a value is no number.
using TMathFrameValues = std::array<double, NbMathChannels>;

// The frames the board streams, taken as they arrive from the link, whatever page is in front:
// what the recording, the sample history and the frame-rate count see. The page in front decides
// only what the graphs and the received list show; a frame here is never lost behind another
// page. Frames are cut as the scope's rings cut them: the trigger channel's value opens the next
// frame, so a frame here holds the same values as the rings' frame at the same place.
class TFrameStream : public QObject {
    Q_OBJECT
public:
    TFrameStream(const TAcquisitionState& acquisition, const TTriggerControl& trigger,
                 TFrameRate& rate, QObject* parent = nullptr);

    // Every good packet as received; analog values count only while an acquisition runs.
    void PacketArrived(const TPacket& packet);

    // The frame being filled, and whether every channel has its value in it yet.
    const TFrameValues& OpenFrame() const { return FOpen; }
    bool OpenFrameWhole() const { return FOpenMask == AllChannels; }
    // Frames closed since the program started.
    int64_t FramesClosed() const { return FClosed; }
    // Replaces the clock the frames' arrival is timed by (tests): milliseconds, monotonic.
    void SetClock(std::function<int64_t()> clock) { FNowMs = std::move(clock); }

signals:
    // A frame is complete; whole is false when a channel's value is missing from it (the first
    // frame of a run, or a board that skipped a packet), which then holds that channel's last
    // value. A frame with no value at all (the trigger channel's first of a run) is none.
    void frameArrived(const TFrameValues& values, bool whole);

private:
    static constexpr uint32_t AllChannels = (1u << NbAnalogChannels) - 1;

    const TAcquisitionState& FAcquisition;
    const TTriggerControl& FTrigger;
    TFrameRate& FRate;
    QElapsedTimer FClock;
    std::function<int64_t()> FNowMs;
    TFrameValues FOpen{};
    uint32_t FOpenMask = 0;
    int64_t FClosed = 0;
};
