/*
 * Redraws the complex plane and the time plot from the workbench's phasors for one time step. A
 * redraw paints both backgrounds, rotates the phasors to the step and draws the chains;
 * DrawTimeView then walks from step 0 to n to fill the time values and lays traces and markers on
 * top. The polylines share the scratch buffer FPoints, so one has to be drawn before the next is
 * collected. Pen settings carry over between calls, so code that draws thin lines puts the width
 * back to twice the line scale.
 */
#include "phasors/phasordrawing.h"

#include <algorithm>

#include "phasors/phasorworkbench.h"

TPhasorDrawing::TPhasorDrawing(TPhasorWorkbench& workbench, QObject* parent)
    : QObject(parent),
      FWorkbench(workbench),
      FPhasorImage(
          std::make_unique<QImage>(PhasorImageSize, PhasorImageSize, QImage::Format_RGB32)),
      FTimeImage(std::make_unique<QImage>(TimeImageWidth, TimeImageHeight, QImage::Format_RGB32)) {
    TPhasorGraphParams params;
    params.Image = FTimeImage.get();
    params.XMin = 0;
    params.XMax = 511;
    params.YMin = -1;
    params.YMax = 1;
    params.Y2Min = -1;
    params.Y2Max = 1;
    params.XGridStep = 0.1 * params.XMax;
    params.YGridStep = 0.25 * params.YMax;
    params.SampleStep = 1;
    params.SampleCount = 501;
    params.BackColor = QColor(192, 192, 192);
    params.GridColor = QColor(128, 128, 128);
    params.Trace1Color = QColor(255, 0, 0);
    params.Trace2Color = QColor(0, 128, 0);
    FTimeGraph = std::make_unique<TMyPhasorGraph>(params);

    // The same params serve both graphs: the y ranges of -1 to 1, the sampling fields and
    // Trace2Color carry over from the time graph, so changing them above changes the plane too.
    params.Image = FPhasorImage.get();
    params.XMin = -1;
    params.XMax = 1;
    params.XGridStep = 1;
    params.YGridStep = 1;
    params.BackColor = QColor(255, 255, 255);
    params.GridColor = QColor(0, 0, 0);
    params.Trace1Color = QColor(255, 0, 255);
    FPhasorGraph = std::make_unique<TMyPhasorGraph>(params);

    FPoints.reserve(TimeImageWidth);
}

namespace {

// The whole factor by which lines grow on an image of a given size: the smaller ratio to the
// design size, rounded, at least 1.
int LineScaleFor(QSize size, QSize design) {
    // A time image of 1100 x 400 against the design 512 x 251 gives the ratios 2.15 and 1.59; the
    // smaller one rounds to 2. The lower bound of 1 keeps a line width for images below half the
    // design size.
    const double ratio =
        std::min(double(size.width()) / design.width(), double(size.height()) / design.height());
    return std::max(1, TMyPhasorGraph::RoundToPixel(ratio));
}

}  // namespace

bool TPhasorDrawing::SetPhasorImageSpace(QSize pixels) {
    const int side = std::min(pixels.width(), pixels.height());
    // When the graph reports no change, the line scale stays as it is too, and the caller can skip
    // the redraw.
    if (!FPhasorGraph->SetImageSize(side, side)) return false;
    FPhasorGraph->SetLineScale(
        LineScaleFor(QSize(side, side), QSize(PhasorImageSize, PhasorImageSize)));
    return true;
}

bool TPhasorDrawing::SetTimeImageSpace(QSize pixels) {
    if (!FTimeGraph->SetImageSize(pixels.width(), pixels.height())) return false;
    FTimeGraph->SetLineScale(LineScaleFor(pixels, QSize(TimeImageWidth, TimeImageHeight)));
    return true;
}

void TPhasorDrawing::TimeTrackBarChange(int n) {
    n = std::clamp(n, 0, TPhasorWorkbench::TimeStepCount - 1);
    TCanvas::TScope planeScope(FPhasorGraph->Canvas());
    TCanvas::TScope timeScope(FTimeGraph->Canvas());
    FPhasorGraph->DrawBackground(true);
    // The chains read the phasors' tips, so the rotation must come first. The conjugate chain goes
    // down before the main one, which therefore stays on top where the two overlap.
    FWorkbench.RotatePhasors(n);
    if (FWorkbench.Conjugate()) DrawPhasorChain(true, ConjugateColor);
    DrawPhasorChain(false, ChainColor);
    FTimeGraph->DrawBackground(FOptions.TimeGrid);
    DrawTimeView(n);
    emit statusTextChanged(1, QStringLiteral("N: ") + QString::number(n));
}

QPoint TPhasorDrawing::PlanePoint(double re, double im) const {
    const TMyPhasorGraph& g = *FPhasorGraph;
    if (!FOptions.RotatePlane) return g.ValueToPixel(re, im);
    // Im sets the column and Re the row: (1, 0) lands straight above the origin and (0, 1)
    // straight to its left. Taking the y origin for a column works because the plane is square and
    // both axes run from -1 to 1.
    return {g.YOrigin() - TMyPhasorGraph::RoundToPixel(im * g.YScale()),
            g.XOrigin() - TMyPhasorGraph::RoundToPixel(re * g.XScale())};
}

// Yields HighestHarmonic + 2 points, so a highest harmonic of 5 gives 7. The tips are those of the
// last rotation, so the phasors must already stand at the wanted step.
void TPhasorDrawing::FillPhasorChain(bool conjugate, std::vector<QPoint>& points) const {
    const int highest = FWorkbench.HighestHarmonic();
    points.clear();
    points.push_back(PlanePoint(0, 0));
    for (int k = 0; k <= highest; ++k) {
        const TPhasor& p = FWorkbench.Phasor(k);
        points.push_back(PlanePoint(p.TipRe, conjugate ? -p.TipIm : p.TipIm));
    }
}

std::vector<QPoint> TPhasorDrawing::BuildPhasorChain(bool conjugate) const {
    std::vector<QPoint> points;
    FillPhasorChain(conjugate, points);
    return points;
}

void TPhasorDrawing::DrawPhasorChain(bool conjugate, const QColor& color) {
    FillPhasorChain(conjugate, FPoints);
    TCanvas& canvas = FPhasorGraph->Canvas();
    canvas.PenColor = color;
    canvas.Polyline(FPoints.data(), static_cast<int>(FPoints.size()));
}

void TPhasorDrawing::DrawTimeView(int n) {
    n = std::clamp(n, 0, TPhasorWorkbench::TimeStepCount - 1);
    TCanvas::TScope planeScope(FPhasorGraph->Canvas());
    TCanvas::TScope timeScope(FTimeGraph->Canvas());
    auto& values = FWorkbench.TimeValues();
    const int highest = FWorkbench.HighestHarmonic();
    FPoints.clear();
    for (int i = 0; i <= n; ++i) {
        // WaveValueAt also turns the phasors to step i, so the tip read below belongs to that
        // step.
        values[i] = FWorkbench.WaveValueAt(i);
        if (FOptions.Trace) {
            const TPhasor& tip = FWorkbench.Phasor(highest);
            FPoints.push_back(PlanePoint(tip.TipRe, tip.TipIm));
        }
    }
    TCanvas& plane = FPhasorGraph->Canvas();
    const int k = FPhasorGraph->LineScale();
    // The tip's path has to be drawn here, before DrawIdealWave and DrawTimeTrace refill FPoints.
    if (FOptions.Trace) {
        plane.PenColor = TipTraceColor;
        plane.PenWidth = k;
        plane.Polyline(FPoints.data(), static_cast<int>(FPoints.size()));
        plane.PenColor = ChainColor;
        plane.PenWidth = 2 * k;
    }
    DrawIdealWave();
    DrawTimeTrace(n);
    if (FOptions.RealValue) {
        const double v = values[n];
        const int r = FMarkerRadius * k;
        plane.PenColor = ChainColor;
        // The real axis is horizontal in the normal plane and vertical in the rotated one, and the
        // marker follows it. When rotated, a thin line runs on to the right edge at height v;
        // DrawTimeTrace draws its counterpart from the left edge of the time plot to its own
        // marker.
        const QPoint centre = FOptions.RotatePlane ? FPhasorGraph->ValueToPixel(0, v)
                                                   : FPhasorGraph->ValueToPixel(v, 0);
        plane.Ellipse(centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r);
        if (FOptions.RotatePlane) {
            plane.PenWidth = k;
            plane.Line(centre, FPhasorGraph->ValueToPixel(1, v));
            plane.PenWidth = 2 * k;
        }
    }
}

void TPhasorDrawing::DrawIdealWave() {
    if (!FOptions.IdealWave) return;
    const auto& ideal = FWorkbench.IdealWave();
    FPoints.clear();
    // Covers every time step whatever step is displayed, unlike the reconstructed trace, which
    // ends at n.
    for (int i = 0; i < TPhasorWorkbench::TimeStepCount; ++i)
        FPoints.push_back(FTimeGraph->ValueToPixel(i, ideal[i]));
    TCanvas& canvas = FTimeGraph->Canvas();
    const int k = FTimeGraph->LineScale();
    canvas.PenColor = IdealWaveColor;
    canvas.PenWidth = k;
    canvas.Polyline(FPoints.data(), static_cast<int>(FPoints.size()));
    canvas.PenWidth = 2 * k;
}

void TPhasorDrawing::DrawTimeTrace(int n) {
    n = std::clamp(n, 0, TPhasorWorkbench::TimeStepCount - 1);
    const auto& values = FWorkbench.TimeValues();
    FPoints.clear();
    // Plots stored values without computing them, so DrawTimeView must have filled steps 0 to n
    // first.
    for (int i = 0; i <= n; ++i) FPoints.push_back(FTimeGraph->ValueToPixel(i, values[i]));
    TCanvas& canvas = FTimeGraph->Canvas();
    canvas.PenColor = TimeTraceColor;
    canvas.Polyline(FPoints.data(), static_cast<int>(FPoints.size()));
    if (!FOptions.RealValue) return;
    const int k = FTimeGraph->LineScale();
    const QPoint centre = FTimeGraph->ValueToPixel(n, values[n]);
    const int r = FMarkerRadius * k;
    canvas.PenColor = ChainColor;
    canvas.Ellipse(centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r);
    if (FOptions.RotatePlane) {
        canvas.PenWidth = k;
        canvas.Line(centre, FTimeGraph->ValueToPixel(0, values[n]));
        canvas.PenWidth = 2 * k;
    }
}
