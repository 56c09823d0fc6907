#pragma once

#include <QString>
#include <QStringList>

#include "link/linkview.h"

// A TLinkView that keeps what it was told: the state a window would show, and every call in
// order.
class RecordingLinkView : public TLinkView {
public:
    void SetCommsPortText(const QString& text) override;
    void SetPacketModeText(const QString& text) override;
    void SetDeviceInfoTexts(const QString& ostrel, const QString& boardNumber,
                            const QString& version, const QString& controlUtilization,
                            const QString& packetUtilization) override;
    void SetPagesVisible(bool visible) override;
    void SetLinkGroupsEnabled(bool enabled) override;
    void SetClockVisible(bool visible) override;
    void ClearAcquireMemo() override;
    void ShowDetectingProgress(int position) override;
    void HideDetectingProgress() override;
    void SelectBaudRateItem(const QString& text) override;

    QStringList calls;
    QString commsPort = QStringLiteral("Comms port: Auto");
    QString packetMode = QStringLiteral("Comms mode: ---");
    QStringList deviceInfo = {QStringLiteral("Ostrel: Detecting")};
    bool pagesVisible = true;
    bool groupsEnabled = true;
    bool clockVisible = true;
    int memoClears = 0;
    bool progressVisible = false;
    int progressPosition = 0;
    QString baudItem;
};
