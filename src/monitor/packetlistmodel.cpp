#include "monitor/packetlistmodel.h"

#include <limits>

#include "monitor/packetdump.h"

namespace {

const char* const ColumnTitles[TPacketListModel::ColumnCount] = {
    "Raw", "Command", "Parameter 1", "Parameter 2", "Parameter 3", "Checksum"};

}  // namespace

TPacketListModel::TPacketListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool TPacketListModel::AddReceivedRow(TReceiveResult result, const TPacket& window,
                                      const TListSettings& settings) {
    TPacketRow row{
        {window.Command, window.Parameter1, window.Parameter2, window.Parameter3, window.Checksum},
        static_cast<uint8_t>(settings.Format & 0x03)};
    if (!PacketAdmitted(result, window, settings.CommandFilter, settings.Parameter1FilterIndex)) {
        if (result != rrBadChecksum) return false;
        row.Kind = TPacketRow::ErrorFlag;
    }
    // Item views count rows in int; a list this long has stopped being readable anyway.
    if (FRows.Count() == std::numeric_limits<int>::max()) return false;
    const int at = FRows.Count();
    beginInsertRows(QModelIndex(), at, at);
    FRows.Append(row);
    endInsertRows();
    return true;
}

void TPacketListModel::Clear() {
    beginResetModel();
    FRows.Clear();
    endResetModel();
}

QString TPacketListModel::Text(int row, int column) const {
    const TPacketRow& r = FRows.At(row);
    if (r.IsError()) {
        if (column == colRaw) return QStringLiteral("Error: ") + QChar(r.Bytes[0]);
        return column == colCommand ? FormatListByte(r.Bytes[0], dfHex) : QString();
    }
    if (column == colRaw)
        return QString::fromLatin1(reinterpret_cast<const char*>(r.Bytes), sizeof r.Bytes);
    return FormatListByte(r.Bytes[column - colCommand], r.Format());
}

bool TPacketListModel::Dump(const QString& fileName) const {
    return WritePacketDump(FRows, fileName);
}

int TPacketListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRows.Count();
}

int TPacketListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPacketListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.Count()) return {};
    if (role == Qt::DisplayRole) return Text(index.row(), index.column());
    return {};
}

QVariant TPacketListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(ColumnTitles[section]);
}

Qt::ItemFlags TPacketListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
