#pragma once

#include <QWidget>

class QImage;

// Shows an image that something else draws, once per paint, at the top left corner; the rest of
// the widget shows the window's background. It takes the space its layout gives it (its size
// hint and its least size are the image's design size, the size it has when the view is built, so
// the view opens at that size and only grows) and announces every
// change of that space, so the image can be drawn again at the size it is shown. Mouse events on
// it are announced in image pixel coordinates.
class TImageView : public QWidget {
    Q_OBJECT

public:
    TImageView(const QImage& image, const QString& accessibleName, QWidget* parent = nullptr);

    // The view's size in device pixels.
    QSize PixelSize() const;
    // The image's size in the view's own (logical) coordinates.
    QSizeF ShownImageSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mousePressed(QPoint pixel);
    void mouseMoved(QPoint pixel);
    void mouseReleased(QPoint pixel);
    // The view was resized or moved; its size in device pixels.
    void spaceChanged(QSize pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint Pixel(const QMouseEvent* event) const;
    void ReportSpace();

    const QImage& FImage;
    const QSize FDesignSize;
    QSize FReported;
};
