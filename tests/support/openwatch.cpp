/*
 * Watch adds files to a single inotify descriptor and remembers each path by its watch number;
 * Opened later drains the queued events and maps them back to paths. DescriptorsOpenOn stands
 * apart and needs no watch.
 */
#include "openwatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

OpenWatch::OpenWatch() : FFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

OpenWatch::~OpenWatch() {
    if (FFd >= 0) ::close(FFd);
}

bool OpenWatch::Watch(const QString& path) {
    if (FFd < 0) return false;
    const int wd = ::inotify_add_watch(FFd, QFile::encodeName(path).constData(), IN_OPEN);
    if (wd < 0) return false;
    FPaths[wd] = path;
    return true;
}

QStringList OpenWatch::Opened() {
    alignas(struct inotify_event) char buffer[4096];
    ssize_t count;
    // The descriptor is non-blocking, so read returns -1 once the queue is empty and the loop ends
    // instead of waiting.
    while (FFd >= 0 && (count = ::read(FFd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            // An event is a fixed header plus len name bytes, so the step to the next one varies.
            at += ssize_t(sizeof(struct inotify_event) + event->len);
            const auto path = FPaths.find(event->wd);
            if ((event->mask & IN_OPEN) && path != FPaths.end() && !FOpened.contains(path->second))
                FOpened << path->second;
        }
    }
    return FOpened;
}

int DescriptorsOpenOn(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target) ++count;
    return count;
}
