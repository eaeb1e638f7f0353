// Renumbering the sample layout's turbines through Edit > Renumber: by clicking on the
// map with synthetic mouse presses, with undo of the last click, and completed by the
// command; and in one step from an object number.
#include "datadocs/layout/layout.h"
#include "designer/mainmenu.h"
#include "designer/ui/blocks/renumberdlg.h"
#include "tests/designer/ui/layoutviewfixture.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace renumberclick_test {

using namespace designer_cmd;

class RenumberClick : public qvtest::LayoutEditFixture {
 protected:
  void SetUp() override {
    LayoutEditFixture::SetUp();
    if (HasFatalFailure()) return;
    View().OnEditTurbines();
    list = View().m_pTurbines;
    ASSERT_GE(list->GetCount(), 5);
  }
  // Edit > Renumber with the dialog answered: mode 0 by clicking, 1 from an object.
  void Renumber(int32_t mode, int32_t object = 1, int32_t first = 1) {
    View().m_runRenumberDialog = [=](CRenumberDlg& d) {
      d.m_nMode = mode;
      d.m_nObject = object;
      d.m_nFirstId = first;
      return true;
    };
    frame->RunCommand(kRenumber);
  }
  // A plain left click on the object now at position n.
  void Click(int n) {
    const plat::Point p = DeviceOf(list->GetAt(n));
    QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Q(p));
    QCoreApplication::processEvents();
  }
  std::vector<int32_t> Idents() const {
    std::vector<int32_t> out;
    for (int i = 1; i <= list->GetCount(); ++i) out.push_back(list->GetAt(i)->m_nIdent);
    return out;
  }
  std::vector<const CLocation*> Order() const {
    std::vector<const CLocation*> out;
    for (int i = 1; i <= list->GetCount(); ++i) out.push_back(list->GetAt(i));
    return out;
  }
  CLayout* list = nullptr;
};

TEST_F(RenumberClick, ClicksNumberInClickOrderAndTheLastClickIsUndoneByClickingItAgain) {
  const std::vector<const CLocation*> before = Order();
  const int count = list->GetCount();
  Renumber(0);
  EXPECT_EQ(View().m_nRenumberNext, 1);
  EXPECT_FALSE(frame->IsCommandEnabled(kEditHouses));
  // Click the third object, then undo it by clicking it again (it now sits at the end).
  Click(3);
  EXPECT_EQ(list->GetAt(count), before[2]);
  EXPECT_EQ(list->GetAt(count)->m_nIdent, 1);
  Click(count);
  EXPECT_EQ(View().m_nRenumberNext, 1);
  EXPECT_EQ(list->GetAt(1), before[2]);
  // Every object clicked from the last towards the first; renumbering ends by itself.
  for (int k = 0; k < count; ++k) Click(count - k);
  EXPECT_EQ(View().m_nRenumberNext, 0);
  std::vector<int32_t> expected;
  for (int i = 1; i <= count; ++i) expected.push_back(i);
  EXPECT_EQ(Idents(), expected);
  EXPECT_TRUE(messages->Texts().empty());
  // Turbines are not reordered in the photomontage program.
  EXPECT_TRUE(client->Texts(DTM_VIEWPOINT_REORDER).empty());
}

TEST_F(RenumberClick, TheCommandCompletesOrEndsRenumberingByClicking) {
  const std::vector<int32_t> old = Idents();
  const int count = list->GetCount();
  struct Case {
    int clicks;
    plat::Answer answer;  // the question's answer when no click was made
  } cases[] = {{0, plat::IdYes}, {0, plat::IdNo}, {2, plat::IdOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    Renumber(0);
    const std::vector<const CLocation*> before = Order();
    for (int k = 0; k < c.clicks; ++k) Click(1);
    messages->Clear();
    if (c.clicks == 0) messages->QueueAnswer(c.answer);
    frame->RunCommand(kRenumber);
    EXPECT_EQ(View().m_nRenumberNext, 0);
    std::vector<int32_t> expected;
    for (int i = 1; i <= count; ++i) expected.push_back(c.answer == plat::IdNo ? old[i - 1] : i);
    EXPECT_EQ(Idents(), expected);
    if (c.clicks > 0) {
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0], "Renumbering will be completed automatically.");
      // The rest follow the clicked ones in their present order.
      EXPECT_EQ(list->GetAt(3), before[2]);
    }
    // Back to the sample's identifiers for the next case.
    for (int i = 1; i <= count; ++i) list->GetAt(i)->m_nIdent = old[i - 1];
  }
}

// The layout closed while renumbering by clicking ends the renumbering: no list is left
// for Edit > Renumber to end it, and zoom, grid and the editing commands would stay
// disabled.
TEST_F(RenumberClick, ClosingTheLayoutEndsRenumberingByClicking) {
  Renumber(0);
  Click(1);
  ASSERT_EQ(View().m_nRenumberNext, 2);
  EXPECT_FALSE(frame->IsCommandEnabled(kZoomFit));
  frame->RunCommand(kCloseLayout);
  EXPECT_EQ(View().m_nRenumberNext, 0);
  ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Layout1.QVL"));
  EXPECT_TRUE(frame->IsCommandEnabled(kZoomFit));
  EXPECT_TRUE(frame->IsCommandEnabled(kEditTurbines));
  View().OnEditTurbines();
  EXPECT_TRUE(frame->IsCommandEnabled(kRenumber));
}

TEST_F(RenumberClick, FromAnObjectNumberRenumbersThatObjectOnwards) {
  const std::vector<int32_t> old = Idents();
  Renumber(1, 4, 101);
  EXPECT_EQ(View().m_nRenumberNext, 0);
  std::vector<int32_t> expected(old.begin(), old.begin() + 3);
  for (int i = 4; i <= list->GetCount(); ++i) expected.push_back(101 + i - 4);
  EXPECT_EQ(Idents(), expected);
}

}  // namespace renumberclick_test
