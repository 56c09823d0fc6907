#pragma once

// What the programs that stream at the full line rate do with the window, as a user would: the
// scope set up to roll (a 5 Hz sine of 5 V on output 1, 50 ms/div, so a sample every millisecond
// and 6 packets a frame fill the line, "Roll", every trace displayed), and the stream's packets
// counted in the "Packets" page's list.

#include <QCheckBox>
#include <QComboBox>
#include <memory>

#include "app/corvaneform.h"
#include "generator/wavecommands.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "monitor/packetrowstore.h"
#include "scope/channels/channeldefaults.h"
#include "windowdriver/windowdriver.h"

inline void RollSixTracesAtFullRate(TCorvaneForm& form) {
    TPacketSender& send = form.Link().Sender();
    SendWaveChannel(send, 0);
    TWaveSettings sine;
    sine.Frequency = 5.0;
    sine.Amplitude = 5.0;
    send.Run(std::make_unique<TWaveUpdateJob>(sine, [] { return true; }));
    ChooseItem(FindControl<QComboBox>(form, "TimebaseTimePerDivComboBox"), "50 ms");
    ClickRadio(form, "TriggerModeRadioGroup", QStringLiteral("Roll"));
    auto* channels = FindControl<QComboBox>(form, "VerticalChannelComboBox");
    auto* display = FindControl<QCheckBox>(form, "VerticalDisplayChannelCheckBox");
    // The board's six channels; the math channels after them stay as they are.
    for (int i = 0; i < NbAnalogChannels && i < channels->count(); ++i) {
        ChooseItem(channels, channels->itemText(i));
        display->setChecked(true);
    }
}

// The 'P' and 'Q' rows of the "Packets" page's list from row `from` on.
inline int64_t ListedStreamPackets(const TPacketRowStore& rows, int from) {
    int64_t count = 0;
    for (int i = from; i < rows.Count(); ++i) {
        const uint8_t code = rows.At(i).Bytes[0] & Protocol::CommandMask;
        if (!rows.At(i).IsError() &&
            (code == Protocol::CmdAnalogInput || code == Protocol::CmdAnalogOutput))
            ++count;
    }
    return count;
}
