#include "boardfeatures.h"

#include "generatorfeature.h"
#include "packetmodefeature.h"
#include "specialcommandfeature.h"
#include "closenoticefeature.h"
#include "pellixsetupfeature.h"
#include "statusreportfeature.h"

std::vector<std::unique_ptr<BoardFeature>> MakeBoardFeatures() {
    std::vector<std::unique_ptr<BoardFeature>> features;
    features.push_back(std::make_unique<StatusReportFeature>());
    features.push_back(std::make_unique<GeneratorFeature>());
    features.push_back(std::make_unique<SpecialCommandFeature>());
    features.push_back(std::make_unique<PacketModeFeature>());
    features.push_back(std::make_unique<PellixSetupFeature>());
    features.push_back(std::make_unique<CloseNoticeFeature>());
    // Further features follow here, one push_back each.
    return features;
}
