/*
 * Maps sweep points to pixels and paints them as two stacked plots over one log frequency axis.
 * TBodeScale settles the axes and the plot rectangles in its constructor, and the drawing
 * functions ask it for each coordinate, so grid, traces and markers line up. Draw works in layers:
 * background, grids, frames and labels, then traces, marker lines and last the marker texts. That
 * order matters, because the place of the texts is found by counting the pixels already painted.
 * The image must have the size the scale was built for.
 */
#include "response/ui/bodepainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "base/readingtext.h"
#include "response/sweepmarkers.h"
#include "widgets/readablecolor.h"

namespace {

// Margins in pixels. Left holds the level labels, Bottom the frequency labels, and Right gives the
// last of those room for its unit. Gap must stay larger than Top, since the phase heading, Top
// high, sits at its lower end.
constexpr int Left = 46, Right = 14, Top = 16, Gap = 24, Bottom = 20;
constexpr double LabelHeight = 14;
constexpr double MarkSize = 3;
// Ink compares pixels with these three colours exactly, so a grid line drawn in another colour
// would count as part of a trace.
const QColor Background(Qt::white);
const QColor GridColor(0xC0, 0xC0, 0xC0);
const QColor DecadeColor(0x90, 0x90, 0x90);

// A measured value that has a place on the plot: a response of nothing at all has a gain of
// minus infinity and no phase to speak of.
bool Drawable(const TResponseValue& value) {
    return value.Measured() && std::isfinite(value.GainDb) && std::isfinite(value.PhaseDegrees);
}

// The drawable values of every response, gain or phase.
std::vector<double> Measured(const std::vector<TSweepPoint>& points, bool phase) {
    std::vector<double> values;
    for (const TSweepPoint& point : points)
        for (const TResponseValue& value : point.Responses)
            if (Drawable(value)) values.push_back(phase ? value.PhaseDegrees : value.GainDb);
    return values;
}

// An axis from `bottom` to `top` in whole steps that holds every value with a quarter of a step
// to spare at either end, at least `least` wide (grown downwards first).
void FitAxis(const std::vector<double>& values, double step, double least, double& bottom,
             double& top) {
    // Without values the axis keeps its defaults, -40 to 10 dB or -180 to 0 degrees.
    if (values.empty()) return;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // Gains from -37 to 0.2 dB in steps of 10: the top is ceil(2.7 / 10) = 1 step, 10 dB, and the
    // bottom floor(-39.5 / 10) = -4 steps, -40 dB.
    top = std::ceil((*hi + step / 4) / step) * step;
    bottom = std::floor((*lo - step / 4) / step) * step;
    // A flat response at 0 dB starts as -10 to 10. With 40 as the least width the bottom goes to
    // -20, and as 30 is still too little the top goes to 20.
    while (top - bottom < least) {
        bottom -= step;
        if (top - bottom < least) top += step;
    }
}

}  // namespace

TBodeScale::TBodeScale(QSize size, double startHz, double stopHz,
                       const std::vector<TSweepPoint>& points) {
    // The floor of 1e-6 keeps log10 finite for a zero or negative frequency.
    const double low = std::max(1e-6, std::min(startHz, stopHz));
    const double high = std::max(low, std::max(startHz, stopHz));
    // Widens to whole decades: 0.5 to 50 Hz becomes 0.1 to 100 Hz. The 1e-9 keeps an end that
    // already is a power of ten from gaining a decade through rounding.
    FLowHz = std::pow(10.0, std::floor(std::log10(low) + 1e-9));
    FHighHz = std::pow(10.0, std::ceil(std::log10(high) - 1e-9));
    // A single frequency that is a power of ten, such as 10 Hz, gives equal ends. X would then
    // divide by zero decades.
    if (FHighHz <= FLowHz) FHighHz = FLowHz * 10.0;
    FitAxis(Measured(points, false), FDbStep, 40.0, FBottomDb, FTopDb);
    const std::vector<double> phases = Measured(points, true);
    if (!phases.empty()) {
        const auto [lo, hi] = std::minmax_element(phases.begin(), phases.end());
        // This must come before the phase axis is fitted, as the step sets both its levels and its
        // least width.
        if (*hi - *lo > 360.0) FDegStep = 90.0;
    }
    FitAxis(phases, FDegStep, 2 * FDegStep, FBottomDeg, FTopDeg);

    // At least one pixel either way, as HzAt divides by the width. A picture of 641 by 441 gives a
    // width of 581 and a height of 190 for each plot: gain from 16 to 206, phase from 230 to 420.
    const double width = std::max(1, size.width() - Left - Right);
    const double each = std::max(1.0, (size.height() - Top - Gap - Bottom) / 2.0);
    FGain = QRectF(Left, Top, width, std::floor(each));
    FPhase = QRectF(Left, FGain.bottom() + Gap, width, std::floor(each));
}

// The lower bound on hz keeps the logarithm finite at zero. Over 0.1 to 100 Hz and 581 pixels, 1
// Hz is one decade of three, so x = 46 + 581 / 3, about 239.7.
double TBodeScale::X(double hz) const {
    const double decades = std::log10(FHighHz / FLowHz);
    return FGain.left() + FGain.width() * std::log10(std::max(hz, 1e-12) / FLowHz) / decades;
}

// The inverse of X. It does not clamp, so an x outside the plot gives a frequency beyond the axis.
double TBodeScale::HzAt(double x) const {
    const double decades = std::log10(FHighHz / FLowHz);
    return FLowHz * std::pow(10.0, (x - FGain.left()) / FGain.width() * decades);
}

// Pixels count downwards, so the top level falls on the plot's upper edge. A level outside the
// axis falls outside the plot.
double TBodeScale::GainY(double db) const {
    return FGain.top() + FGain.height() * (FTopDb - db) / (FTopDb - FBottomDb);
}

double TBodeScale::PhaseY(double degrees) const {
    return FPhase.top() + FPhase.height() * (FTopDeg - degrees) / (FTopDeg - FBottomDeg);
}

std::vector<TBodeMarker> TBodePainter::Markers(const std::vector<TSweepPoint>& points,
                                               int response) {
    std::vector<TBodeMarker> markers;
    const std::optional<double> passDb = PassBandGainDb(points, response);
    // Without a finite pass band gain the response gets no markers at all, the phase ones
    // included.
    if (!passDb) return markers;
    if (!std::isfinite(*passDb)) return markers;
    const std::optional<double> cutoff = CutoffFrequency(points, response);
    // Level is the absolute gain at the crossing: a pass band at -0.2 dB puts the marker at -3.2
    // dB. A crossing that is not found leaves out that marker alone.
    if (cutoff && std::isfinite(*cutoff))
        markers.push_back({TBodeMarker::mkGain, *passDb - 3.0, *cutoff});
    for (double degrees : PhaseMarkerDeg) {
        const std::optional<double> hz = CrossingFrequency(points, response, degrees, true);
        if (hz && std::isfinite(*hz)) markers.push_back({TBodeMarker::mkPhase, degrees, *hz});
    }
    return markers;
}

// Six significant digits hide the rounding left by multiplying by ten again and again.
QString TBodePainter::DecadeLabel(double hz) { return QString::number(hz, 'g', 6); }

// The size is in pixels because the margins and LabelHeight are too. Draw paints with this font
// and DrawMarkerTexts measures with it, so both must use the same one.
QFont TBodePainter::Font() {
    QFont font;
    font.setPixelSize(10);
    return font;
}

namespace {

void DrawFrequencyGrid(QPainter& p, const TBodeScale& scale, const QRectF& plot) {
    // The 0.999 stops the loop before HighHz even when the repeated multiplication lands slightly
    // below it.
    for (double decade = scale.LowHz(); decade < scale.HighHz() * 0.999; decade *= 10.0) {
        p.setPen(QPen(GridColor, 1, Qt::DotLine));
        for (int k = 2; k <= 9; ++k) {
            const double x = std::round(scale.X(decade * k));
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        // The lowest decade is the plot's left edge, which the frame draws.
        if (decade > scale.LowHz()) {
            p.setPen(QPen(DecadeColor, 1));
            const double x = std::round(scale.X(decade));
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
    }
}

// The member pointer y picks GainY or PhaseY, so one loop serves both plots.
void DrawLevelGrid(QPainter& p, const QRectF& plot, double top, double bottom, double step,
                   double (TBodeScale::*y)(double) const, const TBodeScale& scale) {
    // The small slack keeps the bottom level in the loop when rounding puts it slightly under
    // bottom.
    for (double level = top; level >= bottom - step * 1e-6; level -= step) {
        const double yy = std::round((scale.*y)(level));
        // The top and bottom levels lie on the frame, so they get a label but no grid line.
        if (level != top && level > bottom + step * 1e-6) {
            p.setPen(QPen(level == 0.0 ? DecadeColor : GridColor, 1,
                          level == 0.0 ? Qt::SolidLine : Qt::DotLine));
            p.drawLine(QPointF(plot.left(), yy), QPointF(plot.right(), yy));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(0, yy - LabelHeight / 2, Left - 4, LabelHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(level, 'f', 0));
    }
}

void DrawFrequencyLabels(QPainter& p, const TBodeScale& scale) {
    const QRectF& plot = scale.PhasePlot();
    p.setPen(Qt::black);
    // Unlike the grid loop this one includes HighHz, with slack for rounding, since the right end
    // needs its label.
    for (double decade = scale.LowHz(); decade <= scale.HighHz() * 1.001; decade *= 10.0) {
        const double x = std::round(scale.X(decade));
        const bool last = decade >= scale.HighHz() * 0.999;
        const QString text =
            TBodePainter::DecadeLabel(decade) + (last ? QStringLiteral(" Hz") : QString());
        // The last label carries the unit and ends at the image's edge.
        if (last)
            p.drawText(QRectF(x - 60, plot.bottom() + 2, 60 + Right, Bottom - 2),
                       Qt::AlignRight | Qt::AlignVCenter, text);
        else
            p.drawText(QRectF(x - 30, plot.bottom() + 2, 60, Bottom - 2), Qt::AlignCenter, text);
    }
}

// The trace as lines between neighbouring measured values; a marked value breaks it and shows as
// a small hollow square (reference too small) or a cross (clipped) at the bottom of the plot.
void DrawTrace(QPainter& p, const TBodeScale& scale, const std::vector<TSweepPoint>& points,
               const TBodeTrace& trace, bool phase) {
    const QRectF& plot = phase ? scale.PhasePlot() : scale.GainPlot();
    QPolygonF line;
    // Draws the run of points gathered so far and starts a new one. A single point between two
    // gaps has no line to belong to, so it is drawn as a dot.
    auto flush = [&] {
        if (line.size() > 1) p.drawPolyline(line);
        if (line.size() == 1) p.drawPoint(line.front());
        line.clear();
    };
    const QPen tracePen(trace.Color, 2);
    p.setPen(tracePen);
    p.setBrush(Qt::NoBrush);
    for (const TSweepPoint& point : points) {
        // A point without this response is passed over without a flush, so its neighbours are
        // joined across it.
        if (trace.Response < 0 || trace.Response >= static_cast<int>(point.Responses.size()))
            continue;
        const TResponseValue& value = point.Responses[trace.Response];
        const double x = std::round(scale.X(point.FrequencyHz));
        if (Drawable(value)) {
            line.append(QPointF(x, std::round(phase ? scale.PhaseY(value.PhaseDegrees)
                                                    : scale.GainY(value.GainDb))));
            continue;
        }
        // The run ends here for a measured value without finite numbers too, so the line does not
        // bridge it.
        flush();
        if (value.Measured()) continue;  // nothing to draw, nothing to mark
        // The mark's centre is 6 pixels above the plot's bottom, so the mark reaches from 3 to 9
        // pixels above it.
        const double y = plot.bottom() - MarkSize - 3;
        p.setPen(QPen(trace.Color, 1));
        if (value.Mark == TResponseValue::rmClipped) {
            p.drawLine(QPointF(x - MarkSize, y - MarkSize), QPointF(x + MarkSize, y + MarkSize));
            p.drawLine(QPointF(x - MarkSize, y + MarkSize), QPointF(x + MarkSize, y - MarkSize));
        } else {
            p.drawRect(QRectF(x - MarkSize, y - MarkSize, 2 * MarkSize, 2 * MarkSize));
        }
        // The next flush draws with whatever pen is set, so the trace's pen has to come back after
        // the thin one.
        p.setPen(tracePen);
    }
    flush();
}

// A marker: a short dashed line down from the crossing to the plot's bottom.
void DrawMarkerLine(QPainter& p, const TBodeScale& scale, const TBodeMarker& marker) {
    const bool phase = marker.Kind == TBodeMarker::mkPhase;
    const QRectF& plot = phase ? scale.PhasePlot() : scale.GainPlot();
    const double x = std::round(scale.X(marker.Hz));
    const double y = std::round(phase ? scale.PhaseY(marker.Level) : scale.GainY(marker.Level));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(x, y), QPointF(x, plot.bottom()));
    // A solid tick, 3 pixels to either side, shows the exact level, which a dash gap could hide.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
}

// "In 2 -3 dB: 15.92 Hz", in its trace's colour.
struct TMarkerText {
    QString Text;
    QColor Color;
};

QString MarkerText(const TBodeTrace& trace, const TBodeMarker& marker) {
    // The gain text is fixed because Level holds the absolute gain there, not the drop from the
    // pass band.
    const QString level = marker.Kind == TBodeMarker::mkPhase
                              ? QString::number(marker.Level, 'f', 0) + QStringLiteral("°")
                              : QStringLiteral("-3 dB");
    return trace.Name + QStringLiteral(" ") + level + QStringLiteral(": ") +
           QuantityReading(marker.Hz, QStringLiteral("Hz"));
}

// How much of what is drawn inside rect is not background or grid: the traces, the marks, the
// marker lines.
int Ink(const QImage& image, const QRect& rect) {
    int ink = 0;
    // A small picture can leave part of the block outside the image, where there are no pixels to
    // read.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != Background && c != GridColor && c != DecadeColor) ++ink;
        }
    return ink;
}

// The markers' texts as one block in the corner of the plot with the least drawn in it, on the
// background, so that neither a trace nor a marker line runs through them.
void DrawMarkerTexts(QPainter& p, const QImage& image, const QRectF& plot,
                     const std::vector<TMarkerText>& texts) {
    if (texts.empty()) return;
    const QFontMetricsF metrics(TBodePainter::Font());
    double width = 0;
    for (const TMarkerText& t : texts) width = std::max(width, metrics.horizontalAdvance(t.Text));
    const QSizeF size(std::ceil(width) + 6, texts.size() * LabelHeight + 2);
    const double left = plot.left() + 4, right = plot.right() - 4 - size.width();
    // The lower corners end 12 pixels above the plot's bottom, clear of the row of marks.
    const double top = plot.top() + 4, bottom = plot.bottom() - 2 * MarkSize - 6 - size.height();
    const QPointF corners[] = {{left, bottom}, {right, top}, {right, bottom}, {left, top}};
    QRectF best;
    int least = -1;
    for (const QPointF& corner : corners) {
        const QRectF rect(corner, size);
        const int ink = Ink(image, rect.toAlignedRect());
        // The strict comparison keeps the earlier corner on a tie, so the order of corners is the
        // order of preference, bottom left first. The -1 means that none has been tried.
        if (least < 0 || ink < least) least = ink, best = rect;
    }
    p.fillRect(best, Background);
    for (size_t i = 0; i < texts.size(); ++i) {
        p.setPen(ReadableOn(texts[i].Color, Background));
        p.drawText(QRectF(best.left() + 3, best.top() + 1 + i * LabelHeight, size.width() - 3,
                          LabelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, texts[i].Text);
    }
}

}  // namespace

void TBodePainter::Draw(QImage& image, const TBodeScale& scale,
                        const std::vector<TSweepPoint>& points,
                        const std::vector<TBodeTrace>& traces) {
    QPainter p(&image);
    // Smoothed lines would leave blended pixels that match none of the grid colours, and Ink would
    // count them.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(image.rect(), Background);
    p.setFont(Font());
    for (const QRectF* plot : {&scale.GainPlot(), &scale.PhasePlot()})
        DrawFrequencyGrid(p, scale, *plot);
    DrawLevelGrid(p, scale.GainPlot(), scale.TopDb(), scale.BottomDb(), scale.DbStep(),
                  &TBodeScale::GainY, scale);
    DrawLevelGrid(p, scale.PhasePlot(), scale.TopDeg(), scale.BottomDeg(), scale.DegStep(),
                  &TBodeScale::PhaseY, scale);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(scale.GainPlot());
    p.drawRect(scale.PhasePlot());
    p.drawText(QRectF(2, 0, 200, Top), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Gain (dB)"));
    // The heading starts Gap - Top = 8 pixels below the gain plot and ends at the top of the phase
    // plot.
    p.drawText(QRectF(2, scale.GainPlot().bottom() + Gap - Top, 200, Top),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Phase (°)"));
    DrawFrequencyLabels(p, scale);

    for (const QRectF* plot : {&scale.GainPlot(), &scale.PhasePlot()}) {
        // Keeps the two pixel wide traces off the frame's top and left lines and out of the
        // margins.
        p.setClipRect(plot->adjusted(1, 1, 0, 0));
        for (const TBodeTrace& trace : traces)
            DrawTrace(p, scale, points, trace, plot == &scale.PhasePlot());
    }
    // The texts are gathered while the marker lines are drawn and painted after the last line, so
    // that the choice of corner takes all the lines into account.
    std::vector<TMarkerText> gainTexts, phaseTexts;
    for (const TBodeTrace& trace : traces)
        for (const TBodeMarker& marker : Markers(points, trace.Response)) {
            const bool phase = marker.Kind == TBodeMarker::mkPhase;
            p.setClipRect(phase ? scale.PhasePlot() : scale.GainPlot());
            DrawMarkerLine(p, scale, marker);
            (phase ? phaseTexts : gainTexts).push_back({MarkerText(trace, marker), trace.Color});
        }
    // The clip still holds the plot of the last marker and would cut off texts in the other one.
    p.setClipping(false);
    DrawMarkerTexts(p, image, scale.GainPlot(), gainTexts);
    DrawMarkerTexts(p, image, scale.PhasePlot(), phaseTexts);
}
