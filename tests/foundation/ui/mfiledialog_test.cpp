/*
 * Runs the multi-file dialog in two ways: with scripted file choices whose queued answers feed
 * DoModal, and with the Qt file panel, whose buttons are clicked from a zero-delay timer that
 * fires once DoModal's event loop is running. Each test points m_pStrings at its own vector and
 * checks what that vector holds after the dialog ends. The dialog changes the working folder and
 * the stored size, so the tests set a profile first and restore the folder afterwards.
 */
#include "foundation/ui/mfiledialog.h"

#include "foundation/ui/horzlistbox.h"
#include "platform/filechoice.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dialogs/qtservices.h"
#include "tests/foundation/ui/qtfilechoice.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

using qvtest::ScopedQtFileChoice;

// Finds the button by its text, mnemonic ampersand included, and gives null when no button box of
// the panel has it.
QPushButton* AddButton(qvdlg::CMFileDialog& dlg) {
  for (auto* box : dlg.GetFilePanel()->findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "&Add") return static_cast<QPushButton*>(b);
  return nullptr;
}

// Cancel is a standard button, so it is found by its role and not by a text that could be
// translated.
QPushButton* PanelCancel(qvdlg::CMFileDialog& dlg) {
  for (auto* box : dlg.GetFilePanel()->findChildren<QDialogButtonBox*>())
    if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) return b;
  return nullptr;
}

// Keeps the row order, so comparing the result checks the order of the list as well as its
// content.
Paths Listed(const qvdlg::CMFileDialog& dlg) {
  Paths out;
  for (int i = 0; i < dlg.GetList()->count(); ++i) out.push_back(dlg.GetList()->GetPath(i));
  return out;
}

// The dialog moves the working folder into the temporary folders: it is put back before
// they go, so later tests do not start in a removed folder.
struct KeepWorkingFolder {
  std::string previous = plat::CurrentFolder();
  ~KeepWorkingFolder() { plat::SetCurrentFolder(previous); }
};

TEST(MFileDialog, ScriptedChoicesGatherFilesFromSeveralFoldersOnce) {
  plat::SetProfile("Kelmor Release 5", "MFileDialogTest");
  qvtest::TempDir dir;
  // Declared after the TempDir so that it is destroyed first: the folder is left before it is
  // removed.
  KeepWorkingFolder keep;
  plat::CreateFolder(dir / "one");
  plat::CreateFolder(dir / "two");
  const std::string a = dir.Write("one/a.png", "x"), b = dir.Write("one/b.png", "x");
  const std::string c = dir.Write("two/c.png", "x");
  Paths callers{a};
  plat::ScopedScriptedFileChoice files;
  // With a listed at the start, b is added, a is a duplicate, c is added and the second b is a
  // duplicate, which leaves a, b, c and a count of 3.
  files->QueueAnswer(b);
  files->QueueAnswer(a);  // already listed
  files->QueueAnswer(c);
  files->QueueAnswer(b);
  {
    qvdlg::CMFileDialog dlg("PNG (*.png)|*.png|All (*.*)|*.*||", dir / "one");
    dlg.m_pStrings = &callers;
    EXPECT_EQ(dlg.DoModal(), plat::IdCancel);  // the queue runs out: "&Close"
    EXPECT_TRUE(dlg.m_bClosed);
    EXPECT_EQ(dlg.m_nCount, 3);
    EXPECT_EQ(plat::CurrentFolder(), dir / "one");
  }
  EXPECT_EQ(callers, (Paths{a, b, c}));
  // Four queued answers and the fifth request that finds the queue empty.
  ASSERT_EQ(files->Requests().size(), 5u);
  EXPECT_EQ(files->Requests()[0].title, "Select Files");
  EXPECT_EQ(files->Requests()[0].initialFolder, dir / "one");
  EXPECT_EQ(files->Requests()[3].initialFolder, dir / "two");  // after the file from "two"
  // The size is written when the dialog goes: the default width, the height raised to
  // the least the dialog takes.
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "MFileDlgWidth", -1), 720);
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "MFileDlgHeight", -1), 100);
}

// Fixes the reported screen width, so that the size scaling does not depend on the machine running
// the test.
class WideScreenDialog : public qvdlg::CMFileDialog {
public:
  using qvdlg::CMFileDialog::CMFileDialog;
  int ScreenPixels() const override { return 1920; }
};

TEST(MFileDialog, AddDeleteAndCloseInTheWindowHandTheListBack) {
  plat::SetProfile("Kelmor Release 5", "MFileDialogTest");
  plat::WriteProfileInt("DIALOGSIZE", "MFileDlgWidth", 1000);
  plat::WriteProfileInt("DIALOGSIZE", "MFileDlgHeight", 700);
  plat::WriteProfileInt("DIALOGSIZE", "MFileDlgPixels", 960);
  qvtest::TempDir dir;
  KeepWorkingFolder keep;
  const std::string a = dir.Write("a.png", "x"), b = dir.Write("b.png", "x"),
                    c = dir.Write("c.png", "x");
  ScopedQtFileChoice qt;
  Paths callers{a};
  int32_t storedWidth = 0, storedHeight = 0;
  Paths afterAdds, afterDelete;
  // currentRow() gives -1 for no selection, so -2 can only mean that the timer code never got this
  // far.
  int selectedAfterDelete = -2;
  {
    WideScreenDialog dlg("PNG (*.png)|*.png|All (*.*)|*.*||", dir.Path());
    dlg.m_pStrings = &callers;
    dlg.m_nFilterIndex = 2;
    QTimer::singleShot(0, [&] {
      storedWidth = dlg.m_nStoredWidth;
      storedHeight = dlg.m_nStoredHeight;
      QPushButton* add = AddButton(dlg);
      ASSERT_NE(add, nullptr);
      for (const std::string& p : {b, a, c}) {
        dlg.GetFilePanel()->selectFile(QString::fromStdString(p));
        add->click();
      }
      afterAdds = Listed(dlg);
      // Row 1 holds b; deleting it moves c up from row 2 to row 1.
      dlg.GetList()->setCurrentRow(1);
      static_cast<QPushButton*>(dlg.GetDlgItem(4014))->click();  // "&Delete"
      afterDelete = Listed(dlg);
      selectedAfterDelete = dlg.GetList()->currentRow();
      static_cast<QPushButton*>(dlg.GetDlgItem(4013))->click();  // "&Close"
    });
    EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
    EXPECT_TRUE(dlg.m_bClosed);
    EXPECT_EQ(dlg.m_nCount, 2);
    EXPECT_EQ(dlg.m_nFilterIndex, 2);
  }
  // 1000 x 700 stored at 960 pixels across, shown on 1920.
  EXPECT_EQ(storedWidth, 2000);
  EXPECT_EQ(storedHeight, 1400);
  // The 960 read at the start has been replaced by the width of the screen the dialog was shown
  // on.
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "MFileDlgPixels", 0), 1920);
  EXPECT_EQ(afterAdds, (Paths{a, b, c}));
  EXPECT_EQ(afterDelete, (Paths{a, c}));
  EXPECT_EQ(selectedAfterDelete, 1);  // the line now at the deleted one's place
  EXPECT_EQ(callers, (Paths{a, c}));
}

TEST(MFileDialog, CancelOfTheFilePanelLeavesTheCallersList) {
  plat::SetProfile("Kelmor Release 5", "MFileDialogTest");
  qvtest::TempDir dir;
  KeepWorkingFolder keep;
  const std::string a = dir.Write("a.png", "x"), b = dir.Write("b.png", "x");
  ScopedQtFileChoice qt;
  Paths callers{a};
  qvdlg::CMFileDialog dlg("PNG (*.png)|*.png||", dir.Path());
  dlg.m_pStrings = &callers;
  QTimer::singleShot(0, [&] {
    dlg.GetFilePanel()->selectFile(QString::fromStdString(b));
    // b enters the dialog's own list first, so the test shows that Cancel drops an addition
    // already made.
    AddButton(dlg)->click();
    PanelCancel(dlg)->click();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  // DoModal returns IdCancel for Close and Cancel alike; m_bClosed is what tells them apart.
  EXPECT_FALSE(dlg.m_bClosed);
  EXPECT_EQ(callers, Paths{a});
}

}  // namespace
