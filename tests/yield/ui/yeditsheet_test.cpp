// The energy yield program's run-data sheet: its pages in each edit mode, and Edit > Run
// Data on the sample run through the document, with OK only once the wind roses match the
// layout's anemometers.
#include "yield/ui/qvyeditsheet.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "yield/ui/qvyieldr5doc.h"

#include <QAbstractButton>
#include <QDialog>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Titles = std::vector<std::string>;

Titles PageTitles(plat::PropertySheet& s) {
  Titles t;
  for (int i = 0; i < s.GetPageCount(); ++i) t.push_back(s.GetPage(i)->Title());
  return t;
}

TEST(YieldEditSheet, PagesOfEachEditMode) {
  const Titles run = {"Files", "Wind Files", "Averaging", "Options", "Advanced"};
  struct Case {
    int32_t mode;
    Titles titles;
    int32_t defaults;
  } cases[] = {
      {400, run, 0},
      {-400, run, 0},
      {0, run, 0},
      {401, {"Files", "Wind Files", "Options", "Advanced"}, 0},
      {1, {"Wind Flow File", "Averaging", "Options", "Advanced"}, 1},
      {2, {"Options", "Advanced", "Averaging"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CQVYEditSheet sheet(nullptr, c.mode);
    EXPECT_EQ(PageTitles(sheet.Sheet()), c.titles);
    EXPECT_EQ(sheet.m_nDefaults, c.defaults);
    EXPECT_EQ(sheet.Sheet().GetWindow()->windowTitle().toStdString(), "Energy Yield Parameters");
  }
}

class YieldSheetOnSample : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::CopySamples(dir);
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "EnergyYield"));
    doc = std::make_unique<CQVYieldR5Doc>(project);
    auto r = std::make_unique<CQVYieldSheetRunner>(&project, nullptr);
    runner = r.get();
    doc->SetSheet(std::move(r));
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->OnOpenDocument(dir / "Sample/EnergyYield/YSMP001.QVY"));
    msgs->Clear();
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  std::unique_ptr<CQVYieldR5Doc> doc;
  CQVYieldSheetRunner* runner = nullptr;
};

// Every page visited and OK: the run keeps its values but for the one typed; saved, every
// line but the header's and that one is as before.
TEST_F(YieldSheetOnSample, EditRunDataThroughEveryPage) {
  Titles titles;
  runner->m_RunModal = [&](plat::PropertySheet& s) {
    titles = PageTitles(s);
    for (int i = 0; i < s.GetPageCount(); ++i) EXPECT_TRUE(s.SetActivePage(i)) << i;
    EXPECT_EQ(s.GetPage(1)->GetDlgItemText(CQVYieldAnemPage::idFile), "WindData\\RSMP001.QVR");
    s.SetActivePage(3);
    s.GetActivePage()->SetDlgItemText(CQVYieldOptPage::idAltitude, "250");
    s.PressFinish();
    return s.GetWindow()->result();
  };
  const std::string before = qvtest::ReadAll(dir / "Sample/EnergyYield/YSMP001.QVY");
  doc->OnEditRunData();
  EXPECT_EQ(titles, (Titles{"Files", "Wind Files", "Averaging", "Options", "Advanced"}));
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts().front();
  EXPECT_EQ(doc->GetRunData().Altitude, 250.0f);
  EXPECT_TRUE(doc->IsModified());
  const std::string saved = dir / "saved.QVY";
  ASSERT_TRUE(doc->OnSaveDocument(saved));
  auto body = [](std::string text) {
    text = text.substr(text.find("[ENDHEADER]"));
    const size_t at = text.find("Altitude=");
    return text.erase(at, text.find('\n', at) - at);
  };
  EXPECT_EQ(body(qvtest::ReadAll(saved)), body(before));
}

// A rose moved away from its anemometer: No to the question sends OK back to "Wind Files";
// there Yes makes it match and OK is taken.
TEST_F(YieldSheetOnSample, OkReturnsToWindFilesUntilTheRosesMatch) {
  doc->GetRunData().m_east[0] += 10;
  std::vector<int> shownOn;
  runner->m_RunModal = [&](plat::PropertySheet& s) {
    shownOn.push_back(s.GetActiveIndex());
    if (shownOn.size() == 1) {
      EXPECT_TRUE(s.SetActivePage(1));
      s.SetActivePage(0);
    } else {
      EXPECT_EQ(s.GetActiveIndex(), 1);
    }
    s.PressFinish();
    return s.GetWindow()->result();
  };
  msgs->QueueAnswer(plat::IdNo);  // the first question; the second showing's is answered Yes
  doc->OnEditRunData();
  ASSERT_EQ(shownOn.size(), 2u);
  EXPECT_EQ(shownOn[1], 1);
  EXPECT_EQ(doc->GetRunData().m_east[0], 412000);
  const Titles texts = msgs->Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Please check the wind files.");
  EXPECT_EQ(texts.back().rfind("Location 1 for the wind rose location stored in the run file\n", 0), 0u);
}

// System defaults: no files or wind pages, OK without any layout check.
TEST_F(YieldSheetOnSample, SystemDefaultsNeedNoLayout) {
  CQVYieldData defaults(&project);
  defaults.LayoutFile = "Gone.QVL";
  CQVYieldSheetRunner r(&project, nullptr);
  Titles titles;
  r.m_RunModal = [&](plat::PropertySheet& s) {
    titles = PageTitles(s);
    for (int i = 0; i < s.GetPageCount(); ++i) EXPECT_TRUE(s.SetActivePage(i)) << i;
    s.PressFinish();
    return s.GetWindow()->result();
  };
  EXPECT_TRUE(r.Run(defaults, 2));
  EXPECT_EQ(titles, (Titles{"Options", "Advanced", "Averaging"}));
  EXPECT_EQ(defaults.LayoutFile, "Gone.QVL");
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts().front();
}

// Help on each page of every edit mode asks the program's help route for 0x20000 plus the
// page's dialog, and the program's help has a topic for every one.
TEST_F(YieldSheetOnSample, HelpOnEveryPageOfEveryModeAsksForItsTopic) {
  qvtest::RecordedHelp help;
  std::vector<int>& asked = help.asked;
  CQVYieldSheetRunner r(&project, nullptr);
  r.m_RunModal = [&](plat::PropertySheet& s) {
    for (int i = 0; i < s.GetPageCount(); ++i) {
      EXPECT_TRUE(s.SetActivePage(i)) << i;
      s.PressHelp();
    }
    return int(plat::IdCancel);
  };
  for (int32_t mode : {400, 401, 1, 2}) {
    CQVYieldData run(&project);
    ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/EnergyYield/YSMP001.QVY"));
    EXPECT_FALSE(r.Run(run, mode));
  }
  ASSERT_EQ(asked.size(), 16u);
  EXPECT_EQ(asked[0], 0x20000 + 393);   // Files
  EXPECT_EQ(asked[9], 0x20000 + 394);   // the project defaults' Wind Flow File
  EXPECT_EQ(asked[15], 0x20000 + 398);  // the system defaults' Averaging
  qvtest::ExpectHelpTopics("qvgain", asked);
}

}  // namespace
