/*
 * Draws the cursors over a finished graph image without covering its traces or grid. CursorMarks
 * picks the cursors a graph shows and their pixels, CursorColor finds a colour that stands apart,
 * and PaintCursorMarks draws the lines and names. The image is only read, to find where the
 * background still shows; the drawing goes through the painter, whose coordinates must be those of
 * the image.
 */
#include "scope/measure/cursorlayer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/display/mygraph.h"
#include "scope/measure/scopecursors.h"

namespace {

// Indexed by TCursorId, so the names must keep the order of that enumeration.
const char* const CursorNames[CursorCount] = {"t1", "t2", "V1", "V2"};

// Orange, purple, black, white, navy, teal, maroon: more than the six channels can take.
constexpr uint32_t CursorColors[] = {0x0080FF, 0x800080, 0x000000, 0xFFFFFF,
                                     0x800000, 0x808000, 0x000080};

// Fills the pixels of a rectangle of the image that show the background, run by run.
void FillOverBackground(QPainter& painter, const QImage& under, QRect area, QRgb background,
                        const QColor& color) {
    // Keeps the direct reads of the scan lines inside the image; a cursor that lies outside leaves
    // an empty area and draws nothing.
    area &= under.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The cast needs an image of 32 bits a pixel. The comparisons below force the alpha to
        // 255, so the background passed in must be opaque too.
        const auto* line = reinterpret_cast<const QRgb*>(under.constScanLine(y));
        int x = area.left();
        // Each turn skips other pixels, then measures one run of background: in columns 0 to 9
        // with a trace at 4, it fills 0 to 3 and then 5 to 9.
        while (x <= area.right()) {
            while (x <= area.right() && (line[x] | 0xFF000000u) != background) ++x;
            const int start = x;
            while (x <= area.right() && (line[x] | 0xFF000000u) == background) ++x;
            if (x > start) painter.fillRect(start, y, x - start, 1, color);
        }
    }
}

// Draws a name where the image shows the background: the text is drawn on its own small layer
// and only its pixels over the background are kept.
void DrawName(QPainter& painter, const QImage& under, QPoint at, const QString& name,
              QRgb background, const QColor& color) {
    QFont font = painter.font();
    // Sized in pixels because PaintCursorMarks places the names by fixed pixel distances.
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    const QRect box(at, QSize(metrics.horizontalAdvance(name) + 1, metrics.height()));
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The block ends this painter before the layer's pixels are edited directly and the layer
        // is drawn.
        QPainter text(&layer);
        text.setFont(font);
        text.setPen(color);
        text.drawText(layer.rect(), Qt::AlignLeft | Qt::AlignTop, name);
    }
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QPoint p = box.topLeft() + QPoint(x, y);
            // The bounds are tested first, as pixel() is only valid inside the image; parts of a
            // name beyond the edge become transparent.
            if (!under.rect().contains(p) || (under.pixel(p) | 0xFF000000u) != background)
                line[x] = 0;
        }
    }
    painter.drawImage(box.topLeft(), layer);
}

}  // namespace

std::vector<TCursorMark> CursorMarks(const TScopeCursors& cursors, const TMyGraph& graph) {
    std::vector<TCursorMark> marks;
    const std::vector<TAnalogChannel*>& channels = graph.Channels();
    if (channels.empty()) return marks;
    const bool holdsChannel =
        std::find(channels.begin(), channels.end(), &cursors.Channel()) != channels.end();
    for (int i = 0; i < CursorCount; ++i) {
        const auto id = static_cast<TCursorId>(i);
        // A time cursor appears on every graph that has a channel, a voltage cursor only on the
        // graph holding the cursors' own channel.
        if (!cursors.On(id) || (!IsTimeCursor(id) && !holdsChannel)) continue;
        // The position is asked for the graph's first channel, which is why a graph without
        // channels returned early.
        marks.push_back({id, cursors.Pixel(id, *channels.front())});
    }
    return marks;
}

// Returns the first colour of the list that no channel, background or grid uses: with an orange
// trace on black, that is purple. If all seven are taken, it falls back to orange.
uint32_t CursorColor(const std::vector<TAnalogChannel*>& channels, uint32_t background,
                     uint32_t grid) {
    for (uint32_t color : CursorColors) {
        const bool used = color == background || color == grid ||
                          std::any_of(channels.begin(), channels.end(),
                                      [color](auto* c) { return c->Color() == color; });
        if (!used) return color;
    }
    return CursorColors[0];
}

void PaintCursorMarks(QPainter& painter, const QImage& under, const std::vector<TCursorMark>& marks,
                      uint32_t color, uint32_t background) {
    if (marks.empty() || under.isNull()) return;
    const QRgb back = RgbFromBgr(background);
    const QColor pen = ColorFromBgr(color);
    const int w = under.width(), h = under.height();
    for (const TCursorMark& mark : marks) {
        const QString name = QLatin1String(CursorNames[mark.Id]);
        if (IsTimeCursor(mark.Id)) {
            FillOverBackground(painter, under, QRect(mark.Pixel, 0, 1, h), back, pen);
            // The name beside the line, on its left near the right edge.
            const int x = mark.Pixel + 16 < w ? mark.Pixel + 3 : mark.Pixel - 15;
            // In an image 400 wide, a line at 380 has its name at 383, and a line at 390 has it at
            // 375.
            DrawName(painter, under, QPoint(x, 2), name, back, pen);
        } else {
            FillOverBackground(painter, under, QRect(0, mark.Pixel, w, 1), back, pen);
            // The name above the line, below it near the top edge.
            const int y = mark.Pixel >= 13 ? mark.Pixel - 12 : mark.Pixel + 2;
            // A line at row 13 has its name at row 1; one at row 12 has it below, at row 14.
            DrawName(painter, under, QPoint(w - 18, y), name, back, pen);
        }
    }
}
