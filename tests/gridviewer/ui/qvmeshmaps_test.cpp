// The grid viewer's background maps offscreen: a map shown alone stands on a zero-height
// scratch grid kept away from the map's folder, a grid replaces it and gives it back on
// close; the contour reset on open and the grid-line colours.
#include "foundation/globalvars.h"
#include "gridviewer/scratchgrid.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "foundation/ui/colourbtn.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// A 100 x 100 pixel BMP at 10 m a pixel with a world file: pixel centres from 12345 to
// 13335 east and 6543210 down to 6542220 north.
std::string WriteWorldMap(const qvtest::TempDir& dir) {
  // Every pixel gets one pale colour, since the tests look at view flags, file paths and limits
  // and not at the drawn map.
  QImage image(100, 100, QImage::Format_RGB888);
  image.fill(QColor(200, 220, 240));
  const std::string path = dir / "map.bmp";
  EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  // World file order: pixel width, two rotations, negative pixel height because rows run
  // southward, then the centre of the top-left pixel. The last column's centre is 12345 + 99 * 10
  // = 13335 and the last row's is 6543210 - 99 * 10 = 6542220.
  dir.Write("map.wld", "10.0\r\n0.0\r\n0.0\r\n-10.0\r\n12345.0\r\n6543210.0\r\n");
  return path;
}

// Collects bare entry names, not recursing into subfolders. A set makes two listings comparable
// whatever order the directory iterator returns. A file rewritten under the same name goes
// unnoticed.
std::set<std::string> FolderListing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// 5 x 5 points at 100 m rising eastward from 10 to 50.
std::string SlopeGrid(const qvtest::TempDir& dir, const std::string& name, bool roughness) {
  // Height and roughness grids differ only in the type tag and in the name the caller passes; the
  // values are the same. All five rows are equal, so the slope runs purely west to east, from
  // 12000 to 12400 east.
  qvtest::GridShape shape;
  shape.type = roughness ? "GTR1" : "GTH1";
  shape.x0 = 12000;
  shape.y0 = 6542000;
  shape.dx = shape.dy = 100;
  const std::vector<int16_t> row{10, 20, 30, 40, 50};
  return qvtest::MakeGrid<int16_t>(dir / name, shape, std::vector<std::vector<int16_t>>(5, row));
}

// Members are built in order and destroyed in reverse, so the temporary folder outlives the frame
// and the application that may still hold a scratch grid in it.
struct MapsFrame {
  qvtest::TempDir temp;  // the system's temporary folder for this test
  CQvMeshApp app;
  CQvMeshFrame frame{app};
  MapsFrame() {
    // This body runs after the frame is built but before a test can run a command, which is early
    // enough because scratch grids are made only once a map is shown.
    setenv("TMPDIR", temp.Path().c_str(), 1);
    GetGlobalVars().UseMapArchive = false;
    frame.Window()->resize(600, 500);
    frame.Window()->show();
    QApplication::processEvents();
  }
  // TMPDIR and the archive flag are process-wide, so they are put back for later tests in the same
  // run. This body runs before the members are destroyed, so the frame is torn down with TMPDIR
  // already unset.
  ~MapsFrame() {
    unsetenv("TMPDIR");
    GetGlobalVars().UseMapArchive = true;
  }
  CQvMeshR5Doc& Doc() { return frame.GetDocument(); }
  CQvMeshGridView& View() { return frame.GetView(); }
  // Refreshes the commands first, as their enabled state follows the document. A disabled QAction
  // ignores trigger(), so without the enabled check a refused command would pass silently. A
  // failed ASSERT leaves only Run; the calling test carries on.
  void Run(int id) {
    frame.UpdateCommandUI();
    QAction* a = frame.Command(id);
    ASSERT_NE(a, nullptr) << id;
    ASSERT_TRUE(a->isEnabled()) << id;
    a->trigger();
  }
};

TEST(MeshBackgroundMap, MapAloneStandsOnAScratchGridOutsideTheMapsFolder) {
  qvtest::TempDir maps;
  const std::string map = WriteWorldMap(maps);
  // Taken after the bitmap and its world file are written, so later equality means that showing
  // and closing the map added nothing beside them and removed neither.
  const std::set<std::string> before = FolderListing(maps.Path());
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  MapsFrame f;
  choices->QueueAnswer(map);
  f.Run(CQvMeshFrame::ID_OPEN_BACKGROUND);
  ASSERT_EQ(f.View().m_bBackgroundLoaded, 1) << (messages->Texts().empty() ? "" : messages->Texts()[0]);

  ASSERT_TRUE(f.Doc().IsGridOpen());
  EXPECT_TRUE(f.Doc().File().m_bScratch);
  const std::string scratch = f.Doc().GetGridPath();
  // rfind with start position 0 can match only at the beginning, so this is a prefix test: the
  // scratch grid lies somewhere below this test's temporary folder.
  EXPECT_EQ(scratch.rfind(f.temp.Path() + "/", 0), 0u) << scratch;
  EXPECT_EQ(FolderListing(maps.Path()), before);
  EXPECT_EQ(f.View().m_bHasGridData, 1);
  EXPECT_EQ(f.View().m_bNoGridLayers, 1);  // the map is not tinted by a flat shading

  // Reads the scratch file through a second grid object while the document still has it open, to
  // check what is on disk and not the view's copy.
  CGridData grid;
  ASSERT_TRUE(grid.OpenGrid(scratch, {}, CDAFile::modeRead));
  EXPECT_EQ(grid.GetTitle(), CQvMeshScratchGrid::kTitle);
  // The limits are the map's, moved outward to whole hundreds of metres: 12345 goes down to 12300
  // and 13335 up to 13400, likewise 6542220 to 6542200 and 6543210 to 6543300. Twelve points
  // across 1100 m give 1100 / 11 = 100 m spacing.
  EXPECT_EQ(grid.Header().x0, 12300);
  EXPECT_EQ(grid.Header().x1, 13400);
  EXPECT_EQ(grid.Header().y0, 6542200);
  EXPECT_EQ(grid.Header().y1, 6543300);
  EXPECT_EQ(grid.Header().nx, 12);
  grid.DiscardGrid();

  // The commands of a map shown alone: zoom and map yes, grid-only ones no.
  f.frame.UpdateCommandUI();
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_ZOOM_FIRST)->isEnabled());
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_CLOSE_BACKGROUND)->isEnabled());
  EXPECT_TRUE(f.frame.Command(CQvMeshFrame::ID_BACKGROUND_MAP)->isChecked());
  EXPECT_FALSE(f.frame.Command(CQvMeshFrame::ID_CONTOURS)->isEnabled());
  EXPECT_FALSE(f.frame.Command(CQvMeshFrame::ID_FILE_INFO)->isEnabled());

  f.Run(CQvMeshFrame::ID_CLOSE_BACKGROUND);
  EXPECT_EQ(f.View().m_bBackgroundLoaded, 0);
  EXPECT_FALSE(f.Doc().IsGridOpen());
  // With the map gone the scratch grid has no purpose: the file and the folder that held it must
  // both disappear, leaving the document without a grid.
  EXPECT_FALSE(plat::PathExists(scratch));
  EXPECT_FALSE(plat::PathExists(plat::FolderPart(scratch)));
  EXPECT_EQ(FolderListing(maps.Path()), before);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MeshBackgroundMap, AGridReplacesTheScratchGridAndClosingGivesItBack) {
  qvtest::TempDir maps;
  const std::string map = WriteWorldMap(maps);
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  MapsFrame f;
  choices->QueueAnswer(map);
  f.View().OnOpenBackgroundMap();
  // Kept now because the document's path changes when the real grid opens, and the old file's
  // removal is checked afterwards.
  const std::string scratch = f.Doc().GetGridPath();
  ASSERT_TRUE(f.Doc().File().m_bScratch);

  const std::string gridPath = SlopeGrid(maps, "slope.gth", false);
  ASSERT_TRUE(f.Doc().OnOpenDocument(gridPath));
  EXPECT_FALSE(f.Doc().File().m_bScratch);
  EXPECT_FALSE(plat::PathExists(scratch));
  EXPECT_EQ(f.View().m_bNoGridLayers, 0);
  EXPECT_EQ(f.View().m_bBackgroundLoaded, 1);

  // Close (as the frame's command does): the map stays, on a new scratch grid, no title.
  f.Doc().CloseGrid();
  // Closing the grid comes first; this call then puts a new scratch grid under the map that is
  // still loaded.
  ASSERT_TRUE(f.Doc().ShowMapAlone());
  EXPECT_TRUE(f.Doc().File().m_bScratch);
  EXPECT_TRUE(plat::PathExists(f.Doc().GetGridPath()));
  EXPECT_EQ(f.Doc().GetTitle(), "");

  // A failed open with the map shown goes back to the map alone.
  messages->Clear();
  // The result is true although the file does not exist, because the document ends up with a grid
  // open, the scratch one. The failure shows only in the single message.
  EXPECT_TRUE(f.Doc().OnOpenDocument(maps / "none.gth"));
  EXPECT_TRUE(f.Doc().File().m_bScratch);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

TEST(MeshBackgroundMap, AMapUnderAGridMakesNoScratchAndClosingItKeepsTheGrid) {
  qvtest::TempDir maps;
  const std::string map = WriteWorldMap(maps);
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  MapsFrame f;
  const std::string gridPath = SlopeGrid(maps, "slope.gth", false);
  ASSERT_TRUE(f.Doc().OnOpenDocument(gridPath));
  choices->QueueAnswer(map);
  f.View().OnOpenBackgroundMap();
  EXPECT_EQ(f.View().m_bBackgroundLoaded, 1);
  EXPECT_EQ(f.Doc().GetGridPath(), gridPath);
  EXPECT_FALSE(f.Doc().File().m_bScratch);
  // The temporary folder was empty at the start, so an empty folder here shows that no scratch
  // grid was left behind when a real grid was already open.
  EXPECT_TRUE(std::filesystem::is_empty(f.temp.Path()));
  f.View().OnCloseBackgroundMap();
  EXPECT_EQ(f.View().m_bBackgroundLoaded, 0);
  EXPECT_EQ(f.Doc().GetGridPath(), gridPath);
  EXPECT_EQ(f.View().m_bHasGridData, 1);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MeshContourReset, OpeningAGridResetsTheLevelsOrAsksWhenAnIntervalIsSet) {
  qvtest::TempDir dir;
  const std::string height = SlopeGrid(dir, "slope.gth", false);
  const std::string rough = SlopeGrid(dir, "slope.gtr", true);
  // Interval 0 resets without a question. Interval 25 asks first: No keeps the limit and label
  // settings, Yes clears them.
  struct Case {
    double interval;
    plat::Answer answer;
    bool asked, reset;
  } cases[] = {{0.0, plat::IdYes, false, true}, {25.0, plat::IdNo, true, false},
               {25.0, plat::IdYes, true, true}};
  for (const Case& c : cases) {
    // A new message script and frame for each case, so message counts start at zero and contour
    // settings do not carry over.
    plat::ScopedScriptedMessages messages;
    MapsFrame f;
    CContourControl& cc = *f.View().m_pContourControl;
    cc.m_dLineInterval = c.interval;
    cc.m_bLimit = 1;
    cc.m_bLabels = 1;
    cc.m_dLineMin = 15;
    cc.m_dLineMax = 45;
    // A positive scale set before opening must turn negative in every case, including the one
    // where the user answers No to the reset.
    f.View().m_nScale = 25000;
    // Queued even for the case that should not ask; there the answer stays unused and the message
    // count of 0 proves it.
    messages->QueueAnswer(c.answer);
    ASSERT_TRUE(f.Doc().OnOpenDocument(height));
    EXPECT_EQ(messages->Texts().size(), c.asked ? 1u : 0u) << c.interval;
    if (c.asked) {
      EXPECT_EQ(messages->Texts()[0], "Do you want the contour levels reset to defaults?");
      EXPECT_EQ(messages->Messages()[0].buttons, plat::Buttons::YesNo);
    }
    EXPECT_EQ(cc.m_bLimit, c.reset ? 0 : 1) << c.interval;
    EXPECT_EQ(cc.m_bLabels, c.reset ? 0 : 1) << c.interval;
    EXPECT_LT(f.View().m_nScale, 0);
    EXPECT_EQ(f.View().m_bRoughnessContours, 0);
  }
  // A roughness grid comes with its roughness-change contours on.
  plat::ScopedScriptedMessages messages;
  MapsFrame f;
  ASSERT_TRUE(f.Doc().OnOpenDocument(rough));
  EXPECT_EQ(f.View().m_bRoughnessContours, 1);
}

TEST(MeshColours, TwoGridLineColoursAndOkStoresThem) {
  plat::ScopedScriptedMessages messages;
  MapsFrame f;
  f.View().m_crGridMajor = plat::Rgb(1, 2, 3);
  f.View().m_crGridMinor = plat::Rgb(4, 5, 6);
  std::vector<std::string> labels;
  std::vector<plat::ColorRef> shown;
  // Must be armed before the command runs: the modal dialog blocks Run, and the timer fires from
  // the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    for (QLabel* l : d->findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
    // The cast picks out the colour buttons and passes over OK and Cancel, which are push buttons
    // too.
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (auto* c = dynamic_cast<CColourBtn*>(b)) shown.push_back(c->m_crColour);
    // Runs after the initial colours are recorded. Setting the field directly avoids opening a
    // colour chooser, and OK then has to carry the new value into the view.
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (auto* c = dynamic_cast<CColourBtn*>(b)) c->m_crColour = plat::Rgb(9, 9, 9);
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  f.Run(CQvMeshFrame::ID_COLOURS);
  EXPECT_EQ(labels, (std::vector<std::string>{"Major grid lines : ", "Minor grid lines : "}));
  EXPECT_EQ(shown, (std::vector<plat::ColorRef>{plat::Rgb(1, 2, 3), plat::Rgb(4, 5, 6)}));
  EXPECT_EQ(f.View().m_crGridMajor, plat::Rgb(9, 9, 9));
  EXPECT_EQ(f.View().m_crGridMinor, plat::Rgb(9, 9, 9));
}

// A grid that opens but does not load (its limits are corrupt) leaves nothing open.
TEST(MeshBackgroundMap, AGridThatDoesNotLoadLeavesTheDocumentEmpty) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  MapsFrame f;
  qvtest::GridShape shape;
  shape.type = "GTH1";
  // With zero spacing the three columns all fall on the same easting, so the grid has no width.
  shape.dx = 0;  // west equals east
  shape.dy = 100;
  const std::string path = qvtest::MakeGrid<int16_t>(
      dir / "thin.gth", shape, std::vector<std::vector<int16_t>>(3, std::vector<int16_t>(3, 1)));
  // The return value is left unchecked; what counts is the state afterwards: no grid, no title and
  // no modified flag.
  f.Doc().OnOpenDocument(path);
  EXPECT_FALSE(f.Doc().IsGridOpen());
  EXPECT_EQ(f.Doc().GetTitle(), "");
  EXPECT_FALSE(f.Doc().IsModified());
  ASSERT_FALSE(messages->Texts().empty());
  // Only the last message is compared, and only its beginning, so earlier messages or further
  // detail in the text do not matter.
  EXPECT_EQ(messages->Texts().back().rfind("Site map limits corrupted", 0), 0u);
}

}  // namespace
