#pragma once

#include <QScrollArea>

// Holds the content of a page or a panel that may be given less room than it needs: the content
// takes all the room it is given and never less than its least size; below that it scrolls
// instead of being cut. Without a frame, and asking for the room its content asks for, so a
// page of it opens as large as its content would.
class TPageScroller : public QScrollArea {
    Q_OBJECT
public:
    explicit TPageScroller(QWidget* content, QWidget* parent = nullptr);

    // Scrolls up and down only: as wide as its content needs, with room for the scroll bar.
    void ScrollDownOnly();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int BarWidth() const;
};
