/*
 * Runs the feature dialog modally and drives it from zero-delay timers, because DoModal blocks
 * until the dialog is closed. A test fills the public fields, queues a lambda that reads or
 * operates the widgets and ends the dialog, then checks what came back in those same fields. The
 * fields are thus both input and output: feature code, fill type, packed line style and colours.
 * Entry 0 of either box is "Custom", which opens a nested style dialog when activated, and those
 * tests need a second handler waiting for the nested window.
 */
#include "mapview/ui/dialogs/qvfeaturedlg.h"

#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/areatypecombobox.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The defaults are values the checks would reject, so a snapshot that was never taken shows up.
// For example, currentIndex() gives -1 for no selection but never -2, and useForAllShown starts as
// true although the table test expects false.
struct Opened {
  int32_t kind = -1;
  int lineEntry = -2, regionEntry = -2;
  bool lineEnabled = false, regionEnabled = false, lineBoxEnabled = false, regionBoxEnabled = false;
  bool useForAllShown = true;
  std::string regionText, lineText;
};

// Opens the dialog, notes what it shows and cancels.
Opened Open(qvdlg::CQVFeatureDlg& dlg) {
  Opened o;
  // Queued before DoModal, the lambda first runs inside the dialog's own event loop, when the
  // widgets are set up and shown. Capturing by reference is fine because DoModal returns before
  // the locals go away.
  QTimer::singleShot(0, [&] {
    o.kind = dlg.m_pRegionButton->isChecked() ? 1 : dlg.m_pLineButton->isChecked() ? 0 : -1;
    o.lineEntry = dlg.m_pLineCombo->currentIndex();
    o.regionEntry = dlg.m_pRegionCombo->currentIndex();
    o.lineText = dlg.m_pLineCombo->currentText().toStdString();
    o.regionText = dlg.m_pRegionCombo->currentText().toStdString();
    o.lineEnabled = dlg.m_pLineButton->isEnabled();
    o.regionEnabled = dlg.m_pRegionButton->isEnabled();
    o.lineBoxEnabled = dlg.m_pLineCombo->isEnabled();
    o.regionBoxEnabled = dlg.m_pRegionCombo->isEnabled();
    // isVisible() is true only while the window itself is shown, so this must be read before
    // reject() hides the dialog.
    o.useForAllShown = dlg.m_pUseForAll->isVisible();
    dlg.GetWindow()->reject();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  return o;
}

// Checks which radio button and which box entry a stored style leads to. The box of the kind not
// chosen has no selection (-1) and is disabled. A kind that is not allowed has its radio button
// disabled too.
TEST(QVFeatureDlg, OpensOnTheKindAndEntryOfTheCode) {
  struct Case {
    int32_t code, fill, packed, allowed;
    int32_t kind;
    int lineEntry, regionEntry;
  };
  // A code with a matching entry selects it, so 2000 gives region entry 3. Without a match the
  // entry is 0, as for region code 100. Where code is 0, fill decides the kind: 0 gives a line and
  // 1 a region. An allowed value of 3 or 4 overrides the kind, and the style then becomes a custom
  // one.
  const Case cases[] = {
      {2000, 1, 0, 1, 1, -1, 3},  // "Water"
      {20, 0, 1, 1, 0, 10, -1},   // "River"
      {11, 0, 1, 1, 0, 1, -1},    // "Motorway"
      {2200, 1, 0, 1, 1, -1, 5},  // "Mud"
      {1100, 1, 0, 1, 1, -1, 1},  // "Urban"
      {100, 1, 0, 1, 1, -1, 0},   // no built-in region: "Custom"
      {0, 0, 773, 1, 0, 0, -1},   // a custom line
      {0, 1, 0, 1, 1, -1, 0},     // a custom region
      {15, 0, 1, 3, 1, -1, 0},    // regions only: a line becomes a custom region
      {1200, 1, 0, 4, 0, 0, -1},  // lines only: a region becomes a custom line
  };
  for (const Case& c : cases) {
    qvdlg::CQVFeatureDlg dlg;
    dlg.m_nFeatureCode = c.code;
    dlg.m_nFillType = c.fill;
    dlg.m_nPackedStyle = c.packed;
    dlg.m_nAllowedKinds = c.allowed;
    const Opened o = Open(dlg);
    EXPECT_EQ(o.kind, c.kind) << c.code;
    EXPECT_EQ(o.lineEntry, c.lineEntry) << c.code;
    EXPECT_EQ(o.regionEntry, c.regionEntry) << c.code;
    EXPECT_EQ(o.lineBoxEnabled, c.kind == 0) << c.code;
    EXPECT_EQ(o.regionBoxEnabled, c.kind == 1) << c.code;
    EXPECT_EQ(o.lineEnabled, c.allowed != 3) << c.code;
    EXPECT_EQ(o.regionEnabled, c.allowed != 4) << c.code;
    EXPECT_FALSE(o.useForAllShown);
    // The change of kind is written to the fields on opening and outlives the cancel: code 15 with
    // fill 0 has become code 0 with fill 257 here, although Open rejected the dialog.
    if (c.allowed == 3) {
      EXPECT_EQ(dlg.m_nFillType, 257);
      EXPECT_EQ(dlg.m_nFeatureCode, 0);
    }
    if (c.allowed == 4) {
      EXPECT_EQ(dlg.m_nFillType, 0);
    }
  }
  // The table compares indices only. These two dialogs tie them to the visible names, with nothing
  // but the code set for the style.
  qvdlg::CQVFeatureDlg water;
  water.m_nFeatureCode = 2000;
  water.m_nShowUseForAll = 1;
  const Opened o = Open(water);
  EXPECT_EQ(o.regionText, "Water");
  EXPECT_TRUE(o.useForAllShown);
  qvdlg::CQVFeatureDlg river;
  river.m_nFeatureCode = 20;
  EXPECT_EQ(Open(river).lineText, "River");
}

// Round trips of custom styles: OK is pressed without touching a widget, so each dialog must
// unpack the style on opening and pack the same one again on closing.
TEST(QVFeatureDlg, CustomStylesUnpackAndPack) {
  // Width 3 and type 2 pack to ((3 * 128 + 2) << 1) | 1 = 773.
  EXPECT_EQ(qvdlg::CQVFeatureDlg::PackStyle(3, 2), 773);
  qvdlg::CQVFeatureDlg line;
  line.m_nFeatureCode = 0;
  line.m_nFillType = 0;
  // Unpacking reverses the sum: 773 >> 1 is 386, and 386 / 128 gives width 3 with remainder 2, the
  // type. Colour travels separately in m_crStyleColour.
  line.m_nPackedStyle = 773;
  line.m_crStyleColour = plat::Rgb(9, 8, 7);
  QTimer::singleShot(0, [&] { line.GetWindow()->accept(); });
  EXPECT_EQ(line.DoModal(), plat::IdOk);
  EXPECT_EQ(line.m_nLineWidth, 3);
  EXPECT_EQ(line.m_nLineType, 2);
  EXPECT_EQ(line.m_crLineColour, plat::Rgb(9, 8, 7));
  EXPECT_EQ(line.m_nPackedStyle, 773);
  EXPECT_EQ(line.m_crStyleColour, plat::Rgb(9, 8, 7));
  EXPECT_EQ(line.m_nFeatureCode, 0);
  EXPECT_EQ(line.m_nSelection, 0);

  // A custom region without outline keeps its fill and stores no line.
  qvdlg::CQVFeatureDlg region;
  region.m_nFillType = 514;
  region.m_crFillColour = plat::Rgb(0, 0, 255);
  // A packed style of 0 means no outline. A drawn one has its lowest bit set, so even width 0 and
  // type 0 would pack to 1 and stay distinct from this.
  region.m_nPackedStyle = 0;
  QTimer::singleShot(0, [&] { region.GetWindow()->accept(); });
  EXPECT_EQ(region.DoModal(), plat::IdOk);
  EXPECT_EQ(region.m_nOutlineDrawn, 0);
  EXPECT_EQ(region.m_nPackedStyle, 0);
  EXPECT_EQ(region.m_nFillType, 514);
  EXPECT_EQ(region.m_crFillColour, plat::Rgb(0, 0, 255));

  // With an outline: on, and packed again from its width and type.
  qvdlg::CQVFeatureDlg outlined;
  outlined.m_nFillType = 1;
  outlined.m_nPackedStyle = qvdlg::CQVFeatureDlg::PackStyle(4, 1);
  outlined.m_crStyleColour = plat::Rgb(1, 1, 1);
  QTimer::singleShot(0, [&] { outlined.GetWindow()->accept(); });
  EXPECT_EQ(outlined.DoModal(), plat::IdOk);
  EXPECT_EQ(outlined.m_nOutlineDrawn, 1);
  EXPECT_EQ(outlined.m_nOutlineWidth, 4);
  EXPECT_EQ(outlined.m_nOutlineType, 1);
  // Written out instead of calling PackStyle, so that this check does not lean on the function
  // that made the input: 4 * 128 + 1 is 513, and 513 * 2 + 1 is 1027.
  EXPECT_EQ(outlined.m_nPackedStyle, (((4 * 128) + 1) << 1) | 1);
  EXPECT_EQ(outlined.m_crStyleColour, plat::Rgb(1, 1, 1));
}

// OK with no entry chosen in the box of the checked kind must show a message and keep the dialog
// open. With a built-in entry it must replace leftovers of a custom style with fixed values.
TEST(QVFeatureDlg, OkWithBuiltInTypesAndWithNothingChosen) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CQVFeatureDlg dlg;
  dlg.m_nFeatureCode = 5;  // no line entry: nothing chosen
  // A colour other than 0, so that its reset to 0 by a built-in region can be seen.
  dlg.m_crFillColour = plat::Rgb(4, 4, 4);
  bool openAfterLine = false, openAfterRegion = false;
  // One lambda presses OK three times: without a line type, without a region type, and with a
  // valid region. Only the last closes the dialog. Visibility is read straight after each refused
  // accept(), since later it would no longer tell them apart.
  QTimer::singleShot(0, [&] {
    dlg.GetWindow()->accept();
    openAfterLine = dlg.GetWindow()->isVisible();
    dlg.m_pRegionButton->click();
    dlg.GetWindow()->accept();
    openAfterRegion = dlg.GetWindow()->isVisible();
    dlg.m_pRegionCombo->setCurrentIndex(2);  // "Woodland"
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_TRUE(openAfterLine);
  EXPECT_TRUE(openAfterRegion);
  ASSERT_EQ(messages->Messages().size(), 2u);
  EXPECT_EQ(messages->Messages()[0].text, "Please select a line type");
  EXPECT_EQ(messages->Messages()[1].text, "Please select a region type");
  // "Woodland" is entry 2 with code 1200. A built-in region stores fill type 1, no outline and
  // colour 0, and m_nSelection keeps the index in the box.
  EXPECT_EQ(dlg.m_nFeatureCode, 1200);
  EXPECT_EQ(dlg.m_nPackedStyle, 0);
  EXPECT_EQ(dlg.m_nFillType, 1);
  EXPECT_EQ(dlg.m_crFillColour, 0u);
  EXPECT_EQ(dlg.m_nSelection, 2);

  qvdlg::CQVFeatureDlg track;
  track.m_nFeatureCode = 2000;
  track.m_nShowUseForAll = 1;
  QTimer::singleShot(0, [&] {
    // The dialog opens on the region "Water", so the kind has to be switched first: OK looks at
    // the box that belongs to the checked button.
    track.m_pLineButton->click();
    track.m_pLineCombo->setCurrentIndex(5);  // "Track"
    track.m_pUseForAll->setChecked(true);
    track.GetWindow()->accept();
  });
  EXPECT_EQ(track.DoModal(), plat::IdOk);
  EXPECT_EQ(track.m_nFeatureCode, 15);
  // A built-in line packs as width 0 and type 0, ((0 * 128 + 0) << 1) | 1 = 1, so it still differs
  // from 0, which stands for no line.
  EXPECT_EQ(track.m_nPackedStyle, 1);
  EXPECT_EQ(track.m_crStyleColour, 0u);
  EXPECT_EQ(track.m_nFillType, 0);
  EXPECT_EQ(track.m_nUseForAll, 1);
  EXPECT_EQ(track.m_nKind, qvdlg::CQVFeatureDlg::kindLine);
}

// "Custom" opens the line style dialog on the custom line (its style list showing the
// dotted sample); its OK brings the style back, its Cancel leaves it.
TEST(QVFeatureDlg, CustomLineThroughTheStyleDialog) {
  qvdlg::CQVFeatureDlg dlg;
  dlg.m_nFillType = 0;
  dlg.m_nPackedStyle = qvdlg::CQVFeatureDlg::PackStyle(2, 2);  // dot, 2 points
  QImage sample;
  std::string caption;
  QTimer::singleShot(0, [&] {
    // Cancelled: nothing changes.
    qvtest::WhenModal([](QWidget* w) {
      auto* type = w->findChild<qvdlg::CLineTypeComboBox*>();
      // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
      // so the signal is emitted by hand. The change to type 0 must then be dropped by reject(),
      // leaving type 2.
      type->setCurrentIndex(0);
      emit type->activated(0);
      static_cast<QDialog*>(w)->reject();
    });
    // Emitting the signal runs the nested dialog and returns once that is closed. The handler
    // therefore has to be registered beforehand, and the result can be checked on the next line.
    emit dlg.m_pLineCombo->activated(0);
    EXPECT_EQ(dlg.m_nLineType, 2);
    qvtest::WhenModal([&](QWidget* w) {
      caption = w->windowTitle().toStdString();
      auto* type = w->findChild<qvdlg::CLineTypeComboBox*>();
      // Grabbed before the selection moves on to entry 3, while the closed box still paints the
      // dotted sample of type 2.
      sample = type->grab().toImage();
      type->setCurrentIndex(3);
      emit type->activated(3);  // dash-dot
      w->findChild<CColourBtn*>()->m_crColour = plat::Rgb(0, 90, 0);
      static_cast<QDialog*>(w)->accept();
    });
    emit dlg.m_pLineCombo->activated(0);
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(caption, "Line Attributes");
  EXPECT_EQ(dlg.m_nLineType, 3);
  // The width of 2 was not touched in the nested dialog and must survive: the style goes from (2 *
  // 128 + 2) * 2 + 1 = 517 to 519.
  EXPECT_EQ(dlg.m_nPackedStyle, qvdlg::CQVFeatureDlg::PackStyle(2, 3));
  EXPECT_EQ(dlg.m_crStyleColour, plat::Rgb(0, 90, 0));
  // The dotted sample: black runs of 3 pixels, none longer.
  ASSERT_FALSE(sample.isNull());
  int longest = 0, runsOfThree = 0;
  for (int y = 0; y < sample.height(); ++y) {
    int run = 0;
    // Goes one step past the last column so that a run touching the right edge is also closed and
    // counted. The width test comes first and keeps pixel() from being called outside the image.
    for (int x = 0; x <= sample.width(); ++x) {
      if (x < sample.width() && sample.pixel(x, y) == qRgb(0, 0, 0)) {
        ++run;
        continue;
      }
      longest = std::max(longest, run);
      runsOfThree += run == 3;
      run = 0;
    }
  }
  EXPECT_EQ(longest, 3);
  EXPECT_GE(runsOfThree, 10);
}

TEST(QVFeatureDlg, CustomRegionThroughTheAreaDialog) {
  qvdlg::CQVFeatureDlg dlg;
  // A fill type other than 0 makes this a region, and the code is left at its default. The nested
  // dialog must open on this fill and hand it back unchanged while the border is switched on.
  dlg.m_nFillType = 512;
  dlg.m_crFillColour = plat::Rgb(200, 0, 0);
  QTimer::singleShot(0, [&] {
    qvtest::WhenModal([](QWidget* w) {
      EXPECT_EQ(w->findChild<qvdlg::CAreaTypeComboBox*>()->currentIndex(), 6);  // 512
      w->findChild<QCheckBox*>()->click();                                      // border on
      static_cast<QDialog*>(w)->accept();
    });
    emit dlg.m_pRegionCombo->activated(0);
    dlg.GetWindow()->accept();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_nOutlineDrawn, 1);
  EXPECT_EQ(dlg.m_nFillType, 512);
  EXPECT_EQ(dlg.m_crFillColour, plat::Rgb(200, 0, 0));
  EXPECT_EQ(dlg.m_nFeatureCode, 0);
  // The outline's default width and type are not pinned down here, only that the packed style
  // agrees with whatever the dialog put into those two fields.
  EXPECT_EQ(dlg.m_nPackedStyle,
            qvdlg::CQVFeatureDlg::PackStyle(dlg.m_nOutlineWidth, dlg.m_nOutlineType));
}

}  // namespace
