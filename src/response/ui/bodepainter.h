#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QFont;
class QImage;

#include "response/sweeppoint.h"

// One response's curve: its channel's name and colour, and its index in the points' Responses.
struct TBodeTrace {
    QString Name;
    QColor Color;
    int Response = 0;
};

// A level that a trace crosses: -3 dB on the gain, -45 or -90 degrees on the phase.
struct TBodeMarker {
    enum TKind { mkGain, mkPhase };
    TKind Kind = mkGain;
    double Level = 0.0;
    double Hz = 0.0;
};

// Where a frequency, a gain and a phase fall on a picture of a given size: the gain plot above,
// the phase plot below, both over the same logarithmic frequency axis, which spans whole decades
// around the sweep's range. The gain axis runs in 10 dB steps, the phase axis in 45 degree steps
// (90 beyond a turn), each wide enough for every measured value.
class TBodeScale {
public:
    TBodeScale(QSize size, double startHz, double stopHz, const std::vector<TSweepPoint>& points);

    double X(double hz) const;
    double HzAt(double x) const;
    double GainY(double db) const;
    double PhaseY(double degrees) const;

    const QRectF& GainPlot() const { return FGain; }
    const QRectF& PhasePlot() const { return FPhase; }
    double LowHz() const { return FLowHz; }
    double HighHz() const { return FHighHz; }
    double TopDb() const { return FTopDb; }
    double BottomDb() const { return FBottomDb; }
    double DbStep() const { return FDbStep; }
    double TopDeg() const { return FTopDeg; }
    double BottomDeg() const { return FBottomDeg; }
    double DegStep() const { return FDegStep; }

private:
    QRectF FGain;
    QRectF FPhase;
    double FLowHz = 0.1, FHighHz = 100.0;
    double FTopDb = 10.0, FBottomDb = -40.0, FDbStep = 10.0;
    double FTopDeg = 0.0, FBottomDeg = -180.0, FDegStep = 45.0;
};

// Draws a Bode plot: gain (dB) above and phase (degrees) below against frequency on a log axis,
// with decade and 2..9 grid lines, one trace per response in its colour; a value whose reference
// was too small (a hollow square) or whose channel clipped (a cross) breaks its trace and shows
// as a small mark at the bottom of both plots instead of a number; each trace's -3 dB and
// -45 / -90 degree crossings marked with their frequencies.
class TBodePainter {
public:
    static constexpr double PhaseMarkerDeg[2] = {-45.0, -90.0};

    static void Draw(QImage& image, const TBodeScale& scale, const std::vector<TSweepPoint>& points,
                     const std::vector<TBodeTrace>& traces);
    // A response's crossings within its measured points: 3 dB below its pass band, -45 and -90
    // degrees.
    static std::vector<TBodeMarker> Markers(const std::vector<TSweepPoint>& points, int response);
    // A frequency as its axis label: "0.1", "1", "10", "100".
    static QString DecadeLabel(double hz);
    static QFont Font();
};
