/*
 * Keeps one current path and hands it to the tree with every query.
 */
#include "link/keytreereader.h"

#include "link/keytree.h"

TKeyTreeReader::TKeyTreeReader(const TKeyTree& tree) : FTree(tree) {}

bool TKeyTreeReader::OpenKeyReadOnly(const QString& key) {
    // From "Hardware", the key "DeviceMap" gives "Hardware\DeviceMap", while "\Hardware\" gives
    // "Hardware" from anywhere.
    QString path;
    if (key.startsWith(QLatin1Char('\\')))
        path = key.mid(1);
    else if (FCurrentPath.isEmpty())
        path = key;
    else
        path = FCurrentPath + QLatin1Char('\\') + key;
    while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    // The position is stored only after this check, so a failed open leaves later reads on the old
    // key.
    if (!FTree.KeyExists(path)) return false;
    FCurrentPath = path;
    return true;
}

void TKeyTreeReader::CloseKey() { FCurrentPath.clear(); }

QStringList TKeyTreeReader::GetKeyNames() const { return FTree.SubKeyNames(FCurrentPath); }

bool TKeyTreeReader::HasSubKeys() const { return !FTree.SubKeyNames(FCurrentPath).isEmpty(); }

bool TKeyTreeReader::ValueExists(const QString& name) const {
    return FTree.ValueExists(FCurrentPath, name);
}

QString TKeyTreeReader::ReadString(const QString& name) const {
    return FTree.ReadString(FCurrentPath, name);
}
