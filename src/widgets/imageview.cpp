/*
 * Paints an image one image pixel to one device pixel and reports mouse positions in those same
 * pixels. Resizes and moves emit spaceChanged, and paintEvent compares the size with FReported to
 * catch a changed pixel ratio. The image is held by reference, so it must outlive the view, and
 * its current content and size are read at each paint.
 */
#include "widgets/imageview.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TImageView::TImageView(const QImage& image, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), FImage(image), FDesignSize(image.size()) {
    setObjectName(accessibleName);
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(FDesignSize);
    // Qt no longer clears the background, so paintEvent has to fill whatever the image leaves
    // uncovered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QSize TImageView::sizeHint() const { return FDesignSize; }

QSize TImageView::minimumSizeHint() const { return FDesignSize; }

QSize TImageView::PixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

QSizeF TImageView::ShownImageSize() const { return QSizeF(FImage.size()) / devicePixelRatioF(); }

void TImageView::ReportSpace() {
    // Stored before the signal, so that a paint set off by a receiver finds the sizes equal and
    // does not report again.
    FReported = PixelSize();
    emit spaceChanged(FReported);
}

void TImageView::resizeEvent(QResizeEvent*) { ReportSpace(); }

void TImageView::moveEvent(QMoveEvent*) { ReportSpace(); }

void TImageView::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel ratio without a resize: reported once more.
    if (PixelSize() != FReported) ReportSpace();
    QPainter painter(this);
    const QRectF shown(QPointF(0, 0), ShownImageSize());
    painter.drawImage(shown, FImage, QRectF(FImage.rect()));
    // Whatever the image leaves uncovered (the plane is square in a space that may not be).
    const QRegion rest = QRegion(rect()).subtracted(QRegion(shown.toAlignedRect()));
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
}

QPoint TImageView::Pixel(const QMouseEvent* event) const {
    const qreal ratio = devicePixelRatioF();
    // Rounded down to the pixel under the pointer: 10.5 at ratio 1.5 is 15.75, pixel 15. A drag
    // past the left edge stays negative, where a plain cast would turn -0.5 into 0.
    return {static_cast<int>(std::floor(event->position().x() * ratio)),
            static_cast<int>(std::floor(event->position().y() * ratio))};
}

void TImageView::mousePressEvent(QMouseEvent* event) { emit mousePressed(Pixel(event)); }

void TImageView::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(Pixel(event)); }

void TImageView::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(Pixel(event)); }
