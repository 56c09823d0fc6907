#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class TAcquisitionLog;
class TAcquisitionState;

// The buttons of the "Data Acquisition" group, as the window lays them out.
struct TAcquisitionButtons {
    QPushButton* Start = nullptr;  // AcquisitionStartBtn "Start"
    QPushButton* Stop = nullptr;   // AcquisitionStopBtn "Stop", same place, hidden while stopped
    QPushButton* Save = nullptr;   // SaveAcquisitionBtn "&Save"
};

// What the "Data Acquisition" buttons do: Start and Stop switch the board's streaming, "&Save" asks
// for a file name and writes the CSV file. Which of Start and Stop shows follows the acquisition
// state, whether the buttons or the board's reports set it. The window owns the buttons; this
// object connects to them and lives as long as they do (it is their parent's child).
class TAcquisitionActions : public QObject {
    Q_OBJECT
public:
    TAcquisitionActions(TAcquisitionButtons buttons, TAcquisitionLog& log,
                        const TAcquisitionState& acquisition, QWidget* owner);

    void AcquisitionStartBtnClick();
    void AcquisitionStopBtnClick();
    void SaveAcquisitionBtnClick();

    // Running: Stop shown, Start hidden, Save disabled; stopped: the reverse.
    void ShowAcquisition(bool acquiring);

    // Replaces the save dialog (tests): returns the chosen file, empty when cancelled.
    void SetFileChooser(std::function<QString()> chooser) { FChooseFile = std::move(chooser); }

private:
    QString ChooseFile();

    TAcquisitionButtons FButtons;
    TAcquisitionLog& FLog;
    QWidget* FOwner;
    std::function<QString()> FChooseFile;
};
