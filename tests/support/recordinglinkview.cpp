#include "recordinglinkview.h"

namespace {

QString OnOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

void RecordingLinkView::SetCommsPortText(const QString& text) {
    commsPort = text;
    calls << QStringLiteral("port ") + text;
}

void RecordingLinkView::SetPacketModeText(const QString& text) {
    packetMode = text;
    calls << QStringLiteral("mode ") + text;
}

void RecordingLinkView::SetDeviceInfoTexts(const QString& ostrel, const QString& boardNumber,
                                           const QString& version,
                                           const QString& controlUtilization,
                                           const QString& packetUtilization) {
    deviceInfo = {ostrel, boardNumber, version, controlUtilization, packetUtilization};
    calls << QStringLiteral("info ") + deviceInfo.join(QLatin1Char('|'));
}

void RecordingLinkView::SetPagesVisible(bool visible) {
    pagesVisible = visible;
    calls << QStringLiteral("pages ") + OnOff(visible);
}

void RecordingLinkView::SetLinkGroupsEnabled(bool enabled) {
    groupsEnabled = enabled;
    calls << QStringLiteral("groups ") + OnOff(enabled);
}

void RecordingLinkView::SetClockVisible(bool visible) {
    clockVisible = visible;
    calls << QStringLiteral("clock ") + OnOff(visible);
}

void RecordingLinkView::ClearAcquireMemo() {
    ++memoClears;
    calls << QStringLiteral("memo clear");
}

void RecordingLinkView::ShowDetectingProgress(int position) {
    progressVisible = true;
    progressPosition = position;
    calls << QStringLiteral("progress %1").arg(position);
}

void RecordingLinkView::HideDetectingProgress() {
    progressVisible = false;
    progressPosition = 0;
    calls << QStringLiteral("progress hidden");
}

void RecordingLinkView::SelectBaudRateItem(const QString& text) {
    baudItem = text;
    calls << QStringLiteral("baud ") + text;
}
