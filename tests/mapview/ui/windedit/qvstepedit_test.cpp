/*
 * Drives the step editor without a user: a test opens the dialog on a document, changes sheet
 * cells, calls the button handlers directly and then looks at the sheet, the document, the
 * messages and the files written. OnInitDialog has to run first, since it fills the sheet that the
 * later calls work on. OnOK either stores the sheet in the document or refuses with one message,
 * and saving to disk is a separate step. Message and file prompts are answered from queues, so
 * answers must be queued before the handler that asks.
 */
#include "mapview/ui/windedit/qvstepedit.h"

#include "platform/filechoice.h"
#include "tests/mapview/ui/windedit/windeditfixture.h"

#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

using qvdlg::CQVStepEdit;
using windtest::WindEditTest;

bool Accepted(CQVStepEdit& dlg) { return dlg.GetWindow()->result() == plat::IdOk; }

TEST_F(WindEditTest, StepEditorFillsOneRowPerStep) {
  auto steps = StepFile("Steps.qvs", 5);
  CQVStepEdit dlg(steps.get(), "Steps.qvs", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Wind Step Data");
  EXPECT_EQ(static_cast<QLabel*>(dlg.GetDlgItem(3852))->text(), "File name : STEPS.QVS");
  plat::TableEditor& s = dlg.Sheet();
  EXPECT_EQ(s.GetText(7, 3), "Test steps");
  EXPECT_EQ(Number(s, 18, 4), 5);
  EXPECT_EQ(dlg.ListEntry("profType"), 2);
  // Steps start at row 27, with direction, speed, turbulence in percent and profile value in
  // columns 3 to 6. Values are evenly spaced between the ends, so direction rises by 350 / 4 =
  // 87.5.
  const double expected[5][4] = {{0, 4, 8, 0.1},
                                 {87.5, 6, 9.75, 0.125},
                                 {175, 8, 11.5, 0.15},
                                 {262.5, 10, 13.25, 0.175},
                                 {350, 12, 15, 0.2}};
  for (int i = 0; i < 5; ++i)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(Number(s, 27 + i, 3 + c), expected[i][c], 1e-4) << i << "," << c;
  // The row after the last step must stay empty, and the print range ends at the last step, row 26
  // + 5 = 31.
  EXPECT_EQ(s.GetText(32, 3), "");
  EXPECT_EQ(dlg.PrintRange(), "A5:I31");
  EXPECT_TRUE(msgs->Texts().empty()) << Texts();
}

TEST_F(WindEditTest, StepChecksRefuseEachValueWithItsMessageAndCell) {
  struct Case {
    int row, col;
    const char* text;
    std::string message;
    std::function<void(CQVStepEdit&)> before;
  };
  // Each case breaks one cell of an otherwise valid sheet. The lower limit of the profile value
  // depends on the selected profile: it must exceed -1 with the entry the file opens with, but 0
  // once entry 1 is selected.
  const std::vector<Case> cases = {
      {17, 4, "0", "Invalid data entry.\nValue should be greater than  0.0000", {}},
      {18, 4, "200.6", "Invalid data entry.\nValue should be between  1 and 200", {}},
      {28, 3, "-1", "Invalid data entry.\nValue should not be less than  0.0000", {}},
      {29, 3, "360.5", "Invalid data entry\nValue should be 360 or less", {}},
      {30, 4, "-0.5", "Invalid data entry.\nValue should not be less than  0.0000", {}},
      {27, 5, "0.01", "Invalid data entry.\nValue should be greater than  0.0100", {}},
      {31, 6, "-1", "Invalid data entry.\nValue should be greater than  -1.0000", {}},
      {31, 6, "0", "Invalid data entry.\nValue should be greater than  0.0000",
       [](CQVStepEdit& d) {
         int r, c;
         d.Sheet().FindName("profType", r, c);
         d.Sheet().SetListSelection(r, c, 1);
       }},
  };
  for (const Case& c : cases) {
    // A new document and dialog per case keep one bad value from affecting the next check.
    auto steps = StepFile("Steps.qvs", 5);
    CQVStepEdit dlg(steps.get(), "Steps.qvs", nullptr);
    dlg.OnInitDialog();
    if (c.before) c.before(dlg);
    dlg.Sheet().SetText(c.row, c.col, c.text);
    // Drops whatever opening the dialog reported, so the comparison below sees just the message
    // from OnOK.
    msgs->Clear();
    dlg.OnOK();
    EXPECT_FALSE(Accepted(dlg)) << c.text;
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message}) << c.text;
    int row, col;
    // A refused OK must leave the offending cell active, so the user lands on the value to
    // correct.
    dlg.Sheet().GetActiveCell(row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.row, c.col)) << c.text;
    EXPECT_EQ(steps->NoOfSectors, 5);
  }
}

TEST_F(WindEditTest, EditedStepsAreSavedAsStepsAndReadBack) {
  auto steps = StepFile("Steps.qvs", 5);
  CQVStepEdit dlg(steps.get(), "Steps.qvs", nullptr);
  dlg.OnInitDialog();
  plat::TableEditor& s = dlg.Sheet();
  Type(s, 29, 3, "360");  // a direction of 360 is accepted
  Type(s, 28, 4, "7.25");
  Type(s, 27, 5, "0.02");
  // A fractional step count is stored as a whole number, 3.4 becoming 3. The rows edited above are
  // the first three, so they all survive the cut.
  Type(s, 18, 4, "3.4");
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  EXPECT_EQ(steps->m_nStep, 1);
  ASSERT_TRUE(steps->OnSaveDocument(dir / "Edited.qvs", true)) << Texts();
  EXPECT_EQ(qvtest::ReadAll(dir / "Edited.qvs").substr(0, 10), "[WINDSTEP]");
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(dir / "Edited.qvs")) << Texts();
  EXPECT_EQ(back.m_nStep, 1);
  ASSERT_EQ(back.NoOfSectors, 3);
  EXPECT_FLOAT_EQ(back.m_sectorStart[2], 360);
  EXPECT_FLOAT_EQ(back.m_binSpeed[1], 7.25f);
  // The sheet holds percent and the document a fraction, so the 0.02 typed comes back as 0.0002.
  EXPECT_NEAR(back.m_turbulence[0], 0.0002, 1e-6);
  EXPECT_NEAR(back.m_exponent[2], 0.15, 1e-5);
  EXPECT_EQ(back.ProfileType, 3);
}

TEST_F(WindEditTest, TwoHundredAndTenStepsOpenWithTheMessageAndStoreTwoHundred) {
  auto steps = StepFile("Many.qvs", 210);
  // Reading keeps all 210 steps; the limit of 200 belongs to the editor, and the document shrinks
  // only on OK.
  ASSERT_EQ(steps->NoOfSectors, 210);
  CQVStepEdit dlg(steps.get(), "Many.qvs", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"The number of steps is greater than 200\n"
                                     "and only the first 200 are shown and stored on OK"});
  EXPECT_EQ(Number(dlg.Sheet(), 18, 4), 200);
  EXPECT_EQ(dlg.PrintRange(), "A5:I226");
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  EXPECT_EQ(steps->NoOfSectors, 200);
  EXPECT_EQ(steps->m_binSpeed.size(), 200u);
}

TEST_F(WindEditTest, StepExportAndPrints) {
  auto steps = StepFile("Steps.qvs", 5);
  CQVStepEdit dlg(steps.get(), "Steps.qvs", nullptr);
  dlg.OnInitDialog();
  plat::ScopedScriptedFileChoice files;
  // The path queued here answers the file prompt and the IdNo below answers the message box raised
  // during export.
  files->QueueAnswer(dir / "Steps.RUS");
  msgs->QueueAnswer(plat::IdNo);
  dlg.OnExport();
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].filter, "Wind step listing  (*.RUS)|*.RUS|All  (*.*)|*.*||");
  EXPECT_EQ(files->Requests()[0].initialName, "Steps.RUS");
  const std::string text = qvtest::ReadAll(dir / "Steps.RUS");
  EXPECT_NE(text.find("Wind Step Name    : Steps.qvs\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("       5          :  350.000  12.000  15.000  0.2000\r\n"),
            std::string::npos)
      << text;

  // Print...: Yes gives the formatted listing, No the sheet, both into the print file.
  dlg.m_strPrintFile = dir / "listing.pdf";
  msgs->QueueAnswer(plat::IdYes);
  dlg.OnPrintButton();
  // Only the PDF signature is checked, which shows that each answer produced a PDF file but not
  // what its pages contain.
  EXPECT_EQ(qvtest::ReadAll(dir / "listing.pdf").substr(0, 5), "%PDF-");
  dlg.m_strPrintFile = dir / "sheet.pdf";
  msgs->QueueAnswer(plat::IdNo);
  dlg.OnPrintButton();
  EXPECT_EQ(qvtest::ReadAll(dir / "sheet.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(dlg.Sheet().GetPrintRange(), "A5:I31");
}

}  // namespace
