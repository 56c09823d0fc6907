#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <set>
#include <utility>

// Tells whether anything the device map's candidates are made of may have changed since the last
// look: a folder's entries, or any folder on the way to it being created, removed or renamed. It
// reads an inotify(7) descriptor without waiting, so a change made before a detection attempt is
// always seen by that attempt. Without inotify it reports a change every time.
class TDeviceMapWatch {
public:
    TDeviceMapWatch();
    ~TDeviceMapWatch();
    TDeviceMapWatch(const TDeviceMapWatch&) = delete;
    TDeviceMapWatch& operator=(const TDeviceMapWatch&) = delete;

    bool Available() const { return FFd >= 0; }
    // Watches every entry of the folder (created, removed, renamed, written, attributes changed)
    // and the folder itself, and the folders above it for its path changing.
    void WatchFolder(const QString& path);
    // Watches for entries of the folder being created, removed or renamed, and the folders above.
    void WatchNames(const QString& path);
    // Watches for one entry being created, removed or renamed, and the folders above it; the
    // folder's other entries may come and go unseen.
    void WatchEntry(const QString& path);
    // True when something happened since the last call, or when a change was noted by hand.
    bool Changed();
    void NoteChange() { FForced = true; }

private:
    struct TWatched {
        bool all = false;            // every event counts
        std::set<QByteArray> names;  // only events about these entries count
    };
    bool Add(const QByteArray& path, unsigned mask, const QByteArray& name);
    void WatchAncestors(const QByteArray& path);

    int FFd = -1;
    bool FForced = false;
    std::map<int, TWatched> FWatches;
    // Paths watched since the last change was seen; after a change they are watched afresh, as a
    // folder may have been replaced.
    std::set<std::pair<QByteArray, bool>> FArmed;
};
