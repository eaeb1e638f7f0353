// The photomontage output dialogs and the batch export dialog as a user fills them: the
// vector dialog's SVG and HP-GL forms, the image export's legend name, distances and
// units, the wireframe export's pixels and its large-export question, and the batch
// list with its checks.
#include "photomontage/ui/dialogs/exportbatchdlg.h"
#include "photomontage/ui/dialogs/montageoutputdlgs.h"

#include "foundation/globalvars.h"
#include "foundation/ui/horzlistbox.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/photomontage/ui/dialogtyping.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

}  // namespace

// One class serves both forms: m_nKind, set before OnInitDialog, picks SVG here. OK leaves 1 in
// m_nFormat for SVG and 0 for the HP-GL choice that ends the test.
TEST(MontageOutputDialogs, VectorDialogForSvgAndHpgl) {
  plat::ScopedScriptedMessages msgs;
  CQVHPGLOutputDlg svg;
  svg.m_nKind = 3;
  // Direct print starts on to show that the SVG form does not count it as an output: OK without a
  // path is still refused, and the flag comes back as 0.
  svg.m_bDirectPrint = 1;
  svg.OnInitDialog();
  EXPECT_EQ(svg.GetWindow()->windowTitle().toStdString(), "SVG Output");
  for (int id : {3950, 3942, 3943}) EXPECT_TRUE(svg.GetDlgItem(id)->isHidden()) << id;
  EXPECT_FALSE(qvtest::TypeAndOk(svg, {}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"An output file or direct print must be specified"}));
  EXPECT_TRUE(qvtest::TypeAndOk(svg, {{3940, "view.svg"}}));
  EXPECT_EQ(svg.m_nFormat, 1);
  EXPECT_EQ(svg.m_bDirectPrint, 0);
  EXPECT_EQ(svg.m_strPath, "view.svg");

  CQVHPGLOutputDlg hpgl;
  hpgl.m_nPage = 2;
  hpgl.OnInitDialog();
  EXPECT_EQ(hpgl.GetWindow()->windowTitle().toStdString(), "HPGL Output");
  EXPECT_EQ(static_cast<QComboBox*>(hpgl.GetDlgItem(3949))->currentText().toStdString(),
            "A4 210 x 297 mm");
  hpgl.GetDlgButton(3950)->click();  // direct print: no path needed
  EXPECT_FALSE(hpgl.GetDlgItem(3940)->isEnabled());
  hpgl.GetDlgButton(3943)->click();  // plain HP-GL clears and disables direct print
  EXPECT_FALSE(hpgl.GetDlgButton(3950)->isChecked());
  EXPECT_FALSE(hpgl.GetDlgItem(3950)->isEnabled());
  EXPECT_TRUE(hpgl.GetDlgItem(3940)->isEnabled());
  hpgl.GetDlgButton(3942)->click();
  EXPECT_TRUE(hpgl.GetDlgItem(3950)->isEnabled());
  msgs->Clear();
  EXPECT_FALSE(qvtest::TypeAndOk(hpgl, {{3940, "out.plt"}, {3951, "101"}}));
  EXPECT_EQ(msgs->Texts().size(), 1u);
  // The path is not typed again: out.plt stays in its field after the refused OK, and 4 replaces
  // the 101.
  EXPECT_TRUE(qvtest::TypeAndOk(hpgl, {{3951, "4"}, {3952, "1.2"}, {3954, "1"}}));
  EXPECT_EQ(hpgl.m_nFormat, 0);
  EXPECT_EQ(hpgl.m_nMarkerLW, 4);
  EXPECT_DOUBLE_EQ(hpgl.m_dRatio, 1.2);
  EXPECT_EQ(hpgl.m_nOrientation, 1);
}

TEST(MontageOutputDialogs, ImageExportShowsTheLegendNameDistancesAndUnits) {
  plat::ScopedScriptedMessages msgs;
  CQVExportQvMontageDlg dlg;
  dlg.m_nPixelWidth = 600;
  dlg.m_nPixelHeight = 400;
  dlg.m_dIncludedAngle = 90.0;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(3983), "26.6666666666667");  // 40 / 1.5, as the field shows it
  // Flat projection: half the width over the tangent of half the angle, (40 / 2) / tan 45 = 20.0.
  EXPECT_EQ(dlg.GetDlgItemText(3992),
            "For an included angle of 90.00 degrees the viewing distance for flat projection is 20.0 cm.");
  // Curved projection: the 40 cm width is the arc, so the radius is 40 / (pi / 2) = 25.46, shown
  // as 25.5.
  EXPECT_EQ(dlg.GetDlgItemText(3993),
            "For an included angle of 90.00 degrees the viewing distance for curved projection is 25.5 cm.");
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Please specify an output file name."}));
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(3980), "view.jpeg"));
  // Turns the legend on. Its name is the output name with Leg put before the extension.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(3991), "1"));
  EXPECT_EQ(dlg.GetDlgItemText(3994), "File name : viewLeg.jpeg");
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(3982), "30"));
  EXPECT_EQ(dlg.GetDlgItemText(3983), "20.000");
  // A change of unit converts the size on show, 30 cm to about 11.811 inches, and the viewing
  // distance text follows.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(3984), "inches"));
  EXPECT_NEAR(std::atof(dlg.GetDlgItemText(3982).c_str()), 30 / 2.54, 1e-6);
  EXPECT_NE(dlg.GetDlgItemText(3992).find(" in."), std::string::npos);
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  // At this tolerance a width reread from a text of three decimals would fail: 11.811 x 2.54 is
  // 29.99994.
  EXPECT_NEAR(dlg.m_dWidth, 30.0, 1e-9);  // centimetres back
  EXPECT_NEAR(dlg.m_dHeight, 20.0, 1e-9);
  EXPECT_EQ(dlg.m_strLegendName, "viewLeg.jpeg");
  EXPECT_EQ(dlg.m_bExportLabel, 1);
}

TEST(MontageOutputDialogs, WireframeExportPixelsAndTheLargeExportQuestion) {
  // Pixels are centimetres times the resolution, 25 x 100 = 2500. The last two rows close in on
  // the size that brings the question: 72 million pixels ask, 64 million do not.
  struct Case {
    const char* width;
    const char* resolution;
    int32_t pixels;
    bool asks;
  } cases[] = {
      {"25", "100", 2500, false},
      {"655.36", "100", 65536, true},  // 65536 x 65536: wraps to 0 in 32 bits
      {"90", "100", 9000, true},       // 9000 x 8000
      {"80", "100", 8000, false},      // 8000 x 8000
  };
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages msgs;
    // No is queued for each row but is used just when the question comes, and then OK must leave
    // the dialog open.
    msgs->QueueAnswer(plat::IdNo);
    CQVExportWireDlg dlg;
    dlg.m_bRegion = 0;
    dlg.m_bMaintainAspect = 0;
    dlg.SetWindowPixels(600, 400);
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.GetDlgItem(6351)->isHidden());
    // The height equals the width except in the 9000 row, which needs 80 cm to come out at 9000 x
    // 8000.
    const std::string height = c.pixels == 9000 ? "80" : c.width;
    const bool closed = qvtest::TypeAndOk(dlg, {{6340, "wire.png"}, {6343, c.width}, {6344, height},
                                        {6342, c.resolution}});
    EXPECT_EQ(dlg.GetDlgItemText(6352), std::to_string(c.pixels)) << c.width;
    EXPECT_EQ(closed, !c.asks) << c.width;
    EXPECT_EQ(msgs->Texts().size(), c.asks ? 1u : 0u) << c.width;
    if (c.asks)
      EXPECT_EQ(msgs->Texts()[0].rfind("The exported map will be " + std::to_string(c.pixels) + " x ", 0), 0u);
  }
}

// As the view shows it: the kept aspect is the window's 600 x 400, so a typed width gives
// its height; unkept, the two are typed apart. There is no map scale to keep.
TEST(MontageOutputDialogs, TheWireframeExportKeepsTheWindowsShapeOrNone) {
  plat::ScopedScriptedMessages msgs;
  CQVExportWireDlg dlg;
  dlg.m_bMaintainAspect = 1;
  // At 10 pixels per centimetre the final 30 x 25 is 300 x 250 pixels, far below the size that
  // asks, so no message is due.
  dlg.m_dResolution = 10;
  dlg.SetWindowPixels(600, 400);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetDlgItem(6349)->isHidden());
  EXPECT_FALSE(dlg.GetDlgItem(6347)->isHidden());
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6343), "30"));
  EXPECT_DOUBLE_EQ(std::stod(dlg.GetDlgItemText(6344)), 20.0);
  // The aspect has to be released before 25 is typed: 30 x 25 is not the window's 3 : 2, so both
  // numbers survive just when neither is derived from the other.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6347), "0"));
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6344), "25"));
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{6340, "wire.png"}}));
  EXPECT_DOUBLE_EQ(dlg.m_dWidth, 30.0);
  EXPECT_DOUBLE_EQ(dlg.m_dHeight, 25.0);
  EXPECT_EQ(dlg.m_bMaintainAspect, 0);
  // The text after << is evaluated when the check fails, so Texts()[0] is not read from an empty
  // list.
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
}

TEST(MontageOutputDialogs, BatchExportListsChecksAndHandsBack) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  std::filesystem::create_directories(dir / "Runs/sub");
  std::filesystem::create_directories(dir / "Runs/.hidden");
  // Two views at the top whose extensions differ in case, one in a subfolder, and three files that
  // must stay unlisted: one in a hidden folder, one hidden itself and one with another extension.
  for (const char* f : {"Runs/View1.qvv", "Runs/View2.QVV", "Runs/sub/View3.qvv", "Runs/.hidden/View4.qvv",
                        "Runs/.View5.qvv", "Runs/notes.txt"})
    std::ofstream(dir / f) << "[QVMONTAGEDATA]\r\n";
  GetGlobalVars().SetFolder("Module", dir.Path());
  GetGlobalVars().SetFolder("Project", dir.Path());
  CQVExportBatchDlg dlg;
  dlg.OnInitDialog();
  EXPECT_FALSE(dlg.GetDlgItem(6618)->isEnabled());
  dlg.AddFolder(dir / "Runs");
  EXPECT_EQ(dlg.GetList()->count(), 2);
  // Turns subfolders on. The two entries already listed stay, and the folder is added again to
  // pick up the rest.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6621), "1"));
  dlg.AddFolder(dir / "Runs");  // the two again, once each, and the subfolder's
  // Asserted because GetPath(2) needs a third entry. View4 in the hidden folder stays out even
  // with subfolders on.
  ASSERT_EQ(dlg.GetList()->count(), 3);
  EXPECT_EQ(dlg.GetList()->GetPath(2), dir / "Runs/sub/View3.qvv");
  EXPECT_TRUE(dlg.GetDlgItem(6618)->isEnabled());
  dlg.AddFile(dir / "Runs/VIEW1.QVV");  // another letter case: not listed twice
  EXPECT_EQ(dlg.GetList()->count(), 3);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());

  // A list file: a 700-character line gets one message, a CR LF line is added without CR.
  std::ofstream(dir / "list.txt", std::ios::binary)
      << std::string(700, 'x') << ".qvv\n" << (dir / "Runs/View2.QVV") << "\r\n";
  plat::ScopedScriptedFileChoice files;
  dlg.OnDeleteAll();
  EXPECT_FALSE(dlg.GetDlgItem(6619)->isEnabled());
  // The file choice is answered from this queue, so the answer has to be there before the call
  // that asks for it.
  files->QueueAnswer(dir / "list.txt");
  dlg.OnAddList();
  EXPECT_EQ(msgs->Texts().size(), 1u);
  ASSERT_EQ(dlg.GetList()->count(), 1);
  EXPECT_EQ(dlg.GetList()->GetPath(0), dir / "Runs/View2.QVV");
  files->QueueAnswer(dir / "out.txt");
  dlg.OnExportList();
  // Read in binary so that a CR would show: the path came in with CR LF and goes out with LF.
  std::ifstream back(dir / "out.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), dir / "Runs/View2.QVV" + "\n");

  // OK: the pattern needs %R or %r; inches go back as centimetres.
  msgs->Clear();
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {{6608, "out.png"}}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Please specify %R or %r in the output file name."}));
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6603), "inches"));
  // The starting 40 cm as inches, 40 / 2.54. Going back to centimetres must show 40 again, without
  // a rounding remainder.
  EXPECT_EQ(dlg.GetDlgItemText(6602), "15.7480315");
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6603), "cm"));
  EXPECT_EQ(dlg.GetDlgItemText(6602), "40");
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(6603), "inches"));
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{6608, "%r_export.png"}, {6602, "10"}}));
  EXPECT_NEAR(dlg.m_dWidth, 25.4, 1e-9);
  EXPECT_EQ(dlg.m_Files, (std::vector<std::string>{dir / "Runs/View2.QVV"}));
}
