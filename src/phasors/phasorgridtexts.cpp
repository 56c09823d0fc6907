/*
 * Stores the phasor table's texts in grid coordinates and serves them to Qt views as a flat,
 * display-only model. The header is grid row 0, so model rows lie one below grid rows, and both
 * reading and change signals shift by that one.
 */
#include "phasors/phasorgridtexts.h"

TPhasorGridTexts::TPhasorGridTexts(QObject* parent) : QAbstractTableModel(parent) {
    FCells[0] = {QStringLiteral("Harmonic"), QStringLiteral("Magnitude"),
                 QStringLiteral("Angle (°)")};
    // Rows 1 to 26 get the numbers 0 to 25; magnitudes and angles start empty.
    for (int row = 1; row < RowCount; ++row) FCells[row][0] = QString::number(row - 1);
}

QString TPhasorGridTexts::Cell(int col, int row) const {
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount) return {};
    return FCells[row][col];
}

void TPhasorGridTexts::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount) return;
    // Writing the same text again emits nothing, so views are not refreshed needlessly.
    if (FCells[row][col] == text) return;
    FCells[row][col] = text;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        // Grid row 5, for example, is reported as model row 4.
        const QModelIndex cell = index(row - 1, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

void TPhasorGridTexts::SetRow(int row) {
    if (row < 1 || row >= RowCount || row == FRow) return;
    FRow = row;
    emit currentRowChanged(row);
}

int TPhasorGridTexts::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : RowCount - 1;
}

int TPhasorGridTexts::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColCount;
}

QVariant TPhasorGridTexts::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return Cell(index.column(), index.row() + 1);
}

QVariant TPhasorGridTexts::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return Cell(section, 0);
    return {};
}
