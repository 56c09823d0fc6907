#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

#include "base/channelsettings.h"
#include "scope/channels/analogsamples.h"
#include "scope/channels/channeldefaults.h"

// One scope channel: its ring of samples, its display settings and the pixel points of its
// trace, kept ready so that drawing needs no arithmetic. Displayed point i (0 <= i < N) shows
// the ring value at (Start + i) mod 2N, with the channel's offset added.
class TAnalogChannel : public TAnalogSamples {
public:
    TAnalogChannel(int nbPoints, double samplePeriod);

    // Empties the ring and puts every point on the row of a zero sample. Start stays.
    void Clear() override;
    void SetNbPoints(int n) override;

    void SetSamplePeriod(double period);
    void SetHorizontal(double timePerDiv, int width, int divisions);
    void SetVertical(double scale, int height, int divisions);
    void SetPosition(double position);
    void Resize(int width, int height, int xDivisions, int yDivisions);
    // Shows the window of N values that ends at ring index last (columns and rows).
    void FramePoints(int last);
    // Same window, rows only: the rolling display.
    void RollPoints(int last);
    int VoltsToRow(double volts) const;
    // Value of displayed point i as shown, offset included.
    double DisplayedValue(int i) const;

    // The eight stored settings. ApplySettings takes a setting only when it is usable (a scale
    // above 0, indices inside their lists, a 24-bit colour, a finite offset) and otherwise the
    // value of builtIn; rows follow the new scale and offset.
    TChannelSettings Settings() const;
    void ApplySettings(const TChannelSettings& settings, const TAnalogChannelDefaults& builtIn);

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    bool Display() const { return FDisplay; }
    void SetDisplay(bool display) { FDisplay = display; }
    uint32_t Color() const { return FColor; }
    void SetColor(uint32_t color) { FColor = color & 0xFFFFFF; }
    int ScaleIndex() const { return FScaleIndex; }
    // Index into the scale list, 0..10; other values are ignored.
    void SetScaleIndex(int index);
    int DualIndex() const { return FDualIndex; }
    void SetDualIndex(int index);  // 0..1, other values ignored
    int QuadIndex() const { return FQuadIndex; }
    void SetQuadIndex(int index);  // 0..3, other values ignored

    double Scale() const { return FScale; }
    double Position() const { return FPosition; }
    double SamplePeriod() const { return FSamplePeriod; }
    double TimePerDiv() const { return FTimePerDiv; }
    int Start() const { return FStart; }
    int XOffset() const { return FXOffset; }
    int YCentre() const { return FYCentre; }
    double PixelsPerXDiv() const { return FPixelsPerXDiv; }
    double PixelsPerYDiv() const { return FPixelsPerYDiv; }
    double PixelsPerSecond() const { return FPixelsPerSecond; }
    double PixelsPerVolt() const { return FPixelsPerVolt; }
    // The N points of the trace as drawn. A roll only moves the start; the rows follow when they
    // are next read, so frames that roll on before anything reads them cost nothing.
    const QPoint* Points() const {
        if (FRowsStale) UpdateRows();
        return FPoints.data();
    }
    QPoint Point(int i) const { return Points()[i]; }

private:
    void UpdateColumns();
    void UpdateRows() const;
    void SetStartFor(int last);

    int FXOffset = 0;
    int FYCentre = 0;
    int FStart = 0;
    double FPixelsPerXDiv = 0.0;
    double FPixelsPerYDiv = 0.0;
    double FPixelsPerSecond = 0.0;
    double FPixelsPerVolt = 0.0;
    mutable std::vector<QPoint> FPoints;
    mutable bool FRowsStale = false;  // the start moved since the rows were worked out
    double FSamplePeriod = 0.0;
    double FTimePerDiv = 0.5;
    double FScale = 2.0;  // always above 0: it divides the pixels of a division
    double FPosition = 0.0;
    int FScaleIndex = 9;
    uint32_t FColor = 255;
    QString FName;
    bool FDisplay = true;
    int FDualIndex = 0;
    int FQuadIndex = 0;
};
