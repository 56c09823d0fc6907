#include "keytreereader.h"

#include "keytree.h"

KeyTreeReader::KeyTreeReader(const KeyTree& tree) : FTree(tree) {}

bool KeyTreeReader::OpenKeyReadOnly(const QString& key) {
    QString path;
    if (key.startsWith(QLatin1Char('\\')))
        path = key.mid(1);
    else if (FCurrentPath.isEmpty())
        path = key;
    else
        path = FCurrentPath + QLatin1Char('\\') + key;
    while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    if (!FTree.KeyExists(path)) return false;
    FCurrentPath = path;
    return true;
}

void KeyTreeReader::CloseKey() { FCurrentPath.clear(); }

QStringList KeyTreeReader::GetKeyNames() const { return FTree.SubKeyNames(FCurrentPath); }

bool KeyTreeReader::HasSubKeys() const { return !FTree.SubKeyNames(FCurrentPath).isEmpty(); }

bool KeyTreeReader::ValueExists(const QString& name) const {
    return FTree.ValueExists(FCurrentPath, name);
}

QString KeyTreeReader::ReadString(const QString& name) const {
    return FTree.ReadString(FCurrentPath, name);
}
