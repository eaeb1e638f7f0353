// Digitising in the contour viewer offscreen: a new file clicked over the map, written and
// opened; contours added to the open file; a selected closed contour extended; and the
// mends: a polygon closed without points stores nothing, a failed write keeps the set.
#include "contourviewer/ui/qvisolineview.h"
#include "gridviewer/ui/qvdigitnewdlg.h"
#include "gridviewer/ui/qvvaluedialog.h"
#include "platform/filechoice.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "tests/contourviewer/ui/isolinefixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using qvtest::DeviceOf;
using qvtest::IsolineFrame;
using qvtest::ScopedDialogs;
using qvtest::WriteContours;
using V = CQvIsolineView;

// The digitising menu answered from a queue, then closed without a choice.
struct MenuScript {
  std::deque<int> choices;
  explicit MenuScript(V& v) {
    // The lambda keeps this object's address, so the script must outlive every menu the view
    // opens.
    v.m_menuChoice = [this] {
      if (choices.empty()) return 0;
      const int id = choices.front();
      choices.pop_front();
      return id;
    };
  }
};

// Must be queued before OnDigitise, which runs the dialog. The path is captured by value since the
// answer is used later; kind is the index of the data type button, and 0 leads to data type 1.
void AnswerNewFile(ScopedDialogs& dialogs, const std::string& path, int kind = 0) {
  dialogs.Ok<qvdlg::CDigitNewDlg>([path, kind](qvdlg::CDigitNewDlg& d) {
    d.SetDlgItemText(qvdlg::CDigitNewDlg::IDC_FILENAME, path);
    d.SetDlgItemText(qvdlg::CDigitNewDlg::IDC_TITLE, "Digitised");
    d.m_DataTypes[size_t(kind)]->setChecked(true);
  });
}

// Only the pointer is captured, so the text must last until the dialog has run; the tests pass
// string literals.
void AnswerLevel(ScopedDialogs& dialogs, const char* level) {
  dialogs.Ok<qvdlg::CValueDialog>([level](qvdlg::CValueDialog& d) {
    d.SetDlgItemText(qvdlg::CValueDialog::IDC_LEVEL, level);
  });
}

TEST(IsolineDigitise, ANewFileIsWrittenAndOpened) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  V& v = f.View();
  MenuScript menu(v);
  AnswerNewFile(dialogs, dir / "new.CTH");
  v.OnDigitise();
  // The mode is on but no contour is open yet, so New is offered and End is not.
  ASSERT_EQ(v.m_bDigitising, 1);
  EXPECT_EQ(messages->Texts().size(), 1u);  // the instructions
  EXPECT_TRUE(v.IsDigitiseCommandEnabled(V::ID_NEW_CONTOUR));
  EXPECT_FALSE(v.IsDigitiseCommandEnabled(V::ID_END_CONTOUR));

  // The level has to be queued before the menu choice, because New asks for it at once.
  AnswerLevel(dialogs, "12.3456789");
  menu.choices = {V::ID_NEW_CONTOUR};
  v.OnRButtonDown(DeviceOf(v, 500, 500));
  ASSERT_EQ(v.m_bContourOpen, 1);
  // Exit is barred while a contour is open; it must be ended or closed first.
  EXPECT_FALSE(v.IsDigitiseCommandEnabled(V::ID_EXIT_DIGITISING));
  for (const auto& [e, n] : {std::pair{200.0, 200.0}, {500.0, 600.0}, {800.0, 300.0}})
    v.OnLButtonDown(DeviceOf(v, e, n));
  ASSERT_EQ(v.m_Points.Count(), 3);
  // A click lands on a whole pixel, so the map point read back is only near the one aimed at.
  EXPECT_NEAR(v.m_Points.East(1), 500, 5);
  // End reopens the menu: Exit then writes the file and opens it.
  menu.choices = {V::ID_END_CONTOUR, 0};
  // The queued 0 dismisses the menu that End reopens, which keeps the mode on for the checks on
  // m_Digitised before Exit is chosen.
  v.OnRButtonDown(DeviceOf(v, 500, 500));
  ASSERT_EQ(v.m_Digitised.GetCount(), 1);
  EXPECT_DOUBLE_EQ(v.m_Digitised.GetContour(0)->m_dValue, 12.34568);  // five decimals
  menu.choices = {V::ID_EXIT_DIGITISING};
  v.OnRButtonDown(DeviceOf(v, 500, 500));
  EXPECT_EQ(v.m_bDigitising, 0);
  // From here the checks read the document's data, loaded back from the written file, and no
  // longer the digitised set.
  EXPECT_TRUE(f.Doc().HasData());
  EXPECT_EQ(f.Doc().GetTitle(), "new.CTH");
  ASSERT_EQ(v.Data().GetCount(), 1);
  const CMapContour& c = *v.Data().GetContour(0);
  EXPECT_NEAR(c.m_dValue, 12.34568, 1e-4);  // as the file keeps it
  EXPECT_EQ(c.m_nPoints, 3);
  EXPECT_EQ(v.Data().m_nDataType, 1);
  EXPECT_TRUE(dialogs.AllAnswered());
}

TEST(IsolineDigitise, ClosingWithoutAPointStoresNothing) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  V& v = f.View();
  MenuScript menu(v);
  AnswerNewFile(dialogs, dir / "none.CTH");
  v.OnDigitise();
  AnswerLevel(dialogs, "5");
  // The commands are sent directly, without going through the menu.
  v.OnDigitiseCommand(V::ID_NEW_CONTOUR);
  ASSERT_EQ(v.m_bContourOpen, 1);
  v.OnDigitiseCommand(V::ID_CLOSE_CONTOUR);
  EXPECT_EQ(v.m_bContourOpen, 0);
  EXPECT_EQ(v.m_Digitised.GetCount(), 0);
  // Drops the instructions shown at the start, so that the whole list can be compared below.
  messages->Clear();
  v.OnDigitiseCommand(V::ID_EXIT_DIGITISING);
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"There are no contours. A new file has not been created."}));
  EXPECT_FALSE(plat::PathExists(dir / "none.CTH"));
}

// A write that fails is reported; the contours and the mode stay, and the name offered
// next is written.
TEST(IsolineDigitise, AFailedWriteKeepsTheContours) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  ScopedDialogs dialogs;
  IsolineFrame f;
  V& v = f.View();
  MenuScript menu(v);
  // The folder named missing is never created, so the write must fail.
  AnswerNewFile(dialogs, dir / "missing/folder.CTH");
  v.OnDigitise();
  AnswerLevel(dialogs, "7");
  v.OnDigitiseCommand(V::ID_NEW_CONTOUR);
  v.OnLButtonDown(DeviceOf(v, 100, 100));
  v.OnLButtonDown(DeviceOf(v, 300, 300));
  v.OnDigitiseCommand(V::ID_END_CONTOUR);
  ASSERT_EQ(v.m_Digitised.GetCount(), 1);
  messages->Clear();
  // An empty answer is a cancelled file choice: after the failed write a new name is asked for,
  // and refusing it leaves the user in digitising mode.
  choices->QueueAnswer(std::nullopt);
  v.OnDigitiseCommand(V::ID_EXIT_DIGITISING);
  ASSERT_EQ(messages->Texts().size(), 1u);
  // rfind from position 0 tests only the beginning of the text; the rest of the message is left
  // open.
  EXPECT_EQ(messages->Texts()[0].rfind("The digitised data could not be written to ", 0), 0u);
  EXPECT_EQ(v.m_bDigitising, 1);
  EXPECT_EQ(v.m_Digitised.GetCount(), 1);
  // This time a usable name is offered, and the contour kept from the first attempt goes into that
  // file.
  choices->QueueAnswer(dir / "kept.CTH");
  v.OnDigitiseCommand(V::ID_EXIT_DIGITISING);
  EXPECT_EQ(v.m_bDigitising, 0);
  EXPECT_EQ(f.Doc().GetTitle(), "kept.CTH");
  EXPECT_EQ(v.Data().GetCount(), 1);
}

TEST(IsolineDigitise, ContoursAddedToTheOpenFileFollowTheOthers) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(WriteContours(dir / "two.CTH", {{10, {100, 100, 900, 100}},
                                                    {20, {100, 300, 900, 300}}})));
  V& v = f.View();
  MenuScript menu(v);
  // With Yes the contours go to the open file, so no answer for the new-file dialog is queued.
  messages->QueueAnswer(plat::IdYes);  // add to the open file
  v.OnDigitise();
  ASSERT_EQ(v.m_bIntoOpenFile, 1);
  AnswerLevel(dialogs, "30");
  v.OnDigitiseCommand(V::ID_NEW_CONTOUR);
  v.OnLButtonDown(DeviceOf(v, 100, 600));
  v.OnLButtonDown(DeviceOf(v, 900, 600));
  v.OnLButtonDown(DeviceOf(v, 900, 700));
  // While a contour is open, the delete command acts on its points and not on a selected contour:
  // three points become two.
  v.OnDeleteSelectedContour();  // Del drops the last point
  EXPECT_EQ(v.m_Points.Count(), 2);
  v.OnDigitiseCommand(V::ID_END_CONTOUR);
  v.OnDigitiseCommand(V::ID_EXIT_DIGITISING);
  ASSERT_EQ(v.Data().GetCount(), 3);
  // The new contour comes after the ones with levels 10 and 20, at index 2.
  EXPECT_EQ(v.Data().GetContour(2)->m_dValue, 30);
  EXPECT_EQ(v.Data().m_nEast, 1000);  // the extent stays
  EXPECT_TRUE(f.Doc().IsModified());
}

// A closed contour of five points opens with four; Close and save closes it again.
TEST(IsolineDigitise, ExtendingAClosedContourDropsItsClosingPoint) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(WriteContours(
      dir / "ring.CTH", {{10, {200, 200, 800, 200, 800, 800, 200, 800, 200, 200}},
                         {20, {100, 100, 900, 100}}})));
  V& v = f.View();
  MenuScript menu(v);
  // The click hits a corner of the ring and selects it. This must precede OnDigitise, which offers
  // to extend only what is selected.
  v.OnLButtonDown(DeviceOf(v, 800, 800));
  ASSERT_EQ(v.m_Selection.m_nPosition, 0);
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);  // extend the selected contour
  v.OnDigitise();
  EXPECT_EQ(v.m_bContourOpen, 1);
  // The ring's fifth point repeats its first, (200, 200). It is dropped so that new points follow
  // the fourth corner.
  EXPECT_EQ(v.m_Points.Count(), 4);
  EXPECT_EQ(v.m_dDigValue1, 10);
  // While being extended, the contour is taken out of the data, leaving one of two. On exit it is
  // added at the end, so it returns at index 1 and not 0.
  EXPECT_EQ(v.Data().GetCount(), 1);
  EXPECT_EQ(messages->Texts().back(), "The contour was closed so the last point has been deleted");
  v.OnDigitiseCommand(V::ID_CLOSE_CONTOUR);
  v.OnDigitiseCommand(V::ID_EXIT_DIGITISING);
  ASSERT_EQ(v.Data().GetCount(), 2);
  const CMapContour& c = *v.Data().GetContour(1);
  EXPECT_EQ(c.m_nPoints, 5);
  // Exact equality holds because closing repeats the stored first point; no click is involved.
  EXPECT_EQ(c.m_Eastings[4], 200);
  EXPECT_EQ(c.m_Northings[4], 200);
}

// End leaves a contour open-ended, which data types 2 and 4 don't allow; Close is offered for all
// four types.
TEST(IsolineDigitise, EndIsForLinesOnly) {
  const struct {
    int32_t dataType;
    bool end;
  } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}};
  IsolineFrame f;
  V& v = f.View();
  for (const auto& c : cases) {
    // The state is set by hand, so no dialogs or messages need answers here.
    v.m_bDigitising = v.m_bContourOpen = 1;
    v.m_Digitised.m_nDataType = c.dataType;
    EXPECT_EQ(v.IsDigitiseCommandEnabled(V::ID_END_CONTOUR), c.end) << c.dataType;
    EXPECT_TRUE(v.IsDigitiseCommandEnabled(V::ID_CLOSE_CONTOUR));
    EXPECT_FALSE(v.IsDigitiseCommandEnabled(V::ID_NEW_CONTOUR));
  }
  // The flags are put back so that the view isn't destroyed in the middle of digitising.
  v.m_bDigitising = v.m_bContourOpen = 0;
}

}  // namespace
