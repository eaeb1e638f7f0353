/*
 * Drives CReprojectionDlg without a user: the tests set its members or controls, call its
 * handlers, and read back control texts, scripted message boxes and the written image. They cover
 * the size arithmetic, the order in which the file names are checked, and which folder a relative
 * name belongs to. The scripted messages are set up before each dialog, so that its complaints end
 * up in a list.
 */
#include "photomontage/ui/reprojectiondlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QWidget>

#include <gdal.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

std::string WritePhoto(const std::string& path, int32_t w, int32_t h) {
  GDALAllRegister();
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), w, h, 3, GDT_Byte, nullptr);
  // Widening w first keeps the product out of 32-bit arithmetic.
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
  // Pixels are interleaved: 3 bytes to the next pixel, 3 * w to the next row, 1 to the next band.
  EXPECT_EQ(GDALDatasetRasterIO(ds, GF_Write, 0, 0, w, h, rgb.data(), w, h, GDT_Byte, 3, nullptr,
                                3, 3 * w, 1),
            CE_None);
  // Closing flushes the image to disk, which must happen before the dialog opens it.
  GDALClose(ds);
  return path;
}

TEST(ReprojectionDialog, SizesFollowTheChoicesAndTheAngle) {
  plat::ScopedScriptedMessages msgs;
  CReprojectionDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Reprojection");
  // For a 1200 x 800 photo at 90 degrees the radius is 1200 / (pi / 2) = 763.9, and the plane is 2
  // * 763.9 * tan(45) = 1528 wide.
  EXPECT_EQ(dlg.GetDlgItemText(CReprojectionDlg::idOutputSize), "1528 x 800");
  EXPECT_EQ(dlg.GetDlgItemText(CReprojectionDlg::idOutputProjection), "Planar projection using");
  EXPECT_TRUE(dlg.GetDlgButton(CReprojectionDlg::idCylindrical)->isChecked());
  EXPECT_TRUE(dlg.GetDlgButton(CReprojectionDlg::idComplex)->isChecked());
  dlg.GetDlgButton(CReprojectionDlg::idFullImage)->click();
  // The full image also keeps the corners, where the height grows by 1 / cos(45): 800 * 1.414 =
  // 1131.
  EXPECT_EQ(dlg.GetDlgItemText(CReprojectionDlg::idOutputSize), "1528 x 1131");
  dlg.GetDlgButton(CReprojectionDlg::idPlanar)->click();
  // The other way round, the focal length is 600 / tan(45) = 600 and the arc 600 * pi / 2 = 942.
  // The height is 800 again although the full image was chosen before.
  EXPECT_EQ(dlg.GetDlgItemText(CReprojectionDlg::idOutputSize), "942 x 800");
  EXPECT_EQ(dlg.GetDlgItemText(CReprojectionDlg::idOutputProjection),
            "Cylindrical projection using");
  EXPECT_FALSE(dlg.GetDlgItem(CReprojectionDlg::idFullImage)->isEnabled());
  // Typed angles: 60 changes the sizes, 170 and 0.5 leave them for the dialog's check.
  for (const char* text : {"60", "170", "0.5"}) {
    ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CReprojectionDlg::idAngle), text));
    dlg.OnAngleChanged();
  }
  EXPECT_EQ(dlg.GetDlgItemText(CReprojectionDlg::idAngleShown), "60.000");
  // From the 60: 600 / tan(30) = 1039.2, times pi / 3 gives 1088.
  EXPECT_EQ(dlg.m_nOutWidth, 1088);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(ReprojectionDialog, ReprojectChecksTheFilesAndWritesTheOutput) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  GetGlobalVars().SetFolder("Project", dir.Path());
  CReprojectionDlg dlg;
  dlg.OnInitDialog();
  dlg.OnReproject();
  // Comparing the whole list also proves that the checks stop at the first problem; clearing it
  // keeps each step separate.
  ASSERT_EQ(msgs->Texts(), std::vector<std::string>{"Please specify a file name"});
  msgs->Clear();
  dlg.m_strInputFile = dir / "missing.tif";
  dlg.UpdateData(false);
  dlg.OnReproject();
  ASSERT_EQ(msgs->Texts(), std::vector<std::string>{"Could not find photo file\n" + (dir / "missing.tif")});
  msgs->Clear();
  dlg.m_strInputFile = WritePhoto(dir / "in.tif", 300, 200);
  // The input name was set directly, so the size is set by hand to match the photo.
  dlg.m_nWidth = 300, dlg.m_nHeight = 200;
  dlg.UpdateData(false);
  dlg.OnReproject();
  ASSERT_EQ(msgs->Texts(), std::vector<std::string>{"Please specify an output file name"});
  msgs->Clear();
  dlg.m_strOutputFile = dir / "out.png";
  dlg.UpdateData(false);
  dlg.OnReproject();
  // The streamed text is evaluated only on failure, when the list has an entry to index.
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  GDALDatasetH out = GDALOpen((dir / "out.png").c_str(), GA_ReadOnly);
  ASSERT_NE(out, nullptr);
  // 300 / (pi / 2) = 191, and 2 * 191 * tan(45) = 382.
  EXPECT_EQ(GDALGetRasterXSize(out), 382);  // 90 degrees cylindrical to planar
  EXPECT_EQ(GDALGetRasterYSize(out), 200);
  GDALClose(out);
  if (const char* shot = std::getenv("QV_REPROJECTION_SHOT"))
    dlg.GetWindow()->grab().save(shot);
}

// Given the document's project, the dialog works in the project's folder, not in whatever
// folder the program last took as its project's: the input is checked there and browsing
// leaves the working folder there.
TEST(ReprojectionDialog, TheDocumentsProjectFolderIsTheDialogsOwn) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir, other;
  // A project in a folder of its own.
  struct FolderProject : CQVProject {
    explicit FolderProject(const std::string& folder) { m_strFolder = folder; }
  } project(dir / "Site");
  ASSERT_TRUE(std::filesystem::create_directories(dir / "Site"));
  GetGlobalVars().SetFolder("Project", other.Path());
  const std::string longName(250, 'p');
  // The casts give both entries one type, which the braced list needs. With a null project the
  // global folder applies.
  for (CQVProject* given : {static_cast<CQVProject*>(&project), static_cast<CQVProject*>(nullptr)}) {
    CReprojectionDlg dlg(given, nullptr);
    EXPECT_EQ(dlg.m_pProject, given);
    dlg.OnInitDialog();
    // The name has 254 characters, so a slash and a folder of five or more reach the limit of 260.
    // The refusal quotes the full path and so reveals the folder used.
    dlg.m_strInputFile = longName + ".tif";
    dlg.UpdateData(false);
    msgs->Clear();
    dlg.OnReproject();
    const std::string folder = given ? dir / "Site" : other.Path();
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"The full file path must be less than 260 characters long:\n\n" +
                                                      folder + "/" + longName + ".tif"});
    plat::ScopedScriptedFileChoice choices;
    // No answer stands for a cancelled choice; the working folder must be right even then.
    choices->QueueAnswer(std::nullopt);
    dlg.OnBrowseOutput();
    EXPECT_EQ(std::filesystem::current_path().string(), folder);
  }
}

}  // namespace
