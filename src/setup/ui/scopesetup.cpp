/*
 * Moves the oscilloscope's state between a setup document and the panels and live scope, in both
 * directions. Gathering writes straight away, taking some values from the controls and others from
 * the live objects. Planning works in two stages: values are read and matched first, with bad ones
 * reported to the reader, and closures that set them are queued in the step list. The scope itself
 * changes when the caller runs those steps, so their order in the list is the order of
 * application. Later steps lean on earlier ones, above all where a channel must be chosen before
 * its controls are set. The closures refer to panels and live objects, which must outlive the
 * list.
 */
#include "setup/ui/scopesetup.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/inifile.h"
#include "base/mathdefinition.h"
#include "base/numberformat.h"
#include "scope/channels/analogchannel.h"
#include "scope/channels/mathslots.h"
#include "scope/channels/pixelmath.h"
#include "scope/channels/timebase.h"
#include "scope/engine/mathchannels.h"
#include "scope/livescope.h"
#include "scope/measure/scopecursors.h"
#include "scope/reference/referencetraces.h"
#include "scope/ui/cursorspanel.h"
#include "scope/ui/graphlayoutpanel.h"
#include "scope/ui/mathdialog.h"
#include "scope/ui/measurepanel.h"
#include "scope/ui/scopepanel.h"
#include "scope/ui/timebasepanel.h"
#include "scope/ui/triggerpanel.h"
#include "scope/ui/verticalpanel.h"
#include "setup/setupreader.h"

namespace {

// Gathering and planning share these section names and the functions below, so that what one
// writes the other finds again.
const QString ScopeSection = QStringLiteral("Scope");
const QString CursorsSection = QStringLiteral("Cursors");

// Slots count from 0 in the code and from 1 in the file: slot 0 is "Scope Channel 1".
QString ScopeChannelSection(int slot) { return QStringLiteral("Scope Channel %1").arg(slot + 1); }
QString MathSetupSection(int m) { return QStringLiteral("Math %1").arg(m + 1); }
QString ReferenceSection(int index) { return QStringLiteral("Reference %1").arg(index + 1); }

// "20 ms", "0.5 s", "2s": seconds; anything else: nothing.
std::optional<double> SecondsOf(const QString& text) {
    QString number = text.trimmed();
    double unit = 1.0;
    // "ms" is tested before "s", since "20 ms" ends in both: the other way round, "20 m" would be
    // left, which is no number. Here "20 ms" leaves "20 " and a unit of 1e-3, giving 0.02. A text
    // such as "20 us" loses its "s", leaves "20 u" and gives nothing, rather than passing for 20
    // seconds.
    if (number.endsWith(QLatin1String("ms"), Qt::CaseInsensitive)) {
        unit = 1e-3;
        number.chop(2);
    } else if (number.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) {
        number.chop(1);
    }
    bool ok = false;
    // The second trim drops the blank between number and unit. The C locale makes the point the
    // decimal sign whatever the user's own locale is, and the check below turns away infinities
    // and NaN.
    const double value = QLocale::c().toDouble(number.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value * unit;
}

QString ColorText(uint32_t bgr) { return ColorFromBgr(bgr).name(); }
// Packs red into the lowest byte, then green, then blue: "#ff8000" gives 0x0080ff. A name QColor
// does not know would come out as 0 without an error, so the callers pass texts that have been
// through the reader's Color.
uint32_t BgrOf(const QString& name) {
    const QColor color(name);
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

// Each of the four cursors: its key prefix and its id.
constexpr std::array<std::pair<const char*, TCursorId>, CursorCount> Cursors{
    {{"t1", cuT1}, {"t2", cuT2}, {"V1", cuV1}, {"V2", cuV2}}};

}  // namespace

TScopeSetup::TScopeSetup(TScopePanel& panel, TLiveScope& live) : FPanel(panel), FLive(live) {}

// Writes into a document that may already hold entries, so a key not written here keeps what it
// had. The captions and keys must stay those Plan looks up.
void TScopeSetup::Gather(TIniFile& doc) const {
    TScopePanel& scope = FPanel;
    TTriggerPanel& triggerPanel = scope.Trigger();
    doc.WriteString(ScopeSection, QStringLiteral("Time Per Div"),
                    scope.Timebase().TimePerDivComboBox()->currentText());
    // The layout is stored by its caption, not its position, so the file still fits if the buttons
    // are put in another order. QStringList::value gives an empty text for an index outside the
    // list.
    doc.WriteString(ScopeSection, QStringLiteral("Layout"),
                    RadioTexts(Named<QGroupBox>(scope, "GraphTypeRadioGroup"))
                        .value(CheckedRadio(Named<QGroupBox>(scope, "GraphTypeRadioGroup"))));
    doc.WriteBool(ScopeSection, QStringLiteral("Grid"), scope.Graph().GridCheckBox()->isChecked());
    const auto& modes = Named<QGroupBox>(triggerPanel, "TriggerModeRadioGroup");
    doc.WriteString(ScopeSection, QStringLiteral("Trigger Mode"),
                    RadioTexts(modes).value(CheckedRadio(modes)));
    // List positions are written counted from 1: the first item, index 0, becomes 1, and Plan
    // takes the 1 off again.
    doc.WriteInteger(ScopeSection, QStringLiteral("Trigger Channel"),
                     Named<QComboBox>(triggerPanel, "TriggerChannelComboBox").currentIndex() + 1);
    doc.WriteString(ScopeSection, QStringLiteral("Trigger Slope"),
                    Named<QComboBox>(triggerPanel, "TriggerSlopeComboBox").currentText());
    // The edit's text is turned into a number before it is written, so the file holds the value
    // and not the user's way of typing it. Plan formats the number again for the edit.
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
    // The X selector may be absent, and its presence stands for the Y selector and the trail box
    // too, which are used without a test of their own. Without it the XY keys are not written.
    if (QComboBox* x = scope.Graph().XComboBox()) {
        doc.WriteInteger(ScopeSection, QStringLiteral("XY X"), x->currentIndex() + 1);
        doc.WriteInteger(ScopeSection, QStringLiteral("XY Y"),
                         scope.Graph().YComboBox()->currentIndex() + 1);
        doc.WriteBool(ScopeSection, QStringLiteral("XY Trail"),
                      scope.Graph().TrailCheckBox()->isChecked());
    }
    GatherMath(doc);

    // The channels are read from the live scope and not from the "Vertical" group, whose controls
    // serve one channel at a time.
    const std::vector<TAnalogChannel*>& channels = FLive.Channels();
    const QStringList duals = ItemTexts(*scope.Graph().DualComboBox());
    const QStringList quads = ItemTexts(*scope.Graph().QuadComboBox());
    for (size_t slot = 0; slot < channels.size(); ++slot) {
        const TAnalogChannel& channel = *channels[slot];
        const QString section = ScopeChannelSection(int(slot));
        doc.WriteString(section, QStringLiteral("Name"), channel.Name());
        doc.WriteBool(section, QStringLiteral("Display"), channel.Display());
        // The scale index must lie inside ScaleItems. The caption is stored, and PlanChannels
        // finds the index again from the same table.
        doc.WriteString(section, QStringLiteral("Scale"),
                        QLatin1String(ScaleItems.at(size_t(channel.ScaleIndex()))));
        doc.WriteString(section, QStringLiteral("Position"), FormatGeneralC(channel.Position()));
        doc.WriteString(section, QStringLiteral("Color"), ColorText(channel.Color()));
        // The graph a channel is drawn in is stored as the caption of the matching list item; an
        // index outside the list gives an empty text.
        doc.WriteString(section, QStringLiteral("Dual Graph"), duals.value(channel.DualIndex()));
        doc.WriteString(section, QStringLiteral("Quad Graph"), quads.value(channel.QuadIndex()));
    }

    const TScopeCursors& cursors = FLive.Cursors();
    doc.WriteInteger(CursorsSection, QStringLiteral("Channel"), cursors.ChannelIndex() + 1);
    // Two keys for a cursor, such as "t1" for on or off and "t1 Value" for its place. The value is
    // written for a cursor that is off as well, so its place is not lost.
    for (const auto& [key, id] : Cursors) {
        doc.WriteBool(CursorsSection, QLatin1String(key), cursors.On(id));
        doc.WriteString(CursorsSection, QLatin1String(key) + QStringLiteral(" Value"),
                        FormatGeneralC(cursors.Value(id)));
    }
    GatherReferences(doc);
}
// Reads in the order in which the steps are to run. A missing key queues no step, so the control
// it belongs to stays as it is.
void TScopeSetup::Plan(TSetupReader& reader, TSetupSteps& steps) {
    TScopePanel& scope = FPanel;
    TTriggerPanel& trigger = scope.Trigger();
    // Counted while planning, not when the steps run: the channel numbers in the file are held
    // against the channels present now.
    const int channelCount = int(FLive.Channels().size());
    // The timebase first: the cursors and the trigger are placed on the screen it gives.
    PlanTimebase(reader, steps);
    auto& layout = Named<QGroupBox>(scope, "GraphTypeRadioGroup");
    // The caption is matched now and the step carries the index found. The step captures a
    // reference to the group box itself, not to a local object, so it stays good after Plan
    // returns for as long as the panel lives. The other steps that capture controls by reference
    // rest on the same rule.
    if (auto item = reader.Item(ScopeSection, QStringLiteral("Layout"), RadioTexts(layout)))
        steps.push_back([&layout, item] { CheckRadio(layout, *item); });
    PlanCheck(reader, steps, ScopeSection, QStringLiteral("Grid"), *scope.Graph().GridCheckBox());
    PlanMath(reader, steps);
    PlanChannels(reader, steps);
    // The highest number accepted is the length of the X or Y list itself, not the channel count
    // used for the selectors below.
    if (QComboBox* x = scope.Graph().XComboBox()) {
        for (const auto& [key, combo] :
             {std::pair{QStringLiteral("XY X"), x},
              std::pair{QStringLiteral("XY Y"), scope.Graph().YComboBox()}})
            if (auto slot = reader.Whole(ScopeSection, key, 1, combo->count()))
                steps.push_back([combo, slot] { ChooseItem(*combo, *slot - 1); });
        PlanCheck(reader, steps, ScopeSection, QStringLiteral("XY Trail"),
                  *scope.Graph().TrailCheckBox());
    }
    // The two channel selectors are set after PlanChannels has queued its steps, because those
    // steps walk both selectors through the channels. Set earlier, the choice would be lost and
    // the last channel would stay selected.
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
    // The level goes in through the edit, as text, so the panel takes it up as an entry of its own
    // and the field shows the value in force.
    if (auto level = reader.Number(ScopeSection, QStringLiteral("Trigger Level"))) {
        auto& edit = Named<QLineEdit>(trigger, "TriggerLevelEdit");
        steps.push_back([&edit, level] { EnterText(edit, FormatGeneral(*level)); });
    }
    PlanCheck(reader, steps, ScopeSection, QStringLiteral("Trigger Show"),
              Named<QCheckBox>(trigger, "TriggerShowCheckBox"));
    PlanCursors(reader, steps);
    PlanReferences(reader, steps);
    // Queued last, so the choice in the file is the one that stands, whatever the steps before it
    // did to the panel.
    PlanChoice(reader, steps, ScopeSection, QStringLiteral("Controls"),
               *scope.DisplayControlsComboBox());
}
// Settles on a list position while planning: first by caption, ignoring case, then by the time
// itself. The queued step then only chooses that item.
void TScopeSetup::PlanTimebase(TSetupReader& reader, TSetupSteps& steps) {
    const QString key = QStringLiteral("Time Per Div");
    const std::optional<QString> text = reader.Text(ScopeSection, key);
    if (!text) return;
    QComboBox& combo = *FPanel.Timebase().TimePerDivComboBox();
    int item = -1;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).compare(*text, Qt::CaseInsensitive) == 0) item = i;
    // A time the list does not hold takes the nearest item, the fastest or slowest at the ends.
    if (item < 0) {
        // The time must be above 0, since the search below takes logarithms of ratios to it. A
        // failure is reported with the text as written, and no step is queued.
        const std::optional<double> seconds = SecondsOf(*text);
        if (!seconds || *seconds <= 0) {
            reader.Fail(ScopeSection, key,
                        QStringLiteral("is neither an item of the list nor a time such as "
                                       "\"20 ms\": \"%1\"")
                            .arg(*text));
            return;
        }
        // Nearness is judged by ratio, not by difference, which suits a scale whose steps grow
        // with the value. Between items of 20 ms and 50 ms, 33 ms takes 50 ms: ln(50/33) is about
        // 0.42 and ln(33/20) about 0.50, although 20 ms is nearer by difference. On a tie,
        // min_element keeps the earlier entry.
        const auto nearest = std::min_element(
            TimePerDivTable.begin(), TimePerDivTable.end(), [&seconds](double a, double b) {
                return std::abs(std::log(a / *seconds)) < std::abs(std::log(b / *seconds));
            });
        // The position in the table is used as the position in the combo box, so both must hold
        // the same times in the same order.
        item = int(nearest - TimePerDivTable.begin());
    }
    steps.push_back([&combo, item] { ChooseItem(combo, item); });
}
// Reads the sections of the channels while planning and queues one step for each slot, which sets
// the fields found and leaves the others alone.
void TScopeSetup::PlanChannels(TSetupReader& reader, TSetupSteps& steps) {
    TScopePanel& scope = FPanel;
    TVerticalPanel& vertical = scope.Vertical();
    TGraphLayoutPanel& graph = scope.Graph();
    TLiveScope& live = FLive;
    // Built in the order of ScaleItems, so the index the reader returns for a caption is also the
    // index of the scale.
    QStringList scales;
    for (const char* item : ScaleItems) scales << QLatin1String(item);
    // A slot is used both in the live channel list and in the selector of the "Vertical" group, so
    // the shorter of the two sets the limit.
    const int count = std::min(int(live.Channels().size()), vertical.ChannelComboBox()->count());
    for (int slot = 0; slot < count; ++slot) {
        const QString section = ScopeChannelSection(slot);
        // The fields are read here and not inside the step, so that a bad value in a later channel
        // is known before the first channel is touched. A key that is missing gives an empty
        // optional, which the step passes over.
        const auto display = reader.Flag(section, QStringLiteral("Display"));
        const auto scale = reader.Item(section, QStringLiteral("Scale"), scales);
        const auto position = reader.Number(section, QStringLiteral("Position"));
        const auto name = reader.Text(section, QStringLiteral("Name"));
        const auto color = reader.Color(section, QStringLiteral("Color"));
        const auto dual =
            reader.Item(section, QStringLiteral("Dual Graph"), ItemTexts(*graph.DualComboBox()));
        const auto quad =
            reader.Item(section, QStringLiteral("Quad Graph"), ItemTexts(*graph.QuadComboBox()));
        // One step for the whole channel, not one for each field: the controls act on the channel
        // selected, so the selection and the settings that depend on it must not be separated. The
        // optionals are captured by value because they end with this pass of the loop.
        steps.push_back(
            [&vertical, &graph, &live, slot, display, scale, position, name, color, dual, quad] {
                // Points the controls used below at this slot. Without it they would change the
                // channel chosen before.
                ChooseItem(*vertical.ChannelComboBox(), slot);
                if (display) vertical.DisplayCheckBox()->setChecked(*display);
                if (scale) ChooseItem(*vertical.ScaleComboBox(), *scale);
                if (position) EnterText(*vertical.PositionEdit(), FormatGeneral(*position));
                if (name) EnterText(*vertical.NameEdit(), *name);
                if (color) {
                    // The colour is set in the live scope directly, not through a control, so the
                    // panel's signal is sent by hand. SetColor takes no slot and relies on the
                    // channel chosen above. The signal carries the colour read back from the
                    // channel.
                    live.Vertical().SetColor(BgrOf(*color));
                    emit vertical.channelColorChanged(slot, live.Channel(slot).Color());
                    // The colour panel shows the channel's colour again.
                    vertical.VerticalChannelComboBoxChange();
                }
                // The "Graph" group has a channel selector of its own, which must reach this slot
                // before the dual and quad lists are set.
                graph.ChooseChannel(slot);
                if (dual) ChooseItem(*graph.DualComboBox(), *dual);
                if (quad) ChooseItem(*graph.QuadComboBox(), *quad);
            });
    }
}
// Chooses the cursors' channel first, then queues for each cursor its check box and its value, so
// the values are entered with the right channel already selected.
void TScopeSetup::PlanCursors(TSetupReader& reader, TSetupSteps& steps) {
    TCursorsPanel& panel = FPanel.Measure().CursorControls();
    if (auto slot = reader.Whole(CursorsSection, QStringLiteral("Channel"), 1,
                                 panel.ChannelComboBox()->count()))
        steps.push_back([&panel, slot] { ChooseItem(*panel.ChannelComboBox(), *slot - 1); });
    for (const auto& [key, id] : Cursors) {
        PlanCheck(reader, steps, CursorsSection, QLatin1String(key), *panel.CheckBox(id));
        // Read whether or not the cursor is on: a file may give a place for a cursor it leaves
        // switched off.
        if (auto value =
                reader.Number(CursorsSection, QLatin1String(key) + QStringLiteral(" Value"))) {
            // The pointer is copied into the step. It is a local of this loop, so capturing it by
            // reference would leave the step with a dead variable.
            QLineEdit* edit = panel.Edit(id);
            steps.push_back([edit, value] { EnterText(*edit, FormatGeneral(*value)); });
        }
    }
}

void TScopeSetup::GatherReferences(TIniFile& doc) const {
    const TReferenceTraces& references = FLive.References();
    // Clears every possible reference section first, because the document may come from an earlier
    // setup with more of them. With three in the document and one kept now, "Reference 2" and
    // "Reference 3" would otherwise stay and come back at the next opening.
    for (int index = 0; index < TReferenceTraces::MaxReferences; ++index)
        doc.EraseSection(ReferenceSection(index));
    for (int index = 0; index < references.Count(); ++index) {
        const TReferenceTraces::TReference& reference = references.At(index);
        const QString section = ReferenceSection(index);
        doc.WriteString(section, QStringLiteral("Name"), reference.Trace.Name);
        doc.WriteString(section, QStringLiteral("Color"), ColorText(reference.Trace.Color));
        doc.WriteBool(section, QStringLiteral("Display"), reference.Display);
        // A reference tied to no channel has -1 and is written as 0, which PlanReferences accepts
        // as its lowest number and turns back into -1.
        doc.WriteInteger(section, QStringLiteral("Channel"), reference.Channel + 1);
        doc.WriteString(section, QStringLiteral("Sample Period"),
                        FormatGeneralC(reference.Trace.SamplePeriod));
        // The samples go into one key as a single line separated by commas, which PlanReferences
        // splits again.
        QStringList volts;
        volts.reserve(int(reference.Trace.Volts.size()));
        // Nine significant digits give every float back exactly; a gap (a math channel's
        // sample that is no number) is written as the recordings write it.
        for (float value : reference.Trace.Volts)
            volts << (std::isnan(value) ? QStringLiteral("NaN") : QString::number(value, 'g', 9));
        doc.WriteString(section, QStringLiteral("Volts"), volts.join(QLatin1Char(',')));
    }
}
// Parses the references completely before queuing anything. One bad field reports a failure and
// returns, so no step is left that would replace the references with half a set.
void TScopeSetup::PlanReferences(TSetupReader& reader, TSetupSteps& steps) {
    // A reference as read from the file, held until the others have been read too. The defaults
    // stand for a reference that is shown and belongs to no channel.
    struct TPlanned {
        TReferenceTrace Trace;
        bool Display = true;
        int Channel = -1;
    };
    std::vector<TPlanned> planned;
    const int channelCount = int(FLive.Channels().size());
    for (int index = 0; index < TReferenceTraces::MaxReferences; ++index) {
        const QString section = ReferenceSection(index);
        const auto volts = reader.Text(section, QStringLiteral("Volts"));
        // The samples decide whether a section counts. One without them is passed over and the
        // search goes on, so gaps in the numbering do no harm: sections 1 and 3 become the first
        // and second reference.
        if (!volts) continue;
        TPlanned reference;
        reference.Trace.Name = reader.Text(section, QStringLiteral("Name")).value_or(QString());
        if (auto color = reader.Color(section, QStringLiteral("Color")))
            reference.Trace.Color = BgrOf(*color);
        reference.Display = reader.Flag(section, QStringLiteral("Display")).value_or(true);
        // A missing channel counts as 0 and so becomes -1, no channel; "2" becomes slot 1.
        reference.Channel =
            reader.Whole(section, QStringLiteral("Channel"), 0, channelCount).value_or(0) - 1;
        const auto period = reader.Number(section, QStringLiteral("Sample Period"));
        // A missing period fails just like one of 0 or below, since samples without spacing cannot
        // be placed in time.
        if (!period || *period <= 0) {
            reader.Fail(section, QStringLiteral("Sample Period"),
                        QStringLiteral("a reference needs a sample period above 0"));
            return;
        }
        reference.Trace.SamplePeriod = *period;
        for (const QString& text : volts->split(QLatin1Char(','))) {
            // Gaps are taken out before the number is parsed, because the finite check below would
            // refuse them.
            if (text.trimmed().compare(QLatin1String("NaN"), Qt::CaseInsensitive) == 0) {
                reference.Trace.Volts.push_back(std::numeric_limits<float>::quiet_NaN());
                continue;
            }
            bool ok = false;
            // Read in the C locale, as the point is the decimal sign and the comma separates the
            // samples. An empty entry, as in "1,,2", is no number and is refused, as is a value
            // that is not finite as a float.
            const float value = QLocale::c().toFloat(text.trimmed(), &ok);
            if (!ok || !std::isfinite(value)) {
                reader.Fail(section, QStringLiteral("Volts"),
                            QStringLiteral("is not a list of numbers: \"%1\"").arg(text));
                return;
            }
            reference.Trace.Volts.push_back(value);
        }
        planned.push_back(std::move(reference));
    }
    // Without this return the step below would still run its removal loop and clear the references
    // kept.
    if (planned.empty()) return;
    TReferenceTraces& references = FLive.References();
    // The list is captured by copy, as it ends with this function while the step runs later. The
    // old references are removed first, from the end so that no index shifts, which also makes
    // room under the limit. SetDisplay follows a successful Add, so Count() - 1 is the reference
    // just added.
    steps.push_back([&references, planned] {
        while (references.Count() > 0) references.Remove(references.Count() - 1);
        for (const TPlanned& reference : planned) {
            QString error;
            if (references.Add(reference.Trace, error, reference.Channel))
                references.SetDisplay(references.Count() - 1, reference.Display);
        }
    });
}

// Writes the definition of every math channel, whether it is displayed or not. The operation is
// stored by name, looked up with the enum's value, so MathOperationNames must keep the order of
// TMathOperation.
void TScopeSetup::GatherMath(TIniFile& doc) const {
    const QStringList operations = MathOperationNames();
    for (int m = 0; m < NbMathChannels; ++m) {
        const TMathDefinition& definition = FLive.Math().Definition(m);
        const QString section = MathSetupSection(m);
        doc.WriteString(section, QStringLiteral("Operation"),
                        operations.value(definition.Operation));
        // Sources are counted from 1 in the file, like the channels: source 0 is written as 1.
        doc.WriteInteger(section, QStringLiteral("Source A"), definition.SourceA + 1);
        doc.WriteInteger(section, QStringLiteral("Source B"), definition.SourceB + 1);
        doc.WriteString(section, QStringLiteral("K"), FormatGeneralC(definition.K));
        doc.WriteString(section, QStringLiteral("C"), FormatGeneralC(definition.C));
        doc.WriteInteger(section, QStringLiteral("Window"), definition.Window);
        doc.WriteString(section, QStringLiteral("Unit"), definition.Unit);
        doc.WriteString(section, QStringLiteral("Factor"), FormatGeneralC(definition.Factor));
    }
}
// Reads the fields of each math section and queues one step that merges those present into the
// channel's definition.
void TScopeSetup::PlanMath(TSetupReader& reader, TSetupSteps& steps) {
    const QStringList operations = MathOperationNames();
    constexpr int Sources = TMathDefinition::SourceCount;
    for (int m = 0; m < NbMathChannels; ++m) {
        const QString section = MathSetupSection(m);
        const auto operation = reader.Item(section, QStringLiteral("Operation"), operations);
        const auto a = reader.Whole(section, QStringLiteral("Source A"), 1, Sources);
        const auto b = reader.Whole(section, QStringLiteral("Source B"), 1, Sources);
        const auto k = reader.Number(section, QStringLiteral("K"));
        const auto c = reader.Number(section, QStringLiteral("C"));
        const auto window =
            reader.Whole(section, QStringLiteral("Window"), 1, TMathDefinition::MaxWindow);
        const auto unit = reader.Text(section, QStringLiteral("Unit"));
        const auto factor = reader.Number(section, QStringLiteral("Factor"));
        // A section with no field at all queues nothing, so the definition is not set again and
        // the dialog is not refreshed for it.
        if (!operation && !a && !b && !k && !c && !window && !unit && !factor) continue;
        TLiveScope& live = FLive;
        TMathDialog& dialog = FPanel.MathDialog();
        steps.push_back([&live, &dialog, m, operation, a, b, k, c, window, unit, factor] {
            // Starts from the definition in force when the step runs, not when it was planned, so
            // that fields the file leaves out keep their current values.
            TMathDefinition definition = live.Math().Definition(m);
            // The position in the list of names is cast to the enum, the reverse of the lookup in
            // GatherMath, and depends on the same order.
            if (operation) definition.Operation = TMathOperation(*operation);
            if (a) definition.SourceA = *a - 1;
            if (b) definition.SourceB = *b - 1;
            if (k) definition.K = *k;
            if (c) definition.C = *c;
            if (window) definition.Window = *window;
            if (unit) definition.Unit = *unit;
            if (factor) definition.Factor = *factor;
            // The correction is applied to the merged definition, since only here do the file's
            // fields and the kept ones meet. The dialog is then told to show the result, as the
            // definition was changed without going through it.
            live.Math().SetDefinition(m, definition.Corrected());
            dialog.ShowDefinitions();
        });
    }
}
