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
    if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(model);
    if (!model) return;
    // The time column comes and goes at the front; the others keep their widths.
    connect(model, &QAbstractItemModel::columnsInserted, this, &TPacketListView::SetColumnWidths);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &TPacketListView::SetColumnWidths);
    SetColumnWidths();
}

void TPacketListView::SetColumnWidths() {
    const int columns = model() ? model()->columnCount() : 0;
    const int first = columns - int(std::size(ColumnWidths));
    // The widths suit a small font; a larger one still shows the longest text whole.
    const QFontMetrics metrics = fontMetrics();
    const int raw = metrics.horizontalAdvance(QStringLiteral("Error: WW")) + 8;
    const int bytes = metrics.horizontalAdvance(QStringLiteral(" 0xFF 255 'W' ")) + 8;
    if (first == 1)
        setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral(" Time (ms) ")) + 8);
    for (int i = 0; i < int(std::size(ColumnWidths)) && first + i < columns; ++i)
        if (first + i >= 0) setColumnWidth(first + i, qMax(ColumnWidths[i], i == 0 ? raw : bytes));
}
