#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QWidget;

// The controls a setup locks: shown disabled, with the tooltip "locked by the setup", until the
// lock is lifted. A name is a group ("Generator", "Vertical", "Timebase", "Trigger", "Graph",
// "Measure", "Workbench", "Packets") or the name of any control of the window. A group is locked
// by disabling its parts, so that whatever enables or disables the group itself (the generator
// follows the board) keeps doing so, and the group is as its owner wants it once unlocked.
class TSetupLock {
public:
    static const QString LockedToolTip;  // "locked by the setup"

    // Locks the named controls under root (after lifting a lock before); unknown names are passed
    // over.
    void Lock(QWidget& root, const QStringList& names);
    // Disables the locked controls again, after something enabled them (a board found).
    void Reapply();
    // Gives every locked control back its own state and tooltips.
    void Unlock();
    bool Locked() const { return !FLocked.empty(); }
    const QStringList& Names() const { return FNames; }

private:
    struct TLocked {
        QPointer<QWidget> Control;
        bool WasDisabled = false;  // disabled by its owner before the lock
    };
    std::vector<TLocked> FLocked;
    std::vector<std::pair<QPointer<QWidget>, QString>> FToolTips;
    QStringList FNames;
};
