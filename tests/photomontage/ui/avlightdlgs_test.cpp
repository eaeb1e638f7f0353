// The aviation-light dialogs as a user presses them: the list's Add, Edit and Delete with
// their questions, the new-light dialog's enabling and refusal, the light details
// dialog's enabling, coupled boxes, questions and checks, the positions dialog and the
// turbine chooser.
#include "photomontage/ui/sheet/avlightdlgs.h"

#include "photomontage/lights/avlightdefaults.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/photomontage/ui/dialogtyping.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A failed ASSERT leaves only this helper; the calling test carries on, and the control's id in
// the message tells which entry failed.
void Type(plat::Dialog& dlg, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(id), text)) << id;
}

std::unique_ptr<CAviationLight> Light(int32_t type) {
  auto l = std::make_unique<CAviationLight>();
  l->SetDefaults(type);
  return l;
}

// Joins the five columns of a row with a bar after each, so that one comparison covers the whole
// row. A row that does not exist gives an empty string.
std::string Row(const CAvLightListDlg& dlg, int row) {
  QTreeWidgetItem* item = dlg.GetList()->topLevelItem(row);
  if (!item) return "";
  std::string text;
  for (int c = 0; c < 5; ++c) text += item->text(c).toStdString() + "|";
  return text;
}

}  // namespace

TEST(AvLightListDlg, AddEditAndDeleteWorkOnTheDialogsOwnCopy) {
  plat::ScopedScriptedMessages msgs;
  CAvLightListDlg dlg;
  dlg.m_WTID = {1, 2, 3};
  dlg.m_Lights.push_back(Light(CAviationLight::kNacelle));
  // A marker value: finding 61 in the added light later shows that it was started from this one.
  dlg.m_Lights[0]->m_nSizeCore = 61;
  dlg.OnInitDialog();
  EXPECT_EQ(Row(dlg, 0), "1|Nacelle|On|1|All|");

  // Without a selection Edit and Delete say how to choose one.
  dlg.GetDlgButton(CAvLightListDlg::idEdit)->click();
  dlg.GetDlgButton(CAvLightListDlg::idDelete)->click();
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Click on the light number to select one to edit.",
                                                     "Click on the light number to select one to delete"}));
  msgs->Clear();

  // Add a tower light started from light 1; the details dialog shows "Aviation Light 2".
  std::string caption;
  // The hook takes the place of showing the dialog. It gets the dialog the list has prepared, must
  // initialise it itself, and returns true for OK or false for Cancel.
  dlg.m_RunNew = [](CAvLightDlg& d) {
    d.OnInitDialog();
    d.GetDlgButton(CAvLightDlg::idTower)->setChecked(true);
    d.GetDlgButton(CAvLightDlg::idInit)->setChecked(true);
    return qvtest::TypeAndOk(d, {{CAvLightDlg::idNumber, "1"}});
  };
  dlg.m_RunSpec = [&](CAvLightSpecDlg& d) {
    d.OnInitDialog();
    caption = d.GetWindow()->windowTitle().toStdString();
    return qvtest::TypeAndOk(d, {{CAvLightSpecDlg::idSize, "250"}});
  };
  dlg.GetDlgButton(CAvLightListDlg::idAdd)->click();
  EXPECT_EQ(caption, "Aviation Light 2");
  ASSERT_EQ(dlg.m_Lights.size(), 2u);
  EXPECT_EQ(dlg.m_Lights[1]->m_nType, CAviationLight::kTower);
  EXPECT_EQ(dlg.m_Lights[1]->m_nSizeCore, 61);
  // The size is typed in centimetres and held in metres, so 250 becomes 2.5.
  EXPECT_DOUBLE_EQ(dlg.m_Lights[1]->m_dSize, 2.5);
  // The selection counts from 0, so the new second light is now selected.
  EXPECT_EQ(dlg.m_nSelected, 1);
  EXPECT_EQ(Row(dlg, 1), "2|Tower|On|1|All|");

  // Cancel on a new light's specification adds nothing.
  dlg.m_RunSpec = [](CAvLightSpecDlg&) { return false; };
  dlg.GetDlgButton(CAvLightListDlg::idAdd)->click();
  EXPECT_EQ(dlg.m_Lights.size(), 2u);

  // Edit replaces the selected light by the edited copy; Cancel keeps the light itself.
  CAviationLight* before = dlg.m_Lights[1].get();
  // The dialog hook still answers Cancel here. Comparing addresses shows that the light was not
  // even replaced by an equal copy.
  dlg.GetDlgButton(CAvLightListDlg::idEdit)->click();
  EXPECT_EQ(dlg.m_Lights[1].get(), before);
  dlg.m_RunSpec = [&](CAvLightSpecDlg& d) {
    d.OnInitDialog();
    caption = d.GetWindow()->windowTitle().toStdString();
    d.GetDlgButton(CAvLightSpecDlg::idLight)->setChecked(false);
    return qvtest::TypeAndOk(d, {});
  };
  dlg.GetDlgButton(CAvLightListDlg::idEdit)->click();
  EXPECT_EQ(caption, "Aviation Light 2");
  EXPECT_EQ(dlg.m_Lights[1]->m_nLight, 0);
  EXPECT_EQ(Row(dlg, 1), "2|Tower|Off|1|All|");

  // Delete asks; No keeps, Yes deletes, and the selection falls back to the last row.
  dlg.m_Lights.push_back(Light(CAviationLight::kNacelle));
  // The selection is set before FillList, which carries it over to the visible list.
  dlg.m_nSelected = 2;
  dlg.FillList();
  // The question is answered while the click is being handled, so the answer must already be
  // waiting.
  msgs->QueueAnswer(plat::IdNo);
  dlg.GetDlgButton(CAvLightListDlg::idDelete)->click();
  EXPECT_EQ(dlg.m_Lights.size(), 3u);
  msgs->QueueAnswer(plat::IdYes);
  dlg.GetDlgButton(CAvLightListDlg::idDelete)->click();
  // The message counts from 1, so selection 2 is named light 3.
  EXPECT_EQ(msgs->Texts().back(), "Are you sure you want to delete light 3");
  EXPECT_EQ(dlg.m_Lights.size(), 2u);
  // Index 2 no longer exists after the deletion, so the selection must move to 1 for the next Edit
  // or Delete to find a light.
  EXPECT_EQ(dlg.m_nSelected, 1);
  EXPECT_EQ(dlg.GetList()->indexOfTopLevelItem(dlg.GetList()->currentItem()), 1);
}

TEST(AvLightDlg, TheNumberIsOnlyTakenFromAnExistingLight) {
  plat::ScopedScriptedMessages msgs;
  CAvLightDlg none;
  none.OnInitDialog();
  EXPECT_FALSE(none.GetDlgItem(CAvLightDlg::idInit)->isEnabled());
  EXPECT_FALSE(none.GetDlgItem(CAvLightDlg::idNumber)->isEnabled());

  CAvLightDlg two;
  // Set before OnInitDialog, which decides from it whether starting from another light is offered.
  two.m_nLights = 2;
  two.OnInitDialog();
  EXPECT_TRUE(two.GetDlgItem(CAvLightDlg::idInit)->isEnabled());
  EXPECT_FALSE(two.GetDlgItem(CAvLightDlg::idNumber)->isEnabled());
  two.GetDlgButton(CAvLightDlg::idInit)->click();
  EXPECT_TRUE(two.GetDlgItem(CAvLightDlg::idNumber)->isEnabled());
  EXPECT_FALSE(qvtest::TypeAndOk(two, {{CAvLightDlg::idNumber, "3"}}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Specify a light number between 1 and 2"}));
  EXPECT_TRUE(qvtest::TypeAndOk(two, {{CAvLightDlg::idNumber, "2"}}));
  // The number is kept as typed, counting from 1, and is not turned into an index.
  EXPECT_EQ(two.m_nLight, 2);
  EXPECT_EQ(two.m_bInit, 1);
}

TEST(AvLightSpecDlg, ControlsFollowThePositionsTypeFlashingAndTurbineChoice) {
  plat::ScopedScriptedMessages msgs;
  CAvLightSpecDlg dlg;
  // The layout's identifiers must be there before LoadLight, which checks the light's turbine list
  // against them.
  dlg.m_WTID = {1, 2, 3};
  auto l = Light(CAviationLight::kTower);
  const int32_t ids[] = {3, 8, 1};
  l->SetTurbineIDs(3, ids);
  // Of 3, 8 and 1, the list keeps 3 and 1 in their given order.
  dlg.LoadLight(*l);
  // Identifier 8 is not in the layout.
  EXPECT_EQ(dlg.m_v.turbines, (std::vector<int32_t>{3, 1}));
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Aviation Light 1");
  // The window is not shown in this test, so isVisible would be false for any control; isVisibleTo
  // asks whether it would appear along with its window.
  EXPECT_FALSE(dlg.GetDlgItem(CAvLightSpecDlg::idEdgeModel)->isVisibleTo(dlg.GetWindow()));
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSaved), "Set to Saved Tower Defaults");
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSave), "Save as Tower Defaults");
  EXPECT_TRUE(dlg.GetDlgItem(CAvLightSpecDlg::idSelectTurbines)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CAvLightSpecDlg::idPattern)->isEnabled());
  dlg.GetDlgButton(CAvLightSpecDlg::idFlashing)->click();
  EXPECT_TRUE(dlg.GetDlgItem(CAvLightSpecDlg::idPattern)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CAvLightSpecDlg::idRandom)->isEnabled());
  dlg.GetDlgButton(CAvLightSpecDlg::idNacelle)->click();
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSave), "Save as Nacelle Defaults");

  // The two attenuation shares follow each other.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CAvLightSpecDlg::idLinear), "30"));
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSquare), "70");
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CAvLightSpecDlg::idSquare), "15"));
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idLinear), "85");

  // The size model relabels the gradient.
  static_cast<QComboBox*>(dlg.GetDlgItem(CAvLightSpecDlg::idModel))->setCurrentIndex(1);
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idGradLabel), "Size gradient (% change of pixels / 10km): ");

  // "All turbines" asks before the list goes: No keeps "Selected turbines".
  msgs->QueueAnswer(plat::IdNo);
  dlg.GetDlgButton(CAvLightSpecDlg::idAll)->click();
  // The click has already moved the choice to "All turbines", so answering No must move it back as
  // well as keep the list.
  EXPECT_TRUE(dlg.GetDlgButton(CAvLightSpecDlg::idSelected)->isChecked());
  EXPECT_EQ(dlg.m_v.turbines.size(), 2u);
  msgs->QueueAnswer(plat::IdYes);
  dlg.GetDlgButton(CAvLightSpecDlg::idAll)->click();
  EXPECT_TRUE(dlg.m_v.turbines.empty());
  EXPECT_FALSE(dlg.GetDlgItem(CAvLightSpecDlg::idSelectTurbines)->isEnabled());
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Do you want the turbine list deleted?",
                                                     "Do you want the turbine list deleted?"}));
  msgs->Clear();

  // OK: flashing with no pattern is refused; typed shares always total 100.
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {{CAvLightSpecDlg::idPattern, ""}}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Flash pattern must be specified"}));
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{CAvLightSpecDlg::idPattern, "50,150,25"}}));
  CAviationLight out;
  dlg.StoreLight(out);
  EXPECT_EQ(out.m_nType, CAviationLight::kNacelle);
  // The three numbers of the pattern count as two flashes.
  EXPECT_EQ(out.GetNumOfFlashes(), 2);
  EXPECT_EQ(out.m_nModel, 1);
  // Mode 0 goes with "All turbines"; a light stored with its turbine list gets mode 1.
  EXPECT_EQ(out.m_nMode, 0);

  // A light without positions has its value controls off.
  out.SetNumber(0);
  CAvLightSpecDlg empty;
  empty.m_WTID = {1};
  empty.LoadLight(out);
  empty.OnInitDialog();
  for (int id : {CAvLightSpecDlg::idLight, CAvLightSpecDlg::idSize, CAvLightSpecDlg::idColour,
                 CAvLightSpecDlg::idFlashing, CAvLightSpecDlg::idPattern})
    EXPECT_FALSE(empty.GetDlgItem(id)->isEnabled()) << id;
  // This button must stay usable, as it is the way to give the light a position and so wake the
  // other controls.
  EXPECT_TRUE(empty.GetDlgItem(CAvLightSpecDlg::idLocation)->isEnabled());
  // Positions given through the location dialog switch them on.
  empty.m_RunLocation = [](CAvLocationDlg& d) {
    d.OnInitDialog();
    return qvtest::TypeAndOk(d, {{CAvLocationDlg::idCount, "2"}});
  };
  empty.GetDlgButton(CAvLightSpecDlg::idLocation)->click();
  EXPECT_EQ(empty.m_v.number, 2);
  EXPECT_TRUE(empty.GetDlgItem(CAvLightSpecDlg::idSize)->isEnabled());
}

TEST(AvLightSpecDlg, SharesFromAFileThatDoNotTotal100AreRefusedUntilMended) {
  plat::ScopedScriptedMessages msgs;
  auto l = Light(CAviationLight::kNacelle);
  // Written straight into the light, past the coupling of the two boxes: 60 + 50 = 110 can reach
  // the dialog in this way.
  l->m_nLinear = 60;
  l->m_nSquare = 50;
  CAvLightSpecDlg dlg;
  dlg.LoadLight(*l);
  dlg.OnInitDialog();
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Linear + square % must total 100"}));
  // Typing 50 for the linear share sets the square share to 100 - 50 = 50, which makes the total
  // valid.
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{CAvLightSpecDlg::idLinear, "50"}}));
  EXPECT_EQ(dlg.m_v.square, 50);
}

TEST(AvLightSpecDlg, TheTurbineListMissingItsLayoutIsSaidAndKept) {
  plat::ScopedScriptedMessages msgs;
  // The layout's identifiers are left empty on purpose. With nothing to check against, LoadLight
  // reports the error but does not drop turbine 4 as unknown.
  CAvLightSpecDlg dlg;
  auto l = Light(CAviationLight::kNacelle);
  const int32_t ids[] = {4};
  l->SetTurbineIDs(1, ids);
  dlg.LoadLight(*l);
  EXPECT_EQ(dlg.m_v.turbines, (std::vector<int32_t>{4}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{
                               "Error - (m_pWTID == NULL || m_nwt == 0)\n\nin CAvLightSpecDlg::CheckTurbineID()"}));
}

TEST(AvLocationDlg, StepsThroughThePositionsAndNeedsOne) {
  plat::ScopedScriptedMessages msgs;
  CAvLightSpecValues v;
  v.height.fill(1.0);
  // Makes the second position differ from the others, so that the step to it can be seen.
  v.height[1] = 7.5;
  CAvLocationDlg dlg;
  dlg.LoadPositions(3, 1, v);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(CAvLocationDlg::idCountLabel), "Number of tower lights : ");
  EXPECT_EQ(dlg.GetDlgItemText(CAvLocationDlg::idCurrent), "1");
  EXPECT_FALSE(dlg.GetDlgItem(CAvLocationDlg::idPrev)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CAvLocationDlg::idNext)->isEnabled());
  Type(dlg, CAvLocationDlg::idX, "12.5");
  // Stepping on first stores what was typed for the position being left, which is why x[0] holds
  // 12.5 afterwards.
  dlg.GetDlgButton(CAvLocationDlg::idNext)->click();
  EXPECT_EQ(dlg.GetDlgItemText(CAvLocationDlg::idHeight), "7.5");
  EXPECT_DOUBLE_EQ(dlg.m_Positions.x[0], 12.5);
  dlg.GetDlgButton(CAvLocationDlg::idNext)->click();
  EXPECT_FALSE(dlg.GetDlgItem(CAvLocationDlg::idNext)->isEnabled());
  // A lower count brings the current number down with it.
  Type(dlg, CAvLocationDlg::idCount, "2");
  EXPECT_EQ(dlg.GetDlgItemText(CAvLocationDlg::idCurrent), "2");
  // A height out of range keeps the dialog.
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {{CAvLocationDlg::idHeight, "1001"}}));
  // Clears the message about the height, so that the exact comparison below sees one text.
  msgs->Clear();
  Type(dlg, CAvLocationDlg::idCount, "0");
  EXPECT_FALSE(dlg.GetDlgItem(CAvLocationDlg::idHeight)->isEnabled());
  // With no position to show, the height box falls back to the default of 45.0.
  EXPECT_EQ(dlg.GetDlgItemText(CAvLocationDlg::idHeight), "45.0");
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"At least one light must be specified"}));
  // The count is typed first, because the height box is disabled while the count is 0.
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{CAvLocationDlg::idCount, "2"}, {CAvLocationDlg::idHeight, "3.0"}}));
  EXPECT_TRUE(dlg.StorePositions(v));
  EXPECT_EQ(v.number, 2);
  // The 12.5 typed at the start has survived the count going down to 0 and up again.
  EXPECT_DOUBLE_EQ(v.x[0], 12.5);
  EXPECT_DOUBLE_EQ(v.height[0], 3.0);
  // This entry began as 1.0. Lying beyond the count of 2, it is stored with the default height
  // instead.
  EXPECT_DOUBLE_EQ(v.height[2], 45.0);
}

TEST(AvTurbSpecDlg, AddsInOrderAndEnablesByTheSelections) {
  CAvTurbSpecDlg dlg;
  // Given out of order, but listed as 1, 3, 5, so row 1 further down is turbine 3.
  dlg.m_LayoutIDs = {5, 1, 3};
  dlg.m_List = {5};
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.Layout()->count(), 3);
  EXPECT_EQ(dlg.Layout()->item(0)->text().toStdString(), "1");
  EXPECT_FALSE(dlg.GetDlgItem(CAvTurbSpecDlg::idAdd)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CAvTurbSpecDlg::idDelete)->isEnabled());
  dlg.Layout()->setCurrentRow(1);  // 3
  EXPECT_TRUE(dlg.GetDlgItem(CAvTurbSpecDlg::idAdd)->isEnabled());
  dlg.GetDlgButton(CAvTurbSpecDlg::idAdd)->click();
  dlg.Layout()->setCurrentRow(1);
  dlg.GetDlgButton(CAvTurbSpecDlg::idAdd)->click();  // not twice
  // The added 3 goes in front of the 5 that was already there: the chosen list is kept in
  // ascending order.
  EXPECT_EQ(dlg.m_List, (std::vector<int32_t>{3, 5}));
  dlg.Chosen()->setCurrentRow(1);
  dlg.GetDlgButton(CAvTurbSpecDlg::idDelete)->click();
  EXPECT_EQ(dlg.m_List, (std::vector<int32_t>{3}));
  dlg.GetDlgButton(CAvTurbSpecDlg::idAddAll)->click();
  // Turbine 3 was already chosen and still appears once.
  EXPECT_EQ(dlg.m_List, (std::vector<int32_t>{1, 3, 5}));
  dlg.GetDlgButton(CAvTurbSpecDlg::idDeleteAll)->click();
  EXPECT_TRUE(dlg.m_List.empty());
}

TEST(AvLightSpecDlg, DefaultsButtonsAskFirstAndSavedDefaultsGoThroughTheProfile) {
  qvtest::TempDir dir;
  // The settings are directed into the temporary folder before the profile is set, so that saving
  // defaults does not touch the user's own. setenv copies the text, so the temporary path string
  // may go away.
  setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
  setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
  plat::SetProfile("Kelmor Release 5", "QvMontageR5");
  plat::ScopedScriptedMessages msgs;
  CAvLightSpecDlg dlg;
  dlg.m_WTID = {1, 2};
  auto l = Light(CAviationLight::kTower);
  const int32_t ids[] = {2};
  l->SetTurbineIDs(1, ids);
  // Switched off so that the built-in defaults can be seen to leave this setting alone.
  l->m_nLight = 0;
  dlg.LoadLight(*l);
  dlg.OnInitDialog();
  // Saved as the tower defaults: what the dialog shows, read back by the profile.
  Type(dlg, CAvLightSpecDlg::idSize, "640");
  Type(dlg, CAvLightSpecDlg::idRange, "25000");
  dlg.GetDlgButton(CAvLightSpecDlg::idSave)->click();
  EXPECT_TRUE(msgs->Texts().empty());
  CAvLightDefaults saved;
  ASSERT_TRUE(saved.Read(CAviationLight::kTower));
  // The profile holds whole centimetres, so the typed 640 comes back unchanged and the default
  // height of 45.0 m reads as 4500.
  EXPECT_EQ(saved.m_nSizeCM, 640);
  EXPECT_EQ(saved.m_nRange, 25000);
  EXPECT_EQ(saved.m_nHeightCM, 4500);
  // Defaults are kept separately for each light type; none were saved for the nacelle, so reading
  // them reports failure.
  EXPECT_FALSE(CAvLightDefaults().Read(CAviationLight::kNacelle));

  // The built-in defaults after the question: No keeps the values, Yes resets them but
  // "Lights on" and the turbine list.
  msgs->QueueAnswer(plat::IdNo);
  dlg.GetDlgButton(CAvLightSpecDlg::idBuiltIn)->click();
  // The No left the typed value in place.
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSize), "640");
  msgs->QueueAnswer(plat::IdYes);
  dlg.GetDlgButton(CAvLightSpecDlg::idBuiltIn)->click();
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSize), "1800");
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idRange), "40000");
  EXPECT_FALSE(dlg.GetDlgButton(CAvLightSpecDlg::idLight)->isChecked());
  EXPECT_EQ(dlg.m_v.turbines, (std::vector<int32_t>{2}));
  // The saved ones come back.
  msgs->QueueAnswer(plat::IdYes);
  dlg.GetDlgButton(CAvLightSpecDlg::idSaved)->click();
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idSize), "640");
  EXPECT_EQ(dlg.GetDlgItemText(CAvLightSpecDlg::idRange), "25000");
  // One question each for the refused built-in, the accepted built-in and the saved defaults;
  // saving asked none.
  ASSERT_EQ(msgs->Texts().size(), 3u);
  EXPECT_EQ(msgs->Texts()[0], "This will set just one light.\n\nContinue?");
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  CAviationLight out;
  dlg.StoreLight(out);
  // 640 cm is stored as 6.4 m.
  EXPECT_DOUBLE_EQ(out.m_dSize, 6.4);
  EXPECT_EQ(out.m_nMode, 1);
  // The folder is temporary, so later tests in the same process must not go on looking for their
  // settings in it.
  unsetenv("QV_USER_CONFIG_DIR");
  unsetenv("QV_MACHINE_CONFIG_DIR");
}
