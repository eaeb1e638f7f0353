/*
 * Checks the toolbar sizes and commands without building a frame, and the new-run dialog's button
 * states after OnInitDialog without showing it.
 */
#include "windflow/ui/qvstreamframe.h"

#include "windflow/ui/qvnewdlg.h"

#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

#include <QRadioButton>

TEST(FlowToolBar, SizeIndexAndBorderFollowTheScale) {
  // The border is three times the scale with halves rounded up: 1.5 gives 4.5, hence 5. Pixels
  // stop at 48, so 4.0 shares index 6 with 3.0.
  struct Case {
    double scale;
    int index, pixels, border;
  } const cases[] = {{1.0, 0, 16, 3}, {1.25, 1, 20, 4}, {1.5, 2, 24, 5}, {1.75, 3, 28, 5},
                     {2.0, 4, 32, 6}, {2.5, 5, 40, 8}, {3.0, 6, 48, 9}, {4.0, 6, 48, 12}};
  for (const Case& c : cases) {
    const int index = CQvToolFrame::ToolBarSizeIndex(c.scale);
    EXPECT_EQ(index, c.index) << c.scale;
    EXPECT_EQ(CQvToolFrame::ToolBarButtonPixels(index), c.pixels) << c.scale;
    EXPECT_EQ(CQvToolFrame::ToolBarBorder(c.scale), c.border) << c.scale;
  }
  // New, Open, Save, a separator, Print and Help Topics.
  EXPECT_EQ(CQvStreamFrame::ToolBarCommands(), (std::vector<int>{57600, 57601, 57603, 0, 57607, 57667}));
}

TEST(FlowNewRunChoice, ImportsAreDisabledUntilTheirWizardsAreThere) {
  const bool enabled[4] = {true, false, false, false};
  CQVNewDlg dlg(enabled);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.IsChoiceEnabled(0));
  for (int k = 1; k < 4; ++k) {
    // Flag and button are checked separately, as either could be wrong alone.
    EXPECT_FALSE(dlg.IsChoiceEnabled(k)) << k;
    EXPECT_FALSE(dlg.GetDlgItem(CQVNewDlg::idBuiltIn + k)->isEnabled()) << k;
  }
  EXPECT_TRUE(static_cast<QRadioButton*>(dlg.GetDlgItem(CQVNewDlg::idBuiltIn))->isChecked());
}
