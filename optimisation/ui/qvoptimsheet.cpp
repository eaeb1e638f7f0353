/*
 * Binds nine property pages, a noise model sheet and one optimisation run into a single edit.
 * Edit() sets the order: LoadRunData reads the layout's identifiers and fills the page members,
 * DoModal shows the sheet until it is accepted or dismissed, and StoreRunData writes the members
 * back. The house identifiers live in one vector inside the data-files page, to which the Houses
 * and Noise pages point, while the General page holds its own copy of the turbine identifiers.
 * Noise model edits gather in the separate noise sheet.
 */
#include "optimisation/ui/qvoptimsheet.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/ui/qvplacenoisesheet.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <QDialog>
#include <QTabBar>

#include <initializer_list>
#include <iterator>

namespace {

// GetAt counts from 1 and a null entry is skipped, so three locations with an empty second one
// give two identifiers. A section the layout lacks gives an empty list.
std::vector<int32_t> Idents(CQVLayout& layout, const char* section) {
  std::vector<int32_t> ids;
  if (CLayout* l = layout.FindLayout(section))
    for (int n = 1; n <= l->GetCount(); ++n)
      if (const CLocation* loc = l->GetAt(n)) ids.push_back(loc->m_nIdent);
  return ids;
}

// The optimiser's form of the yield pages: a wind-farm run with a layout, whose turbines
// and houses the data-files page reads.
CQvYieldPagesOptions OptimYieldPages() {
  CQvYieldPagesOptions o;
  o.SheetKind = COptimSheet::kSheetKind;
  o.DefaultSet = 0;
  o.ReadLayoutTurbines = true;
  o.FilesCaption = "Data Files";
  return o;
}

// Zero-based position in the order the constructor adds its pages; it must move with that order,
// or DoModal would reopen the sheet on another tab.
constexpr int kWindFilesPage = 1;

// The pages' dialogs in tab order: data files, wind files, averaging, general, control,
// turbines, houses, gradient, noise.
constexpr int kPageDialogs[] = {393, 396, 398, 420, 422, 424, 430, 429, 425};

}  // namespace

// m_houseIds is bound to a vector inside m_yieldPages, so m_yieldPages must stay declared before
// it in the class.
COptimSheet::COptimSheet(CQVProject* project, CQVOptimData* run, QWidget* parent)
    : m_yieldPages(project, OptimYieldPages()),
      m_pProject(project),
      m_pRunData(run),
      m_houseIds(m_yieldPages.m_filePageV4.m_houseIds),
      m_pSheet(std::make_unique<plat::PropertySheet>("Optimisation Parameters", parent)) {
  // i steps through kPageDialogs alongside the page list, so both need the same order and length:
  // m_housePage, at index 6, gets dialog 430.
  size_t i = 0;
  for (plat::PropertyPage* page : std::initializer_list<plat::PropertyPage*>{
           &m_yieldPages.m_filePageV4, &m_yieldPages.m_anemPage, &m_yieldPages.m_avePage, &m_genPage,
           &m_ctrlPage, &m_turbPage, &m_housePage, &m_gradPage, &m_noisePage}) {
    // Help (the button or F1) asks the program's help route for the page's dialog.
    page->SetHelpId(kPageDialogs[i++]);
    m_pSheet->AddPage(page);
  }
  m_housePage.m_pHouseIds = &m_houseIds;
  m_noisePage.m_pHouseIds = &m_houseIds;
  // The General page holds a copy and needs this refresh; the house identifiers need none, since
  // both limit pages point at the vector itself.
  m_yieldPages.m_filePageV4.m_LayoutRead = [this] {
    m_genPage.m_layoutIds = m_yieldPages.m_filePageV4.m_turbineIds;
  };
  m_pTurbineTypes = std::make_unique<CWTurbList>();
  m_yieldPages.m_filePageV4.m_pTurbineTypes = m_pTurbineTypes.get();
  m_pNoiseSheet = std::make_unique<qvplace::CNoiseCalcSheet>(project, m_pSheet->GetWindow());
  m_pNoiseSheet->m_pTurbines = m_pTurbineTypes.get();
  m_noisePage.m_SetUp = [this] { OnSetUpNoiseModel(); };
  m_yieldPages.CheckOnOk(*m_pSheet);
  // Nine tabs: the sheet widens to show every one rather than scroll them.
  if (auto* tabs = m_pSheet->GetWindow()->findChild<QTabBar*>()) tabs->setUsesScrollButtons(false);
}

// Members are destroyed in reverse order of declaration, which would take m_pSheet first, and Qt
// deletes child widgets with their parent. The noise sheet therefore goes while its parent window
// still exists.
COptimSheet::~COptimSheet() {
  m_pNoiseSheet.reset();  // its window is a child of the sheet's
}

// turbineIds is copied first and moved from second, so the two assignments can't be swapped.
// Assigning m_houseIds writes through the reference into the data-files page.
void COptimSheet::SetLayoutFacts(std::vector<int32_t> turbineIds, std::vector<int32_t> houseIds) {
  m_yieldPages.m_filePageV4.m_turbineIds = turbineIds;
  m_genPage.m_layoutIds = std::move(turbineIds);
  m_houseIds = std::move(houseIds);
}

// Needs a run, which LoadRunData has checked. A layout that can't be opened clears both lists, so
// no identifiers of an earlier one linger.
void COptimSheet::ReadLayoutFacts() {
  const std::string path = m_pRunData->GetLayoutPath();
  CQVLayout layout(m_pProject);
  layout.m_bProjectCheck = false;
  if (path.empty() || !plat::IsPlainFile(path) || !layout.OnOpenDocument(path)) {
    SetLayoutFacts({}, {});
    return;
  }
  SetLayoutFacts(Idents(layout, "TURBINES"), Idents(layout, "HOUSES"));
}

void COptimSheet::LoadRunData() {
  if (!m_pRunData) return;
  const CQVOptimData& run = *m_pRunData;
  ReadLayoutFacts();
  m_yieldPages.Load(run);
  LoadOptimPages(run, m_genPage, m_ctrlPage, m_turbPage, m_gradPage);
  m_housePage.m_nApply = run.HouseApply;
  m_housePage.m_overall = run.HouseMinimum;
  m_housePage.m_margin = run.HouseMargin;
  m_housePage.m_nUseIndividual = run.HouseUseIndividual;
  // SetValues hands m_overall on to the list, so the overall value must be assigned first; the
  // noise page below keeps the same order.
  m_housePage.SetValues(static_cast<int32_t>(run.m_houseSeparation.size()), run.m_houseSeparation.data());
  m_noisePage.m_nApply = run.NoiseApply;
  m_noisePage.m_overall = run.NoiseLimit;
  m_noisePage.m_margin = run.NoiseMargin;
  m_noisePage.m_nUseIndividual = run.NoiseUseIndividual;
  m_noisePage.SetValues(static_cast<int32_t>(run.m_houseNoiseLimit.size()), run.m_houseNoiseLimit.data());
  m_pNoiseSheet->LoadRunData(&run);
  m_bNoiseModelChanged = 0;
}

void COptimSheet::OnSetUpNoiseModel() {
  qvplace::CNoiseCalcSheet& noise = *m_pNoiseSheet;
  if (plat::MessageBox("Do you want the noise model set to match the Designer noise model settings?", {},
                       plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    noise.LoadDesignerSettings();
  noise.m_pTurbines = m_pTurbineTypes.get();
  noise.m_nFirstWithoutNoise = m_yieldPages.m_filePageV4.m_nFirstWithoutNoise;
  if (noise.DoModal() == plat::IdOk) {
    const CNoiseModelValues& model = noise.m_values.m_model;
    const int32_t ground = noise.m_values.m_atten.m_nGround;
    if (model.m_nModel == 1 && model.m_nSpreading == 0 && (ground == 0 || ground == 2))
      plat::MessageBox(ground == 2
                           ? "Use of the ISO 9613 noise model with broadband spreading and the\n"
                             "alternate ground attenuation model is not generally recommended."
                           : "Use of the ISO 9613 noise model with broadband spreading and no ground attenuation\n"
                             "is unusual and the result will be 3dB lower than the Danish model because hard ground\n"
                             "is not included as a default in the ISO 9613 model.",
                       {}, plat::Buttons::Ok, plat::Icon::Information);
    m_bNoiseModelChanged = 1;
    if (plat::MessageBox("Do you want the Designer noise model reset to match these settings?", {},
                         plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
      noise.SaveDesignerSettings();
    return;
  }
  // Reached when the noise sheet was not accepted this time. Settings accepted at an earlier
  // opening are still pending; Yes reloads the run's own and clears the flag, so StoreRunData then
  // leaves the run's noise model alone.
  if (m_bNoiseModelChanged &&
      plat::MessageBox("Do you want to discard all your changes to the noise data?\n\n"
                       "If you answer NO your latest changes will not be discarded.",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes) {
    noise.LoadRunData(m_pRunData);
    m_bNoiseModelChanged = 0;
  }
}

int COptimSheet::DoModal() {
  for (;;) {
    const int result = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
    if (result != plat::IdOk) return result;
    // The layout may have changed while the sheet was open, so both limit lists are brought to its
    // house count before they can be stored. With 12 values and 15 houses, SetHouseCount(15) is
    // called; equal counts leave a list untouched.
    const auto houses = static_cast<int32_t>(m_houseIds.size());
    if (m_noisePage.List().Count() != houses) m_noisePage.SetHouseCount(houses);
    if (m_housePage.List().Count() != houses) m_housePage.SetHouseCount(houses);
    if (m_nDefaultSet || m_yieldPages.RosesMatch()) return plat::IdOk;
    // Shown again on "Wind Files", every value as edited, until the roses match.
    m_pSheet->SetActivePage(kWindFilesPage);
  }
}

void COptimSheet::StoreRunData() {
  if (!m_pRunData) return;
  CQVOptimData& run = *m_pRunData;
  m_yieldPages.Store(run);  // before the Control page, whose steps per sector are kept
  StoreOptimPages(m_genPage, m_ctrlPage, m_turbPage, m_gradPage, run);
  run.HouseApply = m_housePage.m_nApply;
  run.HouseMinimum = m_housePage.m_overall;
  run.HouseMargin = m_housePage.m_margin;
  run.HouseUseIndividual = m_housePage.m_nUseIndividual;
  run.m_houseSeparation = m_housePage.CopyValues();
  run.NoiseApply = m_noisePage.m_nApply;
  run.NoiseLimit = m_noisePage.m_overall;
  run.NoiseMargin = m_noisePage.m_margin;
  run.NoiseUseIndividual = m_noisePage.m_nUseIndividual;
  run.m_houseNoiseLimit = m_noisePage.CopyValues();
  if (m_bNoiseModelChanged) m_pNoiseSheet->StoreRunData(&run);
}

bool COptimSheet::Edit() {
  LoadRunData();
  if (DoModal() != plat::IdOk) return false;
  StoreRunData();
  return true;
}
