/*
 * Checks how the export dialog keeps paper size, scale, resolution, aspect and pixel size
 * consistent while its fields are edited. Most tests call OnInitDialog and then set widget texts
 * directly, since a change recalculates the dependent fields at once, without an event loop. Which
 * fields lead and which are derived depends on the maintain-scale, maintain-aspect and
 * background-resolution boxes. OnOK validates the fields, may ask a question and stores the values
 * in centimetres. The window's result() stays 0 as long as the dialog has not been accepted.
 */
#include "mapview/ui/dialogs/qvexportmapdlg.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/support/qtapp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using qvdlg::CQVExportMapDlg;

// A dialog over a 10 x 5 km region without a background map, as a view fills it.
struct RegionDialog : CQVExportMapDlg {
  // Members must be set before OnInitDialog reads them. 10000 m at 1:25000 is 40 cm, and 40 cm at
  // 100 pixels per cm is 4000 pixels; the expected values below follow from this.
  RegionDialog() {
    m_bNoBackground = 1;
    m_bUseBackgroundRes = 1;  // switched off by the missing background
    m_dRegionWidth = 10000;
    m_dRegionHeight = 5000;
    m_nScale = 25000;
    m_dResolution = 100.0;
    m_nGroups = 1;
    // One group without pixels, as there is no background image to take a size from.
    m_GroupWidths = {0};
    m_GroupHeights = {0};
  }
};

std::string Text(QLineEdit* e) { return e->text().toStdString(); }
std::string Text(QLabel* l) { return l->text().toStdString(); }

TEST(ExportMapDialog, WithoutBackgroundTheSizeFollowsTheScale) {
  RegionDialog dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Export Map");
  EXPECT_FALSE(dlg.m_pUseBackground->isChecked());
  EXPECT_FALSE(dlg.m_pUseBackground->isEnabled());
  EXPECT_TRUE(dlg.m_pMaintainScale->isChecked());
  EXPECT_FALSE(dlg.m_pMaintainAspect->isEnabled());  // the region fixes the aspect
  EXPECT_FALSE(dlg.m_pRatio->isEnabled());
  EXPECT_FALSE(dlg.m_pToOne->isEnabled());
  EXPECT_TRUE(dlg.m_pScale->isEnabled());
  EXPECT_EQ(Text(dlg.m_pWidth), "40.000");
  EXPECT_EQ(Text(dlg.m_pHeight), "20.000");
  EXPECT_EQ(Text(dlg.m_pResolution), "100.000");
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "4000");
  EXPECT_EQ(Text(dlg.m_pPixelHeight), "2000");
  // With the scale held the width is a result, so it is read-only, while scale and resolution
  // remain the inputs.
  EXPECT_TRUE(dlg.m_pWidth->isReadOnly());
  EXPECT_FALSE(dlg.m_pScale->isReadOnly());
  EXPECT_FALSE(dlg.m_pResolution->isReadOnly());
  EXPECT_TRUE(dlg.m_pGroup->isHidden());  // one group

  // A scale entered as 0 becomes 100; the size follows.
  dlg.m_pScale->setText("0");
  // The field corrects itself while the text is being set. At 1:100 the 10 km are 100 m, shown as
  // 10000 cm.
  EXPECT_EQ(Text(dlg.m_pScale), "100");
  EXPECT_EQ(Text(dlg.m_pWidth), "10000.000");
  EXPECT_EQ(Text(dlg.m_pHeight), "5000.000");
  dlg.m_pScale->setText("50000");
  EXPECT_EQ(Text(dlg.m_pWidth), "20.000");
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "2000");
  dlg.m_pResolution->setText("40");
  // 20 cm at 40 pixels per cm.
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "800");
  EXPECT_EQ(Text(dlg.m_pPixelHeight), "400");
}

TEST(ExportMapDialog, ScaleStartsAtLeast1000AndFollowsAFreeWidth) {
  RegionDialog dlg;
  // Below the starting minimum, but of no effect in this first dialog, where the width decides the
  // scale.
  dlg.m_nScale = 200;
  dlg.m_bMaintainScale = 0;
  dlg.m_dWidth = 50.0;
  ASSERT_TRUE(dlg.OnInitDialog());
  // Without maintain-scale the scale is taken from the width: 10 km on 50 cm.
  EXPECT_EQ(Text(dlg.m_pScale), "20000");
  EXPECT_EQ(Text(dlg.m_pHeight), "25.000");  // aspect of the region
  EXPECT_FALSE(dlg.m_pWidth->isReadOnly());
  EXPECT_TRUE(dlg.m_pScale->isReadOnly());
  dlg.m_pWidth->setText("30");
  EXPECT_EQ(Text(dlg.m_pHeight), "15.000");
  // 1000000 / 30 is 33333.3, shown as a whole number.
  EXPECT_EQ(Text(dlg.m_pScale), "33333");
  // The tie works from the height as well: 40 cm times the aspect of 2 gives 80 cm, and 1000000 /
  // 80 is 12500.
  dlg.m_pHeight->setText("40");
  EXPECT_EQ(Text(dlg.m_pWidth), "80.000");
  EXPECT_EQ(Text(dlg.m_pScale), "12500");

  RegionDialog held;
  held.m_nScale = 200;
  ASSERT_TRUE(held.OnInitDialog());
  // With the scale held, the initial 200 is raised to 1000, which puts the 10 km on 1000 cm. This
  // differs from the 100 that a typed 0 turns into.
  EXPECT_EQ(Text(held.m_pScale), "1000");
  EXPECT_EQ(Text(held.m_pWidth), "1000.000");
}

TEST(ExportMapDialog, UnitsConvertShownValuesAndGoBackToCentimetres) {
  RegionDialog dlg;
  dlg.m_nSizeUnits = 1;
  // The members are per centimetre whatever unit is chosen: 100 pixels per cm are shown as 254 per
  // inch.
  dlg.m_nResolutionUnits = 1;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(Text(dlg.m_pWidth), "15.748");  // 40 cm
  EXPECT_EQ(Text(dlg.m_pResolution), "254.000");
  // Pixel counts do not depend on the units shown.
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "4000");
  dlg.m_pSizeUnits->setCurrentIndex(0);
  EXPECT_EQ(Text(dlg.m_pWidth), "40.000");
  dlg.m_pResUnits->setCurrentIndex(0);
  EXPECT_EQ(Text(dlg.m_pResolution), "100.000");
  dlg.m_pSizeUnits->setCurrentIndex(1);
  dlg.m_pScale->setText("10000");  // 1 m on 1 cm: 100 cm = 39.370 in
  EXPECT_EQ(Text(dlg.m_pWidth), "39.370");
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "10000");
  dlg.m_pFileName->setText("/tmp/out.png");
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  // The field holds three decimals, and 39.370 * 2.54 is 99.9998, hence the wider tolerance.
  EXPECT_NEAR(dlg.m_dWidth, 100.0, 0.01);  // centimetres again
  EXPECT_NEAR(dlg.m_dResolution, 100.0, 1e-9);
  EXPECT_EQ(dlg.m_nSizeUnits, 1);
  EXPECT_EQ(dlg.m_strFileName, "/tmp/out.png");
}

TEST(ExportMapDialog, RatioWithoutRegionAndItsFloor) {
  CQVExportMapDlg dlg;
  // Without a region there is no ground size and so no scale. The aspect comes from the group's
  // pixels instead, 3000 / 1500 = 2.
  dlg.m_bRegion = 0;
  dlg.m_bNoBackground = 0;
  dlg.m_bUseBackgroundRes = 0;
  dlg.m_nGroups = 1;
  dlg.m_GroupWidths = {3000};
  dlg.m_GroupHeights = {1500};
  dlg.m_dWidth = 20.0;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_FALSE(dlg.m_pMaintainScale->isChecked());
  EXPECT_FALSE(dlg.m_pMaintainScale->isEnabled());
  EXPECT_FALSE(dlg.m_pScale->isEnabled());
  EXPECT_TRUE(dlg.m_pRatio->isEnabled());
  EXPECT_EQ(Text(dlg.m_pRatio), "2.000000");
  EXPECT_EQ(Text(dlg.m_pHeight), "10.000");
  // A ratio of 0 would mean dividing by zero for the height. It is raised to 0.1, so 20 cm of
  // width give 200 cm.
  dlg.m_pRatio->setText("0");
  EXPECT_EQ(Text(dlg.m_pRatio), "0.100000");
  EXPECT_EQ(Text(dlg.m_pHeight), "200.000");
  dlg.m_pMaintainAspect->setChecked(false);
  dlg.m_pWidth->setText("5");
  EXPECT_EQ(Text(dlg.m_pHeight), "200.000");  // no longer tied
  // The pixel width still follows the width at 100 pixels per cm, although the height is no longer
  // tied to it.
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "500");
}

TEST(ExportMapDialog, BackgroundResolutionTakesTheGroupsPixels) {
  RegionDialog dlg;
  dlg.m_bNoBackground = 0;
  dlg.m_bUseBackgroundRes = 1;
  dlg.m_nGroups = 3;
  // A group's resolution is its pixel width over the paper width: 2000 / 40 = 50 and 8000 / 40 =
  // 200. The zero in the middle must not be selectable.
  dlg.m_GroupWidths = {2000, 0, 8000};
  dlg.m_GroupHeights = {1000, 0, 4000};
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_TRUE(dlg.m_pUseBackground->isChecked());
  EXPECT_TRUE(dlg.m_pResolution->isReadOnly());
  EXPECT_FALSE(dlg.m_pGroup->isHidden());
  EXPECT_TRUE(dlg.m_pGroup->isEnabled());
  ASSERT_EQ(dlg.m_pGroup->count(), 3);
  // 2000 pixels on 40 cm; a group without pixels shows 0.
  EXPECT_EQ(dlg.m_pGroup->itemText(0).toStdString(), "Group 1 at 50.000");
  EXPECT_EQ(dlg.m_pGroup->itemText(1).toStdString(), "Group 2 at 0.000");
  EXPECT_EQ(dlg.m_pGroup->itemText(2).toStdString(), "Group 3 at 200.000");
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "2000");
  EXPECT_EQ(Text(dlg.m_pResolution), "50.000");
  // A group without pixels moves the selection on to the next one with pixels.
  dlg.m_pGroup->setCurrentIndex(1);
  EXPECT_EQ(dlg.m_pGroup->currentIndex(), 2);
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "8000");
  EXPECT_EQ(Text(dlg.m_pPixelHeight), "4000");
  EXPECT_EQ(Text(dlg.m_pResolution), "200.000");
  EXPECT_DOUBLE_EQ(dlg.m_dAspectRatio, 2.0);
  // Pixels per inch: the list and the resolution follow the unit.
  dlg.m_pResUnits->setCurrentIndex(1);
  // 50 * 2.54 = 127. The entries get new texts for the unit, and rebuilding them must not lose the
  // chosen row.
  EXPECT_EQ(dlg.m_pGroup->itemText(0).toStdString(), "Group 1 at 127.000");
  EXPECT_EQ(Text(dlg.m_pResolution), "508.000");
  EXPECT_EQ(dlg.m_pGroup->currentIndex(), 2);  // the selection stays
  // Once unticked, the resolution field opens for typing and starts from the group's last value of
  // 508.
  dlg.m_pUseBackground->setChecked(false);
  EXPECT_FALSE(dlg.m_pGroup->isEnabled());
  EXPECT_FALSE(dlg.m_pResolution->isReadOnly());
  EXPECT_EQ(Text(dlg.m_pPixelWidth), "8000");  // 40 cm at 508 pixels an inch

  // The last group without pixels falls back to the nearest one before it.
  RegionDialog back;
  back.m_bNoBackground = 0;
  back.m_nGroups = 3;
  // The middle group has an aspect of 3 while the region has 2, which shows that the ratio is
  // taken from the group chosen as fallback.
  back.m_GroupWidths = {1000, 3000, 0};
  back.m_GroupHeights = {500, 1000, 0};
  ASSERT_TRUE(back.OnInitDialog());
  back.m_pGroup->setCurrentIndex(2);
  EXPECT_EQ(back.m_pGroup->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(back.m_dAspectRatio, 3.0);
}

TEST(ExportMapDialog, OkNeedsAFileNameAndAsksAboutVeryLargeImages) {
  plat::ScopedScriptedMessages messages;
  RegionDialog dlg;
  dlg.m_strCaption = "Export Layout";
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Export Layout");
  // Refused for the empty file name, before anything is stored or asked.
  dlg.OnOK();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Please specify an output file name.");
  EXPECT_EQ(dlg.GetWindow()->result(), 0);  // still open

  // A path longer than 260 characters is taken as it is.
  std::string longPath = "/tmp";
  while (longPath.size() < 400) longPath += "/folder-of-exported-maps";
  longPath += "/map.tif";
  dlg.m_pFileName->setText(QString::fromStdString(longPath));
  dlg.m_pResolution->setText("2000");  // 80000 x 40000 pixels
  // Drops the file name message, so the question about the size becomes entry 0.
  messages->Clear();
  // The answer has to be queued before OnOK, which shows the question during the call. No leaves
  // the dialog open.
  messages->QueueAnswer(plat::IdNo);
  dlg.OnOK();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The exported map will be 80000 x 40000 pixels.\n\nThis is very large (greater than "
            "64MB) and\nthe export may fail unless reduced in size.\n\nContinue?");
  EXPECT_EQ(messages->Messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  // The question comes up again on the second OK; the earlier No is not remembered.
  messages->QueueAnswer(plat::IdYes);
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.m_strFileName, longPath);
  EXPECT_EQ(dlg.m_nOutputWidth, 80000);
}

TEST(ExportMapDialog, FieldChecksKeepTheDialogOpen) {
  plat::ScopedScriptedMessages messages;
  RegionDialog dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  // A file name is given so that the single message can only be about the resolution.
  dlg.m_pFileName->setText("/tmp/x.png");
  // Just below the lower limit of 1.
  dlg.m_pResolution->setText("0.5");
  dlg.OnOK();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Please enter a number between 1 and 100000.");
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
}

TEST(ExportMapDialog, BrowseFillsTheNameAndRemembersTheFilter) {
  plat::ScopedScriptedFileChoice choice;
  RegionDialog dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  choice->QueueAnswer(std::string("/tmp/chosen.jpg"));
  dlg.OnBrowse();
  EXPECT_EQ(Text(dlg.m_pFileName), "/tmp/chosen.jpg");
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 3);  // the JPEG entry
  // An empty optional is a cancelled choice: the name entered before must stay.
  choice->QueueAnswer(std::nullopt);
  dlg.OnBrowse();
  EXPECT_EQ(Text(dlg.m_pFileName), "/tmp/chosen.jpg");
}

}  // namespace
