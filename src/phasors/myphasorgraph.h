#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <array>

#include "phasors/phasorcanvas.h"

class QObject;

// What a phasor or time graph is built from.
struct TPhasorGraphParams {
    QImage* Image = nullptr;                     // the image the graph draws on, not owned
    const QObject* AssociatedControl = nullptr;  // kept; unused by the workbench
    double XMin = 0.0;
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
    double Y2Min = 0.0;
    double Y2Max = 0.0;
    double XGridStep = 0.0;
    double YGridStep = 0.0;
    double SampleStep = 1.0;
    double SampleCount = 0.0;
    QColor BackColor;
    QColor GridColor;
    QColor Trace1Color;
    QColor Trace2Color;
};

// A graph on an image: value ranges, conversions between values and pixels, and the background
// with border, grid and horizontal axis. The image can be given another size; the scales and
// origins follow it.
class TMyPhasorGraph {
public:
    static constexpr int TraceLength = 512;

    explicit TMyPhasorGraph(const TPhasorGraphParams& params);

    // Scales and origins from the ranges and the image size.
    void ComputeScale();
    // Gives the image another size, then ComputeScale and the trace buffers' points. Returns
    // false, changing nothing, for the same size or one under 2 x 2 pixels.
    bool SetImageSize(int width, int height);
    // The curves drawn over the background are this many times their design width: the pen
    // width DrawBackground leaves is 2 x LineScale.
    void SetLineScale(int scale) { FLineScale = scale < 1 ? 1 : scale; }
    int LineScale() const { return FLineScale; }
    void SetGridSteps(double xStep, double yStep);
    // Fills the image with the background colour inside a border in the grid colour, draws the
    // grid when asked, always the horizontal axis, and leaves the pen at width 2 (times the line
    // scale). The result is kept, so the next call with the same grid setting copies it.
    void DrawBackground(bool withGrid);

    QPointF PixelToValue(int column, int row) const;
    QPoint ValueToPixel(double x, double y) const;
    QPoint ValueToPixel2(double x, double y) const;  // on the second vertical range
    static int RoundToPixel(double v);               // halves away from zero

    TCanvas& Canvas() { return FCanvas; }
    QImage* Image() const { return FImage; }
    const QObject* AssociatedControl() const { return FAssociatedControl; }

    double XMin() const { return FXMin; }
    double XMax() const { return FXMax; }
    double YMin() const { return FYMin; }
    double YMax() const { return FYMax; }
    double XGridStep() const { return FXGridStep; }
    double YGridStep() const { return FYGridStep; }
    double XScale() const { return FXScale; }
    double YScale() const { return FYScale; }
    double Y2Scale() const { return FY2Scale; }
    int XOrigin() const { return FXOrigin; }
    int YOrigin() const { return FYOrigin; }
    int Y2Origin() const { return FY2Origin; }
    int SampleCount() const { return FSampleCount; }
    QColor BackColor() const { return FBackColor; }
    QColor GridColor() const { return FGridColor; }
    QColor Trace1Color() const { return FTrace1Color; }
    QColor Trace2Color() const { return FTrace2Color; }
    const std::array<QPoint, TraceLength>& Trace1Points() const { return FTrace1Points; }
    const std::array<QPoint, TraceLength>& Trace2Points() const { return FTrace2Points; }

private:
    void MapTraces();

    QImage* FImage;
    const QObject* FAssociatedControl;
    TCanvas FCanvas;
    double FXMin, FXMax, FYMin, FYMax, FY2Min, FY2Max;
    double FXGridStep = 0.0;
    double FYGridStep = 0.0;
    double FSampleStep;
    int FSampleCount;
    double FXScale = 0.0;
    double FYScale = 0.0;
    double FY2Scale = 0.0;
    int FXOrigin = 0;
    int FYOrigin = 0;
    int FY2Origin = 0;
    int FLineScale = 1;
    QColor FBackColor, FGridColor, FTrace1Color, FTrace2Color;
    std::array<double, TraceLength> FTrace1{};
    std::array<double, TraceLength> FTrace2{};
    std::array<QPoint, TraceLength> FTrace1Points{};
    std::array<QPoint, TraceLength> FTrace2Points{};
    std::array<QImage, 2> FBackgrounds;  // without and with grid; null until drawn
};
