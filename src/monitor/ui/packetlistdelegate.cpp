#include "packetlistdelegate.h"

#include <QFontMetrics>
#include <QWidget>

#include "listbyteformat.h"

PacketListDelegate::PacketListDelegate(QWidget* view) : QStyledItemDelegate(view), FView(view) {}

QString PacketListDelegate::displayText(const QVariant& value, const QLocale&) const {
    const bool controlPictures = QFontMetrics(FView->font()).inFont(QChar(char16_t(0x240A)));
    return VisibleCharacters(value.toString(), controlPictures);
}
