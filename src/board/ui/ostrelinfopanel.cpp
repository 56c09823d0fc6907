/*
 * Builds the group box that shows the board's version and usage figures as plain texts set from
 * signals. Two sources feed it: TLinkDisplay sends all the texts in one signal, while
 * TPacketDispatcher sends single changes of the board number and the version. Both write into the
 * same edits, so the latest signal wins; the usage labels follow the display alone. The
 * constructor makes the connections, so an owner has nothing to call afterwards.
 */
#include "board/ui/ostrelinfopanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "board/linkdisplay.h"
#include "board/packetdispatcher.h"
#include "widgets/readonlyfield.h"
#include "widgets/setenabledtree.h"

namespace {

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The edit reads "---" until the first signal brings a text.
QLineEdit* MakeReadOnlyEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(QStringLiteral("---"), parent);
    edit->setObjectName(QLatin1String(name));
    MakeReadOnlyField(*edit);
    return edit;
}

// Values sit under their captions, indented a little.
constexpr int ValueIndent = 8;

}  // namespace

TOstrelInfoPanel::TOstrelInfoPanel(const TLinkDisplay& display, const TPacketDispatcher& dispatcher,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Ostrel Info"), parent) {
    setObjectName(QStringLiteral("OstrelInfoGroupBox"));

    const QString versionHint = QStringLiteral("The Pellix version number");
    FVersionLabel = MakeLabel(QStringLiteral("Version"), "VersionLabel", this);
    FVersionEdit = MakeReadOnlyEdit("VersionEdit", this);
    FVersionLabel->setBuddy(FVersionEdit);
    FVersionLabel->setToolTip(versionHint);
    FVersionEdit->setToolTip(versionHint);

    // The board number has its place under the version, but is not shown.
    FOstrelNbLabel = MakeLabel(QStringLiteral("Number"), "OstrelNbLabel", this);
    FOstrelNbEdit = MakeReadOnlyEdit("OstrelNbEdit", this);
    FOstrelNbLabel->setBuddy(FOstrelNbEdit);
    FOstrelNbLabel->hide();
    FOstrelNbEdit->hide();

    // The usage labels are children of this frame. They have no tool tip of their own, so Qt falls
    // back to the frame's.
    FUsagePanel = new QFrame(this);
    FUsagePanel->setObjectName(QStringLiteral("UsagePanel"));
    FUsagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FUsagePanel->setToolTip(QStringLiteral("Ostrel utilization"));
    QLabel* mcu = MakeLabel(QStringLiteral("MCU Usage:"), "MCUUsageLabel", FUsagePanel);
    FControlUtilization =
        MakeLabel(QStringLiteral("---"), "OstrelControlUtilizationLabel", FUsagePanel);
    FControlUtilization->setAccessibleDescription(QStringLiteral("MCU Usage"));
    QLabel* usb = MakeLabel(QStringLiteral("USB Usage:"), "USBUsageLabel", FUsagePanel);
    FPacketUtilization =
        MakeLabel(QStringLiteral("---"), "OstrelPacketUtilizationLabel", FUsagePanel);
    FPacketUtilization->setAccessibleDescription(QStringLiteral("USB Usage"));
    auto* usage = new QGridLayout(FUsagePanel);
    usage->setContentsMargins(6, 4, 4, 4);
    usage->setVerticalSpacing(2);
    usage->setColumnMinimumWidth(0, ValueIndent);
    // Captions span both columns while values sit in column 1 only, so a value starts at least
    // ValueIndent (8 pixels) to the right of its caption.
    usage->addWidget(mcu, 0, 0, 1, 2);
    usage->addWidget(FControlUtilization, 1, 1);
    usage->addWidget(usb, 2, 0, 1, 2);
    usage->addWidget(FPacketUtilization, 3, 1);

    // The number, when shown, takes the place of the version.
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(2);
    // Two widgets may share a cell here because a hidden widget takes no room in a Qt layout.
    // Whoever shows the number pair must hide the version pair first, or they are drawn over each
    // other.
    layout->addWidget(FVersionLabel, 0, 0);
    layout->addWidget(FOstrelNbLabel, 0, 0);
    layout->addWidget(FVersionEdit, 1, 0);
    layout->addWidget(FOstrelNbEdit, 1, 0);
    // Row 2 holds no widget; it is the 6 pixel gap above the usage frame.
    layout->setRowMinimumHeight(2, 6);
    layout->addWidget(FUsagePanel, 3, 0);

    // The first text of the signal is the title, which TTitlePanel shows, so it is skipped here.
    connect(&display, &TLinkDisplay::deviceInfoTextsChanged, this,
            [this](const QString&, const QString& boardNumber, const QString& version,
                   const QString& controlUtilization, const QString& packetUtilization) {
                ShowDeviceInfo(boardNumber, version, controlUtilization, packetUtilization);
            });
    connect(&display, &TLinkDisplay::linkGroupsEnabledChanged, this,
            [this](bool enabled) { SetEnabledTree(this, enabled); });
    // The edit is the context object as well as the captured pointer: Qt drops the connection when
    // the edit is destroyed, so the lambda cannot run with a dangling pointer.
    connect(
        &dispatcher, &TPacketDispatcher::boardNumberChanged, FOstrelNbEdit,
        [edit = FOstrelNbEdit](const QString&, const QString& number) { edit->setText(number); });
    connect(&dispatcher, &TPacketDispatcher::versionChanged, FVersionEdit, &QLineEdit::setText);
}

// Writes the four texts as they come, empty ones included. Nothing is parsed or stored, so the
// widgets hold the panel's only copy.
void TOstrelInfoPanel::ShowDeviceInfo(const QString& boardNumber, const QString& version,
                                      const QString& controlUtilization,
                                      const QString& packetUtilization) {
    FOstrelNbEdit->setText(boardNumber);
    FVersionEdit->setText(version);
    FControlUtilization->setText(controlUtilization);
    FPacketUtilization->setText(packetUtilization);
}
