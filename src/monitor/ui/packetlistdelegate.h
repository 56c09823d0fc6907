#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Draws the received list's texts with visible stand-ins for characters that draw nothing; the
// model keeps the texts as received.
//
// A list following the line is repainted with every batch, and five of its six columns hold one
// of about a thousand texts (a byte in one of four formats), so each of those is laid out once and
// kept as a QStaticText; a cell is a background and one text, without the style's per-cell
// layout. A text wider than its column falls back to the style, which elides it.
class TPacketListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPacketListDelegate(QWidget* view);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // Whether the view's font has the control pictures, looked up again only when it changes.
    bool ControlPictures() const;
    const QStaticText& Laid(const QString& text, const QFont& font) const;

    QWidget* FView;
    mutable QFont FFont;
    mutable bool FControlPictures = false;
    mutable bool FKnown = false;
    mutable QFont FLaidFont;
    mutable QHash<QString, QStaticText> FLaid;
};
