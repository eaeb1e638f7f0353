/*
 * Handles a chain of settings files: the system defaults are copied to a project that has no file
 * of its own, and the sample run starts from its project's file. WriteSampleYieldRun fails unless
 * that project file is already there, so EnsureYieldProjectDefaults or an equivalent has to come
 * first. SetDefaultSetForSave changes the set in memory and leaves the saving to its caller.
 */
#include "yield/yielddefaults.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

std::string YieldProjectDefaultsPath(const CQVProject& project) {
  return plat::JoinPath(plat::JoinPath(project.GetFolder(), "EnergyYield"),
                        project.GetAbbreviation() + ".QVY");
}

std::string YieldSystemDefaultsPath(const std::string& programFolder) {
  return plat::JoinPath(programFolder, "QVDESIGN.QVY");
}

bool EnsureYieldProjectDefaults(const CQVProject& project, const std::string& programFolder) {
  const std::string target = YieldProjectDefaultsPath(project);
  // An existing project file is left untouched, so settings edited there survive, and the system
  // file is not looked for.
  if (plat::PathExists(target)) return true;
  const std::string source = YieldSystemDefaultsPath(programFolder);
  if (!plat::PathExists(source)) {
    plat::MessageBox("Could not find the system default energy yield file.\n\n" + source +
                     "\n\nRe-install Quorvane to restore it");
    return false;
  }
  // The module folder may not exist yet in a new project, and the copy needs it.
  plat::CreateFolders(plat::FolderPart(target));
  // Nothing but the missing file is written.
  return plat::CopyFile(source, target, true);
}

// Drops what belongs to a single run and forces wind farm mode; settings not named here keep their
// values.
void SetDefaultSetForSave(CQVYieldData& run, int mode, const std::string& projectName) {
  run.LayoutFile.clear();
  run.m_strSingleRoseFile.clear();
  run.TurbineFile.clear();
  run.UseTurbineFile = 0;
  run.RunMode = 0;
  // Every mode other than 2 takes the project branch, which leaves FlowFile as it was.
  if (mode == 2) {
    run.FlowFile.clear();
    run.m_header.Title = CQVYieldData::kSystemDefaults;
  } else {
    run.m_header.Title = CQVYieldData::kProjectDefaults;
    run.SetProjectName(projectName);
  }
}

bool WriteYieldSystemDefaults(const std::string& path) {
  // Belonging to no project: every new project's defaults begin as a copy.
  CQVProject none;
  // The run is given the address of the project, which is declared first and so outlives it.
  CQVYieldData run(&none);
  run.m_header.Title = CQVYieldData::kSystemDefaults;
  run.m_header.Author = "Quorvane";
  run.m_header.Access = 1;
  return run.OnSaveDocument(path);
}

bool WriteSampleYieldRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CQVYieldData run(&project);
  // Opened before the assignments below, because the file supplies the settings they don't touch,
  // such as the climate and the wake models.
  if (!run.OnOpenDocument(YieldProjectDefaultsPath(project))) return false;
  CQVLayout layout(&project);
  if (!layout.OnOpenDocument(plat::JoinPath(site, "Layout1.QVL"))) return false;
  CLayout* anemometers = layout.FindLayout("ANEMOMETERS");
  const CLocation* mast = anemometers ? anemometers->GetAt(1) : nullptr;
  // Without this anemometer the rose has no coordinates, so the function gives up before writing
  // or creating anything.
  if (!mast) return false;
  // A new run: its own header, revision 1 when written.
  run.m_header.Clear();
  run.m_header.Title = "Energy yield of the sample's six turbines";
  run.m_header.Author = "Quorvane sample";
  run.SetProjectName(project.GetProjectName());
  run.RunMode = 0;
  run.LayoutFile = "Layout1.QVL";
  run.FlowFile.clear();
  run.TurbineFile.clear();
  run.UseTurbineFile = 0;
  // Named as the designer numbers a project's first wind rose and as the program numbers
  // its first run: the prefix letters (the fourth and the sixth), the abbreviation and 001.
  const std::string rose = "WindData\\" + SampleFileBase(project, 3) + "001.QVR";
  // NoOfRoses and the length of the five arrays have to agree, since the listing walks the arrays
  // by that count.
  run.ClearRoses();
  run.NoOfRoses = 1;
  run.m_use = {1};
  run.m_east = {mast->m_nEasting};
  run.m_north = {mast->m_nNorthing};
  run.m_confidence = {100.0};
  run.m_roseFiles = {rose};
  run.m_nRosesInUse = 1;
  run.m_strSingleRoseFile = rose;
  plat::CreateFolders(plat::JoinPath(site, "EnergyYield/Results"));
  plat::CreateFolders(plat::JoinPath(site, "EnergyYield/Dump"));
  return run.OnSaveDocument(
      plat::JoinPath(site, "EnergyYield/" + SampleFileBase(project, 5) + "001.QVY"));
}
