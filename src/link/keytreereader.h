#pragma once

#include <QString>
#include <QStringList>

class TKeyTree;

// Walks a TKeyTree the way a registry accessor does: it is positioned on one key at a time, opens
// keys relative to that key (or from the root when the path begins with a backslash) and can be
// closed back to the root.
class TKeyTreeReader {
public:
    explicit TKeyTreeReader(const TKeyTree& tree);

    // Moves to `key` when it exists; otherwise stays where it is and returns false.
    bool OpenKeyReadOnly(const QString& key);
    // Back to the root.
    void CloseKey();

    // Path of the current key without a leading backslash; empty at the root.
    QString CurrentPath() const { return FCurrentPath; }
    QStringList GetKeyNames() const;
    bool HasSubKeys() const;
    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name) const;

private:
    const TKeyTree& FTree;
    QString FCurrentPath;
};
