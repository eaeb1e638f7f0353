/*
 * Runs several small modal dialogs through their widget pointers and checks what they write back
 * to their members. The modal tests share one pattern: set the members, queue a lambda on a
 * zero-delay timer, call DoModal, then compare. The lambda runs inside the dialog's event loop and
 * has to end with an accept() that passes, or DoModal does not return. Input out of range leaves
 * the dialog open and adds one scripted message, so message counts show which attempts were
 * refused. The static conversions for zoom and planes are checked without a window.
 */
#include "foundation/ui/fontdialog.h"
#include "mapview/ui/dialogs/gridlabeldlg.h"
#include "mapview/ui/dialogs/gridspacingdlg.h"
#include "mapview/ui/dialogs/gvplanedlg.h"
#include "mapview/ui/dialogs/planedialog.h"
#include "mapview/ui/dialogs/zoomdlg.h"
#include "mapview/gridsteps.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The scale goes by ones up to 10, by tens up to 100 and by hundreds up to 1000: 90 is 9 + 90/10 =
// 18 and 1000 is 18 + 1000/100 = 28.
TEST(ZoomDlg, LogarithmicUpDownPositions) {
  struct Case {
    int32_t percent, position;
  };
  const Case cases[] = {{5, 5}, {1, 1}, {9, 9}, {10, 10}, {90, 18}, {100, 19},
                        {250, 20}, {1000, 28}, {30000, 39}};
  for (const Case& c : cases) EXPECT_EQ(qvdlg::CZoomDlg::PositionOf(c.percent), c.position) << c.percent;
  // The way back gives the round value of a position. 250 shares position 20 with 200, so it
  // cannot be recovered and the table has 200 there.
  const Case back[] = {{5, 5}, {10, 10}, {90, 18}, {100, 19}, {200, 20}, {1000, 28}, {30000, 39}};
  for (const Case& c : back) EXPECT_EQ(qvdlg::CZoomDlg::PercentOf(c.position), c.percent) << c.position;
  EXPECT_EQ(qvdlg::CZoomDlg::ReadPercent("250%"), 250);
  EXPECT_EQ(qvdlg::CZoomDlg::ReadPercent("  75 %"), 75);
  EXPECT_EQ(qvdlg::CZoomDlg::ReadPercent("1234567"), 123456);  // six characters
  EXPECT_EQ(qvdlg::CZoomDlg::ReadPercent("%"), 0);
}

TEST(ZoomDlg, EditAndUpDownFollowEachOther) {
  qvdlg::CZoomDlg dlg;
  dlg.m_nZoom = 250;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dlg.m_pEdit->text(), "250%");
    // 250% lies between two positions. Setting the up-down to 20 must not write 200% back into the
    // edit field.
    EXPECT_EQ(dlg.m_pSpin->value(), 20);
    dlg.m_pSpin->setValue(28);  // the up-down moved
    EXPECT_EQ(dlg.m_pEdit->text(), "1000%");
    // The percent sign is optional when typing.
    dlg.m_pEdit->setText("5");  // typed
    EXPECT_EQ(dlg.m_pSpin->value(), 5);
    dlg.m_pEdit->setText("0%");
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nZoom, 0);  // the caller takes 0 as fit mode
}

TEST(GridLabelDlg, IntervalChecksResetAndFont) {
  plat::ScopedScriptedMessages script;
  plat::LogFont font = DefaultGridFont();
  // Height, face, colour, mode and size flag start away from the reset values, so that the effect
  // of the reset button can be seen.
  font.lfHeight = -80;
  font.lfFaceName = "Arial";
  qvdlg::CGridLabelDlg dlg;
  dlg.m_nLabelMode = 2;
  dlg.m_nInterval = 5;
  dlg.m_bFixedSize = 0;
  dlg.m_pFont = &font;
  dlg.m_crColour = 0x123456;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(dlg.m_pKm->isChecked());
    dlg.m_pInterval->setText("0");
    dlg.GetWindow()->accept();  // refused, stays open
    EXPECT_EQ(script->Messages().size(), 1u);
    // One above the upper limit; 1000 itself is accepted further down.
    dlg.m_pInterval->setText("1001");
    dlg.GetWindow()->accept();
    EXPECT_EQ(script->Messages().size(), 2u);
    dlg.m_pReset->click();
    EXPECT_TRUE(dlg.m_pNone->isChecked());
    EXPECT_EQ(dlg.m_pInterval->text(), "1");
    EXPECT_TRUE(dlg.m_pFixed->isChecked());
    dlg.m_pMetres->setChecked(true);
    dlg.m_pInterval->setText("1000");
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nLabelMode, 1);
  EXPECT_EQ(dlg.m_nInterval, 1000);
  EXPECT_EQ(dlg.m_bFixedSize, 1);
  // The result arrives in the caller's font through m_pFont, so that font has to live as long as
  // the dialog is in use.
  EXPECT_EQ(font, DefaultGridFont());
  EXPECT_EQ(dlg.m_crColour, 0u);
  EXPECT_EQ(script->Messages()[0].text, "Please enter an integer between 1 and 1000.");
}

TEST(GridLabelDlg, FontChoiceConvertsHeightsAndKeepsPrecisions) {
  plat::LogFont font = DefaultGridFont();  // -51 tenths of a millimetre: 16 pixels shown
  font.lfQuality = 3;
  qvdlg::CGridLabelDlg dlg;
  dlg.m_pFont = &font;
  QTimer::singleShot(0, [&] {
    // The inner timer must be armed before the click, because the click blocks in the font dialog.
    // It then fires in that dialog's event loop, where the active modal widget is the font dialog.
    QTimer::singleShot(0, [&] {
      auto* outer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(outer, nullptr);
      auto* part = outer->findChild<QFontDialog*>();
      ASSERT_NE(part, nullptr);
      EXPECT_NEAR(part->currentFont().pointSizeF(), 12.0, 0.01);  // 16 pixels at 96 per inch
      QFont f("Liberation Serif");
      f.setPointSize(18);  // 24 pixels
      part->setCurrentFont(f);
      outer->accept();
    });
    dlg.m_pFontButton->click();
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  // Heights are tenths of a millimetre at 80 pixels per inch: 24 pixels give 76.2, cut to -76 by
  // the integer division.
  EXPECT_EQ(font.lfHeight, -24 * 254 / 80);
  // The chosen Liberation face is stored under the name of the Windows font it matches in metrics.
  EXPECT_EQ(font.lfFaceName, "Times New Roman");
  EXPECT_EQ(font.lfOutPrecision, 1);
  EXPECT_EQ(font.lfClipPrecision, 2);
  // The 3 set at the start survives a new face and height, so the choice is merged into the old
  // font instead of replacing it.
  EXPECT_EQ(font.lfQuality, 3);
}

TEST(GridSpacingDlg, MinorFieldFollowsItsBoxAndRangesAreChecked) {
  plat::ScopedScriptedMessages script;
  qvdlg::CGridSpacingDlg dlg;
  dlg.m_nMajorKm = 2;
  dlg.m_nMinorM = 500;
  dlg.m_bMinor = 0;
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(dlg.m_pMinor->isEnabled());
    dlg.m_pMinorBox->click();
    EXPECT_TRUE(dlg.m_pMinor->isEnabled());
    // The flag follows the click at once, without waiting for OK.
    EXPECT_EQ(dlg.m_bMinor, 1);
    dlg.m_pMinor->setText("5");
    dlg.GetWindow()->accept();
    EXPECT_EQ(script->Messages().size(), 1u);
    // The minor value is valid now and the major one is too large, so the second message comes
    // from the major field.
    dlg.m_pMajor->setText("1001");
    dlg.m_pMinor->setText("10000");
    dlg.GetWindow()->accept();
    EXPECT_EQ(script->Messages().size(), 2u);
    dlg.m_pMajor->setText("1000");
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nMajorKm, 1000);
  EXPECT_EQ(dlg.m_nMinorM, 10000);
  EXPECT_EQ(dlg.m_bMinor, 1);
}

TEST(PlaneDialog, PlaneIndexAndPointsBothWays) {
  const std::vector<int32_t> z{3, 4};
  // Planes count from 1 and the first Z dimension runs fastest: plane 7 is 1 + (1 - 1) + (3 - 1) *
  // 3, giving points 1 and 3.
  EXPECT_EQ(qvdlg::CPlaneDialog::PointsOfPlane(7, z), (std::vector<int32_t>{1, 3}));
  // Plane 0 is treated as the first plane.
  EXPECT_EQ(qvdlg::CPlaneDialog::PointsOfPlane(0, z), (std::vector<int32_t>{1, 1}));
  // Covers all 3 * 4 planes, so the two conversions must be exact inverses.
  for (int32_t plane = 1; plane <= 12; ++plane)
    EXPECT_EQ(qvdlg::CPlaneDialog::PlaneOfPoints(qvdlg::CPlaneDialog::PointsOfPlane(plane, z), z),
              plane);
}

TEST(PlaneDialog, ListsDimensionsAndRefusesInvalidPoints) {
  plat::ScopedScriptedMessages script;
  const int32_t sizes[] = {50, 40, 3, 4};
  qvdlg::CPlaneDialog dlg;
  dlg.m_nPlane = 7;
  dlg.m_nDimensions = 4;
  // The array is handed over as a bare pointer and must outlive the dialog.
  dlg.m_pSizes = sizes;
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(dlg.m_pList->count(), 4);
    // "X" is one character and pads its size to 25, "Z1" is two and pads to 24, so the sizes end
    // in the same column. X shows a dash because no point is chosen for it.
    EXPECT_EQ(dlg.m_pList->item(0)->text(),
              QString("X%1                        -").arg(50, 25));
    EXPECT_EQ(dlg.m_pList->item(2)->text(), QString("Z1%1%2").arg(3, 24).arg(1, 25));
    EXPECT_EQ(dlg.m_pList->item(3)->text(), QString("Z2%1%2").arg(4, 24).arg(3, 25));
    EXPECT_EQ(dlg.m_pCombo->count(), 2);
    EXPECT_EQ(dlg.m_pCombo->itemText(1), "Z2");
    EXPECT_EQ(dlg.m_pPoint->text(), "1");
    EXPECT_EQ(dlg.m_pSpin->maximum(), 3);
    dlg.m_pCombo->setCurrentIndex(1);
    dlg.OnSelectDimension();
    EXPECT_EQ(dlg.m_pPoint->text(), "3");
    EXPECT_EQ(dlg.m_pSpin->maximum(), 4);
    // 0 and 5 lie just outside the range 1 to 4 of Z2. Both are refused and the plane stays at 7.
    dlg.m_pPoint->setText("0");
    dlg.m_pSelect->click();
    dlg.m_pPoint->setText("5");
    dlg.m_pSelect->click();
    EXPECT_EQ(dlg.m_nPlane, 7);
    dlg.m_pPoint->setText("2");
    dlg.m_pSelect->click();
    EXPECT_EQ(dlg.m_pList->item(3)->text(), QString("Z2%1%2").arg(4, 24).arg(2, 25));
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  // 1 + (1 - 1) + (2 - 1) * 3 = 4.
  EXPECT_EQ(dlg.m_nPlane, 4);  // point 1 of 3, point 2 of 4
  ASSERT_EQ(script->Messages().size(), 2u);
  EXPECT_EQ(script->Messages()[0].text, "Invalid point selected");
}

TEST(GVPlaneDlg, ListsValuesAndDisablesAnEmptyList) {
  const float heights[] = {10.0f, 25.5f, 80.125f};
  // The second list has no values and a null pointer, so its combo box and label must be disabled.
  qvdlg::CGVPlaneDlg dlg(3, heights, 0, nullptr);
  dlg.m_nHeight = 2;
  dlg.m_nDirection = 5;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dlg.m_pHeightCombo->count(), 3);
    EXPECT_EQ(dlg.m_pHeightCombo->itemText(1), "25.50");
    // 80.125 is exact in binary, so the tie goes to the even digit and shows 80.12.
    EXPECT_EQ(dlg.m_pHeightCombo->itemText(2), "80.12");
    EXPECT_EQ(dlg.m_pHeightCombo->currentIndex(), 2);
    EXPECT_FALSE(dlg.m_pDirectionCombo->isEnabled());
    EXPECT_FALSE(dlg.m_pDirectionLabel->isEnabled());
    EXPECT_TRUE(dlg.m_pHeightLabel->isEnabled());
    dlg.m_pHeightCombo->setCurrentIndex(1);
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nHeight, 1);
  EXPECT_EQ(dlg.m_nDirection, 0);  // out of range: 0
}

}  // namespace
