#include "boardfeatures.h"

#include "phasorwavefeature.h"
#include "statusreportfeature.h"

std::vector<std::unique_ptr<BoardFeature>> MakeBoardFeatures() {
    std::vector<std::unique_ptr<BoardFeature>> features;
    features.push_back(std::make_unique<StatusReportFeature>());
    features.push_back(std::make_unique<PhasorWaveFeature>());
    // Further features follow here, one push_back each.
    return features;
}
