#pragma once

#include <QObject>
#include <QString>

#include "link/packetsender.h"
#include "scope/channels/timebase.h"

// The texts of the "Timebase" group's labels for one timebase.
struct TTimebaseTexts {
    QString NbSamples;     // NbSamplesLabel: "500"
    QString SampleRate;    // SampleRateLabel: "1000 Sa/s"
    QString SamplePeriod;  // SamplePeriodLabel: "( 0.001 s/pt)"
    QString TotalTime;     // TotalTimeLabel: "0.5 s"
};

// The scope's timebase as the board and the intake see it: the time per division with what
// follows from it, the sample period last sent to the board in whole milliseconds, and the
// intake's write index (the ring index of the frame being filled).
class TScopeTimebase : public QObject {
    Q_OBJECT
public:
    // The board samples every 10 ms until it is told otherwise.
    static constexpr int InitialPeriodMs = 10;

    explicit TScopeTimebase(TPacketSender& sender, QObject* parent = nullptr);

    // Takes a time per division: computes the screen (501 points at 50 frames per division),
    // tells the board the new sample period (0x0C 5 low high) when its whole milliseconds differ
    // from the last one sent, restarts the write index and shows the labels.
    void SetTimebase(double timePerDiv);
    TTimebaseTexts Texts() const;
    // The board samples at its start-up period again (a new connection, or its start-up report):
    // remembers that, and tells it the period of the timebase shown unless that is the same.
    void BoardStarted();

    const TTimebase& Current() const { return FTimebase; }
    double TimePerDiv() const { return FTimebase.TimePerDiv; }
    double TotalTime() const { return FTimebase.TotalTime; }
    double SamplePeriod() const { return FTimebase.SamplePeriod; }
    double SampleRate() const { return FTimebase.SampleRate; }
    int NbPoints() const { return FTimebase.NbPoints; }
    int PeriodMs() const { return FPeriodMs; }

    int SampleIndex() const { return FSampleIndex; }
    // The next frame: the write index moves on by one and wraps to 0 at 2N.
    void AdvanceSampleIndex();

signals:
    // The label texts, at the end of every SetTimebase.
    void textsChanged(const TTimebaseTexts& texts);

private:
    // Sends the period of the timebase shown when the board was last told another.
    void SendPeriodIfChanged();

    TPacketSender& FSender;
    TTimebase FTimebase;
    int FPeriodMs = InitialPeriodMs;
    int FSampleIndex = 0;
};
