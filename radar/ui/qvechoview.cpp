#include "radar/ui/qvechoview.h"

#include "radar/ceilingimage.h"
#include "radar/radardata.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/radarsmalldialogs.h"

#include "datadocs/qvproject.h"
#include "foundation/globalvars.h"
#include "gridviewer/ui/digitisemenu.h"
#include "foundation/docautomation.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapdata/archive/screendibstore.h"
#include "mapview/dialogs/colourdialog.h"
#include "mapview/section/sectiondlg.h"
#include "mapview/ui/arrowtracker.h"
#include "mapview/ui/asklegendexport.h"
#include "mapview/ui/mapselector.h"
#include "platform/automation.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dc.h"
#include "platform/ui/pump.h"
#include "terrain/grids/griddata.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>

// The mouse moves and releases of the view's window (the platform passes on presses only).
class CQvEchoView::MouseTracker : public QObject {
 public:
  MouseTracker(CQvEchoView& view, QObject* parent) : QObject(parent), m_view(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const auto* e = static_cast<QMouseEvent*>(event);
      m_view.OnMouseMove(
          plat::Point{static_cast<int>(e->position().x()), static_cast<int>(e->position().y())},
          (e->buttons() & Qt::LeftButton) != 0);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      const QPointF p = static_cast<QMouseEvent*>(event)->position();
      m_view.OnLButtonUp(plat::Point{static_cast<int>(p.x()), static_cast<int>(p.y())});
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CQvEchoView& m_view;
};

// The calculation's calls into the program: events pumped, the wait cursor per radar, the
// project refreshed and the document's modified flag.
class CQvEchoView::Host : public IEchoDriverHost {
 public:
  explicit Host(CQvEchoView& view) : m_view(view) {}
  bool RefreshProject() override { return !m_view.m_refreshProject || m_view.m_refreshProject(); }
  void SetModified(bool modified) override {
    if (plat::Document* doc = m_view.GetDocument()) doc->SetModifiedFlag(modified);
  }
  void BeginRadar(int32_t) override { m_cursor = std::make_unique<plat::WaitCursor>(); }
  void EndRadar() override { m_cursor.reset(); }
  void Pump() override { plat::PumpMessages(); }

 private:
  CQvEchoView& m_view;
  std::unique_ptr<plat::WaitCursor> m_cursor;
};

CQvEchoView::CQvEchoView() : m_pHost(std::make_unique<Host>(*this)) {
  m_Driver.SetHost(m_pHost.get());
  m_crZoneColour = static_cast<uint32_t>(plat::GetProfileInt("COLOURS", "InterferenceZone", 255));
  m_nExportScale = 100000;
}

CQvEchoView::~CQvEchoView() {
  if (m_pSection) m_pSection->DestroyWindow();
  plat::WriteProfileInt("COLOURS", "InterferenceZone", static_cast<int32_t>(m_crZoneColour));
}

CQVProject* CQvEchoView::Project() const { return m_pRunData ? m_pRunData->GetProject() : nullptr; }

void CQvEchoView::SetRunData(CRadarData* run) {
  m_pRunData = run;
  m_Driver.SetRunData(run, Project());
  m_pSelectedZone = nullptr;
}

void CQvEchoView::ResetCalculation() {
  m_Driver.ResetCalculation();
  m_bResults = 0;
}

void CQvEchoView::ResetMapControl() {
  m_pCeilingImage.reset();
  m_pScreenCopy.reset();
  m_Points.Clear();
  m_pSelectedZone = nullptr;
  FreeGridData();
  CGridView::ResetMapControl();
}

void CQvEchoView::ClearGrid() {
  FreeGridData();
  m_strGridPath.clear();
  m_bHasGridData = 0;
}

void CQvEchoView::ResetCeilingDisplay() {
  m_pCeilingImage.reset();
  m_pScreenCopy.reset();
  if (m_pRunData) m_Driver.ResetCeilingDisplay();
}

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
  const std::string path = m_Driver.GetHeightGridPath();
  if (path.empty() || !plat::IsPlainFile(path)) return false;
  m_strGridPath = path;
  m_pHeightGrid = std::make_unique<CGridData>();
  m_pGridData = m_pHeightGrid.get();
  const bool ok = OpenGridFile() && LoadGridData(false) == 0;
  m_pHeightGrid->CloseGrid(false);
  m_pGridData = nullptr;
  m_pHeightGrid.reset();
  // The heights are read out, never drawn.
  m_bGridShown = 0;
  return ok;
}

void CQvEchoView::TrackMouse() {
  QWidget* w = GetWidget();
  if (m_pTracker || !w) return;
  QWidget* target = w;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
  target->setMouseTracking(true);
  m_pTracker = new MouseTracker(*this, target);
  target->installEventFilter(m_pTracker);
}

void CQvEchoView::OnInitialUpdate() {
  TrackMouse();
  CMapRegion& region = m_GridRegion;
  m_pMapRegion = &region;
  if (m_pRunData) {
    const CRadarData& r = *m_pRunData;
    region.SetRegion(r.West, r.South, r.East, r.North);
    if (r.Resolution > 0) region.SetGridSpacing(r.Resolution);
  } else if (m_pBackgroundBitmap && !m_pBackgroundBitmap->IsNull()) {
    const CDIBWorld& b = *m_pBackgroundBitmap;
    region.SetRegion((b.m_x0CM + 50) / 100, (b.m_y1CM + 50) / 100, (b.m_x1CM + 50) / 100,
                     (b.m_y0CM + 50) / 100);
  } else {
    region.SetRegion(0, 0, 1000, 1000);
    m_nScale = -10000;
  }
  CMapView::OnInitialUpdate();
}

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
  if (!dc) return;
  if (m_Driver.IsCalculating()) {
    // The run is the calculation's meanwhile: the frame from before it stands in.
    QPainter* painter = dc->Painter();
    if (m_pKeptFrame && painter && !dc->IsPrinting()) {
      painter->save();
      painter->resetTransform();
      painter->drawImage(0, 0, *m_pKeptFrame);
      painter->restore();
    }
    return;
  }
  CMapRegion* region = m_pMapRegion;
  CalcGridSteps(dc);
  if (!m_bBackgroundDrawn) DrawBackground(dc);
  m_bBackgroundDrawn = 0;
  DrawGridAndLabels(dc);
  const bool printing = dc->IsPrinting();
  const bool onScreen = !printing && !m_bExportMode;
  const double factor = m_nPixPerInch > 0 ? m_nPixPerInch / 96.0 : 1.0;
  if (m_pRunData && region) {
    CRadarData& run = *m_pRunData;
    const bool showImage = m_bShowRadarMap && m_bResults && m_Driver.HasDisplay();
    if (showImage) {
      // The part of the run's region inside what is drawn, at the pixels it covers.
      const MapRect& d = m_rcDrawRegion;
      const int32_t w = std::max(d.left, run.West), e = std::min(d.right, run.East);
      const int32_t s = std::max(d.bottom, run.South), n = std::min(d.top, run.North);
      if (e > w && n > s) {
        int32_t lx0, ly0, lx1, ly1;
        region->ToLogical(w, n, lx0, ly0);
        region->ToLogical(e, s, lx1, ly1);
        plat::Point p[2] = {{lx0, ly0}, {lx1, ly1}};
        dc->LPtoDP(p, 2);
        BuildCeilingImage(w, s, e, n, std::abs(p[1].x - p[0].x), std::abs(p[1].y - p[0].y));
      } else {
        m_pCeilingImage.reset();
      }
    }
    if (m_pCeilingImage && showImage) {
      if (DrawResultImage(*dc, *m_pCeilingImage, *region, onScreen, m_pScreenCopy) < 0 &&
          m_bShowBackground && m_bBackgroundLoaded) {
        PostPaintMessage(
            "The data and the background map represent different areas\n\n"
            "Display of the background map has been disabled");
        m_bShowBackground = 0;
      }
    }
    if (m_pCeilingImage && m_bResults) {
      const CQvEchoCalc& calc = m_Driver.GetCalc();
      DrawGroupHatching(*dc, run, calc.GetCeilings(), calc.GetResultColumns(), calc.GetResultRows(),
                        *region, printing);
    }
    if (m_bShowMarkers) DrawRadarMarkers(*dc, run, *region, m_bShowLabels != 0, printing, factor);
    if (m_bShowCircles) {
      const int32_t labelHeight =
          printing && m_nPixPerInch > 0
              ? static_cast<int32_t>(dc->GetDeviceCaps(plat::LOGPIXELSY) * 88.9 / m_nPixPerInch)
              : 35;
      DrawRadarCircles(*dc, run, *region, printing, factor, labelHeight);
    }
    if (m_bShowZones && (run.m_IntZones.GetCount() > 0 || m_bDigitising)) {
      std::vector<EchoMapPoint> open;
      if (m_bDigitising && m_bZoneOpen)
        for (int32_t k = 0; k < m_Points.Count(); ++k)
          open.push_back({m_Points.East(k), m_Points.North(k)});
      DrawZones(*dc, run.m_IntZones, *region, m_pSelectedZone, open, m_crZoneColour,
                printing ? 2 : PixelsToLogical(*dc, 1));
    }
    if (run.LegendShow) {
      m_Legend.m_nPixPerInch = printing            ? dc->GetDeviceCaps(plat::LOGPIXELSX)
                               : m_nPixPerInch > 9 ? m_nPixPerInch
                                                   : 96;
      if (m_Legend.Build(&run, region, printing ? 1 : m_bExportMode ? m_Legend.m_nPixPerInch : 0))
        m_Legend.Draw(*dc);
    }
  }
  DrawPrintBorder(dc);
}

plat::Point CQvEchoView::DeviceToLogical(plat::Point device) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  return dc.Map().DPtoLP(device);
}

void CQvEchoView::DeviceToMap(plat::Point device, int64_t* east, int64_t* north) {
  const plat::Point lp = DeviceToLogical(device);
  const double mpu = m_pMapRegion ? m_pMapRegion->GetMetresPerUnit() : 1.0;
  const int32_t ox = m_pMapRegion ? m_pMapRegion->GetOriginX() : 0;
  const int32_t oy = m_pMapRegion ? m_pMapRegion->GetOriginY() : 0;
  *east = static_cast<int64_t>(std::floor(lp.x * mpu + 0.5)) + ox;
  *north = static_cast<int64_t>(std::floor(lp.y * mpu + 0.5)) + oy;
}

std::array<std::string, 3> CQvEchoView::StatusTexts(plat::Point device) {
  std::array<std::string, 3> panes;
  if (!m_pRunData && !m_bBackgroundLoaded) {
    panes[0] = ShowPointerStatus(m_nScale, 0, 0, false, 0, false)[0];
    return panes;
  }
  int64_t east = 0, north = 0;
  DeviceToMap(device, &east, &north);
  const bool grid = m_bHasGridData && HasRows();
  const double altitude =
      grid ? GetValueAt(static_cast<int32_t>(east), static_cast<int32_t>(north)) : 0.0;
  panes = ShowPointerStatus(m_nScale, east, north, grid, altitude,
                            m_nValueScale > 1 || m_nValueScale < -1);
  if (m_bDistanceMode && m_bDistanceDrag) {
    int64_t e0 = 0, n0 = 0;
    DeviceToMap(m_ptDistanceStart, &e0, &n0);
    const double de = double(east - e0), dn = double(north - n0);
    char text[96];
    std::snprintf(text, sizeof text, "Distance  %ld,  Angle  %.1f",
                  static_cast<long>(std::lround(std::sqrt(de * de + dn * dn))),
                  BearingDegrees(de, dn));
    panes[2] = text;
    if (grid)
      std::snprintf(text, sizeof text, "Altitude  %ld", static_cast<long>(std::lround(altitude)));
    else
      std::snprintf(text, sizeof text, "Scale 1:%ld", static_cast<long>(std::labs(m_nScale)));
    panes[1] = text;
  }
  return panes;
}

void CQvEchoView::ShowStatus(plat::Point device) {
  if (!m_statusSink) return;
  const auto panes = StatusTexts(device);
  for (int k = 0; k < 3; ++k) m_statusSink(k, panes[size_t(k)]);
}

void CQvEchoView::OnLButtonDown(plat::Point p) {
  const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
  OnLButtonDown(shift ? unsigned(plat::MK_SHIFT) : 0u, p);
}

void CQvEchoView::OnLButtonDown(unsigned flags, plat::Point p) {
  if (m_bDigitising) return OnDigitiseClick(p);
  if (m_bDistanceMode) {
    m_ptDistanceStart = p;
    m_bDistanceDrag = 1;
    if (m_pSection) m_pSection->m_pProject = Project();
    ShowStatus(p);
    return TrackDistance(p);
  }
  if (m_bZoomMode) return ZoomAtPoint(true, p);
  if (!m_pRunData) return ShowStatus(p);
  CRadarData& run = *m_pRunData;
  if (run.LegendShow && m_bResults && m_Legend.HitTest(p) == plat::RectTracker::hitMiddle) {
    const plat::Rect before = m_Legend.m_rect;
    if (m_Legend.Track(GetWidget(), p)) OnLegendMoved(before);
    return;
  }
  if (m_bShowZones) {
    const plat::Point lp = DeviceToLogical(p);
    int32_t zone = -1;
    const int32_t tolerance = std::max(1, std::abs(DeviceToLogical({p.x + 3, p.y}).x - lp.x));
    const int32_t vertex =
        HitTestZoneVertex(run.m_IntZones, *m_pMapRegion, lp.x, lp.y, tolerance, &zone);
    const CMapContour* before = m_pSelectedZone;
    m_pSelectedZone = vertex >= 0 ? run.m_IntZones.GetContour(size_t(zone)) : nullptr;
    if (vertex >= 0 || before) Invalidate();
    // Shift drags the vertex until the button is let go.
    if (vertex >= 0 && (flags & plat::MK_SHIFT)) {
      m_nDragVertex = vertex;
      if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
      if (QWidget* w = GetWidget()) w->setCursor(Qt::CrossCursor);
      return ShowStatus(p);
    }
  }
  BeginDragScroll(p);
  ShowStatus(p);
}

bool CQvEchoView::MoveZoneVertex(CMapContour& zone, int32_t vertex, int64_t east, int64_t north) {
  const int32_t n = std::min({zone.m_nPoints, static_cast<int32_t>(zone.m_Eastings.size()),
                              static_cast<int32_t>(zone.m_Northings.size())});
  if (vertex < 0 || vertex >= n) return false;
  // A closed zone repeats its first point at the end: the two move together.
  const bool closed = n > 1 && zone.m_Eastings[0] == zone.m_Eastings[size_t(n) - 1] &&
                      zone.m_Northings[0] == zone.m_Northings[size_t(n) - 1];
  zone.m_Eastings[size_t(vertex)] = double(east);
  zone.m_Northings[size_t(vertex)] = double(north);
  if (vertex == 0 && closed) {
    zone.m_Eastings[size_t(n) - 1] = double(east);
    zone.m_Northings[size_t(n) - 1] = double(north);
  }
  zone.CalcExtents();
  ZonesEdited(m_pRunData && m_pRunData->ZonesInForce());
  return true;
}

void CQvEchoView::TrackDistance(plat::Point pressed) {
  // The rubber band in device pixels, the units of the read-out and the section line.
  CArrowTracker tracker;
  tracker.m_bConvert = false;
  tracker.m_onMoved = [this](int32_t x, int32_t y, int32_t, int32_t, int32_t x2, int32_t y2) {
    ShowStatus({x, y});
    UpdateSectionLine({x2, y2});
  };
  // Without the mouse (another window holds it) the moves drive the line instead; the
  // last read-out stays until the mouse moves without the button.
  m_bTrackingDistance = 1;
  tracker.Track(this, nullptr, pressed);
  m_bTrackingDistance = 0;
}

void CQvEchoView::OnLegendMoved(const plat::Rect& before) {
  if (!m_pRunData) return;
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  m_Legend.StoreDraggedPosition(dc);
  if (auto* doc = dynamic_cast<CQvEchoR5Doc*>(GetDocument())) {
    doc->SetModifiedFlag(true);
    // The results' copy of the run carries the legend's place too.
    const std::string& copy = m_pRunData->m_strRunCopyFile;
    if (!copy.empty() && plat::IsPlainFile(copy)) doc->WriteRunCopy(true);
  }
  InvalidateRect(before);
  InvalidateRect(m_Legend.m_rect);
}

void CQvEchoView::OnLButtonUp(plat::Point p) {
  if (m_bDigitising) return;
  EndDragScroll();
  if (m_nDragVertex >= 0 && m_pSelectedZone) {
    int64_t east = 0, north = 0;
    DeviceToMap(p, &east, &north);
    MoveZoneVertex(*m_pSelectedZone, m_nDragVertex, east, north);
    if (QWidget* w = GetWidget()) w->unsetCursor();
    Invalidate();
  }
  m_nDragVertex = -1;
  m_bDistanceDrag = 0;
  ShowStatus(p);
}

void CQvEchoView::OnMouseMove(plat::Point p, bool leftDown) {
  if (m_bDragScroll) return DragScrollTo(p);
  if (m_bTrackingDistance) return;  // the tracker reports the drag
  if (m_bDistanceMode && !leftDown) m_bDistanceDrag = 0;
  if (m_bDistanceMode && m_bDistanceDrag) UpdateSectionLine(p);
  if (!m_bDigitising) ShowStatus(p);
}

void CQvEchoView::OnRButtonDown(plat::Point p) {
  if (m_bDigitising) return ShowZoneMenu(p);
  if (m_bZoomMode) return ZoomAtPoint(false, p);
  if (m_bDistanceMode) {
    if (m_bResults && !m_bHasGridData) LoadCalculationHeights();
    ShowSection();
    return;
  }
  if (m_pSelectedZone) EditSelectedZoneHeight();
}

bool CQvEchoView::EditSelectedZoneHeight() {
  if (!m_pSelectedZone) return false;
  CExcZHeightDlg dlg(GetWidget());
  dlg.m_dHeight = m_pSelectedZone->m_dValue2;
  if (dlg.DoModal() != plat::IdOk) return false;
  m_pSelectedZone->m_dValue2 = dlg.m_dHeight;
  ZonesEdited(m_pRunData && m_pRunData->ZonesInForce());
  return true;
}

void CQvEchoView::ZonesEdited(bool inForceBefore) {
  if (!m_pRunData) return;
  m_pRunData->ComputeZoneExtents();
  plat::Document* doc = GetDocument();
  if (doc) doc->SetModifiedFlag(true);
  // Ceilings computed with the old zones would otherwise still show as valid.
  if (inForceBefore || m_pRunData->ZonesInForce())
    if (auto* radarDoc = dynamic_cast<CQvEchoR5Doc*>(doc)) radarDoc->ApplyRunDataChange(true);
}

void CQvEchoView::OnDigitiseZones() {
  if (m_bDigitising) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  if (!m_pRunData || m_bZoomMode || m_bDistanceMode) return;
  CRadarData& run = *m_pRunData;
  m_bRadarMapSaved = m_bShowRadarMap;
  m_bShowRadarMap = 0;
  m_pSelectedZone = nullptr;
  m_bZoomMode = 0;
  m_bShowZones = 1;
  m_bDigitising = 1;
  m_bZoneOpen = 0;
  m_Points.Clear();
  if (run.m_IntZones.GetCount() == 0) {
    plat::MessageBox(
        "You can now add interference zones.\n\n"
        "Click on the right button to show the digitising menu,\n"
        "which allows you to start, end and close interference zones.\n"
        "Use the same menu to exit from digitising mode.\n\n"
        "The status bar shows the coordinates of the last point.\n");
    // Set up as the run reader does, so that an exported set is a boundary file.
    run.PrepareZoneSet();
  }
  Invalidate();
}

bool CQvEchoView::IsZoneCommandEnabled(int id) const {
  if (!m_bDigitising) return false;
  switch (id) {
    case ID_NEW_ZONE:
    case ID_EXIT_ZONES:
      return !m_bZoneOpen;
    case ID_CLOSE_ZONE:
      return m_bZoneOpen != 0;
    case ID_ZONE_ZOOM_IN:
    case ID_ZONE_ZOOM_OUT:
      return true;
    default:
      return false;
  }
}

bool CQvEchoView::OnZoneCommand(int id) {
  if (!IsZoneCommandEnabled(id)) return false;
  switch (id) {
    case ID_NEW_ZONE: OnNewZone(); break;
    case ID_CLOSE_ZONE: OnCloseZone(); break;
    case ID_EXIT_ZONES: OnExitZones(); break;
    default: ZoomAtPoint(id == ID_ZONE_ZOOM_IN, m_ptMenu); break;
  }
  return true;
}

void CQvEchoView::ShowZoneMenu(plat::Point client) {
  QWidget* w = GetWidget();
  if (!m_bDigitising || m_bMenuShown) return;
  m_ptMenu = client;
  m_bMenuShown = 1;
  int chosen = 0;
  if (m_menuChoice) {
    chosen = m_menuChoice();
  } else if (w) {
    QWidget* target = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    chosen = PopupDigitiseMenu(target, client,
                               {{ID_NEW_ZONE, "&New interference zone"},
                                {ID_CLOSE_ZONE, "&Close and save interference zone (form polygon)"},
                                {0, nullptr},
                                {ID_ZONE_ZOOM_IN, "Zoom in"},
                                {ID_ZONE_ZOOM_OUT, "Zoom out"},
                                {0, nullptr},
                                {ID_EXIT_ZONES, "E&xit  (end adding interference zones)"}},
                               [this](int id) { return IsZoneCommandEnabled(id); });
  }
  m_bMenuShown = 0;
  // After the menu has closed: Close and save shows it again.
  if (chosen) OnZoneCommand(chosen);
}

void CQvEchoView::OnDigitiseClick(plat::Point client) {
  if (!m_bZoneOpen || !m_pMapRegion) return ShowZoneMenu(client);
  const plat::Point lp = DeviceToLogical(client);
  double east = 0, north = 0;
  DigitisedPointAt(*m_pMapRegion, lp.x, lp.y, east, north);
  m_Points.Add(east, north);
  ShowStatus(client);
  Invalidate();
}

void CQvEchoView::OnNewZone() {
  CExcZHeightDlg dlg(GetWidget());
  dlg.m_dHeight = 0;
  if (dlg.DoModal() == plat::IdOk) {
    m_dZoneHeight = dlg.m_dHeight;
    m_Points.Allocate();
    m_Points.Clear();
    m_bZoneOpen = 1;
  }
  Invalidate();
}

void CQvEchoView::OnCloseZone() {
  const int32_t n = m_Points.Count();
  if (n >= 1 && m_pRunData) {
    // Stored closed: the first point again at the end.
    auto zone = std::make_unique<CMapContour>(m_dZoneHeight, m_dZoneHeight, n + 1,
                                              CMapConList::ctRegion);
    zone->AllocatePoints();
    for (int32_t k = 0; k <= n; ++k) {
      zone->m_Eastings[size_t(k)] = m_Points.East(k % n);
      zone->m_Northings[size_t(k)] = m_Points.North(k % n);
    }
    zone->CalcExtents();
    m_pRunData->m_IntZones.AddContour(std::move(zone));
  }
  m_Points.Clear();
  m_bZoneOpen = 0;
  Invalidate();
  ShowZoneMenu(m_ptMenu);
}

void CQvEchoView::OnExitZones() {
  ReleaseCapture();
  m_bShowRadarMap = m_bRadarMapSaved;
  m_bDigitising = 0;
  m_bZoneOpen = 0;
  m_Points.Clear();
  Invalidate();
  if (!m_pRunData) return;
  m_pRunData->ComputeZoneExtents();
  plat::Document* doc = GetDocument();
  if (doc) doc->SetModifiedFlag(true);
  if (auto* radarDoc = dynamic_cast<CQvEchoR5Doc*>(doc)) radarDoc->ApplyRunDataChange(true);
}

void CQvEchoView::OnDeleteZone() {
  if (!m_pRunData || !m_pSelectedZone || m_bZoomMode || m_bDistanceMode) return;
  CMapConList& zones = m_pRunData->m_IntZones;
  const auto at = std::find_if(zones.m_Contours.begin(), zones.m_Contours.end(),
                               [this](const auto& c) { return c.get() == m_pSelectedZone; });
  if (at == zones.m_Contours.end()) return;
  const bool inForce = m_pRunData->ZonesInForce();
  zones.m_Contours.erase(at);
  zones.m_pCurrent = nullptr;
  m_pSelectedZone = nullptr;
  ZonesEdited(inForce);
  Invalidate();
}

void CQvEchoView::OnAppendZonesFromFile() {
  if (m_bDigitising) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  if (!m_pRunData || m_bZoomMode || m_bDistanceMode) return;
  m_pSelectedZone = nullptr;
  const std::string module = GetGlobalVars().GetFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = module;
  request.filter = "Quorvane boundary file (*.CTB)|*.CTB||";
  request.mustExist = true;
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (chosen) AppendZonesFrom(*chosen);
  if (CQVProject* project = Project()) plat::SetCurrentFolder(project->GetFolder());
  m_bShowZones = 1;
  m_pSelectedZone = nullptr;
  Invalidate();
}

bool CQvEchoView::AppendZonesFrom(const std::string& path) {
  if (!m_pRunData) return false;
  CRadarData& run = *m_pRunData;
  // Read apart first, so that a refused file leaves the zones as they were.
  CMapConList read;
  read.m_nDataType = CMapConList::dtBoundary;
  read.m_nContourType = CMapConList::ctRegion;
  {
    plat::WaitCursor wait;
    if (read.ReadFile(path, CMapConList::fmtOwn, false, -1, -1) >= 0) {
      if (read.m_nDataType < CMapConList::dtRoughness || read.m_nDataType > CMapConList::dtBoundary)
        read.m_nError = CMapConList::errDataType;
      else if (read.m_nContourType != CMapConList::ctRegion)
        read.m_nError = CMapConList::errContourType;
      else
        read.m_nError = 0;
    }
  }
  if (read.m_nError != 0) {
    if (read.m_nError == CMapConList::errDataType)
      plat::MessageBox("The file being appended is not an interference zone file.");
    else if (read.m_nError == CMapConList::errContourType)
      plat::MessageBox("The file being appended is not of region contour type.");
    else
      plat::MessageBox("Error reading " + plat::FileNamePart(path) + ".\n\n" + read.GetErrorText());
    return false;
  }
  const bool inForce = run.ZonesInForce();
  CMapConList& zones = run.m_IntZones;
  if (zones.GetCount() == 0 && zones.m_nDataType != CMapConList::dtBoundary) run.PrepareZoneSet();
  int32_t zeroHeight = 0;
  std::vector<CMapContour*> added;
  for (std::unique_ptr<CMapContour>& c : read.m_Contours) {
    if (!c) continue;
    c->m_nContourType = CMapConList::ctRegion;
    c->m_nSourceFile = 0;
    if (c->m_dValue2 <= 0) ++zeroHeight;
    added.push_back(zones.AddContour(std::move(c)));
  }
  read.m_Contours.clear();
  zones.m_nWest = std::min(zones.m_nWest, read.m_nWest);
  zones.m_nSouth = std::min(zones.m_nSouth, read.m_nSouth);
  zones.m_nEast = std::max(zones.m_nEast, read.m_nEast);
  zones.m_nNorth = std::max(zones.m_nNorth, read.m_nNorth);
  if (zeroHeight > 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d interference zones have zero height.\n\n"
                  "Do you want to specify a height for all these zones?.",
                  static_cast<int>(zeroHeight));
    bool given = false;
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes) {
      CExcZHeightDlg dlg(GetWidget());
      dlg.m_dHeight = 0;
      if (dlg.DoModal() == plat::IdOk) {
        given = true;
        for (CMapContour* c : added)
          if (c->m_dValue2 <= 0) c->m_dValue = c->m_dValue2 = dlg.m_dHeight;
      }
    }
    if (!given)
      plat::MessageBox("If zero height is not intended you will need to select and edit each zone.");
  }
  ZonesEdited(inForce);
  return true;
}

namespace {

int g_calculations = 0;  // radar calculations running in this process

}  // namespace

bool CQvEchoView::RadarCallMayRun(const std::string& classId, int32_t dispId,
                                  const std::vector<plat::Variant>&) {
  if (g_calculations == 0) return true;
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
  KeepFrame();
  m_Driver.OnCalculateRadarCeilings(project ? project->GetFolder() : std::string(), runFile);
  m_pKeptFrame.reset();
  m_bResults = m_Driver.HasResults() ? 1 : 0;
  ResetCeilingDisplay();
  if (m_bResults) LoadCalculationHeights();
  Invalidate();
}

void CQvEchoView::KeepFrame() {
  const plat::Rect client = GetClientRect();
  const int w = client.right - client.left, h = client.bottom - client.top;
  m_pKeptFrame.reset();
  if (w < 1 || h < 1) return;
  auto image = std::make_unique<QImage>(w, h, QImage::Format_RGB32);
  image->fill(Qt::white);
  {
    QPainter painter(image.get());
    plat::DC dc(&painter);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
  }
  m_pKeptFrame = std::move(image);
}

void CQvEchoView::OnStopCalculation() {
  if (!m_Driver.IsCalculating()) return;
  const int answer = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                      plat::Buttons::YesNo, plat::Icon::None);
  m_Driver.OnStopCalculation(answer == plat::IdYes);
}

void CQvEchoView::Toggle(int32_t& flag) {
  flag = flag ? 0 : 1;
  Invalidate();
}

void CQvEchoView::OnToggleZones() {
  m_pSelectedZone = nullptr;
  Toggle(m_bShowZones);
}

void CQvEchoView::OnToggleLegend() {
  if (!m_pRunData) return;
  m_pRunData->LegendShow = m_pRunData->LegendShow ? 0 : 1;
  if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  Invalidate();
}

void CQvEchoView::OnToggleZoomMode() {
  m_bZoomMode = m_bZoomMode ? 0 : 1;
  if (m_bZoomMode) m_bDistanceMode = 0;
}

void CQvEchoView::OnToggleDistanceMode() {
  if (!m_pMapRegion) return;
  m_bDistanceMode = m_bDistanceMode ? 0 : 1;
  if (m_bDistanceMode) m_bZoomMode = 0;
  if (!m_bDistanceMode && m_pSection) m_pSection->GetWindow()->hide();
  m_bDistanceDrag = 0;
}

void CQvEchoView::ResetDistanceMode() {
  m_bDistanceMode = 0;
  m_bDistanceDrag = 0;
  if (!m_pSection) return;
  m_pSection->GetWindow()->hide();
  ApplyEarthToSection();
}

void CQvEchoView::ApplyEarthToSection() {
  if (!m_pSection || !m_pRunData) return;
  CSectionSettings& s = m_pSection->m_Settings;
  const CRadarData& r = *m_pRunData;
  s.m_bEarthCurve = r.UseCurvature;
  s.m_bEarthRefract = r.UseRefraction;
  s.m_nEarthRadKM = r.RadiusKM;
  s.m_dEarthRFactor = r.RefractFactor;
  if (r.RefractFactor > 0) s.m_dEarthRCoeff = (1 - 1 / r.RefractFactor) * 0.5;
  m_pSection->m_dHeight1 = m_pSection->m_dHeight2 = 0;
  m_pSection->ComputeCurvature();
}

void CQvEchoView::ShowSection() {
  if (!m_pSection) {
    m_pSection = std::make_unique<qvdlg::CSectionDlg>(this);
    if (m_nPixPerInch > 9) m_pSection->SetDisplayResolution(m_nPixPerInch);
    m_pSection->Create();
    m_pSection->PositionAtViewCorner();
  }
  m_pSection->m_pProject = Project();
  ApplyEarthToSection();
  m_pSection->GetWindow()->show();
}

void CQvEchoView::UpdateSectionLine(plat::Point device) {
  if (!m_pSection || !m_pSection->GetWindow()->isVisible()) return;
  int64_t e0 = 0, n0 = 0, e1 = 0, n1 = 0;
  DeviceToMap(m_ptDistanceStart, &e0, &n0);
  DeviceToMap(device, &e1, &n1);
  m_pSection->SetSectionLine(static_cast<int32_t>(e0), static_cast<int32_t>(n0),
                             static_cast<int32_t>(e1), static_cast<int32_t>(n1));
}

bool CQvEchoView::SetArchiveGreyScale(int32_t flag) {
  if (!m_bMapArchiveMode || !m_pMapControl || !m_pMapControl->GetDisplay()) return false;
  if (qvma::ScreenDIBStore* store = m_pMapControl->GetScreenStore()) store->Clear();
  m_pMapControl->GetDisplay()->SetGreyScale(flag);
  m_bRegenerateDisplay = 1;
  return true;
}

void CQvEchoView::OnConvertToGrey() {
  if (m_bGrey) return;
  if (!SetArchiveGreyScale(1)) {
    if (!m_pBackgroundBitmap) return;
    m_pBackgroundBitmap->ConvertToGrey();
    m_bRebuildScreenBitmap = 1;
  }
  m_bGrey = 1;
  OnInitialUpdate();
  Invalidate();
}

void CQvEchoView::OnRevertToColour() {
  if (!m_bGrey) return;
  if (!SetArchiveGreyScale(0)) {
    // The single image is read again in its colours.
    const std::string path = m_strBackgroundPath;
    CloseBackgroundMap();
    OpenBackgroundMap(path);
  }
  m_bGrey = 0;
  OnInitialUpdate();
  Invalidate();
}

void CQvEchoView::OnExportMap() {
  std::string path;
  bool reduce256 = true;
  if (!AskExportMapSettings(path, reduce256)) return;
  plat::WaitCursor wait;
  ExportMapTo(path, reduce256,
              m_pRunData && m_pRunData->LegendShow && qvdlg::AskLegendExport(path));
}

bool CQvEchoView::ExportMapTo(const std::string& path, bool reduce256, bool separateLegend) {
  CRadarData* run = m_pRunData;
  separateLegend = separateLegend && run && run->LegendShow;
  if (separateLegend) run->LegendShow = 0;
  if (m_bMapArchiveMode && m_pMapControl)
    ExportBitmapArchive(path, reduce256);
  else
    ExportMapBitmap(path, reduce256);
  if (!separateLegend) return true;
  run->LegendShow = 1;
  // The legend at the export's resolution, placed where it stands on the exported map.
  const int32_t ppi = static_cast<int32_t>(std::lround(m_dResolution * 2.54));
  const bool ok = m_Legend.Build(run, m_pMapRegion, std::max(ppi, 2), qvdlg::LegendExportPath(path),
                                 m_nExportScale);
  if (!ok)
    plat::MessageBox("The legend could not be written to\n\n" + qvdlg::LegendExportPath(path));
  return ok;
}

void CQvEchoView::OnOpenBackgroundMap() {
  m_bZoomMode = 0;
  const bool had = m_bBackgroundLoaded != 0;
  CQVProject* project = Project();
  if (!qvdlg::SelectAndOpenBackgroundMaps(*this, project ? &project->m_mapGroups : nullptr)) return;
  m_bGrey = 0;
  if (!had) OnInitialUpdate();
  Invalidate();
}

void CQvEchoView::OnCloseBackgroundMap() {
  CloseBackgroundMap();
  CloseMapArchive();
  m_bGrey = 0;
  Invalidate();
}

void CQvEchoView::OnColours() {
  qvdlg::CColourDialog dialog(
      GetWidget(), {"Major grid lines : ", "Minor grid lines : ", "Interference zones : "});
  dialog.m_crColours = {m_crGridMajor, m_crGridMinor, m_crZoneColour};
  if (dialog.DoModal() != plat::IdOk) return;
  m_crGridMajor = dialog.m_crColours[0];
  m_crGridMinor = dialog.m_crColours[1];
  m_crZoneColour = dialog.m_crColours[2];
  Invalidate();
}
