#pragma once

#include <QWidget>
#include <functional>

class QImage;

// Shows an image that something else draws, at its own size, once per paint. Mouse events on it
// go to hooks in image pixel coordinates.
class TImageView : public QWidget {
    Q_OBJECT

public:
    using MouseFn = std::function<void(QPoint pixel)>;

    TImageView(const QImage& image, const QString& accessibleName, QWidget* parent = nullptr);

    void SetMouseDownHook(MouseFn hook) { FMouseDown = std::move(hook); }
    void SetMouseMoveHook(MouseFn hook) { FMouseMove = std::move(hook); }
    void SetMouseUpHook(MouseFn hook) { FMouseUp = std::move(hook); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage& FImage;
    MouseFn FMouseDown;
    MouseFn FMouseMove;
    MouseFn FMouseUp;
};
