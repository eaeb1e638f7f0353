// The contour viewer's document through its windows: a merged new file, Save of a file
// the own writer cannot reproduce, a failed write, File Information's change of data
// type and Append of another data type.
#include "contourviewer/ui/qvconnewdlg.h"
#include "contourviewer/ui/qvconpropdlg.h"

#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "platform/filechoice.h"
#include "platform/paths.h"
#include "tests/contourviewer/ui/isolinefixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvtest::IsolineFrame;
using qvtest::ScopedDialogs;
using qvtest::WriteContours;
using F = CQvIsolineFrame;

// The new file takes over the contours of the files chosen as its base. The merged set is open as
// the document at once, with the name typed into the dialog as its title.
TEST(IsolineDoc, NewMergesTheChosenFilesAndOpensTheResult) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  ScopedDialogs dialogs;
  IsolineFrame f;
  const std::string a = WriteContours(dir / "a.CTH", {{10, {100, 100, 200, 200}}});
  const std::string b = WriteContours(dir / "b.CTH", {{20, {300, 300, 400, 400}},
                                                      {30, {500, 500, 600, 600}}});
  // The dialog is shown while the command below runs, so its handler is queued first, together
  // with the two file answers that the browse takes up.
  dialogs.Ok<CQVConNewDlg>([&](CQVConNewDlg& d) {
    choices->QueueAnswer(a);
    choices->QueueAnswer(b);
    d.OnBrowseBasedOn();
    d.OnInitMapRegion();
    d.m_pFileName->setText(QString::fromStdString(dir / "merged.CTH"));
  });
  ASSERT_TRUE(f.frame.Run(F::ID_FILE_NEW));
  EXPECT_TRUE(f.Doc().HasData());
  EXPECT_EQ(f.Doc().GetTitle(), "merged.CTH");
  // One contour from a.CTH and two from b.CTH make three, so a lower count means that one of the
  // files was not merged.
  EXPECT_EQ(f.View().Data().GetCount(), 3);
  EXPECT_TRUE(messages->Texts().empty());
}

// A column file cannot be written back in its own format: Save runs Save As and the
// original stays byte for byte.
TEST(IsolineDoc, SaveOfAColumnFileRunsSaveAsAndLeavesIt) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  IsolineFrame f;
  const std::string tcn = dir.Write("hills.TCN", "Heights\ncomment\n1 2 150\n0 0\n10 10\n");
  ASSERT_TRUE(f.Open(tcn));
  const std::string before = qvtest::ReadAll(tcn);
  f.Doc().SetModifiedFlag(true);  // as any edit leaves it
  // The flag was set behind the commands' back. Save is disabled while the document is unmodified,
  // so the command states are refreshed before it is run.
  f.frame.UpdateCommandUI();
  choices->QueueAnswer(dir / "hills.CTH", 1);
  ASSERT_TRUE(f.frame.Run(F::ID_FILE_SAVE));
  // Exactly one request shows that Save went through the file panel, since a direct write would
  // not have asked for a name.
  ASSERT_EQ(choices->Requests().size(), 1u);
  EXPECT_EQ(qvtest::ReadAll(tcn), before);
  EXPECT_TRUE(plat::PathExists(dir / "hills.CTH"));
  EXPECT_EQ(f.Doc().GetTitle(), "hills.CTH");
  EXPECT_FALSE(f.Doc().IsModified());
}

// The folder is deleted under the open document, so the write has nowhere to go. The edit has to
// survive that: the document still counts as modified and keeps its old path for another try.
TEST(IsolineDoc, AFailedWriteKeepsTheModifiedFlagAndThePath) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  IsolineFrame f;
  // The file gets a folder of its own, which can be removed while the test's folder stays.
  std::filesystem::create_directories(dir / "sub");
  const std::string path = WriteContours(dir / "sub/two.CTH", {{10, {100, 100, 900, 100}},
                                                             {20, {100, 300, 900, 300}}});
  ASSERT_TRUE(f.Open(path));
  f.View().m_Selection.Select(0);
  // Deleting a contour through the command both modifies the document and enables Save. The second
  // contour remains, so the set to be written is not empty.
  ASSERT_TRUE(f.frame.Run(F::ID_EDIT_CLEAR));
  std::filesystem::remove_all(dir / "sub");
  messages->Clear();
  // True tells that the command was enabled and ran, not that the file was written. The failure
  // shows in the message and the flag.
  EXPECT_TRUE(f.frame.Run(F::ID_FILE_SAVE));
  EXPECT_EQ(messages->Texts().size(), 1u);  // the set's error text
  EXPECT_TRUE(f.Doc().IsModified());
  EXPECT_EQ(f.Doc().GetContourPath(), path);
}

// File Information from height to roughness closes every contour and renames the
// document to .CTR without touching the disk.
TEST(IsolineDoc, FileInformationChangesTheDataTypeAndTheName) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ScopedDialogs dialogs;
  IsolineFrame f;
  // Three points that do not return to the start, so the contour is open until the change of type
  // closes it.
  const std::string path = WriteContours(dir / "open.CTH", {{10, {100, 100, 900, 100, 900, 900}}});
  ASSERT_TRUE(f.Open(path));
  dialogs.Ok<CQVConPropDlg>([](CQVConPropDlg& d) {
    d.OnChangeDataType();
    d.m_pDataType->setCurrentIndex(1);
    d.m_pContourType->setCurrentIndex(2);
    d.m_pDefault->setText("0.04");
  });
  ASSERT_TRUE(f.frame.Run(F::ID_FILE_INFO));
  EXPECT_EQ(f.Doc().GetContourPath(), dir / "open.CTR");
  EXPECT_EQ(f.Doc().GetTitle(), "open.CTR");
  EXPECT_TRUE(f.Doc().IsModified());
  // The new name exists in the document alone until it is saved, which is why the document must
  // count as modified.
  EXPECT_FALSE(plat::PathExists(dir / "open.CTR"));
  const CMapContour& c = *f.View().Data().GetContour(0);
  // Closing repeats the first point at the end: the eastings 100, 900, 900 become 100, 900, 900,
  // 100. The count is asserted because the next line reads index 3.
  ASSERT_EQ(c.m_nPoints, 4);
  EXPECT_EQ(c.m_Eastings[3], 100);
  EXPECT_EQ(f.View().Data().m_nDataType, 2);
}

// A refused append has to leave the open document untouched and usable, so a file of the matching
// type is appended straight after it.
TEST(IsolineDoc, AppendingAnotherDataTypeNamesTheOpenOne) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  IsolineFrame f;
  ASSERT_TRUE(f.Open(WriteContours(dir / "h.CTH", {{10, {100, 100, 900, 100}}})));
  choices->QueueAnswer(WriteContours(dir / "r.CTR", {{0.1, {0, 0, 10, 0, 10, 10, 0, 0}}}, 2, 3));
  messages->Clear();
  // The command counts as run although the file is refused. The message names the type of the open
  // document, not that of the file chosen.
  ASSERT_TRUE(f.frame.Run(F::ID_FILE_APPEND));
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"The file being appended is not a height data file."}));
  EXPECT_FALSE(f.Doc().IsModified());
  choices->QueueAnswer(WriteContours(dir / "more.CTH", {{20, {100, 500, 1500, 500}}}));
  ASSERT_TRUE(f.frame.Run(F::ID_FILE_APPEND));
  // The count is the one contour opened plus the one from more.CTH; nothing of the refused r.CTR
  // may be in it.
  EXPECT_EQ(f.View().Data().GetCount(), 2);
  EXPECT_TRUE(f.Doc().IsModified());
}

TEST(IsolineDoc, ABackgroundMapAloneEnablesZoomGridAndDigitising) {
  IsolineFrame f;
  // Only the flag is set, with no bitmap loaded, because the command states are what is tested
  // here.
  f.View().m_bBackgroundLoaded = 1;
  f.frame.UpdateCommandUI();
  for (int id : {F::ID_ZOOM_400, F::ID_ZOOM_FIT, F::ID_GRID_NONE, F::ID_GRID_LABELS,
                 F::ID_DIGITISE, F::ID_ZOOM_TOOL, F::ID_CLOSE_MAP})
    EXPECT_TRUE(f.frame.Command(id)->isEnabled()) << id;
  // These commands work on contours or an open file, so a map alone must not enable them.
  for (int id : {F::ID_FILE_CLOSE, F::ID_VIEW_CONTOURS, F::ID_INTERSECTIONS, F::ID_MAP_REGION})
    EXPECT_FALSE(f.frame.Command(id)->isEnabled()) << id;
  // The flag is taken back before the frame is destroyed, as no bitmap stands behind it.
  f.View().m_bBackgroundLoaded = 0;
}

// Options > Open background map with no file open: the map chosen in the map selection
// (no map archives), and the region its extent in whole 100 m, rounded outwards.
TEST(IsolineDoc, ABackgroundMapOpenedAloneGivesTheRegion) {
  qvtest::TempDir dir;
  QImage image(100, 100, QImage::Format_RGB888);
  image.fill(QColor(200, 220, 240));
  const std::string map = dir / "map.bmp";
  ASSERT_TRUE(image.save(QString::fromStdString(map), "BMP"));
  // By the world file convention the last two values are the centre of the top left pixel. With
  // 100 pixels of 10 m the image runs from 12340 to 13340 east and from 6542215 to 6543215 north,
  // which rounds outwards to 12300, 13400, 6542200 and 6543300.
  dir.Write("map.wld", "10.0\r\n0.0\r\n0.0\r\n-10.0\r\n12345.0\r\n6543210.0\r\n");
  const bool archives = GetGlobalVars().UseMapArchive;
  // With the archives off the command asks for a map file, and the queued answer supplies it.
  GetGlobalVars().UseMapArchive = false;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  IsolineFrame f;
  choices->QueueAnswer(map);
  ASSERT_TRUE(f.frame.Run(F::ID_OPEN_MAP));
  GetGlobalVars().UseMapArchive = archives;
  ASSERT_EQ(f.View().m_bBackgroundLoaded, 1)
      << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  ASSERT_TRUE(f.View().m_pBackgroundBitmap);
  double west = 0, north = 0, east = 0, south = 0;
  // The expected region is worked out from the bitmap's own edges, so the test checks the rounding
  // and not how the edges are measured.
  f.View().m_pBackgroundBitmap->GetWorldEdges(&west, &north, &east, &south);
  const CMapRegion& r = f.Doc().m_Region;
  EXPECT_EQ(r.GetXMin(), std::floor(west / 100) * 100);
  EXPECT_EQ(r.GetYMin(), std::floor(south / 100) * 100);
  EXPECT_EQ(r.GetXMax(), std::ceil(east / 100) * 100);
  EXPECT_EQ(r.GetYMax(), std::ceil(north / 100) * 100);
  // Four edges of zero would pass the comparisons above, so the region is also checked to have a
  // width.
  EXPECT_LT(r.GetXMin(), r.GetXMax());
  EXPECT_FALSE(f.Doc().HasData());
  EXPECT_TRUE(f.frame.Command(F::ID_DIGITISE)->isEnabled());
  EXPECT_TRUE(f.frame.Command(F::ID_CLOSE_MAP)->isEnabled());
  f.frame.Run(F::ID_CLOSE_MAP);
  EXPECT_EQ(f.View().m_bBackgroundLoaded, 0);
}

}  // namespace
