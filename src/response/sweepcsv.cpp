/*
 * Builds the whole sweep file as one string, settings first, then the header, then a row per
 * point, and encodes it at the end. Header and rows both follow the order of the response
 * channels, which is what keeps values under their names.
 */
#include "response/sweepcsv.h"

#include <QLocale>

namespace {

// An index without a name falls back to a one-based label: channel 2 becomes "Channel 3".
QString ChannelName(const QStringList& names, int channel) {
    return channel >= 0 && channel < names.size() ? names[channel]
                                                  : QStringLiteral("Channel %1").arg(channel + 1);
}

// The C locale keeps the decimal sign a point; a decimal comma would collide with the field
// separator.
QString Number(double value, char format, int precision) {
    return QLocale::c().toString(value, format, precision);
}

}  // namespace

QByteArray SweepCsv(const TSweepSettings& settings, const std::vector<TSweepPoint>& points,
                    const QStringList& channelNames) {
    const QString eol = QStringLiteral("\r\n");
    // On a logarithmic sweep a positive PointCount takes precedence, and PointsPerDecade is named
    // only without one.
    const QString spacing =
        settings.Logarithmic
            ? (settings.PointCount > 0
                   ? QStringLiteral("logarithmic, %1 points").arg(settings.PointCount)
                   : QStringLiteral("logarithmic, %1 points per decade")
                         .arg(settings.PointsPerDecade))
            : QStringLiteral("linear, %1 points").arg(settings.PointCount);
    QString text;
    // Outputs are counted from zero inside, so StimulusOutput 0 is written as Out 1.
    text += QStringLiteral("# Stimulus: Out %1, sine, amplitude %2 V, offset %3 V")
                .arg(settings.StimulusOutput + 1)
                .arg(Number(settings.Amplitude, 'g', 6), Number(settings.Offset, 'g', 6)) +
            eol;
    text += QStringLiteral("# Reference: %1")
                .arg(ChannelName(channelNames, settings.ReferenceChannel)) +
            eol;
    text += QStringLiteral("# Sweep: %1 Hz to %2 Hz, %3")
                .arg(Number(settings.StartHz, 'g', 6), Number(settings.StopHz, 'g', 6), spacing) +
            eol;
    text += QStringLiteral("# Periods: %1 settling, %2 measured")
                .arg(settings.SettlingPeriods)
                .arg(settings.MeasuredPeriods) +
            eol;

    QStringList header{QStringLiteral("Frequency (Hz)")};
    for (int channel : settings.ResponseChannels) {
        const QString name = ChannelName(channelNames, channel);
        header << name + QStringLiteral(" gain (dB)") << name + QStringLiteral(" phase (deg)");
    }
    text += header.join(QStringLiteral(", ")) + eol;

    for (const TSweepPoint& point : points) {
        QStringList row{Number(point.FrequencyHz, 'g', 6)};
        for (const TResponseValue& value : point.Responses) {
            // A marked value still fills two cells, so the columns after it stay aligned.
            if (value.Measured())
                row << Number(value.GainDb, 'f', 4) << Number(value.PhaseDegrees, 'f', 4);
            else
                row << MarkWord(value.Mark) << MarkWord(value.Mark);
        }
        text += row.join(QStringLiteral(", ")) + eol;
    }
    return text.toUtf8();
}
