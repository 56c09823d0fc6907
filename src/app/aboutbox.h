#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the program's picture at the left; at the right its name, version, a notice
// with the licence, and its maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);

    QLabel* AboutName() const { return FAboutName; }
    QLabel* AboutName2() const { return FAboutName2; }
    QLabel* AboutVersion() const { return FAboutVersion; }
    QLabel* AboutNotice() const { return FNotice; }
    QPushButton* AboutOKBtn() const { return FAboutOKBtn; }

private:
    QLabel* FAboutName;
    QLabel* FAboutName2;
    QLabel* FAboutVersion;
    QLabel* FNotice;
    QLabel* FMaker;
    QPushButton* FAboutOKBtn;
};
