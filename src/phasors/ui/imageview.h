#pragma once

#include <QWidget>

class QImage;

// Shows an image that something else draws, at its own size, once per paint. Mouse events on it
// are announced in image pixel coordinates.
class TImageView : public QWidget {
    Q_OBJECT

public:
    TImageView(const QImage& image, const QString& accessibleName, QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void mousePressed(QPoint pixel);
    void mouseMoved(QPoint pixel);
    void mouseReleased(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage& FImage;
};
