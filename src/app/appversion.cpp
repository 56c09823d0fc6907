/*
 * Builds the version string from the header's constants: 1, 5 and 0 give "1.5.0".
 */
#include "app/appversion.h"

#include "base/numberformat.h"

QString VersionText() {
    return FormatGeneral(VersionMajor) + QLatin1Char('.') + FormatGeneral(VersionMinor) +
           QLatin1Char('.') + FormatGeneral(VersionRelease);
}
