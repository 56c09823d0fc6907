/*
 * Plots the displayed values of one channel against those of another on a centred square. Points
 * sends each sample pair through Pixel, which applies the channels' scales and the image size.
 * Draw paints and then updates the trail, while Paint only reads the state. The trail stores
 * finished pixel positions, so kept screens stay where they were when a scale changes.
 */
#include "scope/display/xyplot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/display/graphpainter.h"

namespace {

constexpr uint32_t BackColor = 0xC0C0C0;  // the scope's silver and grey
constexpr uint32_t GridColor = 0x808080;

// A colour taken part of the way towards the background.
uint32_t Faded(uint32_t bgr, double keep) {
    // Each colour byte is mixed on its own: with keep 0.5, a byte of 0 becomes 96, halfway to the
    // background's 192.
    auto mix = [keep](uint32_t c, uint32_t b) {
        return static_cast<uint32_t>(std::lround(c * keep + b * (1.0 - keep)));
    };
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= mix((bgr >> shift) & 0xFF, (BackColor >> shift) & 0xFF) << shift;
    return out;
}

}  // namespace

void TXYPlot::SetChannels(const TAnalogChannel* x, const TAnalogChannel* y) {
    // Kept screens belong to the old pair of channels; setting the same pair again leaves them.
    if (x != FX || y != FY) FKept.clear();
    FX = x;
    FY = y;
}

void TXYPlot::SetTrail(bool trail) {
    FTrail = trail;
    if (!trail) FKept.clear();
}

int TXYPlot::Side(int width, int height) { return std::max(1, std::min(width, height)); }

QPoint TXYPlot::Corner(int width, int height) {
    const int side = Side(width, height);
    return {(width - side) / 2, (height - side) / 2};
}

double TXYPlot::PixelsPerDivision(int width, int height) {
    // The grid's outer lines lie on the first and last pixel, hence the minus one: a side of 401
    // gives 400 / 8 = 50 pixels.
    return static_cast<double>(Side(width, height) - 1) / Divisions;
}

QPoint TXYPlot::Pixel(double x, double y, int width, int height) const {
    if (!FX || !FY || std::isnan(x) || std::isnan(y)) return {0, NoRow};
    const double perDiv = PixelsPerDivision(width, height);
    const QPoint corner = Corner(width, height);
    const int half = (Side(width, height) - 1) / 2;
    // On a 641 x 401 image the corner is (120, 0), half is 200 and a division 50 pixels. A value
    // of 1 at scale 0.5 is two divisions, so x lands on column 420 and y on row 100; rows count
    // downwards, hence the minus.
    return {corner.x() + half + PixelRound(x / FX->Scale() * perDiv),
            corner.y() + half - PixelRound(y / FY->Scale() * perDiv)};
}

std::vector<QPoint> TXYPlot::Points(int width, int height) const {
    std::vector<QPoint> points;
    if (!FX || !FY) return points;
    const int n = std::min(FX->NbPoints(), FY->NbPoints());
    points.reserve(n);
    for (int i = 0; i < n; ++i)
        points.push_back(Pixel(FX->DisplayedValue(i), FY->DisplayedValue(i), width, height));
    return points;
}

void TXYPlot::Draw(QImage& image, unsigned screen) {
    // Painting comes first so that the current figure is not yet in its own trail.
    Paint(image);
    if (!FX || !FY) return;
    // FHasScreen lets the first screen count whatever its number is.
    if (FTrail && (!FHasScreen || screen != FLastScreen)) {
        FKept.push_back(Points(image.width(), image.height()));
        while (static_cast<int>(FKept.size()) > TrailScreens) FKept.pop_front();
    }
    FHasScreen = true;
    FLastScreen = screen;
}

void TXYPlot::Paint(QImage& image) const {
    const int w = image.width();
    const int h = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(image.rect(), ColorFromBgr(BackColor));
    const QPoint corner = Corner(w, h);
    const int side = Side(w, h);
    TGridStyle style;
    style.BackColor = BackColor;
    style.GridColor = GridColor;
    style.XDivisions = Divisions;
    style.YDivisions = Divisions;
    style.Grid = FGrid;
    style.Kind = gkSingle;  // divisions with ticks across the centre lines
    // PaintGrid draws from the origin, so the painter is shifted for it alone; the trace points
    // already include the corner.
    p.save();
    p.translate(corner);
    PaintGrid(p, side, side, style);
    p.restore();
    if (!FX || !FY) return;
    if (FTrail) {
        const int kept = static_cast<int>(FKept.size());
        for (int k = 0; k < kept; ++k) {
            // With four screens kept, the shares from oldest to newest are 0.35, 0.45, 0.55 and
            // 0.65.
            const double keep = 0.25 + 0.5 * (k + 1) / (kept + 1);
            PaintTrace(p, FKept[k].data(), static_cast<int>(FKept[k].size()),
                       Faded(FY->Color(), keep), 1);
        }
    }
    const std::vector<QPoint> points = Points(w, h);
    PaintTrace(p, points.data(), static_cast<int>(points.size()), FY->Color(), 2);
}
