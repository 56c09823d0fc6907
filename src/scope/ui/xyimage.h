#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class TScopeGraphs;
class TXYPlot;

// Shows the XY display (AnalogXYImage) where the single screen is: while it is shown it looks at
// the graphs once a screen refresh and draws the figure again when they have drawn a new screen
// (or Refresh asks), at the size it is shown, in device pixels.
class TXYImage : public QWidget {
    Q_OBJECT
public:
    TXYImage(TScopeGraphs& graphs, TXYPlot& plot, QWidget* parent = nullptr);

    static constexpr int RefreshIntervalMs = 16;

    // Draws the figure now (a setting changed, or a test).
    void Refresh();
    const QImage& Image() const { return FImage; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Poll();

    TScopeGraphs& FGraphs;
    TXYPlot& FPlot;
    QImage FImage;
    QTimer FTimer;
    unsigned FScreenDrawn = 0;
};
