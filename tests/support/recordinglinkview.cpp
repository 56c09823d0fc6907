/*
 * Keeps a log of what a link reports, both as current values and as one ordered list of texts. The
 * link's status passes through the view's own TLinkDisplay, whose signals set the fields, while
 * state changes come straight from the link. Each handler stores its value and then appends to
 * calls, so the list shows how the two sources interleave.
 */
#include "recordinglinkview.h"

#include "link/devicelink.h"

namespace {

QString OnOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

QString StateName(TDeviceLink::TLinkState state) {
    switch (state) {
        case TDeviceLink::lsStarting:
            return QStringLiteral("starting");
        case TDeviceLink::lsSearching:
            return QStringLiteral("searching");
        case TDeviceLink::lsConnected:
            return QStringLiteral("connected");
        case TDeviceLink::lsLost:
            return QStringLiteral("lost");
    }
    // Reached only by a value outside the four cases above.
    return QStringLiteral("?");
}

}  // namespace

// Call it once per view: a second call would connect the display's handlers again, and each text
// would be logged twice.
void RecordingLinkView::Attach(TDeviceLink& link) {
    const TLinkDisplay* display = &FDisplay;
    QObject::connect(&link, &TDeviceLink::statusChanged, &FDisplay, &TLinkDisplay::ShowStatus);
    QObject::connect(display, &TLinkDisplay::commsPortTextChanged, [this](const QString& text) {
        commsPort = text;
        calls << QStringLiteral("port ") + text;
    });
    QObject::connect(display, &TLinkDisplay::packetModeTextChanged, [this](const QString& text) {
        packetMode = text;
        calls << QStringLiteral("mode ") + text;
    });
    QObject::connect(
        display, &TLinkDisplay::deviceInfoTextsChanged,
        [this](const QString& ostrel, const QString& boardNumber, const QString& version,
               const QString& controlUtilization, const QString& packetUtilization) {
            deviceInfo = {ostrel, boardNumber, version, controlUtilization, packetUtilization};
            // The five texts become one entry with four bars; an empty text still keeps its place
            // between them.
            calls << QStringLiteral("info ") + deviceInfo.join(QLatin1Char('|'));
        });
    // This handler captures the view but has no context object, so the view must outlive the
    // link's last state change.
    QObject::connect(&link, &TDeviceLink::stateChanged, [this](TDeviceLink::TLinkState now) {
        state = now;
        states << StateName(now);
        calls << QStringLiteral("state ") + StateName(now);
    });
    QObject::connect(display, &TLinkDisplay::linkGroupsEnabledChanged, [this](bool enabled) {
        groupsEnabled = enabled;
        calls << QStringLiteral("groups ") + OnOff(enabled);
    });
    QObject::connect(display, &TLinkDisplay::clockVisibleChanged, [this](bool visible) {
        clockVisible = visible;
        calls << QStringLiteral("clock ") + OnOff(visible);
    });
    QObject::connect(display, &TLinkDisplay::acquireMemoCleared, [this] {
        ++memoClears;
        calls << QStringLiteral("memo clear");
    });
    QObject::connect(display, &TLinkDisplay::detectingProgressShown, [this](int position) {
        progressVisible = true;
        progressPosition = position;
        calls << QStringLiteral("progress %1").arg(position);
    });
    QObject::connect(display, &TLinkDisplay::detectingProgressHidden, [this] {
        progressVisible = false;
        // Back to the initial 0, so after position 40 no stale 40 remains.
        progressPosition = 0;
        calls << QStringLiteral("progress hidden");
    });
    QObject::connect(display, &TLinkDisplay::baudRateShown, [this](int baudRate) {
        baudItem = QString::number(baudRate);
        calls << QStringLiteral("baud ") + baudItem;
    });
}
