// The label dialog on small groups: the first state of "Use for all locations", typing
// for one, all or the following locations, the "default" word, clearing, and writing
// back into a group that changed meanwhile.
#include "designer/ui/objects/qvlabelspecdlg.h"

#include "datadocs/layout/layout.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace labelspecdlg_test {

void Fill(CLayout& group, const std::vector<std::string>& labels) {
  int32_t ident = 10;
  for (const std::string& l : labels) group.AddLocation(100 * ident, 200, ident++, l.c_str());
}

std::vector<std::string> Labels(const CLayout& group) {
  std::vector<std::string> out;
  for (int i = 1; i <= group.GetCount(); ++i) out.push_back(group.GetAt(i)->m_strLabel);
  return out;
}

TEST(LabelSpecDlg, UseForAllStartsTickedOnlyForLabelsEqualInEveryLetter) {
  const struct { std::vector<std::string> labels; int32_t all; } rows[] = {
      {{"A1", "A1", "A1"}, 1}, {{"A1", "a1"}, 0}, {{"", "", ""}, 1}, {{"", "T%I"}, 0}, {{"x"}, 1},
  };
  for (const auto& row : rows) {
    CLayout group;
    Fill(group, row.labels);
    CQVLabelSpecDlg dlg;
    dlg.SetData("Turbine", group, 1);
    EXPECT_EQ(dlg.m_bUseForAll, row.all) << ::testing::PrintToString(row.labels);
  }
}

TEST(LabelSpecDlg, TypingChangesOneOrAllAndTheWordDefaultMeansTheTypesLabel) {
  plat::ScopedScriptedMessages messages;
  CLayout group;
  Fill(group, {"", "", ""});
  CQVLabelSpecDlg dlg;
  dlg.SetData("Anemometer", group, 2);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_nIdent, 11);
  EXPECT_EQ(dlg.GetDlgItemText(CQVLabelSpecDlg::idCountText), "Number of anemometer locations in the layout :");
  EXPECT_EQ(dlg.GetDlgItemText(CQVLabelSpecDlg::idLocNoText), "Anemometer no. :");
  EXPECT_EQ(dlg.m_pList->topLevelItem(0)->text(1).toStdString(), "default");
  // All equal: typing changes every label.
  dlg.OnLabelChanged("M%I");
  EXPECT_EQ(dlg.m_labels, (std::vector<std::string>{"M%I", "M%I", "M%I"}));
  // One at a time once the box is cleared.
  dlg.m_pUseForAll->setChecked(false);
  dlg.OnUseForAll();
  dlg.OnLabelChanged("default");
  dlg.OnNext();
  EXPECT_EQ(dlg.m_nCurrent, 2);
  dlg.m_pLabel->setText("Default");
  dlg.OnLabelChanged("Default");
  EXPECT_EQ(dlg.m_labels, (std::vector<std::string>{"M%I", "default", "Default"}));
  // Deleting the text gives the default label.
  dlg.OnPrev();
  EXPECT_EQ(dlg.m_nCurrent, 1);
  dlg.OnLabelChanged("");
  dlg.GetData(group);
  EXPECT_EQ(Labels(group), (std::vector<std::string>{"M%I", "", "Default"}));
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(LabelSpecDlg, FollowingLocationsClearingAndAGroupThatShrankMeanwhile) {
  plat::ScopedScriptedMessages messages;
  CLayout group;
  Fill(group, {"a", "b", "c", "d"});
  CQVLabelSpecDlg dlg;
  dlg.SetData("House", group, 3);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_bUseForAll, 0);
  dlg.m_pLabel->setText("H9");
  dlg.OnSetFollowing();
  EXPECT_EQ(dlg.m_labels, (std::vector<std::string>{"a", "b", "H9", "H9"}));
  dlg.OnNext();
  dlg.m_pLabel->setText("last");
  dlg.OnSetFollowing();  // on the last only that one
  EXPECT_EQ(dlg.m_labels, (std::vector<std::string>{"a", "b", "H9", "last"}));
  // The group loses a location before the labels come back: the message, then only the
  // positions it still has are written.
  group.RemoveAt(4);
  dlg.GetData(group);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Number of labels mismatch with layout list.");
  EXPECT_EQ(Labels(group), (std::vector<std::string>{"a", "b", "H9"}));
  // Clear all, then OK: every label empty.
  dlg.OnClearAll();
  EXPECT_EQ(dlg.m_bUseForAll, 1);
  dlg.GetData(group);
  EXPECT_EQ(Labels(group), (std::vector<std::string>{"", "", ""}));
}

TEST(LabelSpecDlg, AnEmptyGroupOrTypeNameSaysSo) {
  plat::ScopedScriptedMessages messages;
  CLayout empty;
  CQVLabelSpecDlg none;
  none.SetData("Turbine", empty, 1);
  EXPECT_FALSE(none.OnInitDialog());
  EXPECT_EQ(messages->Texts().back(), "Layout not set in SetData() - number of items is 0");
  CLayout group;
  Fill(group, {"x"});
  CQVLabelSpecDlg dlg;
  dlg.SetData("", group, 0);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_nCurrent, 0);
  EXPECT_EQ(dlg.GetDlgItemText(CQVLabelSpecDlg::idLocNoText), " no. :");
  EXPECT_EQ(dlg.GetDlgItemText(CQVLabelSpecDlg::idCountText), "Number of  locations in the layout :");
}

}  // namespace labelspecdlg_test
