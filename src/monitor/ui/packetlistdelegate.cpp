#include "monitor/ui/packetlistdelegate.h"

#include <QFontMetrics>
#include <QWidget>

#include "monitor/listbyteformat.h"

TPacketListDelegate::TPacketListDelegate(QWidget* view) : QStyledItemDelegate(view), FView(view) {}

QString TPacketListDelegate::displayText(const QVariant& value, const QLocale&) const {
    const bool controlPictures = QFontMetrics(FView->font()).inFont(QChar(char16_t(0x240A)));
    return VisibleCharacters(value.toString(), controlPictures);
}
