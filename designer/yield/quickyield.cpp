/*
 * Computes the total energy of a layout in one pass from the project's saved yield settings. The
 * inputs are checked in turn: settings, wind rose, anemometer, wind flow, turbines and their
 * types. The first one that fails ends the run with the result as it was constructed, in most
 * cases after a message. Only then is the calculator set up and run, and a failure there is the
 * one case marked Failed. The wind rose belongs to the caller, so a rose loaded here stays loaded
 * after the return.
 */
#include "designer/yield/quickyield.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/settings/streamvel.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cstdio>
#include <vector>

namespace {

void Say(const std::string& text) { plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::None); }

// The flow results of a wind-flow run file name: "Results" beside it, extension ".FTV".
std::string FlowResultsPath(const std::string& flow) {
  // "Flow\site.abc" becomes "Flow\Results\site.FTV"; a name without a folder goes to the fixed
  // relative folder below.
  const size_t slash = flow.find_last_of("\\/");
  const size_t dot = flow.find_last_of('.');
  if (slash == std::string::npos)
    return ".\\ZedeRazo\\Results\\" + flow.substr(0, dot) + ".FTV";
  // A dot counts as the start of an extension only after the last slash, so "Site.v2\north" gives
  // "Site.v2\Results\north.FTV". The stem keeps its leading slash, which is why no separator is
  // added after Results.
  const std::string stem = flow.substr(slash, dot != std::string::npos && dot > slash ? dot - slash : std::string::npos);
  return flow.substr(0, slash) + "\\Results" + stem + ".FTV";
}

// Takes the axis as ascending and counts both end values as inside; an empty axis has no inside at
// all.
bool Outside(const std::vector<float>& axis, int32_t v) {
  return axis.empty() || v < axis.front() || v > axis.back();
}

// The low limits are rounded up and the high ones cut down, so for positive coordinates the
// printed whole numbers stay within the region: 1000.25 shows as 1001 and 5000.75 as 5000. Both
// axes must hold values.
std::string Bounds(const CQvStreamVel& flow) {
  char text[256];
  std::snprintf(text, sizeof text, "%s%ld,   %s%ld\n%s%ld,   %s%ld", "West  = ",
                static_cast<long>(flow.m_x.front() + 0.99), "East  = ", static_cast<long>(flow.m_x.back()),
                "South = ", static_cast<long>(flow.m_y.front() + 0.99), "North = ",
                static_cast<long>(flow.m_y.back()));
  return text;
}

}  // namespace

QuickYieldResult ComputeQuickYield(CQVProject& project, CQVLayout& layout, CQVRoseData& rose, bool stepFile, bool pre42,
                                   const std::string& wakeFolder,
                                   const std::function<void(CQVYieldCalc&)>& beforeRun) {
  QuickYieldResult result;
  const std::string folder = project.GetFolder();
  const std::string settingsPath =
      plat::JoinPath(plat::JoinPath(folder, "EnergyYield"), project.GetAbbreviation() + ".QVY");
  // The current folder belongs to the whole process and stays changed after the return.
  plat::SetCurrentFolder(folder);
  if (!plat::PathExists(settingsPath)) {
    Say("The default energy yield data file needs creating\n\nOpen 'Tools/Energy Yield' then chose "
        "'Edit/Project defaults'");
    return result;
  }
  CQVYieldData settings(&project);
  if (!settings.OnOpenDocument(settingsPath)) {
    Say("Error opening energy yield file\n\n" + settingsPath);
    return result;
  }
  if (stepFile) {
    Say("A step file cannot be used to calculate energy yield\n\nPlease open a wind distribution file");
    return result;
  }
  // A rose that already holds data takes precedence over the file named in the settings.
  if (rose.IsEmpty()) {
    const std::string& name = settings.m_strSingleRoseFile;
    if (name.empty()) {
      Say("Please open a wind distribution file");
      return result;
    }
    const std::string path = settings.MakeProjectFilePath(name);
    if (!plat::PathExists(path)) {
      Say("Could not find wind rose file\n\n" + name);
      return result;
    }
    if (!rose.OnOpenDocument(path)) {
      // RunMode affects only the wording here; the file is read the same way in either case.
      Say((settings.RunMode == 0 ? "Error reading wind rose file\n\n" : "Error reading step file\n\n") + name);
      return result;
    }
  }
  CLayout* turbines = layout.FindLayout("TURBINES");
  CLayout* anemometers = layout.FindLayout("ANEMOMETERS");
  if (!anemometers || anemometers->GetCount() == 0) {
    Say("ERROR: There is no anemometer location in the layout file.");
    return result;
  }
  CQvStreamVel flow;
  if (!settings.FlowFile.empty()) {
    const std::string path = settings.MakeProjectFilePath(FlowResultsPath(settings.FlowFile));
    if (!plat::PathExists(path)) {
      Say("Could not find the wind flow file\n\n" + path + "\n\nHave you calculated the wind flow yet?");
      return result;
    }
    // Empty axes count as a failed read, because Bounds takes their first and last values.
    if (!flow.LoadGridFile(path) || flow.m_x.empty() || flow.m_y.empty()) {
      Say("Error reading flow file\n\n" + path);
      return result;
    }
    long outside = 0;
    // The turbine group may still be null here, since it is tested only after the flow. All
    // turbines are counted rather than stopping at the first, so that the message can give the
    // number.
    for (int i = 1; turbines && i <= turbines->GetCount(); ++i) {
      const CLocation* t = turbines->GetAt(i);
      if (Outside(flow.m_x, t->m_nEasting) || Outside(flow.m_y, t->m_nNorthing)) ++outside;
    }
    // Only the first anemometer is tested, as it is the one used as the reference position further
    // down.
    const CLocation* a = anemometers->GetAt(1);
    if (outside > 0) {
      Say(std::to_string(outside) + " turbine locations in the layout are outside the output Wind Flow region:\n\n" +
          Bounds(flow) + "\n\nPlease re-calculate the Wind Flow with a larger region\nset in the Designer or edit the starting layout.");
      return result;
    }
    if (Outside(flow.m_x, a->m_nEasting) || Outside(flow.m_y, a->m_nNorthing)) {
      Say("The first anemometer location in the layout is outside the output Wind Flow region:\n\n" +
          Bounds(flow) + "\n\nPlease re-calculate the Wind Flow with a larger region\nset in the Designer or edit the layout.");
      return result;
    }
  } else {
    flow.FreeArrays();
  }
  CWTurbList types;
  types.RemoveAll();
  if (!turbines || turbines->GetCount() == 0) {
    Say("There are no turbine locations specified in the layout.\n\nPlease edit the layout and add turbines.");
    return result;
  }
  const bool typed = settings.UseTurbineFile
                         ? types.SetOverrideFile(turbines->GetCount(), settings.MakeProjectFilePath(settings.TurbineFile))
                         : types.InitFromLayout(turbines, true, true);
  if (!typed) return result;
  const CLocation* reference = anemometers->GetAt(1);
  // Replaces whatever reference the settings file held with the first anemometer's position, for
  // this run's settings object.
  settings.m_nUseReference = 1;
  settings.m_nReferenceEast = reference->m_nEasting;
  settings.m_nReferenceNorth = reference->m_nNorthing;

  CQVYieldCalc calc;
  calc.SetWakeDataFolder(wakeFolder);
  calc.m_nPre42 = pre42 ? 1 : 0;
  // The calculator is given addresses of local objects. They are declared before it and so outlive
  // it; a null flow stands for a run without a flow file.
  calc.SetInputs(&settings, &layout, &rose, settings.FlowFile.empty() ? nullptr : &flow, &types);
  // The hook comes after the inputs are set and before InitRun, so changes it makes to the
  // calculator are in place when the run is prepared.
  if (beforeRun) beforeRun(calc);
  // Calculate is reached only if InitRun succeeds, and the total is read only if both do.
  if (!calc.InitRun(false, false, false) || !calc.Calculate()) {
    result.outcome = QuickYieldResult::Failed;
    return result;
  }
  result.outcome = QuickYieldResult::Done;
  result.total = calc.GetTotalEnergy();
  return result;
}
