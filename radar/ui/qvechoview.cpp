/*
 * Shows the document's radar run over the project's maps and runs its ceiling calculation through
 * the driver. The run is borrowed from the document: OnInitialUpdate picks it up, SetRunData hands
 * it to the driver, and a calculation or ReloadResults then decides whether m_bResults is set.
 * OnDraw relies on that flag to rebuild the ceiling image for the visible part of the run, so code
 * that changes the results must also drop the cached image and its screen copy. During a
 * calculation the driver calls back through the host, which keeps messages flowing.
 */
#include "radar/ui/qvechoview.h"

#include "mapview/ui/dialogs/mapregionsdlg.h"
#include "radar/ceilingimage.h"
#include "radar/radardata.h"
#include "radar/ui/qvechor5doc.h"

#include "datadocs/project/qvproject.h"
#include "foundation/automation/docautomation.h"
#include "mapview/sectionsettings.h"
#include "platform/automation.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>

// The calculation's calls into the program: events pumped, the wait cursor per radar, the
// project refreshed and the document's modified flag.
class CQvEchoView::Host : public IEchoDriverHost {
 public:
  explicit Host(CQvEchoView& view) : m_view(view) {}
  // Without a refresh callback the answer is true, so a view that was given none does not report a
  // failed refresh.
  bool RefreshProject() override { return !m_view.m_refreshProject || m_view.m_refreshProject(); }
  void SetModified(bool modified) override {
    if (plat::Document* doc = m_view.GetDocument()) doc->SetModifiedFlag(modified);
  }
  void BeginRadar(int32_t) override { m_cursor = std::make_unique<plat::WaitCursor>(); }
  void EndRadar() override { m_cursor.reset(); }
  void Pump() override { plat::PumpMessages(); }
  void ShowCoverage(CQVMapCover& cover, const CMapRegion& region) override {
    qvdlg::ShowMapCoverage(cover, region, m_view.GetWidget());
  }

 private:
  CQvEchoView& m_view;
  std::unique_ptr<plat::WaitCursor> m_cursor;
};

// m_pHost is declared before m_Driver and so is destroyed after it; the driver holds only a plain
// pointer to the host, which makes that member order matter.
CQvEchoView::CQvEchoView()
    : CQvEchoMapView({"Interference", -1.0, true, "InterferenceZone"}),
      m_pHost(std::make_unique<Host>(*this)) {
  m_Driver.SetHost(m_pHost.get());
}

// Defined here because Host is complete only in this file, and the unique_ptr needs the full type
// to delete it.
CQvEchoView::~CQvEchoView() = default;

CQVProject* CQvEchoView::Project() const {
  if (m_pRunData) return m_pRunData->GetProject();
  // Without a run the maps are still the project's.
  auto* doc = dynamic_cast<CQvEchoR5Doc*>(GetDocument());
  return doc ? &doc->GetProject() : nullptr;
}

// Null means no run. The member is set first because Project() reads it: the driver must get the
// new run's project, not the previous one's.
void CQvEchoView::SetRunData(CRadarData* run) {
  m_pRunData = run;
  m_Driver.SetRunData(run, Project());
  ForgetZones();
}

void CQvEchoView::ResetCalculation() {
  m_Driver.ResetCalculation();
  m_bResults = 0;
}

void CQvEchoView::ResetMapControl() {
  m_pCeilingImage.reset();
  m_pScreenCopy.reset();
  ForgetZones();
  FreeGridData();
  CGridView::ResetMapControl();
}

void CQvEchoView::ClearGrid() {
  FreeGridData();
  m_strGridPath.clear();
  m_bHasGridData = 0;
}

// Only drops the cached pictures; the next OnDraw builds the image again if results are shown.
void CQvEchoView::ResetCeilingDisplay() {
  m_pCeilingImage.reset();
  m_pScreenCopy.reset();
  if (m_pRunData) m_Driver.ResetCeilingDisplay();
}

// The result flag is settled before the height grid is read, so a failed reload leaves m_bResults
// at 0 and loads no heights.
void CQvEchoView::ReloadResults() {
  m_Driver.SetRunData(m_pRunData, Project());
  m_bResults = m_Driver.ReloadResults() ? 1 : 0;
  m_pCeilingImage.reset();
  m_pScreenCopy.reset();
  if (m_bResults) LoadCalculationHeights();
  OnInitialUpdate();
  Invalidate();
}

bool CQvEchoView::LoadCalculationHeights() {
  return LoadHeightGridFile(m_Driver.GetHeightGridPath());
}

void CQvEchoView::OnInitialUpdate() {
  // The run of the document, none while it has no run open.
  if (auto* doc = dynamic_cast<CQvEchoR5Doc*>(GetDocument())) {
    CRadarData* open = doc->IsRunOpen() && doc->HasRunData() ? &doc->GetRunData() : nullptr;
    // An unchanged run is not set again, since SetRunData would also make the view forget its
    // zones.
    if (open != m_pRunData) SetRunData(open);
  }
  // Read after the possible switch above, so the extents are those of the new run; without a run
  // they are all 0.
  const CRadarData* r = m_pRunData;
  InitialUpdateOver(r != nullptr, r ? r->West : 0, r ? r->South : 0, r ? r->East : 0,
                    r ? r->North : 0, r ? r->Resolution : 0);
}

// The image object is reused from one paint to the next. On failure it is deleted, and OnDraw
// takes the null pointer as nothing to show.
bool CQvEchoView::BuildCeilingImage(int32_t west, int32_t south, int32_t east, int32_t north,
                                    int32_t width, int32_t height) {
  m_pScreenCopy.reset();
  if (!m_pRunData) return false;
  if (!m_pCeilingImage) m_pCeilingImage = std::make_unique<CDIBWorld>();
  if (::BuildCeilingImage(*m_pRunData, m_Driver.GetCalc(), *m_pCeilingImage, west, south, east,
                          north, width, height))
    return true;
  m_pCeilingImage.reset();
  return false;
}

void CQvEchoView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  if (m_Driver.IsCalculating()) return;
  CGridView::OnUpdate(sender, hint, hintObject);
}

void CQvEchoView::OnDraw(plat::DC* dc) {
  if (!dc || !DrawMapBase(*dc, m_Driver.IsCalculating(), true)) return;
  CMapRegion* region = m_pMapRegion;
  const bool printing = dc->IsPrinting();
  const double factor = ScreenFactor();
  if (m_pRunData && region) {
    CRadarData& run = *m_pRunData;
    const bool showImage = m_bShowRadarMap && m_bResults && m_Driver.HasDisplay();
    if (showImage) {
      // The part of the run's region inside what is drawn, at the pixels it covers.
      const MapRect& d = m_rcDrawRegion;
      // Intersects the drawn rectangle with the run's region, in metres. Drawn 1000 to 5000
      // against a run from 3000 to 9000 gives w = 3000 and e = 5000; a drawn right edge of 2000
      // would give e = 2000, below w, so there is no overlap and the old image is dropped.
      const int32_t w = std::max(d.left, run.West), e = std::min(d.right, run.East);
      const int32_t s = std::max(d.bottom, run.South), n = std::min(d.top, run.North);
      if (e > w && n > s) {
        int32_t lx0, ly0, lx1, ly1;
        // The north-west and south-east corners go to logical units and then to device pixels, so
        // the image is built at the size it covers on this device. The absolute values make the
        // size independent of the axis directions.
        region->ToLogical(w, n, lx0, ly0);
        region->ToLogical(e, s, lx1, ly1);
        plat::Point p[2] = {{lx0, ly0}, {lx1, ly1}};
        dc->LPtoDP(p, 2);
        BuildCeilingImage(w, s, e, n, std::abs(p[1].x - p[0].x), std::abs(p[1].y - p[0].y));
      } else {
        m_pCeilingImage.reset();
      }
    }
    if (m_pCeilingImage && showImage) DrawResultOverMap(*dc, *m_pCeilingImage, m_pScreenCopy);
    if (m_pCeilingImage && m_bResults) {
      const CQvEchoCalc& calc = m_Driver.GetCalc();
      DrawGroupHatching(*dc, run, calc.GetCeilings(), calc.GetResultColumns(), calc.GetResultRows(),
                        *region, printing);
    }
    if (m_bShowMarkers) DrawRadarMarkers(*dc, run, *region, m_bShowLabels != 0, printing, factor);
    if (m_bShowCircles)
      DrawRadarCircles(*dc, run, *region, printing, factor, CircleLabelHeight(*dc));
    DrawZoneLayer(*dc, printing);
    if (run.LegendShow)
      DrawLegendLayer(*dc, [&](int32_t mode) { return m_Legend.Build(&run, region, mode); });
  }
  DrawPrintBorder(dc);
}

namespace {

// A count, not a flag: the first calculation installs the automation gate and the last one to end
// removes it.
int g_calculations = 0;  // radar calculations running in this process

}  // namespace

bool CQvEchoView::RadarCallMayRun(const std::string& classId, int32_t dispId,
                                  const std::vector<plat::Variant>&) {
  if (g_calculations == 0) return true;
  // Both identifiers are normalised so that they compare in one form; calls to other classes pass
  // even during a calculation.
  if (plat::NormaliseClassId(classId) != plat::NormaliseClassId(CQvEchoR5Doc::kClassId))
    return true;
  // Saving or changing the run waits for the calculation that reads it.
  return dispId != DISPID_SAVEDOCUMENT && dispId != DISPID_SETDOCUMENTINFO;
}

void CQvEchoView::OnCalculateRadarCeilings() {
  if (!m_pRunData || plat::RefuseWhileBusy()) return;
  plat::BusyGuard busy;
  struct Hold {
    Hold() {
      if (g_calculations++ == 0) plat::SetAutomationCallGate(RadarCallMayRun);
    }
    ~Hold() {
      // The gate goes before the waiting calls are served, or they would be held back again. As
      // this runs when the function returns, those calls find the result flag and display already
      // updated. The hold is declared after the busy guard, so the guard is still in place here.
      if (--g_calculations == 0) {
        plat::SetAutomationCallGate({});
        plat::ServeAutomation(0);
      }
    }
  } hold;
  CQVProject* project = Project();
  m_Driver.SetRunData(m_pRunData, project);
  const std::string runFile =
      GetDocument() ? GetDocument()->GetPathName() : m_pRunData->GetPathName();
  // The calculation pumps messages, so paints can arrive while it runs; the frame is kept just
  // before it and dropped just after.
  KeepFrame();
  m_Driver.OnCalculateRadarCeilings(project ? project->GetFolder() : std::string(), runFile);
  DropKeptFrame();
  m_bResults = m_Driver.HasResults() ? 1 : 0;
  ResetCeilingDisplay();
  if (m_bResults) LoadCalculationHeights();
  Invalidate();
}

void CQvEchoView::OnStopCalculation() {
  if (!m_Driver.IsCalculating()) return;
  const int answer = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                      plat::Buttons::YesNo, plat::Icon::None);
  // Both answers are passed on, so the driver also hears of a refusal.
  m_Driver.OnStopCalculation(answer == plat::IdYes);
}

// The legend switch is stored in the run, unlike the view's other switches, so toggling it marks
// the document as modified. SetLegendShown changes the same value without marking or repainting.
void CQvEchoView::OnToggleLegend() {
  if (!m_pRunData) return;
  m_pRunData->LegendShow = m_pRunData->LegendShow ? 0 : 1;
  if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  Invalidate();
}

bool CQvEchoView::LegendShown() const { return m_pRunData && m_pRunData->LegendShow; }

void CQvEchoView::SetLegendShown(bool shown) {
  if (m_pRunData) m_pRunData->LegendShow = shown ? 1 : 0;
}

bool CQvEchoView::SaveExportLegend(const std::string& path, int32_t ppi) {
  return m_Legend.Build(m_pRunData, m_pMapRegion, ppi, path, m_nExportScale);
}

void CQvEchoView::OnLegendStored() {
  auto* doc = dynamic_cast<CQvEchoR5Doc*>(GetDocument());
  if (!doc || !m_pRunData) return;
  const std::string& copy = m_pRunData->m_strRunCopyFile;
  // Only a copy that already exists is rewritten; storing the legend never creates one.
  if (!copy.empty() && plat::IsPlainFile(copy)) doc->WriteRunCopy(true);
}

// Needs a run: the pointer is used without a test.
void CQvEchoView::EarthToSection(CSectionSettings& s) const {
  const CRadarData& r = *m_pRunData;
  s.m_bEarthCurve = r.UseCurvature;
  s.m_bEarthRefract = r.UseRefraction;
  s.m_nEarthRadKM = r.RadiusKM;
  s.m_dEarthRFactor = r.RefractFactor;
  // Turns the refraction factor into a coefficient: 4/3 gives (1 - 0.75) * 0.5 = 0.125, and 1
  // gives 0. A factor of 0 or less leaves the coefficient as it was and avoids dividing by zero.
  if (r.RefractFactor > 0) s.m_dEarthRCoeff = (1 - 1 / r.RefractFactor) * 0.5;
}

CMapConList* CQvEchoView::EditedZones() { return m_pRunData ? &m_pRunData->m_IntZones : nullptr; }

bool CQvEchoView::ZonesInForce() const { return m_pRunData && m_pRunData->ZonesInForce(); }

void CQvEchoView::PrepareZoneSet() {
  if (m_pRunData) m_pRunData->PrepareZoneSet();
}

void CQvEchoView::UpdateZoneCount() {
  if (m_pRunData) m_pRunData->ComputeZoneExtents();
}

// Passing true tells the document that the results no longer fit the run.
void CQvEchoView::RecalculationNeeded() {
  if (auto* radarDoc = dynamic_cast<CQvEchoR5Doc*>(GetDocument())) radarDoc->ApplyRunDataChange(true);
}
