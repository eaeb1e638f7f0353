// The main frame's calculation commands: Tools > Noise and the Wind Distribution menu.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/noise/noiseresultgrid.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/noise/noisecalcsheet.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/grids/dafile.h"

#include <QMainWindow>

#include <cstdio>
#include <cstdlib>

namespace {
// OnNoiseTool reads its stored defaults from this profile section and writes them back to it, so
// changing the name would cut existing settings off.
constexpr const char* kNoiseSection = "NOISE";
}

// Runs in three stages: fill the sheet from stored defaults and the last run file, let the user
// run it, then write the computed grid to a file and attach that file to the view's contour
// display. The early returns come before the view is touched, so a refused command leaves the
// display as it was.
void CQVLayFrame::OnNoiseTool() {
  // A run that could not be stored would be lost work: no sheet without the folders.
  CQvDesignApp* app = QvDesignApp();
  if (!app || !app->CreateNoiseFolders()) return;
  CQVLayR5Doc& doc = GetLayoutDoc();
  CQVLayout* layout = doc.GetLayout();
  if (!doc.IsLayoutOpen() || !layout) return;
  const CLayout* turbines = layout->FindLayout("TURBINES");
  if (!turbines || turbines->GetCount() < 1) {
    plat::MessageBox("There are no turbines in the layout");
    return;
  }
  // GetAt counts from 1, so this is the first turbine. A null entry gives an empty file name
  // instead of stopping the command.
  const CLocation* first = turbines->GetAt(1);
  const std::string firstFile = first ? first->m_strFile : std::string();
  CQVLayView& view = GetLayoutView();
  CQVProject* project = IsProjectOpen() ? &m_pProjDoc->GetProject() : nullptr;
  CNoiseCalcSheet sheet(project, &view, &doc, firstFile, Window());
  sheet.m_pFrame = m_pFrame.get();

  // The stored defaults go in only while this flag is set, and it is cleared even if the sheet is
  // then cancelled. A key that is missing or empty leaves the sheet's own value alone.
  if (m_bNoiseDefaultsPending) {
    const std::string att = plat::GetProfileString(kNoiseSection, "Attenuation", "");
    if (!att.empty()) sheet.m_values.m_atten.ReadProfile(att);
    const std::string broad = plat::GetProfileString(kNoiseSection, "BroadBandAtt", "");
    if (!broad.empty())
      sheet.m_values.m_model.m_fBroadband = static_cast<float>(std::atof(broad.c_str()));
    const std::string los = plat::GetProfileString(kNoiseSection, "LineOfSight", "");
    // Only the exact text TRUE switches the setting on; any other non-empty text, such as "true",
    // gives 0.
    if (!los.empty()) sheet.m_values.m_model.m_bLineOfSight = los == "TRUE" ? 1 : 0;
    m_bNoiseDefaultsPending = 0;
  }
  // Read after the defaults, so whatever the last run's file sets takes precedence over them.
  sheet.ReadRunFile(m_strNoiseRunPath);
  // Taken once defaults and run file are in, so the comparison after the sheet sees only a change
  // made in the sheet itself.
  const int32_t lineOfSight = sheet.m_values.m_model.m_bLineOfSight;
  // Must be read before the sheet runs, because the sheet is given the view. On cancel the results
  // are freed unless contours were already on show.
  const bool wasShowing = view.m_NoiseDisplay.m_bAttached && view.m_NoiseDisplay.m_bVisible;

  // A handler in m_runNoiseSheet replaces the modal dialog, and its true means the same as OK.
  const bool ok = m_runNoiseSheet ? m_runNoiseSheet(sheet) : sheet.DoModal() == plat::IdOk;
  if (!ok) {
    if (!wasShowing) view.FreeNoiseResults();
    return;
  }
  // Kept only after OK, so a cancelled sheet does not change which run the next one starts from.
  m_strNoiseRunPath = sheet.m_strRunPath;
  if (sheet.m_values.m_atten.m_bKeepDefault) {
    char buf[32];
    // The number is padded to nine characters, so 0.005 is stored as two spaces and 0.00500; atof
    // skips the leading spaces when it is read back.
    std::snprintf(buf, sizeof buf, "%9.5f",
                  static_cast<double>(sheet.m_values.m_model.m_fBroadband));
    plat::WriteProfileString(kNoiseSection, "Attenuation", sheet.m_values.m_atten.FormatProfile());
    plat::WriteProfileString(kNoiseSection, "BroadBandAtt", buf);
  }
  const int32_t newLos = sheet.m_values.m_model.m_bLineOfSight;
  // The answer affects only the stored default: the sheet's results keep the new setting either
  // way.
  if (newLos != lineOfSight &&
      plat::MessageBox(std::string("You have changed the line of sight setting.\n\n") +
                           "Do you want the new setting retained for new projects?",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    plat::WriteProfileString(kNoiseSection, "LineOfSight", newLos ? "TRUE" : "FALSE");

  // The display is detached before its grid is closed, since it draws from the rows that grid
  // keeps. This happens even when no new grid was computed, so old contours do not stay up after
  // OK.
  view.m_NoiseDisplay.ClearDisplay();
  view.m_NoiseDisplay.m_bAttached = 0;
  view.m_NoiseGrid.CloseGrid(false);
  const CComputedNoiseGrid& grid = view.m_computedNoise;
  if (grid.m_nRows > 0 && grid.m_nColumns > 0) {
    const std::string path = NoiseResultGridPath(sheet.ProjectFolder(), sheet.GetRunName());
    std::string error;
    // The planner is told why the contours are missing.
    if (!WriteNoiseResultGrid(path, grid, doc.GetMapRegion(), error)) {
      plat::MessageBox(error + "\n\n" + path, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    } else if (view.m_NoiseGrid.OpenGrid(path, "NOI", CDAFile::modeRead)) {
      CArrayDisplay& display = view.m_NoiseDisplay;
      display.AttachGrid(&view.m_NoiseGrid);
      display.m_bAttached = 1;
      display.SetLevels(false);
      display.m_bVisible = 1;
      // With neither lines nor shading chosen, the new contours would be attached but invisible.
      if (!display.m_bLines && !display.m_bShading) display.m_bLines = 1;
      // Only the file is let go: the display draws the rows the store keeps.
      view.m_NoiseGrid.CGridData::CloseGrid(false);
    }
  }
  view.Invalidate();
}

// --- Wind Distribution ---

bool CQVLayFrame::EnsureWindDataFolders() {
  qv::GlobalVars& g = GetGlobalVars();
  const std::string project = g.GetFolder("Project");
  if (project.empty()) return false;
  const std::string wind = plat::JoinPath(project, "WindData");
  // Changing the working folder doubles as the test for existence. On success WindData is left as
  // the current folder, and the creation, the folder settings and the message are all skipped.
  if (plat::SetCurrentFolder(wind)) return true;
  CQvDesignApp* app = QvDesignApp();
  if (!app) return false;
  // The parent comes first because the other two lie inside it; the first failure ends the command
  // without a message from here.
  for (const char* sub : {"WindData", "WindData/Results", "WindData/Dump"})
    if (!app->CreateProjectSubfolder(sub)) return false;
  const std::string results = plat::JoinPath(project, "WindData/Results");
  const std::string dump = plat::JoinPath(project, "WindData/Dump");
  // The global folders are set only once all three have been created.
  g.SetFolder("WindData", wind);
  g.SetFolder("WindDataResults", results);
  g.SetFolder("WindDataDump", dump);
  plat::MessageBox(std::string("This appears to be the first time that wind data has\n"
                               "been used with this project and therefore these\n"
                               "default folders have been created in the project.\n"
                               "They will also be used by the Wind Analysis module.\n") +
                       "\n\nWindData\n" + wind + "\n\nWindData Results\n" + results +
                       "\n\nWindData Dump\n" + dump,
                   {}, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

void CQVLayFrame::OnNewDistributionFile() {
  if (!EnsureWindDataFolders()) return;
  // The flag tells the two kinds of file apart, 1 for a distribution (rose) file and 0 for a step
  // file. Each New and Open command sets it before calling the document.
  m_roseDoc.m_bRoseFile = 1;
  m_roseDoc.NewRoseFile(IsProjectOpen() ? &m_pProjDoc->GetProject() : nullptr);
}

void CQVLayFrame::OnNewStepFile() {
  if (!EnsureWindDataFolders()) return;
  m_roseDoc.m_bRoseFile = 0;
  m_roseDoc.NewStepFile(IsProjectOpen() ? &m_pProjDoc->GetProject() : nullptr);
}

void CQVLayFrame::OnOpenDistributionFile() {
  if (!EnsureWindDataFolders()) return;
  m_roseDoc.m_bRoseFile = 1;
  m_roseDoc.OpenRoseFile();
}

void CQVLayFrame::OnOpenStepFile() {
  if (!EnsureWindDataFolders()) return;
  m_roseDoc.m_bRoseFile = 0;
  m_roseDoc.OpenStepFile();
}

void CQVLayFrame::OnEditDistribution() {
  if (!EnsureWindDataFolders()) return;
  // The flag is raised only when the edit was stored; otherwise it keeps its earlier value.
  if (m_roseDoc.EditAndStore()) m_roseDoc.m_bFileOpen = 1;
}

void CQVLayFrame::OnViewDistribution() {
  if (!EnsureWindDataFolders()) return;
  m_roseDoc.ViewGraphs();
}
