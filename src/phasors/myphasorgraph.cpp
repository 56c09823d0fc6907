/*
 * Maps value ranges onto an image's pixels and paints the background that curves are drawn over.
 * ComputeScale derives scales and origins from the ranges and the image size, and the conversions
 * and the grid drawing rely on them. Finished backgrounds are cached, one with and one without the
 * grid, and dropped whenever the scale or the grid steps change.
 */
#include "phasors/myphasorgraph.h"

#include <QImage>
#include <QPainter>

TMyPhasorGraph::TMyPhasorGraph(const TPhasorGraphParams& params)
    : FImage(params.Image),
      FAssociatedControl(params.AssociatedControl),
      FCanvas(params.Image),
      FXMin(params.XMin),
      FXMax(params.XMax),
      FYMin(params.YMin),
      FYMax(params.YMax),
      FY2Min(params.Y2Min),
      FY2Max(params.Y2Max),
      FSampleStep(params.SampleStep),
      FSampleCount(static_cast<int>(params.SampleCount)),
      FBackColor(params.BackColor),
      FGridColor(params.GridColor),
      FTrace1Color(params.Trace1Color),
      FTrace2Color(params.Trace2Color) {
    // The order matters: MapTraces needs the scales, and DrawBackground needs both the scales and
    // the grid steps.
    if (FImage) ComputeScale();
    SetGridSteps(params.XGridStep, params.YGridStep);
    MapTraces();
    DrawBackground(true);
}

void TMyPhasorGraph::MapTraces() {
    for (int i = 0; i < TraceLength; ++i) {
        FTrace1Points[i] = ValueToPixel(i * FSampleStep, FTrace1[i]);
        FTrace2Points[i] = ValueToPixel2(i * FSampleStep, FTrace2[i]);
    }
}

bool TMyPhasorGraph::SetImageSize(int width, int height) {
    if (!FImage || width < 2 || height < 2 || QSize(width, height) == FImage->size()) return false;
    *FImage = QImage(width, height, QImage::Format_RGB32);
    ComputeScale();
    MapTraces();
    return true;
}

void TMyPhasorGraph::ComputeScale() {
    if (!FImage) return;
    FBackgrounds = {};
    const int w = FImage->width();
    const int h = FImage->height();
    // Dividing w - 1 steps by the range puts XMin on column 0 and XMax on the last column: -2..2
    // on 401 columns gives scale 100 and origin 200. An empty range takes a fixed fraction of the
    // size instead of dividing by zero.
    FXScale = FXMax != FXMin ? (w - 1) / (FXMax - FXMin) : w * 0.1;
    FXOrigin = static_cast<int>(-FXMin * FXScale);
    FYScale = FYMax != FYMin ? (h - 1) / (FYMax - FYMin) : h * 0.125;
    FYOrigin = static_cast<int>(-FYMin * FYScale);
    FY2Scale = FY2Max != FY2Min ? (h - 1) / (FY2Max - FY2Min) : h * 0.125;
    FY2Origin = static_cast<int>(-FY2Min * FY2Scale);
}

void TMyPhasorGraph::SetGridSteps(double xStep, double yStep) {
    FXGridStep = xStep;
    FYGridStep = yStep;
    FBackgrounds = {};
}

void TMyPhasorGraph::DrawBackground(bool withGrid) {
    if (!FImage) return;
    const int w = FImage->width();
    const int h = FImage->height();
    TCanvas::TScope scope(FCanvas);
    FCanvas.BrushColor = FBackColor;
    FCanvas.PenColor = FGridColor;
    FCanvas.PenWidth = 1;
    QImage& kept = FBackgrounds[withGrid ? 1 : 0];
    // An empty cache slot has size 0 x 0, so it does not match a real image and the background is
    // drawn afresh.
    if (kept.size() == FImage->size()) {
        FCanvas.CopyImage(kept);
        FCanvas.PenWidth = 2 * FLineScale;
        return;
    }
    FCanvas.Rectangle(0, 0, w, h);
    if (withGrid) {
        // A step that is not positive would never reach the range's end: no lines then.
        if (FXGridStep > 0) {
            // Lines are counted outwards from 0, so they fall on multiples of the step whatever
            // the range: -1..2.5 with step 1 gives -1, then 0, 1 and 2.
            for (double x = -FXGridStep; x >= FXMin; x -= FXGridStep) {
                const int column = ValueToPixel(x, 0).x();
                FCanvas.Line({column, 0}, {column, h});
            }
            for (double x = 0; x <= FXMax; x += FXGridStep) {
                const int column = ValueToPixel(x, 0).x();
                FCanvas.Line({column, 0}, {column, h});
            }
        }
        if (FYGridStep > 0) {
            for (double y = -FYGridStep; y >= FYMin; y -= FYGridStep) {
                const int row = ValueToPixel(0, y).y();
                FCanvas.Line({0, row}, {w, row});
            }
            for (double y = 0; y <= FYMax; y += FYGridStep) {
                const int row = ValueToPixel(0, y).y();
                FCanvas.Line({0, row}, {w, row});
            }
        }
    }
    FCanvas.Line(ValueToPixel(FXMin, 0), ValueToPixel(FXMax, 0));
    kept = FImage->copy();  // the painter writes straight into the pixels
    FCanvas.PenWidth = 2 * FLineScale;
}

QPointF TMyPhasorGraph::PixelToValue(int column, int row) const {
    return {(column - FXOrigin) / FXScale, (FYOrigin - row) / FYScale};
}

QPoint TMyPhasorGraph::ValueToPixel(double x, double y) const {
    // Rows grow downwards, hence the subtraction: with FYScale 100 and FYOrigin 100, y = 0.5 lands
    // on row 50.
    return {RoundToPixel(x * FXScale) + FXOrigin, FYOrigin - RoundToPixel(y * FYScale)};
}

QPoint TMyPhasorGraph::ValueToPixel2(double x, double y) const {
    return {RoundToPixel(x * FXScale) + FXOrigin, FY2Origin - RoundToPixel(y * FY2Scale)};
}

int TMyPhasorGraph::RoundToPixel(double v) {
    // Far beyond any image, values are held where the conversion to int stays defined.
    constexpr double Limit = 1 << 30;
    if (!(v > -Limit)) return v < 0 ? -(1 << 30) : 0;  // also NaN, which gives 0
    if (v > Limit) return 1 << 30;
    return v < 0 ? static_cast<int>(v - 0.5) : static_cast<int>(v + 0.5);
}
