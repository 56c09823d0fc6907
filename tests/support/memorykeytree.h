#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "link/keytree.h"

// A key tree held in memory, for discovery shapes a machine's device map does not have (nested
// keys, values at several depths). Paths compare case-insensitively, as registry paths do.
class MemoryKeyTree : public TKeyTree {
public:
    // Adds the key and every missing key above it; sub-keys keep the order they were added in.
    void AddKey(const QString& path);
    void SetValue(const QString& path, const QString& name, const QString& data);

    bool KeyExists(const QString& path) const override;
    QStringList SubKeyNames(const QString& path) const override;
    bool ValueExists(const QString& path, const QString& name) const override;
    QString ReadString(const QString& path, const QString& name) const override;

private:
    struct Key {
        QStringList subKeys;
        QMap<QString, QString> values;  // by lower-case name
    };
    QMap<QString, Key> FKeys;  // by lower-case path; "" is the root
};
