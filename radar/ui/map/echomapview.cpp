/*
 * Runs a map window for radar results: it turns mouse input into measuring, zooming, scrolling,
 * legend moves or zone editing, and draws the map, result, legend and zones. Mode flags decide
 * what a press means, with digitising tested first. Device positions pass through DeviceToLogical,
 * and through DeviceToMap where whole map coordinates are needed. Changes to stored zones sample
 * ZonesInForce beforehand and end in ZonesEdited, which marks the results as out of date; a
 * digitising session does this once, in OnExitZones.
 */
#include "radar/ui/map/echomapview.h"

#include "radar/ui/map/qvecholegend.h"
#include "radar/ui/sheet/radarsmalldialogs.h"

#include "foundation/images/dibworld.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "gridviewer/ui/digitisemenu.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapdata/archive/screendibstore.h"
#include "mapview/ui/dialogs/colourdialog.h"
#include "mapview/ui/section/sectiondlg.h"
#include "mapview/ui/arrowtracker.h"
#include "mapview/ui/asklegendexport.h"
#include "mapview/ui/mapcursors.h"
#include "mapview/ui/mapselector.h"
#include "mapview/ui/mousetracking.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/grids/griddata.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::string Lower(std::string s) {
  // Through unsigned char, because tolower is undefined for a negative char other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// The mouse moves and releases of the view's window (the platform passes on presses only).
class CQvEchoMapView::MouseTracker : public QObject {
 public:
  MouseTracker(CQvEchoMapView& view, QObject* parent) : QObject(parent), m_view(view) {}

 protected:
  // Passes on moves and left-button releases, with positions cut to whole pixels. It then returns
  // the base's answer instead of true, so the window still gets the events itself.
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
  CQvEchoMapView& m_view;
};

CQvEchoMapView::CQvEchoMapView(ZoneWords words) : m_words(std::move(words)) {
  // Read here and written back by the destructor under the same key, so a colour chosen in
  // OnColours is kept for the next view.
  m_crZoneColour = static_cast<uint32_t>(plat::GetProfileInt("COLOURS", m_words.colourKey, 255));
  m_nExportScale = 100000;
}

CQvEchoMapView::~CQvEchoMapView() {
  // The section dialog was made with a pointer to this view, so its window goes while the view is
  // still whole.
  if (m_pSection) m_pSection->DestroyWindow();
  plat::WriteProfileInt("COLOURS", m_words.colourKey, static_cast<int32_t>(m_crZoneColour));
}

void CQvEchoMapView::TrackMouse() {
  TrackMapMouse(GetWidget(), m_pTracker,
                [this](QObject* parent) { return new MouseTracker(*this, parent); });
}

void CQvEchoMapView::InitialUpdateOver(bool hasRun, int32_t west, int32_t south, int32_t east,
                                       int32_t north, int32_t resolution) {
  TrackMouse();
  CMapRegion& region = m_GridRegion;
  m_pMapRegion = &region;
  // The extent comes from the run, else from the background image, else from a 1000 by 1000
  // square. A resolution of 0 or less leaves the grid spacing as it was.
  if (hasRun) {
    region.SetRegion(west, south, east, north);
    if (resolution > 0) region.SetGridSpacing(resolution);
  } else if (m_pBackgroundBitmap && !m_pBackgroundBitmap->IsNull()) {
    const CDIBWorld& b = *m_pBackgroundBitmap;
    // The image's corners are in centimetres and are rounded to metres: 12345678 + 50 = 12345728,
    // divided by 100 gives 123457. Its y1 is the south edge and y0 the north.
    region.SetRegion((b.m_x0CM + 50) / 100, (b.m_y1CM + 50) / 100, (b.m_x1CM + 50) / 100,
                     (b.m_y0CM + 50) / 100);
  } else {
    region.SetRegion(0, 0, 1000, 1000);
    m_nScale = -10000;
  }
  // The base comes last, once m_pMapRegion points at a region with its extent set.
  CMapView::OnInitialUpdate();
}

bool CQvEchoMapView::LoadHeightGridFile(const std::string& path) {
  if (path.empty() || !plat::IsPlainFile(path)) return false;
  m_strGridPath = path;
  m_pHeightGrid = std::make_unique<CGridData>();
  m_pGridData = m_pHeightGrid.get();
  // LoadGridData runs only after the file has opened, and reports success as 0.
  const bool ok = OpenGridFile() && LoadGridData(false) == 0;
  m_pHeightGrid->CloseGrid(false);
  // m_pGridData only borrows the grid, so it is cleared before the owner frees it.
  m_pGridData = nullptr;
  m_pHeightGrid.reset();
  // The heights are read out, never drawn.
  m_bGridShown = 0;
  return ok;
}

void CQvEchoMapView::ForgetZones() {
  m_Points.Clear();
  // A bare pointer to a contour owned by the zone list, so it must not be kept once that contour
  // goes.
  m_pSelectedZone = nullptr;
  m_nDragVertex = -1;
  m_bZoneOpen = 0;
}

plat::Point CQvEchoMapView::DeviceToLogical(plat::Point device) {
  // No paint is in progress here, so a one-pixel image carries a DC just long enough for
  // OnPrepareDC to set up the mapping used for drawing.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  return dc.Map().DPtoLP(device);
}

void CQvEchoMapView::DeviceToMap(plat::Point device, int64_t* east, int64_t* north) {
  const plat::Point lp = DeviceToLogical(device);
  // Map position = logical position times metres per unit, rounded, plus the region's origin. With
  // 0.5 metres per unit, logical x 301 and origin 400000: floor(150.5 + 0.5) = 151, so east is
  // 400151. Without a region a unit is one metre and the origin 0.
  const double mpu = m_pMapRegion ? m_pMapRegion->GetMetresPerUnit() : 1.0;
  const int32_t ox = m_pMapRegion ? m_pMapRegion->GetOriginX() : 0;
  const int32_t oy = m_pMapRegion ? m_pMapRegion->GetOriginY() : 0;
  *east = static_cast<int64_t>(std::floor(lp.x * mpu + 0.5)) + ox;
  *north = static_cast<int64_t>(std::floor(lp.y * mpu + 0.5)) + oy;
}

std::array<std::string, 3> CQvEchoMapView::StatusTexts(plat::Point device) {
  std::array<std::string, 3> panes;
  // With neither a run nor a background there are no coordinates to show, so only the first pane
  // gets text.
  if (!HasRunData() && !m_bBackgroundLoaded) {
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
  // During a distance drag two panes are replaced. From (1000, 2000) to (1300, 2400) the
  // differences are 300 and 400, so the last pane shows distance 500 and the bearing. The middle
  // one shows the altitude when there are heights, otherwise the scale.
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

void CQvEchoMapView::ShowStatus(plat::Point device) {
  // Tested first, so that without a sink no coordinates are worked out.
  if (!m_statusSink) return;
  const auto panes = StatusTexts(device);
  for (int k = 0; k < 3; ++k) m_statusSink(k, panes[size_t(k)]);
}

void CQvEchoMapView::OnLButtonDown(plat::Point p) {
  // This form of the press carries no key flags, so Shift is read from the keyboard and passed to
  // the overload that does the work.
  const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
  OnLButtonDown(shift ? unsigned(plat::MK_SHIFT) : 0u, p);
}

void CQvEchoMapView::OnLButtonDown(unsigned flags, plat::Point p) {
  // The order of the tests is the order of precedence: digitising, distance, zoom, legend, zone
  // vertex and last scrolling. Each branch that takes the press returns.
  if (m_bDigitising) return OnDigitiseClick(p);
  if (m_bDistanceMode) {
    m_ptDistanceStart = p;
    m_bDistanceDrag = 1;
    if (m_pSection) m_pSection->m_pProject = Project();
    ShowStatus(p);
    return TrackDistance(p);
  }
  if (m_bZoomMode) return ZoomAtPoint(true, p);
  if (!HasRunData()) return ShowStatus(p);
  CQvEchoLegend& legend = Legend();
  if (LegendShown() && ResultsLoaded() && legend.HitTest(p) == plat::RectTracker::hitMiddle) {
    // Copied before Track changes the rectangle, because OnLegendMoved has to repaint the place
    // the legend left.
    const plat::Rect before = legend.m_rect;
    if (legend.Track(GetWidget(), p)) OnLegendMoved(before);
    return;
  }
  CMapConList* zones = EditedZones();
  if (m_bShowZones && zones && m_pMapRegion) {
    const plat::Point lp = DeviceToLogical(p);
    int32_t zone = -1;
    // Three device pixels in logical units, so the catch range looks the same at any zoom. If x
    // goes from 500 to 545 over those pixels, the tolerance is 45; the minimum of 1 keeps a strong
    // magnification from making it 0.
    const int32_t tolerance = std::max(1, std::abs(DeviceToLogical({p.x + 3, p.y}).x - lp.x));
    const int32_t vertex = HitTestZoneVertex(*zones, *m_pMapRegion, lp.x, lp.y, tolerance, &zone);
    const CMapContour* before = m_pSelectedZone;
    // A press away from the vertices drops the selection. The repaint below is skipped only when
    // nothing was selected before or after.
    m_pSelectedZone = vertex >= 0 ? zones->GetContour(size_t(zone)) : nullptr;
    if (vertex >= 0 || before) Invalidate();
    // Shift drags the vertex until the button is let go.
    if (vertex >= 0 && (flags & plat::MK_SHIFT)) {
      // Only the index is noted here; the zone keeps its shape until OnLButtonUp moves the vertex.
      m_nDragVertex = vertex;
      if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
      if (QWidget* w = GetWidget()) w->setCursor(Qt::CrossCursor);
      return ShowStatus(p);
    }
  }
  // Also reached when a vertex was hit without Shift: the zone is then selected and the map can be
  // scrolled.
  BeginDragScroll(p);
  ShowStatus(p);
}

void CQvEchoMapView::OnLegendMoved(const plat::Rect& before) {
  if (!HasRunData()) return;
  CQvEchoLegend& legend = Legend();
  {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter);
    // The legend was dragged in device pixels, so storing its position needs a DC with the view's
    // own mapping.
    OnPrepareDC(&dc, nullptr);
    legend.StoreDraggedPosition(dc);
  }
  if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  OnLegendStored();
  // Both places are repainted, the old one to uncover the map and the new one to show the legend.
  InvalidateRect(before);
  InvalidateRect(legend.m_rect);
}

void CQvEchoMapView::OnLButtonUp(plat::Point p) {
  if (m_bDigitising) return;
  EndDragScroll();
  // The dragged vertex takes the release position in one step, so a single drag calls ZonesEdited
  // once.
  if (m_nDragVertex >= 0 && m_pSelectedZone) {
    int64_t east = 0, north = 0;
    DeviceToMap(p, &east, &north);
    MoveZoneVertex(*m_pSelectedZone, m_nDragVertex, east, north);
    if (QWidget* w = GetWidget()) w->unsetCursor();
    Invalidate();
  }
  // Cleared whether or not a vertex was moved, so the next release can't move one again.
  m_nDragVertex = -1;
  m_bDistanceDrag = 0;
  ShowStatus(p);
}

void CQvEchoMapView::OnMouseMove(plat::Point p, bool leftDown) {
  if (m_bDragScroll) return DragScrollTo(p);
  if (m_bTrackingDistance) return;  // the tracker reports the drag
  // A move without the button means the drag is over, even when its release never reached the
  // view.
  if (m_bDistanceMode && !leftDown) m_bDistanceDrag = 0;
  if (m_bDistanceMode && m_bDistanceDrag) UpdateSectionLine(p);
  if (!m_bDigitising) ShowStatus(p);
}

void CQvEchoMapView::OnRButtonDown(plat::Point p) {
  if (m_bDigitising) return ShowZoneMenu(p);
  if (m_bZoomMode) return ZoomAtPoint(false, p);
  if (m_bDistanceMode) {
    // The section needs heights; when results are loaded without them they are fetched at the
    // first request.
    if (ResultsLoaded() && !m_bHasGridData) LoadCalculationHeights();
    ShowSection();
    return;
  }
  if (m_pSelectedZone) EditSelectedZoneHeight();
}

bool CQvEchoMapView::OnSetCursor() {
  // False leaves the cursor alone, so the cross set at the start of a vertex drag stays during the
  // drag.
  if (m_nDragVertex >= 0 || m_bDragScroll) return false;
  // While the zone menu is open the cross is not set.
  if ((m_bDistanceMode || m_bDigitising) && !m_bMenuShown) {
    SetCursor(plat::IDC_CROSS);
    return true;
  }
  if (m_bZoomMode) {
    SetCursor(ZoomCursor());
    return true;
  }
  QWidget* w = GetWidget();
  if (w && HasRunData() && LegendShown() && ResultsLoaded()) {
    QWidget* target = w;
    // In a scroll area the map lies in the viewport, whose origin can differ from the area's own,
    // so the pointer has to be given in viewport coordinates.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    const QPoint p = target->mapFromGlobal(QCursor::pos());
    if (Legend().SetCursor(target, plat::Point{p.x(), p.y()})) return true;
  }
  SetCursor(plat::IDC_ARROW);
  return true;
}

void CQvEchoMapView::TrackDistance(plat::Point pressed) {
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

void CQvEchoMapView::KeepFrame() {
  const plat::Rect client = GetClientRect();
  const int w = client.right - client.left, h = client.bottom - client.top;
  // The old frame goes before the size test, so a window without area keeps none instead of a
  // stale one.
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

void CQvEchoMapView::DropKeptFrame() { m_pKeptFrame.reset(); }

void CQvEchoMapView::DrawKeptFrame(plat::DC& dc) {
  QPainter* painter = dc.Painter();
  if (!m_pKeptFrame || !painter || dc.IsPrinting()) return;
  painter->save();
  // The frame is already in device pixels, so it has to go down untransformed; save and restore
  // give the caller its mapping back.
  painter->resetTransform();
  painter->drawImage(0, 0, *m_pKeptFrame);
  painter->restore();
}

bool CQvEchoMapView::DrawMapBase(plat::DC& dc, bool calculating, bool gridLines) {
  if (calculating) {
    // The run is the calculation's meanwhile: the frame from before it stands in.
    DrawKeptFrame(dc);
    // Tells the caller that the kept frame is the whole picture and nothing of the run may be
    // drawn over it.
    return false;
  }
  CalcGridSteps(&dc);
  // A set flag means the background is already down for this pass. It is used up here, so the next
  // pass draws the background again.
  if (!m_bBackgroundDrawn) DrawBackground(&dc);
  m_bBackgroundDrawn = 0;
  // Remembered for DrawResultOverMap, which may have to draw the same lines again under the
  // result.
  m_bGridLinesDrawn = gridLines;
  if (gridLines) DrawGridAndLabels(&dc);
  return true;
}

void CQvEchoMapView::DrawResultOverMap(plat::DC& dc, CDIBWorld& image,
                                       std::unique_ptr<CDIBWorld>& screenCopy) {
  if (!m_pMapRegion) return;
  const bool onScreen = !dc.IsPrinting() && !m_bExportMode;
  // A printer cannot AND the result over the map: the map is drawn again under it where
  // the two are composed.
  dc.SetUnderlay([this](plat::DC& under) {
    DrawBackground(&under);
    m_bBackgroundDrawn = 0;
    if (m_bGridLinesDrawn) DrawGridAndLabels(&under);
  });
  const int32_t drawn = DrawResultImage(dc, image, *m_pMapRegion, onScreen, screenCopy);
  // The underlay refers to this view and is meant for this one image, so it is removed before the
  // DC is used for anything else.
  dc.SetUnderlay({});
  // A negative result switches the background off as well, so the message isn't posted again at
  // each paint.
  if (drawn < 0 && m_bShowBackground && m_bBackgroundLoaded) {
    PostPaintMessage(
        "The data and the background map represent different areas\n\n"
        "Display of the background map has been disabled");
    m_bShowBackground = 0;
  }
}

void CQvEchoMapView::DrawLegendLayer(plat::DC& dc, const std::function<bool(int32_t mode)>& build) {
  CQvEchoLegend& legend = Legend();
  const bool printing = dc.IsPrinting();
  // The printer's own resolution when printing, otherwise the view's if it is above 9, otherwise
  // 96.
  legend.m_nPixPerInch = printing            ? dc.GetDeviceCaps(plat::LOGPIXELSX)
                         : m_nPixPerInch > 9 ? m_nPixPerInch
                                             : 96;
  // The mode is 1 for a printer, the resolution for an export and 0 for the screen. An export's
  // value is at least 10, so it can't be mistaken for the other two. Nothing is drawn when build
  // returns false.
  if (build(printing ? 1 : m_bExportMode ? legend.m_nPixPerInch : 0)) legend.Draw(dc);
}

int32_t CQvEchoMapView::CircleLabelHeight(plat::DC& dc) const {
  // Fixed at 35 on screen and scaled in print: with m_dResolution 240 and 300 pixels per inch, 240
  // * 88.9 / 300 = 71.12, cut to 71.
  return dc.IsPrinting() && m_nPixPerInch > 0
             ? static_cast<int32_t>(m_dResolution * 88.9 / m_nPixPerInch)
             : 35;
}

void CQvEchoMapView::DrawZoneLayer(plat::DC& dc, bool printing) {
  const CMapConList* zones = EditedZones();
  // An empty set is still drawn while digitising, since the points of the first zone would
  // otherwise not appear.
  if (!m_bShowZones || !zones || !m_pMapRegion || (zones->GetCount() == 0 && !m_bDigitising))
    return;
  std::vector<EchoMapPoint> open;
  if (m_bDigitising && m_bZoneOpen)
    for (int32_t k = 0; k < m_Points.Count(); ++k) open.push_back({m_Points.East(k), m_Points.North(k)});
  DrawZones(dc, *zones, *m_pMapRegion, m_pSelectedZone, open, m_crZoneColour,
            printing ? 2 : PixelsToLogical(dc, 1));
}

void CQvEchoMapView::Toggle(int32_t& flag) {
  flag = flag ? 0 : 1;
  Invalidate();
}

void CQvEchoMapView::OnToggleZones() {
  // Zones about to be hidden must not stay selected, or a right click could edit one that can't be
  // seen.
  m_pSelectedZone = nullptr;
  Toggle(m_bShowZones);
}

void CQvEchoMapView::OnToggleZoomMode() {
  // Zoom and distance mode exclude each other: turning one on turns the other off, and zooming
  // also hides the section window.
  m_bZoomMode = m_bZoomMode ? 0 : 1;
  if (m_bZoomMode) {
    m_bDistanceMode = 0;
    if (m_pSection) m_pSection->GetWindow()->hide();
  }
}

void CQvEchoMapView::OnToggleDistanceMode() {
  if (!m_pMapRegion) return;
  m_bDistanceMode = m_bDistanceMode ? 0 : 1;
  if (m_bDistanceMode) m_bZoomMode = 0;
  if (!m_bDistanceMode && m_pSection) m_pSection->GetWindow()->hide();
  // Cleared in both directions, so no drag carries over from an earlier use of the mode.
  m_bDistanceDrag = 0;
}

void CQvEchoMapView::ResetDistanceMode() {
  m_bDistanceMode = 0;
  m_bDistanceDrag = 0;
  if (!m_pSection) return;
  // The section window is only hidden and its settings are renewed, so it matches the present run
  // when shown again.
  m_pSection->GetWindow()->hide();
  ApplyEarthToSection();
}

void CQvEchoMapView::ApplyEarthToSection() {
  if (!m_pSection || !HasRunData()) return;
  // The settings come first, because the curvature is computed from the section after they and the
  // heights have been reset.
  EarthToSection(m_pSection->m_Settings);
  m_pSection->m_dHeight1 = m_pSection->m_dHeight2 = 0;
  m_pSection->ComputeCurvature();
}

void CQvEchoMapView::ShowSection() {
  // Made at the first request and then hidden and shown again, so it is placed at the view's
  // corner only once.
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

void CQvEchoMapView::UpdateSectionLine(plat::Point device) {
  // A hidden section is not updated, which spares the work on each mouse move.
  if (!m_pSection || !m_pSection->GetWindow()->isVisible()) return;
  int64_t e0 = 0, n0 = 0, e1 = 0, n1 = 0;
  DeviceToMap(m_ptDistanceStart, &e0, &n0);
  DeviceToMap(device, &e1, &n1);
  m_pSection->SetSectionLine(static_cast<int32_t>(e0), static_cast<int32_t>(n0),
                             static_cast<int32_t>(e1), static_cast<int32_t>(n1));
}

bool CQvEchoMapView::SetArchiveGreyScale(int32_t flag) {
  // False means that no map archive is on display; callers then treat the background as a single
  // image.
  if (!m_bMapArchiveMode || !m_pMapControl || !m_pMapControl->GetDisplay()) return false;
  if (qvma::ScreenDIBStore* store = m_pMapControl->GetScreenStore()) store->Clear();
  m_pMapControl->GetDisplay()->SetGreyScale(flag);
  m_bRegenerateDisplay = 1;
  return true;
}

void CQvEchoMapView::OnConvertToGrey() {
  if (m_bGrey) return;
  if (!SetArchiveGreyScale(1)) {
    if (!m_pBackgroundBitmap) return;
    // This changes the image's own pixels, which is why OnRevertToColour has to read the file
    // again.
    m_pBackgroundBitmap->ConvertToGrey();
    m_bRebuildScreenBitmap = 1;
  }
  m_bGrey = 1;
  OnInitialUpdate();
  Invalidate();
}

void CQvEchoMapView::OnRevertToColour() {
  if (!m_bGrey) return;
  if (!SetArchiveGreyScale(0)) {
    // The single image is read again in its colours.
    const std::string path = m_strBackgroundPath;
    // The path is held in a copy because closing the map may reset the member.
    CloseBackgroundMap();
    OpenBackgroundMap(path);
  }
  m_bGrey = 0;
  OnInitialUpdate();
  Invalidate();
}

void CQvEchoMapView::OnExportMap() {
  std::string path;
  bool reduce256 = true;
  if (!AskExportMapSettings(path, reduce256)) return;
  plat::WaitCursor wait;
  // The legend question is asked only when there is a run with its legend showing; otherwise the
  // map is written without asking.
  ExportMapTo(path, reduce256, HasRunData() && LegendShown() && qvdlg::AskLegendExport(path));
}

bool CQvEchoMapView::ExportMapTo(const std::string& path, bool reduce256, bool separateLegend) {
  // Tested here again for callers other than OnExportMap: a separate legend needs a run and a
  // legend that is showing.
  separateLegend = separateLegend && HasRunData() && LegendShown();
  // Hidden so that it isn't drawn into the map image, and shown again before its own file is
  // written.
  if (separateLegend) SetLegendShown(false);
  if (m_bMapArchiveMode && m_pMapControl)
    ExportBitmapArchive(path, reduce256);
  else
    ExportMapBitmap(path, reduce256);
  if (!separateLegend) return true;
  SetLegendShown(true);
  // The legend at the export's resolution, placed where it stands on the exported map.
  const int32_t ppi = static_cast<int32_t>(std::lround(m_dResolution * 2.54));
  const std::string legendPath = qvdlg::LegendExportPath(path);
  const bool ok = SaveExportLegend(legendPath, std::max(ppi, 2));
  if (!ok) plat::MessageBox("The legend could not be written to\n\n" + legendPath);
  return ok;
}

void CQvEchoMapView::OnOpenBackgroundMap() {
  m_bZoomMode = 0;
  const bool had = m_bBackgroundLoaded != 0;
  CQVProject* project = Project();
  if (!qvdlg::SelectAndOpenBackgroundMaps(*this, project ? &project->m_mapGroups : nullptr)) return;
  m_bGrey = 0;
  // Only the first background sets the view up afresh; with one already open the present position
  // and scale are kept.
  if (!had) OnInitialUpdate();
  Invalidate();
}

void CQvEchoMapView::OnCloseBackgroundMap() {
  CloseBackgroundMap();
  CloseMapArchive();
  m_bGrey = 0;
  Invalidate();
}

void CQvEchoMapView::OnColours() {
  qvdlg::CColourDialog dialog(
      GetWidget(), {"Major grid lines : ", "Minor grid lines : ", m_words.word + " zones : "});
  dialog.m_crColours = {m_crGridMajor, m_crGridMinor, m_crZoneColour};
  if (dialog.DoModal() != plat::IdOk) return;
  // The colours come back in the order of the labels above: major lines, minor lines, zones. After
  // a cancel none of them changes.
  m_crGridMajor = dialog.m_crColours[0];
  m_crGridMinor = dialog.m_crColours[1];
  m_crZoneColour = dialog.m_crColours[2];
  Invalidate();
}

// ------------------------------------------------------------------------------ zones

bool CQvEchoMapView::AskZoneHeight(double& height) {
  CExcZHeightDlg dlg(GetWidget(), m_words.word, m_words.minHeight);
  // The height goes in as the proposed value and is overwritten only on OK, so a cancel leaves the
  // caller's value alone.
  dlg.m_dHeight = height;
  if (dlg.DoModal() != plat::IdOk) return false;
  height = dlg.m_dHeight;
  return true;
}

void CQvEchoMapView::SetZoneHeight(CMapContour& zone, double height) const {
  // The second value is the one that editing and the zero-height count read; some kinds of zone
  // carry the height in the first as well.
  zone.m_dValue2 = height;
  if (m_words.heightInFirstValue) zone.m_dValue = height;
}

bool CQvEchoMapView::MoveZoneVertex(CMapContour& zone, int32_t vertex, int64_t east,
                                    int64_t north) {
  // The smallest of the stated count and the two array lengths, so an incomplete zone can't be
  // indexed past its end.
  const int32_t n = std::min({zone.m_nPoints, static_cast<int32_t>(zone.m_Eastings.size()),
                              static_cast<int32_t>(zone.m_Northings.size())});
  if (vertex < 0 || vertex >= n) return false;
  // A closed zone repeats its first point at the end: the two move together.
  const bool closed = n > 1 && zone.m_Eastings[0] == zone.m_Eastings[size_t(n) - 1] &&
                      zone.m_Northings[0] == zone.m_Northings[size_t(n) - 1];
  // Sampled before the points change, because ZonesEdited compares the state before with the state
  // after.
  const bool inForce = ZonesInForce();
  zone.m_Eastings[size_t(vertex)] = double(east);
  zone.m_Northings[size_t(vertex)] = double(north);
  // A square is stored as five points, so moving point 0 moves point 4 with it and the outline
  // stays closed.
  if (vertex == 0 && closed) {
    zone.m_Eastings[size_t(n) - 1] = double(east);
    zone.m_Northings[size_t(n) - 1] = double(north);
  }
  // The extents are derived from the points and would be out of date after the move.
  zone.CalcExtents();
  ZonesEdited(inForce);
  return true;
}

bool CQvEchoMapView::EditSelectedZoneHeight() {
  if (!m_pSelectedZone) return false;
  double height = m_pSelectedZone->m_dValue2;
  if (!AskZoneHeight(height)) return false;
  // Asked only after the dialog was accepted, but still before the height changes.
  const bool inForce = ZonesInForce();
  SetZoneHeight(*m_pSelectedZone, height);
  ZonesEdited(inForce);
  return true;
}

void CQvEchoMapView::ZonesEdited(bool inForceBefore) {
  if (!HasRunData()) return;
  UpdateZoneCount();
  // Both states count: deleting the only zone in force leaves none afterwards, yet the results
  // were computed with it.
  if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  // Results computed with the old zones would otherwise still show as valid.
  if (inForceBefore || ZonesInForce()) RecalculationNeeded();
}

void CQvEchoMapView::OnDigitiseZones() {
  if (m_bDigitising) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  CMapConList* zones = EditedZones();
  if (!zones || m_bZoomMode || m_bDistanceMode) return;
  // A reference, so setting it to 0 hides the result layer itself. The saved value is put back by
  // OnExitZones.
  int32_t& layer = ResultLayerShown();
  m_bResultLayerSaved = layer;
  layer = 0;
  m_pSelectedZone = nullptr;
  m_bZoomMode = 0;
  m_bShowZones = 1;
  m_bDigitising = 1;
  m_bZoneOpen = 0;
  m_Points.Clear();
  if (zones->GetCount() == 0) {
    const std::string lower = Lower(m_words.word);
    plat::MessageBox("You can now add " + lower +
                     " zones.\n\n"
                     "Click on the right button to show the digitising menu,\n"
                     "which allows you to start, end and close " +
                     lower +
                     " zones.\n"
                     "Use the same menu to exit from digitising mode.\n\n"
                     "The status bar shows the coordinates of the last point.\n");
    // Set up as the run reader does, so that an exported set is a boundary file.
    PrepareZoneSet();
  }
  Invalidate();
}

bool CQvEchoMapView::IsZoneCommandEnabled(int id) const {
  // New and Exit need no zone open, Close needs one open, and zooming is possible in both states.
  // An open zone therefore has to be closed before digitising can be left through the menu.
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

bool CQvEchoMapView::OnZoneCommand(int id) {
  // Tested again here, since the id may not come from a menu that greys its entries.
  if (!IsZoneCommandEnabled(id)) return false;
  switch (id) {
    case ID_NEW_ZONE: OnNewZone(); break;
    case ID_CLOSE_ZONE: OnCloseZone(); break;
    case ID_EXIT_ZONES: OnExitZones(); break;
    // The test above has refused other ids, so only the two zoom commands get here. They zoom
    // about the point where the menu was opened.
    default: ZoomAtPoint(id == ID_ZONE_ZOOM_IN, m_ptMenu); break;
  }
  return true;
}

void CQvEchoMapView::ShowZoneMenu(plat::Point client) {
  QWidget* w = GetWidget();
  if (!m_bDigitising) return;
  if (m_bMenuShown) {
    // The press that closed the open menu, passed on to the view (as X11 does): the menu
    // opens anew at its point once the open one has gone.
    m_bMenuPending = 1;
    m_ptMenuPending = client;
    return;
  }
  // Kept beyond this call: the zoom commands work at this point and OnCloseZone opens the menu
  // here again.
  m_ptMenu = client;
  m_bMenuShown = 1;
  m_bMenuPending = 0;
  int chosen = 0;
  if (m_menuChoice) {
    // A choice function, when set, takes the place of the popup, so commands can be run without a
    // window.
    chosen = m_menuChoice();
  } else if (w) {
    QWidget* target = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    const std::string lower = Lower(m_words.word);
    // Named strings, because the entries hold only their c_str pointers, which must stay valid
    // while the menu is open.
    const std::string newText = "&New " + lower + " zone";
    const std::string closeText = "&Close and save " + lower + " zone (form polygon)";
    const std::string exitText = "E&xit  (end adding " + lower + " zones)";
    chosen = PopupDigitiseMenu(target, client,
                               {{ID_NEW_ZONE, newText.c_str()},
                                {ID_CLOSE_ZONE, closeText.c_str()},
                                {0, nullptr},
                                {ID_ZONE_ZOOM_IN, "Zoom in"},
                                {ID_ZONE_ZOOM_OUT, "Zoom out"},
                                {0, nullptr},
                                {ID_EXIT_ZONES, exitText.c_str()}},
                               [this](int id) { return IsZoneCommandEnabled(id); });
  }
  // Has to be cleared before the command runs: while it is set, a nested ShowZoneMenu only notes a
  // pending request and opens nothing.
  m_bMenuShown = 0;
  // After the menu has closed: Close and save shows it again.
  if (chosen) {
    OnZoneCommand(chosen);
  } else if (m_bMenuPending) {
    // A press that closed the menu without a choice opens it again at the new point. When a
    // command was chosen the pending press is not followed up.
    m_bMenuPending = 0;
    ShowZoneMenu(m_ptMenuPending);
  }
}

void CQvEchoMapView::OnDigitiseClick(plat::Point client) {
  // A left click adds a point only while a zone is open; otherwise it brings up the menu, where a
  // zone can be started.
  if (!m_bZoneOpen || !m_pMapRegion) return ShowZoneMenu(client);
  const plat::Point lp = DeviceToLogical(client);
  double east = 0, north = 0;
  DigitisedPointAt(*m_pMapRegion, lp.x, lp.y, east, north);
  m_Points.Add(east, north);
  ShowStatus(client);
  Invalidate();
}

void CQvEchoMapView::OnNewZone() {
  double height = 0;
  // The height is asked before the first point. After a cancel no zone is open, so the next left
  // click shows the menu.
  if (AskZoneHeight(height)) {
    m_dZoneHeight = height;
    m_Points.Allocate();
    m_Points.Clear();
    m_bZoneOpen = 1;
  }
  Invalidate();
}

void CQvEchoMapView::OnCloseZone() {
  const int32_t n = m_Points.Count();
  CMapConList* zones = EditedZones();
  // Without a point nothing is stored, which also keeps n from being 0 in the remainders below;
  // the zone still ends.
  if (n >= 1 && zones) {
    // Stored closed: the first point again at the end.
    auto zone = std::make_unique<CMapContour>(0.0, 0.0, n + 1, CMapConList::ctRegion);
    SetZoneHeight(*zone, m_dZoneHeight);
    zone->AllocatePoints();
    for (int32_t k = 0; k <= n; ++k) {
      // The remainder brings the last step back to the start: with n = 3 the points taken are 0,
      // 1, 2 and 0.
      zone->m_Eastings[size_t(k)] = m_Points.East(k % n);
      zone->m_Northings[size_t(k)] = m_Points.North(k % n);
    }
    zone->CalcExtents();
    zones->AddContour(std::move(zone));
    if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  }
  m_Points.Clear();
  m_bZoneOpen = 0;
  Invalidate();
  // Opened again at its last place, so the user can go straight on to another zone or exit.
  ShowZoneMenu(m_ptMenu);
}

void CQvEchoMapView::OnExitZones() {
  ReleaseCapture();
  // Undoes the hiding of the result layer done by OnDigitiseZones.
  ResultLayerShown() = m_bResultLayerSaved;
  m_bDigitising = 0;
  m_bZoneOpen = 0;
  m_Points.Clear();
  Invalidate();
  if (!HasRunData()) return;
  UpdateZoneCount();
  if (plat::Document* doc = GetDocument()) doc->SetModifiedFlag(true);
  // Zones closed during the session were added without ZonesEdited, so the results are marked out
  // of date here once, whether or not a zone was added.
  RecalculationNeeded();
}

void CQvEchoMapView::OnDeleteZone() {
  CMapConList* zones = EditedZones();
  if (!zones || !m_pSelectedZone || m_bZoomMode || m_bDistanceMode) return;
  auto& list = zones->m_Contours;
  // Found by address, so a selection that isn't in this set deletes nothing.
  const auto at = std::find_if(list.begin(), list.end(),
                               [this](const auto& c) { return c.get() == m_pSelectedZone; });
  if (at == list.end()) return;
  const bool inForce = ZonesInForce();
  // Turned into an index before the erase, which invalidates the iterator. Of three zones,
  // deleting index 0 selects the former second, and deleting index 2 selects index 1.
  const size_t index = static_cast<size_t>(at - list.begin());
  list.erase(at);
  // This could still point to the contour just freed.
  zones->m_pCurrent = nullptr;
  // The zone after it, or the one before when it was the last.
  m_pSelectedZone = index < list.size() ? list[index].get() : index > 0 ? list[index - 1].get()
                                                                        : nullptr;
  ZonesEdited(inForce);
  Invalidate();
}

void CQvEchoMapView::OnAppendZonesFromFile() {
  if (m_bDigitising) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  if (!EditedZones() || m_bZoomMode || m_bDistanceMode) return;
  m_pSelectedZone = nullptr;
  const std::string module = GetGlobalVars().GetFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = module;
  request.filter = "Quorvane boundary file (*.CTB)|*.CTB||";
  request.mustExist = true;
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (chosen) AppendZonesFrom(*chosen);
  // The file choice may have moved the current folder, so it is set back even after a cancel.
  if (CQVProject* project = Project()) plat::SetCurrentFolder(project->GetFolder());
  m_bShowZones = 1;
  m_pSelectedZone = nullptr;
  Invalidate();
}

bool CQvEchoMapView::AppendZonesFrom(const std::string& path) {
  CMapConList* list = EditedZones();
  if (!list) return false;
  const std::string lower = Lower(m_words.word);
  // Read apart first, so that a refused file leaves the zones as they were.
  CMapConList read;
  read.m_nDataType = CMapConList::dtBoundary;
  read.m_nContourType = CMapConList::ctRegion;
  {
    plat::WaitCursor wait;
    // A failed read keeps the error it set itself. After a good one the data and contour types
    // decide, and anything other than a region set in the accepted range is turned into an error.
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
      plat::MessageBox("The file being appended is not an " + lower + " zone file.");
    else if (read.m_nError == CMapConList::errContourType)
      plat::MessageBox("The file being appended is not of region contour type.");
    else
      plat::MessageBox("Error reading " + plat::FileNamePart(path) + ".\n\n" + read.GetErrorText());
    return false;
  }
  // Taken once the file is accepted and before the first zone is added, for the comparison in
  // ZonesEdited.
  const bool inForce = ZonesInForce();
  CMapConList& zones = *list;
  // An empty set may not be marked as a boundary set yet; one that already has zones keeps its
  // set-up.
  if (zones.GetCount() == 0 && zones.m_nDataType != CMapConList::dtBoundary) PrepareZoneSet();
  int32_t zeroHeight = 0;
  std::vector<CMapContour*> added;
  for (std::unique_ptr<CMapContour>& c : read.m_Contours) {
    if (!c) continue;
    c->m_nContourType = CMapConList::ctRegion;
    c->m_nSourceFile = 0;
    if (c->m_dValue2 <= 0) ++zeroHeight;
    // Ownership moves to the edited set. The returned pointers are kept so that the height
    // question touches only the new zones, not older ones with zero height.
    added.push_back(zones.AddContour(std::move(c)));
  }
  read.m_Contours.clear();
  // The set's extent grows to take in the file's: a west edge of 1000 joined with one of 800
  // becomes 800.
  zones.m_nWest = std::min(zones.m_nWest, read.m_nWest);
  zones.m_nSouth = std::min(zones.m_nSouth, read.m_nSouth);
  zones.m_nEast = std::max(zones.m_nEast, read.m_nEast);
  zones.m_nNorth = std::max(zones.m_nNorth, read.m_nNorth);
  if (zeroHeight > 0) {
    char count[32];
    std::snprintf(count, sizeof count, "%d", static_cast<int>(zeroHeight));
    const std::string text = std::string(count) + " " + lower +
                             " zones have zero height.\n\n"
                             "Do you want to specify a height for all these zones?.";
    bool given = false;
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes) {
      double height = 0;
      if (AskZoneHeight(height)) {
        given = true;
        // Zones that came with a height keep it: of five appended with two at zero, only those two
        // are changed.
        for (CMapContour* c : added)
          if (c->m_dValue2 <= 0) SetZoneHeight(*c, height);
      }
    }
    // Shown after a No and also when the height dialog was cancelled, since the zeros then remain.
    if (!given)
      plat::MessageBox("If zero height is not intended you will need to select and edit each zone.");
  }
  // Called once for the whole file, after the heights are final.
  ZonesEdited(inForce);
  return true;
}
