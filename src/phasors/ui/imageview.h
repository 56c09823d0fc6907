#pragma once

#include <QWidget>
#include <functional>

class QImage;

// Shows an image that something else draws, once per paint, at the top left corner; the rest of
// the widget shows the window's background. It takes the space its layout gives it (its size
// hint is the image's design size, the size it has when the view is built) and reports every
// change of that space, so the image can be drawn again at the size it is shown. Mouse events on
// it go to hooks in image pixel coordinates.
class TImageView : public QWidget {
    Q_OBJECT

public:
    using MouseFn = std::function<void(QPoint pixel)>;
    using SpaceFn = std::function<void(QSize pixels)>;

    TImageView(const QImage& image, const QString& accessibleName, QWidget* parent = nullptr);

    void SetMouseDownHook(MouseFn hook) { FMouseDown = std::move(hook); }
    void SetMouseMoveHook(MouseFn hook) { FMouseMove = std::move(hook); }
    void SetMouseUpHook(MouseFn hook) { FMouseUp = std::move(hook); }
    // Called when the view is resized or moved, with its size in device pixels.
    void SetSpaceHook(SpaceFn hook) { FSpace = std::move(hook); }

    // The view's size in device pixels.
    QSize PixelSize() const;
    // The image's size in the view's own (logical) coordinates.
    QSizeF ShownImageSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    MouseFn FMouseDown;
    MouseFn FMouseMove;
    MouseFn FMouseUp;
    SpaceFn FSpace;
};
