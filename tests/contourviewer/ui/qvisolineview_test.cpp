// The contour viewer's view offscreen: a file opened through the document is read,
// framed and drawn; stepping, re-ordering, deleting, editing with the right button and
// the intersection check work on it with the commands enabled as the modes allow.
#include "contourviewer/ui/contourboundarydlg.h"
#include "contourviewer/ui/qvisolineview.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/frame.h"
#include "terrain/ui/qvfiletypedlg.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/levels/drawcontour.h"
#include "tests/contourviewer/ui/isolinefixture.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/configfolders.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DeviceOf;
using qvtest::IsolineFrame;
using qvtest::ScreenMapping;
using qvtest::ScopedDialogs;
using qvtest::WriteContours;
using F = CQvIsolineFrame;

// Three height contours: A at 10 m along north 200, B at 20 m along 500, C at 30 m along 800.
std::string ThreeContours(const qvtest::TempDir& dir) {
  return WriteContours(dir / "three.CTH", {{10, {100, 200, 500, 200, 900, 200}},
                                           {20, {100, 500, 500, 500, 900, 500}},
                                           {30, {100, 800, 500, 800, 900, 800}}});
}

std::vector<double> Levels(CQvIsolineView& v) {
  std::vector<double> out;
  for (int k = 0; k < v.Data().GetCount(); ++k) out.push_back(v.Data().GetContour(size_t(k))->m_dValue);
  return out;
}

TEST(IsolineView, OpenReadsTheFileAndFramesItsExtent) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(ThreeContours(dir)));
  EXPECT_EQ(f.Doc().GetTitle(), "three.CTH");
  EXPECT_TRUE(f.Doc().HasData());
  EXPECT_EQ(f.View().m_bHasData, 1);
  EXPECT_EQ(f.View().Data().GetCount(), 3);
  EXPECT_EQ(f.Doc().m_Region.GetXMin(), 0);
  EXPECT_EQ(f.Doc().m_Region.GetXMax(), 1000);
  EXPECT_EQ(f.Doc().m_Region.GetYMax(), 1000);
  EXPECT_TRUE(f.frame.Command(F::ID_FILE_CLOSE)->isEnabled());
  EXPECT_FALSE(f.frame.Command(F::ID_FILE_SAVE)->isEnabled());  // nothing changed yet
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(IsolineView, AnUnknownExtensionAsksTheFileTypeAndCancelLeavesTheDocumentEmpty) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  dialogs.Cancel();
  EXPECT_FALSE(f.Open(dir.Write("notes.txt", "some text\r\n")));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].find("CQVFileTypeDlg"), std::string::npos);
  EXPECT_FALSE(f.Doc().HasData());
  EXPECT_EQ(f.Doc().GetPathName(), "untitled");
  EXPECT_FALSE(f.frame.Command(F::ID_FILE_CLOSE)->isEnabled());
  EXPECT_TRUE(messages->Texts().empty());
}

// A cancelled choice of how to read the next file (the file type of an unknown extension,
// the representation of a shapefile) cancels the open: the open file stays open with its
// data and unsaved changes, after the save question the open asked first. A choice made
// is asked once and the file read by it.
TEST(IsolineView, ACancelledChoiceKeepsTheOpenFileAndAChoiceMadeIsAskedOnce) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  const std::string three = ThreeContours(dir);
  ASSERT_TRUE(f.Open(three));
  f.Doc().SetModifiedFlag(true);  // as any edit leaves it
  const struct {
    const char* file;
    const char* dialog;
  } cases[] = {{"notes.txt", "CQVFileTypeDlg"}, {"roads.shp", "CShapeEquateDlg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    messages->QueueAnswer(plat::IdNo);  // the changes need not be saved for the open
    dialogs.Cancel();
    const size_t shown = dialogs.Shown().size();
    const size_t said = messages->Texts().size();
    EXPECT_FALSE(f.Open(dir.Write(c.file, "some text\r\n")));
    ASSERT_EQ(dialogs.Shown().size(), shown + 1);
    EXPECT_NE(dialogs.Shown().back().find(c.dialog), std::string::npos);
    ASSERT_EQ(messages->Texts().size(), said + 1);
    EXPECT_EQ(messages->Texts().back().rfind("Save changes to ", 0), 0u);
    EXPECT_TRUE(f.Doc().HasData());
    EXPECT_TRUE(f.Doc().IsModified());
    EXPECT_EQ(f.Doc().GetContourPath(), three);
    EXPECT_EQ(f.Doc().GetTitle(), "three.CTH");
    EXPECT_TRUE(f.View().IsDataLoaded());
    EXPECT_EQ(Levels(f.View()), (std::vector<double>{10, 20, 30}));
    EXPECT_TRUE(f.frame.Command(F::ID_FILE_CLOSE)->isEnabled());
  }

  // Chosen as height contours: the file is read as one, the dialog shown once.
  const std::string own = WriteContours(dir / "two.dat", {{40, {100, 100, 900, 900}},
                                                          {50, {100, 900, 900, 100}}});
  f.Doc().SetModifiedFlag(false);
  dialogs.Ok<qvdlg::CQVFileTypeDlg>([](qvdlg::CQVFileTypeDlg& d) { d.m_Choices[0]->setChecked(true); });
  const size_t shown = dialogs.Shown().size();
  ASSERT_TRUE(f.Open(own));
  EXPECT_EQ(dialogs.Shown().size(), shown + 1);
  EXPECT_EQ(Levels(f.View()), (std::vector<double>{40, 50}));
  EXPECT_EQ(f.Doc().GetTitle(), "two.dat");
  EXPECT_TRUE(dialogs.AllAnswered());
}

// The drawing, checked against where the map's mapping puts the contour: a red line along
// north 500 across the window's middle, nothing red between the lines, and squares around
// the selected contour's points.
TEST(IsolineView, DrawsTheContoursAndMarksTheSelectedOne) {
  qvtest::TempDir dir;
  qvtest::ConfigFolders folders;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(ThreeContours(dir)));
  CQvIsolineView& v = f.View();
  v.m_nGridMode = 0;
  CContourControl& cc = *v.m_pContourControl;
  cc.m_bAllLevels = 1;
  cc.m_bLabels = 0;
  cc.m_crLineColour = plat::Rgb(255, 0, 0);
  auto grab = [&] { return v.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  auto redNear = [](const QImage& image, plat::Point p, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const QColor c(image.pixel(p.x + dx, p.y + dy));
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
      }
    return false;
  };
  const QImage plain = grab();
  const plat::Point west = DeviceOf(v, 100, 500), east = DeviceOf(v, 900, 500);
  const plat::Point middle{(west.x + east.x) / 2, west.y};
  EXPECT_TRUE(redNear(plain, middle, 1));
  EXPECT_TRUE(redNear(plain, DeviceOf(v, 500, 200), 1));
  const plat::Point between = DeviceOf(v, 500, 350);
  EXPECT_FALSE(redNear(plain, between, 2));
  // The square's west side lies h logical units west of the first point, half-way up.
  const int32_t h = CDrawContour::MarkerHalfSize(f.Doc().m_Region);
  const plat::Point lp = v.ToLogical(100, 500);
  const plat::Point side = ScreenMapping(v).LPtoDP(plat::Point{lp.x - h, lp.y + h / 2});
  EXPECT_FALSE(redNear(plain, side, 0));
  v.m_Selection.Select(1);
  EXPECT_TRUE(redNear(grab(), side, 1));
  EXPECT_TRUE(messages->Texts().empty());
}

// A selected feature contour gets filled black squares on its points.
TEST(IsolineView, MarksASelectedFeatureContourWithBlackSquares) {
  qvtest::TempDir dir;
  qvtest::ConfigFolders folders;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(WriteContours(dir / "lines.QVM", {{0, {100, 500, 900, 500}}}, 3, 1)));
  CQvIsolineView& v = f.View();
  v.m_nGridMode = 0;
  // The squares are 24 units wide, centred on the points; probes 8 units west and north
  // of the first point (inside) and 20 units (outside).
  const plat::Point lp = v.ToLogical(100, 500);
  auto pixel = [&](int d) {
    const plat::Point at = ScreenMapping(v).LPtoDP(plat::Point{lp.x - d, lp.y + d});
    const QImage image = v.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return QColor(image.pixel(at.x, at.y));
  };
  EXPECT_GT(pixel(8).lightness(), 200);
  v.m_Selection.Select(0);
  EXPECT_LT(pixel(8).lightness(), 40);
  EXPECT_GT(pixel(20).lightness(), 200);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(IsolineView, SteppingWalksTheListAndTheCommandsFollow) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(ThreeContours(dir)));
  CQvIsolineView& v = f.View();
  ASSERT_TRUE(f.frame.Run(F::ID_STEP));
  EXPECT_EQ(v.m_Selection.m_nPosition, 0);
  EXPECT_EQ(f.frame.Frame().GetPaneText(1), "Level  10");
  EXPECT_FALSE(f.frame.Command(F::ID_FIRST)->isEnabled());
  EXPECT_FALSE(f.frame.Command(F::ID_PREVIOUS)->isEnabled());
  EXPECT_FALSE(f.frame.Command(F::ID_REORDER)->isEnabled());
  EXPECT_FALSE(f.frame.Command(F::ID_INTERSECTIONS)->isEnabled());
  EXPECT_TRUE(f.frame.Run(F::ID_NEXT));
  EXPECT_EQ(v.m_Selection.m_nPosition, 1);
  EXPECT_TRUE(f.frame.Run(F::ID_LAST));
  EXPECT_EQ(v.m_Selection.m_nPosition, 2);
  EXPECT_FALSE(f.frame.Run(F::ID_NEXT));
  EXPECT_TRUE(f.frame.Run(F::ID_PREVIOUS));
  EXPECT_EQ(f.frame.Frame().GetPaneText(1), "Level  20");
  EXPECT_TRUE(f.frame.Run(F::ID_STEP));
  EXPECT_EQ(v.m_Selection.m_pSelected, nullptr);
  EXPECT_TRUE(f.frame.Command(F::ID_REORDER)->isEnabled());
}

TEST(IsolineView, SteppingThroughOneContourLeavesEveryStepDisabled) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(WriteContours(dir / "one.CTH", {{10, {100, 100, 900, 900}}})));
  ASSERT_TRUE(f.frame.Run(F::ID_STEP));
  for (int id : {F::ID_FIRST, F::ID_PREVIOUS, F::ID_NEXT, F::ID_LAST})
    EXPECT_FALSE(f.frame.Command(id)->isEnabled()) << id;
}

// Clicks on the contours' points in re-order mode: C, then A, then B gives C, A, B and
// ends the mode by itself; C alone and then the mode switched off gives the same order.
TEST(IsolineView, ReorderByClicks) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  for (const bool early : {false, true}) {
    IsolineFrame f;
    ASSERT_TRUE(f.Open(ThreeContours(dir)));
    CQvIsolineView& v = f.View();
    ASSERT_TRUE(f.frame.Run(F::ID_REORDER));
    EXPECT_TRUE(f.Doc().IsModified());
    v.OnLButtonDown(DeviceOf(v, 500, 800));
    if (early) {
      EXPECT_TRUE(f.frame.Run(F::ID_REORDER));
    } else {
      v.OnLButtonDown(DeviceOf(v, 500, 200));
      v.OnLButtonDown(DeviceOf(v, 500, 500));
    }
    EXPECT_EQ(Levels(v), (std::vector<double>{30, 10, 20})) << early;
    EXPECT_EQ(v.m_Selection.m_bReorder, 0);
    EXPECT_FALSE(f.frame.Command(F::ID_REORDER)->isChecked());
  }
}

TEST(IsolineView, DeleteSelectsTheNextOrThePreviousContour) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(ThreeContours(dir)));
  CQvIsolineView& v = f.View();
  EXPECT_FALSE(f.frame.Command(F::ID_EDIT_CLEAR)->isEnabled());
  v.OnLButtonDown(DeviceOf(v, 900, 800));  // C, the last
  ASSERT_EQ(v.m_Selection.m_nPosition, 2);
  ASSERT_TRUE(f.frame.Run(F::ID_EDIT_CLEAR));
  EXPECT_EQ(Levels(v), (std::vector<double>{10, 20}));
  EXPECT_EQ(v.m_Selection.m_nPosition, 1);
  EXPECT_TRUE(f.Doc().IsModified());
  EXPECT_TRUE(f.frame.Command(F::ID_FILE_SAVE)->isEnabled());
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(f.frame.Run(F::ID_DELETE_ALL));
  EXPECT_EQ(v.Data().GetCount(), 2);
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(f.frame.Run(F::ID_DELETE_ALL));
  EXPECT_EQ(v.Data().GetCount(), 0);
  EXPECT_EQ(v.m_Selection.m_pSelected, nullptr);
  EXPECT_FALSE(f.frame.Command(F::ID_DELETE_ALL)->isEnabled());
}

// Shift held on a point of the selected contour, released elsewhere: the point moves to
// the release's whole metres.
TEST(IsolineView, ShiftDragMovesAPointOfTheSelectedContour) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(ThreeContours(dir)));
  CQvIsolineView& v = f.View();
  v.OnLButtonDown(DeviceOf(v, 500, 500));
  ASSERT_EQ(v.m_Selection.m_nSelectedPoint, 1);
  v.OnShiftLButtonDown(DeviceOf(v, 500, 500));
  EXPECT_EQ(v.m_bMoving, 1);
  EXPECT_TRUE(f.Doc().IsModified());
  const plat::Point to = DeviceOf(v, 600, 650);
  v.OnLButtonUp(to);
  int32_t east = 0, north = 0;
  v.ToMetres(v.DeviceToLogical(to), east, north);
  const CMapContour& c = *v.Data().GetContour(1);
  EXPECT_EQ(c.m_Eastings[1], east);
  EXPECT_EQ(c.m_Northings[1], north);
  EXPECT_NEAR(east, 600, 10);
  EXPECT_NEAR(north, 650, 10);
}

// The right button on a selected height contour: the contour parameters dialog with its
// values; "Use for all contours" of the level gives every contour the new level.
TEST(IsolineView, RightButtonEditsTheSelectedContoursLevel) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(ThreeContours(dir)));
  CQvIsolineView& v = f.View();
  v.OnLButtonDown(DeviceOf(v, 100, 500));
  ASSERT_EQ(v.m_Selection.m_nPosition, 1);
  double shown = -1;
  dialogs.Ok<CContourBoundaryDlg>([&](CContourBoundaryDlg& d) {
    shown = d.m_dValue1;
    EXPECT_EQ(d.m_pLabel1->text().toStdString(), "Contour height level (m) :");
    EXPECT_FALSE(d.m_pMargin->isEnabled());
    d.m_pValue1->setText("25");
  });
  v.OnRButtonDown(DeviceOf(v, 100, 500));
  EXPECT_EQ(shown, 20);
  EXPECT_EQ(Levels(v), (std::vector<double>{10, 25, 30}));
  EXPECT_TRUE(f.Doc().IsModified());
  dialogs.Ok<CContourBoundaryDlg>([](CContourBoundaryDlg& d) {
    d.m_pValue1->setText("40");
    d.m_pAll1->setChecked(true);
  });
  v.OnRButtonDown(DeviceOf(v, 100, 500));
  EXPECT_EQ(Levels(v), (std::vector<double>{40, 40, 40}));
  EXPECT_TRUE(dialogs.AllAnswered());
}

// Two contours that touch at one point are reported; No selects the first of them.
TEST(IsolineView, IntersectionCheckSelectsTheFirstContourOfAPair) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(WriteContours(dir / "touch.CTH", {{10, {100, 100, 900, 100}},
                                                      {20, {100, 300, 500, 300}},
                                                      {30, {500, 300, 500, 900}}})));
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(f.frame.Run(F::ID_INTERSECTIONS));
  const std::vector<std::string> texts = messages->Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "Intersection found between contour 2 and contour 3\n"
            "\nDo you want to continue finding intersections?");
  EXPECT_EQ(texts[1], "The first of the intersecting contours has been selected.");
  EXPECT_EQ(f.View().m_Selection.m_nPosition, 1);
}

TEST(IsolineView, FrameRefusesToCloseWhileDigitising) {
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  f.View().m_bDigitising = 1;
  f.frame.Window()->close();
  QApplication::processEvents();
  EXPECT_TRUE(f.frame.Window()->isVisible());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Click the right button and select exit to finish digitising");
  f.View().m_bDigitising = 0;
}

TEST(IsolineView, TheCursorFollowsZoomModeAndDigitising) {
  IsolineFrame f;
  CQvIsolineView& v = f.View();
  QWidget* surface = static_cast<QAbstractScrollArea*>(v.GetWidget())->viewport();
  struct Case {
    int32_t zoom, digitising;
    Qt::CursorShape shape;
  } cases[] = {{1, 0, Qt::BitmapCursor}, {0, 1, Qt::CrossCursor}, {0, 0, Qt::ArrowCursor},
               {1, 1, Qt::BitmapCursor}};
  for (const Case& c : cases) {
    v.m_bZoomMode = c.zoom;
    v.m_bDigitising = c.digitising;
    ASSERT_TRUE(v.OnSetCursor());
    EXPECT_EQ(surface->cursor().shape(), c.shape) << c.zoom << c.digitising;
    if (c.shape == Qt::BitmapCursor) EXPECT_EQ(surface->cursor().hotSpot(), QPoint(11, 11));
  }
  v.m_bZoomMode = v.m_bDigitising = 0;
}

}  // namespace

// The help names every command of the menus as the menus show it.
TEST(IsolineFrameHelp, TheHelpNamesEveryMenuCommand) {
  IsolineFrame f;
  qvtest::ExpectMenusInHelp("qvmesh", f.frame.Window());
}
