#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "setup/ui/controldriver.h"
#include "setup/ui/scopesetup.h"

class QWidget;
class TFunctionGeneratorPanel;
class TLiveScope;
class TPacketsPage;
class TPhasorsPage;
class TScopePanel;
class TSetupFile;
class TSetupReader;

// The panels a setup reads and sets.
struct TBenchPanels {
    TFunctionGeneratorPanel* Generator = nullptr;
    TScopePanel* Scope = nullptr;
    TLiveScope* LiveScope = nullptr;
    TPhasorsPage* Phasors = nullptr;
    TPacketsPage* Packets = nullptr;
};

// The bench as a setup holds it: gathers what the user set on the panels into a setup file and
// sets the panels from one, each control through its own handler, so a value out of range is
// limited as the control limits it. What goes to the board (the generator's channels) waits for
// a connected board; an output that was on goes on only once the user agrees.
//
// A setup's sections, in the order they are written and applied: [Generator] with [Generator
// Out 1] and [Generator Out 2], [Arbitrary] (the samples, so a setup carries its own wave); the
// scope's (TScopeSetup); [Workbench] with [Workbench Phasors] for a custom table; [Packets].
class TBenchSetup : public QObject {
    Q_OBJECT
public:
    // One generator channel: its waveform settings and whether its output is on.
    struct TGeneratorChannel {
        TWaveSettings Wave;
        bool On = false;
    };
    // Asks whether an output may go on; true: yes.
    using ConfirmFn = std::function<bool(const QString& question)>;

    TBenchSetup(const TBenchPanels& panels, TDeviceLink& link, QObject* parent = nullptr);

    // Writes every field into the file's document; what else it holds stays.
    void Gather(TSetupFile& file);
    // Checks every field the file holds, then sets the panels; false with Error() naming the line
    // of the first fault, and nothing changed. The board's part follows now or at the next
    // connection.
    bool Apply(const TSetupFile& file);
    const QString& Error() const { return FError; }

    void SetConfirm(ConfirmFn confirm) { FConfirm = std::move(confirm); }
    // The question asked before a channel's output goes on: "This setup switches Out 1 on: 5 V
    // square at 5 Hz. Switch on?"
    static QString SwitchOnQuestion(int channel, const TWaveSettings& wave);
    // The generator's channels as last set or gathered.
    const TGeneratorChannel& GeneratorChannel(int channel) const { return FChannels.at(channel); }
    // A setup's board part waits for a board.
    bool BoardPending() const { return FBoardPending; }
    // While held (the setup's note is on screen), the board's part waits even for a board that
    // is there; released, it goes to a connected board, questions first.
    void HoldBoard(bool hold);
    // The arbitrary samples a setup brought; uploaded with its board part when a channel plays
    // "Arbitrary".
    const std::vector<int16_t>& ArbitrarySamples() const { return FArbitrarySamples; }

signals:
    // The board part of the setup has been queued for the board.
    void sentToBoard();

private:
    void PlanGenerator(TSetupReader& reader, TSetupSteps& steps);
    void PlanArbitrary(TSetupReader& reader, TSetupSteps& steps);
    void PlanWorkbench(TSetupReader& reader, TSetupSteps& steps);
    void PlanPackets(TSetupReader& reader, TSetupSteps& steps);
    void GatherGenerator(TSetupFile& file);
    void GatherArbitrary(TSetupFile& file);
    void GatherWorkbench(TSetupFile& file);
    void GatherPackets(TSetupFile& file);

    // The generator's entries as the panel shows them, for the channel it shows.
    TGeneratorChannel ShownChannel() const;
    // Keeps what the panel shows as the settings of its channel.
    void KeepShownChannel();
    void ShowOnPanel(const TGeneratorChannel& channel);
    void LinkStateChanged(TDeviceLink::TLinkState state);
    void SendToBoard();
    // Presses the panel's Start once the channel's Update has gone and the board has answered
    // the channel's status query, whichever comes last.
    void StartWhenReported(TSendJob& update, int channel);
    // Shows the output off on the panel once the channel's Update has switched it off.
    void StopWhenOff(TSendJob& update);
    // The uploads the channels' waveforms play, before the channels are set.
    void SendUploads();

    TBenchPanels FPanels;
    TDeviceLink& FLink;
    TScopeSetup FScope;
    std::array<TGeneratorChannel, 2> FChannels{};
    std::vector<int16_t> FArbitrarySamples;
    int FShownChannel = 0;
    bool FBoardPending = false;
    bool FBoardHeld = false;
    ConfirmFn FConfirm;
    QString FError;
};
