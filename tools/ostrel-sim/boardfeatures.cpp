/*
 * Builds a new set of features on each call and passes their ownership to the caller in the
 * returned list.
 */
#include "ostrel-sim/boardfeatures.h"

#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/closenoticefeature.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/packetmodefeature.h"
#include "ostrel-sim/pellixsetupfeature.h"
#include "ostrel-sim/specialcommandfeature.h"
#include "ostrel-sim/statusreportfeature.h"

std::vector<std::unique_ptr<BoardFeature>> MakeBoardFeatures() {
    std::vector<std::unique_ptr<BoardFeature>> features;
    features.push_back(std::make_unique<StatusReportFeature>());
    features.push_back(std::make_unique<GeneratorFeature>());
    features.push_back(std::make_unique<SpecialCommandFeature>());
    // Has to stay ahead of AnalogStreamFeature, whose handler for the packet mode command reads
    // the mode this feature has already taken; a command's handlers run in the order they were
    // added.
    features.push_back(std::make_unique<PacketModeFeature>());
    features.push_back(std::make_unique<PellixSetupFeature>());
    features.push_back(std::make_unique<CloseNoticeFeature>());
    features.push_back(std::make_unique<AnalogStreamFeature>());
    // Further features follow here, one push_back each.
    return features;
}
