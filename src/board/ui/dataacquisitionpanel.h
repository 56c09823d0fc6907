#pragma once

#include <QGroupBox>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Data Acquisition": Start and Stop (one place, one shown at a time), "&Save", and the hidden
// memo that buffers the lines of a saved file. The buttons' actions belong to the acquisition log;
// the board's mode reports switch them through ShowAcquisition.
class TDataAcquisitionPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TDataAcquisitionPanel(QWidget* parent);

    // Running: Stop shown, Start hidden, Save disabled. Stopped: the reverse.
    void ShowAcquisition(bool acquiring);

    QPushButton* AcquisitionStartBtn() const { return FStartBtn; }
    QPushButton* AcquisitionStopBtn() const { return FStopBtn; }
    QPushButton* SaveAcquisitionBtn() const { return FSaveBtn; }
    QPlainTextEdit* AcquireMemo() const { return FAcquireMemo; }
    // "Record...": chooses the file the next acquisition is recorded to; the label below it
    // tells the file, the rows and the size written.
    QPushButton* RecordBtn() const { return FRecordBtn; }
    QLabel* RecordLabel() const { return FRecordLabel; }

private:
    QPushButton* FStartBtn;
    QPushButton* FStopBtn;
    QPushButton* FSaveBtn;
    QPlainTextEdit* FAcquireMemo;
    QPushButton* FRecordBtn;
    QLabel* FRecordLabel;
};
