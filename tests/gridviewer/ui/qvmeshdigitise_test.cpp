// Digitising over the grid viewer's map, offscreen: the toolbar's Digitise and the new
// file's settings, contours captured by real clicks and stored by the digitise menu,
// the file the Exit writes read back, the menu's states, and a failed write that keeps
// the set for the next Exit.
#include "foundation/errors/errorlist.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "gridviewer/digitising.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/gridviewer/ui/toolsframe.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using qvtest::ToolsFrame;
using View = CQvMeshGridView;

// 11 x 11 heights of 50 m at 100 m spacing from (500000, 6000000).
std::string FlatGrid(const qvtest::TempDir& dir) {
  // The points span 1000 m each way, up to (501000, 6001000). With a single height throughout, the
  // grid itself has no slope to contour.
  qvtest::GridShape shape;
  shape.x0 = 500000;
  shape.y0 = 6000000;
  shape.dx = shape.dy = 100;
  return qvtest::MakeGrid<int16_t>(dir / "flat.gth", shape,
                                   std::vector<std::vector<int16_t>>(11, std::vector<int16_t>(11, 50)));
}

// The base class builds the frame before dir and the constructor body run, so the document can be
// opened here. A constructor cannot use ASSERT_TRUE, which returns from the function, hence
// EXPECT_TRUE.
struct Digitising : ToolsFrame {
  qvtest::TempDir dir;
  Digitising() { EXPECT_TRUE(Doc().OnOpenDocument(FlatGrid(dir))); }
  // Clicks a map position; the point stored is within a pixel of it.
  void ClickAt(double east, double north) { Press(PixelOf(east, north)); }
  // Refers to the view's own set, so a reference taken once goes on showing later changes.
  const CMapConList& Set() { return View().DigitisedSet(); }
  double MetresPerPixel() {
    // Metres per map unit times map units per inch, divided by pixels per inch, leaves metres per
    // pixel. At 254 pixels per inch a pixel would equal one map unit.
    return View().m_pMapRegion->GetMetresPerUnit() * 254.0 / View().m_nPixPerInch;
  }
};

// Compared as a whole, line breaks included, with the message shown when digitising starts.
const char* const kInstructions =
    "You are now in digitising mode.\n\n"
    "Click on the right button to show the digitising menu,\n"
    "which allows you to start, end and close contours.\n"
    "Use the same menu to exit from digitising mode.\n\n"
    "The status bar shows the coordinates of the last point.\n";

TEST(MeshDigitise, ANewFileTakesTheDialogsSettings) {
  plat::ScopedScriptedMessages messages;
  Digitising f;
  View& v = f.View();
  const CMapRegion& region = *v.m_pMapRegion;
  const std::string path = f.dir / "fields.ctr";
  v.m_bZoomMode = 1;  // Digitise turns the zoom tool off
  std::map<int, std::string> shown;
  {
    // Scripted file answers last for this block, which is as long as the dialog needs them.
    plat::ScopedScriptedFileChoice choice;
    choice->QueueAnswer(std::optional<std::string>(path));
    // Registered before the trigger, which blocks while the dialog is open. The captured locals
    // stay valid because the dialog has closed by the time trigger() returns.
    qvtest::WhenModal([&](QWidget* w) {
      ASSERT_NE(w, nullptr);
      // Controls are found by object name, which is the control number as text. The texts are read
      // before the fields below are changed, so shown holds the dialog's starting values.
      for (int id : {2043, 2044, 2045, 2042, 2046, 2047, 2052})
        shown[id] = w->findChild<QLineEdit*>(QString::number(id))->text().toStdString();
      w->findChild<QAbstractButton*>("2049")->setChecked(true);
      qvtest::SetField(w, 2052, "0.05");
      qvtest::SetField(w, 2053, "Fields by the river");
      // This click opens the file choice, which returns the queued path. It has to come before OK,
      // which closes the dialog.
      w->findChild<QPushButton*>("2041")->click();
      qvtest::ClickOk(w);
    });
    f.frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  }
  // The dialog started at the view's map region, origin 0, default 0.
  EXPECT_EQ(shown[2043], std::to_string(region.GetXMin()));
  // The region's limits sit in the fields as west 2043, south 2044, east 2045 and north 2042, so
  // the numbers do not follow the order of the sides.
  EXPECT_EQ(shown[2044], std::to_string(region.GetYMin()));
  EXPECT_EQ(shown[2045], std::to_string(region.GetXMax()));
  EXPECT_EQ(shown[2042], std::to_string(region.GetYMax()));
  EXPECT_EQ(shown[2046], "0");
  EXPECT_EQ(shown[2047], "0");
  EXPECT_EQ(shown[2052], "0");

  EXPECT_EQ(messages->Texts(), std::vector<std::string>{kInstructions});
  EXPECT_EQ(v.m_bDigitising, 1);
  EXPECT_EQ(v.m_bDigitisedShown, 1);
  EXPECT_EQ(v.m_bZoomMode, 0);
  EXPECT_EQ(v.m_nDigitiseKind, dkRoughness);
  EXPECT_EQ(v.DigitisedPath(), path);
  const CMapConList& set = f.Set();
  // The data type follows the kind chosen: dkRoughness gives 2 here, while the later tests read
  // back 1 for dkHeight and 4 for dkBoundary.
  EXPECT_EQ(set.m_nDataType, 2);
  EXPECT_EQ(set.m_nContourType, 3);
  EXPECT_EQ(set.m_nDefaultType, 100);
  // The tolerance admits a default held in single precision, where 0.05 is off by less than 1e-9.
  EXPECT_NEAR(set.m_dDefaultValue, 0.05, 1e-7);
  EXPECT_EQ(set.m_strTitle, "Fields by the river");
  EXPECT_EQ(set.m_nWest, region.GetXMin());
  EXPECT_EQ(set.m_nNorth, region.GetYMax());
  EXPECT_EQ(set.m_nOriginEasting, 0);
  EXPECT_EQ(f.Viewport()->cursor().shape(), Qt::CrossCursor);
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_DIGITISE)->isChecked());
  EXPECT_FALSE(f.frame.Command(CQvMeshFrame::ID_FILE_OPEN)->isEnabled());

  // Digitise again only says how to finish.
  messages->Clear();
  // No dialog handler is registered for this second trigger: the command is expected to show its
  // message and leave the running session alone.
  f.frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Click the right button and select exit to finish"});
  EXPECT_EQ(v.m_bDigitising, 1);
}

TEST(MeshDigitise, CancellingTheNewFileLeavesDigitisingOff) {
  plat::ScopedScriptedMessages messages;
  Digitising f;
  // The handler does nothing to the dialog, and the helper then cancels it.
  qvtest::WhenModal([](QWidget*) {});  // left open: cancelled
  f.frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  EXPECT_EQ(f.View().m_bDigitising, 0);
  EXPECT_TRUE(messages->Texts().empty());
  // A checkable action flips its mark when triggered, so the mark has to be cleared again after a
  // cancel.
  EXPECT_FALSE(f.frame.Command(CQvMeshFrame::ID_DIGITISE)->isChecked());
}

// Follows a set from clicks to file: a closed contour, an open line and an empty capture are made,
// the drawing is checked, and the file is compared with the set still in memory.
TEST(MeshDigitise, ClicksMakeContoursAndExitWritesThem) {
  plat::ScopedScriptedMessages messages;
  Digitising f;
  View& v = f.View();
  const std::string path = f.dir / "ridge.cth";
  f.EnterDigitising(dkHeight, path, "12");
  f.NewContour("125.5");
  ASSERT_EQ(v.m_bCapturing, 1);
  // 125.5 is exact in binary, so the typed level can be compared without a tolerance.
  EXPECT_EQ(v.m_dLevel, 125.5);

  // A click lands on a whole pixel, so a stored point may differ from the position asked for by up
  // to one pixel's worth of metres.
  const double tol = f.MetresPerPixel();
  const double triangle[][2] = {{500200, 6000200}, {500800, 6000200}, {500500, 6000800}};
  for (const auto& p : triangle) f.ClickAt(p[0], p[1]);
  const CDigitisedPoints& pts = v.CapturedPoints();
  ASSERT_EQ(pts.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(pts.East(i), triangle[i][0], tol) << i;
    EXPECT_NEAR(pts.North(i), triangle[i][1], tol) << i;
    EXPECT_EQ(pts.East(i), std::round(pts.East(i)));  // whole metres
  }
  // The status shows the last point, and mouse moves leave it.
  char last[96];
  // Built from the stored point and not from the triangle, as the two may differ by a pixel. A
  // last point of (500500, 6000800) gives "East  500500,  North  6000800".
  std::snprintf(last, sizeof last, "East  %ld,  North  %ld", std::lround(pts.East(2)),
                std::lround(pts.North(2)));
  EXPECT_EQ(f.Pane(2), last);
  f.MoveTo(f.PixelOf(500100, 6000900));
  EXPECT_EQ(f.Pane(2), last);

  // Close stores four points, the last the first again.
  f.StoreContour(View::ID_CLOSE_CONTOUR);
  EXPECT_EQ(v.m_bCapturing, 0);
  ASSERT_EQ(f.Set().GetCount(), 1);
  const CMapContour& closed = *f.Set().GetContour(0);
  // Three clicks plus the repeated first point make 4. The assertion also guards the use of index
  // 3 below.
  ASSERT_EQ(closed.m_nPoints, 4);
  EXPECT_EQ(closed.m_Eastings[3], closed.m_Eastings[0]);
  EXPECT_EQ(closed.m_Northings[3], closed.m_Northings[0]);
  EXPECT_EQ(closed.m_dValue, 125.5);

  // End stores an open line; Close without a point stores nothing.
  f.NewContour("130");
  f.ClickAt(500100, 6000500);
  f.ClickAt(500900, 6000500);
  f.StoreContour(View::ID_END_CONTOUR);
  // This contour gets no click, so Close drops it and the count stays at 2. The capture must end
  // all the same, because Exit is disabled while a contour is open and is needed further down.
  f.NewContour("140");
  f.StoreContour(View::ID_CLOSE_CONTOUR);
  ASSERT_EQ(f.Set().GetCount(), 2);
  EXPECT_EQ(f.Set().GetContour(1)->m_nPoints, 2);

  // The view draws the stored contours in the contour colour over the grid.
  v.m_pContourControl->m_crLineColour = plat::Rgb(255, 0, 255);
  // The 32-bit RGB format gives opaque pixels that compare exactly with qRgb.
  const QImage image = v.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const CMapContour& line = *f.Set().GetContour(1);
  const QPoint a = f.PixelOf(line.m_Eastings[0], line.m_Northings[0]);
  const QPoint b = f.PixelOf(line.m_Eastings[1], line.m_Northings[1]);
  // Both clicks had the same northing, so the line should be horizontal. The samples below are
  // taken along one pixel row and rely on this.
  ASSERT_EQ(a.y(), b.y());
  // PixelOf gives viewport positions while the image covers the whole widget, so each sample is
  // shifted by the viewport's place in it.
  const QPoint offset = f.Viewport()->mapTo(v.GetWidget(), QPoint(0, 0));
  for (int x : {a.x() + 5, (a.x() + b.x()) / 2, b.x() - 5})
    EXPECT_EQ(image.pixel(QPoint(x, a.y()) + offset), qRgb(255, 0, 255)) << x;
  // Three pixels above the line the colour must be gone, which tells a thin line from a filled
  // area.
  EXPECT_NE(image.pixel(QPoint((a.x() + b.x()) / 2, a.y() - 3) + offset), qRgb(255, 0, 255));

  messages->Clear();
  v.OnDigitiseCommand(View::ID_EXIT_DIGITISING);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(v.m_bDigitising, 0);
  EXPECT_EQ(f.Set().GetCount(), 2);  // kept for showing and adding to
  EXPECT_NE(f.Viewport()->cursor().shape(), Qt::CrossCursor);

  CMapConList back;
  // The contour type is given to the list before it reads the file; the result of ReadFile is the
  // number of contours read.
  back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(path, CMapConList::fmtOwn, false, -1, -1), 2) << back.GetErrorText();
  EXPECT_EQ(back.m_nDataType, 1);
  EXPECT_EQ(back.m_nContourType, 1);
  EXPECT_EQ(back.m_dDefaultValue, 12);
  // The file must keep the order of the set, since contours are compared index by index. Levels
  // must match exactly and coordinates to within 0.01 m.
  for (int i = 0; i < 2; ++i) {
    const CMapContour& want = *f.Set().GetContour(size_t(i));
    const CMapContour& got = *back.GetContour(size_t(i));
    EXPECT_EQ(got.m_dValue, want.m_dValue);
    ASSERT_EQ(got.m_Eastings.size(), want.m_Eastings.size());
    for (size_t k = 0; k < want.m_Eastings.size(); ++k) {
      EXPECT_NEAR(got.m_Eastings[k], want.m_Eastings[k], 0.01);
      EXPECT_NEAR(got.m_Northings[k], want.m_Northings[k], 0.01);
    }
  }
}

TEST(MeshDigitise, TheMenuFollowsTheCaptureAndTheKind) {
  plat::ScopedScriptedMessages messages;
  Digitising f;
  View& v = f.View();
  // The menu as the right button opens it.
  std::vector<std::pair<std::string, bool>> items;
  bool openFlag = false;
  // Runs while the menu is open, so openFlag records the view's flag at that moment. Once the
  // press returns, the menu has closed and the flag must be 0 again.
  auto look = [&](QMenu* menu) {
    items.clear();
    openFlag = v.m_bPopupOpen != 0;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) items.emplace_back(a->text().toStdString(), a->isEnabled());
  };
  f.EnterDigitising(dkHeight, f.dir / "h.cth");
  // With an empty item text the menu is inspected and nothing is picked. The helper is registered
  // anew before each press that opens a menu.
  qvtest::WhenPopup({}, look);
  f.Press(f.PixelOf(500500, 6000500), Qt::RightButton);
  using Items = std::vector<std::pair<std::string, bool>>;
  EXPECT_TRUE(openFlag);
  EXPECT_EQ(v.m_bPopupOpen, 0);
  EXPECT_EQ(items, (Items{{"&New contour...", true},
                          {"&End and save contour", false},
                          {"&Close and save contour (form polygon)", false},
                          {"Zoom In", true},
                          {"Zoom Out", true},
                          {"E&xit  (end digitising, save file)", true}}));
  f.NewContour("10");
  qvtest::WhenPopup({}, look);
  f.Press(f.PixelOf(500500, 6000500), Qt::RightButton);
  EXPECT_EQ(items, (Items{{"&New contour...", false},
                          {"&End and save contour", true},
                          {"&Close and save contour (form polygon)", true},
                          {"Zoom In", true},
                          {"Zoom Out", true},
                          {"E&xit  (end digitising, save file)", false}}));
  // Without an open contour a left click opens the menu too.
  f.StoreContour(View::ID_END_CONTOUR);
  // Emptied first, so the 6 items counted below can come only from the menu this left click opens.
  // The click must not be stored as a point either.
  items.clear();
  qvtest::WhenPopup({}, look);
  f.Press(f.PixelOf(500500, 6000500));
  EXPECT_EQ(items.size(), 6u);
  EXPECT_EQ(v.CapturedPoints().Count(), 0);

  // By kind and state, as the menu greys them; a greyed command does nothing.
  const struct {
    int kind;
    bool capturing;
    bool newContour, end, close, exit;
  } states[] = {
      {dkHeight, false, true, false, false, true},     {dkHeight, true, false, true, true, false},
      {dkRoughness, true, false, false, true, false},  {dkFeature, true, false, true, true, false},
      {dkBoundary, true, false, true, true, false},    {dkRoughness, false, true, false, false, true},
  };
  // The kind and the capture flag are set directly, without digitising anything. While capturing,
  // dkRoughness allows Close but not End, whereas the other three kinds allow both; New and Exit
  // need the capture to be over.
  for (const auto& s : states) {
    SCOPED_TRACE(std::to_string(s.kind) + (s.capturing ? " capturing" : ""));
    v.m_nDigitiseKind = s.kind;
    v.m_bCapturing = s.capturing;
    EXPECT_EQ(v.IsDigitiseCommandEnabled(View::ID_NEW_CONTOUR), s.newContour);
    EXPECT_EQ(v.IsDigitiseCommandEnabled(View::ID_END_CONTOUR), s.end);
    EXPECT_EQ(v.IsDigitiseCommandEnabled(View::ID_CLOSE_CONTOUR), s.close);
    EXPECT_EQ(v.IsDigitiseCommandEnabled(View::ID_EXIT_DIGITISING), s.exit);
  }
  v.m_nDigitiseKind = dkRoughness;
  v.m_bCapturing = 1;
  // Sent straight to the view, past the greyed menu item: the handler must check the state itself,
  // return false and leave the capture running.
  EXPECT_FALSE(v.OnDigitiseCommand(View::ID_END_CONTOUR));
  EXPECT_EQ(v.m_bCapturing, 1);

  // The zoom items zoom at the point where the menu opened.
  v.m_bCapturing = 0;
  // The scale is compared by magnitude, so its sign does not matter; zooming in makes the
  // magnitude smaller.
  const int32_t before = std::abs(v.m_nScale);
  qvtest::WhenPopup("Zoom In");
  f.Press(f.PixelOf(500300, 6000300), Qt::RightButton);
  EXPECT_LT(std::abs(v.m_nScale), before);
}

TEST(MeshDigitise, RoughnessLevelsMustBeAboveZero) {
  plat::ScopedScriptedMessages messages;
  Digitising f;
  f.EnterDigitising(dkRoughness, f.dir / "r.ctr", "0.03");
  // Drops the message shown on entering digitising, so the list compared below holds the refusal
  // alone.
  messages->Clear();
  f.NewContour("0");  // refused; the dialog left open is cancelled
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Level must be greater than 0"});
  EXPECT_EQ(f.View().m_bCapturing, 0);
  f.NewContour("0.4");
  EXPECT_EQ(f.View().m_bCapturing, 1);
  // 0.4 has no exact binary form, so the level is compared as a float, with the few units of
  // rounding that EXPECT_FLOAT_EQ permits.
  EXPECT_FLOAT_EQ(static_cast<float>(f.View().m_dLevel), 0.4f);
}

TEST(MeshDigitise, AFailedWriteIsReportedAndTheNextExitWritesTheSetAgain) {
  plat::ScopedScriptedMessages messages;
  // The error texts, as the program loads them at start.
  qv::GlobalVars& vars = GetGlobalVars();
  const std::string savedFolder = vars.GetFolder("QVExe");
  // The error file is looked up through this global folder, which is redirected just for the load
  // and then restored. The search for "path is invalid" below depends on the loaded texts.
  vars.SetFolder("QVExe", qvtest::ProgramFolder());
  LoadErrorNumberFile();
  vars.SetFolder("QVExe", savedFolder);
  Digitising f;
  View& v = f.View();
  // Only the name is formed here; the folder is left uncreated so that the first write fails.
  const std::string folder = f.dir / "later";
  const std::string path = folder + "/edge.ctb";
  f.EnterDigitising(dkBoundary, path, "-5");
  f.NewContour("3");
  f.ClickAt(500200, 6000200);
  f.ClickAt(500400, 6000600);
  f.StoreContour(View::ID_END_CONTOUR);
  messages->Clear();
  v.OnDigitiseCommand(View::ID_EXIT_DIGITISING);
  ASSERT_EQ(messages->Texts().size(), 1u);
  const std::string report = messages->Texts()[0];
  EXPECT_EQ(report.rfind("The digitised data could not be written to " + path + "\n\n", 0), 0u)
      << report;
  // The writer's own error follows: the folder does not exist.
  EXPECT_NE(report.find("path is invalid"), std::string::npos) << report;
  // The failure still ends digitising, but the contour stays in the set, and the second half of
  // the test relies on that.
  EXPECT_EQ(v.m_bDigitising, 0);
  EXPECT_EQ(f.Set().GetCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(path));

  // Once the folder exists, digitising on with the same file writes what was kept.
  std::filesystem::create_directory(folder);
  messages->Clear();
  // Queued for the question the trigger asks. After Yes, digitising goes on with the stored path
  // and set, with no settings dialog to answer.
  messages->QueueAnswer(plat::IdYes);
  f.frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Some digitised data is already stored.\n\n"
                                     "Do you want to add more contours to the same file?"});
  ASSERT_EQ(v.m_bDigitising, 1);
  messages->Clear();
  // Nothing was added in this session, yet Exit writes the file, because the set still holds the
  // contour kept from the failed attempt.
  v.OnDigitiseCommand(View::ID_EXIT_DIGITISING);
  EXPECT_TRUE(messages->Texts().empty());
  CMapConList back;
  back.m_nContourType = 3;
  ASSERT_EQ(back.ReadFile(path, CMapConList::fmtOwn, false, -1, -1), 1) << back.GetErrorText();
  // The kind, and the default of -5 given at the first entry, must survive the failed write and
  // the second session.
  EXPECT_EQ(back.m_nDataType, 4);
  EXPECT_EQ(back.m_dDefaultValue, -5);
}

TEST(MeshDigitise, MoreRunsAddToTheSameFileOrStartANewOne) {
  plat::ScopedScriptedMessages messages;
  Digitising f;
  View& v = f.View();
  // Digitises one north-south line of two points and leaves digitising, which writes the file.
  // Digitising must already be on when it is called.
  auto contour = [&](const char* level, double east) {
    f.NewContour(level);
    f.ClickAt(east, 6000200);
    f.ClickAt(east, 6000800);
    f.StoreContour(View::ID_END_CONTOUR);
    v.OnDigitiseCommand(View::ID_EXIT_DIGITISING);
  };
  // Reads into a fresh list on each call, so the count comes from the file and not from the view's
  // set.
  auto count = [](const std::string& path) {
    CMapConList back;
    back.m_nContourType = 1;
    return back.ReadFile(path, CMapConList::fmtOwn, false, -1, -1);
  };
  const std::string first = f.dir / "first.cth", second = f.dir / "second.cth";

  // Exit with nothing digitised writes nothing.
  f.EnterDigitising(dkHeight, first);
  messages->Clear();
  v.OnDigitiseCommand(View::ID_EXIT_DIGITISING);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"There are no contours. A new file has not been created."});
  EXPECT_FALSE(std::filesystem::exists(first));

  // No answer is queued here: after an exit with an empty set there is nothing stored to ask
  // about.
  f.EnterDigitising(dkHeight, first);
  contour("10", 500200);
  EXPECT_EQ(count(first), 1);
  // Yes: the same file, all of them rewritten.
  messages->QueueAnswer(plat::IdYes);
  f.frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  // The kept contour and the new one make 2 in the file.
  contour("20", 500400);
  EXPECT_EQ(count(first), 2);
  // Cancel: nothing starts.
  messages->QueueAnswer(plat::IdCancel);
  f.frame.Command(CQvMeshFrame::ID_DIGITISE)->trigger();
  EXPECT_EQ(v.m_bDigitising, 0);
  // Cancel must leave the set in memory as it was, with both contours.
  EXPECT_EQ(f.Set().GetCount(), 2);
  // No: a new file from an empty set.
  messages->QueueAnswer(plat::IdNo);
  // The queued No answers the question about the stored data, after which the settings for the
  // second file are filled in as for a first run.
  f.EnterDigitising(dkHeight, second);
  EXPECT_EQ(v.DigitisedPath(), second);
  EXPECT_EQ(f.Set().GetCount(), 0);
  contour("30", 500600);
  EXPECT_EQ(count(second), 1);
  // Starting the second file must not touch the first, which still holds its two contours.
  EXPECT_EQ(count(first), 2);
}

TEST(MeshDigitise, TheCursorFollowsZoomModeAndDigitising) {
  Digitising f;
  View& v = f.View();
  struct Case {
    int32_t zoom, digitising;
    Qt::CursorShape shape;
  } cases[] = {{1, 0, Qt::BitmapCursor}, {0, 1, Qt::CrossCursor}, {0, 0, Qt::ArrowCursor}};
  // The flags are set by hand and OnSetCursor is called directly, so no mouse event is involved.
  // The zoom cursor is a bitmap and is also checked for its hot spot, at (11, 11).
  for (const Case& c : cases) {
    v.m_bZoomMode = c.zoom;
    v.m_bDigitising = c.digitising;
    ASSERT_TRUE(v.OnSetCursor());
    EXPECT_EQ(f.Viewport()->cursor().shape(), c.shape) << c.zoom << c.digitising;
    if (c.shape == Qt::BitmapCursor) EXPECT_EQ(f.Viewport()->cursor().hotSpot(), QPoint(11, 11));
  }
  // Both flags are cleared before the fixture closes the frame, since no digitising session was
  // really started.
  v.m_bZoomMode = v.m_bDigitising = 0;
}

}  // namespace
