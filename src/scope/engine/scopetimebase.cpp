/*
 * Turns a time per division into the screen's timebase and keeps the board's sample period in
 * step. FPeriodMs mirrors what the board uses, so a packet goes out only on a difference;
 * BoardStarted resets the mirror first, or a restarted board would not be told again.
 */
#include "scope/engine/scopetimebase.h"

#include "base/numberformat.h"
#include "link/protocol.h"

TScopeTimebase::TScopeTimebase(TPacketSender& sender, QObject* parent)
    : QObject(parent), FSender(sender) {}

void TScopeTimebase::SetTimebase(double timePerDiv) {
    FTimebase = TimebaseFor(timePerDiv);
    SendPeriodIfChanged();
    FSampleIndex = 0;
    emit textsChanged(Texts());
}

void TScopeTimebase::BoardStarted() {
    FPeriodMs = InitialPeriodMs;
    SendPeriodIfChanged();
}

void TScopeTimebase::SendPeriodIfChanged() {
    if (FTimebase.PeriodMs == FPeriodMs) return;
    FPeriodMs = FTimebase.PeriodMs;
    // Low byte first: 500 ms is 0x01F4 and goes out as 0xF4, 0x01.
    FSender.SendPacket(Protocol::CmdClock, Protocol::SamplePeriodSubCode,
                       static_cast<uint8_t>(FPeriodMs & 0xFF),
                       static_cast<uint8_t>((FPeriodMs >> 8) & 0xFF));
}

TTimebaseTexts TScopeTimebase::Texts() const {
    TTimebaseTexts texts;
    texts.NbSamples = QString::number(FTimebase.NbPoints - 1);
    texts.SampleRate = FormatGeneral(FTimebase.SampleRate) + QStringLiteral(" Sa/s");
    texts.SamplePeriod =
        QStringLiteral("( ") + FormatGeneral(FTimebase.SamplePeriod) + QStringLiteral(" s/pt)");
    texts.TotalTime = FormatGeneral(FTimebase.TotalTime) + QStringLiteral(" s");
    return texts;
}

void TScopeTimebase::AdvanceSampleIndex() {
    ++FSampleIndex;
    // With 501 points the index runs from 0 to 1001.
    if (FSampleIndex >= 2 * FTimebase.NbPoints) FSampleIndex = 0;
}
