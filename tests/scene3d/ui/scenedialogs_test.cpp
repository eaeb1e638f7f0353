// The 3D program's display, single-item, screen size and debug log dialogs driven through
// their controls: enabling by the GUI state's items and the sizes, paging, the checks of
// the custom size and the exchange of the debug level.
#include "scene3d/ui/scenedialogs.h"

#include "platform/messagebox.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/engine/view/guistate.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/ref_ptr>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The classes are registered and one is hidden before the dialog is made, so OnInitDialog has to
// read its boxes from the GUI state; later switches go through the dialog and are checked on both
// its controls and the scene nodes.
TEST(SceneDialogs, DisplayEnablesTheClassesTheSceneHasAndSwitchesThemAtOnce) {
  COSGInterface osg;
  GUIState& gui = *osg.GetGUIState();
  // These references keep the groups alive for the whole test, since RegisterItem is handed only
  // raw pointers.
  std::vector<osg::ref_ptr<osg::Group>> nodes;
  for (const char* n : {"Forests", "Trees", "Sky"}) {
    nodes.push_back(new osg::Group);
    gui.RegisterItem(n, nodes.back().get());
  }
  gui.ShowItem("Trees", false);
  DisplayDlg dialog(&osg);
  dialog.OnInitDialog();
  // Control numbers follow the class index: the box is 3520 plus the index and the single-item
  // button 3530 plus it. Forests is 1 (3521, 3531), Trees 3 (3523, 3533) and Sky 6 (3526). OnCheck
  // takes the same index.
  auto button = [&](int id) { return dialog.GetDlgButton(id); };
  // Wind farms are not in this scene: their box is off; trees hidden: unchecked, and their
  // single items cannot be picked.
  EXPECT_FALSE(button(3520)->isEnabled());
  EXPECT_TRUE(button(3521)->isEnabled());
  EXPECT_TRUE(button(3521)->isChecked());
  EXPECT_FALSE(button(3523)->isChecked());
  EXPECT_TRUE(button(3531)->isEnabled());
  EXPECT_FALSE(button(3533)->isEnabled());
  EXPECT_TRUE(button(3526)->isEnabled());
  EXPECT_EQ(dialog.GetDlgItem(3536), nullptr);  // the sky has no single items
  // Unchecking Forests hides them and disables their button at once.
  dialog.OnCheck(1);
  EXPECT_FALSE(button(3521)->isChecked());
  EXPECT_FALSE(gui.IsItemShown("Forests"));
  // A node mask of 0 makes OSG's traversals skip the node with all below it; all bits set lets
  // them in again.
  EXPECT_EQ(gui.FindNode("Forests")->getNodeMask(), 0u);
  EXPECT_FALSE(button(3531)->isEnabled());
  // OnCheck is called without a click on the box, so the call itself has to flip the state: Trees,
  // hidden at the start, come back.
  dialog.OnCheck(3);
  EXPECT_TRUE(gui.IsItemShown("Trees"));
  EXPECT_EQ(gui.FindNode("Trees")->getNodeMask(), 0xFFFFFFFFu);
  EXPECT_TRUE(button(3533)->isEnabled());
}

TEST(SceneDialogs, SingleItemsArePagedByEight) {
  COSGInterface osg;
  GUIState& gui = *osg.GetGUIState();
  std::vector<osg::ref_ptr<osg::Group>> nodes;
  DisplaySelectDlg dialog(&osg);
  // Nine items are one more than a page holds, so the second page has a single entry.
  for (int i = 1; i <= 9; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Quorvane%04d", i);
    nodes.push_back(new osg::Group);
    gui.RegisterItem(name, nodes.back().get());
  }
  // The caller fills the entries, their count and the page's last index before OnInitDialog, which
  // lays out the first page from them.
  dialog.m_nCount = static_cast<int>(gui.GetItemsWithPrefix("Quorvane0", dialog.m_Entries));
  ASSERT_EQ(dialog.m_nCount, 9);
  // m_nLast is inclusive: indices 0 to 7 are the eight boxes 3542 to 3549.
  dialog.m_nLast = 7;
  dialog.m_strCaption = "Wind Farm Display";
  dialog.OnInitDialog();
  auto button = [&](int id) { return dialog.GetDlgButton(id); };
  EXPECT_EQ(dialog.GetWindow()->windowTitle().toStdString(), "Wind Farm Display");
  EXPECT_FALSE(button(3540)->isEnabled());
  EXPECT_TRUE(button(3541)->isEnabled());
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(button(3542 + i)->isHidden()) << i;
  EXPECT_EQ(button(3542)->text().toStdString(), "Wind farm  1");
  EXPECT_EQ(button(3549)->text().toStdString(), "Wind farm  8");
  // A click shows or hides its item at once; the page keeps it.
  dialog.OnCheck(2);
  EXPECT_FALSE(gui.IsItemShown("Quorvane0003"));
  dialog.OnNext();
  EXPECT_EQ(dialog.m_nFirst, 8);
  // The last index stops at the final entry: a full second page would end at 15, but nine entries
  // end at 8.
  EXPECT_EQ(dialog.m_nLast, 8);
  EXPECT_TRUE(button(3540)->isEnabled());
  EXPECT_FALSE(button(3541)->isEnabled());
  EXPECT_FALSE(button(3542)->isHidden());
  EXPECT_TRUE(button(3543)->isHidden());
  EXPECT_EQ(button(3542)->text().toStdString(), "Wind farm  9");
  dialog.OnPrev();
  EXPECT_EQ(dialog.m_nFirst, 0);
  // Box 3544 is place 2 again. Its tick must come from the entry changed before paging, as the
  // boxes were reused for the second page meanwhile.
  EXPECT_FALSE(button(3544)->isChecked());
  EXPECT_FALSE(dialog.m_Entries[2].second);
  EXPECT_TRUE(dialog.m_Entries[3].second);

  // No items: no box to show and no page to turn to.
  DisplaySelectDlg empty(&osg);
  empty.OnInitDialog();
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(empty.GetDlgButton(3542 + i)->isHidden());
  EXPECT_FALSE(empty.GetDlgButton(3540)->isEnabled());
  EXPECT_FALSE(empty.GetDlgButton(3541)->isEnabled());
}

TEST(SceneDialogs, ScreenSizeOffersWhatFitsAndChecksTheCustomSize) {
  plat::ScopedScriptedMessages messages;
  {
    CScreenSizeDlg dialog;
    dialog.m_nMaxWidth = 640;
    dialog.m_nMaxHeight = 400;
    dialog.OnInitDialog();
    // Exactly the largest size is not offered.
    for (int id = 3750; id <= 3758; ++id) EXPECT_FALSE(dialog.GetDlgButton(id)->isEnabled()) << id;
    // The custom size stays on offer even when no fixed size fits.
    EXPECT_TRUE(dialog.GetDlgButton(3759)->isEnabled());
    EXPECT_EQ(dialog.GetDlgItemText(3762), "The maximum 3D display window size is 640 x 400");
  }
  CScreenSizeDlg dialog;
  dialog.m_nMaxWidth = 1000;
  dialog.m_nMaxHeight = 700;
  dialog.OnInitDialog();
  // Within 1000 x 700 the first four sizes fit, the largest of them being 800 x 600 at 3753.
  for (int id = 3750; id <= 3758; ++id)
    EXPECT_EQ(dialog.GetDlgButton(id)->isEnabled(), id <= 3753) << id;
  // The custom width field opens only once the custom choice, 3759, is picked.
  EXPECT_FALSE(dialog.GetDlgItem(3760)->isEnabled());
  dialog.GetDlgButton(3753)->click();
  // A click on a fixed size sets the members at once, with no UpdateData in between.
  EXPECT_EQ(dialog.m_nWidth, 800);
  EXPECT_EQ(dialog.m_nHeight, 600);
  dialog.GetDlgButton(3759)->click();
  EXPECT_TRUE(dialog.GetDlgItem(3760)->isEnabled());
  struct Case {
    const char* width;
    const char* height;
    bool ok;
    const char* message;
  };
  // The limits are still 1000 x 700, so 1200 fails on width, and 800 on height with a width that
  // fits. The word "range" only marks a refusal whose text is not compared.
  const Case cases[] = {{"90", "500", false, "range"},
                        {"1200", "500", false, "Width is too large"},
                        {"900", "800", false, "Height is too large"},
                        {"900", "650", true, nullptr}};
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one below belongs to this refusal alone.
    messages->Clear();
    dialog.SetDlgItemText(3760, c.width);
    dialog.SetDlgItemText(3761, c.height);
    EXPECT_EQ(dialog.UpdateData(true), c.ok) << c.width << " x " << c.height;
    if (c.message && std::string(c.message) != "range") {
      ASSERT_EQ(messages->Texts().size(), 1u) << c.width;
      EXPECT_EQ(messages->Texts()[0], c.message);
    }
    if (!c.ok) {
      EXPECT_EQ(messages->Texts().size(), 1u) << c.width << " x " << c.height;
    }
  }
  // The accepted custom size replaces the 800 x 600 left by the earlier click, and the width is
  // also kept in its own member.
  EXPECT_EQ(dialog.m_nWidth, 900);
  EXPECT_EQ(dialog.m_nHeight, 650);
  EXPECT_EQ(dialog.m_nCustomWidth, 900);
}

TEST(SceneDialogs, TheDebugLogDialogExchangesItsLevel) {
  CQVDebugLogDlg dialog;
  EXPECT_EQ(dialog.GetWindow()->windowTitle().toStdString(), "File Open Debug Log");
  dialog.m_nLevel = 2;
  dialog.OnInitDialog();
  // Level 2 ticks button 6762, and picking 6761 gives level 1 below.
  EXPECT_TRUE(dialog.GetDlgButton(6762)->isChecked());
  EXPECT_EQ(dialog.GetDlgButton(6761)->text().toStdString(), "Create only for the next file opened");
  dialog.GetDlgButton(6761)->click();
  // The click alone is not relied on here: UpdateData(true) carries the choice from the buttons
  // into m_nLevel.
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.m_nLevel, 1);
}

}  // namespace
