#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "scope/measure/cursorreadout.h"

class TAnalogChannel;
class TGraphImage;
class TScopeCursors;

// The cursors on one scope image: a transparent layer over the image widget, as large as it,
// that draws the cursors belonging on its graph over what the image shows (never over a trace,
// the grid or the trigger marker) and lets the mouse drag them. Clicking the image gives it the
// keyboard focus; Ctrl+C then asks for a copy of the scope's picture.
class TCursorOverlay : public QWidget {
    Q_OBJECT
public:
    // A cursor within this many pixels of the mouse is taken by a press.
    static constexpr int GrabDistance = 3;

    TCursorOverlay(TGraphImage& image, TScopeCursors& cursors,
                   const std::vector<TAnalogChannel*>& channels);

signals:
    void copyRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A point of the widget in the pixels of the graph's image, which may be shown scaled.
    QPoint ToImage(QPointF position) const;
    std::optional<TCursorId> CursorNear(QPoint imagePoint) const;
    void ShowPointerFor(std::optional<TCursorId> cursor);

    TGraphImage& FImage;
    TScopeCursors& FCursors;
    const std::vector<TAnalogChannel*>& FChannels;
    std::optional<TCursorId> FDragged;
};
