#pragma once

#include "setup/ui/controldriver.h"

class TIniFile;
class TLiveScope;
class TScopePanel;
class TSetupReader;

// The scope's part of a setup: [Scope] (timebase, layout, grid, trigger, the group shown, the
// vertical and graph channels), one [Scope Channel n] for every channel of the scope's list in
// its order (so channels added to the list come with their own sections), and [Cursors]. Applied
// in that order: the timebase first, since the cursors and the trigger sit on the screen it
// gives; then each channel through the "Vertical" and "Graph" groups, then the trigger and the
// cursors. [Math 1] and [Math 2] hold what the math channels compute, set before their channel
// sections are applied. Then [Reference n], one for each reference trace kept: a setup that holds any
// replaces the references kept, one that holds none leaves them.
class TScopeSetup {
public:
    TScopeSetup(TScopePanel& panel, TLiveScope& live);

    void Gather(TIniFile& doc) const;
    // Reads every field of the scope's sections and adds the steps that set them.
    void Plan(TSetupReader& reader, TSetupSteps& steps);

private:
    void PlanTimebase(TSetupReader& reader, TSetupSteps& steps);
    void PlanChannels(TSetupReader& reader, TSetupSteps& steps);
    void PlanCursors(TSetupReader& reader, TSetupSteps& steps);
    void GatherMath(TIniFile& doc) const;
    void PlanMath(TSetupReader& reader, TSetupSteps& steps);
    void GatherReferences(TIniFile& doc) const;
    void PlanReferences(TSetupReader& reader, TSetupSteps& steps);

    TScopePanel& FPanel;
    TLiveScope& FLive;
};
