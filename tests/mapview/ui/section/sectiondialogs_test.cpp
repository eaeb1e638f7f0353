/*
 * Drives the end points and options dialogs without showing them: OnInitDialog fills the controls,
 * the tests change controls or members, and the handlers are called directly. Values move between
 * controls and members through UpdateData, true reading the controls and false writing them. Range
 * errors arrive as message texts that a scripted message object collects. The defaults test also
 * goes through the LANDSECTION profile section, which it clears before and after.
 */
#include "mapview/ui/section/sectionoptionsdlg.h"
#include "mapview/ui/section/sectionpointsdlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "mapview/ui/section/qvfont.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/mapview/ui/section/sectionfixture.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using qvdlg::CSectionOptionsDlg;
using qvdlg::CSectionPointsDlg;

TEST(SectionPointsDialog, SetToMousePointsOnlyInMouseModeAndTheHeightsStay) {
  qvtest::ClearSectionProfile();
  qvdlg::CSectionDlg owner(nullptr);
  owner.m_nX1 = 11;
  owner.m_nY1 = 22;
  owner.m_nX2 = 33;
  owner.m_nY2 = 44;
  // Mode 0 takes the end points from the mouse and mode 1 uses fixed ones, so the button is
  // enabled for 0 alone.
  for (const int32_t mode : {0, 1}) {
    owner.m_nPointsMode = mode;
    CSectionPointsDlg dlg(&owner);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.m_pSetToMouse->isEnabled(), mode == 0);
  }
  // The loop left the owner in mode 1. The handler is called directly here, so the disabled button
  // does not matter.
  CSectionPointsDlg dlg(&owner);
  dlg.m_dHeight1 = 5;
  ASSERT_TRUE(dlg.OnInitDialog());
  // The text is in the control but not yet in m_dHeight2. The handler has to read the fields
  // before it rewrites them, or this height would be lost.
  dlg.m_pH2->setText("7.5");
  dlg.OnSetToMousePoints();
  EXPECT_EQ(dlg.m_nX1, 11);
  EXPECT_EQ(dlg.m_nY2, 44);
  EXPECT_DOUBLE_EQ(dlg.m_dHeight1, 5.0);
  EXPECT_DOUBLE_EQ(dlg.m_dHeight2, 7.5);  // taken from its field first
  EXPECT_EQ(dlg.m_pX2->text().toStdString(), "33");
}

TEST(SectionPointsDialog, OutOfRangeEntriesKeepTheDialogOpen) {
  plat::ScopedScriptedMessages messages;
  CSectionPointsDlg dlg(nullptr);
  ASSERT_TRUE(dlg.OnInitDialog());
  // Each text lies just outside its range: one above the upper limit, one below zero, and half a
  // metre above the height limit.
  struct Case {
    QLineEdit* field;
    const char* text;
    const char* message;
  } cases[] = {
      {dlg.m_pX1, "10000001", "Please enter an integer between 0 and 10000000."},
      {dlg.m_pY2, "-1", "Please enter an integer between 0 and 10000000."},
      {dlg.m_pH1, "100000.5", "Please enter a number between 0 and 100000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dlg.m_nX1 = dlg.m_nY2 = 0;  // a refused entry was still stored
    dlg.m_dHeight1 = 0;
    // Initialising again writes the cleared members back into the controls. Without it the
    // previous case's bad text would still be there and would be refused as well.
    ASSERT_TRUE(dlg.OnInitDialog());
    c.field->setText(c.text);
    messages->Clear();
    EXPECT_FALSE(dlg.UpdateData(true));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], c.message);
  }
}

TEST(SectionOptionsDialog, StyleAndWidthCombosMapTheirEntries) {
  CSectionOptionsDlg dlg;
  // Line n is edited by the combos at index n - 1, while the change handlers take the line number
  // itself. So m_pStyle[0] shows m_Lines[1].
  dlg.m_Settings.m_Lines[1].type = 1;    // dash
  dlg.m_Settings.m_Lines[2].width = 12;  // beyond the listed widths
  dlg.m_Settings.m_Lines[3].width = 0;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_pStyle[0]->count(), 5);
  EXPECT_EQ(dlg.m_pWidth[0]->count(), 9);
  EXPECT_EQ(dlg.m_pWidth[0]->CodeAt(8), 9);  // " Custom "
  // The entry order is not the style code order: code 1 sits at index 2 and code 2 at index 1. An
  // index must be translated before it is stored.
  EXPECT_EQ(dlg.m_pStyle[0]->currentIndex(), 2);
  // Widths 12 and 0 have no entry of their own, so both lines show the custom entry at index 8.
  EXPECT_EQ(dlg.m_pWidth[1]->currentIndex(), 8);
  EXPECT_EQ(dlg.m_pWidth[2]->currentIndex(), 8);
  EXPECT_EQ(dlg.m_pWidth[0]->currentIndex(), 0);

  // The second entry is dot (style 2); the fifth width entry is 5.
  dlg.m_pStyle[1]->setCurrentIndex(1);
  dlg.OnSelchangeStyle(2);
  EXPECT_EQ(dlg.m_Settings.m_Lines[2].type, 2);
  dlg.m_pWidth[2]->setCurrentIndex(4);
  dlg.OnSelchangeWidth(3);
  EXPECT_EQ(dlg.m_Settings.m_Lines[3].width, 5);

  // The custom entry asks for the width, starting from the present one.
  qvtest::WhenModal([](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Line Width");
    auto* edit = w->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "12");
    edit->setText("20");
    qobject_cast<QDialog*>(w)->accept();
  });
  dlg.m_pWidth[1]->setCurrentIndex(8);
  dlg.OnSelchangeWidth(2);
  EXPECT_EQ(dlg.m_Settings.m_Lines[2].width, 20);
  // The combo still stands on the custom entry, so the handler asks again; cancelling must leave
  // the 20 just entered.
  qvtest::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  dlg.OnSelchangeWidth(2);
  EXPECT_EQ(dlg.m_Settings.m_Lines[2].width, 20);
}

TEST(SectionOptionsDialog, CurvatureControlsAreEnabledByTheirSwitches) {
  // The radius and the refraction box follow the curvature switch. The two methods need curvature
  // and refraction together, and then method 0 opens the factor and method 1 the coefficient. In
  // the first row refraction is on, yet everything is disabled because curvature is off.
  struct Case {
    int32_t curve, refract, method;
    bool radius, refractBox, methods, factor, coeff;
  } cases[] = {
      {0, 1, 0, false, false, false, false, false},
      {1, 0, 0, true, true, false, false, false},
      {1, 1, 0, true, true, true, true, false},
      {1, 1, 1, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.curve << c.refract << c.method);
    CSectionOptionsDlg dlg;
    dlg.m_Settings.m_bEarthCurve = c.curve;
    dlg.m_Settings.m_bEarthRefract = c.refract;
    dlg.m_Settings.m_nEarthRMethod = c.method;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.m_pEarthRadius->isEnabled(), c.radius);
    EXPECT_EQ(dlg.m_pEarthRefract->isEnabled(), c.refractBox);
    EXPECT_EQ(dlg.m_pRMethod[0]->isEnabled(), c.methods);
    EXPECT_EQ(dlg.m_pRMethod[1]->isEnabled(), c.methods);
    EXPECT_EQ(dlg.m_pRFactor->isEnabled(), c.factor);
    EXPECT_EQ(dlg.m_pRCoeff->isEnabled(), c.coeff);
  }
  // Clicking the switches follows them.
  CSectionOptionsDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  // A fresh dialog has curvature on and refraction off, so this click turns refraction on and the
  // later click on the curvature box turns curvature off.
  dlg.m_pEarthRefract->click();
  EXPECT_EQ(dlg.m_Settings.m_bEarthRefract, 1);
  EXPECT_TRUE(dlg.m_pRFactor->isEnabled());
  dlg.m_pRMethod[1]->click();
  EXPECT_EQ(dlg.m_Settings.m_nEarthRMethod, 1);
  EXPECT_TRUE(dlg.m_pRCoeff->isEnabled());
  EXPECT_FALSE(dlg.m_pRFactor->isEnabled());
  dlg.m_pEarthCurve->click();
  EXPECT_EQ(dlg.m_Settings.m_bEarthCurve, 0);
  EXPECT_FALSE(dlg.m_pRCoeff->isEnabled());
  EXPECT_FALSE(dlg.m_pEarthRadius->isEnabled());
}

TEST(SectionOptionsDialog, DefaultsAreStoredReadBackAndReset) {
  qvtest::ClearSectionProfile();
  qvmfc::CQVFont title, label;
  // Both fonts are set to 80 pixels per inch because the two resets differ: factory values use the
  // screen's resolution, stored values the resolution of the given fonts.
  title.m_nPixPerInch = label.m_nPixPerInch = 80;
  title.ApplyStyle();
  label.ApplyStyle();
  CSectionOptionsDlg dlg;
  dlg.m_pTitleFont = &title;
  dlg.m_pLabelFont = &label;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_TitleLogFont, *title.GetFont());
  EXPECT_EQ(dlg.m_nLabelSize, 10);

  // "Set as defaults" takes what the controls show.
  dlg.m_pHeightZero->setText("250");
  // The factor is stored with four decimals, so 1.33333 becomes "1.3333" and the later reset reads
  // 1.3333.
  dlg.m_pRFactor->setText("1.33333");
  dlg.m_pColour[0]->m_crColour = 0x00ABCDEF;
  dlg.m_crLabel = 0x0000FF;
  dlg.m_nLabelSize = 14;
  // Reads the controls first, so the height and factor typed above reach the profile although no
  // member was set for them.
  dlg.OnSetAsDefaults();
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "HeightZero", 0), 250);
  EXPECT_EQ(plat::GetProfileString("LANDSECTION", "EarthRFactor"), "1.3333");
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "LineColour1", 0), 0x00ABCDEF);
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "LabelSize", 0), 14);
  EXPECT_EQ(plat::GetProfileInt("LANDSECTION", "LabelColour", 0), 0xFF);
  EXPECT_FALSE(plat::GetProfileString("LANDSECTION", "TitleFont").empty());

  // Factory values, then the stored ones again (font heights at the fonts' resolution).
  dlg.OnResetQuorvaneDefaults();
  // Comparing the whole structure with a fresh one also covers the settings that are not checked
  // one by one.
  EXPECT_EQ(dlg.m_Settings, CSectionSettings{});
  EXPECT_EQ(dlg.m_pHeightZero->text().toStdString(), "0");
  EXPECT_EQ(dlg.m_pColour[0]->m_crColour, 0xFF0000u);
  EXPECT_EQ(dlg.m_nTitleSize, 12);
  EXPECT_EQ(dlg.m_nLabelSize, 10);
  EXPECT_EQ(dlg.m_crLabel, 0u);
  EXPECT_EQ(dlg.m_TitleLogFont.lfWeight, 700);
  EXPECT_EQ(dlg.m_TitleLogFont.lfHeight, -plat::MulDiv(12, qvmfc::ScreenPixelsPerInchY(), 72));
  EXPECT_EQ(dlg.m_LabelLogFont.lfWeight, 400);
  dlg.OnResetPresentDefaults();
  EXPECT_EQ(dlg.m_Settings.m_nHeightZero, 250);
  EXPECT_DOUBLE_EQ(dlg.m_Settings.m_dEarthRFactor, 1.3333);
  EXPECT_EQ(dlg.m_pColour[0]->m_crColour, 0x00ABCDEFu);
  EXPECT_EQ(dlg.m_nLabelSize, 14);
  EXPECT_EQ(dlg.m_crLabel, 0xFFu);
  // 14 points at 80 pixels per inch: 1120 / 72 rounds to 16, so the height is -16.
  EXPECT_EQ(dlg.m_LabelLogFont.lfHeight, -plat::MulDiv(14, 80, 72));
  EXPECT_EQ(dlg.m_pHeightZero->text().toStdString(), "250");
  // Removes the stored values, so that a later test constructing a section window does not start
  // from a false zero of 250.
  qvtest::ClearSectionProfile();
}

TEST(SectionOptionsDialog, CurvatureFromTheProjectAndRefusedValues) {
  plat::ScopedScriptedMessages messages;
  CSectionOptionsDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.OnResetFromProject();  // no project: nothing
  EXPECT_EQ(dlg.m_Settings.m_nEarthRMethod, 0);

  CQVProject project;
  project.m_nEarthCurve = 1;
  project.m_nEarthRefract = 1;
  project.m_dEarthRCoeff = 0.13;
  project.m_nEarthRadiusKM = 6400;
  dlg.m_pProject = &project;
  dlg.OnResetFromProject();
  // The method was 0 just above; taking the project's values switches it to 1, which is why the
  // coefficient field is enabled below.
  EXPECT_EQ(dlg.m_Settings.m_nEarthRMethod, 1);
  EXPECT_EQ(dlg.m_Settings.m_bEarthRefract, 1);
  EXPECT_DOUBLE_EQ(dlg.m_Settings.m_dEarthRCoeff, 0.13);
  EXPECT_EQ(dlg.m_pEarthRadius->text().toStdString(), "6400");
  EXPECT_TRUE(dlg.m_pRCoeff->isEnabled());

  // One character over the limit. The string must outlive the cases, which keep a pointer into it.
  const std::string longTitle(261, 'x');
  struct Case {
    QLineEdit* field;
    const char* text;
    const char* message;
  } cases[] = {
      {dlg.m_pEarthRadius, "1", "Please enter an integer between 2 and 10000."},
      {dlg.m_pRCoeff, "0.5", "Please enter a number between 0 and 0.499."},
      {dlg.m_pRFactor, "0.05", "Please enter a number between 0.1 and 10."},
      {dlg.m_pHeightZero, "100001", "Please enter an integer between 0 and 100000."},
      {dlg.m_pTitle, longTitle.c_str(), "Please enter no more than 260 characters."},
  };
  // Taken after the project's values are in, so each case starts from settings that pass every
  // range check.
  const CSectionSettings valid = dlg.m_Settings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    dlg.m_Settings = valid;  // a refused entry was still stored
    // Rewrites the controls from the restored settings, so the previous bad text is gone and OnOK
    // meets one bad field and gives one message.
    dlg.UpdateData(false);
    c.field->setText(c.text);
    messages->Clear();
    dlg.OnOK();
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], c.message);
  }
}

}  // namespace
