#pragma once

#include <QImage>
#include <QPoint>
#include <deque>
#include <vector>

class TAnalogChannel;

// The XY display: the screen's samples of one channel (X) against the same samples of another
// (Y), each with its own scale and position, on a square grid of Divisions x Divisions centred in
// the image, joined by lines in Y's colour. With the trail on, the last TrailScreens screens drawn
// before stay, fainter the older they are. A sample that is no number leaves a gap.
class TXYPlot {
public:
    static constexpr int Divisions = 8;
    static constexpr int TrailScreens = 4;

    void SetShown(bool shown) { FShown = shown; }
    bool Shown() const { return FShown; }
    void SetChannels(const TAnalogChannel* x, const TAnalogChannel* y);
    const TAnalogChannel* XChannel() const { return FX; }
    const TAnalogChannel* YChannel() const { return FY; }
    // The fading trail; turning it off forgets the screens kept.
    void SetTrail(bool trail);
    bool Trail() const { return FTrail; }
    void SetGrid(bool grid) { FGrid = grid; }

    // The square's side, its top left corner and the pixels of one division, on an image of the
    // size given.
    static int Side(int width, int height);
    static QPoint Corner(int width, int height);
    static double PixelsPerDivision(int width, int height);
    // The pixel of a value pair (volts as shown, offsets included) and the points of the screen.
    QPoint Pixel(double x, double y, int width, int height) const;
    std::vector<QPoint> Points(int width, int height) const;

    // The whole picture: background, grid, trail, the screen's figure. A screen counts once in
    // the trail however often it is drawn: screen tells which one it is (the graphs' redraws).
    void Draw(QImage& image, unsigned screen);
    // The same picture as last drawn, trail included, leaving the trail as it is (a copy for a
    // picture of the scope).
    void Paint(QImage& image) const;

private:
    bool FShown = false;
    bool FTrail = false;
    bool FGrid = true;
    const TAnalogChannel* FX = nullptr;
    const TAnalogChannel* FY = nullptr;
    std::deque<std::vector<QPoint>> FKept;  // oldest first
    unsigned FLastScreen = 0;
    bool FHasScreen = false;
};
