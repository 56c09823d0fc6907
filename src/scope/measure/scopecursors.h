#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "scope/measure/cursorreadout.h"

class TAnalogChannel;
class TFrameRate;

// The scope's two time cursors and two voltage cursors. A cursor keeps its place on the screen
// (in divisions) when the timebase or the scale changes, as on a bench scope: a time cursor in
// divisions from the left edge, a voltage cursor in divisions above the zero row of the channel
// it measures. Its value is seconds from the left edge of the screen or volts as shown (offset
// included), like the trigger level and the exported values. The seconds are those the frames
// really stand for: where fewer frames arrive than the timebase asks, a division holds more time
// than the timebase says, by the frame rate's TimeScale.
class TScopeCursors : public QObject {
    Q_OBJECT
public:
    // channels: the six channels, not owned; they outlive the cursors, as does rate (none: the
    // frames always keep up).
    explicit TScopeCursors(const std::vector<TAnalogChannel*>& channels,
                           const TFrameRate* rate = nullptr, QObject* parent = nullptr);

    bool On(TCursorId id) const { return FOn[id]; }
    void SetOn(TCursorId id, bool on);
    bool AnyOn() const;

    // The channel the voltage cursors measure.
    int ChannelIndex() const { return FChannel; }
    void SetChannelIndex(int index);
    const TAnalogChannel& Channel() const { return *FChannels[FChannel]; }

    // Seconds (time cursors) or volts (voltage cursors).
    double Value(TCursorId id) const;
    // Puts a cursor at a value, held to the screen; returns the value it took.
    double SetValue(TCursorId id, double value);
    // The lowest and highest value that lies on the screen.
    double Lowest(TCursorId id) const;
    double Highest(TCursorId id) const;

    TCursorReadout Readout() const;
    // The value of a channel's displayed sample nearest to a time cursor.
    double ChannelValueAt(const TAnalogChannel& channel, TCursorId id) const;

    // The column of a time cursor on an image whose mapping a channel holds (any channel drawn
    // on that image), or the row of a voltage cursor on the image of its channel.
    int Pixel(TCursorId id, const TAnalogChannel& mapping) const;
    // Moves a cursor to a pixel: a time cursor to the sample nearest that column, a voltage
    // cursor to the volts of that row on its channel.
    void SetPixel(TCursorId id, int pixel, const TAnalogChannel& mapping);

    static constexpr int XDivisions = 10;
    static constexpr int YDivisions = 8;

signals:
    void changed();

private:
    // Seconds a division of the screen holds.
    double TimePerDiv() const;
    double TimeScale() const;
    double Scale() const;
    bool SetDivisions(TCursorId id, double divisions);

    const std::vector<TAnalogChannel*>& FChannels;
    const TFrameRate* FRate;
    int FChannel = 0;
    std::array<bool, CursorCount> FOn{};
    // t1 and t2 in the middle of the third and the eighth division, off the grid's lines; V1
    // two divisions above zero, V2 two below.
    std::array<double, CursorCount> FDivisions{2.5, 7.5, 2.0, -2.0};
};
