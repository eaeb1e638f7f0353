/*
 * Drives the contour settings dialogs and the attribute chooser through the hooks that the
 * settings and import code call, so the dialog and its caller's use of the result are checked
 * together. A test queues a handler with WhenModal before the call that opens the dialog. The
 * handler runs while that call is still waiting, reads and edits the widgets, and presses a button
 * to let it return. What it sees goes into locals declared beforehand, which are checked
 * afterwards.
 */
#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/levels/colourscale.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/ui/arce00attdlg.h"
#include "terrain/ui/contourdialogs.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// Clicks the first push button whose text matches exactly and returns at once. With no match the
// failure is only recorded, and the dialog is left as it was.
void Press(QWidget* w, const char* text) {
  for (auto* b : w->findChildren<QPushButton*>())
    if (b->text() == text) return b->click();
  ADD_FAILURE() << "no button " << text;
}

// Installs the dialogs for one test and takes them away again.
class InstalledDialogs : public ::testing::Test {
protected:
  void SetUp() override { qvdlg::InstallContourDialogs(); }
  void TearDown() override {
    // Both setters act on no object, so what SetUp installed would outlive the fixture and reach
    // later tests if it were not emptied here.
    CContourControl::SetSettingsEditor(nullptr);
    SetArcAttributeChooser({});
  }
  qvtest::TempDir dir;
};

TEST_F(InstalledDialogs, EditorOpensTheSheetForAGrid) {
  CContourControl c;
  c.m_ColourScales.SetFolder(dir.Path());  // the six built-in scales
  c.m_bGrid = 1;
  c.m_dRawMax = c.m_dDataMax = 1000;
  c.m_dLineInterval = 100;
  c.m_bShading = 1;
  c.m_nColourScale = 2;
  c.SetLevels(false);
  std::vector<std::string> tabs;
  // An ASSERT that fails in this handler leaves only the handler, not the test body.
  qvtest::WhenModal([&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Contour Display");
    auto* bar = w->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < bar->count(); ++i) tabs.push_back(bar->tabText(i).toStdString());
    auto* interval = w->findChild<QLineEdit*>("Interval");
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->text(), "100");
    // isHidden reports the box's own hidden state. isVisible would also be false for a box on a
    // page that is not in front.
    EXPECT_TRUE(w->findChild<QCheckBox*>("All")->isHidden());
    interval->setText("50");
    bar->setCurrentIndex(1);  // Shading: the next scale
    Press(w, ">");
    Press(w, "OK");
  });
  c.EditSettings();
  EXPECT_EQ(tabs, (std::vector<std::string>{"Lines", "Shading", "Configuration"}));
  EXPECT_EQ(c.m_bChanged, 1);
  EXPECT_EQ(c.m_dLineInterval, 50);
  // 1000 / 50 gives 20 steps, and counting both ends gives 21 levels.
  EXPECT_EQ(c.m_nLineLevelCount, 21);  // 0 to 1000 in steps of 50
  // The index counts from 0, so going from 2 to 3 lands on the fourth scale, Kelmor04.
  EXPECT_EQ(c.m_nColourScale, 3);
  EXPECT_EQ(c.m_bShadeChanged, 1);
  EXPECT_EQ(c.m_ColourScales.GetCurrent()->Name, "Kelmor04");

  // m_bChanged is still 1 from the first round, so the 0 below shows that a cancelled edit resets
  // it as well as dropping the typed 20.
  qvtest::WhenModal([&](QWidget* w) {
    w->findChild<QLineEdit*>("Interval")->setText("20");
    Press(w, "Cancel");
  });
  c.EditSettings();
  EXPECT_EQ(c.m_bChanged, 0);
  EXPECT_EQ(c.m_dLineInterval, 50);
}

TEST_F(InstalledDialogs, EditorOpensTheIntervalDialogForContourData) {
  CContourControl c;
  // With m_bGrid 0 the same call opens a different dialog under the same title, told apart by
  // having no tab bar.
  c.m_bGrid = 0;
  c.m_dRawMax = c.m_dDataMax = 200;
  c.m_dLineInterval = 10;
  c.m_bAllLevels = 1;
  // Each flag starts at the opposite of what is expected, so a handler that never ran would fail
  // the checks.
  bool tabs = true, standard = false, allShown = false;
  qvtest::WhenModal([&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Contour Display");
    tabs = w->findChild<QTabBar*>() != nullptr;
    for (auto* g : w->findChildren<QGroupBox*>()) standard |= g->title() == "Standard contours";
    auto* all = w->findChild<QCheckBox*>("All");
    allShown = !all->isHidden() && all->isChecked();
    all->setChecked(false);
    w->findChild<QLineEdit*>("Interval")->setText("25");
    Press(w, "OK");
  });
  c.EditSettings();
  EXPECT_FALSE(tabs);
  EXPECT_TRUE(standard);
  EXPECT_TRUE(allShown);
  EXPECT_EQ(c.m_bChanged, 1);
  EXPECT_EQ(c.m_dLineInterval, 25);
  EXPECT_EQ(c.m_bAllLevels, 0);
}

// Builds a contour from easting and northing pairs. The extents are worked out last, once all the
// points are in.
std::unique_ptr<CMapContour> Line(double value, std::initializer_list<std::pair<double, double>> pts) {
  auto c = std::make_unique<CMapContour>(value, static_cast<int32_t>(pts.size()));
  for (auto [e, n] : pts) {
    c->m_Eastings.push_back(e);
    c->m_Northings.push_back(n);
  }
  c->CalcExtents();
  return c;
}

TEST_F(InstalledDialogs, E00ImportListsNoneAndTheAttributesAndTakesTheChoice) {
  plat::ScopedScriptedMessages messages;
  CMapConData set;
  set.m_nDataType = set.m_nContourType = 1;
  set.AddContour(Line(100, {{1000, 2000}, {1010, 2010}}));
  set.AddContour(Line(110.25, {{1005, 2005}, {1020, 2030}, {1030, 2040}}));
  for (size_t i = 0; i < 2; ++i)
    set.RegisterContour(set.GetContour(i)->m_dValue, set.GetContour(i)->m_dValue2, i);
  ASSERT_EQ(set.WriteFile(dir / "h.e00", 1250, 0), 1);

  std::vector<std::string> offered;
  int listedBefore = -1;
  std::vector<std::string> values;
  // This runs inside the ReadFile call further down, which opens the dialog when it needs to know
  // which attribute holds the height.
  qvtest::WhenModal([&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Input File Attributes");
    auto* combo = w->findChild<QComboBox*>();
    auto* list = w->findChild<QListWidget*>();
    ASSERT_TRUE(combo && list);
    for (int i = 0; i < combo->count(); ++i) offered.push_back(combo->itemText(i).toStdString());
    EXPECT_EQ(combo->currentIndex(), 0);
    // Counted before the selection changes, since choosing an attribute fills the list.
    listedBefore = list->count();
    // Matched by its beginning, so any text after the name in the entry does not matter. The list
    // is refilled during setCurrentIndex and can be read straight away.
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemText(i).startsWith("ELEVATION")) combo->setCurrentIndex(i);
    for (int i = 0; i < list->count(); ++i) values.push_back(list->item(i)->text().trimmed().toStdString());
    Press(w, "OK");
  });
  CMapConData back;
  back.m_nDataType = back.m_nContourType = 1;
  ASSERT_EQ(back.ReadFile(dir / "h.e00", 1250, false, 0, 0), 2);
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered[0], "<none>");
  bool elevation = false;
  for (size_t i = 1; i < offered.size(); ++i) elevation |= offered[i].rfind("ELEVATION", 0) == 0;
  EXPECT_TRUE(elevation);
  EXPECT_EQ(listedBefore, 0);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_DOUBLE_EQ(std::stod(values[0]), 100);
  EXPECT_DOUBLE_EQ(std::stod(values[1]), 110.25);
  EXPECT_DOUBLE_EQ(back.GetContour(0)->m_dValue, 100);
  EXPECT_DOUBLE_EQ(back.GetContour(1)->m_dValue, 110.25);

  // "<none>" gives every contour zero height.
  qvtest::WhenModal([&](QWidget* w) { Press(w, "OK"); });
  CMapConData zero;
  zero.m_nDataType = zero.m_nContourType = 1;
  // Choosing no attribute still reads both contours; only their heights are lost.
  ASSERT_EQ(zero.ReadFile(dir / "h.e00", 1250, false, 0, 0), 2);
  EXPECT_DOUBLE_EQ(zero.GetContour(1)->m_dValue, 0);
}

TEST(AttributeDialog, ValuesOfAttributesGivenAttributeByAttribute) {
  ArcAttributeChoiceRequest r;
  r.names = {"ID", "HEIGHT"};
  r.count = 2;
  r.rows = 3;
  // The texts run attribute by attribute, so row r of attribute a is at a * rows + r. HEIGHT is
  // attribute 1: its first value is at 3 (10.5) and its last at 5 (30).
  r.texts = {"1", "2", "3", "10.5", "20", "30"};
  qvdlg::CArcE00AttDlg dlg(r);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pAttributes->count(), 3);
  EXPECT_EQ(dlg.m_pValues->count(), 0);
  dlg.m_pAttributes->setCurrentIndex(2);
  ASSERT_EQ(dlg.m_pValues->count(), 3);
  EXPECT_EQ(dlg.m_pValues->item(0)->text(), "10.5");
  EXPECT_EQ(dlg.m_pValues->item(2)->text(), "30");
  dlg.m_pAttributes->setCurrentIndex(0);
  EXPECT_EQ(dlg.m_pValues->count(), 0);
  dlg.m_pAttributes->setCurrentIndex(1);
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_nAttribute, 1);
  qvtest::WhenModal([](QWidget* w) { Press(w, "Cancel"); });
  // Cancel yields no value at all, rather than an index.
  EXPECT_EQ(qvdlg::CArcE00AttDlg::Choose(r), std::nullopt);
}

}  // namespace
