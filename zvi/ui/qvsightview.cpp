/*
 * Draws the open run over the map and carries the run commands to the run control, which calls
 * back into this view for layouts, progress, message pumping and redraws. SetRunData builds a
 * control for each new run; the document calls it before it shows or clears results. A finished
 * result goes from the calculation object's arrays into m_DisplayImage, which OnDraw rebuilds for
 * the visible region, and then onto the map. m_pScreenImage goes with that image and is dropped
 * whenever it changes. While a calculation pumps messages, painting uses the frame kept
 * beforehand.
 */
#include "zvi/ui/qvsightview.h"

#include "mapview/ui/dialogs/mapregionsdlg.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/zvidata.h"
#include "zvi/zvidisplayimage.h"

#include "datadocs/project/qvproject.h"
#include "mapview/sectionsettings.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"

#include <algorithm>
#include <cmath>

namespace {

plat::Point Logical(const CMapRegion& region, double x, double y) {
  int32_t lx = 0, ly = 0;
  region.ToLogical(x, y, lx, ly);
  return {lx, ly};
}

}  // namespace

CQvSightView::CQvSightView(CQVProject& project)
    : CQvEchoMapView({"Exclusion", -1000.0, false, "ExclusionZone"}),
      m_project(project),
      m_calc(&project) {
  m_calc.SetUI(this);
  if (m_nPixPerInch > 9) m_Legend.m_nPixPerInch = m_nPixPerInch;
  m_Legend.m_notify = [this](const std::string& text) { PostPaintMessage(text); };
}

// The calculation object outlives this body as a member, so its pointer to the view is cleared
// before the view comes apart.
CQvSightView::~CQvSightView() { m_calc.SetUI(nullptr); }

// Null without a document or with one of another type, so callers test the answer.
CQvSightR5Doc* CQvSightView::Doc() const { return dynamic_cast<CQvSightR5Doc*>(GetDocument()); }

// ------------------------------------------------------------------------ document calls

void CQvSightView::SetRunData(CZVIData* run) {
  // A zone edit's refresh keeps what the user has selected; anything else starts afresh.
  if (!m_bZoneEditRefresh) ForgetZones();
  // The same run keeps its control, and with it the loaded state; another run, or none, replaces
  // it. The steps below run either way, so the height grid is dropped even on a plain refresh.
  if (run != m_pRunData) {
    m_pRunData = run;
    m_pControl =
        run ? std::make_unique<CZVIRunControl>(*run, m_calc, static_cast<CZVIRunHost&>(*this))
            : nullptr;
  }
  ResetDistanceMode();
  FreeGridData();
  m_bHasGridData = 0;
}

void CQvSightView::ClearResults() {
  // Arrays, images and the control's flags go together: OnDraw takes the loaded flag as leave to
  // read the arrays.
  m_calc.FreeArrays();
  m_DisplayImage.DestroyImage();
  m_pScreenImage.reset();
  if (m_pControl) {
    m_pControl->SetZVILoaded(false);
    m_pControl->SetTestDisplay(false);
  }
  m_visibility = {};
  Invalidate();
}

bool CQvSightView::ShowPreviousResults() { return m_pControl && m_pControl->ShowPreviousResults(); }

bool CQvSightView::IsCalculating() const { return m_pControl && m_pControl->IsCalculating(); }

void CQvSightView::ResetMapControl() {
  // The result stays loaded: loading the height grid for the read-out resets the map too.
  m_DisplayImage.DestroyImage();
  m_pScreenImage.reset();
  ForgetZones();
  CGridView::ResetMapControl();
}

// ------------------------------------------------------------------------------ slots

void CQvSightView::OnInitialUpdate() {
  // The run of the document, none while it has no run open.
  if (CQvSightR5Doc* doc = Doc()) {
    // A run that is closed but still held counts as none.
    CZVIData* open = doc->IsRunOpen() && doc->HasRunData() ? &doc->GetRunData() : nullptr;
    // SetRunData also drops the height grid and the zone selection, so it is called only when the
    // run has changed.
    if (open != m_pRunData) SetRunData(open);
  }
  const CZVIData* r = m_pRunData;
  InitialUpdateOver(r != nullptr, r ? r->West : 0, r ? r->South : 0, r ? r->East : 0,
                    r ? r->North : 0, r ? r->Resolution : 0);
}

void CQvSightView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  if (IsCalculating()) return;
  CGridView::OnUpdate(sender, hint, hintObject);
}

bool CQvSightView::BuildDisplayImage(int32_t west, int32_t south, int32_t east, int32_t north,
                                     int32_t width, int32_t height) {
  m_pScreenImage.reset();
  if (!m_pRunData) return false;
  const CZVIResultGrid grid = ZVIResultGridOf(*m_pRunData, m_calc);
  return BuildZVIDisplayImage(m_DisplayImage, *m_pRunData, grid, west, south, east, north, width,
                              height);
}

void CQvSightView::OnDraw(plat::DC* dc) {
  // Without a run or a map there is nothing to measure: the empty view stays white.
  if (!dc || !DrawMapBase(*dc, IsCalculating(), m_pRunData || m_bBackgroundLoaded)) return;
  CMapRegion* region = m_pMapRegion;
  const bool printing = dc->IsPrinting();
  const double factor = ScreenFactor();
  if (m_pRunData && region) {
    CZVIData& run = *m_pRunData;
    const bool loaded = IsZVILoaded();
    // The image is rebuilt at each paint for the current region and size. A colour test is left
    // out, since its image comes from OnTestColours and would be overwritten here.
    if (m_bShowZVI && loaded && !m_pControl->IsTestDisplay()) {
      const plat::Rect r = GetPrintMarginRect(dc);
      const MapRect& d = m_rcDrawRegion;
      BuildDisplayImage(d.left, d.bottom, d.right, d.top, std::abs(r.right - r.left),
                        std::abs(r.bottom - r.top));
    }
    if (!m_DisplayImage.IsNull() && m_bShowZVI && loaded)
      DrawResultOverMap(*dc, m_DisplayImage, m_pScreenImage);
    if (loaded) DrawSingleFarmHatching(*dc, printing);
    if (m_bShowMarkers) DrawMarkersAndLabels(*dc, printing, factor);
    if (m_bShowCircles) DrawCircles(*dc, printing, factor);
    DrawZoneLayer(*dc, printing);
    if (run.LegendShow)
      DrawLegendLayer(*dc, [&](int32_t mode) { return m_Legend.Build(&run, region, mode); });
  }
  DrawPrintBorder(dc);
}

void CQvSightView::DrawSingleFarmHatching(plat::DC& dc, bool printing) {
  const CZVIData& run = *m_pRunData;
  if (!IsZVIGroupDisplay(run) || !m_pMapRegion || run.Resolution < 1) return;
  const CZVIResultGrid grid = ZVIResultGridOf(run, m_calc);
  if (grid.columns < 1 || grid.rows < 1) return;
  const std::vector<CZVIColourEntry> colours = BuildZVIColourTable(run, false);
  // Entries 0 to n - 1 can be hatched; n itself stands for no hatching and is also the fallback
  // for masks beyond the value table.
  const int32_t n = static_cast<int32_t>(colours.size()) - 1;
  const std::vector<int32_t> values = BuildZVIValueTable(run, n);
  const CZVIDisplayList& list = run.m_DisplayList;
  std::vector<CellHatch> members;
  for (int32_t f = 0; f < std::min(run.NoOfQuorvanes(), CRadarDisplayList::kMaxMembers); ++f) {
    CellHatch h;
    // Cell values are bit masks of the wind farms, so a farm seen alone has one bit set: f = 2
    // looks up values[4].
    const size_t mask = size_t(1) << f;
    const int32_t e = mask < values.size() ? values[mask] : n;
    if (e >= 0 && e < n) {
      const CZVIColourEntry& c = colours[size_t(e)];
      h.code = c.code;
      h.colour = plat::Rgb(c.red, c.green, c.blue);
      h.interval = e < static_cast<int32_t>(list.Interval.size()) ? list.Interval[size_t(e)] : 1;
    }
    // Pushed even without a colour, so that members stays indexed by wind farm.
    members.push_back(h);
  }
  const plat::Point sw = Logical(*m_pMapRegion, grid.west, grid.south);
  const plat::Point ne =
      Logical(*m_pMapRegion, grid.west + double(grid.columns) * run.Resolution, grid.south);
  // Taken over the full width, not from one cell, so rounding to logical units does not build up:
  // 400 columns over 10000 units give 25 per cell.
  const double size = double(ne.x - sw.x) / grid.columns;
  DrawCellHatching(dc, grid.cells, grid.columns, grid.rows, sw.x, sw.y, size, members,
                   printing ? 2 : PixelsToLogical(dc, std::lround(m_nPixPerInch / 96.0)));
}

void CQvSightView::DrawMarkersAndLabels(plat::DC& dc, bool printing, double factor) {
  const CZVIData& run = *m_pRunData;
  const plat::Pen oldPen = dc.GetPen();
  const plat::Brush oldBrush = dc.GetBrush();
  const plat::LogFont oldFont = dc.GetFont();
  if (const plat::LogFont* f = run.m_LabelFont.GetFont()) dc.SelectFont(*f);
  const plat::ColorRef oldText = dc.SetTextColor(run.m_LabelFont.m_crColour);
  const int32_t farms = run.Mode == 1 ? run.NoOfQuorvanes() : std::min(1, run.NoOfQuorvanes());
  const int32_t crossWidth = printing ? 6 : PixelsToLogical(dc, 2 * factor);
  for (int32_t i = 0; i < farms; ++i) {
    const CZVIFarm& farm = run.Farms[size_t(i)];
    const int32_t weight = std::clamp(farm.SymbolWeight, 0, 100) * (printing ? 3 : 1);
    dc.SelectPen({plat::PS_SOLID, PixelsToLogical(dc, weight * factor), 0});
    dc.SelectBrush(farm.Symbol >= 9 ? plat::Brush{plat::BS_SOLID, 0, 0}
                                    : plat::StockBrush(plat::NULL_BRUSH));
    // Sizes from the file are kept to the symbols page's range.
    const int32_t size = std::clamp(farm.SymbolSize, 0, 1000);
    // Coordinates of 0, 0 count as not given, and such a farm is placed at the ZVI centre.
    const bool atCentre =
        (i == 0 && farm.SymbolPosition == 1) || (farm.Easting == 0 && farm.Northing == 0);
    const plat::Point p = atCentre ? Logical(*m_pMapRegion, run.CentreEast, run.CentreNorth)
                                   : Logical(*m_pMapRegion, farm.Easting, farm.Northing);
    // The shorter of the two lists bounds the loop, so lists of unequal length are not read past
    // the end.
    const size_t turbines = std::min(farm.TurbineEastings.size(), farm.TurbineNorthings.size());
    // Without turbine coordinates, position 2 falls back to the single symbol at p.
    if (farm.SymbolPosition == 2 && turbines > 0) {
      for (size_t t = 0; t < turbines; ++t) {
        // CountNumber is 1-based: 3 draws only t = 2, while 0 or less draws every turbine.
        if (run.CountNumber >= 1 && t != size_t(run.CountNumber) - 1) continue;
        const plat::Point q =
            Logical(*m_pMapRegion, farm.TurbineEastings[t], farm.TurbineNorthings[t]);
        DrawSymbol(dc, farm.Symbol, q.x, q.y, size / 2, crossWidth);
      }
    } else {
      DrawSymbol(dc, farm.Symbol, p.x, p.y, size / 2, crossWidth);
    }
    // The label goes by p, the farm's own point, also when the symbols stand at the turbines.
    if (m_bShowLabels && farm.ShowLabel && !farm.QuorvaneLabel.empty())
      dc.TextOut(p.x + size, p.y + size, farm.QuorvaneLabel);
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
  dc.SelectFont(oldFont);
  dc.SetTextColor(oldText);
}

void CQvSightView::DrawCircles(plat::DC& dc, bool printing, double factor) {
  const CZVIData& run = *m_pRunData;
  if (run.NoOfCircles() == 0 && !run.DrawAtRadius) return;
  const int32_t lineWidth = std::clamp(run.LineWidth, 0, 20);
  // Line type and width are limited here so that out-of-range run data still gives a usable pen.
  const plat::Pen oldPen = dc.SelectPen(
      {std::clamp(run.LineType, 0, 4),
       printing ? lineWidth * 2 : PixelsToLogical(dc, std::lround(lineWidth * factor)),
       run.CircleColour});
  const plat::Brush oldBrush = dc.SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
  const int32_t labelHeight = CircleLabelHeight(dc);
  const int32_t farms = run.NoOfQuorvanes();
  const double mpu = m_pMapRegion->GetMetresPerUnit();
  // The first wind farm's circles stand about the ZVI centre.
  auto centre = [&](int32_t k) {
    return k == 0 ? Logical(*m_pMapRegion, run.CentreEast, run.CentreNorth)
                  : Logical(*m_pMapRegion, run.Farms[size_t(k)].Easting,
                            run.Farms[size_t(k)].Northing);
  };
  auto circle = [&](int32_t k, int32_t radius, bool label) {
    const plat::Point c = centre(k);
    // Metres to logical units: 5000 m at 2.5 metres per unit is a radius of 2000.
    const int32_t r = static_cast<int32_t>(std::lround(radius / mpu));
    dc.Ellipse(c.x - r, c.y + r, c.x + r, c.y - r);
    if (label && run.CircleLabel > 0)
      DrawRadiusLabel(dc, c.x, c.y - r, RadiusLabelText(radius, run.CircleLabel), labelHeight);
  };
  for (int32_t radius : run.CircleRadii) {
    // Counting down leaves the first wind farm's circle on top, and only that one gets a label.
    if (run.DrawAll)
      for (int32_t k = farms - 1; k >= 0; --k) circle(k, radius, k == 0);
    else
      circle(0, radius, true);
  }
  if (run.DrawAtRadius)
    for (int32_t k = farms - 1; k >= 0; --k) {
      const int32_t own = run.Farms[size_t(k)].Radius;
      // With the run's Radius 20000, a second farm's own 15000 is used and its own 0 becomes
      // 20000; the first farm takes the run's radius whatever its own.
      circle(k, k == 0 || own == 0 ? run.Radius : own, k == 0);
    }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// ---------------------------------------------------------------------------- commands

void CQvSightView::OnCalculateZVI() {
  CQvSightR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || !m_pControl || plat::RefuseWhileBusy()) return;
  plat::BusyGuard busy;
  // The frame is kept before the run starts, because the calculation pumps messages and paints can
  // arrive while the arrays are being filled. OnDraw and OnUpdate ask IsCalculating for the same
  // reason.
  KeepFrame();
  m_pControl->OnCalculateZVI(doc->GetRunFileName());
  DropKeptFrame();
  Invalidate();
}

void CQvSightView::OnStopCalculation() {
  // Arrives through Pump while OnCalculateZVI is still on the stack, so it must not be refused as
  // busy like the other commands.
  if (m_pControl && m_pControl->IsCalculating()) m_pControl->OnStopCalculation();
}

void CQvSightView::OnTestColours() {
  if (!m_pControl || plat::RefuseWhileBusy()) return;
  m_pScreenImage.reset();
  const CDIBImage* background =
      m_pBackgroundBitmap && !m_pBackgroundBitmap->IsNull() ? m_pBackgroundBitmap.get() : nullptr;
  if (m_pControl->OnTestColours(m_DisplayImage, background)) m_bShowZVI = 1;
}

void CQvSightView::OnToggleLegend() {
  if (!m_pRunData) return;
  m_pRunData->LegendShow = m_pRunData->LegendShow ? 0 : 1;
  if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  Invalidate();
}

bool CQvSightView::LoadCalculationHeights() {
  // An abbreviation ABC gives the file ABCZVI.GTH in the project folder.
  return LoadHeightGridFile(m_project.GetFolder() + "/" + m_project.GetAbbreviation() + "ZVI.GTH");
}

// ------------------------------------------------------------------------------- hooks

bool CQvSightView::LegendShown() const { return m_pRunData && m_pRunData->LegendShow; }

void CQvSightView::SetLegendShown(bool shown) {
  if (m_pRunData) m_pRunData->LegendShow = shown ? 1 : 0;
}

bool CQvSightView::SaveExportLegend(const std::string& path, int32_t ppi) {
  return m_Legend.Build(m_pRunData, m_pMapRegion, ppi, path, m_nExportScale);
}

void CQvSightView::OnLegendStored() {
  CQvSightR5Doc* doc = Doc();
  if (!doc || !m_pRunData) return;
  const std::string path = doc->GetPathName();
  // A run not yet on disk keeps the new place in memory until it is saved.
  if (path.empty() || !plat::IsPlainFile(path)) return;
  CZVIData& run = *m_pRunData;
  const std::string own = run.GetPathName();
  // The save counts the revision up: the file keeps the number it had.
  run.m_header.Version = static_cast<int16_t>(run.m_header.Version - 1);
  run.OnSaveDocument(path, true);
  run.SetPathName(own);
}

void CQvSightView::EarthToSection(CSectionSettings& s) const {
  const CZVIData& r = *m_pRunData;
  s.m_bEarthCurve = r.UseCurvature;
  s.m_bEarthRefract = r.UseRefraction;
  s.m_nEarthRadKM = r.RadiusKM;
  s.m_dEarthRCoeff = r.RefractCoeff;
  // A coefficient of 0.075 gives 1 / 0.85, about 1.176. At 0.5 the divisor is zero and above it
  // negative, so the factor is then left alone.
  if (r.RefractCoeff < 0.5) s.m_dEarthRFactor = 1 / (1 - 2 * r.RefractCoeff);
}

CMapConList* CQvSightView::EditedZones() { return m_pRunData ? &m_pRunData->m_Zones : nullptr; }

bool CQvSightView::ZonesInForce() const {
  return m_pRunData && m_pRunData->ExcBoundary != 0 && m_pRunData->m_Zones.GetCount() >= 1;
}

void CQvSightView::PrepareZoneSet() {
  if (m_pRunData) m_pRunData->PrepareZoneSet();
}

void CQvSightView::UpdateZoneCount() {
  if (m_pRunData) m_pRunData->UpdateZoneExtents();
}

void CQvSightView::RecalculationNeeded() {
  CQvSightR5Doc* doc = Doc();
  if (!doc || !doc->HasRunData()) return;
  // RefreshResults calls back into SetRunData before it returns; the flag tells it to keep the
  // zone selection for that one call.
  m_bZoneEditRefresh = true;
  doc->RefreshResults(true);
  m_bZoneEditRefresh = false;
}

// ---------------------------------------------------------------------- run host calls

bool CQvSightView::CheckFarmLayout(int32_t farm) {
  CQvSightR5Doc* doc = Doc();
  return doc && doc->CheckFarmLayout(farm);
}

CQVLayout* CQvSightView::GetLayout() {
  CQvSightR5Doc* doc = Doc();
  return doc && doc->HasRunData() ? &doc->GetLayout() : nullptr;
}

void CQvSightView::SaveDesignerDocuments() {
  if (m_SaveDesignerDocuments) m_SaveDesignerDocuments();
}

void CQvSightView::SetDocumentSaved() {
  if (CQvSightR5Doc* doc = Doc()) doc->SetModifiedFlag(false);
}

void CQvSightView::WaitCursor(bool on) {
  // Not counted: a second on keeps the same cursor, and one off ends it.
  if (on && !m_pWait) m_pWait = std::make_unique<plat::WaitCursor>();
  if (!on) m_pWait.reset();
}

void CQvSightView::RefreshDisplay() {
  // Only dropped here; the paint asked for by Invalidate builds the image again from the arrays.
  m_DisplayImage.DestroyImage();
  m_pScreenImage.reset();
  m_bShowZVI = 1;
  if (m_pRunData) m_visibility = CountZVIVisibility(*m_pRunData, m_calc);
  Invalidate();
}

void CQvSightView::StartProgress(const std::string& caption, int64_t range) {
  if (m_StartProgress) m_StartProgress(caption, range);
}

// The frame's callback takes no text, so only the position is passed on.
void CQvSightView::MoveProgress(int64_t position, const std::string&) {
  if (m_MoveProgress) m_MoveProgress(position);
}

void CQvSightView::EndProgress() {
  if (m_EndProgress) m_EndProgress();
}

void CQvSightView::Pump() {
  // Messages handled here are what lets Stop reach a running calculation, so without a callback
  // the platform's pump is used.
  if (m_Pump)
    m_Pump();
  else
    plat::PumpMessages();
}

void CQvSightView::ShowCoverage(const CQVMapCover& cover, const CMapRegion& square) {
  qvdlg::ShowMapCoverage(cover, square, GetWidget());
}
