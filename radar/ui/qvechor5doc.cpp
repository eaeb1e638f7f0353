/*
 * Holds the radar document's logic: defaults for a new run, editing through the property sheet,
 * and the tie between a run and its stored results. EditRunData copies the run into a sheet
 * record, writes the edited record back and works out whether the results still hold.
 * ApplyRunDataChange then either has the view reload them or clears the view and deletes the
 * stored run copy. That copy records the run the results belong to; it and the merged result file
 * must both exist for a reload. The lowest bit of DisplayType selects display by groups, which is
 * limited to two to eight radars.
 */
#include "radar/ui/qvechor5doc.h"

#include "radar/radardata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>

namespace {

constexpr const char* kCaption = "Quorvane Radar";
constexpr const char* kRunFilter = "Radar analysis data (*.QVD)|*.QVD|All (*.*)|*.*||";

// The legend title keeps its line breaks as the two characters "\n" in the file.
std::string TitleForSheet(std::string title) {
  // Replaces the two characters backslash and n by a carriage return and line feed. TitleFromSheet
  // reverses this, so line breaks survive load and store; a line feed without its carriage return
  // would not be converted back.
  ReplaceAll(title, "\\n", "\r\n");
  return title;
}
std::string TitleFromSheet(std::string title) {
  ReplaceAll(title, "\r\n", "\\n");
  return title;
}

const CQvRunDocSettings kRunDoc = {.classId = CQvEchoR5Doc::kClassId,
                                   .caption = kCaption,
                                   .runName = "radar",
                                   .extension = "QVD",
                                   .prefixLetter = 14,
                                   .fileInformationSaves = true};

}  // namespace

CQvEchoR5Doc::CQvEchoR5Doc(CQVProject& project) : CQvRunDocOf(project, kRunDoc) {}

CQvEchoR5Doc::~CQvEchoR5Doc() = default;

// A new run covers the project's whole map region and takes its earth radius; the other fields are
// left as the run has them.
void CQvEchoR5Doc::SetNewRunDefaults() {
  CRadarData& run = *m_pRunData;
  const CMapRegion& region = m_project.GetMapRegion();
  run.West = region.GetXMin();
  run.East = region.GetXMax();
  run.South = region.GetYMin();
  run.North = region.GetYMax();
  run.RadiusKM = m_project.m_nEarthRadiusKM;
}

// Decides whether result files on disk belong to this run. With both files there and the copy
// matching, the copy is rewritten from the run as it now stands. A copy that does not match is
// deleted, so ApplyRunDataChange later finds it missing and shows no results. If either file is
// missing, nothing on disk is touched.
void CQvEchoR5Doc::CheckStoredResults(const std::string& projectFolder, const std::string& file) {
  CRadarData& run = *m_pRunData;
  if (!run.SetResultFileNames(projectFolder, m_strRunFileName)) return;
  const std::string merged = run.m_strMergedResultFile;
  const std::string copy = run.m_strRunCopyFile;
  // The names are set again below, for every radar, once the view has let go.
  run.m_strMergedResultFile.clear();
  run.m_strRunCopyFile.clear();
  if (Exists(merged) && Exists(copy)) {
    if (run.MatchesResultRun(copy)) {
      run.m_header.Version = static_cast<int16_t>(run.m_header.Version - 1);
      run.OnSaveDocument(copy, true);
      run.SetPathName(file);
    } else {
      plat::RemoveFile(copy);
    }
  }
}

// The first call clears the view and deletes the copy if its name is set, so it relies on
// CheckStoredResults having cleared the names. Only then are they set again and the results
// reloaded, if both files exist.
void CQvEchoR5Doc::ShowStoredResults(const std::string& projectFolder) {
  ApplyRunDataChange(true);
  if (m_pRunData->SetResultFileNames(projectFolder, m_strRunFileName)) ApplyRunDataChange(false);
}

std::string CQvEchoR5Doc::StoredCopyPath() const { return m_pRunData->m_strRunCopyFile; }

void CQvEchoR5Doc::SaveAsChosenFile() {
  const std::string module = GetGlobalVars().GetFolder("Module");
  plat::SetCurrentFolder(module);
  if (auto chosen = ChooseRunPath(module, kRunFilter, "QVD")) {
    m_pRunData->m_nOutputFormat = 4;
    SaveRunAs(*chosen);
  }
  // Reached after a cancel as well, because the current folder was moved to the module folder
  // above.
  ToProjectFolder();
}

void CQvEchoR5Doc::ResetView() {
  if (!m_pView) return;
  m_pView->ResetCalculation();
  m_pView->ResetMapControl();
  m_pView->ClearGrid();
  m_pView->InitialUpdate();
}

void CQvEchoR5Doc::OnExportInterferenceZones() { ExportZones(m_pRunData->m_IntZones); }

void CQvEchoR5Doc::OnEditDisplayData() {
  CRadarData& run = *m_pRunData;
  const int32_t remembered = run.DisplayType;
  if (run.NoOfRadars < 2) {
    run.DisplayType = 0;
  } else if (run.NoOfRadars <= 8) {
    bool individual = (run.DisplayType & 1) != 0;
    if (!m_pSheet || !m_pSheet->AskDisplayType(&individual)) return;
    // Changes the lowest bit alone, so the other bits of DisplayType survive: 4 becomes 5 for
    // individual display and 4 again for combined.
    run.DisplayType = individual ? (run.DisplayType | 1) : (run.DisplayType & ~1);
  } else {
    TooManyForGroups();
    run.DisplayType &= ~1;
    run.m_GroupList.Clear();
  }
  // Groups are rebuilt when there are none or when they no longer cover the radars, for example
  // with three members in the list and four radars in the run.
  if ((run.DisplayType & 1) &&
      (run.m_GroupList.GetGroupCount() == 0 || run.m_GroupList.GetMemberCount() != run.NoOfRadars))
    run.BuildGroups(CRadarDisplayList::presetStandard);
  if (!EditRunData(2)) run.DisplayType = remembered;
}

void CQvEchoR5Doc::LoadSheet(CQvEchoSheetData& d) const {
  const CRadarData& r = *m_pRunData;
  d.displayType = r.DisplayType;
  d.creating = m_bCreating;
  d.Resolution = r.Resolution;
  d.HeightResolution = r.HeightResolution;
  d.West = r.West;
  d.South = r.South;
  d.East = r.East;
  d.North = r.North;
  const int32_t n = std::clamp(r.NoOfRadars, 0, CRadarData::kMaxRadars);
  for (int32_t k = 0; k < n; ++k)
    d.radars.emplace_back(r.RadarEasting[k], r.RadarNorthing[k], r.RadarAboveSeaLevel[k],
                          r.RadarHeight[k], r.RadarPitch[k], r.RadarRadius[k], r.RadarLabel[k]);
  d.UseCurvature = r.UseCurvature;
  d.UseRefraction = r.UseRefraction;
  d.RadiusKM = r.RadiusKM;
  d.RefractFactor = r.RefractFactor;
  // The run stores the last choice as 3 and the sheet takes it as 2; EditRunData turns 2 back into
  // 3.
  d.zoneChoice = std::min(r.IntBoundary, 2);
  for (int b = 0; b < 8; ++b) {
    d.From[b] = r.CeilingFrom[b];
    d.To[b] = r.CeilingTo[b];
    d.Intensity[b] = r.CeilingIntensity[b];
    d.Colour[b] = r.CeilingColour[b];
  }
  d.hasGroupPage = (r.DisplayType & 1) != 0;
  if (d.hasGroupPage) {
    d.Ceiling = r.Ceiling;
    d.CeilingType = r.CeilingType;
    d.groups.CopyFrom(r.m_GroupList);
    d.firstGroup = 0;
    d.lastGroup = std::min(d.groups.GetGroupCount() - 1, 7);
  }
  d.SpecifyCircleRad = r.SpecifyCircleRad;
  d.DisplayCircleRad = r.DisplayCircleRad;
  d.legendFont.CopyFrom(r.m_LegendFont);
  d.LegendShow = r.LegendShow;
  d.LegendShowLabel = r.LegendShowLabel;
  d.Title = TitleForSheet(r.Title);
  d.CumulativeType = r.CumulativeType;
  d.CircleSize = r.CircleSize;
  d.lastRadar = std::max(r.NoOfRadars - 1, 0);
  d.NoOfCircles = r.NoOfCircles;
  d.radii.assign(r.CircleRadius.begin(), r.CircleRadius.end());
  d.DrawRadius = r.DrawRadius;
  d.LineType = r.LineType;
  d.LineWidth = r.LineWidth;
  d.Label = r.Label;
  d.CircleColour = r.Colour;
  d.NoOfRadars = n;
  d.Symbol.assign(r.RadarSymbol.begin(), r.RadarSymbol.end());
  d.SymbolSize.assign(r.RadarSymbolSize.begin(), r.RadarSymbolSize.end());
  d.SymbolWeight.assign(r.RadarSymbolWeight.begin(), r.RadarSymbolWeight.end());
  d.ShowLabel.assign(r.RadarShowLabel.begin(), r.RadarShowLabel.end());
  d.RadarLabel.assign(r.RadarLabel.begin(), r.RadarLabel.end());
  d.labelFont.CopyFrom(r.m_LabelFont);
}

void CQvEchoR5Doc::StoreDisplayPages(CQvEchoSheetData& d) {
  CRadarData& r = *m_pRunData;
  for (int b = 0; b < 8; ++b) {
    r.CeilingFrom[b] = d.From[b];
    r.CeilingTo[b] = d.To[b];
    r.CeilingIntensity[b] = d.Intensity[b];
    r.CeilingColour[b] = d.Colour[b];
  }
  // Counts bands from the first until one has no upper limit above zero: limits of 100, 200, 0 and
  // 300 give two. With no such limit in the first band the stored count stays as it was.
  if (d.To[0] > 0) {
    int32_t bands = 0;
    while (bands < 8 && d.To[bands] > 0) ++bands;
    r.NoOfCeilings = bands;
  }
  if ((r.DisplayType & 1) && d.hasGroupPage) {
    r.Ceiling = d.Ceiling;
    r.CeilingType = d.CeilingType;
    r.m_GroupList.CopyFrom(d.groups);
  }
  r.SpecifyCircleRad = d.SpecifyCircleRad;
  r.DisplayCircleRad = d.DisplayCircleRad;
  r.m_LegendFont.CopyFrom(d.legendFont);
  r.LegendShow = d.LegendShow;
  r.LegendShowLabel = d.LegendShowLabel;
  r.CumulativeType = d.CumulativeType;
  r.CircleSize = d.CircleSize;
  r.Title = TitleFromSheet(d.Title);
  r.NoOfCircles = std::clamp(d.NoOfCircles, 0, CRadarData::kMaxCircles);
  r.DrawRadius = d.DrawRadius;
  r.LineType = d.LineType;
  r.LineWidth = d.LineWidth;
  r.Label = d.Label;
  r.Colour = d.CircleColour;
  // Radii beyond the circle count or the sheet's list are zeroed, so no old value lingers: with
  // two circles, the entries from index 2 on become 0.
  for (int32_t c = 0; c < CRadarData::kMaxCircles; ++c)
    r.CircleRadius[c] =
        c < r.NoOfCircles && c < static_cast<int32_t>(d.radii.size()) ? d.radii[c] : 0;
  const int32_t symbols = std::min<int32_t>(CRadarData::kMaxRadars, d.Symbol.size());
  for (int32_t k = 0; k < symbols; ++k) {
    r.RadarSymbol[k] = d.Symbol[k];
    if (k < static_cast<int32_t>(d.SymbolSize.size())) r.RadarSymbolSize[k] = d.SymbolSize[k];
    if (k < static_cast<int32_t>(d.SymbolWeight.size())) r.RadarSymbolWeight[k] = d.SymbolWeight[k];
    if (k < static_cast<int32_t>(d.ShowLabel.size())) r.RadarShowLabel[k] = d.ShowLabel[k];
    if (k < static_cast<int32_t>(d.RadarLabel.size())) r.RadarLabel[k] = d.RadarLabel[k];
  }
  r.m_LabelFont.CopyFrom(d.labelFont);
  if (r.DisplayType & 1) r.m_GroupList.Relabel(r.GetRadarLabels());
}

// Puts the run's own path back after writing the copy, whether or not the save worked, so that a
// later Save does not go to the copy.
bool CQvEchoR5Doc::WriteRunCopy(bool force) {
  CRadarData& r = *m_pRunData;
  const std::string runPath = r.GetPathName();
  r.m_header.Version = static_cast<int16_t>(r.m_header.Version - 1);
  const bool ok = r.OnSaveDocument(r.m_strRunCopyFile, force);
  r.SetPathName(runPath);
  return ok;
}

// Kind 1 stores the run data and kind 2 the display data; while a run is being created, kind 1
// stores both. A cancelled sheet returns before anything is written to the run.
bool CQvEchoR5Doc::EditRunData(int32_t kind) {
  ToProjectFolder();
  CQvEchoSheetData d;
  d.kind = kind;
  LoadSheet(d);
  if (!m_pSheet || !m_pSheet->Run(d)) return false;
  CRadarData& r = *m_pRunData;
  bool valid = true;
  if (kind == 1) {
    const int32_t zones = d.zoneChoice == 2 ? 3 : d.zoneChoice;
    // Compared before the assignments below, which would make each test true. A change to any of
    // these fields makes the stored results invalid.
    valid = r.Resolution == d.Resolution && r.HeightResolution == d.HeightResolution &&
            r.West == d.West && r.South == d.South && r.East == d.East && r.North == d.North &&
            r.IntBoundary == zones && r.UseCurvature == d.UseCurvature &&
            r.UseRefraction == d.UseRefraction && r.RadiusKM == d.RadiusKM &&
            r.RefractFactor == d.RefractFactor;
    r.Resolution = d.Resolution;
    r.HeightResolution = d.HeightResolution;
    r.West = d.West;
    r.South = d.South;
    r.East = d.East;
    r.North = d.North;
    r.IntBoundary = zones;
    r.UseCurvature = d.UseCurvature;
    r.UseRefraction = d.UseRefraction;
    r.RadiusKM = d.RadiusKM;
    r.RefractFactor = d.RefractFactor;
    const int32_t n = std::min<int32_t>(d.radars.size(), CRadarData::kMaxRadars);
    if (n != r.NoOfRadars) valid = false;
    for (int32_t k = 0; k < n; ++k) {
      const CRadarLocation& l = d.radars[k];
      // Narrowed before comparing: a value such as 0.1 differs between float and double and would
      // otherwise look like a change.
      const float height = static_cast<float>(l.Height), pitch = static_cast<float>(l.Pitch);
      // A new label alone leaves the results as they are.
      if (r.RadarEasting[k] != l.Easting || r.RadarNorthing[k] != l.Northing ||
          r.RadarAboveSeaLevel[k] != l.AboveSeaLevel || r.RadarHeight[k] != height ||
          r.RadarPitch[k] != pitch || r.RadarRadius[k] != l.Radius)
        valid = false;
      r.RadarEasting[k] = l.Easting;
      r.RadarNorthing[k] = l.Northing;
      r.RadarAboveSeaLevel[k] = l.AboveSeaLevel;
      r.RadarHeight[k] = height;
      r.RadarPitch[k] = pitch;
      r.RadarRadius[k] = l.Radius;
      r.RadarLabel[k] = l.Name;
    }
    r.NoOfRadars = n;
    if (n < 2 || n > 8) {
      r.DisplayType &= ~1;
      r.m_GroupList.Clear();
    } else if (r.DisplayType & 1) {
      r.m_GroupList.Relabel(r.GetRadarLabels());
    }
  }
  if (kind == 2 || m_bCreating) StoreDisplayPages(d);
  // Checked again because the display pages may just have stored a group list made for another
  // number of radars.
  if (r.DisplayType & 1) {
    if (r.NoOfRadars > 8) {
      TooManyForGroups();
      r.DisplayType &= ~1;
      r.m_GroupList.Clear();
    } else if (r.m_GroupList.GetMemberCount() != r.NoOfRadars) {
      r.BuildGroups(CRadarDisplayList::presetStandard);
    }
  }
  // The copy carries the display settings of the results it stands for.
  if (valid && Exists(r.m_strRunCopyFile)) WriteRunCopy(false);
  // A warning only; the edit is kept. A width of 50000 at a resolution of 20 gives 2500 and
  // triggers it, while a resolution of 25 gives exactly 2000 and does not.
  if (r.Resolution > 0 &&
      ((r.East - r.West) / r.Resolution > 2000 || (r.North - r.South) / r.Resolution > 2000))
    Say("The number of calculation points is large\n"
        "(more than 2000 across the region).\n\n"
        "Increasing the resolution is recommended.");
  SetModifiedFlag(true);
  ApplyRunDataChange(!valid);
  ToProjectFolder();
  return true;
}

void CQvEchoR5Doc::ApplyRunDataChange(bool resultsInvalid) {
  CRadarData& r = *m_pRunData;
  if (m_pView) {
    m_pView->SetRunData(&r);
    m_pView->ResetDistanceMode();
  }
  // A missing file counts the same as invalid results. The view is reset before the copy is
  // removed, so it stops showing the results before their run copy goes.
  if (resultsInvalid || !Exists(r.m_strMergedResultFile) || !Exists(r.m_strRunCopyFile)) {
    if (m_pView) {
      m_pView->ResetCalculation();
      m_pView->InitialUpdate();
      m_pView->ResetCeilingDisplay();
      m_pView->SetResultsShown(false);
      m_pView->Repaint();
    }
    if (Exists(r.m_strRunCopyFile)) plat::RemoveFile(r.m_strRunCopyFile);
  } else if (m_pView) {
    m_pView->ReloadResults();
  }
}
