#pragma once

#include <QTableView>

// The report-style view of the received list: one fixed height for every row (no row is ever
// measured), whole-row selection, read-only, no row header, headers that do not sort.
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
};
