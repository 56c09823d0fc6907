/*
 * Lies over a graph's picture as a child widget, paints the cursors and lets the mouse drag them.
 * Mouse positions are converted to image pixels, matched against the cursor marks and handed to
 * the shared TScopeCursors, whose changed signal repaints this widget. FDragged carries the
 * grabbed cursor from press to release and is empty at other times.
 */
#include "scope/ui/cursoroverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

#include "scope/display/mygraph.h"
#include "scope/engine/scopegraphs.h"
#include "scope/measure/cursorlayer.h"
#include "scope/measure/scopecursors.h"
#include "scope/ui/graphimage.h"

TCursorOverlay::TCursorOverlay(TGraphImage& image, TScopeCursors& cursors,
                               const std::vector<TAnalogChannel*>& channels)
    : QWidget(&image), FImage(image), FCursors(cursors), FChannels(channels) {
    setObjectName(image.objectName() + QStringLiteral("Cursors"));
    setAccessibleName(image.accessibleName());
    setAccessibleDescription(
        tr("Scope graph; drag a cursor with the mouse, Ctrl+C copies the "
           "picture"));
    // Key presses reach this widget only with focus, which a click or Tab can now give it.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only with a button held, and the pointer could not
    // change shape over a cursor.
    setMouseTracking(true);
    setGeometry(image.rect());
    image.installEventFilter(this);
    connect(&cursors, &TScopeCursors::changed, this, qOverload<>(&QWidget::update));
}

bool TCursorOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the overlay the size of the picture; the event still goes on to the picture itself.
    if (watched == &FImage && event->type() == QEvent::Resize) setGeometry(FImage.rect());
    return QWidget::eventFilter(watched, event);
}

void TCursorOverlay::paintEvent(QPaintEvent*) {
    if (!FCursors.AnyOn()) return;
    TMyGraph& graph = FImage.Graph();
    const std::vector<TCursorMark> marks = CursorMarks(FCursors, graph);
    if (marks.empty()) return;
    const QImage& under = graph.Image();
    if (under.isNull()) return;
    QPainter painter(this);
    // Marks are in image pixels, so the painter is stretched to the widget: 1002 pixels wide over
    // a 501-pixel image gives a factor of 2. The null test above keeps the divisors from being 0.
    painter.scale(static_cast<double>(width()) / under.width(),
                  static_cast<double>(height()) / under.height());
    PaintCursorMarks(painter, under, marks,
                     CursorColor(FChannels, TScopeGraphs::BackColor, TScopeGraphs::GridColor),
                     TScopeGraphs::BackColor);
}

// The reverse of the painter's scale, cut to whole pixels: x = 201 on a widget 1002 wide over a
// 501-pixel image gives 100. A widget with no area skips the division.
QPoint TCursorOverlay::ToImage(QPointF position) const {
    const QSize image(FImage.Graph().Width(), FImage.Graph().Height());
    if (width() <= 0 || height() <= 0) return position.toPoint();
    return QPoint(static_cast<int>(position.x() * image.width() / width()),
                  static_cast<int>(position.y() * image.height() / height()));
}

std::optional<TCursorId> TCursorOverlay::CursorNear(QPoint imagePoint) const {
    std::optional<TCursorId> nearest;
    // One more than the limit, so a mark exactly GrabDistance away can still be taken. At equal
    // distances the earlier mark stays.
    int best = GrabDistance + 1;
    for (const TCursorMark& mark : CursorMarks(FCursors, FImage.Graph())) {
        // A time cursor is matched by column and the others by row, so it can be grabbed anywhere
        // along its line.
        const int along = IsTimeCursor(mark.Id) ? imagePoint.x() : imagePoint.y();
        const int distance = std::abs(along - mark.Pixel);
        if (distance < best) {
            best = distance;
            nearest = mark.Id;
        }
    }
    return nearest;
}

void TCursorOverlay::ShowPointerFor(std::optional<TCursorId> cursor) {
    if (!cursor)
        unsetCursor();
    else
        setCursor(IsTimeCursor(*cursor) ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TCursorOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Stays empty when no cursor is near; later moves then only update the pointer shape.
    FDragged = CursorNear(ToImage(event->position()));
    ShowPointerFor(FDragged);
    event->accept();
}

void TCursorOverlay::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = ToImage(event->position());
    if (!FDragged) {
        ShowPointerFor(CursorNear(at));
        return;
    }
    // The graph's first channel is passed along with the pixel. On a graph with no channels the
    // drag has no effect.
    const std::vector<TAnalogChannel*>& channels = FImage.Graph().Channels();
    if (channels.empty()) return;
    FCursors.SetPixel(*FDragged, IsTimeCursor(*FDragged) ? at.x() : at.y(), *channels.front());
}

void TCursorOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (FDragged && event->button() == Qt::LeftButton) {
        // Applies the release position before letting go. After the reset the same call would only
        // change the pointer shape.
        mouseMoveEvent(event);
        FDragged.reset();
    }
}

void TCursorOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Only announces the request; the copying is left to whoever is connected.
        emit copyRequested();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
