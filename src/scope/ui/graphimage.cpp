#include "scope/ui/graphimage.h"

#include <QPainter>

#include "scope/mygraph.h"

TGraphImage::TGraphImage(TMyGraph& graph, const QString& name, QWidget* parent)
    : QWidget(parent), FGraph(graph) {
    setObjectName(name);
    setAccessibleName(name);
    setFixedSize(graph.Width(), graph.Height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    FRepaintTimer.setSingleShot(true);
    FRepaintTimer.setInterval(RepaintIntervalMs);
    connect(&FRepaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&graph, &TMyGraph::changed, this, &TGraphImage::ScheduleRepaint);
}

void TGraphImage::ScheduleRepaint() {
    // A scope step may draw after every packet; the screen shows the latest drawing at its own
    // pace instead of painting every step.
    if (!FRepaintTimer.isActive()) FRepaintTimer.start();
}

void TGraphImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FGraph.Image());
}
