/*
 * Gives a new shadow flicker run its starting values from the project, opens and tests the run's
 * turbine layout, and words the notices about curvature and visibility mode. Problems come back as
 * text for the caller to show, and an empty text from ReadFlickerLayout means that the layout is
 * open in the caller's object and its turbines lie inside the region.
 */
#include "flicker/flickerrun.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

using qvdd::Fmt;

void SetNewFlickerRunDefaults(CFlikData& run, const CQVProject& project,
                              const std::string& designerLayout) {
  run.UseCurvature = project.m_nEarthCurve;
  // Refraction starts switched off, but its coefficient is filled in below, ready for when it is
  // switched on.
  run.UseRefraction = 0;
  run.RadiusKM = project.m_nEarthRadiusKM;
  run.RefractCoeff = 0.075;
  const CMapRegion& region = project.GetMapRegion();
  run.West = region.GetXMin();
  run.East = region.GetXMax();
  run.South = region.GetYMin();
  run.North = region.GetYMax();
  run.GridSpacing = region.GetSpacing();
  // The origin starts at the middle of the region. The sum is taken in 64 bits as two large bounds
  // can overflow int32_t; 0 and 8001 give 4000, the half being dropped.
  run.OriginEast = static_cast<int32_t>((int64_t(run.West) + run.East) / 2);
  run.OriginNorth = static_cast<int32_t>((int64_t(run.South) + run.North) / 2);
  run.LayoutFile = designerLayout;
}

std::string ReadFlickerLayout(const CFlikData& run, CQVLayout& layout) {
  const std::string path = run.GetLayoutFullPath();
  // An empty layout name counts as not found without a lookup.
  const auto existing = run.LayoutFile.empty() ? std::nullopt : plat::FindExisting(path);
  if (!existing) return "Could not find layout file\n\n" + path;
  bool opened;
  {
    plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
    opened = layout.OnOpenDocument(*existing);
  }
  if (!opened) return "Error reading layout file\n\n" + path;
  CLayout* turbines = layout.FindLayout("TURBINES");
  if (!turbines || turbines->GetCount() < 1)
    return "There are no turbine locations specified in the layout.\n\n"
           "Please edit the layout and add turbines.";
  long outside = 0;
  // Locations are numbered from 1, so the loop includes GetCount itself.
  for (int n = 1; n <= turbines->GetCount(); ++n) {
    int32_t e = 0, nn = 0;
    turbines->GetLocation(n, e, nn);
    // A turbine exactly on a bound counts as inside.
    if (e < run.West || e > run.East || nn < run.South || nn > run.North) ++outside;
  }
  if (outside > 0)
    return Fmt("%ld %s%s\n\n%s", outside, "locations in the turbine layout ",
               "are outside the specified Shadow Flicker region.",
               "Please edit the region or the turbine layout.");
  return {};
}

CRunCurvatureCount CountCurvatureSettings(CFlikData& run, const std::string& moduleFolder) {
  // The callback holds run by reference, so it reports the setting that run has when it is called,
  // not the one it had beforehand.
  return CountRunCurvature(run, moduleFolder, "*.QVK", [&run] { return run.UseCurvature != 0; });
}

std::string CurvatureConsistencyMessage(const CRunCurvatureCount& count) {
  return RunCurvatureMessage(count, "Shadow Flicker");
}

std::string OldVisibilityModeNotice(bool newRun) {
  // The explicit std::string is needed because two character pointers cannot be joined with +.
  return std::string(
             "The visibilty mode is the pre 5.0.2.2 release method which had a bug.\n"
             "This has been superceded by a more accurate method.\n\n") +
         (newRun ? "Use ctrl-M to change the setting to the newer recommended mode where the\n"
                   "sun's location relative to the local horizon at the rotor edges is tested."
                 : "Use ctrl-M to change to the newer recommended mode where the\n"
                   "sun's location relative to the local horizon at the rotor edges is used.");
}
