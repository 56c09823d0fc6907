#pragma once

#include <QAbstractTableModel>
#include <cstdint>

#include "link/packet.h"
#include "monitor/listbyteformat.h"
#include "monitor/packetfilter.h"
#include "monitor/packetrowstore.h"

// The choices of the "Received Packets" box that decide whether and how a new row is listed.
struct TListSettings {
    TCommandFilter CommandFilter = cfAllPackets;
    int Parameter1FilterIndex = 0;  // 0 "All parameters", i + 1 the byte i
    TDisplayFormat Format = dfAll;
};

// The received packet list: columns "Raw", "Command", "Parameter 1".."Parameter 3", "Checksum",
// and with the time shown a first column "Time (ms)". Rows are stored compactly and their texts
// made when asked for, in the format that was chosen when the row was added.
//
// Added rows wait until PublishRows announces them to the views in one insertion, so a view lays
// out and repaints once per batch rather than once per packet.
class TPacketListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns without the time, as Text takes them.
    enum Column { colRaw, colCommand, colParameter1, colParameter2, colParameter3, colChecksum };
    static constexpr int ColumnCount = 6;

    explicit TPacketListModel(QObject* parent = nullptr);

    // The heading of a column by Column, and of the time column.
    static QString Title(int column);
    static QString TimeTitle();

    // Stores the row of one receive result: a packet the filters admit, or an error row for a bad
    // checksum whatever the filters say. Returns whether a row was stored. timeMs is its arrival
    // time. The views see it after the next PublishRows.
    bool AddReceivedRow(TReceiveResult result, const TPacket& window, const TListSettings& settings,
                        uint32_t timeMs = 0);
    // Announces the rows stored since the last call in one insertion.
    void PublishRows();
    int PendingRows() const { return FRows.Count() - FPublished; }
    void Clear();

    // A first column with each row's arrival time, on screen and in the dump.
    void SetShowTime(bool show);
    bool ShowTime() const { return FShowTime; }

    // The text of a cell by Column, characters as received (DisplayRole gives the same).
    QString Text(int row, int column) const;
    // The arrival time of a row in milliseconds, in decimal.
    QString TimeText(int row) const;

    // Writes the dump file of every stored row: one line per row, the time first when it is
    // shown, then the five byte columns joined by ",", CR LF ends. Reports a failure with
    // ReportError and returns false; the file is then unchanged.
    bool Dump(const QString& fileName) const;

    const TPacketRowStore& Rows() const { return FRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TPacketRowStore FRows;
    int FPublished = 0;
    bool FShowTime = false;
};
