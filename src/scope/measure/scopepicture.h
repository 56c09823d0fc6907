#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class TAnalogChannel;
class TFrameRate;
class TMyGraph;
class TReferenceTraces;
class TScopeCursors;
class TScopeGraphs;
class TXYPlot;

// A picture of the scope for a lab report: the graphs of the layout shown, as the screen shows
// them (traces, grid, trigger marker and cursors), one under the other with a one-pixel gap as
// on the screen, and under them a legend: the timebase and the time the picture was taken, each
// displayed channel with its colour, name, scale and position, each displayed reference with its
// colour as drawn, name, scale and sample rate, and the cursors' readouts when a cursor is on.
class TScopePicture {
public:
    static constexpr int LineHeight = 16;
    static constexpr int Padding = 4;
    static constexpr int GraphGap = 1;
    static constexpr uint32_t PaperColor = 0xFFFFFF;  // 0x00BBGGRR

    // rate, when given, is the frame count: where the frames fall short the legend gives the
    // rate that arrived beside the one asked.
    TScopePicture(TScopeGraphs& graphs, const std::vector<TAnalogChannel*>& channels,
                  const TScopeCursors& cursors, const TFrameRate* rate = nullptr);

    // The references the legend names (none until set; not owned).
    void SetReferences(const TReferenceTraces* references) { FReferences = references; }

    // The graphs of the layout shown, top to bottom.
    std::vector<TMyGraph*> GraphsShown() const;
    // The lines of the legend.
    QStringList LegendLines(const QDateTime& taken) const;
    static int LegendHeight(int lines) { return 2 * Padding + lines * LineHeight; }

    QImage Compose(const QDateTime& taken) const;
    // The XY display, drawn in the single screen's place while it is shown.
    void SetXY(const TXYPlot* xy) { FXY = xy; }

private:
    TScopeGraphs& FGraphs;
    const std::vector<TAnalogChannel*>& FChannels;
    const TScopeCursors& FCursors;
    const TFrameRate* FRate;
    const TReferenceTraces* FReferences = nullptr;
    const TXYPlot* FXY = nullptr;
};

// Writes a picture as a PNG file through QSaveFile: either the whole new file or, on failure,
// one message naming the file and whatever was there before left as it was.
bool SaveScopePicture(const QImage& picture, const QString& fileName);
