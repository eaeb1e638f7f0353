/*
 * Works the axis scale and graph title dialogs through their real widgets and then compares their
 * public members with what was typed or clicked. DoModal blocks until the dialog closes, so each
 * modal run first queues a zero-delay timer; its lambda fires inside the dialog's event loop,
 * fills the edits and presses OK or Cancel. Refusals are read from a scripted message collector,
 * which has to exist before the dialog runs. The enabling test needs no event loop and calls
 * OnInitDialog directly.
 */
#include "foundation/ui/dialogs/qvaxisscaledlg.h"
#include "foundation/ui/dialogs/qvgraphtitledlg.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Axis = qvdlg::CQVAxisScaleDlg;
using Titles = qvdlg::CQVGraphTitleDlg;

bool On(plat::Dialog& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
// Asks for the widget's own hidden state, because isVisible() is false for every child while the
// window itself is not on screen, as in the enabling test.
bool Shown(plat::Dialog& d, int id) { return !d.GetDlgItem(id)->isHidden(); }
// setText also works on a disabled edit, so cases with the custom scale off can still fill the
// minimum and maximum.
void Set(plat::Dialog& d, int id, const char* text) { static_cast<QLineEdit*>(d.GetDlgItem(id))->setText(text); }
void Ok(plat::Dialog& d) { static_cast<QPushButton*>(d.GetDlgItem(plat::IdOk))->click(); }
void Cancel(plat::Dialog& d) { static_cast<QPushButton*>(d.GetDlgItem(plat::IdCancel))->click(); }

}  // namespace

TEST(AxisScaleDialog, FormsAndEnabling) {
  for (int32_t form : {0, 1}) {
    Axis dlg;
    dlg.m_bDivisionsForm = form;
    dlg.OnInitDialog();
    EXPECT_EQ(Shown(dlg, Axis::idcIncrement), form == 0);
    EXPECT_EQ(Shown(dlg, Axis::idcIncrementLabel), form == 0);
    EXPECT_EQ(Shown(dlg, Axis::idcDivisions), form == 1);
    EXPECT_EQ(Shown(dlg, Axis::idcDivisionsLabel), form == 1);
    for (int id : {Axis::idcMinimum, Axis::idcMaximum, Axis::idcIncrement, Axis::idcDivisions})
      EXPECT_FALSE(On(dlg, id)) << id;
    // The click alone updates m_bCustomScale, with no OK or data exchange in between.
    dlg.GetDlgButton(Axis::idcCustomScale)->click();
    EXPECT_EQ(dlg.m_bCustomScale, 1);
    EXPECT_TRUE(On(dlg, Axis::idcMinimum));
    EXPECT_TRUE(On(dlg, Axis::idcMaximum));
    EXPECT_EQ(On(dlg, Axis::idcIncrement), form == 0);
    EXPECT_EQ(On(dlg, Axis::idcDivisions), form == 1);
  }
}

TEST(AxisScaleDialog, RefusalsOnOk) {
  struct Case {
    int32_t form;
    bool custom;
    const char *minimum, *maximum, *increment, *divisions;
    // An empty message means that OK is accepted and the dialog closes.
    std::string message;
  } const cases[] = {
      {0, true, "1", "1", "0.5", "1", "Maximum must be greater then minimum"},
      {0, false, "1", "1", "0.5", "1", ""},
      {0, false, "0", "10", "0.5", "0", "Please enter an integer between 1 and 100."},
      {0, false, "0", "10", "0.5", "", "Please enter an integer."},
      {1, true, "0", "10", "0", "10", "Please enter a number between 1e-16 and 1e+20."},
      {1, true, "0", "10", "1", "10", ""},
  };
  // Minimum 1 with maximum 1 is refused only while the custom scale is on. The number ranges hold
  // for hidden fields too: form 0 refuses divisions "0", and form 1 refuses increment "0".
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages messages;
    Axis dlg;
    dlg.m_bDivisionsForm = c.form;
    dlg.m_bCustomScale = c.custom ? 1 : 0;
    bool stayed = false;
    QWidget* focus = nullptr;
    QTimer::singleShot(0, [&] {
      Set(dlg, Axis::idcMinimum, c.minimum);
      Set(dlg, Axis::idcMaximum, c.maximum);
      Set(dlg, Axis::idcIncrement, c.increment);
      Set(dlg, Axis::idcDivisions, c.divisions);
      Ok(dlg);
      // Visibility and focus are taken before Cancel closes the window. That Cancel is needed
      // after a refusal, or DoModal would never return.
      stayed = dlg.GetWindow()->isVisible();
      focus = dlg.GetWindow()->focusWidget();
      if (stayed) Cancel(dlg);
    });
    const int answer = dlg.DoModal();
    EXPECT_EQ(answer, c.message.empty() ? plat::IdOk : plat::IdCancel) << c.message;
    EXPECT_EQ(stayed, !c.message.empty());
    EXPECT_EQ(messages->Texts(), c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message});
    if (c.message == "Maximum must be greater then minimum") {
      EXPECT_EQ(focus, dlg.GetDlgItem(Axis::idcMaximum));
    }
  }
}

// Cancel drops the typed "5", so the second run of the same object shows 0.3 again, while the
// switch keeps the value its click wrote at once.
TEST(AxisScaleDialog, CancelKeepsValuesButNotTheClickedSwitch) {
  Axis dlg;
  dlg.m_dMinimum = 0.3;
  dlg.m_dMaximum = 2.4;
  QTimer::singleShot(0, [&] {
    Set(dlg, Axis::idcMinimum, "5");
    dlg.GetDlgButton(Axis::idcCustomScale)->click();
    Cancel(dlg);
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  EXPECT_EQ(dlg.m_dMinimum, 0.3);
  EXPECT_EQ(dlg.m_bCustomScale, 1);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(static_cast<QLineEdit*>(dlg.GetDlgItem(Axis::idcMinimum))->text(), "0.3");
    Set(dlg, Axis::idcMaximum, "3");
    Ok(dlg);
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_dMaximum, 3.0);
  EXPECT_EQ(dlg.m_bCustomScale, 1);
}

TEST(GraphTitleDialog, ValuesAndLength) {
  Titles dlg;
  EXPECT_EQ(dlg.m_bShowSub1, 1);
  EXPECT_EQ(dlg.m_bShowSub2, 1);
  plat::ScopedScriptedMessages messages;
  QTimer::singleShot(0, [&] {
    dlg.GetDlgButton(Titles::idcCustomMain)->click();
    // This switch starts at 1, so one click turns it off.
    dlg.GetDlgButton(Titles::idcShowSub2)->click();
    Set(dlg, Titles::idcMainTitle, "Wind speed at 60 m");
    Set(dlg, Titles::idcYAxisTitle, "Northing");
    Ok(dlg);
  });
  ASSERT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.m_bCustomMain, 1);
  EXPECT_EQ(dlg.m_bShowSub2, 0);
  EXPECT_EQ(dlg.m_bCustomYAxis, 0);  // the text stays, unused
  EXPECT_EQ(dlg.m_strMainTitle, "Wind speed at 60 m");
  EXPECT_EQ(dlg.m_strYAxisTitle, "Northing");
  // The edit stops typing at 260 characters.
  EXPECT_EQ(static_cast<QLineEdit*>(dlg.GetDlgItem(Titles::idcSubTitle1))->maxLength(), 260);
  // The same object runs again, this time to see that a typed title does not reach its member on
  // Cancel.
  QTimer::singleShot(0, [&] {
    Set(dlg, Titles::idcXAxisTitle, "Easting");
    Cancel(dlg);
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  EXPECT_EQ(dlg.m_strXAxisTitle, "");
  EXPECT_TRUE(messages->Texts().empty());
}
