#pragma once
// A main frame for map view tests, standing in for a program's main frame: the view in
// the middle, the horizontal ruler (10001) docked along the top and the vertical ruler
// (10002) along the left, the screen measured once at creation. The default view draws
// a marker (a filled square of 9 x 9 pixels centred on a map position) over the map.
// The frame keeps a page set-up sheet (loaded from the profile) whose layout the view
// takes and whose header and footer every printed page gets.
#include "mapview/ui/mapview.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

class CRulerBar;
class QMainWindow;
class QToolBar;

namespace plat {
class FrameWindow;
}
namespace qvdlg {
class CPageSetupSheet;
}

namespace qvtest {

// A derived view: its own map region, a marker, and a count of its paints.
class MarkerView : public CMapView {
public:
  // Region 0, 0, 10000, 10000 m; marker at its centre.
  MarkerView();
  void SetMapRegion(int32_t west, int32_t south, int32_t east, int32_t north);
  void OnDraw(plat::DC* dc) override;

  CMapRegion m_Region;
  bool m_bMarker = true;
  int32_t m_nMarkerEast = 5000, m_nMarkerNorth = 5000;  // metres
  uint32_t m_crMarker = 0x0000FF00;                    // green, 0x00BBGGRR
  int m_nDraws = 0;
};

class TestFrame {
public:
  using ViewFactory = std::function<std::unique_ptr<CMapView>()>;
  // A frame of the given outer size around a MarkerView, or the factory's view. The view
  // has had its initial update and knows its rulers when the constructor returns.
  explicit TestFrame(int width = 800, int height = 600, ViewFactory factory = {});
  ~TestFrame();
  TestFrame(const TestFrame&) = delete;
  TestFrame& operator=(const TestFrame&) = delete;

  QMainWindow* Window() const;
  plat::FrameWindow& Frame() const { return *frame_; }
  CMapView* View() const;
  MarkerView* Marker() const;  // null for another view
  CRulerBar* HorzRuler() const { return horz_; }
  CRulerBar* VertRuler() const { return vert_; }
  QToolBar* HorzBar() const { return horzBar_; }
  QToolBar* VertBar() const { return vertBar_; }
  qvdlg::CPageSetupSheet& PageSetup() const { return *sheet_; }
  // The view takes the sheet's location, margins, border, percentage and fit switch.
  void ApplyPageSetup();

  // Lets pending events (layout, resizes, queued paint messages) run.
  void Settle();
  // The view's window painted into an image (the viewport's pixels, without scroll bars).
  QImage RenderView();
  // A ruler painted into an image.
  QImage RenderRuler(CRulerBar* ruler);

  // One page as the printer would get it, into an image of the given pixel size and
  // resolution: OnPreparePrinting is skipped; OnBeginPrinting, OnPrepareDC, OnPrint and
  // OnEndPrinting run on a printing context.
  QImage PrintToImage(int widthPixels, int heightPixels, int dpi, bool preview = false);
  // The print job into a PDF file without a dialog; the pages printed or -1.
  int PrintToPdf(const std::string& path);

private:
  std::unique_ptr<qvdlg::CPageSetupSheet> sheet_;
  std::unique_ptr<plat::FrameWindow> frame_;
  CRulerBar* horz_ = nullptr;
  CRulerBar* vert_ = nullptr;
  QToolBar* horzBar_ = nullptr;
  QToolBar* vertBar_ = nullptr;
};

}  // namespace qvtest
