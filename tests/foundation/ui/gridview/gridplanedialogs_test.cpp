#include "foundation/ui/gridview/gridplanedialogs.h"

#include "tests/foundation/ui/gridview/gridfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using qvtest::GridSpec;

constexpr uint32_t kRead = CDAFile::modeRead | CDAFile::shareExclusive;

// The store's level choice goes through the installed dialogs: the flow-grid dialog for
// an "FTV" grid, the general one for others; Cancel keeps the proposal.
TEST(GridPlaneDialogs, InstalledForTheGridStore) {
  qvtest::TempDir dir;
  InstallGridPlaneDialogs();
  GridSpec flow;
  flow.typeCode = "FTV1";
  flow.nx = flow.ny = 2;
  flow.nz = 12;
  flow.dims = {2, 2, 3, 4};
  flow.further = {{10, 25, 50}, {0, 90, 180, 270}};
  const auto level = [](int32_t, int32_t, int32_t l) { return double(l); };
  const std::string ftv = qvtest::WriteGrid(dir / "speed.ftv", flow, level);
  {
    CGridStore s;
    ASSERT_TRUE(s.OpenGrid(ftv, {}, kRead));
    int heightShown = -1, directionShown = -1;
    qvtest::WhenModal([&](QWidget* w) {
      const auto combos = w->findChildren<QComboBox*>();
      ASSERT_EQ(combos.size(), 2);
      heightShown = combos[0]->currentIndex();
      directionShown = combos[1]->currentIndex();
      EXPECT_EQ(combos[0]->itemText(1), "25.00");
      EXPECT_EQ(combos[1]->itemText(3), "270.00");
      combos[0]->setCurrentIndex(1);
      combos[1]->setCurrentIndex(3);
      qobject_cast<QDialog*>(w)->accept();
    });
    // Level 7: height index 0, direction index 2; height 1 and direction 3 give level 11.
    EXPECT_EQ(s.SelectFlowPlane(7), 11);
    EXPECT_EQ(heightShown, 0);
    EXPECT_EQ(directionShown, 2);
    EXPECT_FLOAT_EQ(static_cast<const float*>(s.GetRows()[0])[0], 11);
    qvtest::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(s.SelectFlowPlane(5), 5);
  }
  GridSpec cube;
  cube.nz = 6;
  cube.dims = {3, 3, 2, 3};
  cube.further = {{1, 2}, {1, 2, 3}};
  const std::string gtx = qvtest::WriteGrid(dir / "cube.gtx", cube, level);
  CGridStore s;
  ASSERT_TRUE(s.OpenGrid(gtx, {}, kRead));
  qvtest::WhenModal([](QWidget* w) {
    auto* point = w->findChild<QLineEdit*>();
    ASSERT_NE(point, nullptr);
    point->setText("2");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "Select Point") b->click();
    qobject_cast<QDialog*>(w)->accept();
  });
  // Level 1 is point 1 of each further axis; point 2 of the first makes level 2.
  EXPECT_EQ(s.SelectFlowPlane(1), 2);
  EXPECT_FLOAT_EQ(static_cast<const float*>(s.GetRows()[1])[2], 2);
  CGridStore::SetPlaneChooser({});
}

}  // namespace
