/*
 * Draws the figure into FImage and lets paintEvent only copy that image to the widget. The timer
 * runs between showEvent and hideEvent, and Poll compares FScreenDrawn with the graphs' redraw
 * count to skip needless drawing.
 */
#include "scope/ui/xyimage.h"

#include <QPainter>
#include <cmath>

#include "scope/display/xyplot.h"
#include "scope/engine/scopegraphs.h"

TXYImage::TXYImage(TScopeGraphs& graphs, TXYPlot& plot, QWidget* parent)
    : QWidget(parent), FGraphs(graphs), FPlot(plot) {
    setObjectName("AnalogXYImage");
    setAccessibleName("AnalogXYImage");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FTimer.setInterval(RefreshIntervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TXYImage::Poll);
    FImage = QImage(sizeHint(), QImage::Format_RGB32);
}

QSize TXYImage::sizeHint() const { return {TScopeGraphs::ImageWidth, TScopeGraphs::SingleHeight}; }

QSize TXYImage::minimumSizeHint() const { return sizeHint() / 2; }

void TXYImage::Poll() {
    if (FGraphs.Redraws() != FScreenDrawn) Refresh();
}

void TXYImage::Refresh() {
    const qreal ratio = devicePixelRatioF();
    // Rounded to whole device pixels: a width of 301 at ratio 1.5 is 451.5 and becomes 452.
    const QSize pixels(static_cast<int>(std::lround(width() * ratio)),
                       static_cast<int>(std::lround(height() * ratio)));
    // An empty widget keeps the old image, since a QImage without pixels cannot be painted on.
    if (!pixels.isEmpty() && pixels != FImage.size()) FImage = QImage(pixels, QImage::Format_RGB32);
    FScreenDrawn = FGraphs.Redraws();
    FPlot.Draw(FImage, FScreenDrawn);
    update();
}

void TXYImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), FImage, QRectF(FImage.rect()));
}

void TXYImage::resizeEvent(QResizeEvent*) { Refresh(); }

void TXYImage::showEvent(QShowEvent* event) {
    FTimer.start();
    Refresh();
    QWidget::showEvent(event);
}

void TXYImage::hideEvent(QHideEvent* event) {
    FTimer.stop();
    QWidget::hideEvent(event);
}
