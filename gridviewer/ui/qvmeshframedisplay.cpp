// The grid viewer frame's display commands: zoom, grid marking, plane, contours, the
// background maps and their colours.
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"

#include "platform/ui/frame/frame.h"
#include "terrain/levels/contourcontrol.h"

#include <QAction>
#include <QMenu>

void CQvMeshFrame::AddDisplayCommands(QMenu* view) {
  plat::FrameWindow& f = Frame();
  // Wraps a command so that the ticks and enabled states are refreshed after it has run; the
  // handlers below therefore need no UpdateCommandUI of their own.
  auto command = [this](QMenu* menu, int id, const char* text, std::function<void()> run) {
    return Register(id, Frame().AddCommand(menu, text, [this, run = std::move(run)] {
      run();
      UpdateCommandUI();
    }));
  };
  view->addSeparator();
  QMenu* zoom = view->addMenu("&Zoom");
  static const char* const zoomTexts[] = {"400%", "200%", "133%", "100%",
                                          "67%",  "40%",  "20%",  "&Fit to window"};
  // Runs parallel to zoomTexts, so the two must keep the same order. Index 2, for example, gives
  // id 32777, the text "133%" and the factor 1.333333. The last entry, -1.0, is passed for fit to
  // window.
  static const double zoomFactors[] = {4.0, 2.0, 1.333333, 1.0, 0.666666, 0.4, 0.2, -1.0};
  for (int i = 0; i < 8; ++i)
    command(zoom, ID_ZOOM_FIRST + i, zoomTexts[i],
            [this, factor = zoomFactors[i]] { GetView().SetZoomScale(factor); });
  command(zoom, ID_ZOOM_CUSTOM, "&Custom zoom", [this] { GetView().ZoomWithDialog(); });

  QMenu* grid = view->addMenu("&Grid");
  static const char* const gridTexts[] = {"None", "Major grid lines", "Minor grid lines",
                                          "Grid lines at kms..."};
  // The ids run on from ID_GRID_NONE, so mode 3 has id 32788. The update code uses the same sum to
  // find them again.
  for (int mode = 0; mode < 4; ++mode)
    command(grid, ID_GRID_NONE + mode, gridTexts[mode], [this, mode] {
      GetView().SetGridMode(mode);
    })->setCheckable(true);
  command(view, ID_GRID_LABELS, "Grid &Labels...", [this] {
    GetView().EditGridLabels();
  })->setCheckable(true);
  view->addSeparator();
  command(view, ID_PLANE, "&Plane...", [this] {
    CQvMeshGridView& v = GetView();
    v.ChoosePlane(v.m_nPlane);
  });
  command(view, ID_CONTOURS, "&Contours...", [this] { GetView().OnContours(); });
  command(view, ID_ROUGHNESS_CONTOURS, "&Roughness Change Contours", [this] {
    CQvMeshGridView& v = GetView();
    // Roughness contours have no meaning for other grids, so the flag is left alone there.
    if (!v.IsRoughness()) return;
    v.m_bRoughnessContours = v.m_bRoughnessContours ? 0 : 1;
    v.Invalidate();
  })->setCheckable(true);
  command(view, ID_BACKGROUND_MAP, "B&ackground Map", [this] {
    GetView().OnToggleBackgroundMap();
  })->setCheckable(true);

  QMenu* options = f.Menu("&Options");
  command(options, ID_COLOURS, "Colo&urs", [this] { GetView().OnColours(); });
  options->addSeparator();
  command(options, ID_OPEN_BACKGROUND, "&Open background map...", [this] {
    GetView().OnOpenBackgroundMap();
    UpdateTitle();
  });
  command(options, ID_CLOSE_BACKGROUND, "&Close background map", [this] {
    GetView().OnCloseBackgroundMap();
    UpdateTitle();
  });
  options->addSeparator();
  command(options, ID_ACTIVE_SCROLL, "&Active Scroll", [this] {
    GetView().m_bActiveScroll = GetView().m_bActiveScroll ? 0 : 1;
  })->setCheckable(true);
}

// Ticks and enables the display commands from the view's fields alone, keeping no state here. It
// needs AddDisplayCommands to have registered each id it looks up.
void CQvMeshFrame::UpdateDisplayCommandUI() {
  CQvMeshR5Doc& doc = GetDocument();
  CQvMeshGridView& v = GetView();
  const bool anyOpen = doc.IsGridOpen();
  const bool open = anyOpen && !doc.File().m_bScratch;
  const bool map = v.m_bBackgroundLoaded != 0;
  const bool digitising = v.m_bDigitising != 0;
  // Counts through 32775 to 32783, the eight fixed zooms and the custom one, so these ids must
  // stay consecutive. Unlike the zoom tool, they remain usable while digitising.
  for (int id = ID_ZOOM_FIRST; id <= ID_ZOOM_CUSTOM; ++id) Command(id)->setEnabled(anyOpen || map);
  for (int mode = 0; mode < 4; ++mode) {
    QAction* a = Command(ID_GRID_NONE + mode);
    a->setEnabled(anyOpen || map);
    // The mode equals at most one index, so the four items behave like a radio group without a
    // QActionGroup.
    a->setChecked(v.m_nGridMode == mode);
  }
  Command(ID_GRID_LABELS)->setEnabled(anyOpen || map);
  Command(ID_GRID_LABELS)->setChecked(v.m_nGridLabel != 0);
  // With fewer than two planes there is nothing to choose between.
  Command(ID_PLANE)->setEnabled(open && !digitising && v.m_nPlanes >= 2);
  Command(ID_CONTOURS)->setEnabled(open);
  const bool rough = open && v.IsRoughness();
  // The contour control is read only when rough is true, because the && stops before it otherwise.
  Command(ID_ROUGHNESS_CONTOURS)->setEnabled(rough && v.m_pContourControl->m_bLines != 0);
  Command(ID_ROUGHNESS_CONTOURS)->setChecked(rough && v.m_bRoughnessContours != 0);
  Command(ID_BACKGROUND_MAP)->setEnabled(map);
  // The tick needs a loaded map as well, since the show flag alone may be set with no map behind
  // it.
  Command(ID_BACKGROUND_MAP)->setChecked(map && v.m_bShowBackground != 0);
  Command(ID_COLOURS)->setEnabled(!digitising);
  Command(ID_OPEN_BACKGROUND)->setEnabled(!digitising);
  Command(ID_CLOSE_BACKGROUND)->setEnabled(map && !digitising);
  Command(ID_ACTIVE_SCROLL)->setChecked(v.m_bActiveScroll != 0);
}
