/*
 * Keeps a record of what a scope screen should show and paints it onto the image only when the
 * image is asked for. Draw and DrawGrid replace the record through RecordBase, AddMarker adds to
 * it, and Image has Paint carry it out. Points are copied when recorded, so channels may change
 * before the paint without altering the picture. Size, colours and line scale are read at the
 * paint instead, so a new size has to come with a new record.
 */
#include "scope/display/mygraph.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"

namespace {
// Markers recorded on top of one frame before the image is painted at once; only an image that
// is marked again and again without being redrawn or looked at gets there.
constexpr size_t MaxPendingMarkers = 4;
}  // namespace

// FDesignWidth and FDesignHeight are initialised from FWidth and FHeight, so those must stay
// declared first in the class. Without an image the size is 0 by 0, and the graph records but
// paints nothing.
TMyGraph::TMyGraph(const TGraphParams& params)
    : FNbPoints(static_cast<int>(params.NbPoints)),
      FBackColor(params.BackColor),
      FGridColor(params.GridColor),
      FXDivisions(params.XDivisions),
      FYDivisions(params.YDivisions),
      FImage(params.Image),
      FKind(params.Kind),
      FGrid(params.Grid),
      FWidth(params.Image ? params.Image->width() : 0),
      FHeight(params.Image ? params.Image->height() : 0),
      FDesignWidth(FWidth),
      FDesignHeight(FHeight) {
    DrawGrid();
}

bool TMyGraph::SetSize(int width, int height) {
    if (!FImage || width < 1 || height < 1 || (width == FWidth && height == FHeight)) return false;
    *FImage = QImage(width, height, QImage::Format_RGB32);
    // The image was replaced through the pointer, so its owner and ImagePointer still see the same
    // object. Its new pixels are uninitialised until the grid recorded below is painted.
    FWidth = width;
    FHeight = height;
    FLineScale = 1;
    if (FDesignWidth > 0 && FDesignHeight > 0) {
        // A 500 x 400 design shown at 1300 x 720 gives ratios 2.6 and 1.8; the smaller rounds to a
        // scale of 2. A ratio of 0.4 rounds to 0 and is lifted to 1.
        const double ratio = std::min(static_cast<double>(width) / FDesignWidth,
                                      static_cast<double>(height) / FDesignHeight);
        FLineScale = std::max(1, PixelRound(ratio));
    }
    // Also discards a frame still waiting, whose points were mapped to the old size.
    DrawGrid();
    return true;
}

void TMyGraph::AddChannel(TAnalogChannel* channel) {
    if (!channel) return;
    FChannels.push_back(channel);
    FNbChannels = static_cast<int>(FChannels.size());
}

void TMyGraph::RemoveChannel(TAnalogChannel* channel) {
    const auto it = std::find(FChannels.begin(), FChannels.end(), channel);
    if (it == FChannels.end()) return;
    FChannels.erase(it);
    FNbChannels = static_cast<int>(FChannels.size());
}

void TMyGraph::FramePoints(int last) {
    for (TAnalogChannel* channel : FChannels) channel->FramePoints(last);
}

void TMyGraph::RollPoints(int last) {
    for (TAnalogChannel* channel : FChannels) channel->RollPoints(last);
}

void TMyGraph::DrawGrid() { RecordBase(false); }

void TMyGraph::Draw() { RecordBase(true); }

void TMyGraph::RecordBase(bool withTraces) {
    FPending.Base = true;
    FPending.Grid = FGrid;
    // A new base paints over the whole image, so markers recorded for the previous frame must not
    // survive it.
    FPending.Markers.clear();
    if (withTraces && FUnderlay)
        FUnderlay->UnderlayFor(*this, FPending.Under);
    else
        FPending.Under.clear();
    int n = 0;
    if (withTraces) {
        for (const TAnalogChannel* channel : FChannels) {
            if (!channel->Display()) continue;
            // Entries are reused to save allocations. If three channels were shown last time and
            // one is now, Traces still holds three and NbTraces becomes 1, so readers must stop at
            // NbTraces and not at the vector's size.
            if (static_cast<int>(FPending.Traces.size()) <= n) FPending.Traces.emplace_back();
            TTrace& trace = FPending.Traces[n++];
            trace.Color = channel->Color();
            trace.Points.assign(channel->Points(), channel->Points() + channel->NbPoints());
        }
    }
    FPending.NbTraces = n;
    Notify();
}

void TMyGraph::AddMarker(const TMarkerShape& shape) {
    if (!shape.Triangles && !shape.Line) return;
    // With no base waiting, the marker goes straight onto the finished picture. A fifth marker
    // first forces out the frame with its four, then is painted over them, which keeps the drawing
    // order.
    if (FPending.Base && FPending.Markers.size() < MaxPendingMarkers) {
        FPending.Markers.push_back(shape);
    } else {
        Paint();
        if (FImage) PaintMarker(*FImage, shape);
    }
    Notify();
}

const QImage& TMyGraph::Image() {
    static const QImage none;
    if (!FImage) return none;
    Paint();
    return *FImage;
}

void TMyGraph::Paint() {
    if (!FImage || (!FPending.Base && FPending.Markers.empty())) return;
    // The painter ends with this function, which lets AddMarker open its own on the same image
    // afterwards; Qt allows one active painter per device.
    QPainter painter(FImage);
    if (FPending.Base) {
        TGridStyle style;
        style.Kind = FKind;
        style.Grid = FPending.Grid;
        style.BackColor = FBackColor;
        style.GridColor = FGridColor;
        style.XDivisions = FXDivisions;
        style.YDivisions = FYDivisions;
        style.LineScale = FLineScale;
        PaintGrid(painter, FWidth, FHeight, style);
        for (const TUnderlayTrace& trace : FPending.Under)
            PaintTrace(painter, trace.Points.data(), static_cast<int>(trace.Points.size()),
                       trace.Color, TraceWidth());
        for (int i = 0; i < FPending.NbTraces; ++i) {
            const TTrace& trace = FPending.Traces[i];
            PaintTrace(painter, trace.Points.data(), static_cast<int>(trace.Points.size()),
                       trace.Color, TraceWidth());
        }
    }
    for (const TMarkerShape& marker : FPending.Markers) PaintMarker(painter, marker);
    FPending.Base = false;
    FPending.Markers.clear();
}

void TMyGraph::Notify() { emit changed(); }
