// The wind analysis program's two small dialogs offscreen: the graphing options' sector
// and speed limits and the dump without correlation data, and the gradient and intercept
// rows of a run's sectors.
#include "windanalysis/ui/gradandintdlg.h"
#include "windanalysis/ui/wwgraphdialog.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(WWGraphDialog, TheSectorIsLimitedByTheGraphsSectorsAndTheSpeedByItsRange) {
  struct Case {
    int32_t type, sector;
    const char* maximum;
    const char* message;  // empty: accepted
  };
  // Type 0 is held to the 12 correlation sectors and type 2 to the 16 output sectors, so sector 13
  // fails in the first and passes in the second. Type 1 accepts even sector 30, and the last case
  // has a valid sector but a maximum speed that is refused.
  for (const Case& c : {Case{0, 13, "25", "Maximum sector number is 12"}, Case{2, 13, "25", ""},
                        Case{2, 17, "25", "Maximum sector number is 16"}, Case{1, 30, "25", ""},
                        Case{0, 3, "0.5", "*"}}) {
    plat::ScopedScriptedMessages msgs;
    CWWGraphDialog dlg;
    dlg.m_nCorrelationSectors = 12;
    dlg.m_nOutputSectors = 16;
    dlg.m_nGraphType = c.type;
    dlg.m_nSector = c.sector;
    dlg.OnInitDialog();
    // Typed into the control after the dialog is initialised, so that OnOK has to read and check
    // the text itself.
    static_cast<QLineEdit*>(dlg.GetDlgItem(CWWGraphDialog::idMaximum))->setText(c.maximum);
    dlg.OnOK();
    if (*c.message == 0) {
      EXPECT_TRUE(msgs->Texts().empty()) << c.type << ' ' << c.sector;
      continue;
    }
    ASSERT_EQ(msgs->Texts().size(), 1u) << c.type << ' ' << c.sector;
    // An asterisk leaves the wording open, but exactly one message is still required.
    if (*c.message != '*') EXPECT_EQ(msgs->Texts()[0], c.message);
  }
}

TEST(WWGraphDialog, ADumpWithoutCorrelationsOffersTheFrequencyTablesOnly) {
  CWWGraphDialog dlg;
  dlg.m_nDumpGeneration = 2;
  dlg.m_nGraphType = 0;
  dlg.OnInitDialog();
  // The speed correlation asked for is not on offer, so initialising moves the choice to the
  // frequency table.
  EXPECT_EQ(dlg.m_nGraphType, 2);
  EXPECT_FALSE(dlg.GetDlgItem(CWWGraphDialog::idSpeed)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CWWGraphDialog::idDirection)->isEnabled());
  EXPECT_TRUE(static_cast<QRadioButton*>(dlg.GetDlgItem(CWWGraphDialog::idFrequency))->isChecked());
  // The direction correlation and the total have no sector to choose.
  static_cast<QRadioButton*>(dlg.GetDlgItem(CWWGraphDialog::idTotal))->click();
  EXPECT_FALSE(dlg.GetDlgItem(CWWGraphDialog::idSector)->isEnabled());
}

TEST(GradAndIntDialog, EightSectorsFillEightRowsAndEditsComeBackOnOkOnly) {
  std::vector<double> g(8, 1.5), c(8, 0.25);
  // Cancel goes first because both passes share the vectors: after an accepted edit g[2] would be
  // 2, and the check for 1.5 would fail.
  for (bool ok : {false, true}) {
    // Queued before EditFits is called, since that call does not return until the dialog is
    // closed; the timer fires while it is open.
    QTimer::singleShot(0, [ok] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        plat::Dialog* d = plat::DialogOfWindow(dialog);
        // Control numbers count rows from 1, so base + 8 is the last of the eight sectors. Row 9
        // has no sector: it is disabled and shows gradient 1, and unused intercepts show 0.
        EXPECT_EQ(d->GetDlgItemText(CQVGradAndIntDlg::kGradientBase + 8), "1.5");
        EXPECT_FALSE(d->GetDlgItem(CQVGradAndIntDlg::kGradientBase + 9)->isEnabled());
        EXPECT_EQ(d->GetDlgItemText(CQVGradAndIntDlg::kGradientBase + 9), "1");
        EXPECT_EQ(d->GetDlgItemText(CQVGradAndIntDlg::kInterceptBase + 36), "0");
        // Row 3 is g[2], the element checked after the dialog closes.
        d->SetDlgItemText(CQVGradAndIntDlg::kGradientBase + 3, "2");
        if (ok)
          d->OnOK();
        else
          d->OnCancel();
      }
    });
    EXPECT_EQ(CQVGradAndIntDlg::EditFits(nullptr, g, c), ok);
    EXPECT_EQ(g[2], ok ? 2.0 : 1.5);
    // The intercept of the edited row stays as it was in both passes.
    EXPECT_EQ(c[2], 0.25);
  }
}

}  // namespace
