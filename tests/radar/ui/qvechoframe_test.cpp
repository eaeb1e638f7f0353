// The radar window over the calculated sample run: the commands and their enabling, the
// busy guard while calculating, the toggles and zooms, and the legend's place kept inside
// the map and written to the results' copy of the run.
#include "radar/ui/qvechoframe.h"

#include "radar/radardata.h"
#include "radar/ui/qvechoapp.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/qvechoview.h"
#include "radar/ui/radarcommandids.h"

#include "datadocs/project/qvproject.h"
#include "foundation/automation/docautomation.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "mapview/ui/section/sectiondlg.h"
#include "mapview/ui/asklegendexport.h"
#include "mapview/ui/rulerbar.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "tests/radar/ui/radarwindowfixture.h"
#include "tests/support/helpmenus.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gdal.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RadarWindow : public RadarWindowFixture {
 protected:
  // Draws the view into an image of its client size, through the same preparation and drawing
  // calls, so that tests can compare whole pictures. Tests that read the legend's bitmap or
  // rectangle call this first.
  QImage Paint() {
    const plat::Rect client = View().GetClientRect();
    QImage image(client.right - client.left, client.bottom - client.top, QImage::Format_RGB32);
    // A new QImage has undefined pixels; unfilled, parts the view leaves alone could make two
    // equal pictures differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    View().OnPrepareDC(&dc, nullptr);
    View().OnDraw(&dc);
    return image;
  }

};

TEST(RadarWindowPlacement, ALeftHandScreenIsReadBackAndAWiderOneScaled) {
  plat::SetProfile("Kelmor Release 5", "QvEchoR5PlacementTest");
  // The fields with leading zeros must be read as decimal: 0100 is 100, not the octal 64.
  ASSERT_TRUE(plat::WriteProfileString("WINDOW SIZE", "Rect", "-1920 0100 -500 0900"));
  plat::WindowPlacement p;
  ASSERT_TRUE(plat::LoadWindowPlacement(p));
  EXPECT_EQ(p.left, -1920);
  EXPECT_EQ(p.top, 100);
  EXPECT_EQ(p.right, -500);
  EXPECT_EQ(p.bottom, 900);
  // Stored at 1920 pixels, restored at 1280.
  const plat::WindowPlacement stored{0, 0, 1200, 900, false, false, 1920};
  ASSERT_TRUE(plat::SaveWindowPlacement(stored));
  ASSERT_TRUE(plat::LoadWindowPlacement(p));
  // The factor is 1280 / 1920, and it applies to heights as well as widths: 1200 becomes 800 and
  // 900 becomes 600.
  const plat::WindowPlacement shown = plat::ScaledPlacement(p, 1280);
  EXPECT_EQ(shown.right, 800);
  EXPECT_EQ(shown.bottom, 600);
}

// Each picture is compared with the one just before it, not with the first, so every step has to
// change something visible.
TEST_F(RadarWindow, CalculatesThenEachToggleAndZoomRepaints) {
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->FindCommand("Radar Map")->isEnabled());
  EXPECT_FALSE(frame->FindCommand("&Stop Calculation")->isEnabled());
  Trigger("&Calculate Radar Ceilings");
  ASSERT_TRUE(View().AreResultsShown()) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  EXPECT_TRUE(plat::IsPlainFile(Doc().GetRunData().m_strRunCopyFile));
  CRadarData& run = Doc().GetRunData();
  // The run is given a circle and labels so that there is something for the switches to show; a
  // toggle with nothing to draw would leave the picture the same.
  run.NoOfCircles = 1;
  run.CircleRadius[0] = 1500;
  run.Label = 1;
  QImage last = Paint();
  // Radar Map stands first and last, so its second turn undoes the first and the zooms start with
  // the map as it was.
  for (const char* toggle : {"Radar Map", "Radar Markers", "&Circles", "&Legend", "Radar Map"}) {
    Trigger(toggle);
    EXPECT_TRUE(frame->FindCommand(toggle)->isCheckable());
    const QImage now = Paint();
    EXPECT_NE(now, last) << toggle;
    last = now;
  }
  // Kept to check that fitting, the last of the zooms, returns to exactly this scale after 200%
  // and 400%.
  const int32_t fitted = View().m_nScale;
  for (const char* zoom : {"200%", "400%", "&Fit to window"}) {
    Trigger(zoom);
    const QImage now = Paint();
    EXPECT_NE(now, last) << zoom;
    last = now;
  }
  EXPECT_EQ(View().m_nScale, fitted);
  // The streamed text is evaluated only when the check fails, and then there is at least one
  // message to index.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

// Scripted runs name the commands by their identifiers: every menu text has its own.
TEST_F(RadarWindow, EveryCommandAnswersToItsIdentifier) {
  EXPECT_EQ(SetRadarCommandIds(frame->Window()), std::vector<std::string>{});
  EXPECT_EQ(plat::FindCommandAction(frame->Window(), 32794),
            frame->FindCommand("&Calculate Radar Ceilings"));
  EXPECT_EQ(plat::FindCommandAction(frame->Window(), 32793), frame->FindCommand("&Map Scales"));
  // This one is looked up by number and checked by its text, so the pointer has to be asserted
  // before it is used.
  QAction* exit = plat::FindCommandAction(frame->Window(), 57665);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text().toStdString(), "E&xit");
}

TEST_F(RadarWindow, MapScalesShowAndHideBothRulersWhichTheViewFollows) {
  CRulerBar* horz = frame->HorzRuler();
  CRulerBar* vert = frame->VertRuler();
  ASSERT_NE(horz, nullptr);
  ASSERT_NE(vert, nullptr);
  // The lookup by identifier must give the very bars the frame holds, not just bars of the same
  // kind.
  EXPECT_EQ(FindRulerBar(frame->Window(), kHorzRulerId), horz);
  EXPECT_EQ(FindRulerBar(frame->Window(), kVertRulerId), vert);
  QAction* scales = frame->FindCommand("&Map Scales");
  ASSERT_NE(scales, nullptr);
  frame->UpdateCommandUI();
  EXPECT_TRUE(scales->isChecked());
  Trigger("&Map Scales");
  // Pending show and hide events are handled first; then UpdateCommandUI renews the check mark,
  // which is read only after that.
  QApplication::processEvents();
  frame->UpdateCommandUI();
  EXPECT_FALSE(scales->isChecked());
  EXPECT_FALSE(horz->UpdateVisibleCmd());
  EXPECT_FALSE(vert->UpdateVisibleCmd());
  Trigger("&Map Scales");
  QApplication::processEvents();
  frame->UpdateCommandUI();
  EXPECT_TRUE(scales->isChecked());
  EXPECT_TRUE(vert->UpdateVisibleCmd());
}

// A first calculation gives the results to keep. A second is started and stopped from within by a
// pump hook, and afterwards lattice, picture and marker switch are compared with those of the
// first.
TEST_F(RadarWindow, WhileCalculatingOnlyStopIsTakenAndTheEarlierResultsStay) {
  Trigger("&Calculate Radar Ceilings");
  ASSERT_TRUE(View().AreResultsShown());
  // A copy, not a reference: the second calculation goes through the same driver, so a reference
  // would compare the lattice with itself.
  const std::vector<int16_t> lattice = View().GetDriver().GetCalc().GetCeilings();
  const int32_t markers = View().m_bShowMarkers;
  const QImage shown = Paint();
  QImage during;
  // Inside the calculation's pumps: a display toggle is refused, Stop is asked and taken.
  bool tried = false, gateSave = true, gateActive = false;
  // The hook can be called many times and also outside a calculation; the two conditions let its
  // body run once, and only while the view is calculating. What it sees is stored in locals and
  // checked after the calculation has returned.
  const int hook = plat::AddPumpHook([&] {
    if (tried || !View().IsCalculating()) return;
    tried = true;
    during = Paint();  // the last frame stays on show
    // Automation may look at the run but not save or change it meanwhile.
    gateSave = CQvEchoView::RadarCallMayRun(CQvEchoR5Doc::kClassId, DISPID_SAVEDOCUMENT, {});
    gateActive = CQvEchoView::RadarCallMayRun(CQvEchoR5Doc::kClassId, DISPID_ISDOCACTIVE, {});
    // The enabling is renewed for the busy state before the commands are tried, as it would be in
    // the running window.
    frame->UpdateCommandUI();
    frame->FindCommand("Radar Markers")->trigger();
    // Stop asks for confirmation during its trigger() call, so the Yes has to be waiting already.
    messages->QueueAnswer(plat::IdYes);
    frame->FindCommand("&Stop Calculation")->trigger();
  });
  Trigger("&Calculate Radar Ceilings");
  // The hook refers to locals of this test, so it is removed before they go out of scope, and
  // before the assertion below, which could leave the function early.
  plat::RemovePumpHook(hook);
  ASSERT_TRUE(tried);
  EXPECT_EQ(during, shown);
  // Both flags started with the opposite of the value expected here, so a gate that was never
  // asked cannot pass.
  EXPECT_FALSE(gateSave);
  EXPECT_TRUE(gateActive);
  // The same save call is allowed again once the calculation has ended.
  EXPECT_TRUE(CQvEchoView::RadarCallMayRun(CQvEchoR5Doc::kClassId, DISPID_SAVEDOCUMENT, {}));
  EXPECT_EQ(View().m_bShowMarkers, markers);
  bool asked = false;
  for (const auto& t : messages->Texts())
    if (t == "Please confirm that you wish to stop the calculation.") asked = true;
  EXPECT_TRUE(asked);
  EXPECT_FALSE(plat::IsBusy());
  EXPECT_TRUE(View().AreResultsShown());
  EXPECT_EQ(View().GetDriver().GetCalc().GetCeilings(), lattice);
}

TEST_F(RadarWindow, ALegendDraggedPastTheEdgeComesBackAndRewritesTheCopy) {
  Trigger("&Calculate Radar Ceilings");
  CRadarData& run = Doc().GetRunData();
  run.LegendShow = 1;
  // The title holds a backslash and an n as two characters, not a line feed; the legend's layout
  // turns them into the break, hence two title lines below.
  run.Title = "Ceiling %C m\\nSample";
  Paint();
  CQvEchoLegend& legend = View().GetLegend();
  ASSERT_FALSE(legend.m_Bitmap.IsNull());
  EXPECT_EQ(legend.m_nTitleLines, 2);
  // Drop it far beyond the east edge.
  const plat::Rect before = legend.m_rect;
  // Stands in for the mouse: the rectangle is shifted in device pixels as a drag would leave it,
  // and OnLegendMoved is then given the place it had before.
  legend.m_rect.left += 5000;
  legend.m_rect.right += 5000;
  CRadarData copy(&app.GetProject());
  ASSERT_TRUE(copy.OnOpenDocument(run.m_strRunCopyFile));
  // Read from the file before the move, to show below that rewriting the copy keeps its version
  // number.
  const int16_t revision = copy.m_header.Version;
  View().OnLegendMoved(before);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_LT(run.LegendWest, run.East);
  EXPECT_GT(run.LegendWest, run.West);
  // The legend's right edge lies on the map's.
  Paint();
  const MapRect e = View().m_GridRegion.GetLogicalExtent();
  // Nothing is drawn on this image. The device context needs a painter, and only the mapping that
  // OnPrepareDC sets is wanted.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  View().OnPrepareDC(&dc, nullptr);
  // The map's right edge is taken to device pixels by the view's own mapping, as the legend's
  // rectangle is in pixels. Two pixels are allowed for rounding between the units.
  const plat::Point right = dc.Map().LPtoDP(plat::Point{e.right, e.top});
  EXPECT_NEAR(legend.m_rect.right, right.x, 2);
  // A second, fresh object reads the file, so the checks see what was written to disk and not the
  // run in memory.
  CRadarData rewritten(&app.GetProject());
  ASSERT_TRUE(rewritten.OnOpenDocument(run.m_strRunCopyFile));
  EXPECT_EQ(rewritten.LegendWest, run.LegendWest);
  EXPECT_EQ(rewritten.LegendNorth, run.LegendNorth);
  EXPECT_EQ(rewritten.m_header.Version, revision);
}

TEST_F(RadarWindow, PrintsIntoAPdfWithTheRunsHeaderTexts) {
  Trigger("&Calculate Radar Ceilings");
  // Set only after the calculation, so the page setup sheet must take the title from the open run
  // and not from the copy made for the results.
  Doc().GetRunData().Title = "Approach radars";
  const std::string pdf = dir / "run.pdf";
  EXPECT_EQ(frame->OnFilePrint(pdf), 1);
  EXPECT_GT(fs::file_size(pdf), 0u);
  qvdlg::CPageSetupSheet* sheet = app.GetPageSetupSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->m_strRunName, "SMP01");
  EXPECT_EQ(sheet->m_strRunTitle, "Approach radars");
  // The view's scale may carry a sign, while the sheet holds the plain number.
  EXPECT_EQ(sheet->m_nMapScale, std::abs(View().m_nScale));
}

TEST_F(RadarWindow, ExportsInFiveFormatsOpenInGdalWithTheLegendBeside) {
  Trigger("&Calculate Radar Ceilings");
  CRadarData& run = Doc().GetRunData();
  CQvEchoView& v = View();
  // Markers, circles, grid and frame are switched off so that the pixel tested below shows nothing
  // but its band's colour.
  v.m_bShowMarkers = 0;
  v.m_bShowCircles = 0;
  v.m_nGridMode = 0;
  v.m_bFrame = 0;
  v.m_nExportScale = 50000;
  v.m_dResolution = 20;  // pixels a centimetre
  // Metres to centimetres, to centimetres on the map, to pixels: 10000 m are 1000000 cm, 20 cm at
  // 1:50000 and 400 pixels. The integer division comes before the factor 20, so a part of a map
  // centimetre is dropped.
  const int32_t widthPx = (run.East - run.West) * 100 / 50000 * 20;
  const int32_t heightPx = (run.North - run.South) * 100 / 50000 * 20;
  v.m_nOutputWidthPixels = widthPx;
  v.m_nOutputHeightPixels = heightPx;
  run.LegendShow = 1;
  run.Title = "Ceilings";
  GDALAllRegister();
  for (const char* ext : {"png", "bmp", "tif", "jpg", "gif"}) {
    const std::string out = folder + "/map." + ext;
    const bool gif = std::string(ext) == "gif";
    ASSERT_TRUE(v.ExportMapTo(out, gif, true)) << ext;
    GDALDatasetH ds = GDALOpen(out.c_str(), GA_ReadOnly);
    ASSERT_NE(ds, nullptr) << ext;
    // GDAL's order: 0 and 3 are the top left corner, 1 is the pixel width and 5 the pixel height,
    // negative for an image with north at the top. Corner plus size times step therefore gives the
    // east and south edges.
    double gt[6];
    ASSERT_EQ(GDALGetGeoTransform(ds, gt), CE_None) << ext;
    const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
    EXPECT_EQ(w, widthPx) << ext;
    EXPECT_NEAR(gt[0], run.West, 1e-3) << ext;
    EXPECT_NEAR(gt[3], run.North, 1e-3) << ext;
    EXPECT_NEAR(gt[0] + w * gt[1], run.East, 1e-3) << ext;
    EXPECT_NEAR(gt[3] + h * gt[5], run.South, 1e-3) << ext;
    // The band colour at the lattice's middle node (lossless formats exactly).
    const CQvEchoCalc& calc = v.GetDriver().GetCalc();
    const int32_t col = calc.GetResultColumns() / 2, row = calc.GetResultRows() / 2;
    // The lattice counts in tenths of a metre and the bands in metres; the division drops the
    // rest, so 1239 becomes 123.
    const int32_t metres = calc.CeilingAt(col, row) / 10;
    int band = -1;
    // The search runs from the last band down and the first match wins. With bands 0 to 60 and 60
    // to 80, a ceiling of 60 belongs to the second. A band whose To is 0 is passed over.
    for (int b = run.NoOfCeilings - 1; b >= 0 && band < 0; --b)
      if (run.CeilingTo[b] > 0 && run.CeilingFrom[b] <= metres && metres <= run.CeilingTo[b])
        band = b;
    // A ceiling in no band is left unpainted, so white is expected.
    const uint32_t want = band < 0 ? 0xFFFFFF : run.GetCeilingDisplayColour(band);
    // The geotransform backwards, cut to the pixel that holds the node. At 25 m a pixel, a node
    // 1010 m east of the edge gives 40.4, so column 40. For rows both difference and step are
    // negative, and the quotient is positive.
    const int px = static_cast<int>((calc.GetResultEastings()[col] - gt[0]) / gt[1]);
    const int py = static_cast<int>((calc.GetResultNorthings()[row] - gt[3]) / gt[5]);
    uint8_t rgb[3] = {};
    if (GDALGetRasterCount(ds) >= 3) {
      for (int b = 0; b < 3; ++b)
        ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, b + 1), GF_Read, px, py, 1, 1, &rgb[b], 1, 1,
                               GDT_Byte, 0, 0),
                  CE_None);
    } else {
      // An image with fewer than three bands is read through its palette: the pixel is an index
      // and the colour table gives the red, green and blue.
      uint8_t index = 0;
      GDALRasterBandH band1 = GDALGetRasterBand(ds, 1);
      ASSERT_EQ(GDALRasterIO(band1, GF_Read, px, py, 1, 1, &index, 1, 1, GDT_Byte, 0, 0), CE_None);
      const GDALColorEntry* e = GDALGetColorEntry(GDALGetRasterColorTable(band1), index);
      rgb[0] = uint8_t(e->c1), rgb[1] = uint8_t(e->c2), rgb[2] = uint8_t(e->c3);
    }
    // JPEG changes colours when it compresses and GIF is limited to a palette, so both get some
    // room; the other formats must match exactly.
    const int tolerance = std::string(ext) == "jpg" || gif ? 24 : 0;
    // Red is in the lowest byte of the colour, green in the next and blue in the third: 0x0000FF
    // is pure red.
    EXPECT_NEAR(rgb[0], want & 0xFF, tolerance) << ext;
    EXPECT_NEAR(rgb[1], (want >> 8) & 0xFF, tolerance) << ext;
    EXPECT_NEAR(rgb[2], (want >> 16) & 0xFF, tolerance) << ext;
    GDALClose(ds);
  }
  // The legend's image with its world file: its top-left at Legend West and North.
  const std::string legend = qvdlg::LegendExportPath(folder + "/map.gif");
  EXPECT_EQ(legend, folder + "/mapLeg.gif");
  GDALDatasetH ds = GDALOpen((folder + "/mapLeg.png").c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  double gt[6];
  ASSERT_EQ(GDALGetGeoTransform(ds, gt), CE_None);
  EXPECT_NEAR(gt[0], run.LegendWest, 1e-3);
  EXPECT_NEAR(gt[3], run.LegendNorth, 1e-3);
  // Its pixels at the export's scale: 1:50000 at 50.8 pixels an inch.
  EXPECT_NEAR(gt[1], 50000 * 0.0254 / 51, 1e-6);
  GDALClose(ds);
  // Exporting must leave the run's own legend switch as it was set.
  EXPECT_EQ(run.LegendShow, 1);
}


}  // namespace

namespace {

TEST_F(RadarWindow, TheDistanceDragIsARubberBandLineReadOutDueWest) {
  Trigger("&Calculate Radar Ceilings");
  Trigger("Distance and angle");
  // The section has to exist before the drag, since its end points are read from it at the end.
  View().ShowSection();
  std::vector<std::string> positions;
  View().SetStatusSink([&](int pane, const std::string& text) {
    if (pane == 2) positions.push_back(text);
  });
  QWidget* s = static_cast<QAbstractScrollArea*>(View().GetWidget())->viewport();
  const plat::Point from{300, 200}, to{240, 200};
  // Qt takes ownership of a posted event and deletes it, hence the plain new. The event gives the
  // changed button and the buttons still held separately: a move changes none while the left is
  // held, and a release changes the left with none held.
  auto post = [s](QEvent::Type type, plat::Point p, Qt::MouseButton button, Qt::MouseButtons held) {
    QCoreApplication::postEvent(s, new QMouseEvent(type, QPointF(p.x, p.y),
                                                   QPointF(s->mapToGlobal(QPoint(p.x, p.y))), button,
                                                   held, Qt::NoModifier));
  };
  // The move and the release are queued before the button goes down, because OnLButtonDown follows
  // the drag itself and returns only when it has ended. Posted afterwards, they would come too
  // late.
  post(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  post(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  View().OnLButtonDown(from);
  ASSERT_FALSE(positions.empty());
  // The drag goes 60 pixels to the left at the same height, so due west: 270 degrees clockwise
  // from north.
  EXPECT_NE(positions.back().find("Angle  270.0"), std::string::npos) << positions.back();
  int64_t e0, n0, e1, n1;
  // The same two pixels are converted by the view, so the section's ends can be compared exactly,
  // without a tolerance.
  View().DeviceToMap(from, &e0, &n0);
  View().DeviceToMap(to, &e1, &n1);
  const qvdlg::CSectionDlg* section = View().GetSection();
  EXPECT_EQ(section->m_nX1, e0);
  EXPECT_EQ(section->m_nX2, e1);
  EXPECT_EQ(section->m_nY2, n1);
}

// The help names every command of the menus as the menus show it.
TEST_F(RadarWindow, TheHelpNamesEveryMenuCommand) {
  qvtest::ExpectMenusInHelp("qvecho", frame->Window());
}

}  // namespace
