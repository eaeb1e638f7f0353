/*
 * Drives CMapView through its settings, scaling, scrolling, painting and dialogs, and checks the
 * fields each step leaves behind. The view reads the GRID profile section when constructed and
 * writes it back when destroyed, so that section is state shared between tests. Tests that need a
 * window host the view in a qvtest::TestFrame and let it settle or render before they read scroll
 * bars or the drawn region. Modal dialogs are answered by a zero timer queued before the call that
 * opens them. A negative m_nScale stands for fit mode throughout, a positive one for a fixed 1:n
 * scale.
 */
#include "mapview/ui/mapview.h"

#include "foundation/globalvars.h"
#include "mapview/ui/rulerbar.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/mapview/ui/testframe.h"
#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Views write their settings back when they go: start each test from an empty section.
void ClearGridSection() {
  // Keys are overwritten with an empty string, which the view treats like a missing entry and
  // answers with its default. A setting added to the section needs its key here too, or its value
  // carries over from one test to the next.
  for (const char* key : {"Grid", "GridKm", "GridMm", "GridMinor", "GridLabel", "GridLabelKm",
                          "GridMajorColour", "GridMinorColour", "ContourColour", "ShadeScale",
                          "GridFontFixed", "GridFontColour", "GridFont", "GridFace"})
    plat::WriteProfileString("GRID", key, "");
}

TEST(MapViewSettings, DefaultsWithAnEmptyProfile) {
  ClearGridSection();
  // The constructor does the reading, so the section has to be cleared before this line.
  CMapView view;
  EXPECT_EQ(view.m_nScale, -10000);
  EXPECT_EQ(view.m_nGridMode, 1);
  EXPECT_EQ(view.m_nGridKm, 1);
  EXPECT_EQ(view.m_nGridMm, 200);
  EXPECT_EQ(view.m_nGridLabel, 0);
  // Colours keep blue in the high byte: 0xff0000 is blue, and the 255 used in the next test is
  // red.
  EXPECT_EQ(view.m_crGridMajor, 0xff0000u);
  EXPECT_EQ(view.m_GridFont, CMapView::DefaultGridFont());
  // The font in use is a pointer into the view itself until something else is assigned to it.
  EXPECT_EQ(view.m_pGridFont, &view.m_GridFont);
  EXPECT_EQ(view.m_SavedRegion.GetXMax(), 1000);
  EXPECT_EQ(view.m_Blend.m_nOption1, 1);
  EXPECT_EQ(view.m_nAlignment, 4);
  EXPECT_FLOAT_EQ(view.m_fMarginLeft, 2.0f);
  EXPECT_DOUBLE_EQ(view.m_dResolution, 100.0);
}

TEST(MapViewSettings, GridSectionReadAtConstructionAndWrittenAtDestruction) {
  ClearGridSection();
  plat::WriteProfileString("GRID", "Grid", "3");
  plat::WriteProfileString("GRID", "GridKm", "5 km");  // starts with a number
  plat::WriteProfileString("GRID", "GridMm", "abc");   // does not: the default stays
  plat::WriteProfileString("GRID", "GridLabel", "2");
  plat::WriteProfileString("GRID", "GridMajorColour", "255");
  plat::WriteProfileString("GRID", "ContourColour", "65280");
  {
    // The inner scope ends this view's life before the profile is read again; the write-back
    // happens in its destructor.
    CMapView view;
    EXPECT_EQ(view.m_nGridMode, 3);
    EXPECT_EQ(view.m_nGridKm, 5);
    EXPECT_EQ(view.m_nGridMm, 200);
    EXPECT_EQ(view.m_nGridLabel, 2);
    EXPECT_EQ(view.m_crGridMajor, 255u);
    EXPECT_EQ(view.m_pContourControl->m_crLineColour, 65280u);
    EXPECT_EQ(view.m_GridFont.lfFaceName, "Courier New");  // no GridFont: the default
    view.m_nGridLabelKm = 7;
    view.m_GridFont.lfHeight = -80;
    view.m_GridFont.lfFaceName = "Arial";
  }
  EXPECT_EQ(plat::GetProfileString("GRID", "GridLabelKm"), "7");
  // The unreadable "abc" was replaced by the default at construction, and that default is what
  // gets written back.
  EXPECT_EQ(plat::GetProfileString("GRID", "GridMm"), "200");
  // The font is stored as one row of numbers starting with lfHeight, here -80; the face name is
  // kept apart under GridFace.
  EXPECT_EQ(plat::GetProfileString("GRID", "GridFont"), "-80 0 0 0 700 0 0 0 0 1 2 2 49");
  EXPECT_EQ(plat::GetProfileString("GRID", "GridFace"), "Arial");
  CMapView again;
  EXPECT_EQ(again.m_GridFont.lfHeight, -80);
  EXPECT_EQ(again.m_GridFont.lfFaceName, "Arial");
  EXPECT_EQ(again.m_nGridLabelKm, 7);
  ClearGridSection();
}

TEST(MapViewSettings, ResetMapControlClearsTheGridState) {
  CMapView view;
  plat::LogFont other;
  view.m_pGridFont = &other;
  view.m_bHasGridData = 1;
  view.m_dHeightFactor = 10;
  view.m_fDataMin = 3;
  view.m_bNoGridLayers = 1;
  // The blend list holds bare pointers and this layer lives on the stack, so the reset must drop
  // the entry without deleting it.
  CDIBBlend layer;
  view.m_BlendList.push_back(&layer);
  view.m_pContourControl->m_bLines = 0;
  view.m_pContourControl->m_bShading = 0;
  view.ResetMapControl();
  EXPECT_FALSE(view.HasGridData());
  EXPECT_EQ(view.m_pGridFont, &view.m_GridFont);
  EXPECT_DOUBLE_EQ(view.m_dHeightFactor, 1.0);
  // An inverted range marks "no data yet": an ordinary height lies below this minimum and above
  // this maximum, so the first one seen can set both.
  EXPECT_FLOAT_EQ(view.m_fDataMin, 1.0e20f);
  EXPECT_FLOAT_EQ(view.m_fDataMax, -1.0e20f);
  EXPECT_EQ(view.m_bNoGridLayers, 0);
  EXPECT_TRUE(view.m_BlendList.empty());
  EXPECT_EQ(view.m_pContourControl->m_bLines, 1);
}

TEST(MapViewSettings, ContourSettingsTakeTheDataRangeAndFactor) {
  CMapView view;
  view.m_dHeightFactor = 10.0;
  view.m_fDataMin = 100;
  view.m_fDataMax = 2000;
  view.m_bBackgroundLoaded = 1;
  // Raw heights are divided by the factor: 100 to 2000 with factor 10 becomes 10 to 200, while
  // m_dRawMax keeps the undivided 2000.
  view.UpdateGridContourDisplay();
  const CContourControl& cc = *view.m_pContourControl;
  EXPECT_EQ(cc.m_bScaled, 1);
  EXPECT_DOUBLE_EQ(cc.m_dUnitFactor, 10.0);
  EXPECT_DOUBLE_EQ(cc.m_dDataMin, 10.0);
  EXPECT_DOUBLE_EQ(cc.m_dDataMax, 200.0);
  EXPECT_DOUBLE_EQ(cc.m_dRawMax, 2000.0);
  EXPECT_EQ(cc.m_bBackgroundMap, 1);
  // In double precision 1e-17 is lost beside 1.0, so the factor is exactly 1 and the control must
  // report itself as unscaled.
  view.m_dHeightFactor = 1.0 + 1e-17;
  // The map is still loaded here. The control's background flag needs it both loaded and shown, so
  // hiding it is enough to clear the flag.
  view.m_bShowBackground = 0;
  view.UpdateGridContourDisplay();
  EXPECT_EQ(cc.m_bScaled, 0);
  EXPECT_DOUBLE_EQ(cc.m_dUnitFactor, 1.0);
  EXPECT_EQ(cc.m_bBackgroundMap, 0);
  CDIBBlend blend;
  view.m_pContourControl->m_nTransparency = 30;
  view.FillBlendSettings(blend);
  EXPECT_EQ(blend.m_nPercent1, 30);
  EXPECT_EQ(blend.m_nKind, 0);
}

// ------------------------------------------------------------------ scale and zoom

TEST(MapViewScale, NewViewFitsTheRegionWithATwoPixelMargin) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();
  ASSERT_LT(view->m_nScale, 0);
  auto* area = static_cast<QAbstractScrollArea*>(view->GetWidget());
  const QSize room = area->contentsRect().size();
  const plat::Size total = view->GetTotalSize();
  // A square region: the height limits. One pixel less than the client, then the margin.
  EXPECT_LE(total.cy, room.height() - 3);
  EXPECT_GE(total.cy, room.height() - 5);
  EXPECT_LT(total.cx, room.width());
  // Fails only for a bar that is visible and can also move; a hidden bar may keep any range.
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible() && area->horizontalScrollBar()->maximum() > 0);
}

TEST(MapViewScale, ZoomFactorsAndFitMode) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();
  // The factor divides the base scale of 1:10000: 2.0 gives 5000 and 0.25 gives 40000. The 20000
  // below would give 0.5, which is held at 1.
  view->SetZoomScale(2.0);
  EXPECT_EQ(view->m_nScale, 5000);
  view->SetZoomScale(0.25);
  EXPECT_EQ(view->m_nScale, 40000);
  view->SetZoomScale(20000);  // beyond the base scale: 1:1
  EXPECT_EQ(view->m_nScale, 1);
  view->SetZoomScale(0);  // back to fit mode
  EXPECT_LT(view->m_nScale, 0);
  const int32_t fitted = view->m_nScale;
  // A negative factor means the same as 0, and with the window unchanged the fit comes out at the
  // same scale.
  view->SetZoomScale(-1);
  EXPECT_EQ(view->m_nScale, fitted);
}

TEST(MapViewScale, ZoomInNearTheLowerRightScrollsToTheEnd) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();
  view->SetZoomScale(0.4);  // 1:25000, 40 cm of map
  frame.Settle();
  auto* area = static_cast<QAbstractScrollArea*>(view->GetWidget());
  // The map's lower right corner in the window's lower right.
  view->ScrollToPosition({area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum()});
  const plat::Rect client = view->GetClientRect();
  // One zoom step halves the scale number, 25000 to 12500. Centring a point 5 pixels from the
  // corner would scroll past the map's end, so both bars stop at their maximum.
  view->ZoomAtPoint(true, {client.right - 5, client.bottom - 5});
  frame.Settle();
  EXPECT_EQ(view->m_nScale, 12500);
  // Without this check the two comparisons below would also pass with every value at 0.
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->maximum());
  EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
  // Zooming out to a map narrower than the window leaves the position at the start.
  view->SetZoomScale(0);
  view->ZoomAtPoint(false, {client.right / 2, client.bottom / 2});
  frame.Settle();
  EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}

TEST(MapViewScale, ZoomKeepsThePointInTheMiddleOrStaysAtTheStart) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();
  view->SetZoomScale(0.4);
  frame.Settle();
  auto* area = static_cast<QAbstractScrollArea*>(view->GetWidget());
  // At double size this point lies near (200, 200), closer to the origin than half the window, so
  // centring it would need a negative position.
  view->ZoomAtPoint(true, {100, 100});  // near the top left: stays at the start
  frame.Settle();
  EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);

  // From the middle of the map the point under the cursor comes to the window's middle.
  view->SetZoomScale(0.4);
  view->ScrollToPosition({area->horizontalScrollBar()->maximum() / 2,
                          area->verticalScrollBar()->maximum() / 2});
  // m_rcDrawRegion describes the region last drawn, so the view is rendered before it is read,
  // here and after the zoom.
  frame.RenderView();
  const plat::Rect client = view->GetClientRect();
  const plat::Point at{client.right / 3, client.bottom / 3};
  const MapRect before = view->m_rcDrawRegion;
  // Interpolates the map position under the cursor: a third of the way across is left plus a third
  // of the width. Northing is counted down from the top because window y grows downwards.
  const double east = before.left + (before.right - before.left) * (at.x / double(client.right));
  const double north = before.top - (before.top - before.bottom) * (at.y / double(client.bottom));
  view->ZoomAtPoint(true, at);
  frame.RenderView();
  const MapRect after = view->m_rcDrawRegion;
  const double width = after.right - after.left;
  // The tolerance is 2% of the width now visible, which leaves room for scrolling in whole pixels.
  EXPECT_NEAR((after.left + after.right) / 2.0, east, width * 0.02);
  EXPECT_NEAR((after.top + after.bottom) / 2.0, north, width * 0.02);
}

TEST(MapViewScale, LargeRegionDoublesTheZoomDivisor) {
  CMapView view;
  CMapRegion region;
  region.SetRegion(0, 0, 100000, 100000);
  view.m_pMapRegion = &region;
  view.m_nScale = 25000;
  // Hundredths of a pixel per inch, so 9600 matches the 96 given to the DC below.
  view.m_nPixPerInch100 = 9600;
  QImage image(200, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  plat::DC dc(&painter, 96, 96);
  // Sets both the region's reduction and the DC's mapping; no window is involved, only a painter
  // on an image.
  view.OnPrepareDC(&dc, nullptr);
  // A logical unit is normally a tenth of a millimetre, making 1000 units 100 mm. The reduction of
  // 2 halves the logical coordinates, and the mapping doubles them back to 200 mm.
  EXPECT_EQ(region.GetReduction(), 2);
  // 1000 logical units are 200 mm of screen: 756 pixels at 96 per inch.
  EXPECT_NEAR(dc.Map().LPtoDP(plat::Size{1000, 0}).cx, 200 / 25.4 * 96, 1);
  // The region's north-west corner is the window's origin.
  plat::Point nw{region.GetLogicalExtent().left, region.GetLogicalExtent().top};
  plat::LogicalToDevicePoint(nw, dc);
  EXPECT_EQ(nw, (plat::Point{0, 0}));
}

// ------------------------------------------------------------------ scrolling and rulers

TEST(MapViewScroll, RulerHoldsTheViewWhileTheThumbIsDragged) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();
  view->SetZoomScale(0.4);
  frame.RenderView();
  auto* area = static_cast<QAbstractScrollArea*>(view->GetWidget());
  QScrollBar* bar = area->horizontalScrollBar();
  // Makes sure the thumb position of 300 used below can be reached.
  ASSERT_GT(bar->maximum(), 300);
  CRulerBar* ruler = frame.HorzRuler();
  const double ppu = ruler->m_Range.pixelsPerUnit;
  ASSERT_GT(ppu, 0);

  // Through the bar itself: pressing and dragging the thumb, then letting go.
  bar->setSliderDown(true);
  bar->setSliderPosition(300);
  EXPECT_EQ(view->GetScrollPosition().x, 0);  // the view holds still
  EXPECT_EQ(ruler->m_nTracking, 2);
  // The ruler's offset is in its own units, hence the 300 pixels divided by its pixels per unit.
  EXPECT_NEAR(ruler->m_dOffset, 300 / ppu, 1e-9);
  bar->setSliderDown(false);
  EXPECT_EQ(view->GetScrollPosition().x, 300);
  EXPECT_EQ(ruler->m_nTracking, 0);
  EXPECT_EQ(ruler->m_dOffset, 0);

  // Without ruler tracking the thumb scrolls at once.
  view->m_bNoRulerTracking = 1;
  // Calls the handler directly with the code a drag sends; the view moves from 300 to 100 without
  // any release.
  view->OnHScroll(plat::SB_THUMBTRACK, 100);
  EXPECT_EQ(view->GetScrollPosition().x, 100);
  EXPECT_EQ(ruler->m_nTracking, 0);
}

TEST(MapViewScroll, ViewWithoutRulersScrollsDirectly) {
  CMapView view;
  CMapRegion region;
  region.SetRegion(0, 0, 10000, 10000);
  view.m_pMapRegion = &region;
  QWidget parent;
  view.Create(&parent);
  parent.resize(300, 300);
  view.GetWidget()->resize(300, 300);
  // A fixed scale set before OnInitialUpdate keeps the view out of fit mode. 10 km at 1:10000 is a
  // metre of map, so position 120 is well inside the scroll range of a 300-pixel window.
  view.m_nScale = 10000;
  view.OnInitialUpdate();
  EXPECT_EQ(view.GetHorzRuler(), nullptr);
  // A plain parent widget supplies no rulers, so the thumb scrolls at once even though
  // m_bNoRulerTracking was not set.
  view.OnVScroll(plat::SB_THUMBTRACK, 120);
  EXPECT_EQ(view.GetScrollPosition().y, 120);
}

// ------------------------------------------------------------------ paint messages

class ComplainingView : public qvtest::MarkerView {
public:
  void OnDraw(plat::DC* dc) override {
    // Complains in the first paint only, so a later paint shows whether an old message is
    // repeated.
    if (m_bComplain) {
      m_bComplain = false;
      PostPaintMessage("The region and the background map represent different areas");
      PostPaintMessage("The region and the background map represent different areas");
      // Sampled while the paint is still running; it has to be 0 because messages are held back
      // until the paint ends.
      m_nShownDuringPaint = static_cast<int>(m_pScript->Messages().size());
    }
    qvtest::MarkerView::OnDraw(dc);
  }
  bool m_bComplain = true;
  // -1 means no paint has happened, which keeps it distinct from a paint that showed nothing.
  int m_nShownDuringPaint = -1;
  plat::ScriptedMessageService* m_pScript = nullptr;
};

TEST(MapViewPaint, MessagesRaisedInAPaintAreShownOnceAfterIt) {
  plat::ScopedScriptedMessages script;
  qvtest::TestFrame frame(400, 300, [&] {
    auto v = std::make_unique<ComplainingView>();
    // Set inside the factory because OnDraw dereferences it, and the frame could paint the view as
    // soon as it has it.
    v->m_pScript = &*script;
    return v;
  });
  auto* view = static_cast<ComplainingView*>(frame.View());
  frame.RenderView();
  EXPECT_EQ(view->m_nShownDuringPaint, 0);
  // The text was posted twice in one paint, but equal pending messages are shown once.
  ASSERT_EQ(script->Messages().size(), 1u);
  EXPECT_EQ(script->Messages()[0].text,
            "The region and the background map represent different areas");
  frame.RenderView();
  EXPECT_EQ(script->Messages().size(), 1u);
  EXPECT_FALSE(view->HasPaintMessages());
  // Outside a paint they wait for the event loop, or are shown on request.
  view->PostPaintMessage("Later");
  EXPECT_EQ(script->Messages().size(), 1u);
  // Returns whether anything was shown: true for the waiting message, false on the next call with
  // none left.
  EXPECT_TRUE(view->ShowPaintMessages());
  EXPECT_EQ(script->Messages().size(), 2u);
  EXPECT_FALSE(view->ShowPaintMessages());
}

}  // namespace

namespace {

// The active modal dialog's window, for scripting it.
QDialog* ActiveDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

TEST(MapViewCommands, DialogsTakeTheirValuesBackOnOk) {
  qvtest::TestFrame frame(640, 480);
  CMapView* view = frame.View();

  // Zoom: shown as a percentage of the base scale; 0 goes back to fit mode.
  view->SetZoomScale(0.4);
  // Queued before ZoomWithDialog, which blocks until the dialog closes; the timer then fires
  // inside the dialog's own event loop. Queued afterwards it would never be reached.
  QTimer::singleShot(0, [] {
    QDialog* d = ActiveDialog();
    ASSERT_NE(d, nullptr);
    auto* edit = d->findChild<QLineEdit*>();
    // 1:25000 against the base of 1:10000 is 40%. The 200% entered next gives 10000 / 2 = 5000.
    EXPECT_EQ(edit->text(), "40%");
    edit->setText("200%");
    d->accept();
  });
  view->ZoomWithDialog();
  EXPECT_EQ(view->m_nScale, 5000);
  QTimer::singleShot(0, [] {
    ActiveDialog()->findChild<QLineEdit*>()->setText("0");
    ActiveDialog()->accept();
  });
  view->ZoomWithDialog();
  EXPECT_LT(view->m_nScale, 0);

  // Grid mode 3 asks for the spacing.
  QTimer::singleShot(0, [] {
    QDialog* d = ActiveDialog();
    ASSERT_NE(d, nullptr);
    auto edits = d->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    edits[0]->setText("3");
    // Ticks the box for a minor spacing of the user's own, seen afterwards in m_bUserMinorGrid,
    // before that spacing is typed in.
    d->findChild<QCheckBox*>()->click();
    edits[1]->setText("750");
    d->accept();
  });
  view->SetGridMode(3);
  EXPECT_EQ(view->m_nGridMode, 3);
  EXPECT_EQ(view->m_nGridKm, 3);
  EXPECT_EQ(view->m_nGridMm, 750);
  EXPECT_EQ(view->m_bUserMinorGrid, 1);
  // Even an out-of-range mode opens the spacing dialog while mode 3 is in force, so an answer must
  // be waiting or the call would block.
  QTimer::singleShot(0, [] { ActiveDialog()->reject(); });
  view->SetGridMode(9);  // out of range: stays 3, asks again; cancelled keeps the values
  EXPECT_EQ(view->m_nGridMode, 3);
  EXPECT_EQ(view->m_nGridKm, 3);
  // Mode 1 asks nothing, so no timer is queued for it.
  view->SetGridMode(1);
  EXPECT_EQ(view->m_nGridMode, 1);

  // Grid labels: the font chosen becomes the view's own font in use.
  plat::LogFont other = CMapView::DefaultGridFont();
  // Starts from a font outside the view, to show that OK brings the pointer back to the view's own
  // m_GridFont.
  view->m_pGridFont = &other;
  QTimer::singleShot(0, [] {
    QDialog* d = ActiveDialog();
    // The radio buttons follow the label modes in order, so the one at index 2 gives m_nGridLabel
    // 2.
    d->findChildren<QRadioButton*>()[2]->setChecked(true);
    d->findChild<QLineEdit*>()->setText("5");
    d->accept();
  });
  view->EditGridLabels();
  EXPECT_EQ(view->m_nGridLabel, 2);
  EXPECT_EQ(view->m_nGridLabelKm, 5);
  EXPECT_EQ(view->m_pGridFont, &view->m_GridFont);

  // Plane of a four-dimensional grid.
  const int32_t sizes[] = {10, 10, 3, 4};
  // Planes are numbered with the third axis running fastest: 7 is 1 + 2 * 3, position 1 on the
  // axis of 3 and position 2 on the axis of 4.
  int32_t plane = 7;
  QTimer::singleShot(0, [] {
    QDialog* d = ActiveDialog();
    // Entry 0 picks the third axis, and the 2 typed next is its new position. The fourth axis
    // stays at 2, so the result is 2 + 2 * 3 = 8.
    d->findChild<QComboBox*>()->setCurrentIndex(0);
    d->findChild<QLineEdit*>()->setText("2");
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == "Select Point") b->click();
    d->accept();
  });
  // The plane is passed by reference and updated on OK; 4 is the number of entries in sizes.
  view->RunPlaneDialog(plane, 4, sizes);
  EXPECT_EQ(plane, 8);
}

}  // namespace
