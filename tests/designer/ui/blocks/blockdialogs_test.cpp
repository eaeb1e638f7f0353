// The renumber, add block and add line dialogs offscreen: their defaults in the fields,
// the controls each mode enables, and a failed check that keeps the dialog open with the
// focus on the field.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "designer/ui/blocks/addlinedlg.h"
#include "designer/ui/blocks/qvaddblockdlg.h"
#include "designer/ui/blocks/renumberdlg.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the dialogs offscreen, types into their fields and calls OnOK directly, so that texts,
// enabled states, focus and results can be read from the members. Scripted messages take the place
// of message boxes and collect the refusal texts; clearing them between two OnOK calls separates a
// refusal from the acceptance that follows. The two dialogs that place turbines share this region,
// 4000 wide and 6000 high, and take their default positions from it.
CMapRegion Region() {
  CMapRegion r;
  r.SetRegion(10000, 20000, 14000, 26000);
  return r;
}

TEST(AddBlockDialog, ModesEnableTheirFieldsAndARefusalKeepsTheDialog) {
  plat::ScopedScriptedMessages msgs;
  const CMapRegion region = Region();
  CQVAddBlockDlg dlg(&region);
  dlg.OnInitDialog();
  // The defaults lie inside the region: 10000 plus a quarter of 4000 gives 11000, and 20000 plus
  // three quarters of 6000 gives 24500.
  EXPECT_EQ(dlg.m_pStartE->text().toStdString(), "11000");
  EXPECT_EQ(dlg.m_pEndN->text().toStdString(), "24500");
  EXPECT_TRUE(dlg.m_pMode[0]->isChecked());
  struct Case {
    int mode;
    bool direction, rowSpacing, end, start;
  };
  for (const Case& c : {Case{0, false, false, false, false}, Case{1, true, true, false, false},
                        Case{2, false, true, true, true}, Case{3, true, true, false, true}}) {
    dlg.m_pMode[static_cast<size_t>(c.mode)]->click();
    EXPECT_EQ(dlg.m_nMode, c.mode);
    EXPECT_EQ(dlg.m_pDirection->isEnabled(), c.direction) << c.mode;
    EXPECT_EQ(dlg.m_pTurbineSpacing->isEnabled(), c.direction) << c.mode;
    EXPECT_EQ(dlg.m_pRowSpacing->isEnabled(), c.rowSpacing) << c.mode;
    EXPECT_EQ(dlg.m_pEndE->isEnabled(), c.end) << c.mode;
    EXPECT_EQ(dlg.m_pStartN->isEnabled(), c.start) << c.mode;
  }
  dlg.m_pMode[1]->click();
  // 49999 gaps of 100000 come to 4999900000, more than 32 bits hold, so the check must not be
  // misled by a wrapped product.
  dlg.m_pRows->setText("50000");
  dlg.m_pRowSpacing->setText("100000");
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"Specification will place turbines outside the map region."});
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pRows);
  msgs->Clear();
  dlg.m_pRows->setText("3");
  dlg.m_pRowSpacing->setText("300");
  dlg.m_pPerRow->setText("4");
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  // Two gaps of 300 between three rows make 600; three gaps between four turbines make 600 too,
  // with the turbine spacing left as it was.
  EXPECT_EQ(dlg.m_nWidth, 600);
  EXPECT_EQ(dlg.m_nLength, 600);
}

TEST(AddLineDialog, PointModeRefusesASmallSpacingOnItsField) {
  plat::ScopedScriptedMessages msgs;
  const CMapRegion region = Region();
  CAddLineDlg dlg(&region);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pStartN->text().toStdString(), "20000");
  EXPECT_TRUE(dlg.m_pEndE->isEnabled());
  EXPECT_FALSE(dlg.m_pSpacing->isEnabled());
  dlg.m_pPointAndDirection->click();
  EXPECT_FALSE(dlg.m_pEndE->isEnabled());
  EXPECT_TRUE(dlg.m_pDirection->isEnabled());
  dlg.m_pSpacing->setText("0.5");
  dlg.m_pCount->setText("3");
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Spacing must be positive"});
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pSpacing);
  msgs->Clear();
  dlg.m_pSpacing->setText("250");
  dlg.m_pDirection->setText("90");
  // The start north is left at 20000. Direction 90 points east, so three turbines 250 apart stand
  // at 11000, 11250 and 11500.
  dlg.m_pStartE->setText("11000");
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetPositions(), (std::vector<std::pair<int32_t, int32_t>>{
                                    {11000, 20000}, {11250, 20000}, {11500, 20000}}));
}

TEST(RenumberDialog, FromAnObjectNumberOrByClicking) {
  plat::ScopedScriptedMessages msgs;
  CLayout list;
  for (int32_t id : {7, 3, 9, 4, 5}) list.AddLocation(100 * id, 100, id);
  CRenumberDlg dlg;
  dlg.m_nCount = list.GetCount();
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_pByClicking->isChecked());
  dlg.m_pFromObject->click();
  // The object number is a position in the list, not an identifier: 6 lies past the five objects,
  // while 4 below renumbers positions 4 and 5 as 101 and 102.
  dlg.m_pObject->setText("6");
  dlg.OnOK();
  ASSERT_EQ(msgs->Texts().size(), 1u);  // the class library's range message
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pObject);
  dlg.m_pObject->setText("4");
  dlg.m_pFirstId->setText("101");
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.Apply(list), 0);
  std::vector<int32_t> ids;
  for (int n = 1; n <= list.GetCount(); ++n) ids.push_back(list.GetAt(n)->m_nIdent);
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 3, 9, 101, 102}));
  CRenumberDlg clicking;
  // A fresh dialog is in clicking mode: Apply returns 1 and turns 7 into -7, which still holds the
  // old number.
  EXPECT_EQ(clicking.Apply(list), 1);
  EXPECT_EQ(list.GetAt(1)->m_nIdent, -7);
}

}  // namespace
