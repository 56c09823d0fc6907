/*
 * Builds the default channel records once, on the first call, and hands every caller a reference
 * to the same constant list, inputs before outputs.
 */
#include "app/settings/builtinchannels.h"

namespace {

// Scale 2.0 and position 0.0 are common to all channels; FScaleIndex and FScale describe one scale
// and must change together.
TChannelSettings Record(const char* name, bool display, uint32_t color, int dual, int quad) {
    TChannelSettings record;
    record.FName = QString::fromLatin1(name);
    record.FDisplay = display;
    record.FScaleIndex = 9;  // the "2" item of the scale list
    record.FScale = 2.0;
    record.FPosition = 0.0;
    record.FColor = color;
    record.FDualIndex = dual;
    record.FQuadIndex = quad;
    return record;
}

}  // namespace

const std::vector<TChannelSettings>& BuiltInChannelRecords() {
    static const std::vector<TChannelSettings> records = {
        Record("In 1", true, 0x008000, 0, 0),  Record("In 2", false, 0xFF0000, 0, 1),
        Record("In 3", false, 0xFF00FF, 0, 2), Record("In 4", false, 0x00FFFF, 0, 2),
        Record("Out 1", true, 0x0000FF, 1, 3), Record("Out 2", false, 0xFFFF00, 1, 3),
    };
    return records;
}
