#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

#include "phasors/myphasorgraph.h"

class TPhasorWorkbench;

// The check boxes that steer the drawing, with their initial states.
struct TPhasorDrawOptions {
    bool RealValue = true;     // "Show Real &Value"
    bool RotatePlane = false;  // "&Rotate Complex Plane 90°"
    bool Trace = false;        // "Leave Phasor &Trace"
    bool TimeGrid = true;      // "&Grid On"
    bool IdealWave = true;     // "Ideal Wave"
};

// The two images of the workbench and everything drawn on them: PhasorImage (251 x 251), the
// complex plane with the phasors tip to tail, their conjugates, the path of the chain's tip and
// the real value; TimeImage (512 x 251), the ideal wave and the reconstructed waveform up to the
// displayed time step. Reads the workbench and rotates its phasors; keeps no other model state.
// The sizes are the design sizes; the images can be given the sizes they are shown at, and then
// the lines and markers grow by a whole factor with them (the plane stays square).
class TPhasorDrawing : public QObject {
    Q_OBJECT
public:
    static constexpr int PhasorImageSize = 251;
    static constexpr int TimeImageWidth = 512;
    static constexpr int TimeImageHeight = 251;

    static inline const QColor ChainColor{255, 0, 255};      // fuchsia
    static inline const QColor ConjugateColor{128, 0, 128};  // purple
    static inline const QColor TipTraceColor{255, 0, 0};     // red
    static inline const QColor TimeTraceColor{0, 128, 0};    // green
    static inline const QColor IdealWaveColor{0, 0, 0};      // black

    // Builds the time graph and then the phasor graph; each draws its background once.
    explicit TPhasorDrawing(TPhasorWorkbench& workbench, QObject* parent = nullptr);

    TPhasorDrawOptions& Options() { return FOptions; }
    const QImage& PhasorImage() const { return *FPhasorImage; }
    const QImage& TimeImage() const { return *FTimeImage; }
    TMyPhasorGraph& PhasorGraph() { return *FPhasorGraph; }
    TMyPhasorGraph& TimeGraph() { return *FTimeGraph; }
    int MarkerRadius() const { return FMarkerRadius; }

    // Redraws both images at time step n (0..511) and shows "N: n" in status panel 1.
    void TimeTrackBarChange(int n);

    // The space each image is shown in, in pixels: the plane takes the largest square in it, the
    // time plot all of it. They return whether the image changed; the caller then redraws.
    bool SetPhasorImageSpace(QSize pixels);
    bool SetTimeImageSpace(QSize pixels);

    // The pixel of the plane point (re, im) on PhasorImage: Re to the right and Im up, or with
    // the rotated plane Re up and Im to the left.
    QPoint PlanePoint(double re, double im) const;
    // The origin and then the tip of each harmonic 0..HighestHarmonic; the conjugate chain
    // mirrors the tips in the real axis.
    std::vector<QPoint> BuildPhasorChain(bool conjugate) const;
    void DrawPhasorChain(bool conjugate, const QColor& color);
    // Fills the time values of steps 0..n, leaving the phasors rotated to step n, and draws the
    // tip trace, the ideal wave, the reconstructed waveform and the real-value markers.
    void DrawTimeView(int n);
    void DrawIdealWave();
    void DrawTimeTrace(int n);

signals:
    // A status bar text: panel 1 gets "N: " and the time step drawn.
    void statusTextChanged(int panel, const QString& text);

private:
    void FillPhasorChain(bool conjugate, std::vector<QPoint>& points) const;

    TPhasorWorkbench& FWorkbench;
    TPhasorDrawOptions FOptions;
    std::unique_ptr<QImage> FPhasorImage;
    std::unique_ptr<QImage> FTimeImage;
    std::unique_ptr<TMyPhasorGraph> FTimeGraph;
    std::unique_ptr<TMyPhasorGraph> FPhasorGraph;
    int FMarkerRadius = 2;
    // Scratch points of one polyline, with room for 512 from the start, so that a redraw
    // allocates nothing.
    std::vector<QPoint> FPoints;
};
