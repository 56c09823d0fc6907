#pragma once

#include <QTableView>
#include <vector>

// The report-style view of the received list: one fixed height for every row (no row is ever
// measured), whole-row selection, read-only, no row header, headers that do not sort.
//
// Every column is at least as wide as its heading and its longest text; the columns share the
// rest of the view's width. The view asks for the width of all its columns with the time column
// shown, so ticking "Show time" changes no size; given less than its columns need, it scrolls
// sideways.
class TPacketListView : public QTableView {
    Q_OBJECT
public:
    explicit TPacketListView(QWidget* parent = nullptr);

    // Attaches the model and gives its columns their widths, again whenever the time column comes
    // or goes.
    void setModel(QAbstractItemModel* model) override;
    void SetColumnWidths();

    // Moves the view down by `rows` rows, after laying out rows added since the last paint.
    void ScrollDownRows(int rows);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    // The least width of a column: the time column, the raw bytes, or one byte's texts.
    enum TColumnKind { ckTime, ckRaw, ckByte };
    int LeastWidth(TColumnKind kind, const QString& heading) const;
    // The columns at their least widths and the view's width beyond them shared out.
    void FitColumns();
    // The view's frame and its vertical scroll bar, beside the columns.
    int Around() const;

    std::vector<int> FLeast;
    int FAllColumnsWidth = 0;
    int FByteColumnWidth = 0;
};
