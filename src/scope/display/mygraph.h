#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <vector>

#include "scope/display/graphkind.h"
#include "scope/display/graphpainter.h"
#include "scope/display/graphunderlay.h"
#include "scope/display/markershape.h"

class QImage;
class TAnalogChannel;

// What a graph is built from.
struct TGraphParams {
    QImage* Image = nullptr;  // RGB32, not owned
    double NbPoints = 501;
    uint32_t BackColor = 0xC0C0C0;  // 0x00BBGGRR
    uint32_t GridColor = 0x808080;
    int XDivisions = 10;
    int YDivisions = 8;
    bool Grid = true;
    TGraphKind Kind = gkSingle;
};

// One oscilloscope screen on an image: background, grid and the traces of its channels.
//
// The image is built at its design size and can be given another (SetSize): the grid, the
// traces' points and the level marker then follow the image, and the traces, ticks and marker
// grow with it by a whole factor (LineScale), so the picture at twice the design size is the
// design picture at twice the size, with grid lines one pixel wide.
//
// Drawing is recorded, not painted: DrawGrid and Draw copy what is to be seen (the grid style
// and the points of every displayed channel) and the image is painted from that copy the next
// time someone asks for it with Image(). What the image shows is therefore what it would show
// had it been painted at once, but a scope step that no one looks at costs a copy of the points
// instead of a full paint.
class TMyGraph : public QObject {
    Q_OBJECT
public:
    explicit TMyGraph(const TGraphParams& params);

    void AddChannel(TAnalogChannel* channel);
    // Removes the channel from the list; a channel not in the list changes nothing.
    void RemoveChannel(TAnalogChannel* channel);
    void FramePoints(int last);
    void RollPoints(int last);
    // Background, border, grid (when on) and centre line.
    void DrawGrid();
    // DrawGrid, then the underlay's traces, then every displayed channel in list order, pen
    // width 2, its own colour.
    void Draw();
    // What is drawn under the channels' traces (not owned; none by default).
    void SetUnderlay(const TGraphUnderlay* underlay) { FUnderlay = underlay; }
    // Draws a level marker over what the graph has drawn so far.
    void AddMarker(const TMarkerShape& shape);

    // Gives the image a new size and records its empty grid; the channels' points are left to
    // the caller. Returns false, changing nothing, for the same size or an empty one.
    bool SetSize(int width, int height);
    // The size the graph was built at.
    int DesignWidth() const { return FDesignWidth; }
    int DesignHeight() const { return FDesignHeight; }
    // How many times bigger than on the design image traces, ticks and the marker are drawn: the
    // smaller of the two ratios of size to design size, rounded, at least 1.
    int LineScale() const { return FLineScale; }
    int TraceWidth() const { return 2 * FLineScale; }
    int MarkerSize() const { return 4 * FLineScale; }

    // The image as drawn so far (paints what has been recorded since the last call).
    const QImage& Image();
    // The image pointer the graph was built on, for identity checks; not brought up to date.
    const QImage* ImagePointer() const { return FImage; }

    bool Grid() const { return FGrid; }
    void SetGrid(bool grid) { FGrid = grid; }
    TGraphKind Kind() const { return FKind; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int NbPoints() const { return FNbPoints; }
    int XDivisions() const { return FXDivisions; }
    int YDivisions() const { return FYDivisions; }
    int NbChannels() const { return FNbChannels; }
    const std::vector<TAnalogChannel*>& Channels() const { return FChannels; }

signals:
    // The image will show something new (a view schedules a repaint).
    void changed();

private:
    struct TTrace {
        uint32_t Color = 0;
        std::vector<QPoint> Points;
    };
    // Everything the image is still to show.
    struct TPending {
        bool Base = false;  // background, grid and traces
        bool Grid = true;
        int NbTraces = 0;
        std::vector<TTrace> Traces;  // storage kept between frames
        std::vector<TUnderlayTrace> Under;
        std::vector<TMarkerShape> Markers;
    };

    void RecordBase(bool withTraces);
    void Paint();
    void Notify();

    int FNbPoints = 0;
    uint32_t FBackColor = 0;
    uint32_t FGridColor = 0;
    int FXDivisions = 0;
    int FYDivisions = 0;
    QImage* FImage = nullptr;
    std::vector<TAnalogChannel*> FChannels;
    int FNbChannels = 0;
    TGraphKind FKind = gkSingle;
    bool FGrid = true;
    int FWidth = 0;
    int FHeight = 0;
    int FDesignWidth = 0;
    int FDesignHeight = 0;
    int FLineScale = 1;
    TPending FPending;
    const TGraphUnderlay* FUnderlay = nullptr;
};
