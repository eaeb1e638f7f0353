// The house window dialog and its copy dialog on a small house list: the list and fields
// filled, the ground clearance check, windows made with the spin, trimmed and renumbered,
// deleted, set for all or the following ones, copied between houses, and nothing written
// back without GetData.
#include "designer/ui/objects/qvwindowcopydlg.h"
#include "designer/ui/objects/qvwindowspecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace windowspecdlg_test {

// Exercises the window dialog and its copy dialog on houses built in memory. Window offsets carry
// their origin, so 32 is the second window of house 3 and an expected list shows where its entries
// came from. SetData gives the dialog working lists of its own, OnInitDialog then fills the
// controls, the handlers change those lists, and GetData writes them to the houses. The copy
// dialog is reached through m_runCopyDialog, where a lambda operates its controls and returns true
// to accept or false to cancel. Message boxes are scripted, with answers queued before the call
// that asks.
struct W {
  int32_t e, n;
  float width, depth, height, tilt, direction;
};

// The identifier comes apart from the values so that a test can number windows out of order, as
// with 9 and 3. Ownership goes to the caller and from there to the object list.
std::unique_ptr<CQVWindow> MakeWindow(const W& v, int32_t ident) {
  auto w = std::make_unique<CQVWindow>();
  w->m_nIdent = ident;
  w->m_nEasting = v.e;
  w->m_nNorthing = v.n;
  w->m_fWidth = v.width;
  w->m_fDepth = v.depth;
  w->m_fHeight = v.height;
  w->m_fTilt = v.tilt;
  w->m_fDirection = v.direction;
  return w;
}

// The windows of a house as their east offsets, in order, with their identifiers.
std::vector<std::pair<int32_t, int32_t>> Windows(const CQVObjectList& list) {
  std::vector<std::pair<int32_t, int32_t>> out;
  // Object lists count from 0, unlike the layout's houses, which count from 1. Anything that is
  // not a window, such as a noise receiver, fails the cast and is left out.
  for (int i = 0; i < list.GetCount(); ++i)
    if (const auto* w = dynamic_cast<const CQVWindow*>(list.GetAt(i))) out.push_back({w->m_nEasting, w->m_nIdent});
  return out;
}

class WindowSpec : public ::testing::Test {
 protected:
  // House h (1-based) gets windows whose east offsets are 10 h + 1, 10 h + 2, ...
  void AddHouse(int windows) {
    // GetCount() is read here before the house exists, hence the + 1; house 2 gets identifier 102
    // and easting 2000. Below, the same call already includes it.
    CLocation* house = houses.AddLocation(1000 * (houses.GetCount() + 1), 500, 100 + houses.GetCount() + 1);
    const int h = houses.GetCount();
    for (int i = 1; i <= windows; ++i)
      house->m_objectList.Add(MakeWindow({10 * h + i, -i, 1.5f, 1.2f, 3.0f, 5.0f, 90.0f}, i));
  }
  CQVObjectList& Objects(int h) { return houses.GetAt(h)->m_objectList; }
  void Type(QLineEdit* box, const char* text) {
    box->clear();
    // Key events raise textEdited, which setText does not, so the box behaves as under a user's
    // hands.
    QTest::keyClicks(box, text);
  }
  CLayout houses;
  plat::ScopedScriptedMessages messages;
};

TEST_F(WindowSpec, TheShownHouseFillsTheListAndFieldsAndSteppingTrimsTheHouseLeft) {
  AddHouse(1);
  AddHouse(3);
  AddHouse(0);
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 2);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.GetDlgItemText(CQVWindowSpecDlg::idHouseCount), "3");
  EXPECT_EQ(dlg.GetDlgItemText(CQVWindowSpecDlg::idHouseNo), "2");
  EXPECT_EQ(dlg.GetDlgItemText(CQVWindowSpecDlg::idHouseIdent), "102");
  ASSERT_EQ(dlg.m_List->topLevelItemCount(), 3);
  // Expected from window 2 of house 2: number, east, north, direction, tilt, width, then m_fDepth
  // as the window's own height and m_fHeight as the height of its centre.
  const char* row[] = {"2", "22", "-2", "90.0", "5.00", "1.50", "1.20", "3.00"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(dlg.m_List->topLevelItem(1)->text(c).toStdString(), row[c]) << c;
  // The first window is shown, and the window buttons follow it.
  EXPECT_EQ(dlg.m_nShown, 1);
  EXPECT_EQ(dlg.m_pEast->text().toStdString(), "21");
  EXPECT_EQ(dlg.m_pWindowHeight->text().toStdString(), "1.2");
  EXPECT_FALSE(dlg.m_btnWindowPrev->isEnabled());
  dlg.OnWindowNext();
  dlg.OnWindowNext();
  EXPECT_EQ(dlg.m_nShown, 3);
  EXPECT_FALSE(dlg.m_btnWindowNext->isEnabled());
  EXPECT_TRUE(dlg.m_List->topLevelItem(2)->isSelected());
  // A click in the list shows that window.
  dlg.m_List->clearSelection();
  dlg.m_List->topLevelItem(1)->setSelected(true);
  dlg.OnListClicked();
  EXPECT_EQ(dlg.m_nShown, 2);
  EXPECT_EQ(dlg.m_pEast->text().toStdString(), "22");

  // One window fewer, then on to the next house: the house left keeps two.
  dlg.m_Spin->setValue(2);
  EXPECT_EQ(dlg.m_List->topLevelItemCount(), 2);
  dlg.OnHouseNext();
  // m_nHouse counts from 0, so 2 is the third house, which has no windows; m_Lists[1] below is the
  // house just left.
  EXPECT_EQ(dlg.m_nHouse, 2);
  EXPECT_EQ(dlg.m_nWindows, 0);
  EXPECT_FALSE(dlg.m_pEast->isEnabled());
  EXPECT_FALSE(dlg.m_btnCopy->isEnabled());
  EXPECT_FALSE(dlg.m_btnHouseNext->isEnabled());
  EXPECT_EQ(Windows(*dlg.m_Lists[1]), (std::vector<std::pair<int32_t, int32_t>>{{21, 1}, {22, 2}}));
  // Nothing reaches the houses before GetData: Cancel leaves them as they were.
  EXPECT_EQ(Objects(2).GetCount(), 3);
  dlg.GetData(houses);
  EXPECT_EQ(Windows(Objects(2)), (std::vector<std::pair<int32_t, int32_t>>{{21, 1}, {22, 2}}));
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(WindowSpec, TheBottomOfTheWindowMustClearTheGround) {
  // The bottom lies at centre - height / 2 * cos(tilt) and must be above 0. With height 2 and tilt
  // 60 the half height shrinks to 1 * 0.5, so 0.49 fails and 0.51 passes; the sign of the tilt
  // makes no difference. With height 10 and tilt 80 the limit is 5 * 0.174 = 0.868. Exactly 0, as
  // in the first row, is refused.
  const struct { const char *tilt, *height, *centre; bool ok; } rows[] = {
      {"0", "2", "1", false},   {"0", "2", "1.01", true}, {"60", "2", "0.49", false},
      {"60", "2", "0.51", true}, {"-60", "2", "0.49", false}, {"80", "10", "0.86", false},
      {"80", "10", "0.88", true},
  };
  for (const auto& r : rows) {
    houses.RemoveAll();
    AddHouse(2);
    CQVWindowSpecDlg dlg(nullptr);
    dlg.SetData(houses, 1);
    ASSERT_TRUE(dlg.OnInitDialog());
    messages->Clear();
    dlg.m_pTilt->setText(r.tilt);
    dlg.m_pWindowHeight->setText(r.height);
    dlg.m_pCentreHeight->setText(r.centre);
    // Stepping on first takes the values over from the boxes; a refusal leaves window 1 shown so
    // that the entry can be corrected.
    dlg.OnWindowNext();
    EXPECT_EQ(dlg.m_nShown, r.ok ? 2 : 1) << r.tilt << " " << r.centre;
    if (r.ok) {
      EXPECT_TRUE(messages->Texts().empty());
      const auto* w = dynamic_cast<const CQVWindow*>(dlg.m_Lists[0]->GetAt(0));
      EXPECT_FLOAT_EQ(w->m_fHeight, std::stof(r.centre));
    } else {
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0],
                "The bottom of the window is below ground level.\n"
                "Change the height, height of the window centre or tilt.");
    }
  }
  // The ranges are the class library's.
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  messages->Clear();
  dlg.m_pDirection->setText("361");
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(messages->Texts().back(), "Please enter a number between 0 and 360.");
}

TEST_F(WindowSpec, TheSpinMakesNewWindowsAndOkKeepsOnlyTheNumberSet) {
  AddHouse(0);
  AddHouse(3);
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_nShown, 0);
  dlg.m_Spin->setValue(2);
  ASSERT_EQ(dlg.m_List->topLevelItemCount(), 2);
  // House 1 has no window to copy from, so the new ones take default values: offsets 0, size 1 by
  // 1, centre at 2.
  const char* fresh[] = {"2", "0", "0", "0.0", "0.00", "1.00", "1.00", "2.00"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(dlg.m_List->topLevelItem(1)->text(c).toStdString(), fresh[c]) << c;
  EXPECT_EQ(dlg.m_nShown, 1);
  EXPECT_TRUE(dlg.m_pEast->isEnabled());

  // Raised while window 2 is shown: copies of window 2, with their own numbers.
  dlg.OnHouseNext();
  dlg.OnWindowNext();
  ASSERT_EQ(dlg.m_nShown, 2);
  dlg.m_Spin->setValue(5);
  // The additions copy the shown window 22, not the last one, 23, and their identifiers go on from
  // 3 to 4 and 5.
  std::vector<std::pair<int32_t, int32_t>> want = {{21, 1}, {22, 2}, {23, 3}, {22, 4}, {22, 5}};
  EXPECT_EQ(Windows(*dlg.m_pShownList), want);
  // Lowered to 1, then OK: only the first is stored.
  dlg.m_Spin->setValue(1);
  EXPECT_EQ(dlg.m_nShown, 1);
  // House 2 is still shown, so no step to another house has cut its list to the number set; that
  // is left to the closing calls.
  dlg.OnOK();
  dlg.GetData(houses);
  EXPECT_EQ(Windows(Objects(2)), (std::vector<std::pair<int32_t, int32_t>>{{21, 1}}));
  // House 1 was left by OnHouseNext, and its two new windows come back with their default centre
  // height.
  ASSERT_EQ(Objects(1).GetCount(), 2);
  EXPECT_FLOAT_EQ(dynamic_cast<const CQVWindow*>(Objects(1).GetAt(1))->m_fHeight, 2.0f);
}

TEST_F(WindowSpec, AReceiverStaysAndEveryObjectIsNumberedByItsPlace) {
  AddHouse(0);
  auto receiver = std::make_unique<CQVNoiseReceiver>();
  receiver->m_nIdent = 7;
  Objects(1).Add(std::move(receiver));
  Objects(1).Add(MakeWindow({5, 5, 1, 1, 2, 0, 0}, 9));
  Objects(1).Add(MakeWindow({6, 6, 1, 1, 2, 0, 0}, 3));
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_nWindows, 2);
  dlg.OnOK();
  dlg.GetData(houses);
  ASSERT_EQ(Objects(1).GetCount(), 3);
  EXPECT_EQ(Objects(1).GetAt(0)->GetTag(), "[NOISERECEIVER]");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Objects(1).GetAt(i)->m_nIdent, i + 1);
  // Identifiers 9 and 3 become 2 and 3 because the receiver at the first place takes 1.
  EXPECT_EQ(Windows(Objects(1)), (std::vector<std::pair<int32_t, int32_t>>{{5, 2}, {6, 3}}));
}

TEST_F(WindowSpec, DeletingForAllAndForTheFollowingWindows) {
  AddHouse(4);
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.OnWindowNext();
  // Window 12 goes and 13 moves up to place 2, which stays the shown one; the identifiers close
  // up.
  dlg.OnDeleteWindow();
  EXPECT_EQ(Windows(*dlg.m_pShownList), (std::vector<std::pair<int32_t, int32_t>>{{11, 1}, {13, 2}, {14, 3}}));
  EXPECT_EQ(dlg.m_nWindows, 3);
  EXPECT_EQ(dlg.m_pEast->text().toStdString(), "13");
  // Window 2 onwards take its values.
  dlg.m_pNorth->setText("-40");
  // Takes the boxes over first, so the -40 just set there reaches windows 2 and 3, while window 1
  // keeps -1.
  dlg.OnUseForFollowing();
  std::vector<int32_t> norths;
  for (int i = 0; i < 3; ++i) norths.push_back(dynamic_cast<const CQVWindow*>(dlg.m_pShownList->GetAt(i))->m_nNorthing);
  EXPECT_EQ(norths, (std::vector<int32_t>{-1, -40, -40}));
  // Ticked, typing goes into every window.
  dlg.m_pUseForAll->setChecked(true);
  dlg.OnUseForAll();
  EXPECT_FALSE(dlg.m_btnFollowing->isEnabled());
  // Ticking the box at once spreads the shown window's east offset, 13, over the others;
  // identifiers are left alone.
  EXPECT_EQ(Windows(*dlg.m_pShownList), (std::vector<std::pair<int32_t, int32_t>>{{13, 1}, {13, 2}, {13, 3}}));
  // The box passes through empty and a lone minus sign before it reads -7; the checks look at the
  // end result.
  Type(dlg.m_pEast, "-7");
  EXPECT_EQ(Windows(*dlg.m_pShownList), (std::vector<std::pair<int32_t, int32_t>>{{-7, 1}, {-7, 2}, {-7, 3}}));
  EXPECT_EQ(dlg.m_List->topLevelItem(2)->text(1).toStdString(), "-7");
  // Delete all asks first; No keeps them.
  messages->QueueAnswer(plat::IdNo);
  dlg.OnDeleteAll();
  EXPECT_EQ(messages->Texts().back(), "Please confirm that you wish to delete all the windows of this house.");
  EXPECT_EQ(dlg.m_nWindows, 3);
  messages->QueueAnswer(plat::IdYes);
  dlg.OnDeleteAll();
  EXPECT_EQ(dlg.m_nWindows, 0);
  EXPECT_EQ(dlg.m_List->topLevelItemCount(), 0);
  dlg.OnOK();
  dlg.GetData(houses);
  EXPECT_EQ(Objects(1).GetCount(), 0);
}

TEST_F(WindowSpec, AllWindowsOfHouseThreeReplaceThoseOfTheOthers) {
  for (int w : {1, 2, 2, 0, 3}) AddHouse(w);
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 3);
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_runCopyDialog = [](CQVWindowCopyDlg& copy) {
    EXPECT_TRUE(copy.OnInitDialog());
    EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idCount), "5");
    EXPECT_EQ(copy.m_pAll->text().toStdString(), "all windows (from 1 to 2) or");
    EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idSourceHouse), "3");
    EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idSourceIdent), "103");
    EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idLastIdent), "105");
    // The window is not on screen here, so isVisible() would be false for its controls;
    // isVisibleTo asks whether the button would appear along with its window.
    EXPECT_FALSE(copy.m_btnSourcePrev->isVisibleTo(copy.GetWindow()));
    EXPECT_FALSE(copy.m_pWindowNo->isEnabled());
    copy.m_pAppend->setChecked(false);
    copy.OnOK();
    return true;
  };
  dlg.OnCopy();
  const std::vector<std::pair<int32_t, int32_t>> three = {{31, 1}, {32, 2}};
  // House 3 is both the source and part of the range, and its own two windows must survive the
  // replacement.
  for (int h = 1; h <= 5; ++h) EXPECT_EQ(Windows(*dlg.m_Lists[h - 1]), three) << h;
  // The houses themselves only after OK.
  EXPECT_EQ(Objects(1).GetCount(), 1);
  dlg.GetData(houses);
  for (int h = 1; h <= 5; ++h) EXPECT_EQ(Windows(Objects(h)), three) << h;
}

TEST_F(WindowSpec, OneWindowAppendedToARangeAndACancelledCopyChangesNothing) {
  for (int w : {1, 2, 3}) AddHouse(w);
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 3);
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_runCopyDialog = [](CQVWindowCopyDlg& copy) {
    copy.OnInitDialog();
    copy.m_pOne->setChecked(true);
    copy.OnMode();
    EXPECT_TRUE(copy.m_pWindowNo->isEnabled());
    copy.m_pWindowNo->clear();
    QTest::keyClicks(copy.m_pWindowNo, "9");  // brought into 1 to 3
    // House 3 has three windows, so 9 is cut to 3 as it is typed.
    EXPECT_EQ(copy.m_pWindowNo->text().toStdString(), "3");
    QTest::keyClick(copy.m_pWindowNo, Qt::Key_Backspace);
    QTest::keyClicks(copy.m_pWindowNo, "2");
    copy.OnLastPrev();  // houses 1 to 2
    EXPECT_EQ(copy.m_nLastHouse, 2);
    EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idLastIdent), "102");
    copy.OnOK();
    return true;
  };
  dlg.OnCopy();
  EXPECT_EQ(Windows(*dlg.m_Lists[0]), (std::vector<std::pair<int32_t, int32_t>>{{11, 1}, {32, 2}}));
  EXPECT_EQ(Windows(*dlg.m_Lists[1]), (std::vector<std::pair<int32_t, int32_t>>{{21, 1}, {22, 2}, {32, 3}}));
  // House 3 lies outside the range 1 to 2 and so gets no copy of its own window.
  EXPECT_EQ(dlg.m_Lists[2]->GetCount(), 3);
  // Cancel in the copy dialog: the working lists stay as they are.
  dlg.m_runCopyDialog = [](CQVWindowCopyDlg& copy) {
    copy.OnInitDialog();
    copy.m_pAppend->setChecked(false);
    return false;
  };
  dlg.OnCopy();
  EXPECT_EQ(dlg.m_Lists[0]->GetCount(), 2);
}

TEST_F(WindowSpec, TheCopyRangeKeepsItsOrderAndOneHouseCannotCopy) {
  for (int i = 0; i < 7; ++i) AddHouse(1);
  CQVWindowSpecDlg dlg(nullptr);
  dlg.SetData(houses, 1);
  ASSERT_TRUE(dlg.OnInitDialog());
  CQVWindowCopyDlg copy(7);
  copy.SetData(dlg);
  copy.OnInitDialog();
  copy.m_pLastHouse->clear();
  QTest::keyClicks(copy.m_pLastHouse, "5");
  EXPECT_EQ(copy.m_nLastHouse, 5);
  EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idLastIdent), "105");
  copy.m_pFirstHouse->clear();
  QTest::keyClicks(copy.m_pFirstHouse, "7");
  // The first house may equal the last but not pass it, so 7 becomes 5.
  EXPECT_EQ(copy.m_pFirstHouse->text().toStdString(), "5");
  EXPECT_EQ(copy.m_nFirstHouse, 5);
  EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idFirstIdent), "105");
  EXPECT_FALSE(copy.m_btnFirstNext->isEnabled());
  EXPECT_FALSE(copy.m_btnLastPrev->isEnabled());
  EXPECT_TRUE(copy.m_btnLastNext->isEnabled());
  // Called directly, the handler runs although its button is disabled, so the limit must hold in
  // the handler itself.
  copy.OnFirstNext();  // refused: the first would pass the last
  EXPECT_EQ(copy.m_nFirstHouse, 5);
  copy.m_pLastHouse->clear();
  QTest::keyClicks(copy.m_pLastHouse, "2");
  EXPECT_EQ(copy.m_pLastHouse->text().toStdString(), "5");
  copy.OnFirstPrev();
  EXPECT_EQ(copy.m_nFirstHouse, 4);
  EXPECT_EQ(copy.GetDlgItemText(CQVWindowCopyDlg::idFirstHouse), "4");

  CLayout one;
  one.AddLocation(1, 1, 1)->m_objectList.Add(MakeWindow({1, 1, 1, 1, 2, 0, 0}, 1));
  CQVWindowSpecDlg single(nullptr);
  single.SetData(one, 1);
  ASSERT_TRUE(single.OnInitDialog());
  single.m_runCopyDialog = [](CQVWindowCopyDlg&) {
    ADD_FAILURE() << "no copy dialog with one house";
    return false;
  };
  single.OnCopy();
  EXPECT_EQ(messages->Texts().back(), "Number of houses is 1 so copying is not available.");

  CLayout none;
  CQVWindowSpecDlg empty(nullptr);
  empty.SetData(none, 1);
  // A caller learns of the empty layout here: the return value tells it not to go on with the
  // dialog.
  EXPECT_FALSE(empty.OnInitDialog());
  EXPECT_EQ(messages->Texts().back(), "Layout not set in SetData() - number of houses is 0");
}

}  // namespace windowspecdlg_test
