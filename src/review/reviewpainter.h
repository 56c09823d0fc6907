#pragma once

#include <QRect>
#include <QStringList>
#include <cstdint>
#include <vector>

class QImage;
class TRecording;

// Where times and volts lie on a drawing of a recording: the plot's rectangle inside the image,
// the times at its left and right edges and the volts at its bottom and top.
struct TReviewMapping {
    QRect Plot;
    double Start = 0.0;
    double End = 1.0;
    double Low = -1.0;
    double High = 1.0;

    double X(double time) const;
    double Y(double volts) const;
    double TimeAt(double x) const;
    double VoltsAt(double y) const;
};

// One line of a picture's legend, with the colour swatch of a channel when it names one.
struct TLegendLine {
    QString Text;
    bool Swatch = false;
    uint32_t Color = 0;  // 0x00BBGGRR
};

// The drawings of the review window: the overview of the whole file, the view of a part of it
// with its grid and axes, and the picture of the view with a legend. Every column of a trace
// that holds more than one sample is drawn from the lowest to the highest of them, so no spike is
// ever lost at any width; a part with fewer samples than columns is drawn as lines between them.
namespace ReviewPainter {

inline constexpr uint32_t BackColor = 0xC0C0C0;  // as the scope's graphs
inline constexpr uint32_t GridColor = 0x808080;
inline constexpr uint32_t BoxColor = 0x000000;
inline constexpr int LeftMargin = 64;
inline constexpr int BottomMargin = 20;

// The volts the drawings span: the file's lowest to highest sample with a margin.
void VoltRange(const TRecording& recording, double& low, double& high);
// The mapping of the view's plot for an image of a size.
TReviewMapping ViewMapping(const TRecording& recording, QSize image, double start, double end);
// The whole file, the part in view framed by a box.
void DrawOverview(QImage& image, const TRecording& recording, double viewStart, double viewEnd);
// The part in view with its grid (10 x 8 divisions), time labels in the file's seconds and volt
// labels.
void DrawView(QImage& image, const TRecording& recording, const TReviewMapping& mapping);
// The texts under the view's time divisions, left to right, and beside its volt divisions, top
// to bottom.
QStringList TimeLabels(const TReviewMapping& mapping);
QStringList VoltLabels(const TReviewMapping& mapping);
// The picture of a view for a report: the view above its legend.
QImage ComposePicture(const QImage& view, const std::vector<TLegendLine>& legend);

}  // namespace ReviewPainter
