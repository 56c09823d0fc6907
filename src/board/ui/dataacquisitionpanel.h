#pragma once

#include <QGroupBox>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLinkDisplay;

// "Data Acquisition": Start and Stop (one place, one shown at a time), "&Save", and the hidden
// memo that buffers the lines of a saved file; enabled while the link has a port open. What the
// buttons do, and which of Start and Stop shows, belongs to the scope (TAcquisitionActions).
class TDataAcquisitionPanel : public QGroupBox {
    Q_OBJECT
public:
    TDataAcquisitionPanel(const TLinkDisplay& display, QWidget* parent);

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
