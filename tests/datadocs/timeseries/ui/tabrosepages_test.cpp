// The table-to-rose pages behind the table wizard: the output file required, Convert
// saving the rose (or nothing, with the reason), and "Another" handing control back.
#include "datadocs/timeseries/ui/tabrosepages.h"

#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

void Type(plat::Dialog& page, int id, const std::string& text) {
  auto* e = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
  ASSERT_NE(e, nullptr) << id;
  e->setText(QString::fromStdString(text));
}

std::string Label(plat::Dialog& page, int id) {
  return qobject_cast<QLabel*>(page.GetDlgItem(id))->text().toStdString();
}

struct RoseFixture : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  // The caller's pages outlive the sheet that shows them.
  std::unique_ptr<CTableSheet> owner = std::make_unique<CTableSheet>();
  CTableSheet& sheet = *owner;
  CQVTabRosePage rose{sheet};
  CQVTabFinishPage finish{sheet, rose};
  // The sheet is destroyed here, before the members. Left to the usual reverse order, the two
  // pages would go first, while the sheet still refers to them.
  ~RoseFixture() override { owner.reset(); }
  void SetUp() override {
    // The order of these calls sets the page numbers: behind the wizard's own pages 0 to 4, the
    // rose page becomes 5 and the finish page 6.
    sheet.AddCallerPage(&rose, 220);
    sheet.AddCallerPage(&finish, 222);
    sheet.m_Data.Embedded = 1;
    std::string table = "Hours\r\n";
    for (int r = 0; r < 20; ++r) {
      table += std::to_string(r);
      // The remainder runs from 0 to 10, so the table holds whole numbers from 1 to 11 and no
      // zeros.
      for (int c = 0; c < 12; ++c) table += " " + std::to_string((r * 7 + c * 3) % 11 + 1);
      table += "\r\n";
    }
    sheet.m_Data.TableFile = dir.Write("SMPTABLE.TXT", table);
    CTableDefinition& d = sheet.m_Data.Definition;
    d.General.NoOfHeaders = 1;
    d.General.LineTitle = 1;
    d.General.NoOfParameters = 12;
    d.Format.FirstPar = 2;
    sheet.SetActivePage(4);
    // Must be queued before Next, because leaving the summary asks whether to save the definition.
    messages->QueueAnswer(plat::IdNo);  // no saving of the definition
    sheet.PressNext();
  }
};

TEST_F(RoseFixture, ConvertSavesTheRoseAndAnotherHandsBack) {
  ASSERT_EQ(sheet.GetActiveIndex(), 5);
  Type(rose, CQVTabRosePage::idHeight, "80");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), 5);
  EXPECT_EQ(messages->Messages().back().text, "Please select an output file");
  Type(rose, CQVTabRosePage::idOutput, dir / "SMPTABLE.QVR");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), 6);
  EXPECT_EQ(Label(finish, CQVTabFinishPage::idInputKind), "Generic frequency table");
  EXPECT_EQ(Label(finish, CQVTabFinishPage::idOutputFile), dir / "SMPTABLE.QVR");
  sheet.PressNext();  // Convert
  EXPECT_TRUE(finish.Converted());
  EXPECT_EQ(Label(finish, CQVTabFinishPage::idMessage1), "The file has been converted.\n\n");
  CQVRoseData back(nullptr);
  // The message count is noted first, so that the check after opening shows that the saved rose
  // loads without any message.
  const size_t shown = messages->Messages().size();
  ASSERT_TRUE(back.OnOpenDocument(dir / "SMPTABLE.QVR"));
  EXPECT_EQ(messages->Messages().size(), shown);
  // The 12 value columns become sectors and the 20 rows wind speeds.
  EXPECT_EQ(back.NoOfSectors, 12);
  EXPECT_EQ(back.NoOfWindSpeeds, 20);
  EXPECT_FLOAT_EQ(back.ReferenceHeight, 80);
  EXPECT_EQ(back.m_header.Title, "Hours");
  sheet.PressBack();  // "Another"
  EXPECT_EQ(sheet.m_Data.ResultCode, 0);
}

TEST_F(RoseFixture, AFailedConversionSaysSoAndLeavesTheEarlierRose) {
  Type(rose, CQVTabRosePage::idHeight, "80");
  Type(rose, CQVTabRosePage::idOutput, dir / "SMPTABLE.QVR");
  // Puts other content at the output path, so that a conversion that touched the file before
  // failing would show.
  const std::string earlier = dir.Write("SMPTABLE.QVR", "an earlier rose");
  sheet.PressNext();
  // The table goes only after the finish page is reached, so it is the conversion itself that
  // fails.
  std::filesystem::remove(sheet.m_Data.TableFile);
  sheet.PressNext();
  // The first 34 characters are the sentence and two line breaks; the text after them is not
  // compared.
  EXPECT_EQ(Label(finish, CQVTabFinishPage::idMessage1).substr(0, 34),
            "The file has not been converted.\n\n");
  EXPECT_EQ(qvtest::ReadAll(earlier), "an earlier rose");
}

}  // namespace
