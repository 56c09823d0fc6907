/*
 * Saves the bench's control settings into a setup document and puts them back. Gathering copies
 * the panels straight into the document. Applying takes two passes: the plan methods read and
 * check the keys and queue closures, and the closures run only if the reader kept no fault. The
 * generator panel shows one channel at a time, so FChannels holds the settings of both and
 * FShownChannel tells whose entry the panel's contents belong to. The board's part is a later
 * stage, gated by FBoardPending and FBoardHeld: it asks its questions, queues the uploads and then
 * queues each channel.
 */
#include "setup/ui/benchsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "base/numberformat.h"
#include "generator/arbwavefile.h"
#include "generator/arbwaveupload.h"
#include "generator/phasorupload.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "generator/wavenames.h"
#include "link/protocol.h"
#include "monitor/ui/packetspage.h"
#include "phasors/phasorcontroller.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/ui/phasorspage.h"
#include "setup/setupfile.h"
#include "setup/setupreader.h"
#include "setup/ui/controldriver.h"

namespace {

// These names are part of the file format: gathering and planning share them, so a renamed section
// makes the keys of setups already saved read as missing.
const QString GeneratorSection = QStringLiteral("Generator");
const QString ArbitrarySection = QStringLiteral("Arbitrary");
const QString WorkbenchSection = QStringLiteral("Workbench");
const QString WorkbenchPhasorsSection = QStringLiteral("Workbench Phasors");
const QString PacketsSection = QStringLiteral("Packets");

// Channels count from 0 in the code and from 1 in texts: channel 0 is "Out 1". The same text
// serves as the value of "Channel", as the end of a section name and in the question to the user,
// so changing it changes the file format too.
QString OutputName(int channel) { return QStringLiteral("Out %1").arg(channel + 1); }
QString GeneratorChannelSection(int channel) {
    return GeneratorSection + QLatin1Char(' ') + OutputName(channel);
}

// The workbench's preset items whose table is the user's own.
constexpr int CustomPhasorsItem = 0;
// Both constants are positions in the page's waveform list, compared with its current index, so
// they must follow any change in the order of that list.
constexpr int CustomTimeItem = 1;
// Counts the constant term as well: the keys run from H0 to H25.
constexpr int WorkbenchHarmonics = 26;

// The check boxes of the workbench's options, by their names in the file.
struct TOption {
    // The key is what files hold, while the object name is only looked up in the running page;
    // renaming the control needs a change of object alone.
    const char* key;
    const char* object;
};
// Gathering and planning both walk this table, so one new row is saved and restored alike. Each
// object must name a QCheckBox below the phasors page, since Named asserts that it finds one and
// then dereferences it.
constexpr TOption WorkbenchOptions[] = {
    {"Show Real Value", "RealValueCheckBox"},
    {"Rotate Complex Plane", "RotateComplexPlaneCheckBox"},
    {"Leave Phasor Trace", "TraceCheckBox"},
    {"Use Conjugate Phasors", "ConjugateCheckBox"},
    {"Time Grid", "TimeGridCheckBox"},
    {"Ideal Wave", "IdealWaveCheckBox"},
    {"Repeat", "RepeatPlayCheckBox"},
    {"Sound On", "SoundCheckBox"},
};

}  // namespace

// The scope panels are dereferenced here and the others later, so none of the pointers may be
// null, and the panels and the link must outlive this object.
TBenchSetup::TBenchSetup(const TBenchPanels& panels, TDeviceLink& link, QObject* parent)
    : QObject(parent), FPanels(panels), FLink(link), FScope(*panels.Scope, *panels.LiveScope) {
    // The default question is a modal box over the generator's window; closing it without choosing
    // Yes counts as a refusal. SetConfirm replaces it.
    FConfirm = [this](const QString& question) {
        return QMessageBox::question(FPanels.Generator->window(), QStringLiteral("Open Setup"),
                                     question) == QMessageBox::Yes;
    };
    // The panel shows one channel at a time: what it showed for the one the user leaves is kept.
    auto& channelBox = Named<QComboBox>(*FPanels.Generator, "FGChannelComboBox");
    FShownChannel = channelBox.currentIndex();
    // activated comes from the user's choice and not from setCurrentIndex. The index passed in is
    // the new channel while FShownChannel is still the old one, so the entries have to be kept
    // before FShownChannel moves on; the other order would store them under the wrong channel.
    connect(&channelBox, &QComboBox::activated, this, [this](int index) {
        KeepShownChannel();
        FShownChannel = index;
    });
    connect(&link, &TDeviceLink::stateChanged, this, &TBenchSetup::LinkStateChanged);
}

QString TBenchSetup::SwitchOnQuestion(int channel, const TWaveSettings& wave) {
    const QStringList functions = WaveFunctionNames();
    // value() gives an empty text for an index outside the list, where operator[] would assert.
    const QString function = functions.value(wave.Function).toLower();
    return QStringLiteral("This setup switches %1 on: %2 V %3 at %4 Hz. Switch on?")
        .arg(OutputName(channel), FormatGeneral(wave.Amplitude), function,
             FormatGeneral(wave.Frequency));
}

// --- Gathering ---

void TBenchSetup::Gather(TSetupFile& file) {
    GatherGenerator(file);
    GatherArbitrary(file);
    FScope.Gather(file.Document());
    GatherWorkbench(file);
    GatherPackets(file);
}

// Reads the panel as it stands and stores nothing. It doesn't know which channel the entries
// belong to; the caller pairs the result with an index.
TBenchSetup::TGeneratorChannel TBenchSetup::ShownChannel() const {
    const TFunctionGeneratorPanel& panel = *FPanels.Generator;
    TGeneratorChannel channel;
    channel.Wave.Function = Named<QComboBox>(panel, "FGFunctionComboBox").currentIndex();
    channel.Wave.Frequency = panel.Frequency();
    channel.Wave.Amplitude = panel.Amplitude();
    channel.Wave.Offset = panel.Offset();
    channel.Wave.Invert = Named<QCheckBox>(panel, "FGInvertCheckBox").isChecked();
    // What the board last reported of its output.
    channel.On = Named<QLabel>(panel, "FGOutputValueLabel").text() == QLatin1String("On");
    return channel;
}

void TBenchSetup::KeepShownChannel() {
    // Without a board the panel shows no output state: the one set last is kept.
    const bool on = FChannels.at(FShownChannel).On;
    // This overwrites the whole entry, On included, which is why the old state was copied first
    // and is put back below when no board is connected.
    FChannels[FShownChannel] = ShownChannel();
    if (FLink.State() != TDeviceLink::lsConnected) FChannels[FShownChannel].On = on;
}

void TBenchSetup::GatherGenerator(TSetupFile& file) {
    TIniFile& doc = file.Document();
    // The board's reports choose the channel shown too, without the list's handler.
    FShownChannel = Named<QComboBox>(*FPanels.Generator, "FGChannelComboBox").currentIndex();
    // Brings the shown channel's entry up to date before the loop below writes both. The other
    // channel is written as it was last kept, since the panel has no entries for it now.
    KeepShownChannel();
    doc.WriteString(GeneratorSection, QStringLiteral("Channel"), OutputName(FShownChannel));
    // 0: no harmonic has been entered on the "Phasors" group yet.
    if (const int harmonic = int(FPanels.Generator->PhasorsGroupBox()->MaxHarmonic()); harmonic > 0)
        doc.WriteInteger(GeneratorSection, QStringLiteral("Phasor Harmonic"), harmonic);
    // The function is written by name and not by index, so a saved setup still finds it if the
    // list is reordered.
    const QStringList functions = WaveFunctionNames();
    for (int ch = 0; ch < int(FChannels.size()); ++ch) {
        const QString section = GeneratorChannelSection(ch);
        const TGeneratorChannel& channel = FChannels[ch];
        doc.WriteString(section, QStringLiteral("Function"),
                        functions.value(channel.Wave.Function));
        doc.WriteString(section, QStringLiteral("Frequency"),
                        FormatGeneralC(channel.Wave.Frequency));
        doc.WriteString(section, QStringLiteral("Amplitude"),
                        FormatGeneralC(channel.Wave.Amplitude));
        doc.WriteString(section, QStringLiteral("Offset"), FormatGeneralC(channel.Wave.Offset));
        doc.WriteBool(section, QStringLiteral("Invert"), channel.Wave.Invert);
        doc.WriteBool(section, QStringLiteral("Output"), channel.On);
    }
}

void TBenchSetup::GatherArbitrary(TSetupFile& file) {
    // The samples of the file chosen on the panel, or else those a setup brought.
    const TArbWaveFile chosen =
        ReadArbWaveFile(FPanels.Generator->ArbWaveGroupBox()->ArbFileName());
    // A file that reads well replaces the samples kept so far, so a later upload uses the same
    // wave as the setup being saved. If reading fails, the samples from an earlier setup stay and
    // are written instead.
    if (chosen.Status == afOk) FArbitrarySamples = chosen.Samples;
    // With no samples from either source the key isn't written at all.
    if (FArbitrarySamples.empty()) return;
    QStringList samples;
    for (int16_t sample : FArbitrarySamples) samples << QString::number(sample);
    file.Document().WriteString(ArbitrarySection, QStringLiteral("Samples"),
                                samples.join(QLatin1Char(',')));
}

void TBenchSetup::GatherWorkbench(TSetupFile& file) {
    TIniFile& doc = file.Document();
    TPhasorsPage& page = *FPanels.Phasors;
    const int waveform = page.WaveformComboBox()->currentIndex();
    doc.WriteString(WorkbenchSection, QStringLiteral("Waveform"),
                    page.WaveformComboBox()->currentText());
    doc.WriteString(WorkbenchSection, QStringLiteral("Highest Harmonic"),
                    Named<QComboBox>(page, "HighestHarmonicComboBox").currentText());
    for (const TOption& option : WorkbenchOptions)
        doc.WriteBool(WorkbenchSection, QLatin1String(option.key),
                      Named<QCheckBox>(page, option.object).isChecked());
    // For any other waveform its name alone is saved, and PlanWorkbench likewise looks at the
    // table only for these two items.
    if (waveform != CustomPhasorsItem && waveform != CustomTimeItem) return;
    const TPhasorGridTexts& grid = page.PhasorGrid();
    // Harmonic k stands in grid row k + 1, with the magnitude in column 1 and the degrees in
    // column 2: H0 comes from row 1 and H25 from row 26. The comma between them is what
    // PlanWorkbench splits at.
    for (int k = 0; k < WorkbenchHarmonics; ++k)
        doc.WriteString(WorkbenchPhasorsSection, QStringLiteral("H%1").arg(k),
                        grid.Cell(1, k + 1) + QStringLiteral(", ") + grid.Cell(2, k + 1));
}

// Lists are saved by the text of the chosen item, which PlanPackets looks up again among the items
// the list has at that time.
void TBenchSetup::GatherPackets(TSetupFile& file) {
    TIniFile& doc = file.Document();
    TPacketsPage& page = *FPanels.Packets;
    doc.WriteString(PacketsSection, QStringLiteral("Baud Rate"),
                    page.BaudRateComboBox()->currentText());
    doc.WriteString(PacketsSection, QStringLiteral("Command Filter"),
                    Named<QComboBox>(page, "PacketCommandFilterComboBox").currentText());
    doc.WriteString(PacketsSection, QStringLiteral("Parameter 1 Filter"),
                    Named<QComboBox>(page, "PacketParameter1FilterComboBox").currentText());
    doc.WriteString(PacketsSection, QStringLiteral("Display Format"),
                    Named<QComboBox>(page, "PacketDisplayFormatComboBox").currentText());
    doc.WriteBool(PacketsSection, QStringLiteral("Show Time"),
                  Named<QCheckBox>(page, "ShowTimeCheckBox").isChecked());
}

// --- Applying ---

bool TBenchSetup::Apply(const TSetupFile& file) {
    // The reader carries one error through all the plans, so with several faults the order of
    // these calls decides which one the user sees. The steps hold references to controls and are
    // run or dropped before this method returns.
    TSetupReader reader(file);
    TSetupSteps steps;
    PlanGenerator(reader, steps);
    PlanArbitrary(reader, steps);
    FScope.Plan(reader, steps);
    PlanWorkbench(reader, steps);
    PlanPackets(reader, steps);
    // Nothing has touched a control yet, so returning here drops the queued steps and leaves the
    // panels as they were.
    if (reader.Failed()) {
        FError = reader.Error();
        return false;
    }
    FError.clear();
    for (const auto& step : steps) step();
    // Set even when the board can't be served yet: HoldBoard and LinkStateChanged look at this
    // flag later. If another setup is applied before then, one sending covers both, with the
    // channels as they stand at that time.
    FBoardPending = true;
    if (!FBoardHeld && FLink.State() == TDeviceLink::lsConnected) SendToBoard();
    return true;
}

void TBenchSetup::PlanGenerator(TSetupReader& reader, TSetupSteps& steps) {
    const QStringList outputs{OutputName(0), OutputName(1)};
    const std::optional<int> shown =
        reader.Item(GeneratorSection, QStringLiteral("Channel"), outputs);
    const QStringList functions = WaveFunctionNames();
    // Each value stays optional until its step runs, so that a missing key can fall back on what
    // the channel holds then and not on a default.
    struct TRead {
        std::optional<int> Function;
        std::optional<double> Frequency, Amplitude, Offset;
        std::optional<bool> Invert, On;
    };
    std::array<TRead, 2> read;
    for (int ch = 0; ch < 2; ++ch) {
        const QString section = GeneratorChannelSection(ch);
        read[ch].Function = reader.Item(section, QStringLiteral("Function"), functions);
        read[ch].Frequency = reader.Number(section, QStringLiteral("Frequency"));
        read[ch].Amplitude = reader.Number(section, QStringLiteral("Amplitude"));
        read[ch].Offset = reader.Number(section, QStringLiteral("Offset"));
        read[ch].Invert = reader.Flag(section, QStringLiteral("Invert"));
        read[ch].On = reader.Flag(section, QStringLiteral("Output"));
    }
    // The value is held within the range, so a 0 in the file is entered as 1. A missing key adds
    // no step and leaves the entry alone.
    if (auto harmonic = reader.Whole(GeneratorSection, QStringLiteral("Phasor Harmonic"), 1,
                                     PhasorMaxHarmonicLimit)) {
        auto& edit = Named<QLineEdit>(*FPanels.Generator, "MaximumHarmonicEdit");
        steps.push_back([&edit, harmonic] { EnterText(edit, QString::number(*harmonic)); });
    }
    // The step captures shown and read by value because they are locals of this method and are
    // gone when Apply runs it.
    steps.push_back([this, shown, read] {
        // Entries the user has changed since the last keep are stored first; otherwise a key
        // missing from the file would bring back an older value.
        KeepShownChannel();
        // If the file names "Out 2", last is 1 and the loop below takes channel 0 and then channel
        // 1.
        const int last = shown.value_or(FShownChannel);
        // Each channel through the panel's entries, which limit its values; the channel shown
        // last is the one the panel keeps.
        for (int ch : {1 - last, last}) {
            TGeneratorChannel channel = FChannels[ch];
            const TRead& r = read[ch];
            // A section holding only a frequency of 50 changes just that: function, amplitude,
            // offset and inversion come from the kept channel.
            channel.Wave.Function = r.Function.value_or(channel.Wave.Function);
            channel.Wave.Frequency = r.Frequency.value_or(channel.Wave.Frequency);
            channel.Wave.Amplitude = r.Amplitude.value_or(channel.Wave.Amplitude);
            channel.Wave.Offset = r.Offset.value_or(channel.Wave.Offset);
            channel.Wave.Invert = r.Invert.value_or(channel.Wave.Invert);
            ShowOnPanel(channel);
            // Taken from the file or the kept channel because ShownChannel reads the board's
            // label, which says nothing of what this setup wants.
            const bool on = r.On.value_or(channel.On);
            // Reads the entries back, so FChannels gets the values as the panel limited them and
            // not as the file had them.
            FChannels[ch] = ShownChannel();
            FChannels[ch].On = on;
        }
        // setCurrentIndex doesn't emit activated, so the handler from the constructor stays out of
        // it and FShownChannel has to be set by hand.
        Named<QComboBox>(*FPanels.Generator, "FGChannelComboBox").setCurrentIndex(last);
        FShownChannel = last;
    });
}

void TBenchSetup::PlanArbitrary(TSetupReader& reader, TSetupSteps& steps) {
    const auto text = reader.Text(ArbitrarySection, QStringLiteral("Samples"));
    if (!text) return;
    // Whole numbers as the sample files hold them; past the board's 1000 the rest is left out.
    std::vector<int16_t> samples;
    // Empty items are skipped, so "1,,2" gives two samples. A text with no items at all leaves the
    // list empty, and the step then clears the samples kept before.
    for (const QString& item : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = item.trimmed().toInt(&ok);
        if (!ok || value < -32768 || value > 32767) {
            // The quoted item is cut to 20 characters to keep the message short.
            reader.Fail(ArbitrarySection, QStringLiteral("Samples"),
                        QStringLiteral("holds \"%1\", not a sample from -32768 to 32767")
                            .arg(item.trimmed().left(20)));
            return;
        }
        // Only the storing stops at the limit: items beyond it are still checked, and a bad one
        // there still fails the setup.
        if (int(samples.size()) < ArbMaxSamples) samples.push_back(int16_t(value));
    }
    // Only the kept samples change here; SendUploads passes them on with the board's part.
    steps.push_back([this, samples] { FArbitrarySamples = samples; });
}

// Writes the entries without choosing a channel in the list, so the caller must set FShownChannel
// and the list to match afterwards.
void TBenchSetup::ShowOnPanel(const TGeneratorChannel& channel) {
    TFunctionGeneratorPanel& panel = *FPanels.Generator;
    ChooseItem(Named<QComboBox>(panel, "FGFunctionComboBox"), channel.Wave.Function);
    EnterText(Named<QLineEdit>(panel, "FGFrequencyEdit"), FormatGeneral(channel.Wave.Frequency));
    EnterText(Named<QLineEdit>(panel, "FGAmplitudeEdit"), FormatGeneral(channel.Wave.Amplitude));
    EnterText(Named<QLineEdit>(panel, "FGOffsetEdit"), FormatGeneral(channel.Wave.Offset));
    Named<QCheckBox>(panel, "FGInvertCheckBox").setChecked(channel.Wave.Invert);
}

void TBenchSetup::PlanWorkbench(TSetupReader& reader, TSetupSteps& steps) {
    TPhasorsPage& page = *FPanels.Phasors;
    // This step is queued ahead of the table's, so the choice's handler has run before the phasors
    // are loaded.
    const auto waveform = reader.Item(WorkbenchSection, QStringLiteral("Waveform"),
                                      ItemTexts(*page.WaveformComboBox()));
    if (waveform)
        steps.push_back([&page, waveform] { ChooseItem(*page.WaveformComboBox(), *waveform); });
    PlanChoice(reader, steps, WorkbenchSection, QStringLiteral("Highest Harmonic"),
               Named<QComboBox>(page, "HighestHarmonicComboBox"));
    for (const TOption& option : WorkbenchOptions)
        PlanCheck(reader, steps, WorkbenchSection, QLatin1String(option.key),
                  Named<QCheckBox>(page, option.object));
    // The decision rests on the file's waveform and not on the list's present one: without a
    // "Waveform" key the table in the file is ignored.
    if (!waveform || (*waveform != CustomPhasorsItem && *waveform != CustomTimeItem)) return;
    // A custom table: every harmonic as "magnitude, degrees"; one that is missing is 0.
    std::array<std::pair<double, double>, WorkbenchHarmonics> table{};
    // Tells a table of zeros from no table: if no H key is present, the page keeps its phasors.
    bool any = false;
    for (int k = 0; k < WorkbenchHarmonics; ++k) {
        const QString key = QStringLiteral("H%1").arg(k);
        const auto text = reader.Text(WorkbenchPhasorsSection, key);
        if (!text) continue;
        const QStringList parts = text->split(QLatin1Char(','));
        double magnitude = 0, degrees = 0;
        if (parts.size() != 2 || !ParseUserDouble(parts[0].trimmed(), magnitude) ||
            !ParseUserDouble(parts[1].trimmed(), degrees)) {
            reader.Fail(WorkbenchPhasorsSection, key,
                        QStringLiteral("is not \"magnitude, degrees\": \"%1\"").arg(*text));
            return;
        }
        // "5, 90" under H3 becomes {5, 90} at index 3.
        table[k] = {magnitude, degrees};
        any = true;
    }
    if (any) steps.push_back([&page, table] { page.Controller().LoadMeasuredPhasors(table); });
}

void TBenchSetup::PlanPackets(TSetupReader& reader, TSetupSteps& steps) {
    TPacketsPage& page = *FPanels.Packets;
    PlanChoice(reader, steps, PacketsSection, QStringLiteral("Baud Rate"),
               *page.BaudRateComboBox());
    PlanChoice(reader, steps, PacketsSection, QStringLiteral("Command Filter"),
               Named<QComboBox>(page, "PacketCommandFilterComboBox"));
    PlanChoice(reader, steps, PacketsSection, QStringLiteral("Parameter 1 Filter"),
               Named<QComboBox>(page, "PacketParameter1FilterComboBox"));
    PlanChoice(reader, steps, PacketsSection, QStringLiteral("Display Format"),
               Named<QComboBox>(page, "PacketDisplayFormatComboBox"));
    PlanCheck(reader, steps, PacketsSection, QStringLiteral("Show Time"),
              Named<QCheckBox>(page, "ShowTimeCheckBox"));
}

// --- The board ---

void TBenchSetup::SendUploads() {
    // Looks at both channels, whether their outputs are on or not, so one upload serves them even
    // when both play the same function.
    const auto plays = [this](int function) {
        return std::any_of(FChannels.begin(), FChannels.end(), [function](const auto& channel) {
            return channel.Wave.Function == function;
        });
    };
    TPacketSender& sender = FLink.Sender();
    if (plays(WaveFunctionArbitrary) && !FArbitrarySamples.empty())
        sender.Run(std::make_unique<TArbWaveJob>(FArbitrarySamples));
    // 0 means that no harmonic has been entered, and then there is nothing to upload.
    const int harmonic = int(FPanels.Generator->PhasorsGroupBox()->MaxHarmonic());
    if (plays(WaveFunctionPhasors) && harmonic > 0) {
        TPhasorsPage* page = FPanels.Phasors;
        // The job gets a way to read grid cells and not a copy of them, so the page must outlive
        // it.
        sender.Run(std::make_unique<TPhasorUploadJob>(
            harmonic, [page](int col, int row) { return page->PhasorGrid().Cell(col, row); }));
    }
}

// Releasing sends at once only if something is pending and a board is connected; otherwise
// LinkStateChanged sends it at the next connection.
void TBenchSetup::HoldBoard(bool hold) {
    FBoardHeld = hold;
    if (!hold && FBoardPending && FLink.State() == TDeviceLink::lsConnected) SendToBoard();
}

// A reconnection with nothing pending sends nothing, so a setup already queued isn't repeated.
void TBenchSetup::LinkStateChanged(TDeviceLink::TLinkState state) {
    if (state == TDeviceLink::lsConnected && FBoardPending && !FBoardHeld) SendToBoard();
}

void TBenchSetup::SendToBoard() {
    // Cleared before the questions, because a modal box runs the event loop: a change of the
    // link's state during it would otherwise start a second sending from LinkStateChanged.
    FBoardPending = false;
    // Every question first: nothing goes out while the user decides.
    std::array<bool, 2> on{};
    // The question comes only for a channel whose output should be on; a refusal leaves it off
    // while its waveform is still sent.
    for (int ch = 0; ch < 2; ++ch)
        on[ch] = FChannels[ch].On && FConfirm(SwitchOnQuestion(ch, FChannels[ch].Wave));
    // As the generator panel sends them: the channel chosen, then its Update; the channel the
    // panel shows goes last, so the board's reports leave its values on the panel.
    SendUploads();
    TPacketSender& sender = FLink.Sender();
    // With channel 0 shown the order is 1, 0; with channel 1 shown it is 0, 1.
    const int shown = FShownChannel;
    for (int ch : {1 - shown, shown}) {
        SendWaveChannel(sender, ch);
        // The channel shown is switched on with Start, so that the panel shows the output on;
        // the other one by its Update.
        const bool outputOn = on[ch] && ch != shown;
        auto job =
            std::make_unique<TWaveUpdateJob>(FChannels[ch].Wave, [outputOn] { return outputOn; });
        // The watchers connect to the job's signals, so they must be attached before the job is
        // moved into the sender.
        if (ch == shown && on[ch]) StartWhenReported(*job, ch);
        if (ch == shown && !on[ch]) StopWhenOff(*job);
        sender.Run(std::move(job));
        // Keeps the user's answer: a refused output counts as off from here on.
        FChannels[ch].On = on[ch];
    }
    emit sentToBoard();
}

void TBenchSetup::StartWhenReported(TSendJob& update, int channel) {
    // At a slow line speed the board's answers come well after the packets: a status report of
    // the output off that came after the click would show Start again.
    QPushButton* start = &Named<QPushButton>(*FPanels.Generator, "FGStartBtn");
    // Two events must each count down once, the Update's end and the board's report, in either
    // order: 2, 1, 0, and the click comes at 0. The count and the connection are shared because
    // both handlers outlive this call.
    auto waiting = std::make_shared<int>(2);
    auto report = std::make_shared<QMetaObject::Connection>();
    const auto press = [start, waiting] {
        if (--*waiting == 0) emit start->clicked();
    };
    // The button is the context object, so Qt drops the connection if the button is destroyed
    // first.
    connect(&update, &TSendJob::finished, start, [press, report](TSendJob::TEnd end) {
        // An Update that ends in any other way doesn't count, and removing the other connection
        // stops the wait, so Start isn't pressed for settings that didn't go out.
        if (end == TSendJob::jeComplete) return press();
        QObject::disconnect(*report);
    });
    *report = connect(&FLink, &TDeviceLink::received, start,
                      [start, press, report, channel](TReceiveResult result, const TPacket& p) {
                          if (result != rrPacket || p.Code() != Protocol::CmdWave ||
                              p.Parameter1 != Protocol::WaveChannel || p.Parameter2 != channel)
                              return;
                          // Only the first matching report may count; two of them would otherwise
                          // reach 0 before the Update had finished.
                          QObject::disconnect(*report);
                          // After the panel has shown the report.
                          QTimer::singleShot(0, start, press);
                      });
}

void TBenchSetup::StopWhenOff(TSendJob& update) {
    // The Update has switched off an output that was on: the panel shows Start again, as after
    // the user's Stop.
    QPushButton* stop = &Named<QPushButton>(*FPanels.Generator, "FGStopBtn");
    QWidget* panel = FPanels.Generator;
    connect(&update, &TSendJob::finished, stop, [stop, panel](TSendJob::TEnd end) {
        // isVisibleTo asks whether Stop would show if the panel did, so this works with the panel
        // on a hidden page too. With Stop hidden there is nothing to switch back.
        if (end == TSendJob::jeComplete && stop->isVisibleTo(panel)) emit stop->clicked();
    });
}
