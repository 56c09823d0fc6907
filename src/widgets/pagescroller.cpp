#include "widgets/pagescroller.h"

#include <QScrollBar>
#include <algorithm>

TPageScroller::TPageScroller(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
}

void TPageScroller::ScrollDownOnly() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    updateGeometry();
}

int TPageScroller::BarWidth() const {
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
               ? verticalScrollBar()->sizeHint().width()
               : 0;
}

QSize TPageScroller::sizeHint() const {
    // QScrollArea bounds its hint to a few dozen lines of text; a page asks for all of its
    // content.
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    const QSize asked = content->sizeHint()
                            .expandedTo(content->minimumSizeHint())
                            .expandedTo(content->minimumSize());
    return asked + QSize(frame + BarWidth(), frame);
}

QSize TPageScroller::minimumSizeHint() const {
    // Room for the scroll bars and a little of the content between them.
    const int across = verticalScrollBar()->sizeHint().width();
    const int down = horizontalScrollBar()->sizeHint().height();
    QSize least(3 * across, 3 * down);
    if (const QWidget* content = widget(); content && BarWidth() > 0) {
        const int contentWidth =
            std::max(content->minimumWidth(), content->minimumSizeHint().width());
        least.setWidth(contentWidth + BarWidth() + 2 * frameWidth());
    }
    return least;
}
