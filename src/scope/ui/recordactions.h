#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;
class TAcquisitionRecorder;

// What "Record..." does: asks for the CSV file the next acquisition is recorded to, and keeps
// the label under it telling the file, the rows and the size written. The button is disabled
// while a recording runs.
class TRecordActions : public QObject {
    Q_OBJECT
public:
    TRecordActions(QPushButton* recordButton, QLabel* statusLabel, TAcquisitionRecorder& recorder,
                   QWidget* owner);

    void RecordBtnClick();

    // Replaces the save dialog (tests): returns the chosen file, empty when cancelled.
    void SetFileChooser(std::function<QString()> chooser) { FChooseFile = std::move(chooser); }

private:
    QString ChooseFile();
    void ShowStatus(const QString& text);

    QPushButton* FButton;
    QLabel* FLabel;
    TAcquisitionRecorder& FRecorder;
    QWidget* FOwner;
    std::function<QString()> FChooseFile;
};
