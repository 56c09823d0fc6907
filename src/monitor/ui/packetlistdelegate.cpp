#include "monitor/ui/packetlistdelegate.h"

#include <QFontMetrics>
#include <QWidget>

#include "monitor/listbyteformat.h"

TPacketListDelegate::TPacketListDelegate(QWidget* view) : QStyledItemDelegate(view), FView(view) {}

QString TPacketListDelegate::displayText(const QVariant& value, const QLocale&) const {
    return VisibleCharacters(value.toString(), ControlPictures());
}

bool TPacketListDelegate::ControlPictures() const {
    if (!FKnown || FView->font() != FFont) {
        FFont = FView->font();
        FControlPictures = QFontMetrics(FFont).inFont(QChar(char16_t(0x240A)));
        FKnown = true;
    }
    return FControlPictures;
}
