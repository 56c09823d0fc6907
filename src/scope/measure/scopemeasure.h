#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <vector>

#include "scope/channels/channeldefaults.h"
#include "scope/channels/mathslots.h"
#include "scope/measure/wavemeasure.h"
#include "scope/measure/xyreading.h"

class TAnalogChannel;
class TFrameRate;
class TScopeCursors;
class TXYPlot;
class TScopeGraphs;

// The automatic measurements of every displayed channel over the samples on the screen, and the
// value of every channel at the two time cursors. While active they follow the screen: after a
// redraw of the graphs they are taken again, at most once every UpdateIntervalMs, so a running
// acquisition updates them a few times a second and a stopped one once. Inactive (no one looks
// at them) they cost nothing.
class TScopeMeasure : public QObject {
    Q_OBJECT
public:
    static constexpr int UpdateIntervalMs = 250;

    // None is owned; all outlive the measurements. Times come from what a frame really stands
    // for (rate; none: the sample period).
    TScopeMeasure(TScopeGraphs& graphs, const std::vector<TAnalogChannel*>& channels,
                  const TScopeCursors& cursors, const TFrameRate* rate = nullptr,
                  QObject* parent = nullptr);

    void SetActive(bool active);
    bool Active() const { return FTimer.isActive(); }
    // Measures the screen now.
    void Update();

    // The channel was displayed at the last update and its result is current.
    bool Measured(int slot) const { return FMeasured.at(slot); }
    const TWaveMeasurement& Result(int slot) const { return FResults.at(slot); }
    // The displayed value nearest to time cursor 1 (at = 0) or 2 (at = 1) at the last update.
    double ValueAtCursor(int slot, int at) const { return FCursorValues.at(slot).at(at); }

    // The converter of a channel slot (inputs 0..3, outputs 4..5) as the channel shows it.
    static TWaveLimits LimitsFor(int slot, double position);

    // The XY display whose figure is read too while it is shown.
    void SetXY(const TXYPlot* xy) { FXY = xy; }
    // Whether the XY figure was read at the last update, and what it told.
    bool XYRead() const { return FXYRead; }
    const TXYReading& XYReading() const { return FXYReading; }

signals:
    void updated();

private:
    void UpdateXY();

    void Poll();

    TScopeGraphs& FGraphs;
    const std::vector<TAnalogChannel*>& FChannels;
    const TScopeCursors& FCursors;
    const TFrameRate* FRate;
    QTimer FTimer;
    unsigned FRedrawsSeen = 0;
    std::vector<double> FValues;
    const TXYPlot* FXY = nullptr;
    bool FXYRead = false;
    TXYReading FXYReading;
    std::array<bool, NbScopeChannels> FMeasured{};
    std::array<TWaveMeasurement, NbScopeChannels> FResults{};
    std::array<std::array<double, 2>, NbScopeChannels> FCursorValues{};
};
