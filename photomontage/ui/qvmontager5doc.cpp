#include "photomontage/ui/qvmontager5doc.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/render/rend3d.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

namespace {

CQvRunDocSettings MontageRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = CQvMontageR5Doc::kClassId;
  s.caption = "Photomontage";
  s.runName = "photomontage";
  s.extension = "QVV";
  s.prefixLetter = 3;
  s.openErrorText = "Error opening photomontage file";
  return s;
}

const CQvRunDocSettings kMontageRunDoc = MontageRunDocSettings();

}  // namespace

CQvMontageR5Doc::CQvMontageR5Doc(CQVProject& project)
    : CQvRunDocOf(project, kMontageRunDoc), m_pGrid(std::make_unique<CGridData>()) {}

CQvMontageR5Doc::~CQvMontageR5Doc() = default;

std::string CQvMontageR5Doc::GetProjectFolder() const { return GetGlobalVars().GetFolder("Project"); }

std::string CQvMontageR5Doc::GetTerrainGridPath() const {
  if (m_project.m_heightFiles.empty()) return {};
  const std::string& file = m_project.m_heightFiles.front();
  return plat::IsAbsolutePath(file) ? file : plat::JoinPath(GetProjectFolder(), plat::NormalisePath(file));
}

CQvMontageData* CQvMontageR5Doc::GetRunData() const {
  return m_bRunOpen ? m_pRunData.get() : nullptr;
}

CQvWireData* CQvMontageR5Doc::GetWireData() const {
  return m_bRunOpen ? &m_pRunData->GetWireData() : nullptr;
}

const CAviationLightList* CQvMontageR5Doc::GetAviationLights(int32_t farm) const {
  const CQvWireData* wire = GetWireData();
  if (!wire || farm < 0 || farm >= static_cast<int32_t>(wire->m_Farms.size())) return nullptr;
  const CAviationLightList& lights = wire->m_Farms[static_cast<size_t>(farm)].Lights;
  return lights.empty() ? nullptr : &lights;
}

std::string CQvMontageR5Doc::LayoutPath() const {
  if (m_bRunOpen && !m_pRunData->LayoutFile.empty()) return m_pRunData->GetLayoutPath();
  return m_strDesignerLayout;
}

void CQvMontageR5Doc::SetNewRunDefaults() {
  m_pRunData->LayoutFile = m_strDesignerLayout;
}

bool CQvMontageR5Doc::ReadTurbines(const std::string& path) {
  m_Turbines.clear();
  m_TurbineFiles.clear();
  if (path.empty()) return true;
  CQVLayout layout(&m_project);
  if (!layout.OnOpenDocument(path)) return false;
  CRend3D type;
  for (int i = 0; i < layout.GetLayoutCount(); ++i) {
    CLayout* group = layout.GetLayoutAt(i);
    // Anemometers, houses, viewpoints and targets are no turbines of the picture.
    if (!group || group->GetSectionCode() != SectionCodeForName("TURBINES")) continue;
    for (int n = 1; n <= group->GetCount(); ++n) {
      int32_t e = 0, no = 0;
      group->GetLocation(n, e, no);
      CHorizonModel::Turbine t;
      t.e = e, t.n = no, t.ident = group->GetLocationIdent(n);
      t.farm = 0;
      t.bladeAngle = m_pRunData ? m_pRunData->BladeAngle : 0.0;
      const std::string file = group->GetLocationFullPath(n);
      int32_t counts[3] = {};
      // A turbine without a readable type keeps no geometry; the view draws what it can.
      if (!file.empty() && type.RendGeomInput(file, counts) == 0) {
        t.hub = type.GetHubHeight(), t.diameter = type.GetDiameter();
        m_TurbineFiles.push_back(file);
      } else {
        m_TurbineFiles.emplace_back();
      }
      m_Turbines.push_back(t);
    }
  }
  return true;
}

void CQvMontageR5Doc::GetTurbines(std::vector<CHorizonModel::Turbine>& turbines,
                                  std::vector<std::string>& turbineFiles) const {
  turbines = m_Turbines;
  turbineFiles = m_TurbineFiles;
}

void CQvMontageR5Doc::ShowStoredResults(const std::string&) { ReadTurbines(LayoutPath()); }

void CQvMontageR5Doc::ResetView() {
  m_Turbines.clear();
  m_TurbineFiles.clear();
}

bool CQvMontageR5Doc::OnOpenDocument(const std::string& path) {
  if (!CQvRunDoc::OnOpenDocument(path)) return false;
  if (m_RunShown) m_RunShown();
  return true;
}
