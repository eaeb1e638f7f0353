// The house noise dialog on small house lists: its first state, the values it shows and
// spreads over the houses, the range checks when it reads its boxes back, and the noise
// receivers written back; then the location editor's Noise button on the sample layout.
#include "designer/ui/noise/qvnoiserecspecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "designer/layouthold.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "platform/messagebox.h"
#include "tests/designer/ui/layoutviewfixture.h"
#include "tests/support/qtapp.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace noiserecspecdlg_test {

// A plain copy of a receiver's four values, so expected and actual states can be held without
// owning list objects. A flag of 0 means the default applies, though the number beside it is kept.
struct Receiver {
  float height, porosity;
  int32_t useHeight, usePorosity;
};

// The houses layout is both the source for SetData and the target for GetData. Message boxes are
// scripted, so their texts are recorded and no box waits for a click.
class NoiseRecSpec : public ::testing::Test {
 protected:
  // One house per entry, a receiver where one is given; every house also has a window.
  void Fill(const std::vector<std::optional<Receiver>>& receivers) {
    // Emptied first because one test calls Fill again for each row of its table.
    houses.RemoveAll();
    // Identifiers start at 11 so that they cannot be confused with house numbers, which start at
    // 1: house 2 has identifier 12.
    int32_t ident = 11;
    for (const auto& r : receivers) {
      CLocation* house = houses.AddLocation(1000 * ident, 0, ident);
      ++ident;
      // The window comes first, so a receiver is not the first object in its house and has to be
      // found by its type.
      house->m_objectList.Add(std::make_unique<CQVWindow>());
      if (!r) continue;
      auto receiver = std::make_unique<CQVNoiseReceiver>();
      receiver->m_fHeight = r->height;
      receiver->m_fPorosity = r->porosity;
      receiver->m_bUseHeight = r->useHeight;
      receiver->m_bUsePorosity = r->usePorosity;
      // The list takes over ownership here, so the receiver must not be used through this pointer
      // afterwards.
      house->m_objectList.Add(std::move(receiver));
    }
  }
  // Each house's receiver, none where it has none.
  std::vector<std::optional<Receiver>> Receivers() const {
    std::vector<std::optional<Receiver>> out;
    // Houses are counted from 1 but the objects in a house from 0. If a house held several
    // receivers, the last one would be reported.
    for (int i = 1; i <= houses.GetCount(); ++i) {
      std::optional<Receiver> found;
      const CQVObjectList& list = houses.GetAt(i)->m_objectList;
      for (int k = 0; k < list.GetCount(); ++k)
        if (auto* r = dynamic_cast<const CQVNoiseReceiver*>(list.GetAt(k)))
          found = Receiver{r->m_fHeight, r->m_fPorosity, r->m_bUseHeight, r->m_bUsePorosity};
      out.push_back(found);
    }
    return out;
  }
  // Column 0 holds the house identifier, 1 the height and 2 the porosity. Texts come back
  // unchanged, including the four leading blanks in the value columns.
  static std::vector<std::string> Column(const CQVNoiseRecSpecDlg& dlg, int column) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.m_List->topLevelItemCount(); ++i)
      out.push_back(dlg.m_List->topLevelItem(i)->text(column).toStdString());
    return out;
  }
  CLayout houses;
  plat::ScopedScriptedMessages messages;
};

TEST_F(NoiseRecSpec, UseForAllStartsTickedWithoutReceiversOrWhenAllHousesShareOne) {
  // These two differ in the porosity flag alone, which is enough to make the houses count as
  // different.
  const Receiver same{4.5f, 0.5f, 1, 1}, other{4.5f, 0.5f, 1, 0};
  const struct {
    const char* name;
    std::vector<std::optional<Receiver>> receivers;
    int32_t all;
  } rows[] = {
      {"none", {std::nullopt, std::nullopt}, 1},
      {"two alike", {same, same}, 1},
      {"two alike and one without", {same, same, std::nullopt}, 0},
      {"one without first", {std::nullopt, same}, 0},
      {"a single house with one", {other}, 1},
      {"two different", {same, other}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fill(row.receivers);
    CQVNoiseRecSpecDlg dlg(nullptr);
    // The second argument is the number of the house to show, counted from 1. The tick is already
    // decided here, before OnInitDialog creates any controls.
    dlg.SetData(houses, 1);
    EXPECT_EQ(dlg.m_bUseForAll, row.all);
  }
}

// The steps build on each other: each change starts from the list left by the one before, so
// moving a step changes the later expected columns.
TEST_F(NoiseRecSpec, TheListShowsEachHousesValuesAndTheBoxesSpreadThem) {
  Fill({Receiver{4.5f, 0.5f, 1, 0}, std::nullopt, Receiver{7.25f, 0.125f, 0, 1}});
  CQVNoiseRecSpecDlg dlg(nullptr);
  dlg.SetData(houses, 2);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.GetDlgItemText(CQVNoiseRecSpecDlg::idCount), "3");
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"11", "12", "13"}));
  // An override that is off is listed as "default" whatever number is stored: house 3 holds 7.25
  // with its height flag at 0. Heights have two decimals and porosities three.
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"    4.50", "    default", "    default"}));
  EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>{"    default", "    default", "    0.125"}));
  // House 2 shown with the defaults; house 3's hidden height still comes up when shown.
  EXPECT_EQ(dlg.m_nHouseIdent, 12);
  EXPECT_EQ(dlg.m_pHeight->text().toStdString(), "2.00");
  EXPECT_EQ(dlg.m_pPorosity->text().toStdString(), "0.000");
  EXPECT_TRUE(dlg.m_btnPrev->isEnabled());
  EXPECT_TRUE(dlg.m_btnFollowing->isEnabled());
  dlg.OnNext();
  EXPECT_EQ(dlg.m_nHouseNo, 3);
  EXPECT_EQ(dlg.m_pHeight->text().toStdString(), "7.25");
  EXPECT_FALSE(dlg.m_pOverrideHeight->isChecked());
  EXPECT_TRUE(dlg.m_pOverridePorosity->isChecked());
  EXPECT_FALSE(dlg.m_btnNext->isEnabled());

  // A list click picks the house; a height typed while its override is ticked is its own.
  dlg.OnListClicked(0);
  EXPECT_EQ(dlg.m_nHouseIdent, 11);
  dlg.m_pHeight->setText("5.5");
  // Setting a box from code does not emit textEdited, so the test calls the handler itself; the
  // same goes for setChecked(), which does not emit clicked.
  dlg.OnChangeHeight();
  EXPECT_EQ(Column(dlg, 1)[0], "    5.50");
  // Ticking the porosity override takes the porosity box for this house only.
  dlg.m_pPorosity->setText("0.25");
  dlg.m_pOverridePorosity->setChecked(true);
  dlg.OnOverridePorosity();
  EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>{"    0.250", "    default", "    0.125"}));
  // For the following houses: the shown house's flags and values from house 2 on.
  dlg.OnNext();
  dlg.m_pOverrideHeight->setChecked(true);
  dlg.m_pHeight->setText("3");
  // House 2 is shown with height 3 ticked and porosity unticked. Houses 2 and 3 take both, so
  // house 3 also loses its 0.125, while house 1 before them keeps 5.50 and 0.250.
  dlg.OnUseFollowing();
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"    5.50", "    3.00", "    3.00"}));
  EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>{"    0.250", "    default", "    default"}));
  // With Use for all ticked an override gives every house the shown values and flags.
  dlg.m_pUseForAll->setChecked(true);
  dlg.m_pOverridePorosity->setChecked(true);
  dlg.m_pPorosity->setText("0.75");
  // The height goes along although only the porosity was changed: house 2 is still shown with
  // 3.00, so that value replaces the 5.50 of house 1.
  dlg.OnOverridePorosity();
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>(3, "    3.00")));
  EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>(3, "    0.750")));
  // With Use for all ticked every house already follows the boxes, which leaves nothing for this
  // button to do.
  EXPECT_FALSE(dlg.m_btnFollowing->isEnabled());
  // Typing then reaches every house.
  dlg.m_pHeight->setText("9");
  dlg.OnChangeHeight();
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>(3, "    9.00")));

  // Clearing turns off the overrides of all houses and puts the default height back in the box,
  // but leaves Use for all as it was.
  dlg.OnClearAll();
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>(3, "    default")));
  EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>(3, "    default")));
  EXPECT_EQ(dlg.m_pHeight->text().toStdString(), "2.00");
  EXPECT_TRUE(dlg.m_pUseForAll->isChecked());
  EXPECT_TRUE(messages->Texts().empty());
}

// Both ranges include their ends: 1 and 1000 for the height, 0 and 1 for the porosity. The last
// two rows stand exactly on them.
TEST_F(NoiseRecSpec, HeightsAndPorositiesOutOfRangeKeepTheHouseShown) {
  const struct {
    const char* height;
    const char* porosity;
    const char* message;
    bool moves;
  } rows[] = {
      {"0.5", "0.2", "Please specify a height between 1 and 1000m.", false},
      {"1000.5", "0.2", "Please specify a height between 1 and 1000m.", false},
      {"3", "1.5", "Please specify a porosity between 0 and 1.", false},
      {"3", "-0.1", "Please specify a porosity between 0 and 1.", false},
      {"1", "0", nullptr, true},
      {"1000", "1", nullptr, true},
  };
  // Two houses are needed so that OnNext has somewhere to go and staying put can only mean a
  // refusal.
  Fill({std::nullopt, std::nullopt});
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.height) + " " + row.porosity);
    messages->Clear();
    // A new dialog for each row, so text refused in one row cannot affect the next.
    CQVNoiseRecSpecDlg dlg(nullptr);
    dlg.SetData(houses, 1);
    ASSERT_TRUE(dlg.OnInitDialog());
    // Checked whether or not the overrides are ticked.
    dlg.m_pHeight->setText(row.height);
    dlg.m_pPorosity->setText(row.porosity);
    dlg.OnNext();
    // m_nCurrent counts from 0, unlike the house number given to SetData: 0 is still the first
    // house, 1 the second.
    EXPECT_EQ(dlg.m_nCurrent, row.moves ? 1 : 0);
    EXPECT_EQ(messages->Texts(), row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
    if (!row.moves) EXPECT_EQ(dlg.m_pHeight->text().toStdString(), row.height);  // left to correct
  }
}

TEST_F(NoiseRecSpec, WrittenBackAHouseWithoutOverridesLosesItsReceiverAndObjectsAreRenumbered) {
  // House 3 has one override on, which is enough to keep its receiver; a receiver goes only when
  // both are off.
  Fill({Receiver{4.5f, 0.5f, 1, 1}, std::nullopt, Receiver{6.0f, 0.3f, 0, 1}});
  // The window after the receiver on house 1, so renumbering shows.
  houses.GetAt(1)->m_objectList.Add(std::make_unique<CQVWindow>());
  CQVNoiseRecSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_pOverrideHeight->setChecked(false);
  dlg.OnOverrideHeight();
  dlg.m_pOverridePorosity->setChecked(false);
  dlg.OnOverridePorosity();
  dlg.OnNext();
  dlg.m_pOverrideHeight->setChecked(true);
  dlg.m_pHeight->setText("12.5");
  dlg.OnOverrideHeight();
  // The layout is changed here and not while the dialog is being used, which is what lets Cancel
  // leave the houses alone.
  dlg.GetData(houses);
  const auto r = Receivers();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_FALSE(r[0].has_value());
  ASSERT_TRUE(r[1].has_value());
  EXPECT_FLOAT_EQ(r[1]->height, 12.5f);
  // House 2 had no receiver, so the new one carries the default porosity of 0 with its flag off.
  EXPECT_FLOAT_EQ(r[1]->porosity, 0.0f);
  EXPECT_EQ(r[1]->useHeight, 1);
  EXPECT_EQ(r[1]->usePorosity, 0);
  ASSERT_TRUE(r[2].has_value());
  EXPECT_EQ(r[2]->usePorosity, 1);
  for (int i = 1; i <= 3; ++i) {
    const CQVObjectList& list = houses.GetAt(i)->m_objectList;
    // Object identifiers must run 1, 2, ... without gaps. On house 1 the receiver between two
    // windows is gone, so the second window moves up to 2.
    for (int k = 0; k < list.GetCount(); ++k) EXPECT_EQ(list.GetAt(k)->m_nIdent, k + 1) << i;
  }
  EXPECT_EQ(houses.GetAt(1)->m_objectList.GetCount(), 2);  // both windows, no receiver
  EXPECT_EQ(houses.GetAt(2)->m_objectList.GetCount(), 2);  // the window, then the receiver
}

// SetData accepts an empty layout; the refusal comes from OnInitDialog, whose false result tells
// the caller to give up before a house is shown.
TEST_F(NoiseRecSpec, WithoutHousesItOnlySaysSo) {
  CQVNoiseRecSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  EXPECT_FALSE(dlg.OnInitDialog());
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Layout not set in SetData() - number of houses is 0"}));
}

class NoiseButton : public qvtest::LayoutEditFixture {};

TEST_F(NoiseButton, HousesGetTheirReceiversOnlyOnOkWhileTheLayoutIsHeld) {
  CQVLayView& v = View();
  // House editing is chosen before the location editor is opened, since the Noise button is
  // offered for houses and hidden for turbines.
  v.OnEditHouses();
  v.OnEditLocation();
  CQVLayLocDlg& editor = *v.m_pLocEditor;
  ASSERT_TRUE(editor.HasWindow());
  v.SelectLocation(1);
  EXPECT_TRUE(editor.m_btnNoise->isVisibleTo(editor.GetWindow()));
  ASSERT_TRUE(editor.m_btnNoise->isEnabled());
  CLayout& houses = *v.m_pHouses;
  // Cancel has to come first: it expects the sample's single receiver, and the OK pass then gives
  // one to every house.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    // Reset in each pass, so the flag checked after the click reflects this dialog alone.
    Doc().SetModifiedFlag(false);
    bool held = false;
    // The start value of -1 cannot be mistaken for the expected 0 if the dialog callback is not
    // called.
    int32_t shown = 0, all = -1;
    editor.m_runNoiseDialog = [&](CQVNoiseRecSpecDlg& d) {
      // The hold is read from inside the dialog because it exists only while the dialog runs;
      // after the click it must be released in both passes.
      held = CLayoutHold::IsHeld(LayoutHoldKind::ObjectDialog);
      if (!d.OnInitDialog()) return false;
      shown = d.m_nHouseIdent;
      all = d.m_bUseForAll;
      // With Use for all ticked, one height of 6.5 goes to every house, including the two that had
      // no receiver.
      d.m_pUseForAll->setChecked(true);
      d.m_pOverrideHeight->setChecked(true);
      d.m_pHeight->setText("6.5");
      d.OnOverrideHeight();
      return ok;
    };
    editor.m_btnNoise->click();
    EXPECT_TRUE(held);
    EXPECT_FALSE(CLayoutHold::IsHeld(LayoutHoldKind::ObjectDialog));
    EXPECT_EQ(shown, houses.GetAt(1)->m_nIdent);
    EXPECT_EQ(all, 0);  // the sample has one receiver, on house 1 of 3
    EXPECT_EQ(Doc().IsModified(), ok);
    for (int i = 1; i <= houses.GetCount(); ++i) {
      const CQVObjectList& list = houses.GetAt(i)->m_objectList;
      const CQVNoiseReceiver* r = nullptr;
      for (int k = 0; k < list.GetCount(); ++k)
        if (auto* found = dynamic_cast<const CQVNoiseReceiver*>(list.GetAt(k))) r = found;
      if (!ok) {
        // Cancel: house 1 keeps the sample's receiver with its overrides off.
        EXPECT_EQ(r != nullptr, i == 1) << i;
        if (r) EXPECT_EQ(r->m_bUseHeight, 0);
        continue;
      }
      ASSERT_NE(r, nullptr) << i;
      EXPECT_FLOAT_EQ(r->m_fHeight, 6.5f);
      EXPECT_EQ(r->m_bUseHeight, 1);
      // The porosity override was left alone, so it stays off in the new receivers although they
      // were created for the height.
      EXPECT_EQ(r->m_bUsePorosity, 0);
    }
  }
  // Turbines have no receivers: the button is hidden.
  v.OnEditTurbines();
  EXPECT_FALSE(editor.m_btnNoise->isVisibleTo(editor.GetWindow()));
}

}  // namespace noiserecspecdlg_test
