// Interference zones edited in the radar window through mouse events on its surface: a
// digitised zone exported and appended again, boundary files refused for their kind, and
// the results' copy of the run dropped by edits of zones that count in the calculation.
#include "radar/radardata.h"
#include "radar/ui/qvechoapp.h"
#include "radar/ui/qvechoframe.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/qvechoview.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapconlist.h"
#include "tests/radar/ui/map/echomapmouse.h"
#include "tests/radar/ui/radarwindowfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace {

// The tests drive the real radar window: map points are turned into device points, mouse events go
// to the view's surface, and popups, dialogs and file choices are answered from queues filled
// beforehand. A popup or dialog opens inside the click that causes it, so its answer has to be
// queued before that click.
class RadarZones : public RadarWindowFixture {
 protected:
  void SetUp() override {
    RadarWindowFixture::SetUp();
    // Stands in for the popup menu. Each time a popup would appear the next queued command is
    // taken, in order, and an empty queue returns 0, which is no command.
    View().SetMenuChoice([this] {
      if (choices.empty()) return 0;
      const int id = choices.front();
      choices.pop_front();
      return id;
    });
  }
  CRadarData& Run() { return Doc().GetRunData(); }
  plat::Point Device(double east, double north) { return echotest::DeviceOf(View(), east, north); }
  void Send(QEvent::Type type, plat::Point p, Qt::MouseButton button,
            Qt::KeyboardModifiers keys = Qt::NoModifier) {
    echotest::SendMouse(View(), type, p, button, keys);
  }
  void Click(plat::Point p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers keys = Qt::NoModifier) {
    echotest::ClickAt(View(), p, button, keys);
  }
  static void AnswerHeight(const char* height) {
    echotest::AnswerZoneHeight("Interference Zone Height", height);
  }
  // A closed square contour set of the kinds, written in the suite's own format.
  std::string WriteContours(const std::string& name, int32_t dataType, int32_t contourType) {
    CMapConList set;
    set.m_nDataType = dataType;
    set.m_nContourType = contourType;
    auto c = std::make_unique<CMapContour>(30.0, 30.0, 5, contourType);
    // The points have to be allocated before they are filled by index, and the extents computed
    // once they are in place. The fifth point repeats the first to close the square.
    c->AllocatePoints();
    const double e[5] = {413000, 413400, 413400, 413000, 413000};
    const double n[5] = {5611000, 5611000, 5611400, 5611400, 5611000};
    for (int k = 0; k < 5; ++k) c->m_Eastings[size_t(k)] = e[k], c->m_Northings[size_t(k)] = n[k];
    c->CalcExtents();
    set.AddContour(std::move(c));
    set.m_nWest = 413000, set.m_nEast = 413400, set.m_nSouth = 5611000, set.m_nNorth = 5611400;
    const std::string path = dir / name;
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1);
    return path;
  }
  void ClearZones() {
    // Clearing the contours directly bypasses the run, so its zone extents are worked out again
    // right after.
    Run().m_IntZones.m_Contours.clear();
    Run().ComputeZoneExtents();
  }

  plat::ScopedScriptedFileChoice files;
  std::deque<int> choices;
};

TEST_F(RadarZones, AZoneClosedAfterThreeClicksExportsAsABoundaryFileThatAppendsElsewhere) {
  ClearZones();
  Trigger("&Digitise Interference Zones");
  ASSERT_EQ(messages->Texts().size(), 1u);
  // Only the beginning of the message is compared.
  EXPECT_EQ(messages->Texts()[0].rfind("You can now add interference zones.\n\n", 0), 0u);
  EXPECT_TRUE(View().m_bDigitising);
  EXPECT_FALSE(View().m_bShowRadarMap);
  // No zone open: a left click shows the popup, whose New asks for the height.
  EXPECT_FALSE(View().IsZoneCommandEnabled(CQvEchoView::ID_CLOSE_ZONE));
  choices = {CQvEchoView::ID_NEW_ZONE};
  AnswerHeight("35");
  // This click opens the zone but adds no point to it: after the three clicks that follow the
  // count is 3, not 4.
  Click(Device(413100, 5611100));
  ASSERT_TRUE(View().IsZoneOpen());
  const double e[3] = {413100, 413500, 413300}, n[3] = {5611100, 5611150, 5611600};
  for (int k = 0; k < 3; ++k) Click(Device(e[k], n[k]));
  ASSERT_EQ(View().DigitisedPoints().Count(), 3);
  // Close and save shows the popup again, where Exit ends digitising.
  choices = {CQvEchoView::ID_CLOSE_ZONE, CQvEchoView::ID_EXIT_ZONES};
  Click(Device(413300, 5611300), Qt::RightButton);
  EXPECT_FALSE(View().m_bDigitising);
  EXPECT_TRUE(View().m_bShowRadarMap);
  ASSERT_EQ(Run().m_IntZones.GetCount(), 1);
  EXPECT_EQ(Run().NoOfIntZones, 1);
  const CMapContour& zone = *Run().m_IntZones.GetContour(0);
  // Three clicks give four points, since closing the zone adds a copy of the first. The copy is
  // compared exactly, while a clicked position is compared within a tolerance.
  ASSERT_EQ(zone.m_nPoints, 4);
  EXPECT_EQ(zone.m_Eastings[3], zone.m_Eastings[0]);
  EXPECT_EQ(zone.m_Northings[3], zone.m_Northings[0]);
  EXPECT_NEAR(zone.m_Eastings[1], 413500, 10);  // a click lands within a pixel's metres
  EXPECT_DOUBLE_EQ(zone.m_dValue2, 35);

  const std::string path = dir / "zones.ctb";
  files->QueueAnswer(path);
  Doc().OnExportInterferenceZones();
  CMapConList back;
  // The kinds are set before reading and checked again after it, so the file has to carry the same
  // kinds.
  back.m_nDataType = CMapConList::dtBoundary;
  back.m_nContourType = CMapConList::ctRegion;
  ASSERT_EQ(back.ReadFile(path, CMapConList::fmtOwn, false, -1, -1), 1);
  EXPECT_EQ(back.m_nDataType, CMapConList::dtBoundary);
  EXPECT_EQ(back.m_nContourType, CMapConList::ctRegion);
  EXPECT_EQ(back.m_nDefaultType, 100);
  EXPECT_EQ(back.GetContour(0)->m_nPoints, 4);
  EXPECT_DOUBLE_EQ(back.GetContour(0)->m_dValue2, 35);

  // Another run without zones takes the file whole.
  ClearZones();
  messages->Clear();
  files->QueueAnswer(path);
  Trigger("Append from Boundary &File");
  // The streamed text is evaluated only if the check fails, so indexing the first message does no
  // harm when there is none.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(files->Requests().back().filter, "Quorvane boundary file (*.CTB)|*.CTB||");
  ASSERT_EQ(Run().m_IntZones.GetCount(), 1);
  EXPECT_EQ(Run().NoOfIntZones, 1);
  EXPECT_EQ(Run().m_IntZones.GetContour(0)->m_nPoints, 4);
  EXPECT_DOUBLE_EQ(Run().m_IntZones.GetContour(0)->m_dValue2, 35);
  EXPECT_TRUE(View().m_bShowZones);
}

TEST_F(RadarZones, AFileOfAnotherKindIsRefusedAndChangesNothing) {
  // The first case is wrong in both kinds and gets the message about the zone file, which shows
  // that the data kind is tested before the contour kind. Roughness passes that first test, so the
  // third case is refused for its contour kind.
  const struct {
    int32_t dataType, contourType;
    bool empty;
    const char* message;
  } cases[] = {
      {CMapConList::dtHeight, CMapConList::ctNormal, true,
       "The file being appended is not an interference zone file."},
      {CMapConList::dtHeight, CMapConList::ctRegion, false,
       "The file being appended is not an interference zone file."},
      {CMapConList::dtRoughness, CMapConList::ctStepped, true,
       "The file being appended is not of region contour type."},
      {CMapConList::dtBoundary, CMapConList::ctStepped, false,
       "The file being appended is not of region contour type."},
  };
  ASSERT_GT(Run().m_IntZones.GetCount(), 0);
  for (const auto& c : cases) {
    if (c.empty) ClearZones();
    const int32_t before = Run().m_IntZones.GetCount();
    const std::string path = WriteContours("refused.ctb", c.dataType, c.contourType);
    messages->Clear();
    files->QueueAnswer(path);
    View().OnAppendZonesFromFile();
    ASSERT_EQ(messages->Texts().size(), 1u) << c.message;
    EXPECT_EQ(messages->Texts()[0], c.message);
    EXPECT_EQ(Run().m_IntZones.GetCount(), before) << c.message;
    EXPECT_EQ(Run().NoOfIntZones, before) << c.message;
    // A refused file must not leave its own kinds behind in the run's zones.
    EXPECT_EQ(Run().m_IntZones.m_nDataType, CMapConList::dtBoundary) << c.message;
    EXPECT_EQ(Run().m_IntZones.m_nContourType, CMapConList::ctRegion) << c.message;
  }
  // A roughness file of regions still appends, as zones exported long ago were written.
  const std::string old = WriteContours("old.ctb", CMapConList::dtRoughness, CMapConList::ctRegion);
  messages->Clear();
  EXPECT_TRUE(View().AppendZonesFrom(old));
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(Run().m_IntZones.GetCount(), 1);
  // The run's zones keep the boundary kind; the roughness kind of the appended file is not taken
  // over.
  EXPECT_EQ(Run().m_IntZones.m_nDataType, CMapConList::dtBoundary);
}

TEST_F(RadarZones, AppendedZonesOfZeroHeightTakeTheHeightGiven) {
  ClearZones();
  CMapConList set;
  set.m_nDataType = CMapConList::dtBoundary;
  set.m_nContourType = CMapConList::ctRegion;
  // Two closed triangles 500 m apart, both with zero values, so that one height has to reach more
  // than one zone.
  for (int z = 0; z < 2; ++z) {
    auto c = std::make_unique<CMapContour>(0.0, 0.0, 4, CMapConList::ctRegion);
    c->AllocatePoints();
    c->m_Eastings = {413000.0 + z * 500, 413300.0 + z * 500, 413000.0 + z * 500, 413000.0 + z * 500};
    c->m_Northings = {5611000, 5611000, 5611300, 5611000};
    set.AddContour(std::move(c));
  }
  const std::string path = dir / "flat.ctb";
  ASSERT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1);
  // Yes to the question brings up the height dialog, so both answers are queued before the append.
  // The dialog is answered once, and its 25 must end up in both zones.
  messages->QueueAnswer(plat::IdYes);
  AnswerHeight("25");
  ASSERT_TRUE(View().AppendZonesFrom(path));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "2 interference zones have zero height.\n\n"
            "Do you want to specify a height for all these zones?.");
  ASSERT_EQ(Run().m_IntZones.GetCount(), 2);
  for (int z = 0; z < 2; ++z) EXPECT_DOUBLE_EQ(Run().m_IntZones.GetContour(z)->m_dValue2, 25);
}

TEST_F(RadarZones, EditsOfZonesInForceDropTheResultsCopyAndOthersKeepIt) {
  enum Edit { Delete, Height, Drag };
  const struct {
    // Values 1 and 3 make the zones count in the calculation, so an edit makes the results out of
    // date; with 0 the same edits leave the results valid.
    Edit edit;
    int32_t intBoundary;
    bool kept;
  } cases[] = {{Delete, 1, false}, {Height, 3, false}, {Drag, 1, false},
               {Delete, 0, true},  {Height, 0, true},  {Drag, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "edit " << c.edit << " IntBoundary " << c.intBoundary);
    // The run is opened anew for each case, so a deleted, raised or dragged zone does not carry
    // over. IntBoundary is set afterwards because opening loads the run again.
    ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Radar/SMP01.QVD"));
    Run().IntBoundary = c.intBoundary;
    Trigger("&Calculate Radar Ceilings");
    // The path is copied while the results are fresh, so the file can still be looked for after
    // the edit whatever becomes of the member.
    const std::string copy = Run().m_strRunCopyFile;
    ASSERT_TRUE(plat::IsPlainFile(copy));
    ASSERT_GT(Run().m_IntZones.GetCount(), 0);
    // The command switches the zones on and off, so it is sent only when they are hidden; a click
    // on a vertex needs them shown.
    if (!View().m_bShowZones) Trigger("&Interference Zones");
    const int32_t zones = Run().m_IntZones.GetCount();
    // This refers to a zone held by the list, so it is not used again once the Delete case has
    // removed that zone.
    CMapContour& zone = *Run().m_IntZones.GetContour(0);
    const plat::Point vertex = Device(zone.m_Eastings[1], zone.m_Northings[1]);
    switch (c.edit) {
      case Delete:
        Click(vertex);
        ASSERT_EQ(View().GetSelectedZone(), &zone);
        Trigger("&Delete Interference Zone");
        EXPECT_EQ(Run().NoOfIntZones, zones - 1);
        break;
      case Height:
        Click(vertex);
        ASSERT_EQ(View().GetSelectedZone(), &zone);
        // The height is queued before the right click, which opens the dialog for the zone
        // selected by the left click.
        AnswerHeight("77");
        Click(vertex, Qt::RightButton);
        EXPECT_DOUBLE_EQ(zone.m_dValue2, 77);
        break;
      case Drag: {
        const double east = zone.m_Eastings[1];
        // Shift with the left button takes hold of the vertex, and the release 20 pixels to the
        // right drops it there. No move event is sent in between, so the release position alone
        // decides the new easting.
        Send(QEvent::MouseButtonPress, vertex, Qt::LeftButton, Qt::ShiftModifier);
        Send(QEvent::MouseButtonRelease, {vertex.x + 20, vertex.y}, Qt::LeftButton,
             Qt::ShiftModifier);
        EXPECT_GT(zone.m_Eastings[1], east);
        break;
      }
    }
    // The document counts as modified in every case, including those that keep the results; what
    // differs is whether the copy file and the results on display survive.
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(plat::IsPlainFile(copy), c.kept);
    EXPECT_EQ(View().AreResultsShown(), c.kept);
  }
}

}  // namespace
