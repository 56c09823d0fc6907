#pragma once

#include <QWidget>

class QToolButton;

// Which arrow of an up-down made a step.
enum TUDBtnType { btNext, btPrev };

// An up-down spinner: a pair of arrows that sits beside a separate edit (its associate). It keeps
// a whole-number position between Min and Max; each arrow click (held down: repeated) or Up/Down
// key in the associate moves it by one and emits Click. At a limit it does not move and emits
// nothing. The spinner never writes its associate's text: the owner does that in its Click
// handler, and raises Tag while it writes so that its edit handler knows the text came from a
// step.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    int Tag() const { return FTag; }
    QWidget* Associate() const { return FAssociate; }

    // Limits; the position is kept inside them. SetPosition clamps and emits nothing.
    void SetMin(int value);
    void SetMax(int value);
    void SetRange(int min, int max);
    void SetPosition(int value);
    void SetTag(int value) { FTag = value; }

    // The edit the spinner belongs to: Up and Down pressed in it step the spinner. The spinner
    // does not own it.
    void SetAssociate(QWidget* edit);

    // One step as if the arrow had been clicked. Returns false (and emits nothing) at a limit.
    bool Step(TUDBtnType button);

    QToolButton* UpButton() const { return FUpButton; }
    QToolButton* DownButton() const { return FDownButton; }

    QSize sizeHint() const override;

signals:
    // The position has moved by one in the given direction.
    void Click(TUDBtnType button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FTag = 0;
    QWidget* FAssociate = nullptr;
    QToolButton* FUpButton = nullptr;
    QToolButton* FDownButton = nullptr;
};
