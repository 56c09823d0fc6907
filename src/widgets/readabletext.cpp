/*
 * Keeps a control's text colour readable by giving the control a hidden child that holds the
 * wanted colour and filters the control's events. SetReadableTextColor creates, updates or deletes
 * that child. On each relevant event the child asks BackgroundOf what lies behind the control and
 * writes a new text colour into its palette, for each colour group separately.
 */
#include "widgets/readabletext.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

#include "widgets/readablecolor.h"

namespace {

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

// The colour the style fills a tab widget's pane with, read off a small pane it draws.
QColor PaneColor(const QTabWidget& tabs, QPalette::ColorGroup group) {
    constexpr int Side = 24;
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&tabs);
    option.palette.setCurrentColorGroup(group);
    option.rect = QRect(0, 0, Side, Side);
    QImage pane(Side, Side, QImage::Format_RGB32);
    // A style may draw only the border of the pane; the middle then keeps the window colour.
    pane.fill(option.palette.color(group, QPalette::Window));
    QPainter painter(&pane);
    tabs.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, &tabs);
    painter.end();
    return pane.pixelColor(Side / 2, Side / 2);
}

// Keeps a control's text colour readable: a child of the control that watches its events.
class TTextColorKeeper : public QObject {
public:
    // The control owns its keeper as a QObject child, so the reference to the control holds for as
    // long as events arrive.
    TTextColorKeeper(QWidget& control, const QColor& color)
        : QObject(&control), FControl(control), FColor(color) {
        control.installEventFilter(this);
    }

    const QColor& Color() const { return FColor; }

    void SetColor(const QColor& color) {
        FColor = color;
        Apply();
    }

    void Apply() {
        // Setting the palette below sends the control a PaletteChange, which comes back here
        // through the event filter; the flag ends that loop.
        if (FApplying) return;
        FApplying = true;
        QPalette palette;  // the text colour is the control's own, the rest it inherits
        for (QPalette::ColorGroup group : Groups) {
            const QColor background = BackgroundOf(FControl, group);
            palette.setColor(
                group, QPalette::WindowText,
                IsDarkBackground(background) ? ReadableOn(FColor, background) : FColor);
        }
        FControl.setPalette(palette);
        FApplying = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
            case QEvent::ParentChange:
            case QEvent::Show:
                Apply();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& FControl;
    QColor FColor;
    bool FApplying = false;
};

// Looks at direct children only. The keeper class has no Q_OBJECT, hence dynamic_cast and not
// qobject_cast.
TTextColorKeeper* KeeperOf(QWidget& control) {
    for (QObject* child : control.children())
        if (auto* keeper = dynamic_cast<TTextColorKeeper*>(child)) return keeper;
    return nullptr;
}

}  // namespace

void SetReadableTextColor(QWidget& control, const QColor& color) {
    TTextColorKeeper* keeper = KeeperOf(control);
    if (!color.isValid()) {
        // Deleted before the palette is reset: a living keeper would answer the PaletteChange by
        // putting its colour back. With no keeper, deleting null does nothing.
        delete keeper;
        control.setPalette(QPalette());
        return;
    }
    if (!keeper)
        (new TTextColorKeeper(control, color))->Apply();
    else if (keeper->Color() != color)
        keeper->SetColor(color);
}

QColor BackgroundOf(const QWidget& control, QPalette::ColorGroup group) {
    const QWidget* inner = nullptr;
    // The walk goes outwards, with inner one step behind w: the child of w through which the
    // control was reached, null at the control itself.
    for (const QWidget* w = &control; w; inner = w, w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(group, w->backgroundRole());
        // A tab widget draws its pages on its pane; its bar and corners stand beside it.
        const auto* tabs = qobject_cast<const QTabWidget*>(w);
        // Only a control reached through the page stack stands on the pane; one in the tab bar or
        // a corner goes on to the parent.
        if (tabs && !tabs->documentMode() && qobject_cast<const QStackedWidget*>(inner))
            return PaneColor(*tabs, group);
    }
    return control.palette().color(group, QPalette::Window);
}
