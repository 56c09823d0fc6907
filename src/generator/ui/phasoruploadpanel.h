#pragma once

#include <QGroupBox>

#include "generator/phasorupload.h"
#include "generator/waveentry.h"
#include "link/packetsender.h"
#include "widgets/updown.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The "Phasors" group of the function generator: the maximum harmonic to send and "Upload",
// which sends the phasors of harmonics 0 up to it from the workbench's phasor table to the board
// (0x62 packets). The panel reads the table through the cell function it is given, one row at a
// time as the upload reaches it. "Upload" is disabled while an upload runs.
class TPhasorUploadPanel : public QGroupBox {
    Q_OBJECT

public:
    // The table is read through phasorGrid (none: every cell reads empty).
    explicit TPhasorUploadPanel(TPacketSender& sender, PhasorGridCellFn phasorGrid = {},
                                QWidget* parent = nullptr);
    void SetPhasorGrid(PhasorGridCellFn phasorGrid) { FPhasorGrid = std::move(phasorGrid); }

    // FMaxHarmonic: 0 until a text has been accepted, then 1..25.
    double MaxHarmonic() const { return FMaxHarmonic.Value(); }
    bool Uploading() const { return FUploading; }

    void MaximumHarmonicEditChange();
    void MaximumHarmonicUpDownClick(TUDBtnType button);
    void PhasorUploadBtnClick();

private:
    void SetUploading(bool uploading);
    void UploadEnded(const TSendJob& job, TSendJob::TEnd end);

    TPacketSender& FSender;
    PhasorGridCellFn FPhasorGrid;
    TWaveEntry FMaxHarmonic{1, PhasorMaxHarmonicLimit, 1, 0};
    bool FUploading = false;

    QLabel* PhasorsMaximumHarmonicLabel = nullptr;
    QLineEdit* MaximumHarmonicEdit = nullptr;
    TUpDown* MaximumHarmonicUpDown = nullptr;
    QPushButton* PhasorUploadBtn = nullptr;
};
