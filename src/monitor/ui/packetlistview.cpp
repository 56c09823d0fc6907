/*
 * Lays out a read-only table whose columns first get a least width from font metrics and then
 * share whatever viewport width is left. SetColumnWidths measures, stores the results in FLeast,
 * FByteColumnWidth and FAllColumnsWidth, and hands over to FitColumns, which resizes the header's
 * sections. Attaching a model and inserting or removing columns measure again, while a viewport
 * resize only repeats the sharing. The size hints are built from the stored widths, so they hold
 * from construction on, before a model is attached.
 */
#include "monitor/ui/packetlistview.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetlistdelegate.h"

namespace {

constexpr int DesignColumnWidth = 75;
// The byte columns: Command, Parameter 1 .. 3, Checksum, the last five of the list.
constexpr int ByteColumns = 5;
// Given less room, the view still shows this many byte columns whole.
constexpr int LeastColumnsShown = 3;
constexpr int TextMargin = 8;

}  // namespace

TPacketListView::TPacketListView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("PacketList"));
    setAccessibleName(QStringLiteral("PacketList"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    // A fixed height keeps a long list cheap: no row is ever measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // A view does not take ownership of its delegate; the parent given here frees it.
    setItemDelegate(new TPacketListDelegate(this));
    // With no model yet this only fills the widths behind the size hints; FLeast stays empty and
    // FitColumns returns at once.
    SetColumnWidths();
}

void TPacketListView::ScrollDownRows(int rows) {
    // Until the delayed layout has run, the scroll bar's maximum leaves out the new rows, and
    // setValue would stop at the old end.
    executeDelayedItemsLayout();
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    // Scrolling per item makes one unit of the bar one row. setValue clamps, so a count larger
    // than the rows below ends at the last one.
    bar->setValue(bar->value() + rows);
}

void TPacketListView::setModel(QAbstractItemModel* model) {
    // Otherwise a replaced model's column changes would go on resizing this view.
    if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(model);
    if (!model) return;
    // The time column comes and goes at the front.
    connect(model, &QAbstractItemModel::columnsInserted, this, &TPacketListView::SetColumnWidths);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &TPacketListView::SetColumnWidths);
    SetColumnWidths();
}

int TPacketListView::LeastWidth(TColumnKind kind, const QString& heading) const {
    // Every column holds its heading and its longest text whole.
    const QFontMetrics metrics = fontMetrics();
    const int headerMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + TextMargin;
    const QString longest = kind == ckTime  ? QStringLiteral("99999999")
                            : kind == ckRaw ? QStringLiteral("Error: WW")
                                            : QStringLiteral(" 0xFF 255 'W' ");
    // With a header margin of 4 pixels, a longest text of 90 and a heading of 60, the candidates
    // are 75, 98 and 76, so the column needs 98.
    return std::max({DesignColumnWidth, metrics.horizontalAdvance(longest) + TextMargin,
                     horizontalHeader()->fontMetrics().horizontalAdvance(heading) + headerMargins});
}

void TPacketListView::SetColumnWidths() {
    // The widths of every column the list can show: the time, the raw bytes, the byte columns.
    const int time = LeastWidth(ckTime, TPacketListModel::TimeTitle());
    const int raw = LeastWidth(ckRaw, TPacketListModel::Title(TPacketListModel::colRaw));
    // Starting again from 0 lets the shared width shrink as well as grow when it is measured anew.
    FByteColumnWidth = 0;
    for (int c = TPacketListModel::colCommand; c < TPacketListModel::ColumnCount; ++c)
        FByteColumnWidth =
            std::max(FByteColumnWidth, LeastWidth(ckByte, TPacketListModel::Title(c)));
    FAllColumnsWidth = time + raw + ByteColumns * FByteColumnWidth;

    const int columns = model() ? model()->columnCount() : 0;
    FLeast.assign(static_cast<size_t>(columns), FByteColumnWidth);
    // Counted from the right, because the front column comes and goes. With 7 columns raws is 1:
    // raw bytes at index 1, time at 0. With 6 it is 0 and there is no time column. Without a model
    // it is -6 and both writes are skipped.
    const int raws = columns - ByteColumns - 1;
    if (raws >= 0) FLeast[static_cast<size_t>(raws)] = raw;
    if (raws >= 1) FLeast[0] = time;
    FitColumns();
    // The size hints may have changed, so the surrounding layout has to ask for them again.
    updateGeometry();
}

void TPacketListView::FitColumns() {
    const int columns = static_cast<int>(FLeast.size());
    // Sections are resized only when the header has as many as were measured, which keeps each
    // index below valid for both.
    if (columns == 0 || horizontalHeader()->count() != columns) return;
    const int least = std::accumulate(FLeast.begin(), FLeast.end(), 0);
    const int extra = std::max(0, viewport()->width() - least);
    int given = 0;
    // With 7 columns and 24 pixels to spare, the first six get 3 each and the last gets 24 - 18 =
    // 6, so the viewport is filled exactly.
    for (int c = 0; c < columns; ++c) {
        // The room beyond the columns' needs shared evenly; the last takes what rounding leaves.
        const int share = c == columns - 1 ? extra - given : extra / columns;
        given += share;
        horizontalHeader()->resizeSection(c, FLeast[static_cast<size_t>(c)] + share);
    }
}

bool TPacketListView::viewportEvent(QEvent* event) {
    // The viewport already has its new width when this event arrives.
    if (event->type() == QEvent::Resize) FitColumns();
    return QTableView::viewportEvent(event);
}

int TPacketListView::Around() const {
    // The scroll bar counts even while it is hidden, so the hints do not change when the list
    // outgrows the view.
    return 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QSize TPacketListView::sizeHint() const {
    return {FAllColumnsWidth + Around(), QTableView::sizeHint().height()};
}

QSize TPacketListView::minimumSizeHint() const {
    return {LeastColumnsShown * FByteColumnWidth + Around(),
            QTableView::minimumSizeHint().height()};
}
