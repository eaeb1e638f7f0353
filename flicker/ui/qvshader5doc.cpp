/*
 * Holds one flicker run with its layout and two calculations, and applies the user's edits to it.
 * An edit works on a copy of the values, stores them after a confirmation, marks the run modified
 * and, where results depend on it, makes the views drop theirs through DropViewResults. Dialogs
 * come in as callbacks, and a missing one counts as a cancel. Steps that may move the working
 * folder are followed by ToProjectFolder.
 */
#include "flicker/ui/qvshader5doc.h"

#include "datadocs/project/qvproject.h"
#include "flicker/flickerpages.h"
#include "flicker/flickerrun.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace {

CQvRunDocSettings ShadeRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = CQvShadeR5Doc::kClassId;
  s.caption = "Shadow Flicker";
  s.runName = "shadow flicker";
  s.extension = "QVK";
  s.prefixLetter = 11;
  s.openErrorText = "Error opening shadow flicker file";
  return s;
}

const CQvRunDocSettings kShadeRunDoc = ShadeRunDocSettings();

}  // namespace

CQvShadeR5Doc::CQvShadeR5Doc(CQVProject& project)
    : CQvRunDocOf(project, kShadeRunDoc), m_layout(&project), m_shadowCalc(&project),
      m_mapCalc(&project) {}

CQvShadeR5Doc::~CQvShadeR5Doc() = default;

void CQvShadeR5Doc::OldModeNotice(bool newRun) const {
  Say(OldVisibilityModeNotice(newRun), plat::Icon::Information);
}

// The project folder is restored before the message appears, and an empty text means there is
// nothing to report.
void CQvShadeR5Doc::OnStartUp() {
  const std::string text = CurvatureConsistencyMessage(
      CountCurvatureSettings(*m_pRunData, GetGlobalVars().GetFolder("Module")));
  ToProjectFolder();
  if (!text.empty()) Say(text);
}

bool CQvShadeR5Doc::OnNewDocument() {
  // Taken before the base call, which may create the run data. The first new document, at
  // start-up, has none and so gives no notice.
  const bool startUp = !HasRunData();
  const bool ok = CQvRunDoc::OnNewDocument();
  if (!startUp && ok && m_bRunOpen && m_pRunData->VisibilityMode <= 1) OldModeNotice(true);
  return ok;
}

bool CQvShadeR5Doc::OnOpenDocument(const std::string& path) {
  const bool ok = CQvRunDoc::OnOpenDocument(path);
  if (ok && m_pRunData->VisibilityMode <= 1) OldModeNotice(false);
  return ok;
}

void CQvShadeR5Doc::SetNewRunDefaults() {
  SetNewFlickerRunDefaults(*m_pRunData, m_project, m_strDesignerLayout);
}

// With the run marked closed, CQvShadeView::OnUpdate discards its results and chart; the second
// update, with the flag restored, puts the view back on its listing. A view that is calculating
// keeps its state.
void CQvShadeR5Doc::DropViewResults() {
  const bool open = m_bRunOpen;
  m_bRunOpen = false;
  UpdateAllViews(nullptr);
  m_bRunOpen = open;
  UpdateAllViews(nullptr);
}

bool CQvShadeR5Doc::EditRunData(int32_t) {
  CFlikData& run = *m_pRunData;
  // The sheet works on copies: a cancel leaves the run as it was.
  CQvShadeSheetData values = ShadeSheetValues(run, GetGlobalVars().GetFolder("Project"));
  values.project = &m_project;
  const bool ok = m_pSheet && m_pSheet->Run(values);
  // Also done after a cancel, since the sheet may have changed the folder either way.
  ToProjectFolder();
  if (!ok) return false;
  StoreShadeSheetValues(values, run);
  m_bRunChanged = true;
  SetModifiedFlag(true);
  DropViewResults();
  return true;
}

void CQvShadeR5Doc::OnEditRealWorld() {
  if (!m_bRunOpen) return;
  CFlikData& run = *m_pRunData;
  CQvShadeRealWorldValues values = ShadeRealWorldValues(run);
  const bool ok = m_EditRealWorld && m_EditRealWorld(values);
  ToProjectFolder();
  if (!ok) return;
  bool refresh = true;
  if (values.none) {
    // Compared before the name is cleared. If both names are already empty, nothing the results
    // depend on changes, so they are kept.
    refresh = run.TimeSeries != values.TimeSeries;
    run.TimeSeries.clear();
    run.FreeRealWorldData();
    run.UseRealWorld = 0;
  } else {
    StoreShadeRealWorldValues(values, run);
    // The file or its definition may have changed: what the calculation uses is read again.
    if (run.UseRealWorld) {
      run.LoadRWData();
      ToProjectFolder();
    }
  }
  m_bRunChanged = m_bRunChanged || refresh;
  SetModifiedFlag(true);
  if (refresh) DropViewResults();
}

void CQvShadeR5Doc::OnUseRealWorld() {
  if (!m_bRunOpen) return;
  CFlikData& run = *m_pRunData;
  if (run.TimeSeries.empty()) {
    run.UseRealWorld = 0;
    return;
  }
  run.UseRealWorld = run.UseRealWorld ? 0 : 1;
  // The switch is a key of the run file: either way the run has changed.
  SetModifiedFlag(true);
  // Switching off, or on with hours already loaded, needs no reading, and the results stay.
  // Otherwise the data is read first, and results are dropped only if hours came in.
  if (!run.UseRealWorld || run.RealWorldHours() > 0) return;
  ToProjectFolder();
  const bool read = run.LoadRWData() > 0;
  ToProjectFolder();
  if (!read) return;
  DropViewResults();
  Say("Please run the flicker analysis again to include real World data.", plat::Icon::Information);
}

// Switching off gives a notice, switching on asks first, and a refusal changes nothing.
void CQvShadeR5Doc::OnRelease4Method() {
  if (!m_bRunOpen) return;
  int32_t on = 1;
  if (m_shadowCalc.m_bRelease4SunHeight) {
    Say("The release 5 method of calculating\n"
        "minimum sun height will be used.\n\n"
        "You will need to re-run the analysis.",
        plat::Icon::Information);
    on = 0;
  } else if (plat::MessageBox("This will set the use of the release 4 method\n"
                              "of calculating minimum sun height.\n\n"
                              "You will need to re-run the analysis.\n\nContinue?",
                              {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes) {
    return;
  }
  // Both calculations take the same value, so analysis and map cannot use different methods.
  m_shadowCalc.m_bRelease4SunHeight = on;
  m_mapCalc.m_bRelease4SunHeight = on;
  DropViewResults();
}

void CQvShadeR5Doc::OnViewRunData() {
  if (m_bRunOpen && m_ShowRunData) m_ShowRunData();
}

bool CQvShadeR5Doc::ReadLayout() {
  ToProjectFolder();
  // An empty text means the layout can be used; any other text is the message to show.
  const std::string problem = ReadFlickerLayout(*m_pRunData, m_layout);
  ToProjectFolder();
  if (problem.empty()) return true;
  Say(problem);
  return false;
}

void CQvShadeR5Doc::SaveAsChosenFile() {
  // Remembered and put back, so choosing a file elsewhere does not move the program's working
  // folder.
  const std::string current = plat::CurrentFolder();
  if (auto chosen = ChooseRunPath(current, kRunFilter, "QVK")) SaveRunAs(*chosen);
  plat::SetCurrentFolder(current);
}
