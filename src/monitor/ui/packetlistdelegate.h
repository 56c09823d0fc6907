#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Draws the received list's texts with visible stand-ins for characters that draw nothing; the
// model keeps the texts as received.
class TPacketListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPacketListDelegate(QWidget* view);

    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    // Whether the view's font has the control pictures, looked up again only when it changes.
    bool ControlPictures() const;

    QWidget* FView;
    mutable QFont FFont;
    mutable bool FControlPictures = false;
    mutable bool FKnown = false;
};
