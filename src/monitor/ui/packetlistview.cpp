#include "monitor/ui/packetlistview.h"

#include <QHeaderView>
#include <QScrollBar>
#include <iterator>

#include "monitor/ui/packetlistdelegate.h"

namespace {

constexpr int ColumnWidths[] = {75, 75, 76, 75, 75, 75};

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
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    setItemDelegate(new TPacketListDelegate(this));
}

void TPacketListView::ScrollDownRows(int rows) {
    executeDelayedItemsLayout();
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + rows);
}

void TPacketListView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    const int columns = model ? model->columnCount() : 0;
    // The widths suit a small font; a larger one still shows the longest text whole.
    const QFontMetrics metrics = fontMetrics();
    const int raw = metrics.horizontalAdvance(QStringLiteral("Error: WW")) + 8;
    const int bytes = metrics.horizontalAdvance(QStringLiteral(" 0xFF 255 'W' ")) + 8;
    for (int i = 0; i < columns && i < int(std::size(ColumnWidths)); ++i)
        setColumnWidth(i, qMax(ColumnWidths[i], i == 0 ? raw : bytes));
}
