/*
 * Decodes one 0x60 report into a TWaveReport for display, without keeping any state. The sub-code
 * in p1 picks the kind; the other two parameters are read either as separate bytes or as one
 * signed code. Fields that do not apply to a kind keep their defaults.
 */
#include "generator/wavereport.h"

#include "base/numberformat.h"
#include "generator/waveconversions.h"
#include "generator/wavenames.h"
#include "link/protocol.h"

namespace {

// Only the text is rounded. Offset bytes 0xCC, 0x0C form code 3276, about 0.9998 V, which shows as
// "1.0" while Value keeps the fraction.
TWaveReport EntryReport(TWaveReportKind kind, double value, const char* unit) {
    TWaveReport report;
    report.Kind = kind;
    report.Value = value;
    report.Text = FormatFixed(value, 1);
    report.Unit = QString::fromLatin1(unit);
    return report;
}

}  // namespace

TWaveReport InterpretWaveReport(uint8_t p1, uint8_t p2, uint8_t p3) {
    const int16_t code = CodeFromBytes(p2, p3);
    TWaveReport report;
    switch (p1) {
        case Protocol::WaveChannel:
        case Protocol::WaveChannelSelect:
            report.Kind = p1 == Protocol::WaveChannel ? wrStatus : wrChannel;
            report.Index = p2;
            // An index past the list is still passed on in Index; callers must test Known before
            // using it to look up an item.
            report.Known = p2 < WaveChannelNames().size();
            // p3 carries the output state only in a status report, so a channel report leaves Flag
            // false.
            report.Flag = p1 == Protocol::WaveChannel && p3 == 1;
            return report;
        case Protocol::WaveFunction: {
            const QStringList names = WaveFunctionNames();
            report.Kind = wrFunction;
            report.Index = p2;
            report.Known = p2 < names.size();
            report.Text = report.Known ? names[p2] : QStringLiteral("Unknown (%1)").arg(p2);
            return report;
        }
        case Protocol::WaveFrequency:
            return EntryReport(wrFrequency, FrequencyFromCode(code), " Hz");
        case Protocol::WaveAmplitude:
            return EntryReport(wrAmplitude, VoltsFromCode(code), " V");
        case Protocol::WaveOffset:
            return EntryReport(wrOffset, VoltsFromCode(code), " V");
        case Protocol::WaveOn:
            report.Kind = wrOn;
            return report;
        case Protocol::WaveOff:
            report.Kind = wrOff;
            return report;
        case Protocol::WaveInvert:
            report.Kind = wrInvert;
            report.Flag = p2 == 1;
            return report;
        default:
            // Kind is still wrIgnored here, so an unlisted sub-code asks for nothing to be shown.
            return report;
    }
}
