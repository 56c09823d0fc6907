#pragma once

#include <QAbstractTableModel>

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

// The received packet list: columns "Raw", "Command", "Parameter 1".."Parameter 3", "Checksum".
// Rows are stored compactly and their texts made when asked for, in the format that was chosen
// when the row was added.
class TPacketListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colRaw, colCommand, colParameter1, colParameter2, colParameter3, colChecksum };
    static constexpr int ColumnCount = 6;

    explicit TPacketListModel(QObject* parent = nullptr);

    // Adds the row of one receive result: a packet the filters admit, or an error row for a bad
    // checksum whatever the filters say. Returns whether a row was added.
    bool AddReceivedRow(TReceiveResult result, const TPacket& window,
                        const TListSettings& settings);
    void Clear();

    // The text of a cell, characters as received (DisplayRole gives the same).
    QString Text(int row, int column) const;

    // Writes the dump file: one line per row, the five byte columns joined by ",", CR LF ends.
    // Reports a failure with ReportError and returns false; the file is then unchanged.
    bool Dump(const QString& fileName) const;

    const TPacketRowStore& Rows() const { return FRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TPacketRowStore FRows;
};
