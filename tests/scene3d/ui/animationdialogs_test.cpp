// The animation properties dialog stepping through a run's paths, its speed text and its
// enabling, and the selection dialogs' lists.
#include "scene3d/ui/animationdialogs.h"

#include "scene3d/data/animationdata.h"
#include "scene3d/data/viewpoints.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Speeds come out as 10, 20 and 30. The middle path stays untitled so that the selection list has
// a case to show by number.
smrt::ref_ptr<qv::Group> ThreePaths() {
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  for (int i = 0; i < 3; ++i) {
    auto* a = new qv::Animation;
    a->Speed = 10.0 * (i + 1);
    if (i != 1) a->Title() = "Path " + std::to_string(i + 1);
    g->AddChild(a);
  }
  return g;
}

// Returns the live child of the group, so a test sees what the dialog stored. The cast is
// unchecked: the index must be that of an Animation.
qv::Animation& Path(qv::Group& g, int i) { return *static_cast<qv::Animation*>(g.GetChild(i)); }

TEST(AnimationDialogs, PropertiesStepThroughThePathsStoringEachOnTheWay) {
  auto g = ThreePaths();
  AnimationPropDlg dlg(*g);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idNumber), "1");
  EXPECT_FALSE(dlg.GetDlgItem(AnimationPropDlg::idPrev)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(AnimationPropDlg::idNext)->isEnabled());
  dlg.SetDlgItemText(AnimationPropDlg::idSpeed, "50");
  // 50 m/s times 3.6 is 180 kph, and 180 / 1.6 gives 112.5 mph. The text follows the edit at once,
  // without a step or a save.
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idSpeedText), "(180.0 kph or 112.5 mph)");
  dlg.SetDlgItemText(AnimationPropDlg::idSpeed, "0.5");
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idSpeedText), "must be at least 1m/s");
  // A valid speed has to be back before OnNext, which would otherwise refuse to leave the path.
  dlg.SetDlgItemText(AnimationPropDlg::idSpeed, "50");
  // A target typed in metres is kept in the path's units, rounded half up.
  dlg.GetDlgButton(AnimationPropDlg::idLookTarget)->click();
  EXPECT_TRUE(dlg.GetDlgItem(AnimationPropDlg::idTargetEast)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(AnimationPropDlg::idDirection)->isEnabled());
  dlg.SetDlgItemText(AnimationPropDlg::idTargetEast, "12.345");
  dlg.OnNext();
  EXPECT_DOUBLE_EQ(Path(*g, 0).Speed, 50);
  EXPECT_EQ(Path(*g, 0).LookAt, 3);
  // 12.345 m is 1234.5 hundredths, stored as the integer 1235.
  EXPECT_EQ(Path(*g, 0).TargetEast, 1235);
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idNumber), "2");
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idSpeed), "20");
  dlg.OnNext();
  // The third path is the last, so there is nothing to step to.
  EXPECT_FALSE(dlg.GetDlgItem(AnimationPropDlg::idNext)->isEnabled());
  dlg.OnPrev();
  dlg.OnPrev();
  // Reloaded from the stored 1235, so the third decimal typed is gone.
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idTargetEast), "12.35");
  // The fixed altitude names its box and opens the minimum height.
  dlg.GetDlgButton(AnimationPropDlg::idFixedAltitude)->click();
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idHeightLabel), "Altitude :");
  EXPECT_TRUE(dlg.GetDlgItem(AnimationPropDlg::idEyeHeightMin)->isEnabled());
  // An out-of-range speed is refused and nothing moves on.
  dlg.SetDlgItemText(AnimationPropDlg::idSpeed, "0.5");
  dlg.OnNext();
  // Still the first path, reached by the two OnPrev calls from the third.
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idNumber), "1");
}

TEST(AnimationDialogs, WithoutPathsThePropertiesShowTheDefaultsAndStoreNothing) {
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  AnimationPropDlg dlg(*g);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idNumber), "1");
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idSpeed), "100");
  EXPECT_EQ(dlg.GetDlgItemText(AnimationPropDlg::idIncAngle), "40");
  // Storing succeeds with no path to write to, and the child count below shows that none was
  // created.
  EXPECT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(g->GetNumChildren(), 0u);
}

TEST(AnimationDialogs, SelectionListsNoneThenTitlesOrNumbers) {
  auto g = ThreePaths();
  AnimationSelect select(*g, 2);
  select.OnInitDialog();
  EXPECT_EQ(select.Entries(), (std::vector<std::string>{"<none>", "Path 1", "2", "Path 3"}));
  EXPECT_EQ(select.List()->currentRow(), 2);
  select.List()->setCurrentRow(3);
  ASSERT_TRUE(select.UpdateData(true));
  EXPECT_EQ(select.m_nSelected, 3);
  smrt::ref_ptr<qv::Group> none(new qv::Group);
  ViewpointSelect empty(*none, 5);
  empty.OnInitDialog();
  EXPECT_EQ(empty.Entries(), std::vector<std::string>{"<none>"});
  EXPECT_EQ(empty.List()->currentRow(), 0);
}

}  // namespace
