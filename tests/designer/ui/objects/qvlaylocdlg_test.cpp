// The location editor beside the view: it follows the selection, applies typed positions
// with the region question, steps within its range, accepts every identifier, comes
// back after being closed, offers the quick yield and changes boundary types.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvprojectexc.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/layouthold.h"
#include "designer/ui/blocks/qvplacetypedlg.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/objects/qvtextboxspecdlg.h"
#include "designer/ui/objects/qvwindowspecdlg.h"
#include "designer/ui/wind/qvrosedoc.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/globalvars.h"
#include "platform/ui/frame/pump.h"
#include "tests/designer/ui/layoutviewfixture.h"
#include "tests/support/qtapp.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace laylocdlg_test {

// Drives the location editor through the layout view, calling the handlers of both and comparing
// the edit fields, the location lists and the scripted messages. A test first chooses a list with
// one of the view's OnEdit calls, then opens the editor with OnEditLocation, and then picks an
// object by a click, SelectLocation or SetLocation. Typed values wait in the edit boxes until a
// handler such as OnApplyChanges or OnNext carries them to the list. Callbacks take the place of
// the sub-dialogs, and their return value counts as OK or Cancel. Answers to questions are queued
// before the handler that asks them, because it does not return until it has one.
class LocationEditor : public qvtest::LayoutEditFixture {
 protected:
  CQVLayLocDlg& Editor() const { return *View().m_pLocEditor; }
  std::string Text(int id) const { return Editor().GetDlgItemText(id); }
  // Fills both boxes and applies nothing; the caller follows it with OnApplyChanges or OnNext to
  // move the location.
  void Type(int32_t e, int32_t n) {
    Editor().m_pEastingBox->setText(QString::number(e));
    Editor().m_pNorthingBox->setText(QString::number(n));
  }
};

TEST_F(LocationEditor, FollowsTheSelectionWithTheNearestTurbineAndComesBackAfterClosing) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  // Choosing a list does not create the editor; its window appears with OnEditLocation.
  EXPECT_FALSE(Editor().HasWindow());
  v.OnEditLocation();
  ASSERT_TRUE(Editor().IsShown());
  EXPECT_EQ(Editor().GetWindow()->windowTitle().toStdString(), "Turbines");
  EXPECT_EQ(Editor().m_btnType->text().toStdString(), "&Turbine");
  // isVisibleTo asks whether the button would show if its window did, so the answer does not
  // depend on the window being on screen.
  EXPECT_TRUE(Editor().m_btnLabel->isVisibleTo(Editor().GetWindow()));
  EXPECT_FALSE(Editor().m_btnNoise->isVisibleTo(Editor().GetWindow()));
  // Positions in a list count from one, so 0 means that no location is shown.
  EXPECT_EQ(Editor().m_nCurrent, 0);
  // The click goes to the drawing surface as a Qt mouse event, so the view's own search for the
  // object under the mouse is part of the check.
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(DeviceOf(v.m_pTurbines->GetAt(2))));
  ASSERT_EQ(v.m_nSelected, 2);
  EXPECT_EQ(Editor().m_nCurrent, 2);
  EXPECT_EQ(Text(CQVLayLocDlg::idEasting), "412600");
  EXPECT_EQ(Text(CQVLayLocDlg::idNorthing), "5612550");
  const auto [ident, metres] = Nearest(2);
  EXPECT_EQ(Text(CQVLayLocDlg::idNearIdent), std::to_string(ident));
  EXPECT_EQ(Text(CQVLayLocDlg::idNearDistance), std::to_string(metres));
  // Escape hides it; F2 brings it back, as does the right button.
  Editor().OnCancel();
  EXPECT_FALSE(Editor().IsShown());
  v.OnEditLocation();
  EXPECT_TRUE(Editor().IsShown());
  Editor().OnCancel();
  v.OnRButtonDown(plat::MK_RBUTTON, DeviceOf(v.m_pTurbines->GetAt(2)));
  EXPECT_TRUE(Editor().IsShown());
  // With no result the yield field holds one space, not an empty string; the quick yield tests
  // compare with the same space.
  EXPECT_EQ(Text(CQVLayLocDlg::idYieldText), " ");
  // The designer holds the yield itself: the button shows without an energy-yield tool.
  EXPECT_TRUE(Editor().m_btnYield->isVisible());
  EXPECT_TRUE(Editor().m_btnYield->isEnabled());
}

TEST_F(LocationEditor, ATypedPositionIsAppliedAndOneOutsideTheRegionNeedsAYes) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  v.OnEditLocation();
  v.SelectLocation(3);
  CLocation* t = v.m_pTurbines->GetAt(3);
  // Copies are needed because t points into the live list, and its fields change with each
  // successful apply.
  const int32_t e0 = t->m_nEasting, n0 = t->m_nNorthing;
  // Emptied so that a move text found below can come from this apply and from no earlier step.
  client->sent.clear();
  Type(e0 + 50, n0 - 20);
  Editor().OnApplyChanges();
  EXPECT_EQ(t->m_nEasting, e0 + 50);
  EXPECT_EQ(t->m_nNorthing, n0 - 20);
  EXPECT_EQ(v.m_nSelected, 3);
  ASSERT_FALSE(client->Texts(DTM_TURBINE_MOVE).empty());
  // The text begins with 3, the position in the list, and ends with the new easting and northing.
  EXPECT_EQ(client->Texts(DTM_TURBINE_MOVE).back(),
            "3 0 " + std::to_string(e0 + 50) + " " + std::to_string(n0 - 20));
  // Outside the region: No puts the stored position back.
  messages->QueueAnswer(plat::IdNo);
  // The typed easting is still pending here; the question comes up, and the queued No is used,
  // inside OnApplyChanges.
  Type(400000, n0);
  Editor().OnApplyChanges();
  EXPECT_EQ(messages->Texts().back(),
            "Attempt to set a location outside the map region.\n\nAre you sure you want to set this location?");
  // The first move of 50 survives the refusal: both the location and its edit box show e0 + 50,
  // not 400000.
  EXPECT_EQ(t->m_nEasting, e0 + 50);
  EXPECT_EQ(Text(CQVLayLocDlg::idEasting), std::to_string(e0 + 50));
  messages->QueueAnswer(plat::IdYes);
  // Typed again because the refusal overwrote the box; without this, Yes would have nothing
  // outside the region to confirm.
  Type(400000, n0);
  Editor().OnApplyChanges();
  EXPECT_EQ(t->m_nEasting, 400000);
  // Staying put outside asks nothing.
  const size_t asked = messages->Texts().size();
  // The boxes and the location both hold 400000 now, so this apply moves nothing and needs no
  // queued answer.
  Editor().OnApplyChanges();
  EXPECT_EQ(messages->Texts().size(), asked);
  // A bad number is refused with the class library's message; nothing moves.
  Editor().m_pEastingBox->setText("12x");
  Editor().OnApplyChanges();
  EXPECT_EQ(messages->Texts().back(), "Please enter an integer.");
  EXPECT_EQ(t->m_nEasting, 400000);
}

TEST_F(LocationEditor, StepsWithinTheListAndAcceptsIdentifiersFromTenThousand) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  // Set straight in the list before the editor opens, so it reads them when it shows each
  // location. The five and six digits must come out whole and without separators.
  v.m_pTurbines->GetAt(1)->m_nIdent = 10000;
  v.m_pTurbines->GetAt(2)->m_nIdent = 123456;
  v.OnEditLocation();
  // Nothing shown: Next leads to the first.
  Editor().OnNext();
  EXPECT_EQ(Editor().m_nCurrent, 1);
  EXPECT_EQ(Text(CQVLayLocDlg::idIdent), "10000");
  // The button is off at position 1, but the direct call below goes round it, so OnPrev has to
  // keep the lower limit itself.
  EXPECT_FALSE(Editor().m_btnPrev->isEnabled());
  Editor().OnPrev();  // nothing before the first
  EXPECT_EQ(Editor().m_nCurrent, 1);
  Type(v.m_pTurbines->GetAt(1)->m_nEasting + 5, v.m_pTurbines->GetAt(1)->m_nNorthing);
  // Worked out before OnNext, while the list still has the old easting; read afterwards, the 5
  // would be added twice.
  const int32_t e1 = v.m_pTurbines->GetAt(1)->m_nEasting + 5;
  Editor().OnNext();  // applies, then steps past it
  EXPECT_EQ(v.m_pTurbines->GetAt(1)->m_nEasting, e1);
  EXPECT_EQ(Editor().m_nCurrent, 2);
  EXPECT_EQ(Text(CQVLayLocDlg::idIdent), "123456");
  // Stepping in the editor takes the view's selection along, so both stand at 2.
  EXPECT_EQ(v.m_nSelected, 2);
  Editor().OnNext();
  EXPECT_EQ(Editor().m_nCurrent, 3);
  Editor().OnPrev();
  EXPECT_EQ(Editor().m_nCurrent, 2);
  // Neither the long identifiers nor the small move raised a message on the way.
  EXPECT_TRUE(messages->Texts().empty());
  // The last one: Next is disabled and does nothing.
  const int last = v.m_pTurbines->GetCount();
  Editor().SetLocation(last);
  EXPECT_FALSE(Editor().m_btnNext->isEnabled());
  Editor().OnNext();
  EXPECT_EQ(Editor().m_nCurrent, last);

  // With one location Next applies without stepping.
  while (v.m_pTurbines->GetCount() > 1) v.m_pTurbines->RemoveAt(v.m_pTurbines->GetCount());
  // The list was shortened directly, behind the view's back. Leaving turbine editing and returning
  // sets the editing up again before position 1 is shown.
  v.OnEditAnemometers();
  v.OnEditTurbines();
  Editor().SetLocation(1);
  Type(v.m_pTurbines->GetAt(1)->m_nEasting + 7, v.m_pTurbines->GetAt(1)->m_nNorthing);
  const int32_t moved = v.m_pTurbines->GetAt(1)->m_nEasting + 7;
  Editor().OnNext();
  // Position 1 is both first and last, so there is nowhere to step to, yet the typed 7 still
  // reaches the list.
  EXPECT_EQ(Editor().m_nCurrent, 1);
  EXPECT_EQ(v.m_pTurbines->GetAt(1)->m_nEasting, moved);
}

TEST_F(LocationEditor, ReadOnlyWhileNotEditingAndEachListHasItsButtons) {
  CQVLayView& v = View();
  v.OnEditHouses();
  v.OnEditLocation();
  EXPECT_EQ(Editor().GetWindow()->windowTitle().toStdString(), "Houses");
  // One button serves several lists and changes its text with them: "&Turbine", "&Windows" or
  // "&Text". The ampersand marks the shortcut letter.
  EXPECT_EQ(Editor().m_btnType->text().toStdString(), "&Windows");
  EXPECT_TRUE(Editor().m_btnNoise->isVisibleTo(Editor().GetWindow()));
  // Ending the edit leaves the editor open and turns it read-only.
  v.OnNotEditing();
  EXPECT_EQ(Editor().m_bReadOnly, 1);
  // A click shows the object under the mouse, read-only, and selects nothing.
  const CLocation* turbine = v.m_pTurbines->GetAt(4);
  // The click lands on a turbine although houses were the list edited last, so the search is not
  // tied to that list.
  v.OnLButtonDown(plat::MK_LBUTTON, DeviceOf(turbine));
  // Here the two positions part: the view's selection stays 0 while the editor shows 4.
  EXPECT_EQ(v.m_nSelected, 0);
  EXPECT_EQ(Editor().m_nCurrent, 4);
  EXPECT_EQ(Text(CQVLayLocDlg::idEasting), std::to_string(turbine->m_nEasting));
  EXPECT_TRUE(Editor().m_pEastingBox->isReadOnly());
  EXPECT_FALSE(Editor().m_btnApply->isEnabled());
}

TEST_F(LocationEditor, ABoundaryBecomesItsBoundingRectangleAndTheOverallOneKeepsItsType) {
  CQVLayView& v = View();
  CQVLayR5Doc& doc = Doc();
  // AddFeature starts a feature with its first vertex and AddVertex appends to it. The first
  // feature therefore has vertices 1 to 3 and the second 4 to 7.
  doc.m_bounds.AddFeature(411000, 5611000, 103, 0, 0, 0, 1, 0);
  doc.m_bounds.AddVertex(411000, 5615000);
  doc.m_bounds.AddVertex(415000, 5615000);
  doc.m_bounds.AddFeature(412000, 5612000, 102, 50, 0, 0, 1, 0);
  doc.m_bounds.AddVertex(412100, 5612400);
  doc.m_bounds.AddVertex(412500, 5612300);
  doc.m_bounds.AddVertex(412450, 5611900);
  // The features went straight into the document, so the view's lists are refreshed before
  // boundaries are edited.
  v.RefreshLists();
  v.OnEditBoundaries();
  v.OnEditLocation();
  v.SelectLocation(5);
  // Painted before the vertex range is read: vertex 5 lies in the second feature, which gives 4
  // and 7.
  Paint(kScale);
  ASSERT_EQ(v.m_nEditFirstVertex, 4);
  ASSERT_EQ(v.m_nEditLastVertex, 7);
  Editor().SetLocation(5);
  EXPECT_EQ(Editor().m_nFirst, 4);
  EXPECT_EQ(Editor().m_nLast, 7);
  // Stands for the running dialog. It first checks what the editor loaded from the feature, such
  // as the margin of 50 and the four points, then writes the new choices; true counts as OK.
  v.m_pLocEditor->m_runPlaceTypeDialog = [](qvdlg::CQvPlaceTypeDlg& d) {
    EXPECT_EQ(d.m_nSide, 1);
    EXPECT_EQ(d.m_nMargin, 50);
    EXPECT_EQ(d.m_nPoints, 4);
    EXPECT_EQ(d.m_nShape, 0);
    d.m_nSide = 0;
    d.m_nShape = 1;
    return true;
  };
  Editor().OnType();
  const CQVFeature* f = doc.m_bounds.GetCurrent();
  EXPECT_EQ(f->m_nType, 104);
  EXPECT_EQ(f->m_nValue, 2);
  // The old eastings run from 412000 to 412500 and the northings from 5611900 to 5612400. The
  // corners start at the south-west and go round by the north-west, north-east and south-east,
  // reusing vertices 4 to 7.
  const int32_t want[4][2] = {{412000, 5611900}, {412000, 5612400}, {412500, 5612400}, {412500, 5611900}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(doc.m_bounds.Vertices().GetAt(4 + i)->m_nEasting, want[i][0]) << i;
    EXPECT_EQ(doc.m_bounds.Vertices().GetAt(4 + i)->m_nNorthing, want[i][1]) << i;
  }
  EXPECT_EQ(doc.m_bBoundsModified, 1);
  // The overall boundary's type stays.
  v.SelectLocation(2);
  Paint(kScale);
  Editor().SetLocation(2);
  Editor().OnType();
  EXPECT_EQ(messages->Texts().back(), "You cannot change the type of the overall boundary");
}

TEST_F(LocationEditor, TheWindowsButtonEditsTheHousesWindowsWhileTheLayoutIsHeld) {
  CQVLayView& v = View();
  v.OnEditHouses();
  v.OnEditLocation();
  ASSERT_GE(v.m_pHouses->GetCount(), 2);
  Editor().SetLocation(2);
  // A reference to the house's own list, so the counts below show what the editor wrote back.
  CQVObjectList& second = v.m_pHouses->GetAt(2)->m_objectList;
  const int before = second.CountWindows();
  // Cleared so that the flag tells only of what the dialog does from here on.
  Doc().SetModifiedFlag(false);
  // Cancel: nothing changes, nothing is marked.
  Editor().m_runWindowDialog = [&](CQVWindowSpecDlg& d) {
    // Checked from inside the callback because the hold lasts only while OnType runs; the last
    // line of the test sees it released.
    EXPECT_TRUE(CLayoutHold::IsHeld(LayoutHoldKind::ObjectDialog));
    EXPECT_TRUE(d.OnInitDialog());
    // The dialog counts houses from zero, so the editor's position 2 becomes 1; the identifier is
    // passed beside it.
    EXPECT_EQ(d.m_nHouse, 1);
    EXPECT_EQ(d.m_nHouseIdent, v.m_pHouses->GetAt(2)->m_nIdent);
    d.m_Spin->setValue(before + 2);
    return false;
  };
  Editor().OnType();
  EXPECT_EQ(second.CountWindows(), before);
  EXPECT_FALSE(Doc().IsModified());
  // OK: two more windows, the layout modified.
  Editor().m_runWindowDialog = [&](CQVWindowSpecDlg& d) {
    d.OnInitDialog();
    d.m_Spin->setValue(before + 2);
    // No real dialog loop runs, so the callback calls OnOK itself to take the spin box's value
    // before it returns true.
    d.OnOK();
    return true;
  };
  Editor().OnType();
  EXPECT_EQ(second.CountWindows(), before + 2);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_FALSE(CLayoutHold::IsHeld(LayoutHoldKind::ObjectDialog));
}

TEST_F(LocationEditor, TheTextButtonEditsTheBoxesOnACopyOfTheLayoutsDefaults) {
  CQVLayView& v = View();
  v.OnEditTextBoxes();
  // Asserted before m_pCurrentList is used, since that list is taken to be the text boxes from
  // here on.
  ASSERT_EQ(v.m_nEditMode, 10);
  CLayout& boxes = *v.m_pCurrentList;
  // Both locations start without a text box and with identifiers 5 and 8, so the new boxes and the
  // numbers 1 and 2 after OK can be told from the start.
  boxes.AddLocation(412000, 5612000, 5);
  boxes.AddLocation(412300, 5612000, 8);
  v.OnEditLocation();
  EXPECT_EQ(Editor().m_btnType->text().toStdString(), "&Text");
  Editor().SetLocation(2);
  ASSERT_TRUE(Editor().m_btnType->isEnabled());
  CQVTextBox& layoutDefaults = Doc().GetLayout()->m_textBox;
  const uint32_t fill = layoutDefaults.m_nFillColour;
  Doc().SetModifiedFlag(false);
  Editor().m_runTextBoxDialog = [&](CQVTextBoxSpecDlg& d) {
    EXPECT_TRUE(CLayoutHold::IsHeld(LayoutHoldKind::ObjectDialog));
    EXPECT_EQ(d.m_bLayout, 1);
    EXPECT_EQ(d.m_nCurrent, 1);
    // The dialog works on a copy, so what it writes to the defaults before a Cancel does not reach
    // the layout.
    EXPECT_NE(d.m_pDefaults, &layoutDefaults);
    d.m_pDefaults->m_nFillColour = 0x010203;
    d.m_bDefaultsChanged = 1;
    return false;
  };
  Editor().OnType();
  EXPECT_EQ(layoutDefaults.m_nFillColour, fill);
  // Cancel also drops the box the dialog made for a location that had none.
  EXPECT_EQ(boxes.GetAt(1)->m_objectList.GetCount(), 0);
  EXPECT_FALSE(Doc().IsModified());
  Editor().m_runTextBoxDialog = [&](CQVTextBoxSpecDlg& d) {
    EXPECT_TRUE(d.OnInitDialog());
    d.m_pDefaults->m_nFillColour = 0x010203;
    d.m_bDefaultsChanged = 1;
    d.OnOK();
    return true;
  };
  Editor().OnType();
  EXPECT_EQ(layoutDefaults.m_nFillColour, 0x010203u);
  EXPECT_TRUE(Doc().IsModified());
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(boxes.GetAt(i)->m_nIdent, i);
    // The object list counts from zero, whereas the layout's locations count from one.
    ASSERT_EQ(boxes.GetAt(i)->m_objectList.GetCount(), 1);
    EXPECT_EQ(static_cast<CQVTextBox*>(boxes.GetAt(i)->m_objectList.GetAt(0))->m_nFillColour, 0x010203u);
  }
}

// The sample's rose, as the wind distribution document holds it once opened.
void FillRose(CQVRoseData& rose) {
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_TRUE(rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0, 7.1f, 8, 2));
  rose.ReferenceHeight = 80;
  // The twelve frequencies add up to 1.
  rose.m_frequency = {0.05f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f, 0.12f, 0.12f, 0.11f, 0.08f, 0.07f};
}

TEST_F(LocationEditor, TheQuickYieldShowsTheCalculationsTotalWhileTheLayoutIsHeld) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  v.OnEditLocation();
  // Without a wind distribution, and a format-5 settings file without a rose of its own.
  Editor().OnCalculateYield();
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Please open a wind distribution file");
  EXPECT_EQ(Text(CQVLayLocDlg::idYieldText), " ");

  // A reference into the frame's rose document, so filling it has the effect of an opened wind
  // distribution.
  CQVRoseData& rose = frame->GetRoseDoc().GetRoseData();
  FillRose(rose);
  bool heldWhileRunning = false;
  // The calculation calls the pump while it works, which lets the test look at the hold in the
  // middle of a run. Once true, the flag stays true.
  CQVYieldCalc::SetMessagePump([&heldWhileRunning] {
    heldWhileRunning = heldWhileRunning || CLayoutHold::IsHeld(LayoutHoldKind::QuickYield);
  });
  messages->Clear();
  Editor().OnCalculateYield();
  // Replaced before the test ends, because the lambda above refers to a local variable and the
  // pump is shared by all calculations.
  CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); });
  EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
  EXPECT_TRUE(heldWhileRunning);
  EXPECT_FALSE(CLayoutHold::IsHeld(LayoutHoldKind::QuickYield));

  // The same inputs straight through the calculation.
  CQVProjectExc* project = Doc().GetProject();
  CQVYieldData settings(project);
  ASSERT_TRUE(settings.OnOpenDocument(folder + "/EnergyYield/" + project->GetAbbreviation() + ".QVY"));
  CQVLayout& layout = *Doc().GetLayout();
  const CLocation* mast = layout.FindLayout("ANEMOMETERS")->GetAt(1);
  // The reference is put at the first anemometer, which the quick yield must match for the totals
  // to agree.
  settings.m_nUseReference = 1;
  settings.m_nReferenceEast = mast->m_nEasting;
  settings.m_nReferenceNorth = mast->m_nNorthing;
  CWTurbList types;
  ASSERT_TRUE(types.InitFromLayout(layout.FindLayout("TURBINES"), true, true));
  CQVYieldCalc calc;
  calc.SetWakeDataFolder(GetGlobalVars().GetFolder("QVExe"));
  // The inputs are passed by address and were declared before calc, so they outlive it. InitRun
  // comes after them and before Calculate.
  calc.SetInputs(&settings, &layout, &rose, nullptr, &types);
  ASSERT_TRUE(calc.InitRun(false, false, false));
  ASSERT_TRUE(calc.Calculate());
  char want[64];
  // The number is padded to seven characters: 12.5 gives "Yield= 12.500 GWh", with a space after
  // the equals sign.
  std::snprintf(want, sizeof want, "Yield=%7.3f GWh", calc.GetTotalEnergy());
  EXPECT_EQ(Text(CQVLayLocDlg::idYieldText), want);
  // Keeps the comparison from passing merely because both totals are zero.
  EXPECT_GT(calc.GetTotalEnergy(), 1.0);
}

TEST_F(LocationEditor, TheQuickYieldNeedsAMastAndTurbines) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  v.OnEditLocation();
  // With a rose in place the check for a wind distribution passes and the one for the mast is
  // reached.
  FillRose(frame->GetRoseDoc().GetRoseData());
  CLayout* masts = Doc().GetLayout()->FindLayout("ANEMOMETERS");
  ASSERT_NE(masts, nullptr);
  masts->RemoveAll();
  Editor().OnCalculateYield();
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "ERROR: There is no anemometer location in the layout file.");
  // The mast is put back so that the second run gets as far as the check for turbines.
  masts->AddLocation(412000, 5612000);
  v.m_pTurbines->RemoveAll();
  Editor().OnCalculateYield();
  EXPECT_EQ(messages->Texts().back(),
            "There are no turbine locations specified in the layout.\n\nPlease edit the layout and add turbines.");
  EXPECT_EQ(Text(CQVLayLocDlg::idYieldText), " ");
}

}  // namespace laylocdlg_test
