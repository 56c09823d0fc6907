#include "scope/record/acquisitionlog.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "base/errorreport.h"
#include "link/protocol.h"
#include "scope/channels/analogchannel.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopetimebase.h"
#include "scope/intake/acquisitionstate.h"
#include "scope/intake/framerate.h"
#include "scope/record/csvline.h"

TAcquisitionLog::TAcquisitionLog(TScopeEngine& engine, const TScopeTimebase& timebase,
                                 TAcquisitionState& acquisition, const TFrameRate& rate,
                                 TPacketSender& sender, QObject* parent)
    : QObject(parent),
      FEngine(engine),
      FTimebase(timebase),
      FAcquisition(acquisition),
      FRate(rate),
      FSender(sender) {}

void TAcquisitionLog::Start() {
    FAcquisition.SetAcquiring(true);
    FEngine.Trigger().Reset(FTimebase.SampleIndex());
    emit runningChanged(true);
    SendAcquisitionMode();
}

void TAcquisitionLog::Stop() {
    FAcquisition.SetAcquiring(false);
    emit runningChanged(false);
    SendAcquisitionMode();
    emit stopped();
}

void TAcquisitionLog::SendAcquisitionMode() {
    const uint8_t mode = FAcquisition.Acquiring() ? Protocol::PacketModeSynchronous
                                                  : Protocol::PacketModeAsynchronous;
    FSender.SendPacket(Protocol::CmdPacketMode | Protocol::AckRequestBit,
                       Protocol::PacketModeRequest, mode, 0);
}

QByteArray TAcquisitionLog::CsvText() const {
    // The six, and after them each math channel that is displayed.
    std::vector<TAnalogChannel*> channels;
    for (size_t c = 0; c < FEngine.Channels().size(); ++c)
        if (c < NbAnalogChannels || FEngine.Channels()[c]->Display())
            channels.push_back(FEngine.Channels()[c]);
    const int n = FTimebase.NbPoints();
    // Where fewer frames arrived than the timebase asks, each stands for more than its period.
    const double period = FRate.FramePeriod(FTimebase.SamplePeriod());
    QByteArray text;
    text.reserve((n + 1) * 16 * (static_cast<int>(channels.size()) + 1));
    text += CsvLine::Header(channels);
    std::vector<double> values(channels.size());
    for (int i = 0; i < n; ++i) {
        for (size_t c = 0; c < channels.size(); ++c) values[c] = channels[c]->DisplayedValue(i);
        text += CsvLine::Row(i * period, values.data(), static_cast<int>(values.size()));
    }
    return text;
}

bool TAcquisitionLog::SaveCsv(const QString& fileName) const {
    auto fail = [&fileName](const QString& reason) {
        ReportError(QStringLiteral("Could not save the acquisition to \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    };
    // The save replaces the file by renaming a new one onto it, which would put a plain file in
    // the place of a pipe or a device.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) return fail(QStringLiteral("Not a regular file"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    const QByteArray text = CsvText();
    // The explicit flush catches a short write (disk full) that commit would not report.
    if (file.write(text) != text.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}
