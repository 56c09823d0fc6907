#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>

// Sees every open of a few files, however short: an inotify IN_OPEN watch on each. Files that
// only the test and the code under test reach make it certain who opened them.
class OpenWatch {
public:
    OpenWatch();
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // False when the file cannot be watched.
    bool Watch(const QString& path);
    // The watched files opened since they were watched, each once, in the order first opened.
    QStringList Opened();

private:
    int FFd = -1;
    std::map<int, QString> FPaths;
    QStringList FOpened;
};

// How many of this process's file descriptors lead to path (by /proc/self/fd).
int DescriptorsOpenOn(const QString& path);
