#include "appversion.h"

#include "numberformat.h"

QString VersionText() {
    return FormatGeneral(VersionMajor) + QLatin1Char('.') + FormatGeneral(VersionMinor) +
           QLatin1Char('.') + FormatGeneral(VersionRelease);
}
