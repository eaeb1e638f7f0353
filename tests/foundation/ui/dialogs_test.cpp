/*
 * Checks the busy panel, the folder and summary dialogs, the status bar progress and the
 * horizontally scrolling list box by calling them directly and reading back their members and Qt
 * widgets. Time, folder choices and message boxes are replaced by a hand-moved clock and scripted
 * answers, so nothing waits for a user. The folder tests touch state shared by the whole process,
 * the working folder and the profile, and therefore set it themselves before relying on it.
 * Expected pixel positions are computed from the font metrics of the widget in use, since fonts
 * differ between machines.
 */
#include "foundation/files/dataheader.h"
#include "foundation/ui/dirdialog.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/mbprogresscallback.h"
#include "foundation/ui/messagebox.h"
#include "foundation/ui/progressbar.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/frame.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A busy panel on a clock the test moves.
class ClockedBox : public qvdlg::CMessageBox {
public:
  using qvdlg::CMessageBox::CMessageBox;
  // Milliseconds. Tests add to it between steps, so a delay of seconds passes without waiting.
  int32_t now = 1000;

protected:
  int32_t TimeOfDayMs() const override { return now; }
};

TEST(ProgressBox, WithoutDelayShownAtStartAndStaysShown) {
  QWidget parent;
  ClockedBox box(&parent);
  box.Start("Create tiled map.", 100);
  EXPECT_TRUE(box.IsShown());
  EXPECT_FALSE(box.GetProgress()->isHidden());
  EXPECT_EQ(box.GetProgress()->maximum(), 100);
  box.Step(40, "");
  EXPECT_EQ(box.GetText(), "Create tiled map.");  // an empty text keeps the message
  // Step returns the position from before the call, here the 40 set by the step above.
  EXPECT_EQ(box.Step(50, "Level 2"), 40);          // the previous position
  EXPECT_EQ(box.GetText(), "Level 2");
  box.Start("", 10);
  EXPECT_EQ(box.GetText(), "Level 2");
  EXPECT_EQ(box.GetProgress()->maximum(), 10);
}

TEST(ProgressBox, DelayedBoxAppearsOnlyWhenWorkLagsBehindTime) {
  QWidget parent;
  // 10 s delay: one percent of it is 100 ms.
  ClockedBox keeps(&parent);
  keeps.SetDelay(10);
  keeps.Start("Creating map image", 100);
  EXPECT_FALSE(keeps.IsShown());
  // The last step, at 100, comes 20 * 500 = 10000 ms after the first. That is the whole delay, yet
  // the box stays hidden because the work has kept pace all along.
  for (int i = 0; i <= 100; i += 5) {
    keeps.Step(i);  // start time taken at the first step
    keeps.now += 500;  // 5 % of the delay per 5 % of the work
  }
  EXPECT_FALSE(keeps.IsShown());

  ClockedBox lags(&parent);
  lags.SetDelay(10);
  lags.Start("Creating map image", 100);
  lags.Step(0);
  lags.now += 1000;  // 10 % of the delay: not above the first tenth yet
  lags.Step(1);
  EXPECT_FALSE(lags.IsShown());
  lags.now += 200;  // 12 % of the delay, 2 % done
  lags.Step(2);
  EXPECT_TRUE(lags.IsShown());
  // Appearing uses up the delay, which leaves the same 0 that a box made from a message starts
  // with.
  EXPECT_EQ(lags.m_nDelay, 0);
  lags.now += 100000;
  lags.Step(99);
  EXPECT_TRUE(lags.IsShown());  // stays
}

TEST(ProgressBox, CallbackMapsPercentagesOntoTheRange) {
  QWidget parent;
  qvdlg::CMessageBox box(&parent);
  box.Start("Create tiled map.", 100);
  CMBProgressCallback cb(&box);
  cb.Progress(37, 0, "");
  EXPECT_EQ(box.GetProgress()->value(), 37);
  box.GetProgress()->setRange(0, 100);
  // The control keeps its 0 to 100 scale while these two fields confine the callback to a part of
  // it. 37 % of the 40 units between 20 and 60 is 14.8, and 20 + 14.8 is cut down to 34, not
  // rounded to 35.
  box.m_nRangeStart = 20;
  box.m_nRangeEnd = 60;
  cb.Progress(37, 0, "Tiles");
  EXPECT_EQ(box.GetProgress()->value(), 34);
  EXPECT_EQ(box.GetText(), "Tiles");
  EXPECT_FALSE(cb.IsCancelled());
  cb.Cancel();
  EXPECT_TRUE(cb.IsCancelled());
}

TEST(DirDialog, AcceptMovesTheWorkingFolderAndCancelRestoresIt) {
  qvtest::TempDir dir;
  std::string start = plat::CurrentFolder();
  plat::CreateFolder(dir / "maps");
  {
    plat::ScopedScriptedFileChoice files;
    // The answer has to be queued before DoModal asks for it. The same scripted object records the
    // request, so its kind and title can be checked afterwards.
    files->QueueAnswer(dir / "maps");
    qvdlg::CDirDialog dlg;
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.GetFolder(), dir / "maps");
    EXPECT_EQ(files->Requests().back().kind, plat::FileChoiceRequest::Kind::Folder);
    EXPECT_EQ(files->Requests().back().title, "Change Folder");
  }
  // The working folder belongs to the process, so it is put back before the cancel case compares
  // against it.
  plat::SetCurrentFolder(start);
  {
    plat::ScopedScriptedFileChoice files;  // cancels
    qvdlg::CDirDialog dlg;
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_EQ(dlg.GetFolder(), start);
    EXPECT_EQ(plat::CurrentFolder(), start);
  }
}

TEST(DirDialog, SizeIsKeptAndLoadsUnscaledWithoutAResolution) {
  plat::SetProfile("Kelmor Release 5", "DirDialogTest");
  qvdlg::CDirDialog dlg;
  // The default width of 720 and height of 0 come back only while this profile holds no saved
  // size.
  dlg.LoadSize();
  EXPECT_EQ(dlg.m_nStoredWidth, 720);
  EXPECT_EQ(dlg.m_nStoredHeight, 0);
  dlg.m_nCurrentWidth = 800;
  dlg.m_nCurrentHeight = 500;
  dlg.SaveSize();  // no window: the resolution is not written
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "DirDlgWidth", 0), 800);
  // The default of -1 tells a value that was never written from a stored 0.
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "DirDlgPixels", -1), -1);
  qvdlg::CDirDialog again;
  again.LoadSize();
  // With no stored resolution to scale by, 800 x 500 is loaded exactly as it was saved.
  EXPECT_EQ(again.m_nStoredWidth, 800);
  EXPECT_EQ(again.m_nStoredHeight, 500);
}

TEST(SumInfoDialog, HeaderTextsAccessAndCommentLineBreaks) {
  CDataHeader h;
  h.Title = "Farm";
  h.Author = "J. Smith";
  // The header keeps line breaks as literal backslash sequences. Both spellings become a real CR
  // LF in the member and a plain newline in the edit. On the way back each break is written as the
  // short backslash-n form, so a header read with the long form is not restored letter for letter.
  h.Comment = "one\\r\\ntwo\\nthree";
  h.DateCreated = "01-Jan-2024";
  h.TimeCreated = "10:00:00";
  h.DateRevised = "02-Feb-2024";
  h.TimeRevised = "11:30:00";
  h.Version = 7;
  h.Access = 2;
  qvdlg::CSumInfoDialog dlg;
  dlg.SetFilePath("C:\\Projects\\Farm\\site.QVL");
  EXPECT_EQ(dlg.m_strFolder, "C:\\Projects\\Farm");
  EXPECT_EQ(dlg.m_strFileName, "site.QVL");
  dlg.SetFromHeader(h);
  EXPECT_EQ(dlg.m_nAccess, 0);  // 2 shows as "Read only"
  EXPECT_EQ(dlg.m_strComment, "one\r\ntwo\r\nthree");
  EXPECT_EQ(dlg.m_strCreated, "10:00:00  01-Jan-2024");
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(4028), "7");
  EXPECT_EQ(dlg.GetDlgItemText(4027), "11:30:00  02-Feb-2024");
  EXPECT_EQ(dlg.m_pComment->toPlainText(), "one\ntwo\nthree");
  EXPECT_EQ(dlg.m_pAccess->currentText(), "Read only");
  dlg.m_pComment->setPlainText("alpha\nbeta");
  dlg.m_pAccess->setCurrentIndex(1);
  // Comes before GetToHeader because it also checks the edits and returns false when a text is
  // refused, as the length test below shows.
  ASSERT_TRUE(dlg.UpdateData(true));
  // Starting from a copy of the header makes it visible that GetToHeader leaves the version at 7.
  CDataHeader out = h;
  dlg.GetToHeader(out);
  EXPECT_EQ(out.Comment, "alpha\\nbeta");
  EXPECT_EQ(out.Access, 1);
  EXPECT_EQ(out.Version, 7);  // other fields untouched
  qvdlg::CSumInfoDialog bare;
  // Without a backslash the whole path is the file name and the folder is empty.
  bare.SetFilePath("site.QVL");
  EXPECT_EQ(bare.m_strFolder, "");
  EXPECT_EQ(bare.m_strFileName, "site.QVL");
}

TEST(SumInfoDialog, TextsAboveTheLimitAreRefused) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CSumInfoDialog dlg;
  dlg.OnInitDialog();
  // One character above the limit. The edit itself takes all 256, and the refusal comes only when
  // UpdateData reads it.
  dlg.m_pTitle->setText(QString(256, 'x'));
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(messages->Texts().back(), "Please enter no more than 255 characters.");
}

TEST(StatusProgress, ControlSitsAfterTheTextAQuarterOfTheBarWide) {
  CProgressBar bar;
  bar.resize(800, 24);
  ASSERT_TRUE(bar.Start("Loading grid", 50));
  QProgressBar* p = bar.GetProgressCtrl();
  int text = QFontMetrics(bar.font()).horizontalAdvance("Loading grid");
  EXPECT_EQ(p->x(), text + 10);
  EXPECT_EQ(p->y(), 5);
  // A quarter of the 800 pixels the bar was resized to.
  EXPECT_EQ(p->width(), 200);
  EXPECT_EQ(p->maximum(), 50);
  EXPECT_EQ(bar.currentMessage(), "Loading grid");
  // End hides the control and clears the message but does not delete the control, so the pointer p
  // can still be compared after the next Start.
  bar.End();
  EXPECT_TRUE(p->isHidden());
  EXPECT_TRUE(bar.currentMessage().isEmpty());
  bar.Start("Again", 5);
  EXPECT_EQ(bar.GetProgressCtrl(), p);  // the control is kept
}

// A frame's status bar made the progress bar: the only status bar of the window, which
// whoever looks for one finds; its first pane is the frame's message pane, the panes after
// it are the frame's, and the frame's progress calls and the bar's own show one control
// beside the one message.
TEST(StatusProgress, AnInstalledBarIsTheFramesStatusBarAndCarriesItsProgress) {
  plat::FrameWindow frame(std::make_unique<plat::DocTemplate>("Layout (*.QVL)", ".QVL", nullptr, nullptr));
  QMainWindow* w = frame.Window();
  // Set before Install, to show that the text survives the change of status bar.
  frame.SetPaneText(0, "Ready");
  CProgressBar* bar = CProgressBar::Install(frame);
  ASSERT_NE(bar, nullptr);
  frame.SetIndicators({"CAP", "NUM", "SCRL"});
  w->resize(800, 300);
  // The visibility checks need a shown window, and the geometry is final only after the pending
  // layout events have run.
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->statusBar(), bar);
  EXPECT_EQ(frame.StatusBar(), bar);
  const QList<QStatusBar*> bars = w->findChildren<QStatusBar*>();
  // A count of one proves that Install replaced the frame's status bar and did not add a second.
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(dynamic_cast<CProgressBar*>(bars[0]), bar);
  // Four panes: the message pane, still showing its text, and the three indicators.
  QLabel* message = frame.MessagePane();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->parentWidget(), bar);
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(frame.GetPaneText(0), "Ready");
  int labels = 0;
  for (QLabel* l : bar->findChildren<QLabel*>())
    if (l->isVisible()) ++labels;
  EXPECT_EQ(labels, 4);
  // Pane 0 is the message, so the third indicator has index 3.
  EXPECT_EQ(frame.GetPaneText(3), "SCRL");

  EXPECT_EQ(frame.Progress(), nullptr);  // made by the first start
  frame.StartProgress("Calculating:", 40);
  QProgressBar* control = bar->GetProgressCtrl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(frame.Progress(), control);
  EXPECT_EQ(bar->findChildren<QProgressBar*>().size(), 1);
  EXPECT_TRUE(control->isVisible());
  EXPECT_EQ(control->maximum(), 40);
  EXPECT_EQ(frame.GetPaneText(0), "Calculating:");
  // Measured with the message pane's own font, because here the text is drawn by that label and
  // not by the bar.
  EXPECT_EQ(control->x(), QFontMetrics(message->font()).horizontalAdvance("Calculating:") + 10);
  EXPECT_EQ(control->width(), bar->width() / 4);
  frame.SetProgressPos(25);
  EXPECT_EQ(control->value(), 25);
  frame.EndProgress();
  EXPECT_FALSE(control->isVisible());
  // The end leaves the pane empty and does not bring back "Ready"; the caller sets that text
  // again, as at the end of this test.
  EXPECT_EQ(frame.GetPaneText(0), "");
  // The grid loading starts the bar itself: the same pane and the same control.
  ASSERT_TRUE(bar->Start("Loading:", 100));
  EXPECT_EQ(frame.GetPaneText(0), "Loading:");
  EXPECT_EQ(bar->GetProgressCtrl(), control);
  EXPECT_TRUE(control->isVisible());
  bar->End();
  EXPECT_FALSE(control->isVisible());
  EXPECT_EQ(frame.GetPaneText(0), "");
  frame.SetPaneText(0, "Ready");
  EXPECT_EQ(message->text(), "Ready");
}

TEST(HorzListBox, ScrollRangeFollowsTheWidestLine) {
  CHorzListBox list;
  QFontMetrics m(list.font());
  list.AddString("short");
  list.AddString("a much longer line of text");
  list.AddString("mid length");
  int widest = m.horizontalAdvance("a much longer line of text") + 6;
  EXPECT_EQ(list.GetHorizontalExtent(), widest);
  // Returns the number of lines left. The indices move up, so the second call with 0 removes the
  // long line.
  EXPECT_EQ(list.DeleteString(0), 2);  // not the widest: unchanged
  EXPECT_EQ(list.GetHorizontalExtent(), widest);
  EXPECT_EQ(list.DeleteString(0), 1);  // the widest: shrinks to the next
  EXPECT_EQ(list.GetHorizontalExtent(), m.horizontalAdvance("mid length") + 6);
  // An index past the end gives -1 and removes nothing.
  EXPECT_EQ(list.DeleteString(5), -1);
  EXPECT_EQ(list.Widths().size(), 1u);
}

TEST(HorzListBox, TabsExpandAtTheStopsInPixels) {
  CHorzListBox list(nullptr, true);
  QFontMetrics m(list.font());
  int w = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  list.SetTabStops({40, 100});
  // Stops are given in quarters of the average character width. w spans 52 letters, so w / 26 is
  // twice the average, and adding 1 before halving rounds it. With w = 364 the average is (14 + 1)
  // / 2 = 7, and the stops fall at (280 + 2) / 4 = 70 and (700 + 2) / 4 = 175 pixels.
  int s1 = ((w / 26 + 1) / 2 * 40 + 2) / 4, s2 = ((w / 26 + 1) / 2 * 100 + 2) / 4;
  EXPECT_EQ(list.TabStopsPixels(), (std::vector<int32_t>{s1, s2}));
  list.AddString("a\tb\tc");
  // The second tab puts "c" at the second stop, so only the width of "c" and the margin of 6 are
  // added to s2.
  EXPECT_EQ(list.Widths()[0], s2 + m.horizontalAdvance("c") + 6);
  // The first measure of a list without stops gives it one of 2 template units.
  CHorzListBox fresh(nullptr, true);
  fresh.AddString("x");
  EXPECT_EQ(fresh.TabStopsPixels().size(), 1u);
  EXPECT_EQ(fresh.Widths().size(), 1u);
}

}  // namespace

TEST(ProgressBox, MadeFromAMessageIsShownAtOnceWithItsBarHidden) {
  qvdlg::CMessageBox box(std::string("Reading the flow grids"));
  ASSERT_NE(box.GetWindow(), nullptr);
  EXPECT_TRUE(box.IsShown());
  EXPECT_EQ(box.GetText(), "Reading the flow grids");
  EXPECT_EQ(box.m_nDelay, 0);
  EXPECT_TRUE(box.GetProgress()->isHidden());
  // Giving a range is what brings the hidden bar into view.
  box.SetRange(12);
  EXPECT_FALSE(box.GetProgress()->isHidden());
  box.Step(5);
  EXPECT_EQ(box.GetProgress()->value(), 5);
}
