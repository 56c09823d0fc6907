/*
 * Disables chosen parts of a window and keeps what is needed to undo it. Lock records the states
 * and tooltips before Reapply disables the parts; Unlock restores them and empties the records.
 * The pointers are guarded, so widgets destroyed meanwhile are passed over.
 */
#include "setup/ui/setuplock.h"

#include <QWidget>
#include <array>

const QString TSetupLock::LockedToolTip = QStringLiteral("locked by the setup");

namespace {

constexpr std::array<std::pair<const char*, const char*>, 8> Groups{{
    {"Generator", "OstrelFGGroupBox"},
    {"Vertical", "VerticalGroupBox"},
    {"Timebase", "TimebaseGroupBox"},
    {"Trigger", "TriggerGroupBox"},
    {"Graph", "GraphGroupBox"},
    {"Measure", "MeasureGroupBox"},
    {"Workbench", "PhasorsTabArea"},
    {"Packets", "ReceivedGroupBox"},
}};

// A name outside the table is returned unchanged and serves as an object name, which findChild
// matches with case.
QString ObjectNameOf(const QString& name) {
    for (const auto& [group, object] : Groups)
        if (name.compare(QLatin1String(group), Qt::CaseInsensitive) == 0)
            return QLatin1String(object);
    return name;
}

}  // namespace

void TSetupLock::Lock(QWidget& root, const QStringList& names) {
    // The old lock goes first, or its disabled state and tooltip would be recorded as the
    // controls' own.
    Unlock();
    FNames = names;
    for (const QString& name : names) {
        QWidget* control = root.findChild<QWidget*>(ObjectNameOf(name.trimmed()));
        if (!control) continue;
        QList<QWidget*> parts = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (parts.isEmpty()) parts << control;
        // WA_ForceDisabled marks a widget disabled itself, not merely through its parent.
        // Disabling waits for Reapply, so a part named twice records its true state both times.
        for (QWidget* part : parts)
            FLocked.push_back({part, part->testAttribute(Qt::WA_ForceDisabled)});
        // The tooltip shows wherever the pointer rests on the locked control.
        QList<QWidget*> widgets = control->findChildren<QWidget*>();
        widgets.prepend(control);
        for (QWidget* widget : widgets) {
            FToolTips.emplace_back(widget, widget->toolTip());
            widget->setToolTip(LockedToolTip);
        }
    }
    Reapply();
}

void TSetupLock::Reapply() {
    for (const TLocked& locked : FLocked)
        if (locked.Control) locked.Control->setEnabled(false);
}

void TSetupLock::Unlock() {
    // Backwards, so that a control locked twice gets its own tooltip back.
    for (auto it = FToolTips.rbegin(); it != FToolTips.rend(); ++it)
        if (it->first) it->first->setToolTip(it->second);
    for (const TLocked& locked : FLocked)
        if (locked.Control) locked.Control->setEnabled(!locked.WasDisabled);
    FLocked.clear();
    FToolTips.clear();
    FNames.clear();
}
