// The tree, hedge and model property dialogs filled as a user would: stepping with the
// range checks, the values written into the copy, the file choices stored by their folders,
// and the copy put in place of the file's group.
#include "scene3d/ui/objectdialogs.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "scene3d/data/objectrecords.h"
#include "scene3d/data/sceneobjects.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>

namespace {

// Fills the property dialogs by control id, without showing them, and checks the objects they
// produce. SetGroup gives a dialog the file's group; in the tree test the edits go into a copy
// holding only the dialog's kind, and reach the kind's group when PutEditedGroup swaps that copy
// in. Values are range-checked and stored when the user steps on or presses OK, and a refusal
// leaves the dialog open on the same object. Chosen files are stored relative to global folders,
// which the fixture sets and the tests vary.
double Shown(plat::Dialog& d, int id) { return std::stod(d.GetDlgItemText(id)); }

// Builds the two levels that PutEditedGroup works on: "kind" is the parent and "file" is one
// file's group in it. The fixture's own references keep both alive, even after "file" has been
// replaced in "kind".
class PropertyDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    GetGlobalVars().SetFolder("Project", dir.Path());
    GetGlobalVars().SetFolder("TreeData", dir / "TreeData");
    GetGlobalVars().SetFolder("ModelData", dir / "Models");
    kind->AddChild(file.get());
    file->SetFile("Objects\\Trees\\Mine.qot");
    file->SetTitle("Mine");
  }
  // The folders are global and would otherwise still name this test's temporary directory in later
  // tests.
  void TearDown() override {
    GetGlobalVars().SetFolder("TreeData", "");
    GetGlobalVars().SetFolder("ModelData", "");
  }
  // The cast is unchecked: the caller must know that child i really is a T.
  template <class T>
  T* At(qv::Group* g, size_t i) {
    return static_cast<T*>(g->GetChild(i));
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  smrt::ref_ptr<qv::Group> kind{new qv::Group};
  smrt::ref_ptr<qv::Group> file{new qv::Group};
};

TEST_F(PropertyDialogs, TreesTakeTheModelTogetherAndTheirNumbersByPlace) {
  for (int i = 0; i < 5; ++i) {
    smrt::ref_ptr<qv::Tree> t(new qv::Tree);
    t->SetResolution(100);
    // At 100 units a metre tree 2 has X 123457, shown as 1234.57.
    t->X() = 123456 + i;
    t->Y() = 654321;
    // The numbers 7 to 11 cannot be mistaken for the places 1 to 5, so a 2 or 3 found later must
    // come from the tree's place.
    t->Ident() = 7 + i;
    t->Style = 1;
    file->AddChild(t.get());
    if (i == 1) file->AddChild(new qv::Model);  // not a tree: left out of the copy
  }
  TreePropDlg dialog;
  dialog.SetGroup(file.get());
  ASSERT_EQ(dialog.CountObjects(), 5);
  // Set before OnInitDialog, which shows this tree. Counting starts at 1, so tree 2 is child 1.
  dialog.m_nCurrent = 2;
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.GetDlgItemText(TreePropDlg::idNumber), "2");
  EXPECT_DOUBLE_EQ(Shown(dialog, TreePropDlg::idEast), 1234.57);
  EXPECT_DOUBLE_EQ(Shown(dialog, TreePropDlg::idHeight), 20);
  EXPECT_TRUE(dialog.GetDlgButton(3275)->isChecked());

  // An invalid height keeps tree 2 shown with the range message.
  dialog.SetDlgItemText(TreePropDlg::idTitle, "Oak by the gate");
  dialog.SetDlgItemText(TreePropDlg::idEast, "12.345");
  dialog.SetDlgItemText(TreePropDlg::idHeight, "0.5");
  // Next stores the current tree before it moves, so the refused height also stops the step. The
  // title and easting typed before the refusal stay in their fields and are stored by the second
  // Next.
  dialog.OnNext();
  EXPECT_EQ(dialog.m_nCurrent, 2);
  EXPECT_EQ(messages->Texts().size(), 1u);
  dialog.SetDlgItemText(TreePropDlg::idHeight, "15");
  dialog.SetDlgItemText(TreePropDlg::idAspect, "-20");
  dialog.SetDlgItemText(TreePropDlg::idFirstColour + 1, "-8");
  dialog.GetDlgButton(3276)->click();  // X-quads, for every tree of the file
  dialog.OnNext();
  EXPECT_EQ(dialog.m_nCurrent, 3);
  EXPECT_TRUE(dialog.GetDlgButton(3276)->isChecked());
  // OK stores the tree being shown as well, which is how tree 3 gets its new number.
  dialog.OnOK();

  qv::Group* copy = dialog.GetGroup();
  auto* tree = At<qv::Tree>(copy, 1);
  EXPECT_EQ(tree->Title(), "Oak by the gate");
  // 12.345 m is 1234.5 units, rounded to 1235; cutting off would give 1234.
  EXPECT_EQ(tree->X(), 1235);
  EXPECT_EQ(tree->Y(), 654321);
  EXPECT_EQ(tree->H(), 1500);
  EXPECT_DOUBLE_EQ(tree->Aspect, -20);
  const int32_t variation[3] = {0, -8, 0};
  EXPECT_EQ(tree->Colour, qv3d::VariationColour(variation));
  // Storing a tree numbers it by its place: tree 2 changes from 8 to 2 and tree 3 from 9 to 3.
  // Tree 1 was not shown and keeps 7.
  EXPECT_EQ(tree->Ident(), 2);
  EXPECT_EQ(At<qv::Tree>(copy, 2)->Ident(), 3);
  EXPECT_EQ(At<qv::Tree>(copy, 0)->Ident(), 7);  // never saved: as it was
  // The style belongs to the whole file, so trees that were not shown change too.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(At<qv::Tree>(copy, i)->Style, 2) << i;
  EXPECT_EQ(At<qv::Tree>(file.get(), 1)->X(), 123457);  // the file's own until put in place

  // The copy stands for the same file in the run's group from then on.
  PutEditedGroup(*kind, *file, *copy);
  // Still one child: the copy replaces the file's group instead of being added beside it, and
  // takes over its file name and title.
  ASSERT_EQ(kind->GetNumChildren(), 1u);
  EXPECT_EQ(kind->GetChild(0), copy);
  EXPECT_TRUE(copy->Modified());
  EXPECT_EQ(copy->File(), "Objects\\Trees\\Mine.qot");
  EXPECT_EQ(copy->Title(), "Mine");
}

TEST_F(PropertyDialogs, FileChoicesAreStoredByTheirFolders) {
  file->AddChild(new qv::Tree);
  file->AddChild(new qv::Hedge);
  file->AddChild(new qv::Model);
  // "name" picks the dialog and "treeData" the folder in force. "start" is the folder where the
  // file choice must open, empty where no request is checked, and "stored" is the text the field
  // must then show.
  struct Case {
    const char* name;
    std::string treeData, chosen, start, stored;
  };
  const std::string treeData = dir / "TreeData", models = dir / "Models";
  // A file directly in the tree folder is stored by its name and one below it as
  // ".\Hedges\Box.png". With no tree folder the full path is kept, and the tree's choice opens in
  // the project folder. The model's choice opens in the model folder, yet its file is stored
  // relative to the project.
  const Case cases[] = {
      {"tree", treeData, treeData + "/Birch.png", treeData, "Birch.png"},
      {"tree", "", treeData + "/Birch.png", dir.Path(), treeData + "/Birch.png"},
      {"hedge", treeData, treeData + "/Hedges/Box.png", treeData, ".\\Hedges\\Box.png"},
      {"model", treeData, models + "/Barn.osg", models, ".\\Models\\Barn.osg"},
      {"forest", treeData, treeData + "/Oaks.tgd", "", "Oaks.tgd"},
      {"forest", "", treeData + "/Oaks.tgd", "", treeData + "/Oaks.tgd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.treeData);
    GetGlobalVars().SetFolder("TreeData", c.treeData);
    const size_t asked = files->Requests().size();
    // The forest rows pass their path straight to SelectTreeGroup. As they come last, an answer
    // they leave in the queue cannot reach a row of another kind.
    files->QueueAnswer(c.chosen);
    std::string shown;
    const std::string kindName = c.name;
    if (kindName == "tree") {
      TreePropDlg d;
      d.SetGroup(file.get());
      d.OnInitDialog();
      d.GetDlgButton(TreePropDlg::idSelect)->click();
      shown = d.GetDlgItemText(TreePropDlg::idFile);
    } else if (kindName == "hedge") {
      HedgePropDlg d;
      d.SetGroup(file.get());
      d.OnInitDialog();
      d.GetDlgButton(HedgePropDlg::idSelect)->click();
      shown = d.GetDlgItemText(HedgePropDlg::idFile);
    } else if (kindName == "model") {
      ModelPropDlg d;
      d.SetGroup(file.get());
      d.OnInitDialog();
      d.GetDlgButton(ModelPropDlg::idSelect)->click();
      shown = d.GetDlgItemText(ModelPropDlg::idFile);
      EXPECT_EQ(files->Requests().back().filter, "OSG file (*.osg)|*.osg|All files (*.*)|*.*||");
    } else {
      ForestPropDlg d;
      d.SetGroup(file.get());
      d.OnInitDialog();
      d.SelectTreeGroup(c.chosen);
      shown = d.GetDlgItemText(ForestPropDlg::idTreeList);
    }
    EXPECT_EQ(shown, c.stored);
    if (!c.start.empty()) {
      ASSERT_EQ(files->Requests().size(), asked + 1);
      EXPECT_EQ(files->Requests().back().initialFolder, c.start);
      if (kindName != "model") {
        EXPECT_NE(files->Requests().back().filter.find("*.png"), std::string::npos);
      }
    }
  }
}

TEST_F(PropertyDialogs, HedgesKeepTheirLinesAndModelsTheirAxes) {
  smrt::ref_ptr<qv::Hedge> hedge(new qv::Hedge);
  hedge->SetResolution(100);
  hedge->AddPointInt(100, 200, 0);
  hedge->AddPointInt(5100, 200, 0);
  // Style and Tree are not touched in the dialog; they and the two points must come through the
  // edit unchanged.
  hedge->Style = 0;
  hedge->Tree = 4;
  file->AddChild(hedge.get());
  HedgePropDlg hedges;
  hedges.SetGroup(file.get());
  hedges.OnInitDialog();
  EXPECT_DOUBLE_EQ(Shown(hedges, HedgePropDlg::idHeight), 2);
  // With a single hedge there is nothing to step to.
  EXPECT_FALSE(hedges.GetDlgButton(HedgePropDlg::idNext)->isEnabled());
  struct Entry {
    int id;
    const char* bad;
    const char* good;
  };
  // Each field gets a value outside its range and is corrected before the next one is tried, so
  // every refused OK has exactly one cause and one message. For the colour, 65 is refused and -64
  // accepted.
  const Entry entries[] = {{HedgePropDlg::idHeight, "0.4", "3.25"},
                           {HedgePropDlg::idWidth, "1001", "1.5"},
                           {HedgePropDlg::idPanelSize, "0.9", "10"},
                           {HedgePropDlg::idFirstColour + 2, "65", "-64"}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.id);
    messages->Clear();
    hedges.SetDlgItemText(e.id, e.bad);
    hedges.OnOK();
    EXPECT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(hedges.GetWindow()->result(), 0);
    hedges.SetDlgItemText(e.id, e.good);
  }
  hedges.OnOK();
  EXPECT_EQ(hedges.GetWindow()->result(), plat::IdOk);
  auto* h = At<qv::Hedge>(hedges.GetGroup(), 0);
  EXPECT_EQ(h->H(), 325);
  EXPECT_DOUBLE_EQ(h->Width, 1.5);
  EXPECT_DOUBLE_EQ(h->PanelSize, 10);
  // The two variations left at 0 give BF (191); the third, at -64, gives 7F (127), which is 64
  // less.
  EXPECT_EQ(h->Colour, 0xBFBF7FFFu);
  EXPECT_EQ(h->Style, 0);
  EXPECT_EQ(h->Tree, 4);
  EXPECT_EQ(h->GetNumPoints(), 2);

  smrt::ref_ptr<qv::Model> model(new qv::Model);
  model->UpAxis = 2;
  model->XScale = 0.5;
  file->AddChild(model.get());
  ModelPropDlg models;
  models.SetGroup(file.get());
  models.OnInitDialog();
  // Buttons 3317 to 3319 stand for axes 1 to 3, so UpAxis 2 checks 3318, and clicking 3319 stores
  // 3.
  EXPECT_TRUE(models.GetDlgButton(3318)->isChecked());
  EXPECT_DOUBLE_EQ(Shown(models, ModelPropDlg::idFirstScale), 0.5);
  models.GetDlgButton(3319)->click();
  // The scale ids follow each other in the order X, Y, Z, as the origin ids do: +1 is YScale here
  // and +2 is ZOrigin below. A scale of 0 is refused, while a negative origin is accepted.
  models.SetDlgItemText(ModelPropDlg::idFirstScale + 1, "0");
  messages->Clear();
  models.OnOK();
  EXPECT_EQ(messages->Texts().size(), 1u);
  models.SetDlgItemText(ModelPropDlg::idFirstScale + 1, "2");
  models.SetDlgItemText(ModelPropDlg::idFirstOrigin + 2, "-12.5");
  models.SetDlgItemText(ModelPropDlg::idRotation, "90");
  models.SetDlgItemText(ModelPropDlg::idHeight, "4");
  models.OnOK();
  // The model is child 1 of the file, after the hedge, but child 0 here because the dialog's group
  // holds models only.
  auto* m = At<qv::Model>(models.GetGroup(), 0);
  EXPECT_EQ(m->UpAxis, 3);
  EXPECT_DOUBLE_EQ(m->YScale, 2);
  EXPECT_DOUBLE_EQ(m->ZOrigin, -12.5);
  EXPECT_DOUBLE_EQ(m->Rotation, 90);
  // No resolution was set on this model, so the expected height is converted by the model itself
  // instead of assuming 100 units a metre.
  EXPECT_EQ(m->H(), m->ToUnits(4));

  // A file without models: its message, no axis chosen, and OK closes without a change
  // although the empty record's scales are outside their range.
  smrt::ref_ptr<qv::Group> none(new qv::Group);
  ModelPropDlg empty;
  empty.SetGroup(none.get());
  messages->Clear();
  empty.OnInitDialog();
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"There are no models in the model file."}));
  for (int id = 3317; id <= 3319; ++id) EXPECT_FALSE(empty.GetDlgButton(id)->isChecked());
  empty.OnOK();
  EXPECT_EQ(empty.GetWindow()->result(), plat::IdOk);
  // Even without models there is a group to fetch after OK, and it is empty.
  EXPECT_EQ(empty.GetGroup()->GetNumChildren(), 0u);
}

}  // namespace
