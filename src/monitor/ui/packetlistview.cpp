/*
 * Sets up the table for the received list and keeps its columns wide enough for their texts. The
 * constructor settles what does not depend on the model; setModel attaches one and ties its column
 * changes to SetColumnWidths, which derives one minimum for every column and from it the minimum
 * width of the view.
 */
#include "monitor/ui/packetlistview.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "monitor/ui/packetlistdelegate.h"

namespace {

constexpr int DesignColumnWidth = 75;

}  // namespace

TPacketListView::TPacketListView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("PacketList"));
    setAccessibleName(QStringLiteral("PacketList"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    // A fixed height keeps a long list cheap: no row is ever measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    // The columns share the view's width; the view is never narrower than they need, so the
    // list never scrolls sideways.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setHighlightSections(false);
    // The view is passed as the delegate's parent, which makes it the owner; setItemDelegate
    // itself takes no ownership.
    setItemDelegate(new TPacketListDelegate(this));
}

void TPacketListView::ScrollDownRows(int rows) {
    // The scroll bar's range must include the new rows first, because setValue clamps to it. With
    // value and maximum both 100 and five rows added, setValue(105) would otherwise stay at 100. A
    // request past the last row ends at the bottom.
    executeDelayedItemsLayout();
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + rows);
}

void TPacketListView::setModel(QAbstractItemModel* model) {
    // A replaced model would otherwise go on resizing the columns of this view.
    if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(model);
    if (!model) return;
    // The time column comes and goes at the front.
    connect(model, &QAbstractItemModel::columnsInserted, this, &TPacketListView::SetColumnWidths);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &TPacketListView::SetColumnWidths);
    SetColumnWidths();
}

void TPacketListView::SetColumnWidths() {
    const int columns = model() ? model()->columnCount() : 0;
    // Every column holds its heading and its longest text whole.
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics headerMetrics = horizontalHeader()->fontMetrics();
    const int headerMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    // The least width is the largest of the design width, the two sample cell texts plus 8 pixels,
    // and each heading plus its margins. 'W' serves as a wide letter in the samples.
    int least =
        qMax(DesignColumnWidth, qMax(metrics.horizontalAdvance(QStringLiteral("Error: WW")),
                                     metrics.horizontalAdvance(QStringLiteral(" 0xFF 255 'W' "))) +
                                    8);
    for (int i = 0; i < columns; ++i) {
        const QString heading = model()->headerData(i, Qt::Horizontal).toString();
        least = qMax(least, headerMetrics.horizontalAdvance(heading) + headerMargins);
    }
    horizontalHeader()->setMinimumSectionSize(least);
    // Six columns of 100 with a 1-pixel frame and a 15-pixel scroll bar need 617. The bar is
    // counted even while hidden, so its appearance does not squeeze the columns.
    setMinimumWidth(columns * least + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
}
