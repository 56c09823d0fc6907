/*
 * Paints the received list's cells directly, for speed. paint turns the model's value into visible
 * text, takes a kept layout for the byte columns or measures the text in the others, and hands a
 * text too wide for its cell back to the base class. The font lookup and the layouts live in
 * mutable members filled from const methods; both belong to one font and are renewed when it
 * changes.
 */
#include "monitor/ui/packetlistdelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "monitor/listbyteformat.h"

namespace {

// The byte texts of all four formats, error rows' included, are about a thousand.
constexpr qsizetype MaxLaidTexts = 2048;
// Counted from the right, because the optional time column is at the front: byte texts begin at
// column 1 of six and at column 2 of seven.
constexpr int ByteColumns = 5;

}  // namespace

TPacketListDelegate::TPacketListDelegate(QWidget* view) : QStyledItemDelegate(view), FView(view) {}

QString TPacketListDelegate::displayText(const QVariant& value, const QLocale&) const {
    return VisibleCharacters(value.toString(), ControlPictures());
}

bool TPacketListDelegate::ControlPictures() const {
    // FKnown forces the first lookup: a default FFont may already equal the view's font, and the
    // initial false would then pass for an answer.
    if (!FKnown || FView->font() != FFont) {
        FFont = FView->font();
        // U+240A, the symbol for line feed, stands in for the whole control pictures block.
        FControlPictures = QFontMetrics(FFont).inFont(QChar(char16_t(0x240A)));
        FKnown = true;
    }
    return FControlPictures;
}

// The reference points into FLaid, so it holds only until the next call, which may insert or
// clear.
const QStaticText& TPacketListDelegate::Laid(const QString& text, const QFont& font) const {
    if (font != FLaidFont || FLaid.size() >= MaxLaidTexts) {
        FLaid.clear();
        FLaidFont = font;
    }
    auto it = FLaid.find(text);
    if (it == FLaid.end()) {
        QStaticText laid(text);
        // Without this, a text containing '<' could be taken for rich text.
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laying out with the cell's font now makes size() right when paint asks for the width.
        laid.prepare(QTransform(), font);
        it = FLaid.insert(text, laid);
    }
    return *it;
}

void TPacketListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString text = displayText(index.data(Qt::DisplayRole), option.locale);
    QStyle* style = option.widget ? option.widget->style() : FView->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
    // The last five columns hold byte texts; the raw bytes and the time are new in every row.
    const bool byteText = index.column() >= index.model()->columnCount() - ByteColumns;
    const QStaticText* laid = byteText ? &Laid(text, option.font) : nullptr;
    const int width = laid ? int(laid->size().width()) : option.fontMetrics.horizontalAdvance(text);
    // Decided before anything is drawn, so the base class paints the whole cell, background
    // included.
    if (width > room.width()) return QStyledItemDelegate::paint(painter, option, index);

    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    if (laid)
        painter->drawStaticText(
            QPointF(room.left(), room.top() + (room.height() - laid->size().height()) / 2), *laid);
    else
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the base part, with the rectangle, state and palette; the focus option's own
        // colour is set next.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}
