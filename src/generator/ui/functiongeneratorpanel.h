#pragma once

#include <QGroupBox>
#include <QPointer>
#include <cstdint>

#include "generator/phasorupload.h"
#include "generator/waveentry.h"
#include "link/packetsender.h"
#include "widgets/updown.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QStackedLayout;
class QVBoxLayout;
class TArbWavePanel;
class TPhasorUploadPanel;
struct TWaveReport;

// The "Ostrel Function Generator" group: sets the board's two-channel generator (0x60 packets)
// and shows what the board reports back. Holds the "Arbitrary Wave" and "Phasors" groups, each
// shown only while its waveform is chosen.
//
// Enter presses "Update" while an entry or the waveform differs from what was last sent; Esc
// presses "Stop" while it is enabled. Both work anywhere in the window while the panel shows; Esc
// only when it reaches the window, so the Esc that closes an open list or menu stops nothing.
class TFunctionGeneratorPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit TFunctionGeneratorPanel(TPacketSender& sender, QWidget* parent = nullptr);
    ~TFunctionGeneratorPanel() override;

    // A 0x60 report from the board (command bit 7 already cleared); p1 is the sub-code.
    void HandleWaveReport(uint8_t p1, uint8_t p2, uint8_t p3);
    // A board was found (connected) or lost. Without a board the panel's controls are disabled.
    // A board found anew has reported nothing yet: "Settings" shows every value and the output
    // as unknown ("---") until its reports come, with Start usable. The entries stay as they are.
    void ShowBoardConnected(bool connected);

    // "Function", the control a user changes first on the panel.
    QComboBox* FunctionComboBox() const { return FGFunctionComboBox; }
    // The "Arbitrary Wave" group inside this panel (give it the progress box).
    TArbWavePanel* ArbWaveGroupBox() const { return FArbWaveGroupBox; }

    // The "Phasors" group, shown exactly while the waveform "Phasors" is chosen; its upload reads
    // the phasor table through cell.
    void SetPhasorTable(PhasorGridCellFn cell);
    TPhasorUploadPanel* PhasorsGroupBox() const { return FPhasorsGroupBox; }

    double Frequency() const { return FFrequency.Value(); }
    double Amplitude() const { return FAmplitude.Value(); }
    double Offset() const { return FOffset.Value(); }
    // Whether "Update" is the default button (an entry differs from what was sent).
    bool UpdatePending() const { return FUpdatePending; }

protected:
    // Esc that reaches the panel's window presses Stop (see above).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildEntryBox();
    void BuildSettingsBox();
    void BuildWaveGroups();
    void ConnectControls();

    void FGStartBtnClick();
    void FGStopBtnClick();
    void FGUpdateBtnClick();
    void FGFunctionComboBoxChange();
    void FGChannelComboBoxChange();
    void FGFrequencyEditChange();
    void FGAmplitudeEditChange();
    void FGOffsetEditChange();
    void FGFrequencyUpDownClick(TUDBtnType button);
    void FGAmplitudeUpDownClick(TUDBtnType button);
    void FGOffsetUpDownClick(TUDBtnType button);

    using EditChange = void (TFunctionGeneratorPanel::*)();
    void EntryChange(TWaveEntry& entry, QLineEdit* edit, TUpDown* upDown);
    void EntryStep(TWaveEntry& entry, QLineEdit* edit, TUpDown* upDown, EditChange change);
    void WriteEntryText(QLineEdit* edit, const QString& text, EditChange change);
    void ShowEntryReport(const TWaveReport& report, TWaveEntry& entry, QLineEdit* edit,
                         QLabel* valueLabel, EditChange change);

    void SetUpdatePending(bool pending);
    void ShowOutputButtons(bool on);
    void ShowOutputState(bool on);
    void ShowSettingsUnknown();
    void ShowWaveGroups(int function);

    TPacketSender& FSender;
    TWaveEntry FFrequency{0.1, 100.0, 0.1, 1.0};
    TWaveEntry FAmplitude{0.0, 10.0, 0.1, 0.0};
    TWaveEntry FOffset{-10.0, 10.0, 0.1, 0.0};
    bool FUpdatePending = false;

    // Controls, owned by their Qt parents.
    QLabel* FGChannelLabel = nullptr;
    QComboBox* FGChannelComboBox = nullptr;
    QGroupBox* FGEntryGroupBox = nullptr;
    QLabel* FGFunctionLabel = nullptr;
    QComboBox* FGFunctionComboBox = nullptr;
    QLabel* FGFrequencyLabel = nullptr;
    QLineEdit* FGFrequencyEdit = nullptr;
    TUpDown* FGFrequencyUpDown = nullptr;
    QLabel* FrequencyHzLabel = nullptr;
    QLabel* FGAmplitudeLabel = nullptr;
    QLineEdit* FGAmplitudeEdit = nullptr;
    TUpDown* FGAmplitudeUpDown = nullptr;
    QLabel* AmplitudeVLabel = nullptr;
    QLabel* FGOffsetLabel = nullptr;
    QLineEdit* FGOffsetEdit = nullptr;
    TUpDown* FGOffsetUpDown = nullptr;
    QLabel* OffsetVLabel = nullptr;
    QCheckBox* FGInvertCheckBox = nullptr;
    QPushButton* FGUpdateBtn = nullptr;
    QGroupBox* FGSettingsGroupBox = nullptr;
    QLabel* FGFunctionValueLabel = nullptr;
    QLabel* FGFrequencyValueLabel = nullptr;
    QLabel* FGAmplitudeValueLabel = nullptr;
    QLabel* FGOffsetValueLabel = nullptr;
    QLabel* FGOutputValueLabel = nullptr;
    QStackedLayout* FStartStopPlace = nullptr;
    QPushButton* FGStartBtn = nullptr;
    QPushButton* FGStopBtn = nullptr;
    QVBoxLayout* FWaveGroupsPlace = nullptr;
    TArbWavePanel* FArbWaveGroupBox = nullptr;
    TPhasorUploadPanel* FPhasorsGroupBox = nullptr;
    QShortcut* FUpdateShortcut = nullptr;
    // The window whose key presses the panel watches for Esc.
    QPointer<QWidget> FWatchedWindow;
};
