// The layout view's command table: which of the Edit, View, Contours and Options commands
// the view handles, when each is enabled and checked, and what it does. Commands that
// place objects or run dialogs of their own come with their handlers.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/qvprojectexc.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/layout/layoutedit.h"
#include "designer/mainmenu.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/blocks/qvseparationdlg.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/noise/qvhousenoisedatadlg.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/objects/qvnumberdlg.h"
#include "mapview/ui/dialogs/colourdialog.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/levels/contourcontrol.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <memory>

namespace {

using namespace designer_cmd;

// The three range tests rely on the command ids of each group being consecutive. The zoom ids must
// also run in the order of kZoomFactors, because OnZoomCommand uses the distance from kZoom400 as
// its index.
bool IsZoomFactor(int32_t id) { return id >= kZoom400 && id <= kZoom20; }
// The distance from kGridNone is itself the grid mode: OnViewCommand passes id - kGridNone to
// SetGridMode, and IsViewCommandChecked compares it with m_nGridMode. Inserting an id in the
// middle of the range would shift the modes after it.
bool IsGridMode(int32_t id) { return id >= kGridNone && id <= kGridKm; }
bool IsNudge(int32_t id) { return id >= kNudgeFirst && id <= kNudgeLast; }

// The percentages of the menu, as the map view takes them.
constexpr double kZoomFactors[] = {4.0, 2.0, 1.333333, 1.0, 0.666666, 0.4, 0.2};

void Say(const char* text, plat::Icon icon) { plat::MessageBox(text, {}, plat::Buttons::Ok, icon); }

}  // namespace

// Maps a show/hide command to the flag it flips, as a pointer to member, so one table serves the
// checkable test, the check mark and the toggle itself. An id that is no plain switch gives
// nullptr, which callers test before applying the result to a view.
int32_t CQVLayView::*CQVLayView::DisplaySwitch(int32_t id) {
  switch (id) {
    case kShowBackground: return &CQVLayView::m_bShowBackground;
    case kShowTurbines: return &CQVLayView::m_bShowTurbines;
    case kShowAnemometers: return &CQVLayView::m_bShowAnemometers;
    case kShowHouses: return &CQVLayView::m_bShowHouses;
    case kShowFeatures: return &CQVLayView::m_bShowFeatures;
    case kShowTextBoxes: return &CQVLayView::m_bShowTextBoxes;
    case kShowNumbers: return &CQVLayView::m_bShowNumbers;
    case kShowBoundaries: return &CQVLayView::m_bShowOptBounds;
    case kShowViewpoints: return &CQVLayView::m_bShowViewpoints;
    case kShowLocators: return &CQVLayView::m_bShowLocators;
    case kShowTarget: return &CQVLayView::m_bShowTarget;
    default: return nullptr;
  }
}

// Tells only whether an id belongs to the view, not whether it can run now. A new command needs an
// entry here, a rule in IsViewCommandEnabled and a case in OnViewCommand. Without the enabling
// rule the default there is false, and OnViewCommand returns before it reaches the new case.
bool CQVLayView::IsViewCommand(int32_t id) {
  if (IsZoomFactor(id) || IsGridMode(id) || IsNudge(id)) return true;
  switch (id) {
    case kRenumber: case kAddLine: case kExportMap: case kEditClearAll: case kEditClear: case kEditLocation:
    case kEditTurbines: case kEditAnemometers: case kEditHouses: case kEditFeatures:
    case kEditTextBoxes: case kEditBoundaries: case kEditViewpoints: case kEditLocators:
    case kEditTarget: case kNotEditing: case kZoomFit: case kZoomCustom: case kGridLabels:
    case kDistanceAngle: case kShowBackground: case kShowTurbines: case kShowAnemometers:
    case kShowHouses: case kShowFeatures: case kShowTextBoxes: case kShowNumbers:
    case kShowBoundaries: case kShowViewpoints: case kShowLocators: case kShowTarget:
    case kZoomCursor: case kHeightContours: case kToggleHeightContours: case kNoiseContours:
    case kToggleNoiseContours: case kActiveScroll: case kGoTo: case kReleaseHeightData:
    case kYieldIntegration: case kSeparation: case kHouseNoise: case kColourSettings:
    case kSymbolsLabels: case kAddBlock: case kBlockCancel: case kBlockOK: case kBlockZoomIn:
    case kBlockZoomOut:
      return true;
    default:
      return false;
  }
}

// Lists the commands for which IsViewCommandChecked has an answer. kHeightContours opens the
// settings yet still carries a check mark, the same one as its toggle, while kNoiseContours has
// none and leaves that to kToggleNoiseContours.
bool CQVLayView::IsViewCommandCheckable(int32_t id) {
  if (IsGridMode(id) || DisplaySwitch(id)) return true;
  switch (id) {
    case kEditTurbines: case kEditAnemometers: case kEditHouses: case kEditFeatures:
    case kEditTextBoxes: case kEditBoundaries: case kEditViewpoints: case kEditLocators:
    case kEditTarget: case kNotEditing: case kGridLabels: case kDistanceAngle:
    case kZoomCursor: case kHeightContours: case kToggleHeightContours:
    case kToggleNoiseContours: case kActiveScroll:
      return true;
    default:
      return false;
  }
}

// Optimisation boundaries can be edited only while the program has an optimiser run open. With no
// application object the answer is false.
bool CQVLayView::CanEditBoundaries() const {
  const CQvDesignApp* app = QvDesignApp();
  return app && app->IsOptimiserRunOpen();
}

// Leaves boundary editing (mode 5) once the optimiser run it depends on is no longer open. In
// other modes, or while the run is open, it changes nothing, so it can be called repeatedly.
void CQVLayView::OnUpdateEditBoundaries() {
  if (m_nEditMode == 5 && !CanEditBoundaries()) EndBoundaryEditing();
}

// Decides from the view's present state alone and changes nothing. OnViewCommand asks it again
// before acting, so these rules are also the preconditions its handlers run under, not just the
// look of the menu.
bool CQVLayView::IsViewCommandEnabled(int32_t id) const {
  // A next number above zero means renumbering is under way, which holds back most commands until
  // it ends.
  const bool renumbering = m_nRenumberNext > 0;
  const bool modes = m_bZoomCursor || m_bDistanceAngle;
  // Editing commands test busy as a whole. Commands that may run during one of these states, such
  // as zooming while a block is placed, test the separate flags instead.
  const bool busy = renumbering || m_bAddBlock || modes;
  // The site grid gives the view its map region.
  const bool grid = m_pMapRegion && m_bHasProject;
  const bool layout = m_bLayoutOpen != 0;
  // Modes 4 to 7 and 10 (features, boundaries, viewpoints, locators, text boxes) count as having a
  // list to work on even with no layout open. Turbines, anemometers, houses and the target (1, 2,
  // 3 and 8) need the open layout.
  const bool listOpen = layout || (m_nEditMode >= 4 && m_nEditMode <= 7) || m_nEditMode == 10;
  // Zooming stays available while a block is being placed or a cursor mode is on; only renumbering
  // stops it.
  if (IsZoomFactor(id) || id == kZoomFit || id == kZoomCustom) return grid && !renumbering;
  if (IsGridMode(id)) return grid && !renumbering;
  // A nudge moves the selected object, so it needs a current list and a selection above zero as
  // well as an idle view.
  if (IsNudge(id)) return grid && !busy && m_pCurrentList && m_nSelected > 0;
  switch (id) {
    case kExportMap: return m_bHasProject;
    case kAddLine: return layout && !renumbering && !m_bAddBlock;
    // While a block is placed it stays enabled, to say how the placing ends.
    case kAddBlock: return layout && !renumbering && !modes;
    // The block menu's commands are enabled unconditionally here. Their handlers test m_bAddBlock
    // themselves and do nothing when no block is being placed.
    case kBlockCancel:
    case kBlockOK:
    case kBlockZoomIn:
    case kBlockZoomOut: return true;
    // The renumbering flag is deliberately absent from this test: the command stays enabled while
    // renumbering runs, when most others are off. Locators (7) and the target (8) are excluded, as
    // is an empty list.
    case kRenumber:
      return m_pCurrentList && m_pCurrentList->GetCount() > 0 && m_nEditKind == 1 &&
             m_nEditMode != 7 && m_nEditMode != 8 && !modes;
    // Narrower than listOpen: viewpoints (mode 6) cannot be cleared all at once, even with a
    // layout open, although a single one can be cleared through kEditClear.
    case kEditClearAll:
      return (layout || m_nEditMode == 4 || m_nEditMode == 5 || m_nEditMode == 7 ||
              m_nEditMode == 10) &&
             m_pCurrentList && m_nEditMode != 6 && !busy;
    case kEditClear:
    case kEditLocation: return listOpen && m_pCurrentList && !busy;
    case kEditTurbines:
    case kEditAnemometers:
    case kEditHouses: return layout && !busy;
    case kEditFeatures: return m_pFeatureList && !busy;
    case kEditTextBoxes: return m_bHasProject && !busy;
    case kEditBoundaries: return layout && CanEditBoundaries() && !busy;
    case kEditViewpoints: return m_pViewpoints && !busy;
    case kEditLocators: return m_pLocators && !busy;
    case kEditTarget: return m_pTargets && !busy;
    case kNotEditing: return !renumbering && !modes;
    case kGridLabels: return true;
    case kDistanceAngle: return grid && !renumbering && !m_bAddBlock;
    case kSeparation: return layout && grid && !renumbering && !m_bAddBlock;
    case kColourSettings: return true;
    case kSymbolsLabels: return layout && m_pLayout && !busy;
    // With no stored levels the command is off. Results that are present but out of date leave it
    // enabled, so that OnViewHouseNoiseLevels can explain why they cannot be shown.
    case kHouseNoise:
      return layout && grid && !renumbering && !m_bAddBlock && !m_houseResults.m_levels.empty();
    case kShowBackground: return !renumbering;
    case kShowTurbines:
    case kShowAnemometers:
    case kShowHouses: return layout && grid && !renumbering && !m_bAddBlock;
    case kShowFeatures:
    case kShowTextBoxes: return grid && !renumbering && !m_bAddBlock;
    // Unlike the other switches for layout objects, this one needs only an open layout, so the
    // numbers can be turned on or off in the middle of renumbering.
    case kShowNumbers: return layout;
    case kShowBoundaries: return layout && grid && !renumbering && !m_bAddBlock && CanEditBoundaries();
    case kShowViewpoints: return grid && m_pViewpoints && !renumbering && !m_bAddBlock;
    case kShowLocators: return grid && m_pLocators && !renumbering && !m_bAddBlock;
    case kShowTarget: return grid && m_pTargets && !renumbering && !m_bAddBlock;
    case kZoomCursor: return grid && !renumbering && !m_bAddBlock;
    case kHeightContours:
    case kToggleHeightContours: return grid && !renumbering;
    case kNoiseContours:
    case kToggleNoiseContours:
      return layout && grid && !renumbering && !m_bAddBlock && m_NoiseDisplay.m_bAttached;
    case kActiveScroll: return true;
    // Any current list will do except the features of mode 4.
    case kGoTo: return m_pCurrentList && m_nEditMode != 4;
    case kReleaseHeightData: return true;
    case kYieldIntegration: return layout;
    default: return false;
  }
}

// Answers from the state the commands themselves change, so a check mark follows the flag without
// being stored separately. Ids without a check mark give false.
bool CQVLayView::IsViewCommandChecked(int32_t id) const {
  if (IsGridMode(id)) return m_nGridMode == id - kGridNone;
  // These three come before the general DisplaySwitch test because their lists may be absent. With
  // m_bShowViewpoints at 1 and m_pViewpoints null the item shows unchecked; the general test would
  // show it checked.
  if (id == kShowViewpoints) return m_bShowViewpoints && m_pViewpoints;
  if (id == kShowLocators) return m_bShowLocators && m_pLocators;
  if (id == kShowTarget) return m_bShowTarget && m_pTargets;
  if (auto s = DisplaySwitch(id)) return this->*s != 0;
  switch (id) {
    case kEditTurbines: return m_nEditMode == 1;
    case kEditAnemometers: return m_nEditMode == 2;
    case kEditHouses: return m_nEditMode == 3;
    case kEditFeatures: return m_nEditMode == 4;
    case kEditBoundaries: return m_nEditMode == 5;
    case kEditViewpoints: return m_nEditMode == 6;
    case kEditLocators: return m_nEditMode == 7;
    case kEditTarget: return m_nEditMode == 8;
    case kEditTextBoxes: return m_nEditMode == 10;
    case kNotEditing: return m_nEditMode == 0;
    case kGridLabels: return m_nGridLabel != 0;
    case kDistanceAngle: return m_bDistanceAngle != 0;
    case kZoomCursor: return m_bZoomCursor != 0;
    case kHeightContours:
    case kToggleHeightContours: return m_bGridShown != 0;
    case kToggleNoiseContours: return m_NoiseDisplay.m_bVisible != 0;
    case kActiveScroll: return m_bActiveScroll != 0;
    default: return false;
  }
}

// Expects a zoom id, as the table index is not range checked. A fit is passed to SetZoomScale as
// -1.0 rather than as a factor. The id three after kZoom400 gives index 3 and so a scale of 1.0;
// the last, kZoom20, gives index 6 and 0.2.
void CQVLayView::OnZoomCommand(int32_t id) {
  if (id == kZoomCustom)
    ZoomWithDialog();
  else
    SetZoomScale(id == kZoomFit ? -1.0 : kZoomFactors[id - kZoom400]);
  // The editor and the section window keep to the view's top right corner.
  if (m_pLocEditor && m_pLocEditor->HasWindow()) m_pLocEditor->PlaceInView();
  if (m_pSectionDlg && m_bSectionWindow) m_pSectionDlg->PositionAtViewCorner();
}

// Zoom cursor and distance measuring exclude each other. Switching the zoom cursor on ends
// measuring and hides the section window; switching it off returns early and brings neither back.
void CQVLayView::OnZoomCursor() {
  m_bZoomCursor = m_bZoomCursor ? 0 : 1;
  if (!m_bZoomCursor) return;
  m_bDistanceAngle = 0;
  if (m_pSectionDlg && m_pSectionDlg->GetWindow()) m_pSectionDlg->GetWindow()->hide();
}

// The flag is flipped before the message is chosen, so the text describes the setting now in
// force.
void CQVLayView::OnReleaseHeightData() {
  m_bReleaseHeightData = m_bReleaseHeightData ? 0 : 1;
  Say(m_bReleaseHeightData ? "Height data will not be retained unless contours are being drawn."
                           : "Height data will be retained in memory after contours are drawn.",
      plat::Icon::Information);
}

void CQVLayView::OnYieldIntegration() {
  // A closed editor is brought back, so the planner sees which calculation is in use.
  OpenLocationEditor(m_nEditMode == 0);
  // OpenLocationEditor has to come first, since m_pLocEditor is used from here on without a null
  // test. The choice of calculation is kept in the editor, not in the view.
  m_pLocEditor->m_bPre42Yield = m_pLocEditor->m_bPre42Yield ? 0 : 1;
  // Blanks the yield text, so that no figure from before the switch stays on show beside the new
  // setting.
  m_pLocEditor->SetDlgItemText(CQVLayLocDlg::idYieldText, " ");
  Say(m_pLocEditor->m_bPre42Yield
          ? "Using pre release 4.2 energy yield calculation - small error in last wind speed bin integration."
          : "Using release 4.2 energy yield calculation - correction to last wind speed bin integration.",
      plat::Icon::None);
}

// Runs a command by its id: the enabled test first, then the id ranges, then the plain display
// switches, and last the single commands. An id that is disabled or unknown is dropped without a
// message.
void CQVLayView::OnViewCommand(int32_t id) {
  if (!IsViewCommandEnabled(id)) return;
  if (IsZoomFactor(id) || id == kZoomFit || id == kZoomCustom) return OnZoomCommand(id);
  if (IsGridMode(id)) return SetGridMode(id - kGridNone);
  if (IsNudge(id)) return OnNudge(id);
  // Covers all the show/hide commands at once, which is why the switch below has no cases for
  // them. Any nonzero flag becomes 0 and 0 becomes 1. The view is repainted, but the layout is not
  // marked modified.
  if (auto s = DisplaySwitch(id)) {
    this->*s = this->*s ? 0 : 1;
    Invalidate();
    return;
  }
  switch (id) {
    case kExportMap: {
      std::string path;
      bool reduce = false;
      // A false result ends the command before anything is written; otherwise path and reduce hold
      // the answers for whichever exporter the archive mode selects.
      if (!AskExportMapSettings(path, reduce)) return;
      if (m_bMapArchiveMode)
        ExportBitmapArchive(path, reduce);
      else
        ExportMapBitmap(path, reduce);
      return;
    }
    case kRenumber: return OnRenumber();
    case kAddLine: return OnAddLine();
    case kAddBlock: return OnAddBlock();
    case kBlockOK: return OnAddBlockOK();
    case kBlockCancel: return OnAddBlockCancel();
    case kBlockZoomIn: return OnAddBlockZoomIn();
    case kBlockZoomOut: return OnAddBlockZoomOut();
    case kEditClearAll: return OnEditClearAll();
    case kEditClear: return OnEditClear();
    case kEditLocation: return OnEditLocation();
    case kEditTurbines: return OnEditTurbines();
    case kEditAnemometers: return OnEditAnemometers();
    case kEditHouses: return OnEditHouses();
    case kEditFeatures: return OnEditFeatures();
    case kEditTextBoxes: return OnEditTextBoxes();
    case kEditBoundaries: return OnEditBoundaries();
    case kEditViewpoints: return OnEditViewpoints();
    case kEditLocators: return OnEditLocators();
    case kEditTarget: return OnEditTarget();
    case kNotEditing: return OnNotEditing();
    case kGridLabels: return EditGridLabels();
    case kHouseNoise: return OnViewHouseNoiseLevels();
    case kColourSettings: return OnColourSettings();
    case kSymbolsLabels: return OnSymbolsAndLabels();
    case kSeparation: {
      qvdlg::CQVSeparationDlg dialog(GetWidget());
      FillSeparationDialog(dialog);
      // When set, m_runSeparationDialog stands in for the modal dialog and its result is treated
      // as OK or Cancel. The other dialogs here follow the same pattern. The view takes the values
      // back only after acceptance.
      if (!(m_runSeparationDialog ? m_runSeparationDialog(dialog)
                                  : dialog.DoModal() == plat::IdOk))
        return;
      TakeSeparationDialog(dialog);
      Invalidate();
      return;
    }
    case kDistanceAngle: return OnDistanceAngle();
    case kZoomCursor: return OnZoomCursor();
    case kHeightContours:
      EditGridContourSettings();
      return;
    case kToggleHeightContours:
      m_bGridShown = m_bGridShown ? 0 : 1;
      // With both lines and shading off, the contours would be switched on with nothing to draw,
      // so lines are turned on. Shading alone is left as it is: m_bLines 0 and m_bShading 1 stay
      // unchanged.
      if (!m_pContourControl->m_bLines && !m_pContourControl->m_bShading)
        m_pContourControl->m_bLines = 1;
      // Called after both the visibility and the line switch are settled, so that it works from
      // the new values.
      TakeContourSwitches();
      Invalidate();
      return;
    case kNoiseContours:
      m_NoiseDisplay.EditSettings();
      Invalidate();
      return;
    case kToggleNoiseContours:
      m_NoiseDisplay.m_bVisible = m_NoiseDisplay.m_bVisible ? 0 : 1;
      // The same fallback as for height contours, applied to the noise display's own switches: if
      // neither lines nor shading is chosen, lines are used.
      if (!m_NoiseDisplay.m_bLines && !m_NoiseDisplay.m_bShading) m_NoiseDisplay.m_bLines = 1;
      Invalidate();
      return;
    case kActiveScroll: m_bActiveScroll = m_bActiveScroll ? 0 : 1; return;
    case kGoTo: return OnGoTo();
    case kReleaseHeightData: return OnReleaseHeightData();
    case kYieldIntegration: return OnYieldIntegration();
    default: return;
  }
}

// Checks the stored results against the present layout before showing them. The first reason found
// wins, from no data, through results marked invalid, to differing counts. Results for 12 houses
// with 13 now in the layout give the house message, even if the turbine count differs too. A list
// that is null skips its count test.
void CQVLayView::OnViewHouseNoiseLevels() {
  const CHouseNoiseResults& r = m_houseResults;
  const char* why = nullptr;
  if (r.m_levels.empty() || r.m_nHouses < 1)
    why = "There is no noise data to display.\n\nUse the Noise Tool to calculate the noise levels.";
  else if (!r.m_bValid)
    why = "Cannot display the house noise data as something has changed in the layout.\n\nUse "
          "the Noise Tool to re-calculate the noise levels.";
  else if (m_pHouses && m_pHouses->GetCount() != r.m_nHouses)
    why = "Number of houses in the layout does not match the house noise data.\n\nUse the "
          "Noise Tool to re-calculate the noise levels.";
  else if (m_pTurbines && m_pTurbines->GetCount() != r.m_nTurbines)
    why = "Number of turbines in the layout does not match the house noise data.\n\nUse the "
          "Noise Tool to re-calculate the noise levels.";
  if (why) {
    plat::MessageBox(why);
    return;
  }
  CQVLayR5Doc* doc = GetLayoutDoc();
  CQVProject* project = doc ? doc->GetProject() : nullptr;
  // An abbreviation of "ABC" gives NABC.QVN; without a project the name is N.QVN. The dialog
  // receives the name even when no such file could be loaded.
  const std::string name = "N" + (project ? project->GetAbbreviation() : std::string()) + ".QVN";
  std::unique_ptr<CQVNoiseData> settings;
  if (project) {
    const std::string folder = project->GetFolder();
    // This changes the current folder to the project's, and it is not put back afterwards.
    plat::SetCurrentFolder(folder);
    const std::string path = plat::JoinPath(folder, name);
    // A project without a noise file is a normal case: settings stays null and the dialog is
    // opened with a null pointer.
    if (plat::IsPlainFile(path)) {
      settings = std::make_unique<CQVNoiseData>(project);
      if (!settings->OnOpenDocument(path)) settings.reset();  // taken as no settings
    }
  }
  // The dialog gets a plain pointer to settings, which this function owns. As settings is declared
  // before the dialog, it is destroyed after it.
  CQVHouseNoiseDataDlg dialog(name, settings.get(), doc ? doc->GetLayout() : nullptr, doc, &r,
                              this, GetWidget());
  if (m_runHouseNoiseDialog)
    m_runHouseNoiseDialog(dialog);
  else
    dialog.DoModal();
}

// Edits the colours by position: the labels given to the dialog and the colours array below must
// keep the same order and length. Index 3, for instance, is "Locators : " and m_crLocator.
void CQVLayView::OnColourSettings() {
  qvdlg::CColourDialog dialog(GetWidget(), {"Turbines : ", "Anemometers : ", "Houses : ",
                                            "Locators : ", "Major grid lines : ",
                                            "Minor grid lines : ", "Optimisation boundaries : "});
  uint32_t* colours[] = {&m_crTurbine, &m_crAnemometer, &m_crHouse, &m_crLocator,
                         &m_crGridMajor, &m_crGridMinor, &m_crOptBoundary};
  for (size_t i = 0; i < std::size(colours); ++i) dialog.m_crColours[i] = *colours[i];
  // The dialog works on its own copies, so a cancel leaves the view's colours as they were.
  if (!(m_runColourDialog ? m_runColourDialog(dialog) : dialog.DoModal() == plat::IdOk)) return;
  for (size_t i = 0; i < std::size(colours); ++i) *colours[i] = dialog.m_crColours[i];
  // The layout's colours outlive the view: the program writes them to COLOURS at its end.
  if (CQvDesignApp* app = QvDesignApp()) {
    // Five of the seven colours are handed on; the two grid line colours are set in the view only.
    // The layout is not marked modified, as none of this is stored in it.
    app->m_colTurbine = m_crTurbine;
    app->m_colAnemometer = m_crAnemometer;
    app->m_colHouse = m_crHouse;
    app->m_colLocator = m_crLocator;
    app->m_colOptBoundary = m_crOptBoundary;
  }
  Invalidate();
}

// Copies six of the layout's symbol slots and its label fonts into the dialog, and writes them
// back only on OK. The dialog's row order is its own, so both loops go through kSlotOfRow.
void CQVLayView::OnSymbolsAndLabels() {
  if (!m_pLayout) return;
  // Dialog rows: turbines, anemometers, houses, viewpoints, locators, target.
  static constexpr std::array<int, CQVNumberDlg::kRows> kSlotOfRow{1, 2, 3, 6, 7, 8};
  CQVLayout& layout = *m_pLayout;
  CQVNumberDlg dialog(GetWidget());
  for (size_t r = 0; r < kSlotOfRow.size(); ++r) {
    // Row 3, viewpoints, reads slot 6. The slot numbers match the m_nEditMode values for the same
    // kinds of object; slots 4 and 5 have no row and are left untouched.
    const CIdentSlot& slot = layout.m_slots[static_cast<size_t>(kSlotOfRow[r])];
    // A slot whose number is below 1 has not been filled in, so its contents are ignored and the
    // row starts from defaults: identifier and text shown, symbol 0, weight 1, empty prefix.
    const bool used = slot.m_nNumber >= 1;
    dialog.m_bShowIdent[r] = used ? slot.m_bShowIdent : 1;
    dialog.m_bShowText[r] = used ? slot.m_bShowText : 1;
    dialog.m_nSymbol[r] = used ? slot.m_nSymbol : 0;
    dialog.m_nMinSize[r] = used ? slot.m_nSizeMin : 0;
    dialog.m_nMaxSize[r] = used ? slot.m_nSizeMax : 0;
    dialog.m_nWeight[r] = used ? slot.m_nWeight : 1;
    dialog.m_nIdentPos[r] = used ? slot.m_nTextPosition : 0;
    dialog.m_nIdentHorz[r] = used ? slot.m_nHAlign : 0;
    dialog.m_nIdentVert[r] = used ? slot.m_nVAlign : 0;
    dialog.m_strPrefix[r] = used ? slot.m_strPrefix : std::string();
  }
  dialog.m_bShowLabels = m_bShowNumbers;
  // The dialog edits the fonts through pointers, so it is given local copies. Pointing it at the
  // layout's own fonts would let changes survive a cancel.
  plat::LogFont identFont = layout.m_identFont, gridFont = layout.m_gridFont;
  dialog.m_pIdentFont = &identFont;
  dialog.m_crIdentFont = layout.m_nIdentColour;
  dialog.m_bIdentFixed = layout.m_nIdentFixedSize;
  dialog.m_pGridFont = &gridFont;
  dialog.m_crGridFont = layout.m_nGridColour;
  dialog.m_bGridFixed = layout.m_nGridFixedSize;
  if (!(m_runNumberDialog ? m_runNumberDialog(dialog) : dialog.DoModal() == plat::IdOk)) return;
  for (size_t r = 0; r < kSlotOfRow.size(); ++r) {
    CIdentSlot& slot = layout.m_slots[static_cast<size_t>(kSlotOfRow[r])];
    // Writing the number marks the slot as used. After one OK all six slots count as filled, and
    // the next opening shows their stored values instead of the defaults.
    slot.m_nNumber = kSlotOfRow[r];
    slot.m_bShowIdent = dialog.m_bShowIdent[r];
    slot.m_bShowText = dialog.m_bShowText[r];
    // From here on, a value outside its accepted range leaves what the slot already holds. Symbol
    // and weight must be above 0, while the sizes accept 0. A row left at symbol 0 therefore keeps
    // the slot's earlier symbol.
    if (dialog.m_nSymbol[r] > 0) slot.m_nSymbol = dialog.m_nSymbol[r];
    if (dialog.m_nMinSize[r] >= 0) slot.m_nSizeMin = dialog.m_nMinSize[r];
    if (dialog.m_nMaxSize[r] >= 0) slot.m_nSizeMax = dialog.m_nMaxSize[r];
    if (dialog.m_nWeight[r] > 0) slot.m_nWeight = dialog.m_nWeight[r];
    // Text positions run from 0 to 8 and the two alignments below from 0 to 2. A value such as -1
    // is skipped rather than stored.
    if (dialog.m_nIdentPos[r] >= 0 && dialog.m_nIdentPos[r] <= 8)
      slot.m_nTextPosition = dialog.m_nIdentPos[r];
    if (dialog.m_nIdentHorz[r] >= 0 && dialog.m_nIdentHorz[r] <= 2)
      slot.m_nHAlign = dialog.m_nIdentHorz[r];
    if (dialog.m_nIdentVert[r] >= 0 && dialog.m_nIdentVert[r] <= 2)
      slot.m_nVAlign = dialog.m_nIdentVert[r];
    slot.m_strPrefix = dialog.m_strPrefix[r];
  }
  // This is the same flag that the kShowNumbers command flips, so the dialog and the menu stay in
  // step.
  m_bShowNumbers = dialog.m_bShowLabels;
  layout.m_identFont = identFont;
  layout.m_nIdentColour = dialog.m_crIdentFont;
  layout.m_nIdentFixedSize = dialog.m_bIdentFixed;
  layout.m_gridFont = gridFont;
  layout.m_nGridColour = dialog.m_crGridFont;
  layout.m_nGridFixedSize = dialog.m_bGridFixed;
  Invalidate();
  // Reached only after OK. The slots and fonts belong to the layout, so unlike the view's display
  // switches this change has to mark it modified.
  SetLayoutModified();
}
