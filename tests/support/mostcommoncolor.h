#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

// The colour most pixels of an area of a picture have: what a label's text is drawn on.
inline QColor MostCommonColor(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[picture.pixel(x, y)];
    QRgb most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > count.value(most)) most = it.key();
    return QColor(most);
}
