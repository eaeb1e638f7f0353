// The grid viewer's contour file export offscreen: the dialog's choices, the command on a
// roughness grid written as nested areas and read back, and a failed write reported.
#include "gridviewer/contourexport.h"
#include "gridviewer/ui/qvconexportdlg.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapcondata.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace conexport_test {

using qvtest::GridShape;
using qvtest::MakeGrid;

// The handlers are called directly, with no modal loop, so each effect can be checked between two
// calls. The table goes in by pointer and OnOK reorders the caller's vector in place.
TEST(ConExportDialog, ChoicesFollowTheOutputTypeAndTheTable) {
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  std::vector<EdgeValue> table = {{300, 300}, {1000, 20}};
  // The second argument divides the stored values for the list: 300 / 10000 is shown as 0.0300 and
  // 1000 / 10000 as 0.1000.
  CQVConExportDlg dlg(&table, 10000);
  dlg.OnInitDialog();
  auto* own = static_cast<QRadioButton*>(dlg.GetDlgItem(CQVConExportDlg::IDC_OWNDATA));
  auto* wasp = static_cast<QRadioButton*>(dlg.GetDlgItem(CQVConExportDlg::IDC_WASPDATA));
  auto* combo = static_cast<QComboBox*>(dlg.GetDlgItem(CQVConExportDlg::IDC_DEFAULT));
  EXPECT_EQ(own->text().toStdString(), "Quorvane roughness data (*.CTR)");
  EXPECT_TRUE(own->isChecked());
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0).toStdString(), "0.0300");
  EXPECT_EQ(combo->itemText(1).toStdString(), "0.1000");
  EXPECT_TRUE(combo->isEnabled());
  // The filter follows the type; WAsP disables the default roughness.
  files->QueueAnswer(std::string("/tmp/a.CTR"));
  // OnBrowse takes the answer queued just before it and leaves one recorded request. Request 0 was
  // therefore made with the own format chosen and request 1 after the click on WAsP.
  dlg.OnBrowse();
  wasp->click();
  EXPECT_FALSE(combo->isEnabled());
  files->QueueAnswer(std::string("/tmp/b.MAP"));
  dlg.OnBrowse();
  ASSERT_EQ(files->Requests().size(), 2u);
  EXPECT_EQ(files->Requests()[0].filter, "Quorvane Roughness Data (*.CTR)|*.CTR||");
  EXPECT_EQ(files->Requests()[1].filter, "WAsP Contour Data (*.MAP)|*.MAP||");
  EXPECT_EQ(files->Requests()[1].defaultExtension, "MAP");
  EXPECT_EQ(dlg.GetDlgItemText(CQVConExportDlg::IDC_FILENAME), "/tmp/b.MAP");
  // The own format comes back before the default is picked, because the list is disabled under
  // WAsP. Index 1 stands for 1000, which OnOK moves ahead of the 300 that began the table.
  own->click();
  combo->setCurrentIndex(1);
  dlg.OnOK();
  EXPECT_EQ(dlg.m_nOutputType, 0);
  EXPECT_EQ(table[0].value, 1000);  // the chosen default goes first

  // Heights: one item "0.0", disabled; OK without a file keeps the dialog open.
  CQVConExportDlg heights(nullptr, 1);
  // Set before OnInitDialog, which is where the captions and the list are expected to take their
  // heights form. There is no table in this form, hence the null pointer.
  heights.m_bRoughness = 0;
  heights.OnInitDialog();
  auto* list = static_cast<QComboBox*>(heights.GetDlgItem(CQVConExportDlg::IDC_DEFAULT));
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(list->itemText(0).toStdString(), "0.0");
  EXPECT_FALSE(list->isEnabled());
  EXPECT_EQ(static_cast<QRadioButton*>(heights.GetDlgItem(CQVConExportDlg::IDC_OWNDATA))
                ->text()
                .toStdString(),
            "Quorvane height data (*.CTH)");
  // Shown first, since isVisible would be false for a window never shown and the last check could
  // not tell an open dialog from a closed one.
  heights.GetWindow()->show();
  heights.OnOK();
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Please select an output file");
  EXPECT_TRUE(heights.GetWindow()->isVisible());
}

// 0.03 west, 0.1 east with an island of 0.5, and a missing point in the east.
std::string RoughnessGrid(const qvtest::TempDir& dir) {
  // The grid has 20 columns and 16 rows at 25 m, so its points span 19 * 25 = 475 m east and 15 *
  // 25 = 375 m north.
  GridShape shape;
  shape.type = "GTR1";
  shape.x0 = 500000;
  shape.y0 = 6000000;
  shape.dx = shape.dy = 25;
  // Stored integers are the roughness times 10000: 300 is 0.03, 1000 is 0.1 and 5000 is 0.5.
  shape.valueScale = 10000;
  shape.noData = -999;
  std::vector<std::vector<int16_t>> rows(16, std::vector<int16_t>(20));
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 20; ++i) {
      // Distance from the island's centre, counted in cells. With a radius of 3.9 the island
      // covers columns 10 to 17 and rows 4 to 11, so it touches neither the western area (columns
      // 0 to 6) nor the grid's edge.
      const double r = std::hypot(i - 13.2, j - 7.6);
      // The missing point at column 18, row 2 is about 7.4 cells from the centre, so it lies
      // inside the 0.1 area. The west takes 7 * 16 = 112 of the 320 points and the island about
      // 48, which leaves 0.1 the most frequent value.
      rows[size_t(j)][size_t(i)] = static_cast<int16_t>(i == 18 && j == 2 ? -999
                                                        : r < 3.9         ? 5000
                                                        : i < 7           ? 300
                                                                          : 1000);
    }
  return MakeGrid<int16_t>(dir / "site.gtr", shape, rows);
}

// The frame is built from the application object, so app must stay declared first: members are
// constructed in this order and destroyed in reverse.
struct Frame {
  CQvMeshApp app;
  CQvMeshFrame frame{app};
  Frame() {
    frame.Window()->resize(600, 500);
    frame.Window()->show();
    // Delivers the pending show and resize events, so a test starts with a laid-out window.
    QApplication::processEvents();
  }
};

TEST(ConExportCommand, RoughnessAreasAreWrittenAndReadBack) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  Frame f;
  ASSERT_TRUE(f.frame.GetDocument().OnOpenDocument(RoughnessGrid(dir)));
  CQvMeshGridView& v = f.frame.GetView();
  v.m_bRoughnessContours = 1;
  f.frame.UpdateCommandUI();
  QAction* command = f.frame.Command(CQvMeshFrame::ID_FILE_EXPORT_CONTOURS);
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isEnabled());

  // Through the dialog: browse, keep the proposed default (0.1, the most frequent), OK.
  const std::string out = dir / "site.ctr";
  files->QueueAnswer(out);
  // trigger() does not return until the modal dialog closes, so the clicks are scheduled
  // beforehand and run inside the dialog's own event loop. Browse has its own pass before OK,
  // whatever order findChildren gives, because OK without a file leaves the dialog open.
  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "Browse") b->click();
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "OK") b->click();
  });
  command->trigger();
  ASSERT_TRUE(std::filesystem::exists(out))
      << (messages->Texts().empty() ? "" : messages->Texts().back());
  CMapConData back;
  ASSERT_GT(back.ReadFile(out, CMapConList::fmtOwn, false, 0, 0), 0);
  EXPECT_EQ(back.m_nDataType, CMapConList::dtRoughness);
  EXPECT_EQ(back.m_nContourType, CMapConList::ctRegion);
  EXPECT_NEAR(back.m_dDefaultValue, 0.1, 1e-9);
  std::vector<double> values;
  for (int k = 0; k < back.GetCount(); ++k) values.push_back(back.GetContour(k)->m_dValue);
  // The default area is dropped; the hole counts as the default and leaves no region.
  std::sort(values.begin(), values.end());
  // Three roughness values are in the grid but two regions are in the file: 0.1 is carried by the
  // file's default value instead. Sorting makes the check independent of the order in which
  // regions are written.
  EXPECT_EQ(values, (std::vector<double>{0.03, 0.5}));
  // Points lie on the grid's own rectangle, not whole-metre map units.
  for (int k = 0; k < back.GetCount(); ++k)
    for (double x : back.GetContour(k)->m_Eastings) {
      // The last column lies at 500000 + 475 = 500475; the 1e-6 allows for rounding.
      EXPECT_GE(x, 500000 - 1e-6);
      EXPECT_LE(x, 500000 + 19 * 25 + 1e-6);
    }
}

TEST(ConExportCommand, AFailedWriteShowsTheWritersError) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  Frame f;
  ASSERT_TRUE(f.frame.GetDocument().OnOpenDocument(RoughnessGrid(dir)));
  // Opening a roughness grid turns its roughness-change contours on; off, the export
  // traces height contours.
  f.frame.GetView().m_bRoughnessContours = 0;
  ContourExportJob job;
  // Fills the job from the view without a dialog; the test then replaces the levels and the path.
  ASSERT_TRUE(f.frame.MakeExportJob(job));
  EXPECT_FALSE(job.roughness);
  // Each level lies between two values stored in the grid, 400 between 300 and 1000 and 2000
  // between 1000 and 5000, so there are lines to trace.
  job.levels = {400, 2000};
  job.path = dir / "no such folder/x.cth";
  EXPECT_FALSE(f.frame.RunExport(job));
  ASSERT_FALSE(messages->Texts().empty());
  // rfind with position 0 tests for a prefix. The size check after it then requires some reason to
  // follow the fixed first line.
  EXPECT_EQ(messages->Texts().back().rfind("The contour file was not written.\n", 0), 0u);
  EXPECT_GT(messages->Texts().back().size(),
            std::string("The contour file was not written.\n").size());
  EXPECT_FALSE(std::filesystem::exists(job.path));
  // Written where it can be: heights, data type 1, default 0.
  job.path = dir / "x.cth";
  // The same job runs again with just the path changed, so a failed write must leave the job
  // usable.
  EXPECT_TRUE(f.frame.RunExport(job));
  CMapConData back;
  ASSERT_GT(back.ReadFile(job.path, CMapConList::fmtOwn, false, 0, 0), 0);
  EXPECT_EQ(back.m_nDataType, CMapConList::dtHeight);
  EXPECT_EQ(back.m_dDefaultValue, 0.0);
}

}  // namespace conexport_test
