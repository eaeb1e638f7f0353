// The forest properties dialog driven through its controls: the copy it edits, stepping with
// the range checks, the colour presets and their read-only edits, and the values no choice
// shows written back unchanged.
#include "scene3d/ui/objectdialogs.h"
#include "scene3d/ui/animationdialogs.h"

#include "platform/messagebox.h"
#include "scene3d/data/objectrecords.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/treegroup.h"
#include "scene3d/data/viewpoints.h"
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "tests/support/tempdir.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

smrt::ref_ptr<qv::Forest> MakeForest(int32_t style, int32_t tree, int32_t variation, int ident) {
  smrt::ref_ptr<qv::Forest> f(new qv::Forest);
  f->Style = style;
  f->Tree = tree;
  const int32_t lo[3] = {-variation, -variation, -variation};
  const int32_t hi[3] = {variation, variation, variation};
  f->ColourMin = qv3d::VariationColour(lo);
  f->ColourMax = qv3d::VariationColour(hi);
  f->Ident() = ident;
  f->SetTitle("Wood " + std::to_string(ident));
  return f;
}

class ForestDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    file->Type() = qv::kForestType;
    file->AddChild(MakeForest(22, 7, 8, 9).get());
    file->AddChild(new qv::Tree);  // not a forest: left out of the copy
    file->AddChild(MakeForest(12, 2, 16, 4).get());
    file->AddChild(MakeForest(1, 100, 0, 7).get());
  }
  qv::Forest* Copied(qv::Group* g, size_t i) { return static_cast<qv::Forest*>(g->GetChild(i)); }
  QLineEdit* Edit(ForestPropDlg& d, int id) { return static_cast<QLineEdit*>(d.GetDlgItem(id)); }
  smrt::ref_ptr<qv::Group> file{new qv::Group};
  plat::ScopedScriptedMessages messages;
};

TEST_F(ForestDialog, UnshownValuesAndCustomColoursSurviveAnUnchangedSave) {
  ForestPropDlg dialog;
  dialog.SetGroup(file.get());
  dialog.SetGroup(nullptr);
  ASSERT_EQ(dialog.CountForests(), 3);
  dialog.m_nCurrent = -1;
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.m_nCurrent, 1);
  EXPECT_TRUE(messages->Texts().empty());
  // Style 22: the outline pattern has no density radio; tree 7 no type radio; variation 8
  // shows Custom with editable colours.
  for (int id = 3235; id <= 3238; ++id) EXPECT_FALSE(dialog.GetDlgButton(id)->isChecked()) << id;
  EXPECT_FALSE(dialog.GetDlgButton(3242)->isChecked());
  EXPECT_FALSE(dialog.GetDlgButton(3243)->isChecked());
  EXPECT_TRUE(dialog.GetDlgButton(3255)->isChecked());
  EXPECT_TRUE(dialog.GetDlgButton(3256)->isChecked());
  EXPECT_FALSE(Edit(dialog, 3246)->isReadOnly());
  EXPECT_EQ(dialog.GetDlgItemText(3247), "8");
  EXPECT_FALSE(dialog.GetDlgButton(3231)->isEnabled());
  EXPECT_TRUE(dialog.GetDlgButton(3232)->isEnabled());

  // Next: forest 2 is "-16, +16" with read-only colours, and X-quads thinned (Style 12).
  dialog.OnNext();
  EXPECT_EQ(dialog.m_nCurrent, 2);
  EXPECT_TRUE(dialog.GetDlgButton(3258)->isChecked());
  EXPECT_TRUE(Edit(dialog, 3250)->isReadOnly());
  EXPECT_TRUE(dialog.GetDlgButton(3243)->isChecked());
  EXPECT_TRUE(dialog.GetDlgButton(3236)->isChecked());
  // A preset writes its numbers into the edits.
  dialog.GetDlgButton(3260)->click();
  EXPECT_EQ(dialog.GetDlgItemText(3249), "64");
  EXPECT_EQ(dialog.GetDlgItemText(3250), "-64");
  // Forest 3: a tree list enables its edit.
  dialog.OnNext();
  EXPECT_TRUE(dialog.GetDlgButton(3238)->isChecked());
  EXPECT_TRUE(dialog.GetDlgItem(3239)->isEnabled());
  EXPECT_FALSE(dialog.GetDlgButton(3232)->isEnabled());
  dialog.OnOK();

  qv::Group* copy = dialog.GetGroup();
  ASSERT_EQ(copy->GetNumChildren(), 3u);
  EXPECT_EQ(Copied(copy, 0)->Style, 22);
  EXPECT_EQ(Copied(copy, 0)->Tree, 7);
  int32_t v[3];
  qv3d::ColourVariations(Copied(copy, 0)->ColourMax, v);
  EXPECT_EQ(v[2], 8);
  EXPECT_EQ(Copied(copy, 0)->Title(), "Wood 9");
  EXPECT_EQ(Copied(copy, 1)->Style, 12);
  EXPECT_EQ(Copied(copy, 1)->ColourMax, 0xFFFFFFFFu);
  // Saved objects are numbered by their place.
  EXPECT_EQ(Copied(copy, 0)->Ident(), 1);
  EXPECT_EQ(Copied(copy, 1)->Ident(), 2);
  EXPECT_EQ(Copied(copy, 2)->Ident(), 3);
  // The file's own forests are untouched until the caller puts the copy in place.
  const int32_t sixteen[3] = {16, 16, 16};
  EXPECT_EQ(static_cast<qv::Forest*>(file->GetChild(2))->ColourMax, qv3d::VariationColour(sixteen));
}

TEST_F(ForestDialog, ARangeFailureKeepsTheForestShown) {
  ForestPropDlg dialog;
  dialog.SetGroup(file.get());
  dialog.m_nCurrent = 2;
  dialog.OnInitDialog();
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {{3244, "0.5"}, {3245, "1001"}, {3252, "-100"}, {3241, "2001"},
                        {3241, "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    messages->Clear();
    dialog.OnInitDialog();
    dialog.SetDlgItemText(c.id, c.text);
    dialog.OnNext();
    EXPECT_EQ(dialog.m_nCurrent, 2);
    EXPECT_EQ(messages->Texts().size(), 1u);
  }
  // An empty file: its message and the empty record; OK changes nothing.
  smrt::ref_ptr<qv::Group> empty(new qv::Group);
  ForestPropDlg none;
  none.SetGroup(empty.get());
  messages->Clear();
  none.OnInitDialog();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "There are no forests in the forest file.");
  EXPECT_EQ(none.GetDlgItemText(3241), "100");
  EXPECT_TRUE(none.GetDlgButton(3257)->isChecked());
  none.OnOK();
  EXPECT_EQ(none.GetGroup()->GetNumChildren(), 0u);
}

TEST(ViewpointDialogs, TargetDirectionSteppingAndTheSelectionList) {
  plat::ScopedScriptedMessages messages;
  ViewpointData list;
  for (int i = 0; i < 3; ++i) {
    smrt::ref_ptr<qv::Viewpoint> v(new qv::Viewpoint);
    v->X() = v->Y() = 100000;  // 1000 m
    v->Ident() = 10 + i;
    if (i != 1) v->SetTitle("View " + std::to_string(i + 1));
    list.GetGroup().AddChild(v.get());
  }
  auto vp = [&](size_t i) { return static_cast<qv::Viewpoint*>(list.GetGroup().GetChild(i)); };
  ViewpointPropDlg dialog;
  dialog.SetGroup(&list.GetGroup());
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.m_nCurrent, 1);
  EXPECT_EQ(dialog.GetDlgItemText(3574), "10");
  EXPECT_FALSE(dialog.GetDlgItem(3571)->isEnabled());
  // The target north of the point faces 0, west of it 270.
  struct Case {
    const char *east, *north;
    double direction;
  };
  for (const Case& c : {Case{"1000", "2000", 0.0}, Case{"0", "1000", 270.0}}) {
    dialog.SetDlgItemText(3568, "123");
    dialog.SetDlgItemText(3571, c.east);
    dialog.SetDlgItemText(3572, c.north);
    if (!dialog.GetDlgButton(3573)->isChecked()) dialog.GetDlgButton(3573)->click();
    else dialog.OnUseTarget();
    EXPECT_DOUBLE_EQ(dialog.m_dDirection, c.direction) << c.east;
    EXPECT_EQ(dialog.GetDlgItemText(3568), c.direction == 0 ? "0" : "270");
    EXPECT_FALSE(dialog.GetDlgItem(3568)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(3571)->isEnabled());
  }
  // Typed metres to the viewpoint's units by the object model's rounding; stepping writes
  // into the live viewpoint, so Cancel keeps it.
  dialog.SetDlgItemText(3565, "12.345");
  dialog.SetDlgItemText(3564, "Edited");
  dialog.OnNext();
  EXPECT_EQ(dialog.m_nCurrent, 2);
  dialog.OnCancel();
  EXPECT_EQ(vp(0)->X(), 1235);
  EXPECT_EQ(vp(0)->Title(), "Edited");
  EXPECT_TRUE(vp(0)->UseTarget);
  EXPECT_EQ(vp(0)->TargetEast, 0);
  EXPECT_DOUBLE_EQ(vp(0)->Direction, 270.0);
  EXPECT_EQ(vp(0)->Ident(), 10);
  // A range failure keeps the viewpoint shown.
  dialog.SetDlgItemText(3569, "171");
  messages->Clear();
  dialog.OnNext();
  EXPECT_EQ(dialog.m_nCurrent, 2);
  EXPECT_EQ(messages->Texts().size(), 1u);

  // The selection: "<none>", titles, and the untitled one by its number.
  ViewpointSelect select(list.GetGroup(), 3);
  select.OnInitDialog();
  auto* rows = static_cast<QListWidget*>(select.GetDlgItem(3510));
  ASSERT_EQ(rows->count(), 4);
  EXPECT_EQ(rows->item(0)->text().toStdString(), "<none>");
  EXPECT_EQ(rows->item(1)->text().toStdString(), "Edited");
  EXPECT_EQ(rows->item(2)->text().toStdString(), "2");
  EXPECT_EQ(rows->currentRow(), 3);
  rows->setCurrentRow(0);
  ASSERT_TRUE(select.UpdateData(true));
  EXPECT_EQ(select.m_nSelected, 0);
  ViewpointData empty;
  ViewpointSelect none(empty.GetGroup(), 2);
  none.OnInitDialog();
  EXPECT_EQ(static_cast<QListWidget*>(none.GetDlgItem(3510))->count(), 1);
}

// A tree group made and saved in the manager, in a TreeData folder holding its image.
class TreeGroupManager : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Trees");
    dir.Write("Trees/oak.png", "png");
    dir.Write("Trees/ash.png", "png");
    GetGlobalVars().SetFolder("TreeData", dir / "Trees");
    GetGlobalVars().SetFolder("Project", dir.Path());
    GetErrorList().ClearError();
    dialog.OnInitDialog();
  }
  bool Enabled(int id) { return dialog.GetDlgButton(id)->isEnabled(); }
  int Result() { return dialog.GetWindow()->result(); }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  TreeGroupDlg dialog;
};

TEST_F(TreeGroupManager, AFailedSaveKeepsTheChangesAndCancelAsksAgain) {
  EXPECT_FALSE(Enabled(3582));
  EXPECT_FALSE(Enabled(3585));
  dialog.NewFile("Oaks", "Oak trees", "");
  const std::string path = dir / "Trees/Oaks.tgd";
  EXPECT_EQ(dialog.m_strFileName, path);
  EXPECT_EQ(dialog.GetDlgItemText(3584), path);
  EXPECT_TRUE(Enabled(3582));
  EXPECT_TRUE(Enabled(3585));
  // Saving without trees asks first; No writes nothing.
  messages->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(dialog.OnSave());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "There are no trees in the file.\n\nContinue to save?");
  EXPECT_FALSE(std::filesystem::exists(path));
  dialog.SetTreeFiles({"oak.png"});
  messages->Clear();
  ASSERT_TRUE(dialog.OnSave()) << ::testing::PrintToString(messages->Texts());
  EXPECT_FALSE(dialog.m_bModified);
  EXPECT_FALSE(Enabled(3582));
  {
    TreeGroup back;
    ASSERT_TRUE(back.OnOpenDocument(path)) << GetErrorList().GetText();
    EXPECT_EQ(back.Files, std::vector<std::string>{"oak.png"});
    EXPECT_EQ(back.Header.Title, "Oak trees");
  }

  // The file loses its write bit: the save fails with the error shown, the changes stay.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  dialog.SetTreeFiles({"oak.png", "ash.png"});
  messages->Clear();
  EXPECT_FALSE(dialog.OnSave());
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(dialog.m_bModified);
  EXPECT_TRUE(Enabled(3582));
  // Cancel asks; Yes with a failing save stays open, Cancel stays open.
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  dialog.OnCancel();
  EXPECT_EQ(Result(), 0);
  ASSERT_GE(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "Save changes to " + path);
  messages->Clear();
  messages->QueueAnswer(plat::IdCancel);
  dialog.OnCancel();
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(messages->Texts().size(), 1u);
  {
    TreeGroup back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.Files.size(), 1u);
  }
  // OK closes without asking; No closes too.
  messages->Clear();
  dialog.OnOK();
  EXPECT_EQ(Result(), plat::IdOk);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(TreeGroupManager, OpeningReadsOrEmptiesTheManager) {
  dialog.NewFile("Mixed", "", "");
  dialog.SetTreeFiles({"oak.png", "ash.png"});
  ASSERT_TRUE(dialog.OnSave());
  TreeGroupDlg other;
  other.OnInitDialog();
  other.OpenFile(dir / "Trees/Mixed.tgd");
  EXPECT_EQ(other.GetGroup().Files.size(), 2u);
  EXPECT_FALSE(other.m_bModified);
  EXPECT_TRUE(other.GetDlgButton(3583)->isEnabled());
  EXPECT_FALSE(other.GetDlgButton(3582)->isEnabled());
  // A damaged file: its error shown, no file, an empty list.
  messages->Clear();
  other.OpenFile(dir.Write("Trees/bad.tgd", "nothing here\r\n"));
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(other.m_strFileName.empty());
  EXPECT_TRUE(other.GetGroup().Files.empty());
  EXPECT_FALSE(other.GetDlgButton(3585)->isEnabled());
  // A new file started from another keeps its trees under the new name.
  other.NewFile("Copy", "Copied", dir / "Trees/Mixed.tgd");
  EXPECT_EQ(other.GetGroup().Files.size(), 2u);
  EXPECT_EQ(other.GetGroup().Header.Title, "Copied");
  // Cancel without changes closes at once; with changes, No closes without saving.
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  other.OnCancel();
  EXPECT_EQ(other.GetWindow()->result(), plat::IdCancel);
  EXPECT_FALSE(std::filesystem::exists(dir / "Trees/Copy.tgd"));
}

TEST(ObjectSaveDialog, NamesTheKindAndHandsBackTheChoice) {
  QVObjectSaveDlg dialog("Forests");
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.GetWindow()->windowTitle().toStdString(), "Save Forests");
  EXPECT_EQ(dialog.GetDlgButton(4930)->text().toStdString(), "Save forests in their defined files");
  EXPECT_EQ(dialog.GetDlgButton(4931)->text().toStdString(), "Save all forests in a new single file");
  EXPECT_EQ(dialog.GetDlgButton(4932)->text().toStdString(), "Do not save modified forests");
  EXPECT_TRUE(dialog.GetDlgButton(4930)->isChecked());
  dialog.GetDlgButton(4932)->click();
  dialog.OnOK();
  EXPECT_EQ(dialog.m_nChoice, 2);
  EXPECT_EQ(dialog.GetWindow()->result(), plat::IdOk);
}

}  // namespace
