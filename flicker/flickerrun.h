#pragma once
// What the shadow flicker document does to its run without windows: a new run's values
// from the project, the layout a run names read and checked before a calculation, and
// the Earth's curvature settings of the module folder's run files counted at start-up.
#include "datadocs/runcurvature.h"

#include <cstdint>
#include <string>

class CFlikData;
class CQVLayout;
class CQVProject;

// A new run not begun from another: the project's curvature, its earth radius, no
// refraction (coefficient 0.075), the project's map region with its grid spacing, the
// origin at the region's middle (truncating toward zero) and the designer's layout.
void SetNewFlickerRunDefaults(CFlikData& run, const CQVProject& project,
                              const std::string& designerLayout);

// Reads the run's layout (resolved against the project folder) into layout. The message
// for a missing or unreadable file, a layout without turbines or turbines outside the
// run's region (bounds inclusive); empty when the layout may be calculated.
std::string ReadFlickerLayout(const CFlikData& run, CQVLayout& layout);

// Reads every *.QVK of the folder with run (reset after each) and counts the curvature
// settings; the files that do not read count as failed.
CRunCurvatureCount CountCurvatureSettings(CFlikData& run, const std::string& moduleFolder);
// The start-up message for the counts: some files unread while the rest agree, or the
// files disagree; empty otherwise.
std::string CurvatureConsistencyMessage(const CRunCurvatureCount& count);

// "The visibilty mode is the pre 5.0.2.2 release method ...": shown for a run of mode 1 or
// less, in its new-run or its open wording.
std::string OldVisibilityModeNotice(bool newRun);
