#pragma once

#include <QStyledItemDelegate>

// Draws the received list's texts with visible stand-ins for characters that draw nothing; the
// model keeps the texts as received.
class TPacketListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPacketListDelegate(QWidget* view);

    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    QWidget* FView;
};
