#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TSetupFile;

// Reads the values of a setup, each checked against what its control takes. A key that is missing
// reads as nothing (the control keeps its value); a value of the wrong kind reads as nothing too
// and keeps the first such fault, naming its line, in Error().
class TSetupReader {
public:
    explicit TSetupReader(const TSetupFile& file) : FFile(file) {}

    bool Has(const QString& section, const QString& key) const;
    bool Failed() const { return !FError.isEmpty(); }
    // "line 12: ..."
    const QString& Error() const { return FError; }

    std::optional<QString> Text(const QString& section, const QString& key);
    // A number with a point (or the user's decimal separator), finite.
    std::optional<double> Number(const QString& section, const QString& key);
    // "1" or "0" (any whole number other than 0 is true).
    std::optional<bool> Flag(const QString& section, const QString& key);
    // One of items, compared without regard to case or the spaces around it; returns its index.
    std::optional<int> Item(const QString& section, const QString& key, const QStringList& items);
    // A whole number; one outside first..last is held at the nearer end, as a list holds it.
    std::optional<int> Whole(const QString& section, const QString& key, int first, int last);
    // A colour as "#rrggbb".
    std::optional<QString> Color(const QString& section, const QString& key);

    // Keeps a fault of the key's value that only its reader can see.
    void Fail(const QString& section, const QString& key, const QString& why);

private:
    std::optional<QString> Raw(const QString& section, const QString& key) const;

    const TSetupFile& FFile;
    QString FError;
};
