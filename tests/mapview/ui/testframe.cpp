/*
 * Puts a map view into a real, shown main window and paints it on demand into images or a PDF. The
 * constructor's order matters: the window and its rulers must exist, and their events must have
 * run, before the view is updated, and the page set-up sheet is then made as a child of that
 * window. The sheet supplies header and footer through a callback set on the CMapView class, not
 * on one view, so frames alive at the same time share it.
 */
#include "tests/mapview/ui/testframe.h"

#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "mapview/ui/display.h"
#include "mapview/ui/rulerbar.h"
#include "platform/ui/frame/frame.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>

namespace qvtest {

MarkerView::MarkerView() {
  m_Region.SetRegion(0, 0, 10000, 10000);
  // The base holds a pointer to the member, so SetMapRegion can change the region in place without
  // setting the pointer again.
  m_pMapRegion = &m_Region;
}

void MarkerView::SetMapRegion(int32_t west, int32_t south, int32_t east, int32_t north) {
  m_Region.SetRegion(west, south, east, north);
  UpdateScrollSizes();
}

void MarkerView::OnDraw(plat::DC* dc) {
  ++m_nDraws;
  if (m_bMarker && m_pMapRegion) {
    int32_t lx = 0, ly = 0;
    m_pMapRegion->ToLogical(m_nMarkerEast, m_nMarkerNorth, lx, ly);
    plat::Point p{lx, ly};
    plat::LogicalToDevicePoint(p, *dc);
    // In device pixels, so the marker's size does not depend on the scale.
    plat::Point a{p.x - 4, p.y - 4}, b{p.x + 5, p.y + 5};
    // FillSolidRect takes logical units, so the corners go back through the mapping. With p.x =
    // 100 they lie at 96 and 105; the right edge is exclusive, which leaves pixels 96 to 104, nine
    // in all.
    plat::DeviceToLogicalPoint(a, *dc);
    plat::DeviceToLogicalPoint(b, *dc);
    dc->FillSolidRect({a.x, a.y, b.x, b.y}, m_crMarker);
  }
  CMapView::OnDraw(dc);
}

TestFrame::TestFrame(int width, int height, ViewFactory factory) {
  // A program's main frame measures the screen once, before its views are made.
  CDisplay().MeasureScreen(nullptr);
  auto views = factory ? std::move(factory) : ViewFactory([] { return std::make_unique<MarkerView>(); });
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Map Files (*.map)", ".map", [] { return std::make_unique<plat::Document>(); },
      [views] { return std::unique_ptr<plat::View>(views().release()); });
  frame_ = std::make_unique<plat::FrameWindow>(std::move(tmpl));
  QMainWindow* w = frame_->Window();

  const RulerBars rulers = AddRulerBars(w);
  horz_ = rulers.horz;
  vert_ = rulers.vert;
  horzBar_ = rulers.horzHolder;
  vertBar_ = rulers.vertHolder;

  w->resize(width, height);
  w->show();
  Settle();
  // The frame's bars exist now: the view looks them up and fits itself to its window.
  View()->OnUpdate(nullptr, 0, nullptr);
  View()->OnInitialUpdate();
  Settle();

  sheet_ = std::make_unique<qvdlg::CPageSetupSheet>(w);
  sheet_->LoadSettings();
  ApplyPageSetup();
  // The callback keeps this plain pointer, which stays good until the destructor clears the
  // callback and then deletes the sheet.
  qvdlg::CPageSetupSheet* sheet = sheet_.get();
  CMapView::SetHeaderFooterPrinter(
      [sheet](plat::DC& dc, plat::PrintInfo& info, const CMapView& view) {
        sheet->m_nPageNumber = static_cast<int32_t>(info.m_nCurPage);
        sheet->m_nMapScale = view.m_nScale < 0 ? -view.m_nScale : view.m_nScale;
        sheet->PrintHeader(&dc, &info);
        sheet->PrintFooter(&dc, &info);
      });
}

// Without the explicit reset the members would go in reverse order of declaration, frame_ before
// sheet_.
TestFrame::~TestFrame() {
  CMapView::SetHeaderFooterPrinter(nullptr);
  sheet_.reset();  // its window is a child of the frame's: it goes first
}

void TestFrame::ApplyPageSetup() { View()->TakePageSetup(sheet_->m_pageGen); }

QMainWindow* TestFrame::Window() const { return frame_->Window(); }
CMapView* TestFrame::View() const { return static_cast<CMapView*>(frame_->GetActiveView()); }
MarkerView* TestFrame::Marker() const { return dynamic_cast<MarkerView*>(View()); }

void TestFrame::Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QImage TestFrame::RenderView() {
  Settle();
  auto* area = View()->GetWidget();
  // Qt gives the viewport of a scroll area this object name. A view without such a child is
  // grabbed whole.
  QWidget* port = area->findChild<QWidget*>("qt_scrollarea_viewport");
  if (!port) port = area;
  QImage image = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Settle();  // messages the paint queued
  return image;
}

QImage TestFrame::RenderRuler(CRulerBar* ruler) {
  Settle();
  return ruler->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TestFrame::PrintToImage(int widthPixels, int heightPixels, int dpi, bool preview) {
  QImage image(widthPixels, heightPixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Qt wants dots per metre: 96 dpi / 0.0254 is 3779.5, and adding 0.5 before the cast gives 3780.
  int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  plat::PrintInfo info;
  info.m_bPreview = preview;
  info.SetMaxPage(1);
  QPainter painter(&image);
  {
    // Each phase has its own DC on the one painter, and the scopes end each DC before
    // painter.end().
    plat::DC setup(&painter, dpi, dpi);
    setup.SetPrinting(true);
    View()->OnBeginPrinting(&setup, &info);
  }
  {
    plat::DC dc(&painter, dpi, dpi);
    dc.SetPrinting(true);
    View()->OnPrepareDC(&dc, &info);
    View()->OnPrint(&dc, &info);
  }
  {
    plat::DC done(&painter, dpi, dpi);
    done.SetPrinting(true);
    View()->OnEndPrinting(&done, &info);
  }
  painter.end();
  return image;
}

int TestFrame::PrintToPdf(const std::string& path) {
  plat::PrintInfo info;
  info.m_strPdfPath = path;
  info.SetMaxPage(1);
  return View()->DoPrint(info);
}

}  // namespace qvtest
