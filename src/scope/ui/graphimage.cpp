#include "scope/ui/graphimage.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

#include "scope/display/mygraph.h"
#include "scope/engine/scopegraphs.h"

TGraphImage::TGraphImage(TScopeGraphs& graphs, TMyGraph& graph, const QString& name,
                         QWidget* parent)
    : QWidget(parent), FGraphs(graphs), FGraph(graph) {
    setObjectName(name);
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    FRepaintTimer.setSingleShot(true);
    FRepaintTimer.setInterval(RepaintIntervalMs);
    connect(&FRepaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&graph, &TMyGraph::changed, this, &TGraphImage::ScheduleRepaint);
}

QSize TGraphImage::sizeHint() const { return {FGraph.DesignWidth(), FGraph.DesignHeight()}; }

QSize TGraphImage::minimumSizeHint() const {
    // The screen opens at its design size; a window too small for that shrinks it to half.
    return sizeHint() / 2;
}

void TGraphImage::ScheduleRepaint() {
    // A scope step may draw after every packet; the screen shows the latest drawing at its own
    // pace instead of painting every step.
    if (!FRepaintTimer.isActive()) FRepaintTimer.start();
}

QSize TGraphImage::PixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

void TGraphImage::FitImage() {
    const QSize pixels = PixelSize();
    FGraphs.ResizeGraph(FGraph, pixels.width(), pixels.height());
}

void TGraphImage::resizeEvent(QResizeEvent*) { FitImage(); }

void TGraphImage::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel ratio without a resize: drawn again once, at the new
    // size (the same size again changes nothing).
    if (FGraph.Width() != PixelSize().width() || FGraph.Height() != PixelSize().height())
        FitImage();
    QPainter painter(this);
    const QImage& image = FGraph.Image();
    painter.drawImage(QRectF(rect()), image, QRectF(image.rect()));
}
