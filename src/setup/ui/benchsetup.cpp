#include "setup/ui/benchsetup.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/numberformat.h"
#include "generator/arbwavefile.h"
#include "generator/arbwaveupload.h"
#include "generator/phasorupload.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "generator/wavenames.h"
#include "monitor/ui/packetspage.h"
#include "phasors/phasorcontroller.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/ui/phasorspage.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/channels/timebase.h"
#include "scope/livescope.h"
#include "scope/measure/scopecursors.h"
#include "scope/ui/cursorspanel.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/measurepanel.h"
#include "scope/ui/scopepanel.h"
#include "scope/ui/timebasepanel.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/verticalpanel.h"
#include "setup/setupfile.h"
#include "setup/setupreader.h"
#include "setup/ui/controldriver.h"

namespace {

const QString GeneratorSection = QStringLiteral("Generator");
const QString ArbitrarySection = QStringLiteral("Arbitrary");
const QString ScopeSection = QStringLiteral("Scope");
const QString CursorsSection = QStringLiteral("Cursors");
const QString WorkbenchSection = QStringLiteral("Workbench");
const QString WorkbenchPhasorsSection = QStringLiteral("Workbench Phasors");
const QString PacketsSection = QStringLiteral("Packets");

QString OutputName(int channel) { return QStringLiteral("Out %1").arg(channel + 1); }
QString GeneratorChannelSection(int channel) {
    return GeneratorSection + QLatin1Char(' ') + OutputName(channel);
}
QString ScopeChannelSection(int slot) { return QStringLiteral("Scope Channel %1").arg(slot + 1); }

// The workbench's preset items whose table is the user's own.
constexpr int CustomPhasorsItem = 0;
constexpr int CustomTimeItem = 1;
constexpr int WorkbenchHarmonics = 26;

template <class T>
T& Named(const QWidget& root, const char* name) {
    T* control = root.findChild<T*>(QLatin1String(name));
    Q_ASSERT(control);
    return *control;
}

// "20 ms", "0.5 s", "2s": seconds; anything else: nothing.
std::optional<double> SecondsOf(const QString& text) {
    QString number = text.trimmed();
    double unit = 1.0;
    if (number.endsWith(QLatin1String("ms"), Qt::CaseInsensitive)) {
        unit = 1e-3;
        number.chop(2);
    } else if (number.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) {
        number.chop(1);
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(number.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value * unit;
}

QString ColorText(uint32_t bgr) { return ColorFromBgr(bgr).name(); }
uint32_t BgrOf(const QString& name) {
    const QColor color(name);
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

// The check boxes of the workbench's options, by their names in the file.
struct TOption {
    const char* key;
    const char* object;
};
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

// Each of the four cursors: its key prefix and its id.
constexpr std::array<std::pair<const char*, TCursorId>, CursorCount> Cursors{
    {{"t1", cuT1}, {"t2", cuT2}, {"V1", cuV1}, {"V2", cuV2}}};

// A check box step that runs its handler only when it changes.
void PlanCheck(TSetupReader& reader, std::vector<std::function<void()>>& steps,
               const QString& section, const QString& key, QCheckBox& box) {
    if (const std::optional<bool> on = reader.Flag(section, key))
        steps.push_back([&box, on] { box.setChecked(*on); });
}

void PlanChoice(TSetupReader& reader, std::vector<std::function<void()>>& steps,
                const QString& section, const QString& key, QComboBox& combo) {
    if (const std::optional<int> item = reader.Item(section, key, ItemTexts(combo)))
        steps.push_back([&combo, item] { ChooseItem(combo, *item); });
}

}  // namespace

TBenchSetup::TBenchSetup(const TBenchPanels& panels, TDeviceLink& link, QObject* parent)
    : QObject(parent), FPanels(panels), FLink(link) {
    FConfirm = [this](const QString& question) {
        return QMessageBox::question(FPanels.Generator->window(), QStringLiteral("Open Setup"),
                                     question) == QMessageBox::Yes;
    };
    // The panel shows one channel at a time: what it showed for the one the user leaves is kept.
    auto& channelBox = Named<QComboBox>(*FPanels.Generator, "FGChannelComboBox");
    FShownChannel = channelBox.currentIndex();
    connect(&channelBox, &QComboBox::activated, this, [this](int index) {
        KeepShownChannel();
        FShownChannel = index;
    });
    connect(&link, &TDeviceLink::stateChanged, this, &TBenchSetup::LinkStateChanged);
}

QString TBenchSetup::SwitchOnQuestion(int channel, const TWaveSettings& wave) {
    const QStringList functions = WaveFunctionNames();
    const QString function = functions.value(wave.Function).toLower();
    return QStringLiteral("This setup switches %1 on: %2 V %3 at %4 Hz. Switch on?")
        .arg(OutputName(channel), FormatGeneral(wave.Amplitude), function,
             FormatGeneral(wave.Frequency));
}

// --- Gathering ---

void TBenchSetup::Gather(TSetupFile& file) {
    GatherGenerator(file);
    GatherArbitrary(file);
    GatherScope(file);
    GatherWorkbench(file);
    GatherPackets(file);
}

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
    FChannels[FShownChannel] = ShownChannel();
    if (FLink.State() != TDeviceLink::lsConnected) FChannels[FShownChannel].On = on;
}

void TBenchSetup::GatherGenerator(TSetupFile& file) {
    TIniFile& doc = file.Document();
    KeepShownChannel();
    doc.WriteString(GeneratorSection, QStringLiteral("Channel"), OutputName(FShownChannel));
    // 0: no harmonic has been entered on the "Phasors" group yet.
    if (const int harmonic = int(FPanels.Generator->PhasorsGroupBox()->MaxHarmonic()); harmonic > 0)
        doc.WriteInteger(GeneratorSection, QStringLiteral("Phasor Harmonic"), harmonic);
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
    if (chosen.Status == afOk) FArbitrarySamples = chosen.Samples;
    if (FArbitrarySamples.empty()) return;
    QStringList samples;
    for (int16_t sample : FArbitrarySamples) samples << QString::number(sample);
    file.Document().WriteString(ArbitrarySection, QStringLiteral("Samples"),
                                samples.join(QLatin1Char(',')));
}

void TBenchSetup::GatherScope(TSetupFile& file) {
    TIniFile& doc = file.Document();
    TScopePanel& scope = *FPanels.Scope;
    TTriggerPanel& triggerPanel = scope.Trigger();
    doc.WriteString(ScopeSection, QStringLiteral("Time Per Div"),
                    scope.Timebase().TimePerDivComboBox()->currentText());
    doc.WriteString(ScopeSection, QStringLiteral("Layout"),
                    RadioTexts(Named<QGroupBox>(scope, "GraphTypeRadioGroup"))
                        .value(CheckedRadio(Named<QGroupBox>(scope, "GraphTypeRadioGroup"))));
    doc.WriteBool(ScopeSection, QStringLiteral("Grid"), scope.Graph().GridCheckBox()->isChecked());
    const auto& modes = Named<QGroupBox>(triggerPanel, "TriggerModeRadioGroup");
    doc.WriteString(ScopeSection, QStringLiteral("Trigger Mode"),
                    RadioTexts(modes).value(CheckedRadio(modes)));
    doc.WriteInteger(ScopeSection, QStringLiteral("Trigger Channel"),
                     Named<QComboBox>(triggerPanel, "TriggerChannelComboBox").currentIndex() + 1);
    doc.WriteString(ScopeSection, QStringLiteral("Trigger Slope"),
                    Named<QComboBox>(triggerPanel, "TriggerSlopeComboBox").currentText());
    double level = 0;
    ParseUserDouble(Named<QLineEdit>(triggerPanel, "TriggerLevelEdit").text(), level);
    doc.WriteString(ScopeSection, QStringLiteral("Trigger Level"), FormatGeneralC(level));
    doc.WriteBool(ScopeSection, QStringLiteral("Trigger Show"),
                  Named<QCheckBox>(triggerPanel, "TriggerShowCheckBox").isChecked());
    doc.WriteString(ScopeSection, QStringLiteral("Controls"),
                    scope.DisplayControlsComboBox()->currentText());
    doc.WriteInteger(ScopeSection, QStringLiteral("Vertical Channel"),
                     scope.Vertical().ChannelComboBox()->currentIndex() + 1);
    doc.WriteInteger(ScopeSection, QStringLiteral("Graph Channel"),
                     scope.Graph().ChannelComboBox()->currentIndex() + 1);

    const std::vector<TAnalogChannel*>& channels = FPanels.LiveScope->Channels();
    const QStringList duals = ItemTexts(*scope.Graph().DualComboBox());
    const QStringList quads = ItemTexts(*scope.Graph().QuadComboBox());
    for (size_t slot = 0; slot < channels.size(); ++slot) {
        const TAnalogChannel& channel = *channels[slot];
        const QString section = ScopeChannelSection(int(slot));
        doc.WriteString(section, QStringLiteral("Name"), channel.Name());
        doc.WriteBool(section, QStringLiteral("Display"), channel.Display());
        doc.WriteString(section, QStringLiteral("Scale"),
                        QLatin1String(ScaleItems.at(size_t(channel.ScaleIndex()))));
        doc.WriteString(section, QStringLiteral("Position"), FormatGeneralC(channel.Position()));
        doc.WriteString(section, QStringLiteral("Color"), ColorText(channel.Color()));
        doc.WriteString(section, QStringLiteral("Dual Graph"), duals.value(channel.DualIndex()));
        doc.WriteString(section, QStringLiteral("Quad Graph"), quads.value(channel.QuadIndex()));
    }

    const TScopeCursors& cursors = FPanels.LiveScope->Cursors();
    doc.WriteInteger(CursorsSection, QStringLiteral("Channel"), cursors.ChannelIndex() + 1);
    for (const auto& [key, id] : Cursors) {
        doc.WriteBool(CursorsSection, QLatin1String(key), cursors.On(id));
        doc.WriteString(CursorsSection, QLatin1String(key) + QStringLiteral(" Value"),
                        FormatGeneralC(cursors.Value(id)));
    }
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
    if (waveform != CustomPhasorsItem && waveform != CustomTimeItem) return;
    const TPhasorGridTexts& grid = page.PhasorGrid();
    for (int k = 0; k < WorkbenchHarmonics; ++k)
        doc.WriteString(WorkbenchPhasorsSection, QStringLiteral("H%1").arg(k),
                        grid.Cell(1, k + 1) + QStringLiteral(", ") + grid.Cell(2, k + 1));
}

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
    TSetupReader reader(file);
    Steps steps;
    PlanGenerator(reader, steps);
    PlanArbitrary(reader, steps);
    PlanScope(reader, steps);
    PlanWorkbench(reader, steps);
    PlanPackets(reader, steps);
    if (reader.Failed()) {
        FError = reader.Error();
        return false;
    }
    FError.clear();
    for (const auto& step : steps) step();
    FBoardPending = true;
    if (FLink.State() == TDeviceLink::lsConnected) SendToBoard();
    return true;
}

void TBenchSetup::PlanGenerator(TSetupReader& reader, Steps& steps) {
    const QStringList outputs{OutputName(0), OutputName(1)};
    const std::optional<int> shown =
        reader.Item(GeneratorSection, QStringLiteral("Channel"), outputs);
    const QStringList functions = WaveFunctionNames();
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
    if (auto harmonic = reader.Whole(GeneratorSection, QStringLiteral("Phasor Harmonic"), 1,
                                     PhasorMaxHarmonicLimit)) {
        auto& edit = Named<QLineEdit>(*FPanels.Generator, "MaximumHarmonicEdit");
        steps.push_back([&edit, harmonic] { EnterText(edit, QString::number(*harmonic)); });
    }
    steps.push_back([this, shown, read] {
        KeepShownChannel();
        const int last = shown.value_or(FShownChannel);
        // Each channel through the panel's entries, which limit its values; the channel shown
        // last is the one the panel keeps.
        for (int ch : {1 - last, last}) {
            TGeneratorChannel channel = FChannels[ch];
            const TRead& r = read[ch];
            channel.Wave.Function = r.Function.value_or(channel.Wave.Function);
            channel.Wave.Frequency = r.Frequency.value_or(channel.Wave.Frequency);
            channel.Wave.Amplitude = r.Amplitude.value_or(channel.Wave.Amplitude);
            channel.Wave.Offset = r.Offset.value_or(channel.Wave.Offset);
            channel.Wave.Invert = r.Invert.value_or(channel.Wave.Invert);
            ShowOnPanel(channel);
            const bool on = r.On.value_or(channel.On);
            FChannels[ch] = ShownChannel();
            FChannels[ch].On = on;
        }
        Named<QComboBox>(*FPanels.Generator, "FGChannelComboBox").setCurrentIndex(last);
        FShownChannel = last;
    });
}

void TBenchSetup::PlanArbitrary(TSetupReader& reader, Steps& steps) {
    const auto text = reader.Text(ArbitrarySection, QStringLiteral("Samples"));
    if (!text) return;
    // Whole numbers as the sample files hold them; past the board's 1000 the rest is left out.
    std::vector<int16_t> samples;
    for (const QString& item : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = item.trimmed().toInt(&ok);
        if (!ok || value < -32768 || value > 32767) {
            reader.Fail(ArbitrarySection, QStringLiteral("Samples"),
                        QStringLiteral("holds \"%1\", not a sample from -32768 to 32767")
                            .arg(item.trimmed().left(20)));
            return;
        }
        if (int(samples.size()) < ArbMaxSamples) samples.push_back(int16_t(value));
    }
    steps.push_back([this, samples] { FArbitrarySamples = samples; });
}

void TBenchSetup::ShowOnPanel(const TGeneratorChannel& channel) {
    TFunctionGeneratorPanel& panel = *FPanels.Generator;
    ChooseItem(Named<QComboBox>(panel, "FGFunctionComboBox"), channel.Wave.Function);
    EnterText(Named<QLineEdit>(panel, "FGFrequencyEdit"), FormatGeneral(channel.Wave.Frequency));
    EnterText(Named<QLineEdit>(panel, "FGAmplitudeEdit"), FormatGeneral(channel.Wave.Amplitude));
    EnterText(Named<QLineEdit>(panel, "FGOffsetEdit"), FormatGeneral(channel.Wave.Offset));
    Named<QCheckBox>(panel, "FGInvertCheckBox").setChecked(channel.Wave.Invert);
}

void TBenchSetup::PlanScope(TSetupReader& reader, Steps& steps) {
    TScopePanel& scope = *FPanels.Scope;
    TTriggerPanel& trigger = scope.Trigger();
    const int channelCount = int(FPanels.LiveScope->Channels().size());
    // The timebase first: the cursors and the trigger are placed on the screen it gives.
    PlanTimebase(reader, steps);
    auto& layout = Named<QGroupBox>(scope, "GraphTypeRadioGroup");
    if (auto item = reader.Item(ScopeSection, QStringLiteral("Layout"), RadioTexts(layout)))
        steps.push_back([&layout, item] { CheckRadio(layout, *item); });
    PlanCheck(reader, steps, ScopeSection, QStringLiteral("Grid"), *scope.Graph().GridCheckBox());
    PlanChannels(reader, steps);
    if (auto slot = reader.Whole(ScopeSection, QStringLiteral("Vertical Channel"), 1, channelCount))
        steps.push_back(
            [&scope, slot] { ChooseItem(*scope.Vertical().ChannelComboBox(), *slot - 1); });
    if (auto slot = reader.Whole(ScopeSection, QStringLiteral("Graph Channel"), 1, channelCount))
        steps.push_back([&scope, slot] { scope.Graph().ChooseChannel(*slot - 1); });

    auto& modes = Named<QGroupBox>(trigger, "TriggerModeRadioGroup");
    if (auto item = reader.Item(ScopeSection, QStringLiteral("Trigger Mode"), RadioTexts(modes)))
        steps.push_back([&modes, item] { CheckRadio(modes, *item); });
    auto& triggerChannel = Named<QComboBox>(trigger, "TriggerChannelComboBox");
    if (auto slot = reader.Whole(ScopeSection, QStringLiteral("Trigger Channel"), 1,
                                 triggerChannel.count()))
        steps.push_back([&triggerChannel, slot] { ChooseItem(triggerChannel, *slot - 1); });
    PlanChoice(reader, steps, ScopeSection, QStringLiteral("Trigger Slope"),
               Named<QComboBox>(trigger, "TriggerSlopeComboBox"));
    if (auto level = reader.Number(ScopeSection, QStringLiteral("Trigger Level"))) {
        auto& edit = Named<QLineEdit>(trigger, "TriggerLevelEdit");
        steps.push_back([&edit, level] { EnterText(edit, FormatGeneral(*level)); });
    }
    PlanCheck(reader, steps, ScopeSection, QStringLiteral("Trigger Show"),
              Named<QCheckBox>(trigger, "TriggerShowCheckBox"));
    PlanCursors(reader, steps);
    PlanChoice(reader, steps, ScopeSection, QStringLiteral("Controls"),
               *scope.DisplayControlsComboBox());
}

void TBenchSetup::PlanTimebase(TSetupReader& reader, Steps& steps) {
    const QString key = QStringLiteral("Time Per Div");
    const std::optional<QString> text = reader.Text(ScopeSection, key);
    if (!text) return;
    QComboBox& combo = *FPanels.Scope->Timebase().TimePerDivComboBox();
    int item = -1;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).compare(*text, Qt::CaseInsensitive) == 0) item = i;
    // A time the list does not hold takes the nearest item, the fastest or slowest at the ends.
    if (item < 0) {
        const std::optional<double> seconds = SecondsOf(*text);
        if (!seconds || *seconds <= 0) {
            reader.Fail(ScopeSection, key,
                        QStringLiteral("is neither an item of the list nor a time such as "
                                       "\"20 ms\": \"%1\"")
                            .arg(*text));
            return;
        }
        const auto nearest = std::min_element(
            TimePerDivTable.begin(), TimePerDivTable.end(), [&seconds](double a, double b) {
                return std::abs(std::log(a / *seconds)) < std::abs(std::log(b / *seconds));
            });
        item = int(nearest - TimePerDivTable.begin());
    }
    steps.push_back([&combo, item] { ChooseItem(combo, item); });
}

void TBenchSetup::PlanChannels(TSetupReader& reader, Steps& steps) {
    TScopePanel& scope = *FPanels.Scope;
    TVerticalPanel& vertical = scope.Vertical();
    TGraphLayoutPanel& graph = scope.Graph();
    TLiveScope& live = *FPanels.LiveScope;
    QStringList scales;
    for (const char* item : ScaleItems) scales << QLatin1String(item);
    const int count = std::min(int(live.Channels().size()), vertical.ChannelComboBox()->count());
    for (int slot = 0; slot < count; ++slot) {
        const QString section = ScopeChannelSection(slot);
        const auto display = reader.Flag(section, QStringLiteral("Display"));
        const auto scale = reader.Item(section, QStringLiteral("Scale"), scales);
        const auto position = reader.Number(section, QStringLiteral("Position"));
        const auto name = reader.Text(section, QStringLiteral("Name"));
        const auto color = reader.Color(section, QStringLiteral("Color"));
        const auto dual =
            reader.Item(section, QStringLiteral("Dual Graph"), ItemTexts(*graph.DualComboBox()));
        const auto quad =
            reader.Item(section, QStringLiteral("Quad Graph"), ItemTexts(*graph.QuadComboBox()));
        steps.push_back(
            [&vertical, &graph, &live, slot, display, scale, position, name, color, dual, quad] {
                ChooseItem(*vertical.ChannelComboBox(), slot);
                if (display) vertical.DisplayCheckBox()->setChecked(*display);
                if (scale) ChooseItem(*vertical.ScaleComboBox(), *scale);
                if (position) EnterText(*vertical.PositionEdit(), FormatGeneral(*position));
                if (name) EnterText(*vertical.NameEdit(), *name);
                if (color) {
                    live.Vertical().SetColor(BgrOf(*color));
                    emit vertical.channelColorChanged(slot, live.Channel(slot).Color());
                    // The colour panel shows the channel's colour again.
                    vertical.VerticalChannelComboBoxChange();
                }
                graph.ChooseChannel(slot);
                if (dual) ChooseItem(*graph.DualComboBox(), *dual);
                if (quad) ChooseItem(*graph.QuadComboBox(), *quad);
            });
    }
}

void TBenchSetup::PlanCursors(TSetupReader& reader, Steps& steps) {
    TCursorsPanel& panel = FPanels.Scope->Measure().CursorControls();
    if (auto slot = reader.Whole(CursorsSection, QStringLiteral("Channel"), 1,
                                 panel.ChannelComboBox()->count()))
        steps.push_back([&panel, slot] { ChooseItem(*panel.ChannelComboBox(), *slot - 1); });
    for (const auto& [key, id] : Cursors) {
        PlanCheck(reader, steps, CursorsSection, QLatin1String(key), *panel.CheckBox(id));
        if (auto value =
                reader.Number(CursorsSection, QLatin1String(key) + QStringLiteral(" Value"))) {
            QLineEdit* edit = panel.Edit(id);
            steps.push_back([edit, value] { EnterText(*edit, FormatGeneral(*value)); });
        }
    }
}

void TBenchSetup::PlanWorkbench(TSetupReader& reader, Steps& steps) {
    TPhasorsPage& page = *FPanels.Phasors;
    const auto waveform = reader.Item(WorkbenchSection, QStringLiteral("Waveform"),
                                      ItemTexts(*page.WaveformComboBox()));
    if (waveform)
        steps.push_back([&page, waveform] { ChooseItem(*page.WaveformComboBox(), *waveform); });
    PlanChoice(reader, steps, WorkbenchSection, QStringLiteral("Highest Harmonic"),
               Named<QComboBox>(page, "HighestHarmonicComboBox"));
    for (const TOption& option : WorkbenchOptions)
        PlanCheck(reader, steps, WorkbenchSection, QLatin1String(option.key),
                  Named<QCheckBox>(page, option.object));
    if (!waveform || (*waveform != CustomPhasorsItem && *waveform != CustomTimeItem)) return;
    // A custom table: every harmonic as "magnitude, degrees"; one that is missing is 0.
    std::array<std::pair<double, double>, WorkbenchHarmonics> table{};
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
        table[k] = {magnitude, degrees};
        any = true;
    }
    if (any) steps.push_back([&page, table] { page.Controller().LoadMeasuredPhasors(table); });
}

void TBenchSetup::PlanPackets(TSetupReader& reader, Steps& steps) {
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
    const auto plays = [this](int function) {
        return std::any_of(FChannels.begin(), FChannels.end(), [function](const auto& channel) {
            return channel.Wave.Function == function;
        });
    };
    TPacketSender& sender = FLink.Sender();
    if (plays(WaveFunctionArbitrary) && !FArbitrarySamples.empty())
        sender.Run(std::make_unique<TArbWaveJob>(FArbitrarySamples));
    const int harmonic = int(FPanels.Generator->PhasorsGroupBox()->MaxHarmonic());
    if (plays(WaveFunctionPhasors) && harmonic > 0) {
        TPhasorsPage* page = FPanels.Phasors;
        sender.Run(std::make_unique<TPhasorUploadJob>(
            harmonic, [page](int col, int row) { return page->PhasorGrid().Cell(col, row); }));
    }
}

void TBenchSetup::LinkStateChanged(TDeviceLink::TLinkState state) {
    if (state == TDeviceLink::lsConnected && FBoardPending) SendToBoard();
}

void TBenchSetup::SendToBoard() {
    FBoardPending = false;
    // Every question first: nothing goes out while the user decides.
    std::array<bool, 2> on{};
    for (int ch = 0; ch < 2; ++ch)
        on[ch] = FChannels[ch].On && FConfirm(SwitchOnQuestion(ch, FChannels[ch].Wave));
    // As the generator panel sends them: the channel chosen, then its Update; the channel the
    // panel shows goes last, so the board's reports leave its values on the panel.
    SendUploads();
    TPacketSender& sender = FLink.Sender();
    const int shown = FShownChannel;
    for (int ch : {1 - shown, shown}) {
        SendWaveChannel(sender, ch);
        // The channel shown is switched on with Start, once the board has reported its channel,
        // so that the panel shows the output on; the other one by its Update.
        const bool outputOn = on[ch] && ch != shown;
        auto job =
            std::make_unique<TWaveUpdateJob>(FChannels[ch].Wave, [outputOn] { return outputOn; });
        if (ch == shown && on[ch]) {
            QPushButton* start = &Named<QPushButton>(*FPanels.Generator, "FGStartBtn");
            connect(job.get(), &TSendJob::finished, start, [start] { emit start->clicked(); });
        }
        sender.Run(std::move(job));
        FChannels[ch].On = on[ch];
    }
    emit sentToBoard();
}
