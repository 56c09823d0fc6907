#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "response/sweeppoint.h"
#include "response/sweepsettings.h"

// The CSV file of a sweep: comment lines starting with "# " naming the settings (stimulus,
// amplitude, offset, reference, range, spacing, periods), then the header "Frequency (Hz),
// <name> gain (dB), <name> phase (deg), .." with one pair per response channel, then one row per
// point. channelNames are the scope's six channel names, by channel index. A marked value writes
// its mark word in both its columns. Fields are joined by ", ", numbers written with a point
// whatever the locale (frequency 6 significant digits, gain and phase 4 decimals), lines end in
// CR LF, the text is UTF-8.
QByteArray SweepCsv(const TSweepSettings& settings, const std::vector<TSweepPoint>& points,
                    const QStringList& channelNames);
