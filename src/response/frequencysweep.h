#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "link/devicelink.h"
#include "link/packetsender.h"
#include "link/sendjob.h"
#include "response/sweepplan.h"
#include "response/sweeppoint.h"
#include "response/sweepsettings.h"
#include "scope/intake/framestream.h"

class TLiveScope;

// The frequency sweep on the headless engine: the generator steps through the frequencies, the
// scope's frame stream answers, and each point's gain and phase are measured.
//
// Per point: the generator is set (the first point: the output's channel select, the full update
// to a sine of the settings' amplitude and offset with the output on; later points only the
// frequency packet), the sample period of the point's plan is sent (0x0C 5 low high) when it
// differs from the last one; once those packets are written, frames are let go for one poll of
// the link (frames read by then may have been taken before the change) and then for the
// settling frames, and the measured frames are collected. A frame missing a value restarts the
// collection. The reference and each response are read by MeasureTone at the point's frequency.
//
// Run starts an acquisition (the scope's Log().Start()) when none runs and stops it at the end;
// at the end the board is sent the scope's own sample period (TScopeTimebase::PeriodMs) again.
// The generator stays at the last frequency, its output on.
class TFrequencySweep : public QObject {
    Q_OBJECT
public:
    // baudRate reads the line's rate (the link's BaudRate) at each Run.
    TFrequencySweep(TPacketSender& sender, TLiveScope& scope, std::function<int()> baudRate,
                    QObject* parent = nullptr);
    ~TFrequencySweep() override;

    // Starts a sweep with these settings; the points of an earlier one are dropped. False (and
    // nothing sent) while one runs, or when the settings name no response channel.
    bool Run(const TSweepSettings& settings);
    // Ends the sweep at once, keeping the points measured; finished("") follows. Nothing when
    // none runs.
    void Stop();
    bool Running() const { return FRunning; }

    const TSweepSettings& Settings() const { return FSettings; }
    // The plans of the sweep's points, in order; the points measured so far, in the same order.
    const std::vector<TPointPlan>& Plans() const { return FPlans; }
    const std::vector<TSweepPoint>& Points() const { return FPoints; }

    // The link's state (connect TDeviceLink::stateChanged): on lsLost a running sweep ends with
    // a message, keeping its points. Nothing is sent then; the scope's own board-lost path
    // (TLiveScope::BoardLost) ends the acquisition and the board starts again at its own period.
    void LinkStateChanged(TDeviceLink::TLinkState state);

    // Replaces the clock (tests): milliseconds, monotonic.
    void SetClock(std::function<int64_t()> clock) { FNowMs = std::move(clock); }

    // How long frames are let go after a point's packets are written: one poll of the link.
    static constexpr int ChangeSeenMs = 110;

signals:
    // Points()[index] is in.
    void pointMeasured(int index);
    // After each point and at the start: points done of total, and the board's time left.
    void progressChanged(int done, int total, double secondsLeft);
    // The sweep ended: message is empty when it completed or was stopped, else what to tell the
    // user (the board was lost).
    void finished(const QString& message);

private:
    enum TPhase { spIdle, spSending, spSettling, spMeasuring };

    void StartPoint();
    void PacketsWritten(unsigned run, TSendJob::TEnd end);
    void FrameArrived(const TFrameValues& values, bool whole);
    void FinishPoint();
    // Ends a running sweep; with the board there, its sample period and acquisition are put
    // back as they were.
    void End(const QString& message, bool boardThere);

    TPacketSender& FSender;
    TLiveScope& FScope;
    std::function<int()> FBaudRate;
    std::function<int64_t()> FNowMs;
    TSweepSettings FSettings;
    std::vector<TPointPlan> FPlans;
    std::vector<TSweepPoint> FPoints;
    bool FRunning = false;
    bool FStartedAcquisition = false;
    unsigned FRun = 0;  // counts Runs, so a job of an ended sweep is not taken for this one
    TPhase FPhase = spIdle;
    int FLastPeriodMs = 0;  // the period last sent to the board
    int64_t FSeenAfterMs = 0;
    int FFramesLeft = 0;
    std::vector<std::vector<double>> FSamples;  // the reference, then each response
};
