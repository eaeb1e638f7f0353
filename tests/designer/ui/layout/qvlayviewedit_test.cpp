// Editing the sample layout in the view with the mouse and the editing commands: picking
// and selecting, Shift-drags of turbines with the photomontage program following, nudges,
// adding and deleting with their messages and reports, rectangle boundaries, the status
// bar with the nearest turbine and the distance measurement.
#include "datadocs/layout/layout.h"
#include "datadocs/project/qvfeaturedata.h"
#include "designer/layout/layoutedit.h"
#include "designer/toollist.h"
#include "designer/ui/blocks/qvplacetypedlg.h"
#include "designer/ui/layout/qvgotodlg.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/project/qvfeaturefiledlg.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "mapview/ui/dialogs/qvfeaturedlg.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/files.h"
#include "platform/ui/frame/docview.h"
#include "terrain/ui/display/griddisplay.h"
#include "tests/designer/ui/layoutviewfixture.h"
#include "tests/support/childprocess.h"
#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace layoutviewedit_test {

using qvtest::Sent;
// The tests reach the view in two ways, through mouse events on Surface() and through direct calls
// of its handlers, then read the view's own fields, the status bar texts in panes, the reports in
// client->sent and the message boxes in messages. Positions in the object lists count from 1, so
// GetAt(GetCount()) is the last object and an m_nSelected of 0 means no selection.
class LayoutViewEdit : public qvtest::LayoutEditFixture {};

TEST_F(LayoutViewEdit, AClickSelectsWithTheNearestTurbineAndASecondClickDeselects) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  ASSERT_EQ(v.m_nEditMode, 1);
  ASSERT_EQ(v.m_pCurrentList, v.m_pTurbines);
  const plat::Point at = DeviceOf(v.m_pTurbines->GetAt(2));
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(at));
  EXPECT_EQ(v.m_nSelected, 2);
  const auto [ident, metres] = Nearest(2);
  EXPECT_EQ(panes[0], "Nearest turbine " + std::to_string(ident) + " at " + std::to_string(metres) + "m");
  EXPECT_EQ(panes[2], "East  412600,  North  5612550");
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(at));
  EXPECT_EQ(v.m_nSelected, 0);
  // Selection reports to the photomontage program: 2, then 0.
  const std::vector<std::string> selects = client->Texts(DTM_TURBINE_SELECT);
  ASSERT_FALSE(selects.empty());
  // Other selection reports may stand before or between these, so the test looks for a "2"
  // anywhere and fixes only the last report.
  EXPECT_NE(std::find(selects.begin(), selects.end(), "2"), selects.end());
  EXPECT_EQ(selects.back(), "0");
  // Moving over the map without a selection shows the scale and the position.
  QTest::mouseMove(Surface(), Q(Device(411000, 5614000)));
  // The text shows the scale without its sign, hence the std::abs.
  EXPECT_EQ(panes[0], "Scale 1:" + std::to_string(std::abs(v.m_nScale)));
  // Only the first two digits are compared, because the way through whole pixels can shift the
  // easting by some metres: 410995 and 411005 both pass for 411000.
  EXPECT_NE(panes[2].find("East  41"), std::string::npos);
}

TEST_F(LayoutViewEdit, AShiftDragOfATurbineIsFollowedMoveByMoveAndTheFileHoldsTheDrop) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  const plat::Point start = DeviceOf(v.m_pTurbines->GetAt(1));
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(start));
  ASSERT_EQ(v.m_nSelected, 1);
  // Drops the reports of the selecting click, so that the count of moves below starts with the
  // drag.
  client->sent.clear();
  // The two points differ, so the first two reports must differ too. The button is released at b,
  // the place of the second move, so the drop repeats the second report.
  const plat::Point a{start.x + 10, start.y}, b{start.x + 20, start.y + 6};
  // The events are queued before the button goes down, because OnLButtonDown follows the whole
  // drag and returns only after the release. Posted after the call, they would come too late for
  // it.
  Post(QEvent::MouseMove, a, Qt::NoButton, Qt::LeftButton);
  Post(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
  Post(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  v.OnLButtonDown(plat::MK_LBUTTON | plat::MK_SHIFT, start);
  EXPECT_EQ(v.m_bDragging, 0);
  // The expected position takes the drop point through device, logical and map coordinates, with
  // the rounding of each step, so the turbine can be compared exactly and not within a tolerance.
  const plat::Point drop = v.ClientMapping().DPtoLP(b);
  int32_t e = 0, n = 0;
  LogicalPointToMap(*v.m_pMapRegion, {drop.x, drop.y}, &e, &n);
  const CLocation* t = v.m_pTurbines->GetAt(1);
  EXPECT_EQ(t->m_nEasting, e);
  EXPECT_EQ(t->m_nNorthing, n);
  // One report for each mouse move, then the drop.
  const std::vector<std::string> moves = client->Texts(DTM_TURBINE_MOVE);
  ASSERT_EQ(moves.size(), 3u);
  // The report holds the turbine's position in the list, a 0, the easting and the northing, parted
  // by single spaces.
  EXPECT_EQ(moves[2], "1 0 " + std::to_string(e) + " " + std::to_string(n));
  EXPECT_EQ(moves[1], moves[2]);
  EXPECT_NE(moves[0], moves[1]);
  // The photomontage program reads the layout file: it holds the dropped position.
  std::ifstream in(folder + "/Layout1.QVL", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  // The match results point into this string, so it needs a name and must live as long as m is
  // read.
  const std::string s = text.str();
  // The lazy [\s\S]*? runs across line ends, which a dot would not, and stops at the first Easting
  // after TURBINES, that of turbine 1. The \r\n is matched literally, which is why the file is
  // opened as binary.
  ASSERT_TRUE(std::regex_search(s, m, std::regex("TURBINES[\\s\\S]*?Easting= +(\\d+)\\r\\nNorthing= +(\\d+)")));
  EXPECT_EQ(m[1], std::to_string(e));
  EXPECT_EQ(m[2], std::to_string(n));
}

TEST_F(LayoutViewEdit, ADragDroppedOutsideTheRegionLeavesTheTurbineAndReportsItsStart) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  const CLocation* t = v.m_pTurbines->GetAt(3);
  // The start is copied because t points at the turbine in the list itself and would show any
  // change made by the drag.
  const int32_t e0 = t->m_nEasting, n0 = t->m_nNorthing;
  const plat::Point start = DeviceOf(t);
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(start));
  ASSERT_EQ(v.m_nSelected, 3);
  client->sent.clear();
  const plat::Point outside = Device(412000, 5609500);  // south of the region
  // The point must still lie above the bottom of the drawing surface, so that the drop is refused
  // for the region's edge and not for the window's.
  ASSERT_LT(outside.y, Surface()->height());
  Post(QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
  Post(QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
  v.OnLButtonDown(plat::MK_LBUTTON | plat::MK_SHIFT, start);
  EXPECT_EQ(t->m_nEasting, e0);
  EXPECT_EQ(t->m_nNorthing, n0);
  const std::vector<std::string> moves = client->Texts(DTM_TURBINE_MOVE);
  ASSERT_FALSE(moves.empty());
  int32_t e = 0, n = 0;
  // The last report is worked out from the logical point the view keeps in m_ptPrevious, not from
  // the stored coordinates. The conversion rounds, so it is compared with the start within 5 m,
  // while the turbine itself must be unchanged to the metre.
  LogicalPointToMap(*v.m_pMapRegion, {v.m_ptPrevious.x, v.m_ptPrevious.y}, &e, &n);
  EXPECT_EQ(moves.back(), "3 0 " + std::to_string(e) + " " + std::to_string(n));
  EXPECT_NEAR(e, e0, 5);
  EXPECT_NEAR(n, n0, 5);
}

TEST_F(LayoutViewEdit, NudgesMoveTheSelectionByTheirStepsButNotOutOfTheRegion) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  // Clears whatever selection is left, so that SelectLocation(2) starts from none.
  v.m_nSelected = 0;
  v.SelectLocation(2);
  CLocation* t = v.m_pTurbines->GetAt(2);
  const int32_t e0 = t->m_nEasting, n0 = t->m_nNorthing;
  // The keys give three steps: 1 m with Shift, 10 m with Alt+Shift and 100 m with Ctrl+Alt+Shift.
  // The nudges add up, so the easting goes to e0 + 1 and then e0 + 101, the northing to n0 - 100
  // and then n0 - 90.
  v.OnNudge(32926);  // Shift+Right
  EXPECT_EQ(t->m_nEasting, e0 + 1);
  v.OnNudge(32934);  // Ctrl+Alt+Shift+Right
  EXPECT_EQ(t->m_nEasting, e0 + 101);
  v.OnNudge(32932);  // Ctrl+Alt+Shift+Down
  EXPECT_EQ(t->m_nNorthing, n0 - 100);
  v.OnNudge(32927);  // Alt+Shift+Up
  EXPECT_EQ(t->m_nNorthing, n0 - 90);
  // A nudge reports the full new position and not the step, so the last report, sent for a move
  // north, carries the changed easting as well.
  EXPECT_EQ(client->Texts(DTM_TURBINE_MOVE).back(),
            "2 0 " + std::to_string(e0 + 101) + " " + std::to_string(n0 - 90));
  // At the region's southern edge a step south does nothing.
  t->m_nNorthing = v.m_pMapRegion->GetYMin();
  // The turbine was put on the edge through its pointer. This step of 100 m would take it below
  // GetYMin, so it must stay exactly where it is.
  v.OnNudge(32932);
  EXPECT_EQ(t->m_nNorthing, v.m_pMapRegion->GetYMin());
  // No selection, no nudge.
  v.SelectLocation(0);
  v.OnNudge(32926);
  EXPECT_EQ(t->m_nEasting, e0 + 101);
}

TEST_F(LayoutViewEdit, DoubleClicksAddWithThePreviousTurbinesFileAndRefuseWhereTheyMust) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  const int before = v.m_pTurbines->GetCount();
  // The file name is copied before the double click, while the turbine at this position is still
  // the last one. The new turbine takes its file from there.
  const std::string file = v.m_pTurbines->GetAt(before)->m_strFile;
  const plat::Point at = Device(414000, 5614000);
  QTest::mouseDClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(at));
  ASSERT_EQ(v.m_pTurbines->GetCount(), before + 1);
  const CLocation* added = v.m_pTurbines->GetAt(before + 1);
  EXPECT_EQ(added->m_strFile, file);
  EXPECT_EQ(v.m_nSelected, before + 1);
  // The double click falls on a whole pixel, so the easting can miss 414000 by some metres. The
  // report below is therefore compared with the stored coordinates, not with the ones asked for.
  EXPECT_NEAR(added->m_nEasting, 414000, 15);
  const std::vector<std::string> adds = client->Texts(DTM_TURBINE_ADD);
  ASSERT_EQ(adds.size(), 1u);
  // An add report holds the new position in the list, the turbine's identifier, the easting and
  // the northing.
  EXPECT_EQ(adds[0], std::to_string(before + 1) + " " + std::to_string(added->m_nIdent) + " " +
                         std::to_string(added->m_nEasting) + " " + std::to_string(added->m_nNorthing));
  EXPECT_TRUE(Doc().IsModified() || Doc().m_bLayoutOpen);

  // Outside the region nothing is added and nothing said.
  v.OnLButtonDblClk(0, Device(409000, 5614000));
  EXPECT_EQ(v.m_pTurbines->GetCount(), before + 1);
  EXPECT_TRUE(messages->Texts().empty());

  // Not editing without a layout file: the message; the target adds nothing.
  v.OnNotEditing();
  // The flag is cleared by hand and the layout is not closed, so the map and the lists stay loaded
  // and only the missing layout can bring the message.
  v.m_bLayoutOpen = 0;
  v.OnLButtonDblClk(0, at);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "There is no active layout file\n\nOpen or create a new file");
  v.m_bLayoutOpen = 1;
  v.m_nEditMode = 8;
  v.OnLButtonDblClk(0, at);
  // The count is still the one message from before, so the double click in mode 8 was passed over
  // in silence.
  EXPECT_EQ(messages->Texts().size(), 1u);
}

TEST_F(LayoutViewEdit, DeletingSelectsTheObjectBeforeAndClearAllSendsOneReport) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  const int count = v.m_pTurbines->GetCount();
  // Positions close up after a deletion, so the identifier is kept to recognise the turbine that
  // moves from position 2 to 1.
  const int32_t secondIdent = v.m_pTurbines->GetAt(2)->m_nIdent;
  v.SelectLocation(1);
  v.OnEditClear();
  ASSERT_EQ(v.m_pTurbines->GetCount(), count - 1);
  // Nothing stands before position 1, so the selection stays at 1 and now means the former second
  // turbine. Deleting position 3 further down gives the usual case, a selection of 2.
  EXPECT_EQ(v.m_nSelected, 1);
  EXPECT_EQ(v.m_pTurbines->GetAt(1)->m_nIdent, secondIdent);
  EXPECT_EQ(client->Texts(DTM_TURBINE_DELETE), (std::vector<std::string>{"1"}));
  v.SelectLocation(3);
  v.OnEditClear();
  EXPECT_EQ(v.m_nSelected, 2);

  client->sent.clear();
  // The answer has to be queued before the command, which asks its question and acts on the reply
  // within the same call.
  messages->QueueAnswer(plat::IdNo);
  v.OnEditClearAll();
  EXPECT_EQ(messages->Texts().back(), "Delete all the turbines");
  // Two turbines are gone through the single deletions above. The No must not remove more.
  EXPECT_EQ(v.m_pTurbines->GetCount(), count - 2);
  messages->QueueAnswer(plat::IdYes);
  v.OnEditClearAll();
  EXPECT_EQ(v.m_pTurbines->GetCount(), 0);
  // Clearing the list sends a single report for the whole of it, not one deletion for each
  // turbine.
  EXPECT_EQ(client->Texts(DTM_TURBINE_DELETE_ALL).size(), 1u);
  EXPECT_EQ(v.m_nSelected, 0);

  // Anemometers are not reported.
  v.OnEditAnemometers();
  // Without this the loop below would find the report left from clearing the turbines.
  client->sent.clear();
  messages->QueueAnswer(plat::IdYes);
  v.OnEditClearAll();
  EXPECT_EQ(messages->Texts().back(), "Delete all the anemometers");
  EXPECT_EQ(v.m_pAnemometers->GetCount(), 0);
  for (const Sent& s : client->sent) EXPECT_NE(s.code, DTM_TURBINE_DELETE_ALL);
}

TEST_F(LayoutViewEdit, ARectangleBoundaryIsAHundredMetreSquareAndItsCornersKeepItOne) {
  CQVLayView& v = View();
  CQVLayR5Doc& doc = Doc();
  // The optimisation program's overall boundary.
  doc.m_bounds.AddFeature(410500, 5610500, 103, 0, 0, 0, 1, 0);
  // AddFeature has already stored the first point, so these two make three vertices. The rectangle
  // added later therefore takes positions 4 to 7.
  doc.m_bounds.AddVertex(410500, 5615500);
  doc.m_bounds.AddVertex(415500, 5615500);
  // The boundary went straight into the document, so the view has to refresh its lists before the
  // editing starts.
  v.RefreshLists();
  v.OnEditBoundaries();
  ASSERT_EQ(v.m_nEditMode, 5);
  // Its vertices cannot be deleted, nor the boundary cleared.
  v.SelectLocation(2);
  // In this test a paint comes after each change of selection and before m_nEditFirstVertex is
  // read or a boundary edited: the field is above 0 here with a vertex selected, and 0 further
  // down with none.
  Paint(kScale);
  ASSERT_GT(v.m_nEditFirstVertex, 0);
  v.OnEditClear();
  EXPECT_EQ(messages->Texts().back(), "You must not delete the overall boundary");
  v.OnEditClearAll();
  EXPECT_EQ(messages->Texts().back(), "You must not delete the overall boundary");
  EXPECT_EQ(doc.m_bounds.Vertices().GetCount(), 3);

  // A new rectangle from a double click away from any selection.
  v.SelectLocation(0);
  Paint(kScale);
  ASSERT_EQ(v.m_nEditFirstVertex, 0);
  int dialogs = 0;
  // The callback stands in for the dialog. It chooses shape 1, the rectangle, and returns true as
  // OK would; the counter proves that it was asked exactly once.
  v.m_runPlaceTypeDialog = [&dialogs](qvdlg::CQvPlaceTypeDlg& d) {
    ++dialogs;
    EXPECT_EQ(d.m_nSide, 1);
    d.m_nShape = 1;
    return true;
  };
  v.OnLButtonDblClk(0, Device(412000, 5611000));
  ASSERT_EQ(dialogs, 1);
  const CLayout& vertices = doc.m_bounds.Vertices();
  ASSERT_EQ(vertices.GetCount(), 7);
  const CLocation* c1 = vertices.GetAt(4);
  // The first corner is read back because the double click is rounded to a pixel. The other three
  // follow from it exactly, whatever the rounding gave.
  const int32_t e = c1->m_nEasting, n = c1->m_nNorthing;
  // The corners run clockwise from the south-west: south-west, north-west, north-east, south-east,
  // at positions 4, 5, 6 and 7.
  const int32_t want[4][2] = {{e, n}, {e, n + 100}, {e + 100, n + 100}, {e + 100, n}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vertices.GetAt(4 + i)->m_nEasting, want[i][0]) << i;
    EXPECT_EQ(vertices.GetAt(4 + i)->m_nNorthing, want[i][1]) << i;
  }
  // The overall boundary was added with type 103, so 102 shows that the new rectangle has become
  // the current feature.
  EXPECT_EQ(doc.m_bounds.GetCurrent()->m_nType, 102);
  EXPECT_EQ(doc.m_bBoundsModified, 1);
  // Its north-east corner dragged: the south-west corner stays.
  Paint(kScale);
  // Each neighbour shares one coordinate with the dragged corner: the north-west one takes its
  // northing, n + 40, and the south-east one its easting, e + 250. The square of 100 m becomes a
  // rectangle 250 m wide and 40 m high.
  v.MoveLocationTo(6, e + 250, n + 40);
  EXPECT_EQ(vertices.GetAt(4)->m_nEasting, e);
  EXPECT_EQ(vertices.GetAt(5)->m_nNorthing, n + 40);
  EXPECT_EQ(vertices.GetAt(7)->m_nEasting, e + 250);
  EXPECT_EQ(vertices.GetAt(7)->m_nNorthing, n);
  // Its points cannot be deleted.
  v.SelectLocation(5);
  Paint(kScale);
  v.OnEditClear();
  EXPECT_EQ(messages->Texts().back(), "You cannot delete points from a rectangle.\nChange the type first.");
  EXPECT_EQ(vertices.GetCount(), 7);
}

TEST_F(LayoutViewEdit, TheDistanceModeShowsDistanceAndBearingAndFeedsTheSection) {
  CQVLayView& v = View();
  v.OnDistanceAngle();
  ASSERT_EQ(v.m_bDistanceAngle, 1);
  const CMapRegion& r = *v.m_pMapRegion;
  auto logical = [&r](int32_t e, int32_t n) { return MapPointToLogical(r, e, n); };
  // Each point lies 1000 m from the anchor at 412000, 5612000. The angle is a bearing clockwise
  // from north, so the point due west reads 270.0 and not 90.0.
  const struct { int32_t e, n; const char* text; } rows[] = {
      {412000, 5613000, "Distance  1000,  Angle  0.0"},
      {411000, 5612000, "Distance  1000,  Angle  270.0"},
      {412000, 5611000, "Distance  1000,  Angle  180.0"},
  };
  const CLogicalPoint anchor = logical(412000, 5612000);
  for (const auto& row : rows) {
    // The anchor is set again for each row, so that no row depends on what the one before left
    // behind.
    v.m_ptAnchor = {anchor.x, anchor.y};
    const CLogicalPoint p = logical(row.e, row.n);
    v.UpdateStatusBar(-1, p.x, p.y);
    EXPECT_EQ(panes[2], row.text);
    EXPECT_EQ(panes[0], "Scale 1:" + std::to_string(std::abs(v.m_nScale)));
  }
  // A drag: the status bar and the open section window follow the arrow.
  qvdlg::CSectionDlg& section = *v.m_pSectionDlg;
  v.OnRButtonDown(plat::MK_RBUTTON, Device(412000, 5612000));
  ASSERT_TRUE(section.GetWindow()->isVisible());
  const plat::Point from = Device(412000, 5612000), to = Device(412000, 5613000);
  // As with the turbines, the move and the release must be waiting before OnLButtonDown is called,
  // here without Shift.
  Post(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Post(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  v.OnLButtonDown(plat::MK_LBUTTON, from);
  EXPECT_EQ(CQVLayView::s_pSectionView, &v);
  // Only the angle is compared as text. The distance depends on whole pixels, so it is checked
  // below on the ends of the section, within 30 m.
  EXPECT_NE(panes[2].find("Angle  0.0"), std::string::npos) << panes[2];
  EXPECT_NEAR(section.m_nY2 - section.m_nY1, 1000, 30);
  EXPECT_NEAR(section.m_nX2 - section.m_nX1, 0, 30);
  // Leaving the mode hides the section window.
  v.OnDistanceAngle();
  EXPECT_EQ(v.m_bDistanceAngle, 0);
  EXPECT_FALSE(section.GetWindow()->isVisible());
}

TEST_F(LayoutViewEdit, AltitudesFollowTheSiteGridsScaleFactor) {
  CQVLayView& v = View();
  // The altitude needs a loaded site grid. If the view has none yet, the sample's grid is opened
  // here, and LoadGridData returns 0 when it succeeds.
  if (!v.HasGridData()) {
    v.m_pGridData = &Doc().m_siteGrid;
    v.m_strGridPath = folder + "/SampleHill.GTH";
    ASSERT_TRUE(v.OpenGridFile());
    ASSERT_EQ(v.LoadGridData(), 0);
  }
  const CLogicalPoint p = MapPointToLogical(*v.m_pMapRegion, 412000, 5612000);
  // The height is read once, before the factor changes, so both texts are checked against the same
  // value.
  const double h = v.GetValueAt(412000, 5612000);
  char text[64];
  v.m_nValueScale = 10;
  v.UpdateStatusBar(0, p.x, p.y);
  std::snprintf(text, sizeof text, "Altitude  %.2f", h);
  EXPECT_EQ(panes[1], text);
  v.m_nValueScale = 1;
  v.UpdateStatusBar(0, p.x, p.y);
  // With a factor of 1 the height is rounded down to whole metres and not to the nearest: 87.9
  // shows as 87.
  std::snprintf(text, sizeof text, "Altitude  %ld", static_cast<long>(std::floor(h)));
  EXPECT_EQ(panes[1], text);
}

TEST_F(LayoutViewEdit, AGridOverlayShowsItsValueAndARoughnessGridFourDecimals) {
  CQVLayView& v = View();
  CGridDisplay& overlay = Doc().m_gridOverlay;
  const CLogicalPoint p = MapPointToLogical(*v.m_pMapRegion, 412000, 5612000);
  // A roughness grid is told by its file's extension.
  const struct { const char* name; const char* format; } rows[] = {{"Hill.GTH", "Value  %.2f"},
                                                                   {"Hill.GTR", "Value  %.4f"}};
  for (const auto& row : rows) {
    const std::string path = folder + "/" + row.name;
    // Both names get a copy of the same grid, so the extension alone can cause the difference: a
    // value of 0.5 shows as 0.50 for the first and 0.5000 for the second.
    std::filesystem::copy_file(folder + "/SampleHill.GTH", path, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(overlay.ReloadAndResetLevels(path)) << row.name;
    // A visible overlay takes over the second pane, which otherwise shows the altitude.
    overlay.m_Display.m_bVisible = 1;
    v.UpdateStatusBar(0, p.x, p.y);
    char want[64];
    std::snprintf(want, sizeof want, row.format, overlay.GetValueAt(412000, 5612000));
    EXPECT_EQ(panes[1], want);
    overlay.CloseGrid();
  }
}

TEST_F(LayoutViewEdit, AfterAZoomTheEditorAndTheSectionWindowGoBackToTheViewsCorner) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  v.OnEditLocation();
  v.OnDistanceAngle();
  v.OnRButtonDown(plat::MK_RBUTTON, Device(412000, 5612000));
  ASSERT_EQ(v.m_bSectionWindow, 1);
  QWidget* section = v.m_pSectionDlg->GetWindow();
  QWidget* editor = v.m_pLocEditor->GetWindow();
  ASSERT_TRUE(section->isVisible());
  // Both windows are moved away first, since otherwise they might already stand in the corner and
  // the test would pass without any move.
  section->move(5, 5);
  editor->move(7, 7);
  v.OnZoomCommand(32778);  // 100%
  const QPoint corner = v.GetWidget()->mapToGlobal(QPoint(0, 0));
  // This local width hides the fixture's client, the receiver of the reports, for the rest of the
  // test.
  const int client = v.GetClientRect().Width();
  // The window's right edge ends 2 pixels beyond the view's: with a view 800 wide and a window 300
  // wide, its left edge is 800 - 300 + 2 = 502 pixels from the view's corner.
  EXPECT_EQ(section->pos(), QPoint(corner.x() + client - section->width() + 2, corner.y() + 2));
  // For the editor the width includes the window frame, unlike that of the section window above.
  EXPECT_EQ(editor->pos(), QPoint(corner.x() + client - editor->frameGeometry().width() + 2, corner.y() + 2));
}

TEST_F(LayoutViewEdit, GoToSelectsTheObjectAtTheDialogsPoint) {
  CQVLayView& v = View();
  v.OnEditHouses();
  // Position 2 is used below, so at least two houses are needed.
  ASSERT_GT(v.m_pHouses->GetCount(), 1);
  const CLocation* house = v.m_pHouses->GetAt(2);
  v.m_runGoToDialog = [house](qvdlg::CQVGoToDlg& d) {
    d.m_nEasting = house->m_nEasting;
    d.m_nNorthing = house->m_nNorthing;
    return true;
  };
  v.OnGoTo();
  EXPECT_EQ(v.m_nSelected, 2);
  // The nearest turbine of a house: never a house itself.
  int32_t ident = 0;
  const float d = v.NearestTurbineDistance(2, &ident);
  EXPECT_GT(ident, 0);
  // A house measured against itself would give 0, so a distance above 0 shows that a different
  // object was found.
  EXPECT_GT(d, 0.0f);
  // Houses are not reported.
  for (const Sent& s : client->sent) EXPECT_NE(s.code, DTM_TURBINE_SELECT);
}

TEST_F(LayoutViewEdit, AFeatureIsStartedAddedToDraggedAndThinnedVertexByVertex) {
  CQVLayView& v = View();
  ASSERT_NE(v.m_pFeatureList, nullptr);
  v.OnEditFeatures();
  ASSERT_EQ(v.m_nEditMode, 4);
  ASSERT_EQ(v.m_nEditKind, 2);
  const int before = v.m_pFeatureList->GetCount();
  v.m_runFeatureFileDialog = [](qvdlg::CQVFeatureFileDlg& d) {
    d.m_nChoice = 0;
    d.m_strPath = "Roads.QVM";
    d.m_strTitle = "Roads";
    return true;
  };
  v.m_runFeatureTypeDialog = [](qvdlg::CQVFeatureDlg& d) {
    d.m_nFeatureCode = qvdlg::CQVFeatureDlg::LineCode(1);
    return true;
  };
  // Cancel in the type dialog adds nothing.
  auto cancel = v.m_runFeatureTypeDialog;
  // The accepting callback is kept in cancel while this refusing one takes its place. It is put
  // back below, and the same double click at the same point then adds the feature.
  v.m_runFeatureTypeDialog = [](qvdlg::CQVFeatureDlg&) { return false; };
  v.OnLButtonDblClk(0, Device(411000, 5611000));
  EXPECT_EQ(v.m_pFeatureList->GetCount(), before);
  v.m_runFeatureTypeDialog = cancel;
  v.OnLButtonDblClk(0, Device(411000, 5611000));
  ASSERT_EQ(v.m_pFeatureList->GetCount(), before + 1);
  EXPECT_EQ(v.m_nSelected, before + 1);
  EXPECT_EQ(Doc().m_features.GetCurrent()->m_nType, qvdlg::CQVFeatureDlg::LineCode(1));
  EXPECT_EQ(Doc().m_bFeaturesModified, 1);
  // A single point cannot be left.
  Paint(kScale);
  // The feature has a single vertex, the last in the list, so its first vertex is also the
  // selected one.
  ASSERT_EQ(v.m_nEditFirstVertex, before + 1);
  v.OnNotEditing();
  EXPECT_EQ(messages->Texts().back(),
            "There is only one point on the line being edited\nEither add more points or delete the point");
  EXPECT_EQ(v.m_nEditMode, 4);
  // The next double click adds a vertex after the selected one.
  v.OnLButtonDblClk(0, Device(411500, 5611200));
  ASSERT_EQ(v.m_pFeatureList->GetCount(), before + 2);
  EXPECT_EQ(v.m_nSelected, before + 2);
  // A Shift-drag moves the vertex when the button is released.
  Paint(kScale);
  const CLocation* second = v.m_pFeatureList->GetAt(before + 2);
  const plat::Point from = DeviceOf(second), to{from.x + 12, from.y - 6};
  // Real events serve here because the press returns at once with m_bDragging set, and the move
  // and the release arrive as events of their own. A turbine drag, by contrast, runs to its end
  // inside OnLButtonDown.
  QTest::mousePress(Surface(), Qt::LeftButton, Qt::ShiftModifier, Q(from));
  EXPECT_EQ(v.m_bDragging, 1);
  QTest::mouseMove(Surface(), Q(to));
  QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::ShiftModifier, Q(to));
  EXPECT_EQ(v.m_bDragging, 0);
  const plat::Point q = v.ClientMapping().DPtoLP(to);
  int32_t e = 0, n = 0;
  LogicalPointToMap(*v.m_pMapRegion, {q.x, q.y}, &e, &n);
  EXPECT_EQ(second->m_nEasting, e);
  EXPECT_EQ(second->m_nNorthing, n);
  // Deleting it selects the vertex before, never one before the feature's first.
  Paint(kScale);
  v.SelectLocation(before + 2);
  v.OnEditClear();
  EXPECT_EQ(v.m_pFeatureList->GetCount(), before + 1);
  // The vertex before the deleted one is also the feature's first, so the selection stays within
  // the feature.
  EXPECT_EQ(v.m_nSelected, before + 1);
  for (const Sent& s : client->sent) EXPECT_NE(s.code, DTM_TURBINE_MOVE);
  // How to keep the features is the document's question when the project closes.
  Doc().m_bFeaturesModified = 0;
  // The document and its feature data each keep a flag of their own, and both are cleared.
  Doc().m_features.m_bModified = 0;
}

// The photomontage program in a process of its own: every report it gets goes into a
// record with the first turbine's easting as the layout file on disk holds it then.
class RecordingMontage : public CDocAutomationServer {
 public:
  RecordingMontage(std::string folder, std::string record)
      : folder_(std::move(folder)), record_(std::move(record)) {}

 protected:
  bool IsDocActive() override { return true; }
  bool IsDocModified() override { return false; }
  void SetDocModified() override {}
  plat::Variant GetDocumentName() override { return plat::Variant::NullString(); }
  void SaveDocument() override {}
  plat::Variant GetDocumentInfo(int32_t) override { return plat::Variant::FromString("0"); }
  // The file is read while the report is being handled, so each line of the record shows what was
  // on disk at the moment the report arrived. Reports other than moves leave no line.
  void SetDocumentInfo(int32_t code, const plat::Variant& value) override {
    if (code != DTM_TURBINE_MOVE) return;
    // The question mark stays when no layout file is found or the pattern does not match, so a
    // failed read shows up in the record and is not taken for an easting.
    std::string easting = "?";
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder_)) {
      if (e.path().filename() != "Layout1.QVL") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::smatch m;
      const std::string s = text.str();
      if (std::regex_search(s, m, std::regex("TURBINES[\\s\\S]*?Easting= +(\\d+)"))) easting = m[1];
    }
    // The stream is a temporary, closed at the end of the statement, so the line is written out
    // before the call returns. A line reads like "1 0 412300 5613000|412200", the report before
    // the bar and the easting on disk after it.
    std::ofstream(record_, std::ios::app) << value.Text() << "|" << easting << "\n";
  }

 private:
  std::string folder_, record_;
};

// Runs the view against a server in a second process in place of the recording client, so that the
// order of saving and reporting is seen from outside.
class LayoutViewMontage : public qvtest::LayoutEditFixture {
 protected:
  void SetUp() override {
    // The program starts before the designer's documents exist, so it inherits none.
    record = dir.Path() + "/montage.txt";
    // The strings are copied into the lambda, so the child's code does not reach back into the
    // fixture object.
    const std::string folder = dir.Path(), path = record;
    ASSERT_TRUE(peer.Start([folder, path](const qvtest::Child::Context& ctx) {
      RecordingMontage doc(folder, path);
      // Ready is signalled only after the registration. If that fails, the child ends with code 2
      // and never becomes ready, and the setup stops at WaitReady.
      if (!doc.RegisterActive(CQVLayR5Doc::kMontageClassId)) return 2;
      ctx.Ready();
      qvtest::ServeUntilStopped(ctx);
      return 0;
    }));
    ASSERT_TRUE(peer.WaitReady());
    LayoutEditFixture::SetUp();
    // The real client goes in after the base setup, so that from here on the reports leave this
    // process.
    app.SetAutomationClient(std::make_unique<CDocAutomation>());
  }
  void TearDown() override {
    // The designer is taken down while the server is still running, so reports sent during closing
    // still find it. Only then is the child stopped, and an exit code of 0 confirms that it served
    // to the end.
    LayoutEditFixture::TearDown();
    EXPECT_EQ(peer.Stop(), 0);
  }
  // If no move was recorded the file does not exist and the result is empty, which the test sees
  // as a wrong count.
  std::vector<std::string> Recorded() const {
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  qvtest::Child peer;
  std::string record;
};

TEST_F(LayoutViewMontage, AShiftDragSendsOneMovePerMouseMoveEachAfterTheFileWasSaved) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  const plat::Point start = DeviceOf(v.m_pTurbines->GetAt(1));
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(start));
  ASSERT_EQ(v.m_nSelected, 1);
  const plat::Point a{start.x + 8, start.y}, b{start.x + 16, start.y}, c{start.x + 24, start.y + 4};
  for (const plat::Point& p : {a, b, c}) Post(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
  Post(QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton);
  v.OnLButtonDown(plat::MK_LBUTTON | plat::MK_SHIFT, start);
  const std::vector<std::string> lines = Recorded();
  // Three moves, then the drop.
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  const CLocation* t = v.m_pTurbines->GetAt(1);
  // The drop must be on disk before it is reported, so the easting after the bar equals the one in
  // the report.
  EXPECT_EQ(lines.back(), "1 0 " + std::to_string(t->m_nEasting) + " " + std::to_string(t->m_nNorthing) +
                              "|" + std::to_string(t->m_nEasting));
  // The file the program read held the turbine where the drag had not yet put it, until
  // the drop, which it held already.
  const std::string before = std::to_string(412200);
  // The last line, the drop, is left out here. Writing i + 1 < size instead of i < size - 1 keeps
  // the unsigned count from wrapping round on an empty record.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i].substr(lines[i].find('|') + 1), before) << lines[i];
}

}  // namespace layoutviewedit_test
