/*
 * Shows the frame rate's warning text as a strip across the top of its parent, and hides the strip
 * when the text is empty. It lies in no layout, so it watches the parent's resize events to follow
 * its width.
 */
#include "scope/ui/frameratenotice.h"

#include <QEvent>

#include "scope/intake/framerate.h"

namespace {

// A warning strip: dark text on a pale amber, whatever the desktop's palette.
constexpr char NoticeStyle[] =
    "QLabel { background-color: rgba(255, 236, 179, 235); color: #3e2700;"
    " border-bottom: 1px solid #b28704; padding: 3px 6px; }";

}  // namespace

TFrameRateNotice::TFrameRateNotice(const TFrameRate& rate, QWidget* screens)
    : QLabel(screens), FRate(rate) {
    setObjectName("FrameRateNotice");
    setWordWrap(true);
    setStyleSheet(QLatin1String(NoticeStyle));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    screens->installEventFilter(this);
    connect(&FRate, &TFrameRate::changed, this, &TFrameRateNotice::ShowRate);
    ShowRate();
}

void TFrameRateNotice::ShowRate() {
    const QString text = FRate.WarningText();
    setText(text);
    setVisible(!text.isEmpty());
    if (isVisible()) {
        FitToScreens();
        raise();
    }
}

bool TFrameRateNotice::eventFilter(QObject* watched, QEvent* event) {
    // The event is looked at and passed on, so the parent still handles its own resize.
    if (watched == parent() && event->type() == QEvent::Resize) FitToScreens();
    return QLabel::eventFilter(watched, event);
}

void TFrameRateNotice::FitToScreens() {
    const int width = parentWidget()->width();
    // Wrapped text needs more lines in a narrower strip, so the height is worked out from the
    // width.
    setGeometry(0, 0, width, heightForWidth(width));
}
