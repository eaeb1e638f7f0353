// The photomontage view's option dialogs as a user fills them: limits refused with the
// class library's message and the dialog kept open, defaults, masks, the Earth's
// curvature fields' enabling and the project's defaults, the colour groups and buttons,
// and the markers dialog's modes.
#include "photomontage/ui/dialogs/colourdialogph.h"
#include "photomontage/ui/dialogs/markerandidentdlg.h"
#include "photomontage/ui/dialogs/montageoptiondlgs.h"

#include "datadocs/project/qvproject.h"
#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "tests/photomontage/ui/dialogtyping.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDialog>
#include <QTimer>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The colour at the centre of a control in a grab of its dialog, 0x00BBGGRR.
uint32_t CentreColour(const plat::Dialog& dlg, const QImage& shot, int id) {
  // The grab covers the whole window, so the control's own centre is first mapped to window
  // coordinates. This needs one image pixel per widget unit. Red goes in the low byte: a pixel of
  // red 200, green 30, blue 90 gives 0x005A1EC8.
  QWidget* w = dlg.GetDlgItem(id);
  const QPoint c = w->mapTo(dlg.GetWindow(), w->rect().center());
  const QRgb p = shot.pixel(c);
  return static_cast<uint32_t>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

// The size is adjusted first so that the controls have their laid-out places when CentreColour
// maps into the image. The window is hidden again, and the returned image does not depend on it.
QImage Grab(plat::Dialog& dlg) {
  dlg.GetWindow()->adjustSize();
  dlg.GetWindow()->show();
  QImage shot = dlg.GetWindow()->grab().toImage();
  dlg.GetWindow()->hide();
  return shot;
}

}  // namespace

TEST(MontageOptionDialogs, LimitsAreRefusedAndTheDialogStaysOpen) {
  const std::string intMessage = "Please enter an integer between 0 and 100.";
  // Each case makes its own dialog, so nothing typed in one can affect the next. The values are
  // pairs of control number and text, and closes is the result expected from OK.
  struct Case {
    std::function<std::unique_ptr<plat::Dialog>()> make;
    std::vector<std::pair<int, std::string>> values;
    bool closes;
  } cases[] = {
      {[] { return std::make_unique<CQVLineWidthsDlg>(); }, {{4895, "101"}}, false},
      {[] { return std::make_unique<CQVLineWidthsDlg>(); }, {{4890, "0"}}, true},
      {[] { return std::make_unique<CQVPanAnimationDlg>(); }, {{3931, "0"}}, false},
      {[] { return std::make_unique<CQVPanAnimationDlg>(); }, {{3931, "100000"}}, true},
      {[] { return std::make_unique<CQVEarthCurvDlg>(); }, {{3221, "1999"}}, false},
      {[] { return std::make_unique<CQVEarthCurvDlg>(); }, {{3221, "10000"}}, true},
            // The coefficient takes a value only while refraction is included.
      {[] { return std::make_unique<CQVEarthCurvDlg>(); }, {{3223, "1"}, {3222, "0.6"}}, false},
      {[] { return std::make_unique<CQVEarthCurvDlg>(); }, {{3223, "1"}, {3222, "0.5"}}, true},
      {[] { return std::make_unique<CMarkerAndIdentDlg>(); }, {{3450, "31"}}, false},
      {[] { return std::make_unique<CMarkerAndIdentDlg>(); }, {{3439, "-20"}}, true},
  };
  for (const Case& c : cases) {
    // The message recorder is made anew for each case, so the count starts from nothing: a refusal
    // must give exactly one message, an accepted value none.
    plat::ScopedScriptedMessages msgs;
    auto dlg = c.make();
    dlg->OnInitDialog();
    const std::string what = ::testing::PrintToString(c.values);
    EXPECT_EQ(qvtest::TypeAndOk(*dlg, c.values), c.closes) << what;
    EXPECT_EQ(msgs->Texts().size(), c.closes ? 0u : 1u) << what;
  }
  plat::ScopedScriptedMessages msgs;
  CQVLineWidthsDlg widths;
  widths.OnInitDialog();
  // The table only counts messages; here the wording is compared too, on a different width field
  // from the one the table refuses.
  EXPECT_FALSE(qvtest::TypeAndOk(widths, {{4892, "101"}}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{intMessage}));
}

TEST(MontageOptionDialogs, LineWidthDefaultsAndBorderMasks) {
  plat::ScopedScriptedMessages msgs;
  CQVLineWidthsDlg widths;
  // Every width starts at 5, so the 2 and the 0 seen below can only have come from OnDefaults.
  widths.m_nWidths = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  widths.OnInitDialog();
  EXPECT_EQ(widths.GetDlgItemText(4898), "5");
  widths.OnDefaults();
  EXPECT_EQ(widths.GetDlgItemText(4892), "2");
  EXPECT_EQ(widths.GetDlgItemText(4890), "0");
  EXPECT_TRUE(qvtest::TypeAndOk(widths, {}));
  EXPECT_EQ(widths.m_nWidths, kDefaultLineWidths);

  CQVBordersDlg borders;
  // Each box is one bit of its mask. Wire mask 5 is 1 + 4, so the first and third boxes (4881,
  // 4883) are ticked and 4882 is not; photo mask 2 ticks the second of its group, 4885.
  borders.m_nWireMask = 5;
  borders.m_nPhotoMask = 2;
  borders.OnInitDialog();
  EXPECT_TRUE(borders.GetDlgButton(4881)->isChecked());
  EXPECT_FALSE(borders.GetDlgButton(4882)->isChecked());
  EXPECT_TRUE(borders.GetDlgButton(4883)->isChecked());
  EXPECT_TRUE(borders.GetDlgButton(4885)->isChecked());
  // OK with nothing typed must give back the same masks. Ticking 4882 then adds 2 to the wire
  // mask, 5 to 7, and ticking 4886 adds 4 to the photo mask, 2 to 6.
  EXPECT_TRUE(qvtest::TypeAndOk(borders, {}));
  EXPECT_EQ(borders.m_nWireMask, 5);
  EXPECT_EQ(borders.m_nPhotoMask, 2);
  EXPECT_TRUE(qvtest::TypeAndOk(borders, {{4882, "1"}, {4886, "1"}}));
  EXPECT_EQ(borders.m_nWireMask, 7);
  EXPECT_EQ(borders.m_nPhotoMask, 6);

  CLegendVisibleDlg legend;
  legend.m_bShowLegend = 1;
  legend.OnInitDialog();
  EXPECT_TRUE(qvtest::TypeAndOk(legend, {{6742, "1"}}));
  EXPECT_EQ(legend.m_bShowLegend, 1);
  EXPECT_EQ(legend.m_bShowAllLegends, 1);
}

TEST(MontageOptionDialogs, EarthCurvatureEnablingAndProjectDefaults) {
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  // The project's refraction and coefficient differ from those given to the dialog below, so the
  // values found after OnReset show that they were taken from the project.
  project.m_nEarthCurve = 1;
  project.m_nEarthRefract = 0;
  project.m_nEarthRadiusKM = 6000;
  project.m_dEarthRCoeff = 0.2;
  CQVEarthCurvDlg dlg(&project);
  dlg.m_bUseRefraction = 1;
  dlg.m_dRefractCoeff = 0.1;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetDlgItem(3222)->isEnabled());
  // Turning curvature off disables the refraction box and its coefficient as well as the radius,
  // although refraction itself was on.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(3220), "0"));
  EXPECT_FALSE(dlg.GetDlgItem(3221)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(3223)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(3222)->isEnabled());
  dlg.OnReset();
  EXPECT_TRUE(dlg.GetDlgItem(3221)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(3222)->isEnabled());  // the project's refraction is off
  EXPECT_EQ(dlg.GetDlgItemText(3221), "6000");
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(dlg.m_bUseCurvature, 1);
  EXPECT_EQ(dlg.m_bUseRefraction, 0);
  EXPECT_EQ(dlg.m_nRadiusKM, 6000);
  // The coefficient field is disabled at this point, yet the project's 0.2 still reaches the
  // member on OK.
  EXPECT_DOUBLE_EQ(dlg.m_dRefractCoeff, 0.2);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(MontageOptionDialogs, BlockExportNeedsAFileName) {
  plat::ScopedScriptedMessages msgs;
  CQVExportBlock dlg;
  dlg.OnInitDialog();
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {{6714, "1"}}));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Please specify a file name"}));
  // The same dialog goes on after the refusal, so the image type picked in the first attempt still
  // holds and only the name has to be typed.
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{6710, "anim.mva"}}));
  EXPECT_EQ(dlg.m_nImageType, 2);
  EXPECT_EQ(dlg.m_strFileName, "anim.mva");
}

TEST(MontageOptionDialogs, ColourGroupsAndTheButtonsShowTheViewColours) {
  plat::ScopedScriptedMessages msgs;
  CColourDialogPh dlg;
  ASSERT_EQ(dlg.m_nColours, 25);
  // Red rises by 10 per button, so all 25 colours differ and a button showing its neighbour's
  // colour is caught. All parts stay within a byte: the last has red 240 and green 39, and entry 7
  // is 70, 192, 3.
  for (int i = 0; i < 25; ++i)
    dlg.m_crColours[size_t(i)] = plat::Rgb(10 * i, 255 - 9 * i, (37 * i) % 256);
  dlg.OnInitDialog();
  const QImage shot = Grab(dlg);
  for (int i = 0; i < 25; ++i) {
    // CentreColour uses the control without a check, so a missing button has to stop the test
    // here.
    ASSERT_NE(dlg.GetDlgItem(2101 + i), nullptr) << i;
    EXPECT_EQ(CentreColour(dlg, shot, 2101 + i), dlg.m_crColours[size_t(i)]) << "button " << 2101 + i;
  }
  // Group 3 from 3 to 2 is refused with the focus on its first number; 0 to 0 is not used.
  EXPECT_FALSE(qvtest::TypeAndOk(dlg, {{3964, "3"}, {3965, "2"}}));
  EXPECT_EQ(msgs->Texts(),
            (std::vector<std::string>{"Start value must be equal to or less then end value"}));
  // The 3 typed before the refusal is still in its field, so only the end changes and the group
  // becomes 3 to 9. Fields 3964 and 3965 belong to index 2 of the arrays.
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {{3965, "9"}, {3968, "1"}}));
  EXPECT_EQ(dlg.m_nFirst[2], 3);
  EXPECT_EQ(dlg.m_nLast[2], 9);
  EXPECT_EQ(dlg.m_nFirst[0], 0);
  EXPECT_EQ(dlg.m_bUseGroups, 1);
}

TEST(MontageOptionDialogs, MarkerModesRestoreTheEndBaseAndRelabel) {
  plat::ScopedScriptedMessages msgs;
  CMarkerAndIdentDlg dlg;
  // An end base of 0 is the radius, button 3429, and 1 is the view height, button 3430. Umbrellas
  // force the second, so starting from 0 lets the test see whether the first is restored.
  dlg.m_Modes.endBase = 0;
  dlg.m_crBack = plat::Rgb(200, 30, 90);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(3448), "Draw main wind farm with umbrellas :");
  EXPECT_EQ(dlg.GetDlgItemText(3431), "End point from hub height (% of radius):");
  const QImage shot = Grab(dlg);
  EXPECT_EQ(CentreColour(dlg, shot, 3442), dlg.m_crBack);

  // The caption of 3448 names the mode not in use, so it changes to markers once umbrellas are
  // chosen.
  dlg.GetDlgButton(3436)->click();  // umbrellas
  EXPECT_EQ(dlg.GetDlgItemText(3448), "Draw main wind farm with markers :");
  EXPECT_EQ(dlg.GetDlgItemText(3431), "Location below top of view (% of view height):");
  EXPECT_TRUE(dlg.GetDlgButton(3430)->isChecked());
  EXPECT_TRUE(dlg.GetDlgItem(3434)->isHidden());
  EXPECT_FALSE(dlg.GetDlgItem(3439)->isHidden());
  dlg.GetDlgButton(3435)->click();  // markers again: the radius base is back
  EXPECT_TRUE(dlg.GetDlgButton(3429)->isChecked());
  EXPECT_TRUE(dlg.GetDlgItem(3439)->isHidden());
  dlg.GetDlgButton(3433)->click();
  EXPECT_EQ(dlg.GetDlgItemText(3434), "Start point below top of view (% of view height):");
  // After the trip through umbrellas and back, OK must store the original type and end base; only
  // the start base differs, through the click on 3433.
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(dlg.m_Modes.type, 0);
  EXPECT_EQ(dlg.m_Modes.endBase, 0);
  EXPECT_EQ(dlg.m_Modes.startBase, 1);
  EXPECT_EQ(dlg.m_crBack, plat::Rgb(200, 30, 90));

  // Opened with umbrellas: the end base is the view height whatever was supplied.
  CMarkerAndIdentDlg umbrellas;
  umbrellas.m_Modes.type = 1;
  umbrellas.m_Modes.endBase = 0;
  umbrellas.OnInitDialog();
  EXPECT_TRUE(umbrellas.GetDlgButton(3430)->isChecked());
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

// The identifier font is kept in tenths of a millimetre: the font chooser shows it at its
// size on the screen, and the size chosen there comes back in tenths of a millimetre with
// the record's precisions and the colour kept.
TEST(MontageOptionDialogs, TheIdentifierFontIsChosenAtScreenSizeAndKeptInTenthsOfAMillimetre) {
  CMarkerAndIdentDlg dlg;
  // The height of -40 stands for 4 mm. The three precision fields have different values, so one
  // that is reset or swapped with another shows up afterwards.
  dlg.m_IdentFont.lfHeight = -40, dlg.m_IdentFont.lfWeight = 700, dlg.m_IdentFont.lfFaceName = "Arial";
  dlg.m_IdentFont.lfOutPrecision = 3, dlg.m_IdentFont.lfClipPrecision = 4, dlg.m_IdentFont.lfQuality = 5;
  dlg.m_crIdentColour = 0x00336699;
  dlg.OnInitDialog();
  double shownPoints = 0;
  bool answered = false;
  // OnFont does not return until its modal dialog closes, so the answer is queued beforehand and
  // runs inside that dialog's own event loop.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // findChild looks only below the modal window, so the case where the modal window is itself
    // the font chooser is tried separately.
    auto* part = modal ? modal->findChild<QFontDialog*>() : nullptr;
    if (!part && modal) part = qobject_cast<QFontDialog*>(modal);
    // Without a chooser the modal window is closed so that OnFont can return; answered stays false
    // and the assertion after the call reports it.
    if (!part) {
      if (modal) modal->close();
      return;
    }
    shownPoints = part->currentFont().pointSizeF();
    // Changing a copy of the current font alters the size alone, which is why the weight of 700
    // must come back.
    QFont f = part->currentFont();
    f.setPointSize(18);
    part->setCurrentFont(f);
    answered = true;
    if (auto* box = qobject_cast<QDialog*>(modal)) box->accept();
  });
  dlg.OnFont();
  ASSERT_TRUE(answered);
  // 40 / 254 * 72 is about 11.3 points; the tolerance leaves room for rounding to a screen size.
  // The other way, 18 points is 63.5 tenths of a millimetre, kept negative as the height was
  // supplied.
  EXPECT_NEAR(shownPoints, 40 / 254.0 * 72, 0.8);  // 4 mm in points
  EXPECT_NEAR(dlg.m_IdentFont.lfHeight, -18 / 72.0 * 254, 1.0);  // 18 points in tenths of a mm
  EXPECT_EQ(dlg.m_IdentFont.lfWeight, 700);
  EXPECT_EQ(dlg.m_IdentFont.lfOutPrecision, 3);
  EXPECT_EQ(dlg.m_IdentFont.lfClipPrecision, 4);
  EXPECT_EQ(dlg.m_IdentFont.lfQuality, 5);
  EXPECT_EQ(dlg.m_crIdentColour, 0x00336699u);
  // Cancel leaves the font alone.
  const plat::LogFont kept = dlg.m_IdentFont;
  // The copy was taken after the first choice, so cancelling must keep the 18 point font and not
  // bring back the original height of -40.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget())
      if (auto* box = qobject_cast<QDialog*>(modal)) box->reject();
  });
  dlg.OnFont();
  EXPECT_EQ(dlg.m_IdentFont, kept);
}
