#include "board/ui/dataacquisitionpanel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "link/devicelink.h"
#include "widgets/setenabledtree.h"

namespace {

QPushButton* MakeButton(const QString& caption, const char* name, const QString& hint,
                        QWidget* parent, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

TDataAcquisitionPanel::TDataAcquisitionPanel(const TDeviceLink& link, QWidget* parent)
    : QGroupBox(QStringLiteral("Data Acquisition"), parent) {
    setObjectName(QStringLiteral("AcquisitionGroupBox"));
    resize(108, 170);

    const QRect startStop(8, 22, 92, 26);
    FStartBtn = MakeButton(QStringLiteral("Start"), "AcquisitionStartBtn",
                           QStringLiteral("Start acquiring data"), this, startStop);
    FStopBtn = MakeButton(QStringLiteral("Stop"), "AcquisitionStopBtn",
                          QStringLiteral("Stop acquiring data"), this, startStop);
    FStopBtn->hide();
    FSaveBtn =
        MakeButton(QStringLiteral("&Save"), "SaveAcquisitionBtn",
                   QStringLiteral("Save the data to a CSV file"), this, QRect(8, 56, 92, 26));

    FAcquireMemo = new QPlainTextEdit(this);
    FAcquireMemo->setObjectName(QStringLiteral("AcquireMemo"));
    FAcquireMemo->setAccessibleName(QStringLiteral("AcquireMemo"));
    FAcquireMemo->setGeometry(8, 22, 92, 60);
    FAcquireMemo->hide();

    FRecordBtn =
        MakeButton(QStringLiteral("Record..."), "RecordBtn",
                   QStringLiteral("Record every frame of the next acquisition to a CSV file"), this,
                   QRect(8, 90, 92, 26));
    FRecordLabel = new QLabel(this);
    FRecordLabel->setObjectName(QStringLiteral("RecordLabel"));
    FRecordLabel->setAccessibleDescription(QStringLiteral("Recording"));
    FRecordLabel->setWordWrap(true);
    FRecordLabel->setGeometry(8, 120, 92, 44);

    connect(&link, &TDeviceLink::linkGroupsEnabledChanged, this,
            [this](bool enabled) { SetEnabledTree(this, enabled); });
    connect(&link, &TDeviceLink::acquireMemoCleared, FAcquireMemo, &QPlainTextEdit::clear);
}
