#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons that step a whole-number position between a minimum and a maximum,
// for an edit beside it. Every step by the user (arrow button, Up/Down key) ends with Clicked,
// also when the position is already at its limit; positions set from code do not.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Position() const { return FPosition; }
    void SetPosition(int position);  // held inside the range
    int Minimum() const { return FMinimum; }
    int Maximum() const { return FMaximum; }
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);

    // One step up or down as by the user (nothing while disabled).
    void StepUp();
    void StepDown();

signals:
    void Clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* FUpButton;
    QToolButton* FDownButton;
    int FPosition = 0;
    int FMinimum = 0;
    int FMaximum = 100;
};
