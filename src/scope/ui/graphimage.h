#pragma once

#include <QTimer>
#include <QWidget>

class TMyGraph;
class TScopeGraphs;

// Shows the image of one scope graph. It takes the space its layout gives it (its size hint is
// the graph's design size, its least size half of that); when it is resized it has the graph drawn
// again at the size it is shown, in device pixels. When the graph has drawn something new it
// repaints within one screen refresh (at most RepaintIntervalMs apart, however often the graph
// draws and however often the event loop runs), painting the image as it then is.
class TGraphImage : public QWidget {
    Q_OBJECT
public:
    // name: the image's name (AnalogSingleImage ...), also its accessible name.
    TGraphImage(TScopeGraphs& graphs, TMyGraph& graph, const QString& name,
                QWidget* parent = nullptr);

    static constexpr int RepaintIntervalMs = 16;

    TMyGraph& Graph() { return FGraph; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScheduleRepaint();
    // The size of the widget in device pixels: the size the image should have.
    QSize PixelSize() const;
    void FitImage();

    TScopeGraphs& FGraphs;
    TMyGraph& FGraph;
    QTimer FRepaintTimer;
};
