#pragma once

#include <QColor>
#include <QGroupBox>
#include <cstdint>
#include <functional>

#include "widgets/updown.h"

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class TVerticalControl;

// The "Vertical" group: the channel to change, its "Display" box, scale, position (edit with
// up-down), name and colour. Renames and recolours reach the rest of the scope through its
// signals.
class TVerticalPanel : public QGroupBox {
    Q_OBJECT
public:
    // Shows the colour dialog starting at color; true with the colour chosen, false when
    // cancelled.
    using ColorChooser = std::function<bool(QColor& color)>;

    explicit TVerticalPanel(TVerticalControl& control, QWidget* parent = nullptr);

    // Puts the references' controls in the group (they become its children): a button beside
    // the "Display" box and a row under the colour.
    void AddReferenceControls(QWidget* besideDisplay, QWidget* below);

    // Replaces the colour dialog (tests).
    void SetColorChooser(ColorChooser chooser) { FChooseColor = std::move(chooser); }

    void VerticalChannelComboBoxChange();
    void VerticalDisplayChannelCheckBoxClick();
    void VerticalScaleComboBoxChange();
    void VerticalPositionUpDownClick();
    void VerticalPositionEditChange();
    void VerticalColorPanelClick();
    void VerticalNameEditChange();

    QComboBox* ChannelComboBox() const { return FChannelComboBox; }
    QCheckBox* DisplayCheckBox() const { return FDisplayCheckBox; }
    QComboBox* ScaleComboBox() const { return FScaleComboBox; }
    QLineEdit* PositionEdit() const { return FPositionEdit; }
    TUpDown* PositionUpDown() const { return FPositionUpDown; }
    QLineEdit* NameEdit() const { return FNameEdit; }
    QPushButton* ColorPanel() const { return FColorPanel; }
    // "Math...": opens the definitions of the math channels.
    QPushButton* MathButton() const { return FMathButton; }
    // The colour VerticalColorPanel shows.
    QColor ColorPanelColor() const { return FPanelColor; }

signals:
    // Channel index was renamed (the vertical list is already up to date).
    void channelRenamed(int index, const QString& name);
    // The channel edited took a new colour (0x00BBGGRR).
    void channelColorChanged(int index, uint32_t color);
    // "Math..." was clicked.
    void mathRequested();

private:
    void ShowPanelColor(const QColor& color);
    bool ChooseColor(QColor& color);
    // Writes the position edit; its change handler runs even when the text stays the same.
    void WritePositionText(const QString& text);

    TVerticalControl& FControl;
    QComboBox* FChannelComboBox;
    QCheckBox* FDisplayCheckBox;
    QHBoxLayout* FDisplayRow;  // "Display" and the buttons beside it
    QComboBox* FScaleComboBox;
    QLineEdit* FPositionEdit;
    TUpDown* FPositionUpDown;
    QLineEdit* FNameEdit;
    QPushButton* FColorPanel;
    QPushButton* FMathButton;
    QColor FPanelColor;
    // The colour dialog starts with the colour it returned last.
    ColorChooser FChooseColor;
};
