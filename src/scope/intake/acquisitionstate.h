#pragma once

#include <QObject>

// Whether an acquisition runs (the board streams its analog values in synchronous packet mode):
// set by the "Data Acquisition" buttons and by the board's mode reports, read by the intake and the
// acquisition log. Every setting is announced, so the buttons show it whoever set it.
class TAcquisitionState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool Acquiring() const { return FAcquiring; }
    void SetAcquiring(bool acquiring);

signals:
    void acquiringChanged(bool acquiring);

private:
    bool FAcquiring = false;
};
