/*
 * Shrinks the margins and spacings of the layouts inside group boxes to fixed upper limits,
 * keeping values already below them. The entry function finds the boxes at any depth and caps each
 * one's margins. It then hands the layout to a recursive walk that caps spacings in nested layouts
 * too, whose own margins stay as they are.
 */
#include "widgets/tightgroups.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <algorithm>

namespace {

constexpr QMargins GroupMargins(6, 2, 6, 4);
constexpr int RowGap = 2;
constexpr int ColumnGap = 6;

// A spacing the style leaves to each pair of controls (-1) counts as roomy.
int AtMost(int spacing, int most) { return spacing < 0 ? most : std::min(spacing, most); }

void TightenSpacing(QLayout& layout) {
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        grid->setVerticalSpacing(AtMost(grid->verticalSpacing(), RowGap));
        grid->setHorizontalSpacing(AtMost(grid->horizontalSpacing(), ColumnGap));
    } else if (auto* box = qobject_cast<QBoxLayout*>(&layout)) {
        // Items in a row are separated horizontally, so a row takes the column gap and a vertical
        // box the row gap.
        const bool across = box->direction() == QBoxLayout::LeftToRight ||
                            box->direction() == QBoxLayout::RightToLeft;
        box->setSpacing(AtMost(box->spacing(), across ? ColumnGap : RowGap));
    }
    for (int i = 0; i < layout.count(); ++i)
        if (QLayout* inner = layout.itemAt(i)->layout()) TightenSpacing(*inner);
}

}  // namespace

void TightenGroupBoxes(QWidget& root) {
    for (QGroupBox* group : root.findChildren<QGroupBox*>()) {
        QLayout* layout = group->layout();
        if (!layout) continue;
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(
            std::min(m.left(), GroupMargins.left()), std::min(m.top(), GroupMargins.top()),
            std::min(m.right(), GroupMargins.right()), std::min(m.bottom(), GroupMargins.bottom()));
        TightenSpacing(*layout);
    }
}
