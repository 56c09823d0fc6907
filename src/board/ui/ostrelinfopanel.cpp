#include "board/ui/ostrelinfopanel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "board/packetdispatcher.h"
#include "link/devicelink.h"
#include "widgets/setenabledtree.h"

namespace {

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QLineEdit* MakeReadOnlyEdit(const char* name, QWidget* parent, const QRect& geometry) {
    auto* edit = new QLineEdit(QStringLiteral("---"), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

TOstrelInfoPanel::TOstrelInfoPanel(const TDeviceLink& link, const TPacketDispatcher& dispatcher,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Ostrel Info"), parent) {
    setObjectName(QStringLiteral("OstrelInfoGroupBox"));
    resize(108, 150);

    const QString versionHint = QStringLiteral("The Pellix version number");
    FVersionLabel =
        MakeLabel(QStringLiteral("Version"), "VersionLabel", this, QRect(8, 20, 92, 14));
    FVersionEdit = MakeReadOnlyEdit("VersionEdit", this, QRect(8, 36, 92, 22));
    FVersionLabel->setBuddy(FVersionEdit);
    FVersionLabel->setToolTip(versionHint);
    FVersionEdit->setToolTip(versionHint);

    // The board number has its place under the version, but is not shown.
    FOstrelNbLabel =
        MakeLabel(QStringLiteral("Number"), "OstrelNbLabel", this, QRect(8, 20, 92, 14));
    FOstrelNbEdit = MakeReadOnlyEdit("OstrelNbEdit", this, QRect(8, 36, 92, 22));
    FOstrelNbLabel->setBuddy(FOstrelNbEdit);
    FOstrelNbLabel->hide();
    FOstrelNbEdit->hide();

    FUsagePanel = new QFrame(this);
    FUsagePanel->setObjectName(QStringLiteral("UsagePanel"));
    FUsagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FUsagePanel->setGeometry(8, 66, 92, 76);
    FUsagePanel->setToolTip(QStringLiteral("Ostrel utilization"));
    MakeLabel(QStringLiteral("MCU Usage:"), "MCUUsageLabel", FUsagePanel, QRect(6, 4, 82, 16));
    FControlUtilization = MakeLabel(QStringLiteral("---"), "OstrelControlUtilizationLabel",
                                    FUsagePanel, QRect(14, 20, 74, 16));
    FControlUtilization->setAccessibleDescription(QStringLiteral("MCU Usage"));
    MakeLabel(QStringLiteral("USB Usage:"), "USBUsageLabel", FUsagePanel, QRect(6, 38, 82, 16));
    FPacketUtilization = MakeLabel(QStringLiteral("---"), "OstrelPacketUtilizationLabel",
                                   FUsagePanel, QRect(14, 54, 74, 16));
    FPacketUtilization->setAccessibleDescription(QStringLiteral("USB Usage"));

    connect(&link, &TDeviceLink::deviceInfoTextsChanged, this,
            [this](const QString&, const QString& boardNumber, const QString& version,
                   const QString& controlUtilization, const QString& packetUtilization) {
                ShowDeviceInfo(boardNumber, version, controlUtilization, packetUtilization);
            });
    connect(&link, &TDeviceLink::linkGroupsEnabledChanged, this,
            [this](bool enabled) { SetEnabledTree(this, enabled); });
    connect(
        &dispatcher, &TPacketDispatcher::boardNumberChanged, FOstrelNbEdit,
        [edit = FOstrelNbEdit](const QString&, const QString& number) { edit->setText(number); });
    connect(&dispatcher, &TPacketDispatcher::versionChanged, FVersionEdit, &QLineEdit::setText);
}

void TOstrelInfoPanel::ShowDeviceInfo(const QString& boardNumber, const QString& version,
                                      const QString& controlUtilization,
                                      const QString& packetUtilization) {
    FOstrelNbEdit->setText(boardNumber);
    FVersionEdit->setText(version);
    FControlUtilization->setText(controlUtilization);
    FPacketUtilization->setText(packetUtilization);
}
