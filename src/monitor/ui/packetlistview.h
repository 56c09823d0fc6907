#pragma once

#include <QTableView>

// The report-style view of the received list: fixed row height, whole-row selection, read-only,
// no row header, headers that do not sort.
class TPacketListView : public QTableView {
    Q_OBJECT
public:
    explicit TPacketListView(QWidget* parent = nullptr);

    // Attaches the model and gives its columns their widths.
    void setModel(QAbstractItemModel* model) override;

    // Moves the view down by `rows` rows, after laying out rows added since the last paint.
    void ScrollDownRows(int rows);
};
