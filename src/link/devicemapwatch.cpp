/*
 * Uses inotify to tell whether the folders and entries that port discovery reads may have changed.
 * The Watch calls register paths, and Changed empties the event queue and decides which events
 * matter. A reported change also forgets which paths were registered, so callers must make their
 * Watch calls again after it; repeated calls in between cost only a set lookup.
 */
#include "link/devicemapwatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <utility>

namespace {

constexpr unsigned NameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// Adds writes and attribute changes, which can alter an entry while its name stays the same.
constexpr unsigned ContentEvents = NameEvents | IN_MODIFY | IN_ATTRIB;
constexpr unsigned AncestorEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

QByteArray CleanPath(const QString& path) { return QFile::encodeName(QDir::cleanPath(path)); }

}  // namespace

TDeviceMapWatch::TDeviceMapWatch() : FFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

TDeviceMapWatch::~TDeviceMapWatch() {
    if (FFd >= 0) ::close(FFd);
}

void TDeviceMapWatch::WatchFolder(const QString& path) {
    const QByteArray clean = CleanPath(path);
    if (!FArmed.insert({clean, true}).second) return;
    // The folders above come first: if the folder does not exist yet, Add fails below and the
    // watch on its parent reports its creation.
    WatchAncestors(clean);
    Add(clean, ContentEvents, {});
}

void TDeviceMapWatch::WatchNames(const QString& path) {
    const QByteArray clean = CleanPath(path);
    if (!FArmed.insert({clean, false}).second) return;
    WatchAncestors(clean);
    Add(clean, NameEvents, {});
}

void TDeviceMapWatch::WatchEntry(const QString& path) {
    const QByteArray clean = CleanPath(path);
    if (FArmed.insert({clean, false}).second) WatchAncestors(clean);
}

// Each folder from the root down watches the one entry that leads to `path`, as far as the
// folders exist: the first missing one is noticed when it is created.
void TDeviceMapWatch::WatchAncestors(const QByteArray& path) {
    if (!path.startsWith('/')) return;
    QByteArray folder = "/";
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty()) continue;
        // For /run/user/x, "/" is watched for "run", "/run" for "user" and "/run/user" for "x". If
        // /run/user is missing, the walk ends there and the watch on "/run" sees it appear.
        if (!Add(folder, AncestorEvents, part)) return;
        if (!folder.endsWith('/')) folder += '/';
        folder += part;
    }
}

bool TDeviceMapWatch::Add(const QByteArray& path, unsigned mask, const QByteArray& name) {
    if (FFd < 0) return false;
    // Adding a folder twice yields the same descriptor, and without IN_MASK_ADD the later mask
    // would replace the earlier one.
    const int wd = ::inotify_add_watch(FFd, path.constData(), mask | IN_MASK_ADD | IN_ONLYDIR);
    if (wd < 0) return false;
    TWatched& watched = FWatches[wd];
    if (name.isEmpty())
        watched.all = true;
    else
        watched.names.insert(name);
    return true;
}

bool TDeviceMapWatch::Changed() {
    if (FFd < 0) return true;
    bool changed = std::exchange(FForced, false);
    alignas(struct inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(FFd, buffer, sizeof buffer);
        // The descriptor is non-blocking, so an empty queue ends the loop with -1 instead of
        // waiting.
        if (count <= 0) break;
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event) + event->len);
            // The kernel dropped events, so what they concerned is unknown and a change is
            // assumed.
            if (event->mask & IN_Q_OVERFLOW) {
                changed = true;
                continue;
            }
            const auto watched = FWatches.find(event->wd);
            if (watched == FWatches.end()) continue;
            // The kernel has removed this watch, for instance because the folder was deleted, so
            // its descriptor is no longer valid.
            if (event->mask & IN_IGNORED) {
                FWatches.erase(watched);
                changed = true;
            } else if (watched->second.all || event->len == 0 ||
                       watched->second.names.count(QByteArray(event->name))) {
                changed = true;
            }
        }
    }
    // The kernel watches stay; only the record of registered paths is emptied, so that the next
    // Watch calls reach folders created or replaced since.
    if (changed) FArmed.clear();
    return changed;
}
