#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;
class TPhasorWorkbench;

// The "Edit Phasor" group of the phasor editor: the harmonic of the table's current row (not
// editable), its magnitude and angle, and "&Update", which commits the three texts into that row
// and the phasor records. The program's own texts (a selected row, an entered phasor) appear in
// the edits as the workbench writes them.
class TPhasorEditPanel : public QGroupBox {
    Q_OBJECT

public:
    TPhasorEditPanel(TPhasorWorkbench& workbench, QWidget* parent = nullptr);

    QLineEdit* HarmonicEdit() const { return FHarmonicEdit; }
    QLineEdit* MagnitudeEdit() const { return FMagnitudeEdit; }
    QLineEdit* AngleEdit() const { return FAngleEdit; }
    QPushButton* PhasorUpdateBtn() const { return FPhasorUpdateBtn; }

    void PhasorUpdateBtnClick();

private:
    void ShowEditTexts();
    void EditsChanged();

    TPhasorWorkbench& FWorkbench;
    QLineEdit* FHarmonicEdit = nullptr;
    QLineEdit* FMagnitudeEdit = nullptr;
    QLineEdit* FAngleEdit = nullptr;
    QPushButton* FPhasorUpdateBtn = nullptr;
};
