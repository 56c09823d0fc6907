#include "graphimage.h"

#include <QPainter>
#include <QPointer>

#include "mygraph.h"

TGraphImage::TGraphImage(TMyGraph& graph, const QString& name, QWidget* parent)
    : QWidget(parent), FGraph(graph) {
    setObjectName(name);
    setAccessibleName(name);
    setFixedSize(graph.Width(), graph.Height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The graph may outlive this widget; the hook then finds no widget and does nothing.
    graph.SetChangedHook([view = QPointer<TGraphImage>(this)] {
        if (view) view->update();
    });
}

void TGraphImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FGraph.Image());
}
