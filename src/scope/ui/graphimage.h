#pragma once

#include <QTimer>
#include <QWidget>

class TMyGraph;

// Shows the image of one scope graph, at its size. When the graph has drawn something new it
// repaints within one screen refresh (at most RepaintIntervalMs apart, however often the graph
// draws and however often the event loop runs), painting the image as it then is.
class TGraphImage : public QWidget {
    Q_OBJECT
public:
    // name: the image's name (AnalogSingleImage ...), also its accessible name.
    TGraphImage(TMyGraph& graph, const QString& name, QWidget* parent = nullptr);

    static constexpr int RepaintIntervalMs = 16;

    TMyGraph& Graph() { return FGraph; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ScheduleRepaint();

    TMyGraph& FGraph;
    QTimer FRepaintTimer;
};
