/*
 * Runs an index dialog, which shows a list of keyed files beside a file panel, against a small
 * temporary folder. Two ways of answering are used: scripted file choices queued before DoModal,
 * or a real Qt panel worked from inside DoModal. In the Qt tests a zero-delay timer starts a
 * lambda once the modal loop runs; it acts as the user, copies what it sees into locals and must
 * end the dialog, or DoModal would not return. The working folder and the profile are shared by
 * the whole process, so each test first creates an IndexFolder, which sets both up.
 */
#include "foundation/ui/indexdialog.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/foundation/files/indexfixtures.h"
#include "tests/foundation/ui/qtfilechoice.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;
// Pairs of label and pattern parted by bars, closed by a double bar. The tests choose by position:
// 0 is the layout type, 1 is all files.
const char* const kLayoutFilter = "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||";

// Reads the first column in the order shown, so comparing the result also checks the sorting and
// whether extensions are hidden.
Names Listed(const qvdlg::CIndexDialog& dlg) {
  Names out;
  for (int i = 0; i < dlg.GetList()->topLevelItemCount(); ++i)
    out.push_back(dlg.GetList()->topLevelItem(i)->text(0).toStdString());
  return out;
}

// Chooses a file type in the panel's type list as the user does.
void ChooseType(qvdlg::CIndexDialog& dlg, int index) {
  auto* combo = dlg.GetFilePanel()->findChild<QComboBox*>("fileTypeCombo");
  // A fatal assertion leaves only this helper; the calling lambda carries on.
  ASSERT_NE(combo, nullptr);
  // Changing the index from code does not send the activated signals, which Qt keeps for user
  // actions, so both are emitted by hand.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  emit combo->textActivated(combo->itemText(index));
}

// The dialog moves the working folder: it is put back before the folder goes.
struct IndexFolder {
  qvtest::TempDir dir;
  std::string previous = plat::CurrentFolder();
  // A destructor's body runs before the members are destroyed, so the process has left the folder
  // by the time dir is destroyed.
  ~IndexFolder() { plat::SetCurrentFolder(previous); }
  IndexFolder() {
    plat::SetProfile("Kelmor Release 5", "IndexDialogTest");
    // Each file covers one case. hill and ridge have the right key and extension, moor.txt has the
    // key but shows only under all files, other.QVL has the extension but the wrong key, and vale
    // lies in a sub-folder.
    dir.Write("hill.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Hill farm"));
    dir.Write("ridge.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Ridge line"));
    dir.Write("moor.txt", qvtest::KeyedFile("[QVLAYOUT]", "Moor farm"));
    dir.Write("other.QVL", qvtest::KeyedFile("[PROJECT]", "A project"));
    dir.Write("west/vale.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Vale"));
  }
};

TEST(IndexDialog, ScriptedAnswersAreConfirmedAsTheOkButtonWould) {
  IndexFolder f;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  // One DoModal call uses up all three answers, because a refused file makes the dialog ask again.
  files->QueueAnswer(f.dir / "gone.QVL");   // cannot be opened: message, stays open
  files->QueueAnswer(f.dir / "other.QVL");  // another kind: what is wrong, stays open
  files->QueueAnswer(f.dir / "hill.QVL");
  // Start away from the test folder, so that the later check on the working folder proves that the
  // dialog moved it.
  plat::SetCurrentFolder("/");
  {
    qvdlg::CIndexDialog dlg("[QVLAYOUT]", kLayoutFilter, "Wind Farm Layout data selection",
                            "Index of layout data files", f.dir.Path());
    dlg.m_bShowExtension = false;
    // This word goes into the refusal message, giving "is not a layout file".
    dlg.SetKindName("layout");
    EXPECT_EQ(dlg.DoModal(), plat::IdOk);
    EXPECT_EQ(dlg.GetPathName(), f.dir / "hill.QVL");
  }
  EXPECT_EQ(plat::CurrentFolder(), f.dir.Path());
  ASSERT_EQ(messages->Messages().size(), 2u);
  EXPECT_EQ(messages->Messages()[0].text, "Could not open :" + (f.dir / "gone.QVL") + "\n");
  EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Information);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". Text
  // after the quoted line is left unchecked.
  EXPECT_EQ(messages->Messages()[1].text.rfind(f.dir / "other.QVL" +
                                                   "\n\nis not a layout file or it has been "
                                                   "corrupted.\n\nFailure has been caused by "
                                                   "line:\n[PROJECT]",
                                               0),
            0u)
      << messages->Messages()[1].text;
  EXPECT_EQ(messages->Messages()[1].icon, plat::Icon::Exclamation);
  ASSERT_EQ(files->Requests().size(), 3u);
  EXPECT_EQ(files->Requests()[0].title, "Wind Farm Layout data selection");
  EXPECT_EQ(files->Requests()[0].initialFolder, f.dir.Path());
  EXPECT_EQ(files->Requests()[0].filter, kLayoutFilter);
  // The default of -1 cannot be taken for a size, so a match shows that the entry was really
  // stored.
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgWidth", -1), 720);
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgHeight", -1), 100);

  // The service's cancel is Cancel; a grid index takes grids only.
  messages->Clear();
  // The only answer is a layout file, which the grid dialog refuses. It asks again, finds the
  // queue empty and ends as cancelled with no path.
  files->QueueAnswer(f.dir / "hill.QVL");
  qvdlg::CIndexDialog grid("GTH1", "Height data (*.GTH)|*.GTH||", "Map region selection",
                           "Index of map region files", {}, CIndexFileList::kindGrid);
  EXPECT_EQ(grid.DoModal(), plat::IdCancel);
  EXPECT_EQ(grid.GetPathName(), "");
  // back() picks the latest request, whatever the first dialog left in the record.
  EXPECT_EQ(files->Requests().back().title, "Map region selection");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "The file is not a grid file\n\n" + (f.dir / "hill.QVL"));
}

TEST(IndexDialog, ListFollowsTypeFolderAndKeywordAndFillsTheNameField) {
  IndexFolder f;
  qvtest::ScopedQtFileChoice qt;
  // Set before the dialog is built and put back after DoModal, since later tests share these
  // global variables.
  GetGlobalVars().SmallIconScaleFactor = 1.5;
  Names first, all, searched, inWest;
  std::string header0, header1, fieldAfterClick, fieldAfterRefill;
  int width0 = 0, width1 = 0;
  qvdlg::CIndexDialog dlg("[QVLAYOUT]", kLayoutFilter, "Wind Farm Layout data selection",
                          "Index of layout data files", f.dir.Path());
  dlg.m_bShowExtension = false;
  // The locals are captured by reference and outlive DoModal. The values are only collected here
  // and are compared after the dialog has closed.
  QTimer::singleShot(0, [&] {
    first = Listed(dlg);
    header0 = dlg.GetList()->headerItem()->text(0).toStdString();
    header1 = dlg.GetList()->headerItem()->text(1).toStdString();
    width0 = dlg.GetList()->columnWidth(0);
    width1 = dlg.GetList()->columnWidth(1);
    ChooseType(dlg, 1);  // "All (*.*)"
    all = Listed(dlg);
    dlg.GetKeywordEdit()->setText("farm");
    static_cast<QPushButton*>(dlg.GetDlgItem(qvdlg::CIndexDialog::idSearch))->click();
    searched = Listed(dlg);
    dlg.GetKeywordEdit()->clear();
    static_cast<QPushButton*>(dlg.GetDlgItem(qvdlg::CIndexDialog::idSearch))->click();
    // Back to the layout type, so that the list is hill, ridge again and row 1 is ridge. Under all
    // files row 1 would be moor.txt.
    ChooseType(dlg, 0);
    // A click puts the name with its hidden extension into the field.
    QTreeWidgetItem* ridge = dlg.GetList()->topLevelItem(1);
    // Making an item current does not send itemClicked, so the click is emitted separately.
    dlg.GetList()->setCurrentItem(ridge);
    emit dlg.GetList()->itemClicked(ridge, 0);
    fieldAfterClick = dlg.GetFileNameField()->text().toStdString();
    // Into the sub-folder: the working folder follows and the list is rebuilt; the
    // field's text begins no name there and is cleared.
    dlg.GetFilePanel()->setDirectory(QString::fromStdString(f.dir / "west"));
    // Lets work queued by the folder change finish before the list is read.
    QCoreApplication::processEvents();
    inWest = Listed(dlg);
    fieldAfterRefill = dlg.GetFileNameField()->text().toStdString();
    dlg.GetFilePanel()->reject();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  GetGlobalVars().SmallIconScaleFactor = 1.0;
  EXPECT_EQ(header0, "Index of layout data files");
  EXPECT_EQ(header1, "Title");
  // The widths fit 200 and 700 multiplied by the factor of 1.5 set above.
  EXPECT_EQ(width0, 300);
  EXPECT_EQ(width1, 1050);
  EXPECT_EQ(first, (Names{"hill", "ridge"}));
  // Extensions appear under all files even though m_bShowExtension is false. other.QVL is still
  // left out, because its key is wrong.
  EXPECT_EQ(all, (Names{"hill.QVL", "moor.txt", "ridge.QVL"}));
  // The keyword is found in the titles "Hill farm" and "Moor farm"; no file name contains it.
  EXPECT_EQ(searched, (Names{"hill.QVL", "moor.txt"}));
  EXPECT_EQ(fieldAfterClick, "ridge.QVL");
  EXPECT_EQ(inWest, (Names{"vale"}));
  // The dialog was cancelled, yet the working folder stays where the user went.
  EXPECT_EQ(plat::CurrentFolder(), f.dir / "west");
  EXPECT_EQ(fieldAfterRefill, "");
}

TEST(IndexDialog, DoubleClickConfirmsAndAWrongKindStaysOpen) {
  IndexFolder f;
  qvtest::ScopedQtFileChoice qt;
  plat::ScopedScriptedMessages messages;
  bool stayedOpen = false;
  // No title and no column heading are given, so the defaults "Open" and "File Name" checked at
  // the end must appear.
  qvdlg::CIndexDialog dlg("[QVLAYOUT]", kLayoutFilter, {}, {}, f.dir.Path());
  QTimer::singleShot(0, [&] {
    // A file of another kind typed and confirmed keeps the dialog open, saying why.
    dlg.GetFileNameField()->setText("other.QVL");
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
    // panel's own version still runs.
    static_cast<QDialog*>(dlg.GetFilePanel())->accept();
    stayedOpen = dlg.GetWindow()->isVisible();
    QTreeWidgetItem* hill = dlg.GetList()->topLevelItem(0);
    dlg.GetList()->setCurrentItem(hill);
    // The double click itself ends the modal loop, so no reject is needed here.
    emit dlg.GetList()->itemDoubleClicked(hill, 0);
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(messages->Messages().size(), 1u);
  // Without SetKindName the message says just "is not a file". It gives the full path although
  // only the bare name was typed.
  EXPECT_EQ(messages->Messages()[0].text.rfind(f.dir / "other.QVL" + "\n\nis not a file", 0), 0u)
      << messages->Messages()[0].text;
  EXPECT_EQ(dlg.GetPathName(), f.dir / "hill.QVL");
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Open");
  EXPECT_EQ(dlg.GetList()->headerItem()->text(0).toStdString(), "File Name");
}

// Fixes the screen at 1920 x 1080, so the expected sizes do not depend on the display of the
// machine running the test.
class ScreenOf1920 : public qvdlg::CIndexDialog {
 public:
  using qvdlg::CIndexDialog::CIndexDialog;
  int ScreenPixels() const override { return 1920; }
  int ScreenHeightPixels() const override { return 1080; }
};

TEST(IndexDialog, StoredSizeScalesAndStaysBelowTheScreenOnceAResolutionIsKnown) {
  IndexFolder f;
  qvtest::ScopedQtFileChoice qt;
  struct Case {
    int32_t width, height, pixels, wantWidth, wantHeight;
  };
  // 80 % of the screen only once a resolution was recorded; 1000 x 600 at 960 doubles.
  const Case cases[] = {{3000, 2000, 1920, 1536, 864},
                        {3000, 2000, 0, 3000, 2000},
                        {1000, 600, 960, 1536, 864},
                        {800, 500, 1920, 800, 500}};
  // For the third case the factor is 1920 / 960 = 2, so 1000 x 600 becomes 2000 x 1200 and is then
  // cut to 80 % of the screen, 1536 x 864. With 0 pixels recorded, 3000 x 2000 is neither scaled
  // nor cut.
  for (const Case& c : cases) {
    // The stored values must be in place before the dialog is made and run.
    plat::WriteProfileInt("DIALOGSIZE", "IndexDlgWidth", c.width);
    plat::WriteProfileInt("DIALOGSIZE", "IndexDlgHeight", c.height);
    plat::WriteProfileInt("DIALOGSIZE", "IndexDlgPixels", c.pixels);
    int32_t storedWidth = 0, storedHeight = 0, minWidth = 0, minHeight = 0;
    {
      ScreenOf1920 dlg("[QVLAYOUT]", kLayoutFilter, {}, {}, f.dir.Path());
      QTimer::singleShot(0, [&] {
        storedWidth = dlg.m_nStoredWidth;
        storedHeight = dlg.m_nStoredHeight;
        minWidth = dlg.m_nMinWidth;
        minHeight = dlg.m_nMinHeight;
        // Never asks for less than the minimum, so the window takes exactly this size and the same
        // expression can be expected from the profile below.
        dlg.GetWindow()->resize(std::max(900, minWidth), std::max(700, minHeight));
        dlg.GetFilePanel()->reject();
      });
      EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
    }
    // The stored size, raised to the least the dialog takes.
    EXPECT_GT(minWidth, 200);
    // The minimum depends on fonts and style, so it is read from the dialog and not written as a
    // number.
    EXPECT_EQ(storedWidth, std::max(c.wantWidth, minWidth)) << c.width;
    EXPECT_EQ(storedHeight, std::max(c.wantHeight, minHeight)) << c.height;
    // The current resolution is recorded even on cancel, also where 0 was stored before.
    EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgPixels", 0), 1920);
    EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgWidth", 0), std::max(900, minWidth));
    EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "IndexDlgHeight", 0), std::max(700, minHeight));
  }
}

// The list's rows as drawn: text pixels in each listed row, none below the last.
TEST(IndexDialog, ListedRowsAreDrawnWhereTheItemsLie) {
  IndexFolder f;
  qvtest::ScopedQtFileChoice qt;
  QImage image;
  QRect rows[2];
  int headerHeight = 0;
  qvdlg::CIndexDialog dlg("[QVLAYOUT]", kLayoutFilter, {}, {}, f.dir.Path());
  QTimer::singleShot(0, [&] {
    QTreeWidget* list = dlg.GetList();
    // Leaves an empty area below the two rows, which the last check needs.
    list->resize(500, 200);
    headerHeight = list->header()->height();
    // Item rectangles are in viewport coordinates, the same as those of the image grabbed next.
    for (int i = 0; i < 2; ++i) rows[i] = list->visualItemRect(list->topLevelItem(i));
    image = list->viewport()->grab().toImage();
    dlg.GetFilePanel()->reject();
  });
  dlg.DoModal();
  ASSERT_FALSE(image.isNull());
  // A pixel near the bottom right corner lies below the rows and gives the plain background
  // colour.
  const QRgb base = image.pixel(image.width() - 2, image.height() - 2);
  // Rows of equal height one under the other from the top of the viewport.
  const int rowHeight = rows[0].height();
  ASSERT_GT(rowHeight, 0);
  EXPECT_EQ(rows[0].top(), 0);
  EXPECT_EQ(rows[1].top(), rowHeight);
  EXPECT_GT(headerHeight, 0);
  // Counts pixels at least 81 grey levels darker than the background in the leftmost 180 columns.
  // The limits are clamped to the image, so a row partly outside it reads no invalid pixel.
  auto inkIn = [&](int top, int bottom) {
    int ink = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
      for (int x = 0; x < std::min(image.width(), 180); ++x)
        if (qGray(image.pixel(x, y)) < qGray(base) - 80) ++ink;
    return ink;
  };
  EXPECT_GT(inkIn(0, rowHeight), 10);
  EXPECT_GT(inkIn(rowHeight, 2 * rowHeight), 10);
  // Starts one pixel lower, so that an edge of the last row is not counted.
  EXPECT_EQ(inkIn(2 * rowHeight + 1, image.height()), 0);
}

// A folder holding a large image without line ends lists under "All (*.*)" without the
// image being read whole.
TEST(IndexDialog, AllFilesBesideALargeImageReadsOnlyItsStart) {
  IndexFolder f;
  qvtest::WriteSparseImage(f.dir, "map.bmp", 700ll << 20);
  qvtest::ScopedQtFileChoice qt;
  Names all;
  std::optional<int64_t> before, after;
  qvdlg::CIndexDialog dlg("[QVLAYOUT]", kLayoutFilter, {}, {}, f.dir.Path());
  QTimer::singleShot(0, [&] {
    // The counts are taken right around the type change, which keeps the cost of opening the
    // dialog out of the difference.
    before = qvtest::BytesReadSoFar();
    ChooseType(dlg, 1);
    after = qvtest::BytesReadSoFar();
    all = Listed(dlg);
    dlg.GetFilePanel()->reject();
  });
  dlg.DoModal();
  // Checked before the possible skip, so the listing is tested even where no byte count is
  // available.
  EXPECT_EQ(all, (Names{"hill.QVL", "moor.txt", "ridge.QVL"}));
  if (!before || !after) GTEST_SKIP() << "no byte count for this process";
  // The limit is 1 MiB for the whole folder; reading the image in full would add 700 MiB.
  EXPECT_LT(*after - *before, 1 << 20);
}

}  // namespace
