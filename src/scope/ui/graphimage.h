#pragma once

#include <QWidget>

class TMyGraph;

// Shows the image of one scope graph, at its size. It repaints when the graph has drawn
// something new and paints the image (bringing it up to date) once per paint.
class TGraphImage : public QWidget {
    Q_OBJECT
public:
    // name: the image's name (AnalogSingleImage ...), also its accessible name.
    TGraphImage(TMyGraph& graph, const QString& name, QWidget* parent = nullptr);

    TMyGraph& Graph() { return FGraph; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMyGraph& FGraph;
};
