// The symbols and labels dialog: its fields both ways, the size checks on every row, the
// enabling by "Display object labels", the defaults, the text location; and the symbol
// pictures it shows, drawn as their names say.
#include "designer/ui/objects/qvnumberdlg.h"

#include "designer/ui/frame/designerimages.h"
#include "designer/ui/objects/textlocationdlg.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

namespace numberdlg_test {

int BlackIn(const QImage& strip, int symbol) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += strip.pixel(16 * (symbol - 1) + x, y) == qRgb(0, 0, 0);
  return n;
}
bool Black(const QImage& strip, int symbol, int x, int y) {
  return strip.pixel(16 * (symbol - 1) + x, y) == qRgb(0, 0, 0);
}

TEST(SymbolStrip, FourteenPicturesAsTheirNamesSay) {
  const QImage strip = SymbolStripImage();
  ASSERT_EQ(strip.width(), 224);
  ASSERT_EQ(strip.height(), 16);
  for (int i = 1; i <= 14; ++i) EXPECT_GT(BlackIn(strip, i), 10) << i;
  // The crossed outlines have their centre drawn; the filled ones are filled through.
  for (int i : {1, 2, 3, 4, 7}) EXPECT_TRUE(Black(strip, i, 8, 8)) << i;
  for (int i : {9, 10, 11, 12, 13}) EXPECT_TRUE(Black(strip, i, 8, 8)) << i;
  // Off the cross, an outline is white inside where its filled twin is black.
  const struct { int outline, filled; } twins[] = {{1, 9}, {2, 10}, {3, 11}, {4, 12}};
  for (const auto& t : twins) {
    EXPECT_FALSE(Black(strip, t.outline, 6, 10)) << t.outline;
    EXPECT_TRUE(Black(strip, t.filled, 6, 10)) << t.filled;
    EXPECT_GT(BlackIn(strip, t.filled), 2 * BlackIn(strip, t.outline)) << t.filled;
  }
  // The diagonal cross has its corners, the upright one not.
  EXPECT_TRUE(Black(strip, 6, 2, 2));
  EXPECT_FALSE(Black(strip, 7, 2, 2));
  // The eye's centre is filled, its rim not beyond the ellipse.
  EXPECT_TRUE(Black(strip, 5, 8, 8));
  EXPECT_FALSE(Black(strip, 5, 8, 1));
  EXPECT_EQ(strip.pixel(0, 0), qRgb(255, 0, 0));  // outside the circle: transparent
}

TEST(NumberDlg, FieldsGoBothWaysWithTheSymbolFromOne) {
  plat::ScopedScriptedMessages messages;
  CQVNumberDlg dlg;
  dlg.m_nSymbol[0] = 0;  // below 1: the first picture
  dlg.m_nSymbol[3] = 14;
  dlg.m_strPrefix[2] = "House ";
  dlg.m_nMinSize[1] = 25;
  dlg.m_nMaxSize[1] = 25;  // equal is fine
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_pSymbol[0]->currentIndex(), 0);
  EXPECT_EQ(dlg.m_pSymbol[3]->currentIndex(), 13);
  EXPECT_EQ(dlg.m_pSymbol[3]->count(), 14);
  EXPECT_EQ(dlg.m_pPrefix[2]->text().toStdString(), "House ");
  dlg.m_pSymbol[5]->setCurrentIndex(4);
  dlg.m_pWeight[4]->setText("7");
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nSymbol[0], 1);
  EXPECT_EQ(dlg.m_nSymbol[5], 5);
  EXPECT_EQ(dlg.m_nWeight[4], 7);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(NumberDlg, ARowWithItsMinimumAboveItsMaximumIsRefusedOnEveryRow) {
  plat::ScopedScriptedMessages messages;
  for (int row = 0; row < CQVNumberDlg::kRows; ++row) {
    CQVNumberDlg dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.m_pMin[row]->setText("70");
    dlg.m_pMax[row]->setText("50");
    EXPECT_FALSE(dlg.UpdateData(true)) << row;
    EXPECT_EQ(messages->Texts().back(), "Minimum size must not be greater than maximum") << row;
  }
  CQVNumberDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_pWeight[0]->setText("0");
  EXPECT_FALSE(dlg.UpdateData(true));
  dlg.m_pWeight[0]->setText("1");
  dlg.m_pMax[2]->setText("1001");
  EXPECT_FALSE(dlg.UpdateData(true));
}

TEST(NumberDlg, LabelsOffDisablesTheRowsAndResetKeepsTheSwitch) {
  plat::ScopedScriptedMessages messages;
  plat::LogFont ident, gridFont;
  ident.lfHeight = -80;
  CQVNumberDlg dlg;
  dlg.m_pIdentFont = &ident;
  dlg.m_pGridFont = &gridFont;
  dlg.m_crIdentFont = 0xFF;
  dlg.m_bShowLabels = 0;
  dlg.m_strPrefix[0] = "X";
  dlg.m_nMaxSize[5] = 300;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_FALSE(dlg.m_pPrefix[0]->isEnabled());
  EXPECT_FALSE(dlg.m_pSymbol[5]->isEnabled());
  EXPECT_FALSE(dlg.m_pReset->isEnabled());
  EXPECT_FALSE(dlg.m_pIdentFontButton->isEnabled());
  // Values still go back.
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_strPrefix[0], "X");
  dlg.m_pShowLabels->setChecked(true);
  dlg.OnShowLabels();
  EXPECT_TRUE(dlg.m_pPrefix[0]->isEnabled());
  dlg.OnResetDefaults();
  EXPECT_EQ(dlg.m_pPrefix[0]->text().toStdString(), "T");
  EXPECT_EQ(dlg.m_pMax[5]->text().toStdString(), "120");
  EXPECT_EQ(dlg.m_pSymbol[3]->currentIndex(), 13);
  EXPECT_TRUE(dlg.m_pShowLabels->isChecked());
  EXPECT_EQ(ident, CQVNumberDlg::DefaultFont());
  EXPECT_EQ(ident.lfFaceName, "Courier New");
  EXPECT_EQ(dlg.m_crIdentFont, 0u);
}

TEST(NumberDlg, TheLocationButtonTakesBackTheChosenPlaceOnlyOnOk) {
  CQVNumberDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_runLocationDialog = [](CTextLocationDlg& d) {
    EXPECT_EQ(d.m_nPosition, 5);
    d.OnInitDialog();
    d.m_position[0]->setChecked(true);
    d.m_vert[0]->setChecked(true);
    return d.UpdateData(true);
  };
  dlg.OnLocation(4);
  EXPECT_EQ(dlg.m_nIdentPos[4], 0);
  EXPECT_EQ(dlg.m_nIdentVert[4], 0);
  EXPECT_EQ(dlg.m_nIdentHorz[4], 2);
  dlg.m_runLocationDialog = [](CTextLocationDlg& d) {
    d.m_nPosition = 8;
    return false;
  };
  dlg.OnLocation(4);
  EXPECT_EQ(dlg.m_nIdentPos[4], 0);
}

}  // namespace numberdlg_test
