/*
 * Stores cursor places in screen divisions and derives seconds, volts and pixels from them on
 * demand, so a new timebase or scale needs no update here. SetPixel turns a pixel into a value for
 * SetValue, which holds it to the screen and passes divisions to SetDivisions, where the place is
 * stored and changed is emitted. Cursor seconds include the frame rate's time scale, while a
 * channel's own mapping does not.
 */
#include "scope/measure/scopecursors.h"

#include <algorithm>
#include <cmath>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/intake/framerate.h"

TScopeCursors::TScopeCursors(const std::vector<TAnalogChannel*>& channels, const TFrameRate* rate,
                             QObject* parent)
    : QObject(parent), FChannels(channels), FRate(rate) {
    // A new time scale changes the cursors' seconds although no cursor moved, so it is passed on
    // as changed.
    if (FRate) connect(FRate, &TFrameRate::changed, this, &TScopeCursors::changed);
}

void TScopeCursors::SetOn(TCursorId id, bool on) {
    if (FOn[id] == on) return;
    FOn[id] = on;
    emit changed();
}

bool TScopeCursors::AnyOn() const {
    return std::any_of(FOn.begin(), FOn.end(), [](bool on) { return on; });
}

void TScopeCursors::SetChannelIndex(int index) {
    if (index < 0 || index >= static_cast<int>(FChannels.size()) || index == FChannel) return;
    FChannel = index;
    emit changed();
}

double TScopeCursors::TimePerDiv() const { return Channel().TimePerDiv() * TimeScale(); }

double TScopeCursors::TimeScale() const { return FRate ? FRate->TimeScale() : 1.0; }

double TScopeCursors::Scale() const { return Channel().Scale(); }

double TScopeCursors::Value(TCursorId id) const {
    return FDivisions[id] * (IsTimeCursor(id) ? TimePerDiv() : Scale());
}

double TScopeCursors::Lowest(TCursorId id) const {
    if (IsTimeCursor(id)) return 0.0;
    // The bottom row of the image: YCentre - (height - 1), height - 1 being 8 divisions.
    const TAnalogChannel& c = Channel();
    // Without a vertical mapping the zero row is taken as mid-screen, four divisions from either
    // edge.
    if (c.PixelsPerYDiv() <= 0) return -YDivisions / 2.0 * Scale();
    // With YCentre 250 and 50 pixels per division this is 5 - 8 = -3 divisions, and Highest gives
    // 5.
    return (c.YCentre() / c.PixelsPerYDiv() - YDivisions) * Scale();
}

double TScopeCursors::Highest(TCursorId id) const {
    if (IsTimeCursor(id)) return XDivisions * TimePerDiv();
    const TAnalogChannel& c = Channel();
    if (c.PixelsPerYDiv() <= 0) return YDivisions / 2.0 * Scale();
    return c.YCentre() / c.PixelsPerYDiv() * Scale();
}

bool TScopeCursors::SetDivisions(TCursorId id, double divisions) {
    if (!std::isfinite(divisions) || divisions == FDivisions[id]) return false;
    FDivisions[id] = divisions;
    emit changed();
    return true;
}

double TScopeCursors::SetValue(TCursorId id, double value) {
    if (!std::isfinite(value)) return Value(id);
    const double held = std::clamp(value, Lowest(id), Highest(id));
    // SetDivisions refuses a quotient that is not finite, so the stored place stays finite.
    SetDivisions(id, held / (IsTimeCursor(id) ? TimePerDiv() : Scale()));
    return held;
}

TCursorReadout TScopeCursors::Readout() const {
    auto at = [this](TCursorId id) { return TCursorValue{FOn[id], Value(id)}; };
    return ReadCursors(at(cuT1), at(cuT2), at(cuV1), at(cuV2));
}

double TScopeCursors::ChannelValueAt(const TAnalogChannel& channel, TCursorId id) const {
    const double period = channel.SamplePeriod() * TimeScale();
    const int last = channel.NbPoints() - 1;
    // Both seconds carry the time scale, so it cancels: 2.5 divisions of 1 ms at a 10 us sample
    // period give sample 250.
    const int i = period > 0 ? std::clamp(PixelRound(Value(id) / period), 0, last) : 0;
    return channel.DisplayedValue(i);
}

int TScopeCursors::Pixel(TCursorId id, const TAnalogChannel& mapping) const {
    // The time scale is divided out because PixelsPerSecond counts unscaled seconds: 5 ms at a
    // scale of 2 is drawn where 2.5 ms lies.
    if (IsTimeCursor(id))
        return mapping.XOffset() + PixelRound(Value(id) / TimeScale() * mapping.PixelsPerSecond());
    return Channel().VoltsToRow(Value(id));
}

void TScopeCursors::SetPixel(TCursorId id, int pixel, const TAnalogChannel& mapping) {
    if (IsTimeCursor(id)) {
        const double period = mapping.SamplePeriod();
        if (mapping.PixelsPerSecond() <= 0 || period <= 0) return;
        const double seconds = (pixel - mapping.XOffset()) / mapping.PixelsPerSecond();
        // Snaps to a sample that exists, so a column left of the image gives sample 0.
        const int sample = std::clamp(PixelRound(seconds / period), 0, mapping.NbPoints() - 1);
        SetValue(id, sample * period * TimeScale());
    } else {
        const TAnalogChannel& c = Channel();
        if (c.PixelsPerVolt() <= 0) return;
        SetValue(id, (c.YCentre() - pixel) / c.PixelsPerVolt());
    }
}
