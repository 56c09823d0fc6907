#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>

// The texts of the phasor table PhasorGrid: 3 columns by 27 rows. Row 0 holds the headers
// "Harmonic", "Magnitude", "Angle (°)"; row r = 1..26 belongs to harmonic r - 1 with its number,
// its magnitude text and its angle text. These texts are the public form of the phasor model:
// the phasor upload reads them.
//
// As a table model it shows rows 1..26 as its rows 0..25, with row 0 as the horizontal header.
class TPhasorGridTexts : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColCount = 3;
    static constexpr int RowCount = 27;

    explicit TPhasorGridTexts(QObject* parent = nullptr);

    // Grid coordinates: column 0..2, row 0..26. Out-of-range cells read as empty and ignore writes.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // The current row (1..26). SetRow only moves it; the workbench runs the select-cell handler.
    int Row() const { return FRow; }
    void SetRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void currentRowChanged(int row);

private:
    std::array<std::array<QString, ColCount>, RowCount> FCells;
    int FRow = 1;
};
