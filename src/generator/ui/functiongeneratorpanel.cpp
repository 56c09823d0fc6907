/*
 * Collects the settings of the wave generator, sends them to the board and shows what the board
 * reports. Each numeric setting lives in a TWaveEntry; typing, spinner clicks and reports all
 * write the edit, and its textChanged signal leads to EntryChange, which checks the text, moves
 * the spinner and marks an update as pending. Update sends all the settings as one job, while
 * Start, Stop and the channel list send at once. Reports come in through HandleWaveReport and
 * change the controls without sending anything back.
 */
#include "generator/ui/functiongeneratorpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "generator/ui/arbwavepanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "generator/wavecommands.h"
#include "generator/wavenames.h"
#include "generator/wavereport.h"
#include "widgets/readabletext.h"
#include "widgets/textroom.h"

namespace {

const QColor OnColor(255, 0, 0);   // red
const QColor OffColor(0, 128, 0);  // green

QLabel* MakeLabel(const QString& caption, const QString& name, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

void SetHint(const QString& hint, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setToolTip(hint);
}

}  // namespace

TFunctionGeneratorPanel::TFunctionGeneratorPanel(TPacketSender& sender, QWidget* parent)
    : QGroupBox(QStringLiteral("Ostrel Function Generator"), parent), FSender(sender) {
    setObjectName(QStringLiteral("OstrelFGGroupBox"));
    // The controls get their starting values before any handler is connected, so filling them runs
    // no checks. The calls that follow need the widgets to exist.
    BuildControls();
    ConnectControls();
    ShowOutputButtons(false);
    ShowOutputState(false);
    ShowWaveGroups(FGFunctionComboBox->currentIndex());
    SetUpdatePending(false);
}

TFunctionGeneratorPanel::~TFunctionGeneratorPanel() = default;

void TFunctionGeneratorPanel::BuildControls() {
    // Output channel.
    FGChannelLabel = MakeLabel(QStringLiteral("Output Channel"), "FGChannelLabel", this);
    FGChannelComboBox = new QComboBox(this);
    FGChannelComboBox->setObjectName(QStringLiteral("FGChannelComboBox"));
    FGChannelComboBox->addItems(WaveChannelNames());
    FGChannelComboBox->setCurrentIndex(0);
    FGChannelLabel->setBuddy(FGChannelComboBox);
    SetHint(QStringLiteral("Choose an Output Channel"), {FGChannelLabel, FGChannelComboBox});

    // These build the boxes that the layouts below place, so they run first.
    BuildEntryBox();
    BuildSettingsBox();
    BuildWaveGroups();

    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(FGChannelLabel);
    channelRow->addWidget(FGChannelComboBox);
    channelRow->addStretch(1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(FGEntryGroupBox);
    boxes->addWidget(FGSettingsGroupBox);
    // The parent of this layout is the plain widget made in BuildWaveGroups. It takes the spare
    // width of the row.
    boxes->addWidget(FWaveGroupsPlace->parentWidget(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(channelRow);
    layout->addLayout(boxes);

    // The window's default button. The cancel button is the Esc that reaches the window
    // (eventFilter): a shortcut would also take the Esc that closes a list's popup.
    FUpdateShortcut = new QShortcut(this);
    // Return and the keypad's Enter are different keys in Qt, so both are listed.
    FUpdateShortcut->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Works wherever the focus is in the window, but only while SetUpdatePending keeps the
    // shortcut enabled.
    FUpdateShortcut->setContext(Qt::WindowShortcut);
}

void TFunctionGeneratorPanel::BuildEntryBox() {
    FGEntryGroupBox = new QGroupBox(QStringLiteral("Entry"), this);
    FGEntryGroupBox->setObjectName(QStringLiteral("FGEntryGroupBox"));
    FGFunctionLabel = MakeLabel(QStringLiteral("Function"), "FGFunctionLabel", FGEntryGroupBox);
    FGFunctionComboBox = new QComboBox(FGEntryGroupBox);
    FGFunctionComboBox->setObjectName(QStringLiteral("FGFunctionComboBox"));
    FGFunctionComboBox->addItems(WaveFunctionNames());
    FGFunctionComboBox->setCurrentIndex(0);
    FGFunctionLabel->setBuddy(FGFunctionComboBox);
    SetHint(QStringLiteral("Select the waveform type"), {FGFunctionLabel, FGFunctionComboBox});

    auto* entryLayout = new QGridLayout(FGEntryGroupBox);
    entryLayout->addWidget(FGFunctionLabel, 0, 0);
    entryLayout->addWidget(FGFunctionComboBox, 0, 1, 1, 2);
    // Describes one numeric entry. The pointers at the end lead to the panel's own members, which
    // the loop below fills in, so the other methods can reach the widgets directly.
    struct Row {
        const char* caption;
        const char* name;
        const char* unit;
        const char* unitName;
        const char* text;
        int min, max, position;
        const char* hint;
        QLabel** label;
        QLineEdit** edit;
        TUpDown** upDown;
        QLabel** unitLabel;
    };
    // Spinner positions count tenths of the unit: frequency position 10 is the text "1.0", and its
    // range 1 to 1000 is 0.1 Hz to 100 Hz. The offset's -100 to 100 is -10 V to 10 V. The starting
    // text and position are given separately, so they must be changed together.
    const Row rows[] = {
        {"Frequency", "FGFrequency", "Hz", "FrequencyHzLabel", "1.0", 1, 1000, 10,
         "Select a frequency from 0.1 Hz to 100 Hz", &FGFrequencyLabel, &FGFrequencyEdit,
         &FGFrequencyUpDown, &FrequencyHzLabel},
        {"Amplitude", "FGAmplitude", "V", "AmplitudeVLabel", "0", 0, 100, 0,
         "Select an amplitude from 0 V to 10 V", &FGAmplitudeLabel, &FGAmplitudeEdit,
         &FGAmplitudeUpDown, &AmplitudeVLabel},
        {"Offset", "FGOffset", "V", "OffsetVLabel", "0", -100, 100, 0,
         "Select an offset from -10 V to 10 V", &FGOffsetLabel, &FGOffsetEdit, &FGOffsetUpDown,
         &OffsetVLabel},
    };
    // Row 0 of the grid already holds the waveform list.
    int line = 1;
    for (const Row& row : rows) {
        // Base of the object names: "FGFrequency" gives FGFrequencyLabel, FGFrequencyEdit and
        // FGFrequencyUpDown. The unit label has a full name of its own in the table.
        const QString name = QString::fromLatin1(row.name);
        auto* label = MakeLabel(QString::fromLatin1(row.caption), name + "Label", FGEntryGroupBox);
        auto* edit = new QLineEdit(QString::fromLatin1(row.text), FGEntryGroupBox);
        edit->setObjectName(name + "Edit");
        label->setBuddy(edit);
        auto* upDown = new TUpDown(FGEntryGroupBox);
        upDown->setObjectName(name + "UpDown");
        upDown->setAccessibleName(name + "UpDown");
        upDown->SetRange(row.min, row.max);
        upDown->SetPosition(row.position);
        upDown->SetAssociate(edit);
        auto* unit = MakeLabel(QString::fromLatin1(row.unit), row.unitName, FGEntryGroupBox);
        SetHint(QString::fromLatin1(row.hint), {label, edit, upDown, unit});
        // The spinner sits against its edit, as one control.
        auto* spin = new QHBoxLayout;
        spin->setSpacing(0);
        spin->addWidget(edit);
        spin->addWidget(upDown);
        entryLayout->addWidget(label, line, 0);
        entryLayout->addLayout(spin, line, 1);
        entryLayout->addWidget(unit, line, 2);
        *row.label = label;
        *row.edit = edit;
        *row.upDown = upDown;
        *row.unitLabel = unit;
        ++line;
    }
    FGInvertCheckBox = new QCheckBox(QStringLiteral("Invert"), FGEntryGroupBox);
    FGInvertCheckBox->setObjectName(QStringLiteral("FGInvertCheckBox"));
    FGInvertCheckBox->setToolTip(QStringLiteral("Invert the output"));
    FGUpdateBtn = new QPushButton(QStringLiteral("Update"), FGEntryGroupBox);
    FGUpdateBtn->setObjectName(QStringLiteral("FGUpdateBtn"));
    FGUpdateBtn->setToolTip(QStringLiteral("Update the current settings"));
    // After the three entries line is 4, so Invert goes in row 4 and Update in row 5, across all
    // three columns.
    entryLayout->addWidget(FGInvertCheckBox, line, 0, 1, 2);
    entryLayout->addWidget(FGUpdateBtn, line + 1, 0, 1, 3);
}

// What the board reports, and Start and Stop.
void TFunctionGeneratorPanel::BuildSettingsBox() {
    FGSettingsGroupBox = new QGroupBox(QStringLiteral("Settings"), this);
    FGSettingsGroupBox->setObjectName(QStringLiteral("FGSettingsGroupBox"));
    auto* settingsLayout = new QGridLayout(FGSettingsGroupBox);
    struct Setting {
        const char* caption;
        const char* name;
        const char* value;
        const char* hint;
        QLabel** valueLabel;
    };
    // The values are starting texts only; they stand until a report arrives or ShowSettingsUnknown
    // replaces them with "---".
    const Setting settings[] = {
        {"Function", "FGFunction", "Sine", "The set waveform type", &FGFunctionValueLabel},
        {"Frequency", "FGFrequency", "1.0 Hz", "The set frequency", &FGFrequencyValueLabel},
        {"Amplitude", "FGAmplitude", "0 V", "The set ampltiude", &FGAmplitudeValueLabel},
        {"Offset", "FGOffset", "0 V", "The set offset", &FGOffsetValueLabel},
        {"Output", "FGOutput", "Off", "The output state (on or off)", &FGOutputValueLabel},
    };
    int line = 0;
    for (const Setting& setting : settings) {
        const QString name = QString::fromLatin1(setting.name);
        auto* nameLabel =
            MakeLabel(QString::fromLatin1(setting.caption), name + "NameLabel", FGSettingsGroupBox);
        auto* valueLabel =
            MakeLabel(QString::fromLatin1(setting.value), name + "ValueLabel", FGSettingsGroupBox);
        SetHint(QString::fromLatin1(setting.hint), {nameLabel, valueLabel});
        settingsLayout->addWidget(nameLabel, line, 0);
        settingsLayout->addWidget(valueLabel, line, 1);
        *setting.valueLabel = valueLabel;
        ++line;
    }
    // The font is set before room is reserved below, because bold text a quarter larger needs more
    // of it.
    QFont bold = FGFunctionValueLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    FGFunctionValueLabel->setFont(bold);
    // The settings keep their group's width whatever the board reports.
    ReserveTextRoom(*FGFunctionValueLabel, WaveFunctionNames());
    // The highest frequency, written with three decimals, is the widest text planned for.
    ReserveTextRoom(*FGFrequencyValueLabel, {QStringLiteral("100.000 Hz")});
    for (QLabel* volts : {FGAmplitudeValueLabel, FGOffsetValueLabel})
        ReserveTextRoom(*volts, {QStringLiteral("-10.000 V")});
    // "---" is included because ShowSettingsUnknown puts it here.
    ReserveTextRoom(*FGOutputValueLabel,
                    {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("---")});

    // Start and Stop share one place; the enabled one is in front.
    auto* startStop = new QWidget(FGSettingsGroupBox);
    startStop->setObjectName(QStringLiteral("FGStartStopPlace"));
    // A stacked layout shows one child at a time but is sized for the largest, so swapping Start
    // and Stop moves nothing around them.
    FStartStopPlace = new QStackedLayout(startStop);
    FGStartBtn = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay),
                                 QStringLiteral("Start"), startStop);
    FGStartBtn->setObjectName(QStringLiteral("FGStartBtn"));
    FGStartBtn->setToolTip(QStringLiteral("Turn the output on"));
    FGStopBtn = new QPushButton(style()->standardIcon(QStyle::SP_MediaStop), QStringLiteral("Stop"),
                                startStop);
    FGStopBtn->setObjectName(QStringLiteral("FGStopBtn"));
    FGStopBtn->setToolTip(QStringLiteral("Turn the output off"));
    FStartStopPlace->addWidget(FGStartBtn);
    FStartStopPlace->addWidget(FGStopBtn);
    settingsLayout->addWidget(startStop, line, 0, 1, 2);
    // After the five settings line is 5, the row of the buttons. The empty row 6 takes the spare
    // height and keeps the others together at the top.
    settingsLayout->setRowStretch(line + 1, 1);
}

// The groups of the waveform choice share one place beside the others.
void TFunctionGeneratorPanel::BuildWaveGroups() {
    auto* waveGroups = new QWidget(this);
    waveGroups->setObjectName(QStringLiteral("FGWaveGroupsPlace"));
    FWaveGroupsPlace = new QVBoxLayout(waveGroups);
    FWaveGroupsPlace->setContentsMargins(0, 0, 0, 0);
    FArbWaveGroupBox = new TArbWavePanel(FSender, waveGroups);
    // No table is given yet; SetPhasorTable hands it over later.
    FPhasorsGroupBox = new TPhasorUploadPanel(FSender, {}, waveGroups);
    FWaveGroupsPlace->addWidget(FArbWaveGroupBox);
    FWaveGroupsPlace->addWidget(FPhasorsGroupBox);
    // The stretch keeps whichever group is visible at the top.
    FWaveGroupsPlace->addStretch(1);
}

void TFunctionGeneratorPanel::ConnectControls() {
    using P = TFunctionGeneratorPanel;
    connect(FGStartBtn, &QPushButton::clicked, this, &P::FGStartBtnClick);
    connect(FGStopBtn, &QPushButton::clicked, this, &P::FGStopBtnClick);
    connect(FGUpdateBtn, &QPushButton::clicked, this, &P::FGUpdateBtnClick);
    // Only the user's choices run the change handlers; reports select items silently.
    connect(FGFunctionComboBox, &QComboBox::activated, this, &P::FGFunctionComboBoxChange);
    connect(FGChannelComboBox, &QComboBox::activated, this, &P::FGChannelComboBoxChange);
    // textChanged also fires when the program sets the text, unlike textEdited. Spinner steps,
    // reports and clamped texts depend on this to reach the same check as typing.
    connect(FGFrequencyEdit, &QLineEdit::textChanged, this, &P::FGFrequencyEditChange);
    connect(FGAmplitudeEdit, &QLineEdit::textChanged, this, &P::FGAmplitudeEditChange);
    connect(FGOffsetEdit, &QLineEdit::textChanged, this, &P::FGOffsetEditChange);
    connect(FGFrequencyUpDown, &TUpDown::Click, this, &P::FGFrequencyUpDownClick);
    connect(FGAmplitudeUpDown, &TUpDown::Click, this, &P::FGAmplitudeUpDownClick);
    connect(FGOffsetUpDown, &TUpDown::Click, this, &P::FGOffsetUpDownClick);
    // Goes through click, which does nothing on a disabled button, so the key obeys the same
    // limits as the mouse.
    connect(FUpdateShortcut, &QShortcut::activated, FGUpdateBtn, &QPushButton::click);
}

// The window to watch is looked up on each show, because the panel's top-level window can still
// change after construction.
void TFunctionGeneratorPanel::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    // The panel may have moved to another window since it was last shown.
    if (FWatchedWindow == window()) return;
    // Only one window is watched at a time.
    if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = window();
    FWatchedWindow->installEventFilter(this);
}

bool TFunctionGeneratorPanel::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches the window when no control on the way took it: a list's popup or a
    // menu is a window of its own and keeps its Esc.
    if (watched == FWatchedWindow && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc means Stop only when pressed without modifiers, while the panel is visible and Stop
        // is enabled. Otherwise the key goes on to the window as usual.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && isVisible() &&
            FGStopBtn->isEnabled()) {
            FGStopBtn->click();
            // Swallows the key, so the window does not also act on the Esc that stopped the
            // output.
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// Takes the three bytes of a wave report, has them interpreted and updates the controls they
// concern. Report.Known guards the list selections, so an index outside a list never reaches
// setCurrentIndex.
void TFunctionGeneratorPanel::HandleWaveReport(uint8_t p1, uint8_t p2, uint8_t p3) {
    const TWaveReport report = InterpretWaveReport(p1, p2, p3);
    switch (report.Kind) {
        case wrStatus:
            if (report.Known) FGChannelComboBox->setCurrentIndex(report.Index);
            // A status report sets the buttons as well as the text, so the panel follows a board
            // whose output was already on.
            ShowOutputButtons(report.Flag);
            ShowOutputState(report.Flag);
            break;
        case wrFunction:
            // An index the list does not hold leaves the choice as it is and shows the index.
            if (report.Known) {
                FGFunctionComboBox->setCurrentIndex(report.Index);
                ShowWaveGroups(report.Index);
            }
            // Set even for an unknown index, so the label can differ from the list's selection.
            FGFunctionValueLabel->setText(report.Text);
            break;
        case wrFrequency:
            ShowEntryReport(report, FFrequency, FGFrequencyEdit, FGFrequencyValueLabel,
                            &TFunctionGeneratorPanel::FGFrequencyEditChange);
            break;
        case wrAmplitude:
            ShowEntryReport(report, FAmplitude, FGAmplitudeEdit, FGAmplitudeValueLabel,
                            &TFunctionGeneratorPanel::FGAmplitudeEditChange);
            break;
        case wrOffset:
            ShowEntryReport(report, FOffset, FGOffsetEdit, FGOffsetValueLabel,
                            &TFunctionGeneratorPanel::FGOffsetEditChange);
            break;
        // On and off reports change the text but not the buttons. The update job reads the Stop
        // button to decide whether the output goes on again, so an off report during an update
        // must not disable it.
        case wrOn:
            ShowOutputState(true);
            break;
        case wrOff:
            ShowOutputState(false);
            break;
        case wrChannel:
            if (report.Known) FGChannelComboBox->setCurrentIndex(report.Index);
            break;
        case wrInvert:
            FGInvertCheckBox->setChecked(report.Flag);
            break;
        case wrIgnored:
            break;
    }
}

void TFunctionGeneratorPanel::SetPhasorTable(PhasorGridCellFn cell) {
    FPhasorsGroupBox->SetPhasorGrid(std::move(cell));
}

void TFunctionGeneratorPanel::FGStartBtnClick() {
    // The buttons swap at once, without waiting for the board. The "On" text comes only with the
    // board's report.
    ShowOutputButtons(true);
    SendWaveStart(FSender);
}

void TFunctionGeneratorPanel::FGStopBtnClick() {
    // Disabling Stop also tells an update job still under way not to turn the output on again.
    ShowOutputButtons(false);
    SendWaveStop(FSender);
}

void TFunctionGeneratorPanel::FGUpdateBtnClick() {
    TWaveSettings settings;
    // The numbers come from the entries rather than the edits, so no text is parsed here.
    settings.Function = FGFunctionComboBox->currentIndex();
    settings.Frequency = FFrequency.Value();
    settings.Amplitude = FAmplitude.Value();
    settings.Offset = FOffset.Value();
    settings.Invert = FGInvertCheckBox->isChecked();
    // The output goes on again if it is still on when the settings have gone: a click on Stop
    // meanwhile is honoured. What is sent is what the entries say now; a change from here on
    // is pending again.
    const QPointer<TFunctionGeneratorPanel> self(this);
    FSender.Run(std::make_unique<TWaveUpdateJob>(
        settings, [self] { return self && self->FGStopBtn->isEnabled(); }));
    SetUpdatePending(false);
}

// The matching group appears at once, but the board learns of the new function only with the next
// Update.
void TFunctionGeneratorPanel::FGFunctionComboBoxChange() {
    SetUpdatePending(true);
    ShowWaveGroups(FGFunctionComboBox->currentIndex());
}

void TFunctionGeneratorPanel::FGChannelComboBoxChange() {
    // Unlike the waveform, the channel is sent straight away and leaves no update pending.
    SendWaveChannel(FSender, FGChannelComboBox->currentIndex());
}

void TFunctionGeneratorPanel::FGFrequencyEditChange() {
    EntryChange(FFrequency, FGFrequencyEdit, FGFrequencyUpDown);
}

void TFunctionGeneratorPanel::FGAmplitudeEditChange() {
    EntryChange(FAmplitude, FGAmplitudeEdit, FGAmplitudeUpDown);
}

void TFunctionGeneratorPanel::FGOffsetEditChange() {
    EntryChange(FOffset, FGOffsetEdit, FGOffsetUpDown);
}

// The button that was clicked does not matter: EntryStep reads the position the spinner has moved
// to.
void TFunctionGeneratorPanel::FGFrequencyUpDownClick(TUDBtnType) {
    EntryStep(FFrequency, FGFrequencyEdit, FGFrequencyUpDown,
              &TFunctionGeneratorPanel::FGFrequencyEditChange);
}

void TFunctionGeneratorPanel::FGAmplitudeUpDownClick(TUDBtnType) {
    EntryStep(FAmplitude, FGAmplitudeEdit, FGAmplitudeUpDown,
              &TFunctionGeneratorPanel::FGAmplitudeEditChange);
}

void TFunctionGeneratorPanel::FGOffsetUpDownClick(TUDBtnType) {
    EntryStep(FOffset, FGOffsetEdit, FGOffsetUpDown, &TFunctionGeneratorPanel::FGOffsetEditChange);
}

// Runs for every change of an entry's text, whoever made it. It checks the text, brings the
// spinner into line and marks an update as pending.
void TFunctionGeneratorPanel::EntryChange(TWaveEntry& entry, QLineEdit* edit, TUpDown* upDown) {
    const TEntryCheck check = entry.Check(edit->text());
    // Text that is no number yet, such as a half-typed one, is left alone: the spinner stays and
    // nothing becomes pending, so the user can go on typing.
    if (!check.Parsed) return;
    // The rewritten text comes back through this handler and is accepted there.
    if (check.Clamped) edit->setText(check.Text);
    // A tag of 1 means the spinner itself caused the change (see EntryStep). Its position is then
    // already right and is not written back.
    if (upDown->Tag() == 0) upDown->SetPosition(check.Position);
    SetUpdatePending(true);
}

void TFunctionGeneratorPanel::EntryStep(TWaveEntry& entry, QLineEdit* edit, TUpDown* upDown,
                                        EditChange change) {
    // The spinner leads here: its new position becomes the entry's text, the reverse of
    // EntryChange.
    const QString text = entry.StepTo(upDown->Position());
    // The tag must surround the write. textChanged runs its handler before setText returns, so
    // EntryChange sees the 1, and the 0 afterwards lets typed text move the spinner again.
    upDown->SetTag(1);
    WriteEntryText(edit, text, change);
    upDown->SetTag(0);
}

// QLineEdit sends no textChanged when the new text equals the old one, so that case has to call
// the handler itself.
void TFunctionGeneratorPanel::WriteEntryText(QLineEdit* edit, const QString& text,
                                             EditChange change) {
    // Writing an entry always runs its check, even when the text happens to stay the same.
    if (edit->text() == text)
        (this->*change)();
    else
        edit->setText(text);
}

// Shows a reported number in three places: the entry, its edit and the label in the "Settings"
// box. Writing the edit runs the same check as typing does.
void TFunctionGeneratorPanel::ShowEntryReport(const TWaveReport& report, TWaveEntry& entry,
                                              QLineEdit* edit, QLabel* valueLabel,
                                              EditChange change) {
    entry.SetValue(report.Value);
    WriteEntryText(edit, report.Text, change);
    // Read back from the edit, not from the report, so the label shows the text as the check left
    // it, for example after clamping.
    valueLabel->setText(edit->text() + report.Unit);
}

// Qt lets a default button answer Enter only inside a dialog; the shortcut does the same in any
// window. With nothing pending it is off, and Return and Enter go to the control that has the
// focus.
void TFunctionGeneratorPanel::SetUpdatePending(bool pending) {
    FUpdatePending = pending;
    FGUpdateBtn->setDefault(pending);
    FUpdateShortcut->setEnabled(pending);
}

// Exactly one of the two buttons is enabled after this call. Stop being enabled is also the
// panel's record that the output is meant to be on: the Esc key and the update job both test it,
// so the two must change together here.
void TFunctionGeneratorPanel::ShowOutputButtons(bool on) {
    if (on) {
        FStartStopPlace->setCurrentWidget(FGStopBtn);
        FGStopBtn->setEnabled(true);
        FGStartBtn->setEnabled(false);
    } else {
        FStartStopPlace->setCurrentWidget(FGStartBtn);
        FGStopBtn->setEnabled(false);
        FGStartBtn->setEnabled(true);
    }
}

// Shows what the board says about its output. It is kept apart from ShowOutputButtons because the
// two may differ for a while, such as between a click on Start and the report.
void TFunctionGeneratorPanel::ShowOutputState(bool on) {
    FGOutputValueLabel->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
    SetReadableTextColor(*FGOutputValueLabel, on ? OnColor : OffColor);
}

void TFunctionGeneratorPanel::ShowBoardConnected(bool connected) {
    setEnabled(connected);
    // Losing the board only disables the panel; the last reported settings stay readable.
    if (!connected) return;
    // On a new connection the old texts may no longer hold, so they are cleared and Start is
    // offered until a status report says otherwise.
    ShowSettingsUnknown();
    ShowOutputButtons(false);
}

// Clears only the labels that show reports. The user's entries are kept and can be sent with
// Update.
void TFunctionGeneratorPanel::ShowSettingsUnknown() {
    const QString unknown = QStringLiteral("---");
    for (QLabel* label : {FGFunctionValueLabel, FGFrequencyValueLabel, FGAmplitudeValueLabel,
                          FGOffsetValueLabel, FGOutputValueLabel})
        label->setText(unknown);
    // Neither the red of "On" nor the green of "Off".
    SetReadableTextColor(*FGOutputValueLabel, QColor());
}

// At most one of the two groups shows; a function that is neither arbitrary nor phasors, such as
// the sine, hides both.
void TFunctionGeneratorPanel::ShowWaveGroups(int function) {
    FArbWaveGroupBox->setVisible(function == WaveFunctionArbitrary);
    if (FPhasorsGroupBox) FPhasorsGroupBox->setVisible(function == WaveFunctionPhasors);
}
