#pragma once

#include <QDialog>
#include <array>

#include "base/mathdefinition.h"
#include "scope/channels/mathslots.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TLiveScope;

// "Math channels": what M1 and M2 compute. For each, the operation from the list, its sources a
// and b among the six channels, the constants k and c, the moving average's n, the unit and the
// factor every result is multiplied by. "OK" applies both (each starts again, the integral at 0)
// and redraws; "Cancel" keeps what was there.
class TMathDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMathDialog(TLiveScope& scope, QWidget* parent = nullptr);

    // Fills the controls from the scope (channel names and definitions).
    void ShowDefinitions();
    // The definition the controls of math channel m describe.
    TMathDefinition DefinitionShown(int m) const;
    void SetDefinitionShown(int m, const TMathDefinition& definition);
    // "OK": the definitions go to the scope.
    void Apply();

    QComboBox* OperationComboBox(int m) const { return FRows[m].Operation; }
    QComboBox* SourceAComboBox(int m) const { return FRows[m].A; }
    QComboBox* SourceBComboBox(int m) const { return FRows[m].B; }
    QLineEdit* UnitEdit(int m) const { return FRows[m].Unit; }
    QLineEdit* FactorEdit(int m) const { return FRows[m].Factor; }

private:
    struct TRow {
        QLabel* Name = nullptr;
        QComboBox* Operation = nullptr;
        QComboBox* A = nullptr;
        QComboBox* B = nullptr;
        QLineEdit* K = nullptr;
        QLineEdit* C = nullptr;
        QLineEdit* Window = nullptr;
        QLineEdit* Unit = nullptr;
        QLineEdit* Factor = nullptr;
    };
    void EnableFor(int m);

    TLiveScope& FScope;
    std::array<TRow, NbMathChannels> FRows{};
};
