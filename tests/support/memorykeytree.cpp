/*
 * Keeps a key tree in one flat map under lower-cased full paths, so lookups ignore case while
 * subKeys keeps the spelling first added. SetValue creates missing keys through AddKey; reads of
 * unknown paths give empty results.
 */
#include "memorykeytree.h"

void MemoryKeyTree::AddKey(const QString& path) {
    QString current;
    FKeys[QString()];
    for (const QString& part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const QString parent = current.toLower();
        current = current.isEmpty() ? part : current + QLatin1Char('\\') + part;
        // Adding "Soft\App" lists "Soft" under the root and "App" under "soft"; adding "SOFT\app"
        // later changes nothing.
        if (!FKeys.contains(current.toLower())) {
            FKeys[current.toLower()];
            FKeys[parent].subKeys << part;
        }
    }
}

void MemoryKeyTree::SetValue(const QString& path, const QString& name, const QString& data) {
    AddKey(path);
    FKeys[path.toLower()].values[name.toLower()] = data;
}

bool MemoryKeyTree::KeyExists(const QString& path) const {
    return path.isEmpty() || FKeys.contains(path.toLower());
}

QStringList MemoryKeyTree::SubKeyNames(const QString& path) const {
    return FKeys.value(path.toLower()).subKeys;
}

bool MemoryKeyTree::ValueExists(const QString& path, const QString& name) const {
    return FKeys.value(path.toLower()).values.contains(name.toLower());
}

QString MemoryKeyTree::ReadString(const QString& path, const QString& name) const {
    return FKeys.value(path.toLower()).values.value(name.toLower());
}
