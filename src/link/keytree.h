#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A read-only tree of keys holding named string values, addressed by paths whose parts are
// separated by backslashes ("Hardware\DeviceMap\SerialComm"). Port discovery walks such a tree;
// the program's provider is TLinuxDeviceMap, tests may build their own.
class TKeyTree {
public:
    virtual ~TKeyTree() = default;

    // True when the key at `path` can be opened. The empty path is the root and always exists.
    virtual bool KeyExists(const QString& path) const = 0;
    // Names of the direct sub-keys of the key at `path`, in the tree's own order.
    virtual QStringList SubKeyNames(const QString& path) const = 0;
    virtual bool ValueExists(const QString& path, const QString& name) const = 0;
    // The value's data as a string; empty when the value is missing or cannot be read.
    virtual QString ReadString(const QString& path, const QString& name) const = 0;

    // A number that stays the same for as long as nothing in the tree has changed, so what was
    // read from it still holds; different numbers are never reused. None: the tree cannot tell,
    // and must be read afresh every time.
    virtual std::optional<quint64> Revision() const { return std::nullopt; }
    // Asked just before a listed port is opened: false when the tree no longer vouches for it.
    virtual bool StillPresent(const QString& portName) const {
        (void)portName;
        return true;
    }
};
