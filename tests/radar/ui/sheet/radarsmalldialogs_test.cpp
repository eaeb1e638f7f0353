// The zone-height dialog's cut to three decimals and its range, and the display choice.
#include "radar/ui/sheet/radarsmalldialogs.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>

namespace {

// Text is put into the controls and UpdateData(true) takes it into the members, returning false
// when a value is refused; OnInitDialog does the opposite. The height table runs one dialog class
// with two words and two lower limits, sharing the upper limit of 10000. Both ends of the range
// are accepted, and half a unit beyond them is refused.
TEST(RadarSmallDialogs, ZoneHeightIsCutToThreeDecimalsWithinItsRange) {
  plat::ScopedScriptedMessages msgs;
  // The radar's zones, and the ZVI program's exclusion zones with their lower limit.
  const struct {
    const char* word;
    double minimum;
    const char* text;
    bool accepted;
    // Digits beyond the third are dropped, not rounded: 12.34567 is stored as 12.345, where
    // rounding would give 12.346. In refused rows this value is not compared.
    double stored;
  } cases[] = {{"Interference", -1.0, "12.34567", true, 12.345},
               {"Interference", -1.0, "-1", true, -1.0},
               {"Interference", -1.0, "-1.5", false, 0},
               {"Interference", -1.0, "10000.5", false, 0},
               {"Interference", -1.0, "10000", true, 10000.0},
               {"Exclusion", -1000.0, "12.3456", true, 12.345},
               {"Exclusion", -1000.0, "-1000", true, -1000.0},
               {"Exclusion", -1000.0, "-1000.5", false, 0},
               {"Exclusion", -1000.0, "10000.5", false, 0}};
  for (const auto& c : cases) {
    CExcZHeightDlg dlg(nullptr, c.word, c.minimum);
    // The title uses the word as given and the label has it in lower case, so both forms are
    // checked.
    const std::string lower = c.word[0] == 'I' ? "interference" : "exclusion";
    EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), std::string(c.word) + " Zone Height");
    const QLabel* label = dlg.GetWindow()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Height of " + lower + " zone above ground level : ");
    EXPECT_EQ(dlg.m_dHeight, 0.0);
    dlg.OnInitDialog();
    static_cast<QLineEdit*>(dlg.GetDlgItem(CExcZHeightDlg::idHeight))->setText(c.text);
    EXPECT_EQ(dlg.UpdateData(true), c.accepted) << c.text;
    if (c.accepted) EXPECT_DOUBLE_EQ(dlg.m_dHeight, c.stored) << c.text;
  }
  // A height shown is cut too.
  CExcZHeightDlg shown;
  // Rounding would show 7.124; the cut gives 7.123.
  shown.m_dHeight = 7.12399;
  shown.OnInitDialog();
  EXPECT_EQ(static_cast<QLineEdit*>(shown.GetDlgItem(CExcZHeightDlg::idHeight))->text().toDouble(),
            7.123);
}

TEST(RadarSmallDialogs, DisplayChoiceBothWays) {
  CQVRadarDisplayTypeDlg dlg;
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Multiple Radar Display Options");
  // Set before OnInitDialog, which chooses the button from it: 1 is the individual display and 0
  // the combined one.
  dlg.m_nDisplay = 1;
  dlg.OnInitDialog();
  auto* combined =
      static_cast<QAbstractButton*>(dlg.GetDlgItem(CQVRadarDisplayTypeDlg::idCombined));
  auto* individual =
      static_cast<QAbstractButton*>(dlg.GetDlgItem(CQVRadarDisplayTypeDlg::idIndividual));
  EXPECT_TRUE(individual->isChecked());
  EXPECT_EQ(combined->text().toStdString(), "Display radar ceiling obtained by combining radars");
  // Checking one button has to release the other, and UpdateData then reads the choice back as 0.
  combined->setChecked(true);
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nDisplay, 0);
}

}  // namespace
