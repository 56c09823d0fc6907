/*
 * Turns receive results into compact rows and makes a cell's text only when asked. AddReceivedRow
 * stores a row silently; PublishRows later raises FPublished to the stored count, and rowCount and
 * data go by FPublished, so a view asks for no row it was not told of. The optional time column
 * stands first and shifts the others by one, which data and headerData undo before calling Text or
 * Title.
 */
#include "monitor/packetlistmodel.h"

#include <limits>

#include "monitor/packetdump.h"

namespace {

const char* const ColumnTitles[TPacketListModel::ColumnCount] = {
    "Raw", "Command", "Parameter 1", "Parameter 2", "Parameter 3", "Checksum"};

}  // namespace

TPacketListModel::TPacketListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString TPacketListModel::Title(int column) {
    if (column < 0 || column >= ColumnCount) return {};
    return QString::fromLatin1(ColumnTitles[column]);
}

QString TPacketListModel::TimeTitle() { return QStringLiteral("Time (ms)"); }

bool TPacketListModel::AddReceivedRow(TReceiveResult result, const TPacket& window,
                                      const TListSettings& settings, uint32_t timeMs) {
    // The mask keeps the format in bits 0..1, so it cannot set ErrorFlag by accident.
    TPacketRow row{
        {window.Command, window.Parameter1, window.Parameter2, window.Parameter3, window.Checksum},
        static_cast<uint8_t>(settings.Format & 0x03),
        {}};
    row.SetTimeMs(timeMs);
    // The filter admits good packets only, so a bad checksum ends up here too and becomes an error
    // row; a good packet filtered out leaves no row.
    if (!PacketAdmitted(result, window, settings.CommandFilter, settings.Parameter1FilterIndex)) {
        if (result != rrBadChecksum) return false;
        row.Kind = TPacketRow::ErrorFlag;
    }
    // Item views count rows in int; a list this long has stopped being readable anyway.
    if (FRows.Count() == std::numeric_limits<int>::max()) return false;
    FRows.Append(row);
    return true;
}

void TPacketListModel::PublishRows() {
    // An empty batch must return here, because beginInsertRows takes an inclusive last row: with
    // 100 published and 130 stored it announces 100..129, but with nothing new the last would lie
    // before the first.
    if (FPublished == FRows.Count()) return;
    beginInsertRows(QModelIndex(), FPublished, FRows.Count() - 1);
    FPublished = FRows.Count();
    endInsertRows();
}

void TPacketListModel::Clear() {
    beginResetModel();
    FRows.Clear();
    FPublished = 0;
    endResetModel();
}

void TPacketListModel::SetShowTime(bool show) {
    if (show == FShowTime) return;
    if (show) {
        beginInsertColumns(QModelIndex(), 0, 0);
        // columnCount reads this flag, so it may change only between the begin and end calls.
        FShowTime = true;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), 0, 0);
        FShowTime = false;
        endRemoveColumns();
    }
}

// The row is not checked and must be below the stored count; a row not yet published works too. An
// error row shows its first byte only, so 0x55 gives "Error: U" and " 0x55".
QString TPacketListModel::Text(int row, int column) const {
    const TPacketRow& r = FRows.At(row);
    if (r.IsError()) {
        if (column == colRaw) return QStringLiteral("Error: ") + QChar(r.Bytes[0]);
        return column == colCommand ? FormatListByte(r.Bytes[0], dfHex) : QString();
    }
    // The explicit length keeps zero bytes, which would otherwise end the text early.
    if (column == colRaw)
        return QString::fromLatin1(reinterpret_cast<const char*>(r.Bytes), sizeof r.Bytes);
    return FormatListByte(r.Bytes[column - colCommand], r.Format());
}

QString TPacketListModel::TimeText(int row) const {
    return QString::number(FRows.At(row).TimeMs());
}

bool TPacketListModel::Dump(const QString& fileName) const {
    return WritePacketDump(FRows, fileName, FShowTime);
}

int TPacketListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FPublished;
}

int TPacketListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount + (FShowTime ? 1 : 0);
}

QVariant TPacketListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FPublished || role != Qt::DisplayRole) return {};
    // With the time shown, section 0 becomes -1, the time column, and section 1 becomes colRaw.
    const int column = index.column() - (FShowTime ? 1 : 0);
    return column < 0 ? TimeText(index.row()) : Text(index.row(), column);
}

QVariant TPacketListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const int column = section - (FShowTime ? 1 : 0);
    if (column == -1 && FShowTime) return TimeTitle();
    return Title(column);
}

Qt::ItemFlags TPacketListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
