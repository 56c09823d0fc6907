#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "link/packetsender.h"

class TAcquisitionState;
class TFrameRate;
class TScopeEngine;
class TScopeTimebase;

// The logic of the "Data Acquisition" group: starting and stopping the board's streaming of
// analog values (synchronous packet mode) and the CSV file of what the scope shows.
class TAcquisitionLog : public QObject {
    Q_OBJECT
public:
    // What the CSV file shows comes from the engine's channels, at the timebase's points and the
    // frame rate's period; Start arms the engine's trigger.
    TAcquisitionLog(TScopeEngine& engine, const TScopeTimebase& timebase,
                    TAcquisitionState& acquisition, const TFrameRate& rate, TPacketSender& sender,
                    QObject* parent = nullptr);

    // Start: the acquisition runs, the trigger is armed at the write index, the board is asked
    // for synchronous mode (0x8A 2 1 0).
    void Start();
    // Stop: the acquisition ends, the board is asked for asynchronous mode (0x8A 2 0 0), and the
    // packet monitor stops receiving.
    void Stop();
    // Asks the board for the packet mode that matches the acquisition state.
    void SendAcquisitionMode();

    // The CSV file of the window shown last: the header "Time, <name> .." and one row per point,
    // the time i x sample period (or x the seconds a frame stood for, where the frames fell
    // short of the timebase) followed by each channel's displayed value (offset included).
    // Fields are joined by ", ", numbers always written with a point and up to 15 significant
    // digits, every line ended by CR LF, the text in UTF-8. A name holding a comma or a quote
    // is quoted so the columns stay in place.
    QByteArray CsvText() const;
    // Writes CsvText to the file through QSaveFile. On failure reports one error naming the file
    // and leaves any earlier file as it was; returns false. A pipe or a device in the file's place
    // is a failure, not replaced.
    bool SaveCsv(const QString& fileName) const;

signals:
    // Stop has run: the packet monitor's "Receive Enable" box is to be unticked.
    void stopped();
    // The user started (true) or stopped (false) the acquisition.
    void runningChanged(bool running);

private:
    TScopeEngine& FEngine;
    const TScopeTimebase& FTimebase;
    TAcquisitionState& FAcquisition;
    const TFrameRate& FRate;
    TPacketSender& FSender;
};
