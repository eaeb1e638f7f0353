/*
 * Drives the configuration page of the contour display sheet against real files in a temporary
 * folder. The fixture writes a default configuration file and names its folders in the user
 * settings; activating the page then reads the user's file, made from the defaults on first use,
 * and fills the tree. Commands are called directly on the page, and their effect is checked in the
 * tree, in the configuration data, in the line and shading pages and in the saved file. Questions
 * and file choices are answered from queues, so an answer has to be queued before the command that
 * asks.
 */
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/levels/colourscale.h"
#include "terrain/levels/colourscalelist.h"
#include "terrain/levels/contourconfig.h"
#include "terrain/ui/contourconfigoptdlg.h"
#include "terrain/ui/contourconfigsavedlg.h"
#include "terrain/ui/contourdisplaysheet.h"
#include "terrain/ui/qvtreectrl.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

const std::string kHead =
    "[CONTOURCONFIGURATION]   Release=5.0 Format=5.0\r\n[HEADER]\r\nTitle=T\r\nAuthor=\r\n"
    "Comment=\r\nDateCreated=\r\nTimeCreated=\r\nDateRevised=\r\nTimeRevised=\r\nVersion=1\r\n"
    "Access=1\r\nFormat=1\r\n[ENDHEADER]\r\n[GENERAL]\r\nDrawMode=3\r\n[ENDGENERAL]\r\n";

// Only the width and the interval vary; the fixed values are the ones the applying test expects
// back on the line page. std::to_string writes an interval of 20 as 20.000000, yet the page has to
// show it as 20.
std::string Lines(int width, double interval) {
  return "[LINES]\r\nDisplay=1\r\nGrid=1\r\nLimit=1\r\nAll=0\r\nWidth=" + std::to_string(width) +
         "\r\nType=1\r\nLabel=1\r\nLabelInterval=4\r\nLabelWidth=3\r\nLabelType=2\r\n"
         "Colour=255\r\nInterval=" + std::to_string(interval) +
         "\r\nMinimum=10\r\nMaximum=90\r\n[ENDLINES]\r\n";
}

// The numbers differ from one another so that values read into the wrong field show up. Minimum 5
// and Maximum 500 arrive on the shading page as StartLevel and EndLevel.
std::string Shading(const std::string& scale, const std::string& path) {
  return "[SHADING]\r\nColourScale=" + scale + "\r\nPath=" + path +
         "\r\nDisplay=1\r\nFull=0\r\nAND=1\r\nBlock=1\r\nTransparency=40\r\nIndex1=10\r\n"
         "Index2=200\r\nIntervalType=2\r\nInterval=25\r\nMinimum=5\r\nMaximum=500\r\n"
         "[ENDSHADING]\r\n";
}

// A configuration names its folder itself, so blocks with the same folder name end up under one
// folder in the tree. The body may hold lines, shading or both.
std::string Config(const std::string& folder, const std::string& name, const std::string& body) {
  return "[CONFIGURATION]\r\nFolderName=" + folder + "\r\nDescription=" + name + "\r\n" + body +
         "[ENDCONFIGURATION]\r\n";
}

std::string File(const std::string& configs) {
  return kHead + configs + "[ENDCONTOURCONFIGURATION]\r\n";
}

// The program and data folders in a temporary folder, named in the user settings.
class ConfigPage : public ::testing::Test {
protected:
  // Both folders and the default file must be in place before a page is activated, because the
  // page finds them through these settings. PathContour is reset as well, since the page writes
  // its own path there on first use.
  void SetUp() override {
    plat::CreateFolder(dir / "exe");
    plat::CreateFolder(dir / "data");
    ASSERT_TRUE(CreateUserSettingsKey());
    WriteUserSetting("PathApp", (dir / "exe").c_str());
    WriteUserSetting("PathData", (dir / "data").c_str());
    WriteUserSetting("PathContour", "");
    // Zeta, alpha and Beta are out of order on purpose: ignoring case they sort as alpha, Beta,
    // Zeta, while a plain byte order would put alpha last. Two folders and four configurations
    // make the six tree items that the tests count from.
    defaults = File(Config("Standard", "Zeta", Lines(2, 5)) + Config("Standard", "alpha", Lines(3, 10)) +
                    Config("Standard", "Beta", Shading("Kelmor03", "")) +
                    Config("Site", "Both", Lines(4, 20) + Shading("Kelmor02", "")));
    dir.Write("exe/ContDef.CCF", defaults);
    // The tests rely on this list holding six scales, with Kelmor02 at index 1 and Kelmor03 at
    // index 2.
    scales.SetFolder(dir / "exe");
  }
  void TearDown() override {
    WriteUserSetting("PathApp", "");
    WriteUserSetting("PathData", "");
    WriteUserSetting("PathContour", "");
  }
  // The tree's items from the top, folders followed by their configurations.
  static std::vector<std::string> Items(const CQVTreeCtrl& tree) {
    // Two spaces before a configuration's name keep the nesting visible in a flat list, so one
    // comparison covers names, order and parent.
    std::vector<std::string> out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      QTreeWidgetItem* f = tree.topLevelItem(i);
      out.push_back(f->text(0).toStdString());
      for (int j = 0; j < f->childCount(); ++j) out.push_back("  " + f->child(j)->text(0).toStdString());
    }
    return out;
  }
  // Searches at every depth and gives the first match, or null. The names in the test data are
  // unique across folders and configurations, so the first match is the one meant.
  QTreeWidgetItem* Find(const CQVTreeCtrl& tree, const std::string& text) {
    auto found = tree.findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  static void Press(QWidget* w, const char* text) {
    // Returns straight after the first click, which may close the dialog that owns the buttons;
    // the failure below is reached only when no text matches.
    for (auto* b : w->findChildren<QPushButton*>())
      if (b->text() == text) return b->click();
    ADD_FAILURE() << "no button " << text;
  }
  std::string UserFile() const { return dir / "data/Profile/Contours/Config.CCF"; }

  qvtest::TempDir dir;
  std::string defaults;
  CColourScaleList scales;
};

TEST_F(ConfigPage, FirstUseStartsTheUserFileFromTheDefaultsAndFillsTheTree) {
  plat::ScopedScriptedMessages messages;
  {
    // The inner block destroys this sheet before the second one is made, so the second can know
    // only what reached the disk and the user settings.
    qvdlg::CContourDisplaySheet sheet;
    qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
    page.OnSetActive();
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(page.m_strPathContour, UserFile());
    EXPECT_EQ(page.m_bSavePending, 0);
    EXPECT_TRUE(plat::IsPlainFile(UserFile()));
    EXPECT_EQ(ReadUserSetting("PathContour"), UserFile());
    // Folders in file order, their configurations sorted (case ignored).
    EXPECT_EQ(Items(*page.m_pTree),
              (std::vector<std::string>{"Standard", "  alpha", "  Beta", "  Zeta", "Site", "  Both"}));
    // The tree keeps one data record for each item: two folders and four configurations. Kind 1
    // marks a folder and kind 2 a configuration, and m_pObject points into the page's own
    // configuration data.
    EXPECT_EQ(page.m_pTree->GetData().size(), 6u);
    CQVTreeData* site = page.m_pTree->GetItemData(Find(*page.m_pTree, "Site"));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->m_nKind, 1);
    EXPECT_EQ(site->m_pObject, page.m_ConfigData.FindFolder("Site"));
    CQVTreeData* both = page.m_pTree->GetItemData(Find(*page.m_pTree, "Both"));
    EXPECT_EQ(both->m_nKind, 2);
    EXPECT_EQ(both->m_pObject->m_pParent, site->m_pObject);
  }
  // The next use reads the user's file, whatever the defaults now say.
  dir.Write("exe/ContDef.CCF", File(Config("Other", "X", Lines(1, 1))));
  // The default file now holds only the folder Other, so finding Standard first proves that the
  // user's file was read.
  qvdlg::CContourDisplaySheet again;
  again.m_ConfigPage.OnSetActive();
  EXPECT_EQ(Items(*again.m_ConfigPage.m_pTree).front(), "Standard");
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(ConfigPage, MissingDefaultsLeaveAnEmptyTree) {
  plat::ScopedScriptedMessages messages;
  plat::RemoveFile(dir / "exe/ContDef.CCF");
  qvdlg::CContourDisplaySheet sheet;
  sheet.m_ConfigPage.OnSetActive();
  // Without defaults there is one message and no items, but the folder for the user's file is
  // still made.
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Default contour configuration file is missing."});
  EXPECT_EQ(sheet.m_ConfigPage.m_pTree->topLevelItemCount(), 0);
  EXPECT_TRUE(plat::IsFolder(dir / "data/Profile/Contours"));
}

TEST_F(ConfigPage, DeletingAFolderRemovesItsItemsAndOkSavesTheFile) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourDisplaySheet sheet;
  EXPECT_EQ(sheet.GetWindow()->windowTitle(), "Contour Display");
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetPage(0)->Title(), "Lines");
  EXPECT_EQ(sheet.GetPage(1)->Title(), "Shading");
  EXPECT_EQ(sheet.GetPage(2)->Title(), "Configuration");
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  // Declared outside the lambda because the count is compared again after DoModal has returned.
  size_t before = 0;
  // DoModal blocks, so the steps are queued first and run once its event loop starts. They have to
  // end by closing the sheet, or DoModal would not return.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(sheet.SetActivePage(2));
    before = page.m_pTree->GetData().size();
    page.m_pTree->setCurrentItem(Find(*page.m_pTree, "Standard"));
    // The first answer is No and must leave the items as they are. The selection stays on
    // Standard, so the same command can be given again for the Yes.
    messages->QueueAnswer(plat::IdNo);
    page.OnCommand(qvdlg::CContourConfigPage::ID_FOLDER_DELETE);
    EXPECT_EQ(page.m_pTree->GetData().size(), before);
    messages->QueueAnswer(plat::IdYes);
    page.OnCommand(qvdlg::CContourConfigPage::ID_FOLDER_DELETE);
    sheet.PressFinish();
  });
  EXPECT_EQ(sheet.DoModal(), plat::IdOk);
  // Standard goes together with its three configurations: 6 items become 2, a difference of 4.
  EXPECT_EQ(before - page.m_pTree->GetData().size(), 4u);
  EXPECT_EQ(Items(*page.m_pTree), (std::vector<std::string>{"Site", "  Both"}));
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>(2, "Do you wish to delete the folder and all its configurations?")));
  // OK has written the file, so nothing is pending any more, and the saved text must have lost the
  // folder too.
  EXPECT_EQ(page.m_bSavePending, 0);
  const std::string saved = qvtest::ReadAll(UserFile());
  EXPECT_EQ(saved.find("Standard"), std::string::npos);
  EXPECT_NE(saved.find("Site"), std::string::npos);
}

TEST_F(ConfigPage, CancelAfterARenameSavesNothing) {
  plat::ScopedScriptedMessages messages;
  { qvdlg::CContourDisplaySheet first;  // makes the user's file
    first.m_ConfigPage.OnSetActive(); }
  // Read only after the first sheet has made the file; otherwise its creation on first use would
  // count as a change made by the cancelled sheet.
  const std::string before = qvtest::ReadAll(UserFile());
  qvdlg::CContourDisplaySheet sheet;
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  QTimer::singleShot(0, [&] {
    sheet.SetActivePage(2);
    QTreeWidgetItem* item = Find(*page.m_pTree, "Zeta");
    item->setText(0, "Omega");  // the label edit ends
    // The data keeps the order of the file, so Zeta is at index 0 here although the tree shows it
    // last in its folder.
    EXPECT_EQ(page.m_ConfigData.FindFolder("Standard")->GetConfigs()[0]->m_strName, "Omega");
    EXPECT_EQ(page.m_bSavePending, 1);
    item->setText(0, "");  // an empty label keeps the name
    EXPECT_EQ(item->text(0), "Omega");
    sheet.PressCancel();
  });
  // The rename changed the data in memory and set the pending flag; Cancel must leave the file on
  // disk byte for byte as it was.
  EXPECT_EQ(sheet.DoModal(), plat::IdCancel);
  EXPECT_EQ(qvtest::ReadAll(UserFile()), before);
}

TEST_F(ConfigPage, ApplyingCopiesTheConfigurationIntoThePages) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourDisplaySheet sheet;
  // The page starts on scale 0, so that the move to Kelmor02 at index 1 is a visible change.
  sheet.m_ShadePage.m_pColourScales = &scales;
  sheet.m_ShadePage.m_pScale = scales.GetScale(0);
  // Both pages are activated before the configuration is applied, so the checks below can also ask
  // whether their controls follow: the interval text, the second slider and the end level.
  sheet.m_LinePage.OnSetActive();
  sheet.m_ShadePage.OnSetActive();
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  page.OnSetActive();
  page.m_pTree->setCurrentItem(Find(*page.m_pTree, "Both"));
  page.OnCommand(qvdlg::CContourConfigPage::ID_CONFIG_OPEN);
  const qvdlg::CContourLinePage& l = sheet.m_LinePage;
  // Both was written with Lines(4, 20), which gives width 4 and interval 20; the other values are
  // the fixed ones of the helper.
  EXPECT_EQ(l.Width, 4);
  EXPECT_EQ(l.Interval, 20);
  EXPECT_EQ(l.Limit, 1);
  EXPECT_EQ(l.Minimum, 10);
  EXPECT_EQ(l.Maximum, 90);
  EXPECT_EQ(l.Type, 1);
  EXPECT_EQ(l.LabelInterval, 4);
  EXPECT_EQ(l.LabelWidth, 3);
  EXPECT_EQ(l.LabelType, 2);
  EXPECT_EQ(l.Colour, 255u);
  EXPECT_EQ(l.m_pControls->m_pInterval->text(), "20");  // shown on the opened page
  const qvdlg::CContourShadePage& s = sheet.m_ShadePage;
  EXPECT_EQ(s.Display, 1);
  EXPECT_EQ(s.Full, 0);
  EXPECT_EQ(s.AND, 1);
  EXPECT_EQ(s.Block, 1);
  EXPECT_EQ(s.Transparency, 40);
  EXPECT_EQ(s.Index1, 10);
  EXPECT_EQ(s.Index2, 200);
  EXPECT_EQ(s.IntervalType, 2);
  EXPECT_EQ(s.Interval, 25);
  EXPECT_EQ(s.StartLevel, 5);
  EXPECT_EQ(s.EndLevel, 500);
  EXPECT_EQ(s.m_pScale->Name, "Kelmor02");
  // Applying also moves the current index of the shared scale list, not just the page's pointer.
  EXPECT_EQ(scales.GetCurrentIndex(), 1);
  EXPECT_EQ(s.m_pSlider2->value(), 200);
  EXPECT_EQ(s.m_pEndLevel->text(), "500");
  EXPECT_TRUE(messages->Texts().empty());

  // A scale that is not listed and has no file: the settings change, the scale stays.
  CContourFolder* site = page.m_ConfigData.FindFolder("Site");
  // Points into the page's own data, so the edits below take effect when the still selected item
  // is opened again, without any file being read.
  CContourConfig* lost = site->GetConfigs()[0].get();
  lost->m_Shading.ColourScale = "Gone";
  lost->m_Shading.Transparency = 70;
  page.OnCommand(qvdlg::CContourConfigPage::ID_CONFIG_OPEN);
  EXPECT_EQ(s.Transparency, 70);
  EXPECT_EQ(s.m_pScale->Name, "Kelmor02");
  EXPECT_TRUE(messages->Texts().empty());

  // With a file that cannot be read: its message, then the scale's.
  lost->m_Shading.Path = dir / "exe/none.csc";
  page.OnCommand(qvdlg::CContourConfigPage::ID_CONFIG_OPEN);
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[1], "Could not find colour scale :\n\nGone");
  // The failed read must add nothing to the list: it still holds six scales.
  EXPECT_EQ(scales.GetCount(), 6);

  // With a file that reads: the scale is added at the end and taken.
  CColourScale mine;
  // A scale is built, renamed and saved so that the file is readable and its name is not yet in
  // the list.
  CColourScaleDefault().MakeScale(6, mine);
  mine.Name = "Mine";
  ASSERT_TRUE(plat::CreateFolder(dir / "exe/other"));  // outside the listed folder
  ASSERT_TRUE(mine.OnSaveDocument(dir / "exe/other/mine.csc"));
  lost->m_Shading.Path = dir / "exe/other/mine.csc";
  page.OnCommand(qvdlg::CContourConfigPage::ID_CONFIG_OPEN);
  // The configuration still asks for Gone while the file holds Mine: the scale that was read is
  // taken without matching the names. It is the seventh, at index 6, and the page points at the
  // list's own entry.
  ASSERT_EQ(scales.GetCount(), 7);
  EXPECT_EQ(s.m_pScale, scales.GetScale(6));
  EXPECT_EQ(s.m_pScale->Name, "Mine");
}

TEST_F(ConfigPage, SavingTakesTheChosenPartsFromThePages) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourDisplaySheet sheet;
  sheet.m_ShadePage.m_pColourScales = &scales;
  sheet.m_ShadePage.m_pScale = scales.GetScale(2);
  // These values differ from those in the file, so the checks can tell whether a saved part came
  // from the pages or was left as it was.
  sheet.m_LinePage.Width = 7;
  sheet.m_LinePage.Interval = 2.5;
  sheet.m_LinePage.Colour = 0x00ABCDEF;
  sheet.m_ShadePage.Transparency = 15;
  sheet.m_ShadePage.StartLevel = 1;
  sheet.m_ShadePage.EndLevel = 9;
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  page.OnSetActive();
  page.m_pTree->setCurrentItem(Find(*page.m_pTree, "Beta"));  // shading only so far
  auto* beta = static_cast<CContourConfig*>(page.GetSelectedData()->m_pObject);
  // The flags tell which parts a configuration holds: 1 for lines and 2 for shading. Beta was
  // written with shading only.
  ASSERT_EQ(beta->m_nFlags, 2u);

  // Saving asks twice, first in a message box and then in the options dialog. Both answers must be
  // prepared here because OnCommand does not return until the dialog is closed.
  messages->QueueAnswer(plat::IdYes);
  qvtest::WhenModal([&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Configuration Save Options");
    auto boxes = w->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_TRUE(boxes[1]->isChecked());
    EXPECT_TRUE(boxes[2]->isHidden());
    boxes[1]->setChecked(false);  // lines only
    Press(w, "OK");
  });
  page.OnCommand(qvdlg::CContourConfigPage::ID_CONFIG_SAVE);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Do you wish to overwrite the configuration with the present data?"});
  // Adding lines to 2 gives 3: unchecking the shading box skips the copy but does not take away
  // the shading already stored.
  EXPECT_EQ(beta->m_nFlags, 3u);
  EXPECT_EQ(beta->m_Lines.Width, 7);
  EXPECT_EQ(beta->m_Lines.Interval, 2.5);
  EXPECT_EQ(beta->m_Lines.Colour, 0x00ABCDEFu);
  EXPECT_EQ(beta->m_Lines.Grid, 1);
  // The page's scale is Kelmor03 too, so this name alone would not show a copy; the transparency
  // does, as it stays 40 and not the page's 15.
  EXPECT_EQ(beta->m_Shading.ColourScale, "Kelmor03");  // untouched shading
  EXPECT_EQ(beta->m_Shading.Transparency, 40);
  EXPECT_EQ(page.m_bSavePending, 1);

  // Both parts, into a new configuration of a new folder.
  page.OnNewFolder();
  // A new folder goes to the end, behind Standard and Site at index 2, and becomes the current
  // item, which the next command works on.
  QTreeWidgetItem* folderItem = page.m_pTree->currentItem();
  ASSERT_NE(folderItem, nullptr);
  EXPECT_EQ(folderItem->text(0), "New folder");
  EXPECT_EQ(page.m_ConfigData.GetFolders().back()->m_strName, "New folder");
  EXPECT_EQ(page.m_pTree->indexOfTopLevelItem(folderItem), 2);
  // The boxes are left as the dialog offers them, so both parts are taken and the flags come out
  // as 3.
  qvtest::WhenModal([&](QWidget* w) { Press(w, "OK"); });
  page.OnCommand(qvdlg::CContourConfigPage::ID_FOLDER_NEWCONFIG);
  QTreeWidgetItem* configItem = page.m_pTree->currentItem();
  ASSERT_NE(configItem, nullptr);
  EXPECT_EQ(configItem->parent(), folderItem);
  EXPECT_EQ(configItem->text(0), "New configuration");
  EXPECT_TRUE(folderItem->isExpanded());
  const CContourConfig* added = page.m_ConfigData.GetFolders().back()->GetConfigs().at(0).get();
  EXPECT_EQ(added->m_nFlags, 3u);
  EXPECT_EQ(added->m_Shading.Transparency, 15);
  // The reverse of applying: StartLevel 1 and EndLevel 9 are stored as Minimum and Maximum.
  EXPECT_EQ(added->m_Shading.Minimum, 1);
  EXPECT_EQ(added->m_Shading.Maximum, 9);
  EXPECT_EQ(added->m_Shading.ColourScale, "Kelmor03");
  EXPECT_EQ(added->m_Shading.Path, "");
}

TEST_F(ConfigPage, DoubleClickAsksBeforeApplyingAndDeleteRemovesAConfiguration) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourDisplaySheet sheet;
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  page.OnSetActive();
  QTreeWidgetItem* zeta = Find(*page.m_pTree, "Zeta");
  messages->QueueAnswer(plat::IdNo);
  page.OnItemDoubleClicked(zeta);
  // After No the line page keeps its initial width of 1; after Yes it has the 2 of Zeta.
  EXPECT_EQ(sheet.m_LinePage.Width, 1);
  messages->QueueAnswer(plat::IdYes);
  page.OnItemDoubleClicked(zeta);
  EXPECT_EQ(sheet.m_LinePage.Width, 2);
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>(2, "Do you wish to select this configuration?")));
  page.OnItemDoubleClicked(Find(*page.m_pTree, "Standard"));  // a folder: no question
  EXPECT_EQ(messages->Texts().size(), 2u);

  messages->QueueAnswer(plat::IdYes);
  page.m_pTree->setCurrentItem(zeta);
  page.OnCommand(qvdlg::CContourConfigPage::ID_CONFIG_DELETE);
  EXPECT_EQ(messages->Texts().back(), "Do you wish to delete the configuration?");
  // The item is looked up by name again, since the old pointer must not be used once the command
  // has removed the item. The data behind the tree has to lose the configuration as well.
  EXPECT_EQ(Find(*page.m_pTree, "Zeta"), nullptr);
  EXPECT_EQ(page.m_ConfigData.FindFolder("Standard")->FindConfig("Zeta"), nullptr);
  EXPECT_EQ(page.m_ConfigData.FindFolder("Standard")->GetConfigs().size(), 2u);
  EXPECT_EQ(page.m_pTree->GetData().size(), 5u);
}

TEST_F(ConfigPage, ContextMenuOffersTheFolderOrTheConfigurationCommands) {
  qvdlg::CContourDisplaySheet sheet;
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  page.OnSetActive();
  // Pairs the text of an action with the command number it carries, in menu order. The menus are
  // only built and not shown, so nothing waits for a choice.
  auto texts = [](QMenu* m) {
    std::vector<std::pair<std::string, int>> out;
    for (QAction* a : m->actions()) out.emplace_back(a->text().toStdString(), a->data().toInt());
    return out;
  };
  auto folder = page.CreateContextMenu(page.m_pTree->GetItemData(Find(*page.m_pTree, "Site")));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(texts(folder.get()), (std::vector<std::pair<std::string, int>>{
                                     {"&New Configuration", 33107}, {"&Rename", 33101}, {"&Delete", 33102}}));
  auto config = page.CreateContextMenu(page.m_pTree->GetItemData(Find(*page.m_pTree, "Both")));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(texts(config.get()),
            (std::vector<std::pair<std::string, int>>{
                {"&Open", 33103}, {"&Save", 33104}, {"&Rename", 33105}, {"&Delete", 33106}}));
  // Without item data there is no menu at all.
  EXPECT_EQ(page.CreateContextMenu(nullptr), nullptr);
}

TEST_F(ConfigPage, OptionsMoveTheFileAndReloadAndAppendReadIntoThePresentOnes) {
  plat::ScopedScriptedMessages messages;
  qvdlg::CContourDisplaySheet sheet;
  qvdlg::CContourConfigPage& page = sheet.m_ConfigPage;
  page.OnSetActive();
  const std::string moved = dir / "data/elsewhere.CCF";
  // The dialog must open with the path in use. Pressing OK on another path moves the page and the
  // stored setting there, and a file has to exist at the new place afterwards.
  qvtest::WhenModal([&](QWidget* w) {
    auto* edit = w->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), UserFile());
    edit->setText(QString::fromStdString(moved));
    Press(w, "OK");
  });
  page.OnOptions();
  EXPECT_EQ(page.m_strPathContour, moved);
  EXPECT_EQ(ReadUserSetting("PathContour"), moved);
  EXPECT_TRUE(plat::IsPlainFile(moved));

  // Reload puts a deleted folder back without asking about the others.
  messages->QueueAnswer(plat::IdYes);
  page.m_pTree->setCurrentItem(Find(*page.m_pTree, "Site"));
  page.OnCommand(qvdlg::CContourConfigPage::ID_FOLDER_DELETE);
  // Drops the delete question, so that an empty list after the reload proves the reload itself
  // asked nothing.
  messages->Clear();
  page.OnReloadDefaults();
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(Items(*page.m_pTree),
            (std::vector<std::string>{"Standard", "  alpha", "  Beta", "  Zeta", "Site", "  Both"}));

  // Append asks before a configuration of the same description is replaced.
  const std::string extra = dir.Write("data/Profile/Contours/extra.ccf",
                                      File(Config("Standard", "Zeta", Lines(9, 1)) +
                                           Config("Hills", "Steep", Lines(1, 50))));
  plat::ScopedScriptedFileChoice files;
  files->QueueAnswer(extra);
  // The extra file holds one clash, Zeta with width 9, and one new entry, Steep. No applies to the
  // clash alone: Zeta keeps width 2 and Steep is still added.
  messages->QueueAnswer(plat::IdNo);
  // Choosing a file must not change the process's current folder, on which relative paths depend.
  const std::string working = plat::CurrentFolder();
  page.OnAppendConfigurations();
  EXPECT_EQ(plat::CurrentFolder(), working);
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].filter, "Configuration files (*.CCF)|*.CCF|All (*.*)|*.*||");
  // Both sides are normalised so that only the folder itself is compared, not the way its path is
  // written. It is still the standard folder although the user's file was moved.
  EXPECT_EQ(plat::NormalisePath(files->Requests()[0].initialFolder),
            plat::NormalisePath(dir / "data/Profile/Contours"));
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"An identical configuration exists for\nZeta\n\nOverwrite with the input configuration?"});
  EXPECT_EQ(Items(*page.m_pTree).back(), "  Steep");
  EXPECT_EQ(page.m_ConfigData.FindFolder("Standard")->FindConfig("Zeta")->m_Lines.Width, 2);
  EXPECT_EQ(page.m_bSavePending, 1);
}

// The dialog is never shown: OnInitDialog fills the edit, and UpdateData(true) takes its text into
// m_strPath or refuses it with a message and false.
TEST(ConfigOptionsDialog, AnEmptyPathIsRefusedAndBrowseFillsTheEdit) {
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  qvdlg::CContourConfigOptDlg dlg;
  dlg.m_strDataFolder = "/data";
  dlg.m_strPath = "/data/a.CCF";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pPath->text(), "/data/a.CCF");
  files->QueueAnswer(std::string("/data/Profile/Contours/b.CCF"));
  // Browse only changes the edit; m_strPath takes the new path with the UpdateData call further
  // down.
  dlg.OnBrowse();
  const plat::FileChoiceRequest& r = files->Requests().at(0);
  EXPECT_EQ(r.kind, plat::FileChoiceRequest::Kind::Save);
  EXPECT_EQ(r.filter, "Contour configuration file (*.CCF)|*.CCF||");
  EXPECT_EQ(r.defaultExtension, "CCF");
  EXPECT_TRUE(r.confirmOverwrite);
  EXPECT_EQ(plat::NormalisePath(r.initialFolder), "/data/Profile/Contours");
  ASSERT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.m_strPath, "/data/Profile/Contours/b.CCF");
  dlg.m_pPath->clear();
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please specify a file name"});
  // 261 characters is one more than the limit of 260.
  dlg.m_pPath->setText(QString(261, 'a'));
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(messages->Texts().back(), "Please enter no more than 260 characters.");
}

}  // namespace
