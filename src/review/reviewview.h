#pragma once

#include <QObject>

// The part of a recording in view: a time range inside the file's, moved by the wheel (zoom
// around the mouse), a box dragged on the overview, "Fit" and scrolling. The range always lies
// inside the file's and never gets narrower than MinimumRows sample periods.
class TReviewView : public QObject {
    Q_OBJECT
public:
    static constexpr double MinimumRows = 8.0;
    // One notch of the wheel zooms in or out by this factor.
    static constexpr double WheelFactor = 1.25;

    explicit TReviewView(QObject* parent = nullptr) : QObject(parent) {}

    // The file's times and the time between its rows; the view then shows the whole file.
    void SetFile(double first, double last, double samplePeriod);

    double Start() const { return FStart; }
    double End() const { return FEnd; }
    double Span() const { return FEnd - FStart; }
    double FileStart() const { return FFirst; }
    double FileEnd() const { return FLast; }

    void Fit();
    // Shows from start to end (in either order), held to the file.
    void SetRange(double start, double end);
    // factor > 1 zooms in; the time at fraction (0 left edge, 1 right edge) stays in its place.
    void ZoomAt(double factor, double fraction);
    // The wheel's angle (120 a notch, positive away from the user: in) at a fraction of the width.
    void Wheel(int angleDelta, double fraction);
    // Moves the view by a fraction of its span (positive: later).
    void ScrollBy(double spans);
    // Moves the view so it starts at time, its span kept.
    void ScrollTo(double start);

    double TimeAt(double fraction) const { return FStart + fraction * Span(); }
    double FractionOf(double time) const;

signals:
    void changed();

private:
    void Show(double start, double end);
    double MinimumSpan() const;

    double FFirst = 0.0;
    double FLast = 0.0;
    double FPeriod = 0.0;
    double FStart = 0.0;
    double FEnd = 0.0;
};
