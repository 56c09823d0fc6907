/*
 * Paints an image owned elsewhere and passes the mouse events on as signals; it keeps a reference
 * and no copy, so the image must outlive the widget.
 */
#include "phasors/ui/imageview.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TImageView::TImageView(const QImage& image, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), FImage(image) {
    setObjectName(accessibleName);
    setAccessibleName(accessibleName);
    setFixedSize(image.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
}

QSize TImageView::sizeHint() const { return FImage.size(); }

void TImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FImage);
}

void TImageView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->position().toPoint());
}

void TImageView::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
}

void TImageView::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position().toPoint());
}
