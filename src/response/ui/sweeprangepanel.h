#pragma once

#include <QGroupBox>

#include "response/sweepsettings.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// "Sweep": the frequencies (start and stop within 0.1-100 Hz, a number of points per decade or in
// all, spaced on a log or a linear scale) and the periods of each point: those waited for the
// circuit to settle and those measured.
class TSweepRangePanel : public QGroupBox {
    Q_OBJECT
public:
    enum TPointsKind { pkPerDecade = 0, pkInAll = 1 };
    enum TSpacing { spLog = 0, spLinear = 1 };

    explicit TSweepRangePanel(QWidget* parent = nullptr);

    QDoubleSpinBox* StartEdit() const { return FStart; }
    QDoubleSpinBox* StopEdit() const { return FStop; }
    QSpinBox* PointsEdit() const { return FPoints; }
    QComboBox* PointsKindComboBox() const { return FPointsKind; }
    QComboBox* SpacingComboBox() const { return FSpacing; }
    QSpinBox* SettlingEdit() const { return FSettling; }
    QSpinBox* MeasuredEdit() const { return FMeasured; }

    // The controls set from the frequencies and periods of settings.
    void Show(const TSweepSettings& settings);
    // The frequencies and periods as the controls give them, into settings.
    void Apply(TSweepSettings& settings) const;

signals:
    void changed();

private:
    QDoubleSpinBox* FStart;
    QDoubleSpinBox* FStop;
    QSpinBox* FPoints;
    QComboBox* FPointsKind;
    QComboBox* FSpacing;
    QSpinBox* FSettling;
    QSpinBox* FMeasured;
};
