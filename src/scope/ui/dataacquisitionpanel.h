#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLinkDisplay;
class TLiveScope;

// "Data Acquisition": Start and Stop (one place, one shown at a time), "&Save", the hidden memo
// that buffers the lines of a saved file, and "Record..." with the label under it telling the
// recording's file, rows and size. Start and Stop switch the board's streaming through the scope's
// acquisition log; which of them shows follows the acquisition state, whether the buttons or the
// board's reports set it. "&Save" writes the CSV file of what the scope shows; "Record..." chooses
// the file the next acquisition is recorded to, and is disabled while a recording runs. The group
// is enabled while the link has a port open.
class TDataAcquisitionPanel : public QGroupBox {
    Q_OBJECT
public:
    TDataAcquisitionPanel(TLiveScope& scope, const TLinkDisplay& display, QWidget* parent);

    void AcquisitionStartBtnClick();
    void AcquisitionStopBtnClick();
    void SaveAcquisitionBtnClick();
    void RecordBtnClick();

    // Running: Stop shown, Start hidden, Save disabled; stopped: the reverse.
    void ShowAcquisition(bool acquiring);

    // Replace the save dialogs of "&Save" and "Record..." (tests): each returns the chosen file,
    // empty when cancelled.
    void SetSaveFileChooser(std::function<QString()> chooser) { FChooseSave = std::move(chooser); }
    void SetRecordFileChooser(std::function<QString()> chooser) {
        FChooseRecord = std::move(chooser);
    }

    QPushButton* AcquisitionStartBtn() const { return FStartBtn; }
    QPushButton* AcquisitionStopBtn() const { return FStopBtn; }
    QPushButton* SaveAcquisitionBtn() const { return FSaveBtn; }
    QPlainTextEdit* AcquireMemo() const { return FAcquireMemo; }
    QPushButton* RecordBtn() const { return FRecordBtn; }
    QLabel* RecordLabel() const { return FRecordLabel; }

private:
    void BuildControls();
    void ShowRecordStatus(const QString& text);

    TLiveScope& FScope;
    QPushButton* FStartBtn;
    QPushButton* FStopBtn;
    QPushButton* FSaveBtn;
    QPlainTextEdit* FAcquireMemo;
    QPushButton* FRecordBtn;
    QLabel* FRecordLabel;
    std::function<QString()> FChooseSave;
    std::function<QString()> FChooseRecord;
};
