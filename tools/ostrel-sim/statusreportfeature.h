#pragma once

#include <QTime>

#include "ostrel-sim/boardfeature.h"

// The board's own reports: on open the start-up packet, board number, version, Auto Mode, ATD
// mode and packet mode; then its clock once a second.
class StatusReportFeature : public BoardFeature {
public:
    void PortOpened(BoardIo& io) override;
    void PortClosed() override;
    qint64 NextTickMs() const override { return FNextClockMs; }
    void Tick(BoardIo& io, qint64 nowMs) override;

private:
    void SendClock(BoardIo& io, qint64 nowMs);

    qint64 FNextClockMs = -1;
};
