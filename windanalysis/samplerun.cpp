/*
 * Builds the sample's analysis run in memory, writes it as a document, and can read it back and
 * calculate it. SampleWindAnalysisRunData supplies the values that WriteSampleWindAnalysisRun
 * saves. AnalyseSampleWindRun takes them from the saved file instead, so it needs a folder where
 * the run has been written. Both open the project first, because the run's file name is derived
 * from it.
 */
#include "windanalysis/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"
#include "windanalysis/winddata.h"

#include <filesystem>

namespace {

// The mast's series read at one height: its speed and deviation there as the first
// height's, with the direction.
CTimeSeriesDefinition MastAt(bool upper) {
  CTimeSeriesDefinition d = SampleMastDefinition();
  if (!upper) {
    // The second height's columns must be copied before they are cleared below. Either way one
    // height is left, in the first slots.
    d.Params[kTSVel1] = d.Params[kTSVel2];
    d.Params[kTSStDev1] = d.Params[kTSStDev2];
    d.Other.VelHeight1 = d.Other.VelHeight2;
  }
  d.Params[kTSVel2] = {};
  d.Params[kTSStDev2] = {};
  d.Other.VelHeight2 = 0.0f;
  return d;
}

}  // namespace

CQVMcpSheetData SampleWindAnalysisRunData() {
  CQVMcpSheetData d;
  d.Files.SiteFileName = ".\\WindData\\SMPMAST.TXT";
  d.Files.MetFileName = ".\\WindData\\SMPMAST.TXT";
  d.Files.HistFileName = ".\\WindData\\SMPMAST.TXT";
  d.Files.DataType = 1;
  d.Method.Method = 1;
  // Twelve sectors of 30 degrees from -15 put the first at -15 to 15, centred on north.
  d.Method.StartDirection = -15.0f;
  d.Method.NoOfSectors = 12;
  CQVMcpOutputValues& o = d.Output;
  o.OutputName = ".\\WindData\\RSMP002.QVR";
  o.Title = "Sample mast, long term at 60 m";
  o.Profile = 2;
  o.Exponent = 0.143f;
  o.Turbulence = 10.0f;
  o.VelMinimum = 0.0f;
  o.VelMaximum = 30.0f;
  o.VelInterval = 1.0f;
  o.NoOfVels = 30;
  o.HoursInYear = 8760;
  d.Site.Definition = MastAt(true);
  d.Met.Definition = MastAt(false);
  d.HistSeries.Definition = MastAt(false);
  return d;
}

std::string SampleWindAnalysisRunFile(const CQVProject& project) {
  // Named as the program numbers a project's first run: the ninth prefix letter, the
  // abbreviation and 001.
  return "WindData/" + SampleFileBase(project, 8) + "001.QVW";
}

bool WriteSampleWindAnalysisRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CQVMcpSheetData data = SampleWindAnalysisRunData();
  CWindData run(&project);
  // The run works on the bound data, so the binding comes before the save here and before the
  // opening in AnalyseSampleWindRun.
  run.Bind(&data);
  run.SetProjectName(project.GetProjectName());
  run.m_header.Title = "Sample mast, 60 m against 40 m";
  run.m_header.Author = "Quorvane sample";
  run.m_header.Access = 1;
  return run.OnSaveDocument(plat::JoinPath(site, SampleWindAnalysisRunFile(project)));
}

bool AnalyseSampleWindRun(const std::string& projectFolder) {
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(projectFolder, "Sample.QVP"))) return false;
  CQVMcpSheetData data;
  CWindData run(&project);
  run.Bind(&data);
  const std::string path = plat::JoinPath(projectFolder, SampleWindAnalysisRunFile(project));
  if (!run.OnOpenDocument(path)) return false;
  // The stored file names are relative. The base folders are set after the run is read and before
  // Calculate, for the input files and the output rose alike.
  data.Files.BaseFolder = projectFolder;
  data.Output.BaseFolder = projectFolder;
  // The folder has to stand before the calculation, since the dump goes there and its existence is
  // part of the result.
  plat::CreateFolders(plat::JoinPath(projectFolder, "WindData/Dump"));
  CQVMcpCalc calc(&data);
  calc.m_strProjectId = run.GetProjectName();
  calc.m_strRunPath = path;
  // The question of edited fits is answered No, as Analyse then Finish leaves them.
  return calc.Calculate() == 1 && std::filesystem::exists(CQVMcpCalc::GetDumpPath(path));
}
