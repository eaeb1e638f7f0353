#include "optimisation/ui/qvoptimsheet.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/propertysheet.h"

namespace {

std::vector<int32_t> Idents(CQVLayout& layout, const char* section) {
  std::vector<int32_t> ids;
  if (CLayout* l = layout.FindLayout(section))
    for (int n = 1; n <= l->GetCount(); ++n)
      if (const CLocation* loc = l->GetAt(n)) ids.push_back(loc->m_nIdent);
  return ids;
}

}  // namespace

COptimSheet::COptimSheet(CQVProject* project, CQVOptimData* run, QWidget* parent)
    : m_pProject(project),
      m_pRunData(run),
      m_pSheet(std::make_unique<plat::PropertySheet>("Optimisation Parameters", parent)) {
  for (plat::PropertyPage* page : std::initializer_list<plat::PropertyPage*>{
           &m_genPage, &m_ctrlPage, &m_turbPage, &m_housePage, &m_gradPage, &m_noisePage})
    m_pSheet->AddPage(page);
  m_housePage.m_pHouseIds = &m_houseIds;
  m_noisePage.m_pHouseIds = &m_houseIds;
}

COptimSheet::~COptimSheet() = default;

void COptimSheet::SetHelp(std::function<void()> help) { m_pSheet->SetHelp(std::move(help)); }

void COptimSheet::SetLayoutFacts(std::vector<int32_t> turbineIds, std::vector<int32_t> houseIds) {
  m_genPage.m_layoutIds = std::move(turbineIds);
  m_houseIds = std::move(houseIds);
}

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
  LoadOptimPages(run, m_genPage, m_ctrlPage, m_turbPage, m_gradPage);
  m_housePage.m_nApply = run.HouseApply;
  m_housePage.m_overall = run.HouseMinimum;
  m_housePage.m_margin = run.HouseMargin;
  m_housePage.m_nUseIndividual = run.HouseUseIndividual;
  m_housePage.SetValues(static_cast<int32_t>(run.m_houseSeparation.size()), run.m_houseSeparation.data());
  m_noisePage.m_nApply = run.NoiseApply;
  m_noisePage.m_overall = run.NoiseLimit;
  m_noisePage.m_margin = run.NoiseMargin;
  m_noisePage.m_nUseIndividual = run.NoiseUseIndividual;
  m_noisePage.SetValues(static_cast<int32_t>(run.m_houseNoiseLimit.size()), run.m_houseNoiseLimit.data());
}

int COptimSheet::DoModal() {
  const int result = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  if (result != plat::IdOk) return result;
  const auto houses = static_cast<int32_t>(m_houseIds.size());
  if (m_noisePage.List().Count() != houses) m_noisePage.SetHouseCount(houses);
  if (m_housePage.List().Count() != houses) m_housePage.SetHouseCount(houses);
  return plat::IdOk;
}

void COptimSheet::StoreRunData() {
  if (!m_pRunData) return;
  CQVOptimData& run = *m_pRunData;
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
}

bool COptimSheet::Edit() {
  LoadRunData();
  if (DoModal() != plat::IdOk) return false;
  StoreRunData();
  return true;
}
