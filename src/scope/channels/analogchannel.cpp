/*
 * Turns one channel's ring of samples into the pixel points of its trace. Columns depend on the
 * sample period and the horizontal scale, rows on the window's start, the vertical scale and the
 * offset, so the setters of these recompute only the half they affect. FramePoints moves the
 * window and recomputes both at once. RollPoints only moves the start and marks the rows stale,
 * and the next call of Points works them out.
 */
#include "scope/channels/analogchannel.h"

#include <cmath>

#include "scope/channels/pixelmath.h"
#include "scope/channels/timebase.h"

namespace {
bool IsUsableScale(double scale) { return std::isfinite(scale) && scale > 0; }
}  // namespace

TAnalogChannel::TAnalogChannel(int nbPoints, double samplePeriod)
    : TAnalogSamples(nbPoints), FPoints(FNbPoints, QPoint(0, 0)) {
    if (std::isfinite(samplePeriod)) FSamplePeriod = samplePeriod;
}

void TAnalogChannel::Clear() {
    TAnalogSamples::Clear();
    UpdateColumns();
    // The ring now holds only 0 V, so the row of the offset alone serves every point, and a
    // pending row update is no longer needed.
    const int row = VoltsToRow(FPosition);
    for (int i = 0; i < FNbPoints; ++i) FPoints[i].setY(row);
    FRowsStale = false;
}

void TAnalogChannel::SetNbPoints(int n) {
    if (n < 1) return;
    TAnalogSamples::SetNbPoints(n);
    if (static_cast<int>(FPoints.size()) < n) FPoints.resize(n, QPoint(0, 0));
    // The ring may have become shorter: going from N = 501 to 101, a start of 900 becomes 900 mod
    // 202 = 92. The points are not placed here; FramePoints does that for the new N.
    FStart = Wrap(FStart);
}

void TAnalogChannel::SetSamplePeriod(double period) {
    if (!std::isfinite(period)) return;
    FSamplePeriod = period;
    UpdateColumns();
}

void TAnalogChannel::SetHorizontal(double timePerDiv, int width, int divisions) {
    if (divisions <= 0) return;
    FXOffset = 0;
    if (std::isfinite(timePerDiv) && timePerDiv > 0) FTimePerDiv = timePerDiv;
    // The first and last pixel are width - 1 steps apart, so 501 pixels in 10 divisions give
    // exactly 50 per division.
    FPixelsPerXDiv = static_cast<double>(width - 1) / divisions;
    FPixelsPerSecond = FPixelsPerXDiv / FTimePerDiv;
    UpdateColumns();
}

void TAnalogChannel::SetVertical(double scale, int height, int divisions) {
    if (divisions <= 0) return;
    FYCentre = height / 2 + 1;
    // An unusable scale leaves the old one in force, which keeps the division below away from 0.
    if (IsUsableScale(scale)) FScale = scale;
    FPixelsPerYDiv = static_cast<double>(height - 1) / divisions;
    FPixelsPerVolt = FPixelsPerYDiv / FScale;
    UpdateRows();
}

void TAnalogChannel::SetPosition(double position) {
    if (!std::isfinite(position)) return;
    FPosition = position;
    UpdateRows();
}

void TAnalogChannel::Resize(int width, int height, int xDivisions, int yDivisions) {
    SetHorizontal(FTimePerDiv, width, xDivisions);
    SetVertical(FScale, height, yDivisions);
}

// The window starts N - 1 places before last, which in a ring of 2N is N + 1 places after it. With
// N = 501 and last = 100 the start is 602, and the final point, 602 + 500 = 1102, wraps back to
// 100.
void TAnalogChannel::SetStartFor(int last) { FStart = Wrap(Wrap(last) + FNbPoints + 1); }

void TAnalogChannel::FramePoints(int last) {
    SetStartFor(last);
    UpdateColumns();
    UpdateRows();
}

void TAnalogChannel::RollPoints(int last) {
    SetStartFor(last);
    FRowsStale = true;
}

int TAnalogChannel::VoltsToRow(double volts) const {
    // NaN has to be caught here, since PixelRound would turn it into 0 and draw it on the centre
    // row instead of leaving a gap.
    if (std::isnan(volts)) return NoRow;
    return FYCentre - PixelRound(volts * FPixelsPerVolt);
}

// Reads the ring and not the points, so the value is right even while the rows are stale.
double TAnalogChannel::DisplayedValue(int i) const {
    return FSamples[Wrap(FStart + i)] + FPosition;
}

void TAnalogChannel::UpdateColumns() {
    for (int i = 0; i < FNbPoints; ++i)
        FPoints[i].setX(PixelRound(i * FSamplePeriod * FPixelsPerSecond) + FXOffset);
}

// Const so that Points can call it on a const channel; it writes only mutable members. The loop
// wraps by comparison alone, which relies on FStart already lying inside the ring.
void TAnalogChannel::UpdateRows() const {
    FRowsStale = false;
    int index = FStart;
    for (int i = 0; i < FNbPoints; ++i) {
        FPoints[i].setY(VoltsToRow(FSamples[index] + FPosition));
        if (++index == FCapacity) index = 0;
    }
}

TChannelSettings TAnalogChannel::Settings() const {
    TChannelSettings s;
    s.FName = FName;
    s.FDisplay = FDisplay;
    s.FScale = FScale;
    s.FScaleIndex = FScaleIndex;
    s.FPosition = FPosition;
    s.FColor = FColor;
    s.FDualIndex = FDualIndex;
    s.FQuadIndex = FQuadIndex;
    return s;
}

void TAnalogChannel::ApplySettings(const TChannelSettings& s,
                                   const TAnalogChannelDefaults& builtIn) {
    FName = s.FName;
    FDisplay = s.FDisplay;
    FScale = IsUsableScale(s.FScale) ? s.FScale : builtIn.Scale;
    FScaleIndex =
        s.FScaleIndex >= 0 && s.FScaleIndex < ScaleCount ? s.FScaleIndex : builtIn.ScaleIndex;
    FPosition = std::isfinite(s.FPosition) ? s.FPosition : builtIn.Position;
    FColor = s.FColor <= 0xFFFFFF ? s.FColor : builtIn.Color;
    FDualIndex = s.FDualIndex >= 0 && s.FDualIndex < 2 ? s.FDualIndex : builtIn.DualIndex;
    FQuadIndex = s.FQuadIndex >= 0 && s.FQuadIndex < 4 ? s.FQuadIndex : builtIn.QuadIndex;
    // The factor must follow the new scale before the rows are recomputed: 50 pixels per division
    // at 2 V give 25 pixels per volt.
    FPixelsPerVolt = FPixelsPerYDiv / FScale;
    UpdateRows();
}

void TAnalogChannel::SetScaleIndex(int index) {
    if (index >= 0 && index < ScaleCount) FScaleIndex = index;
}

void TAnalogChannel::SetDualIndex(int index) {
    if (index >= 0 && index < 2) FDualIndex = index;
}

void TAnalogChannel::SetQuadIndex(int index) {
    if (index >= 0 && index < 4) FQuadIndex = index;
}
