// The shared energy-yield pages as the user meets them: what each page shows of the run,
// the refusals with their message and focus, the wind roses kept in step with the layout's
// anemometers, and the program options that tell the two programs' sheets apart.
#include "optimisation/yieldpages/ui/qvyieldpages.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/yieldrunsettings.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two turbines and one house are fixed, and the data files test expects exactly these counts.
// Without anemometers the ANEMOMETERS list is left out altogether.
void WriteLayout(const std::string& path, const std::vector<std::pair<int, int>>& anemometers) {
  CQVLayout layout(nullptr);
  CLayout* t = layout.AddLayout("TURBINES");
  t->AddLocation(100, 100);
  t->AddLocation(400, 100);
  CLayout* h = layout.AddLayout("HOUSES");
  h->AddLocation(900, 900);
  if (!anemometers.empty()) {
    CLayout* a = layout.AddLayout("ANEMOMETERS");
    for (auto [e, n] : anemometers) a->AddLocation(e, n);
  }
  ASSERT_TRUE(layout.OnSaveDocument(path));
}

// The run keeps its roses as parallel lists, where one index across all five makes a rose. They
// must grow together, and the number of roses is taken from their length so that it cannot
// disagree.
void AddRose(CYieldRunSettings& run, int use, int east, int north, double confidence, const std::string& file) {
  run.m_use.push_back(use);
  run.m_east.push_back(east);
  run.m_north.push_back(north);
  run.m_confidence.push_back(confidence);
  run.m_roseFiles.push_back(file);
  run.NoOfRoses = static_cast<int32_t>(run.m_use.size());
}

// Asks whether the control itself was hidden. isVisible would also be false for a control whose
// window is not on the screen.
bool Shown(plat::Dialog& page, int id) { return !page.GetDlgItem(id)->isHidden(); }
bool Checked(plat::Dialog& page, int id) { return page.GetDlgButton(id)->isChecked(); }

// Gives each test a folder with two layouts and two rose files, a run that names Two.QVL, and
// scripted message boxes. A test changes the run first and then calls Build, as the pages take
// their values from the run at that point. Changing the active page then stands for the user
// leaving a page, which is when its checks run.
class YieldPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Roses in the tests are placed at or near these two positions, (200, 300) and (300, 300).
    WriteLayout(dir / "Two.QVL", {{200, 300}, {300, 300}});
    WriteLayout(dir / "None.QVL", {});
    dir.Write("R1.QVR", "x");
    dir.Write("R2.QVR", "x");
    run.LayoutFile = "Two.QVL";
  }
  // A sheet of the set's data-files, wind-files and averaging pages (the optimiser's order).
  void Build(CQvYieldPagesOptions options = {}) {
    sheet.reset();  // the sheet lets go of its pages first
    // Cleared before the pages are loaded, so whatever they say while loading is kept for the
    // test.
    msgs->Clear();
    set = std::make_unique<CQvYieldPageSet>(&project, options);
    // The file names in the run are relative to this folder.
    set->SetProjectFolder(dir.Path());
    set->Load(run);
    sheet = std::make_unique<plat::PropertySheet>("Test");
    sheet->AddPage(set->FilePage());
    sheet->AddPage(&set->m_anemPage);
    sheet->AddPage(&set->m_avePage);
    // Page 0 has to be open, so that a later move to page 1 leaves it and sets off its checks.
    sheet->SetActivePage(0);
  }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CYieldRunSettings run;
  std::unique_ptr<CQvYieldPageSet> set;
  // Declared after the set and so destroyed before it, the same order that Build keeps by hand.
  std::unique_ptr<plat::PropertySheet> sheet;
};

TEST_F(YieldPages, DataFilesRefuseWithMessageAndFocus) {
  // Each row makes one change to a page that would otherwise pass. The run has no flow file, so
  // the no-flow box starts checked; the first row's click clears it and leaves the name missing.
  // Its text "0" only labels the trace.
  struct Case {
    int control;
    std::string text;
    std::string message;  // empty: the page lets go
    int focus;
  } cases[] = {
      {CQVYieldFilePage::idNoFlow, "0", "Specify a wind flow file or check the box", CQVYieldFilePage::idFlow},
      {CQVYieldFilePage::idLayout, "", "A layout file must be specified", CQVYieldFilePage::idLayout},
      {CQVYieldFilePage::idLayout, "None.QVL",
       "There are no anemometer locations specified in the layout.\n\nSelect a new layout file or edit the layout.",
       CQVYieldFilePage::idLayout},
      {CQVYieldFilePage::idUseTurbine, "1", "Specify a wind turbine file or un-check the box",
       CQVYieldFilePage::idTurbine},
      {CQVYieldFilePage::idLayout, "Two.QVL", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.control));
    // Built anew for each row, as a refused page still holds the wrong entry of the row before.
    Build();
    CQVYieldFilePage& page = *set->FilePage();
    if (c.control == CQVYieldFilePage::idNoFlow) page.GetDlgButton(c.control)->click();
    else ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(c.control), c.text));
    msgs->Clear();
    // The move returns false when the page refuses to let go, so a message and a refusal must come
    // together.
    EXPECT_EQ(sheet->SetActivePage(1), c.message.empty());
    EXPECT_EQ(msgs->Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (!c.message.empty()) {
      EXPECT_EQ(page.GetWindow()->focusWidget(), page.GetDlgItem(c.focus));
    } else {
      // Leaving the page reads the layout and keeps its anemometers, turbines and houses for the
      // other pages.
      EXPECT_EQ(page.m_nAnemometers, 2);
      EXPECT_EQ(page.m_turbineIds.size(), 2u);
      EXPECT_EQ(page.m_houseIds.size(), 1u);
    }
  }
}

// The forms show their rows; "Do not use wind flow data" keeps the name for later.
TEST_F(YieldPages, FormsAndTheNoFlowSwitch) {
  // No such file is in the folder, so the page can only be left while the no-flow box is checked.
  run.FlowFile = "Flow.QVF";
  Build();
  CQVYieldFilePage& v4 = *set->FilePage();
  EXPECT_EQ(v4.GetForm(), CQVYieldFilePage::kV4);
  EXPECT_FALSE(Shown(v4, CQVYieldFilePage::idRose));
  EXPECT_TRUE(Shown(v4, CQVYieldFilePage::idLayout));
  EXPECT_FALSE(Shown(v4, CQVYieldFilePage::idStepping));
  EXPECT_EQ(v4.GetDlgItemText(CQVYieldFilePage::idFlow), "Flow.QVF");
  v4.GetDlgButton(CQVYieldFilePage::idNoFlow)->click();
  EXPECT_EQ(v4.GetDlgItemText(CQVYieldFilePage::idFlow), "");
  EXPECT_FALSE(v4.GetDlgItem(CQVYieldFilePage::idFlow)->isEnabled());
  ASSERT_TRUE(sheet->SetActivePage(1)) << (msgs->Texts().empty() ? "" : msgs->Texts().front());
  // Copied from the run, which still names Flow.QVF, so an empty name afterwards shows that Store
  // wrote it.
  CYieldRunSettings out = run;
  set->Store(out);
  EXPECT_EQ(out.FlowFile, "");
  sheet->SetActivePage(0);
  // The name comes back even though the page was left and the run stored in between with the name
  // empty.
  v4.GetDlgButton(CQVYieldFilePage::idNoFlow)->click();
  EXPECT_EQ(v4.GetDlgItemText(CQVYieldFilePage::idFlow), "Flow.QVF");

  CQvYieldPagesOptions proj;
  // The set of default values has no layout or turbines of its own, so only the flow file row is
  // left and the page takes its title from it.
  proj.SheetKind = 1, proj.DefaultSet = 1;
  CQvYieldPageSet defaults(nullptr, proj);
  plat::PropertySheet s2("Defaults");
  s2.AddPage(defaults.FilePage());
  s2.SetActivePage(0);
  EXPECT_EQ(defaults.FilePage()->Title(), "Wind Flow File");
  for (int id : {CQVYieldFilePage::idLayout, CQVYieldFilePage::idTurbine, CQVYieldFilePage::idUseTurbine,
                 CQVYieldFilePage::idRose})
    EXPECT_FALSE(Shown(*defaults.FilePage(), id)) << id;
  EXPECT_TRUE(Shown(*defaults.FilePage(), CQVYieldFilePage::idFlow));
}

TEST_F(YieldPages, WindFilesFollowTheLayoutsAnemometers) {
  // The run disagrees with the layout in two ways: it has three roses for two anemometers, and the
  // second rose is at 310 east where the anemometer is at 300. The third rose is dropped with a
  // warning, and moving the second is put to the user.
  AddRose(run, 1, 200, 300, 60, "R1.QVR");
  AddRose(run, 1, 310, 300, 40, "R2.QVR");
  AddRose(run, 0, 0, 0, 0, "");
  Build();
  msgs->QueueAnswer(plat::IdYes);  // move rose 2 onto its anemometer
  ASSERT_TRUE(sheet->SetActivePage(1));
  const std::vector<std::string> texts = msgs->Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("is less than the number of wind roses"), std::string::npos);
  // The text counts locations from 1, so its location 2 is m_roses[1] below.
  EXPECT_EQ(texts[1].rfind("Location 2 for the wind rose location stored in the run file\n", 0), 0u);
  CQVYieldAnemPage& anem = set->m_anemPage;
  ASSERT_EQ(anem.m_roses.size(), 2u);
  EXPECT_EQ(anem.m_roses[1].East, 300);
  EXPECT_EQ(anem.GetDlgItemText(CQVYieldAnemPage::idLayoutCount), "2");
  EXPECT_EQ(anem.GetDlgItemText(CQVYieldAnemPage::idInUse), "2");
  EXPECT_EQ(anem.GetDlgItemText(CQVYieldAnemPage::idFile), "R1.QVR");
  EXPECT_FALSE(anem.GetDlgItem(CQVYieldAnemPage::idPrev)->isEnabled());
  EXPECT_TRUE(set->RosesMatch());

  // Confidences: 0.4 and 0.5 are refused, 60 and 40 pass.
  msgs->Clear();
  ASSERT_TRUE(plat::TypeIntoControl(anem.GetDlgItem(CQVYieldAnemPage::idConfidence), "0.4"));
  // 0.4 is under 5 %, so moving on to the next rose asks whether that is intended.
  msgs->QueueAnswer(plat::IdYes);
  anem.OnNext();
  ASSERT_TRUE(plat::TypeIntoControl(anem.GetDlgItem(CQVYieldAnemPage::idConfidence), "0.5"));
  // Leaving the page goes over both roses again, hence two answers. Both are Yes, yet the total of
  // 0.4 + 0.5 = 0.9 is below 1 and cannot be confirmed away.
  msgs->QueueAnswer(plat::IdYes);
  msgs->QueueAnswer(plat::IdYes);
  EXPECT_FALSE(sheet->SetActivePage(2));
  EXPECT_EQ(msgs->Texts().back(), "Total confidence level is < 1%. Please edit confidence levels.");
  // The refused page still shows the second rose, so 40 goes there; OnPrev then brings up the
  // first for 60.
  ASSERT_TRUE(plat::TypeIntoControl(anem.GetDlgItem(CQVYieldAnemPage::idConfidence), "40"));
  anem.OnPrev();
  ASSERT_TRUE(plat::TypeIntoControl(anem.GetDlgItem(CQVYieldAnemPage::idConfidence), "60"));
  EXPECT_TRUE(sheet->SetActivePage(2));
  EXPECT_EQ(set->m_avePage.GetDlgItemText(CQVYieldAvePage::idCount), "2");
  // Starts empty, so everything compared below was written by Store, including the second rose's
  // new position of 300.
  CYieldRunSettings out;
  set->Store(out);
  EXPECT_EQ(out.NoOfRoses, 2);
  EXPECT_EQ(out.m_confidence, (std::vector<double>{60, 40}));
  EXPECT_EQ(out.m_east, (std::vector<int32_t>{200, 300}));
  EXPECT_EQ(out.m_roseFiles, (std::vector<std::string>{"R1.QVR", "R2.QVR"}));

  // A missing file is refused at the name, with the focus there.
  sheet->SetActivePage(1);
  ASSERT_TRUE(plat::TypeIntoControl(anem.GetDlgItem(CQVYieldAnemPage::idFile), "Gone.QVR"));
  msgs->Clear();
  EXPECT_FALSE(sheet->SetActivePage(2));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Could not find wind rose file\n\nGone.QVR"});
  EXPECT_EQ(anem.GetWindow()->focusWidget(), anem.GetDlgItem(CQVYieldAnemPage::idFile));
}

// In a stepping run only one rose is in use, at 100 %.
TEST_F(YieldPages, SteppingUsesOneRose) {
  run.RunMode = 1;
  // Both roses are in use at 50, which a stepping run does not allow.
  AddRose(run, 1, 200, 300, 50, "R1.QVR");
  AddRose(run, 1, 300, 300, 50, "R2.QVR");
  CQvYieldPagesOptions o;
  o.SheetKind = 401;
  Build(o);
  EXPECT_EQ(set->FilePage()->GetForm(), CQVYieldFilePage::kStep);
  CQVYieldAnemPage& anem = set->m_anemPage;
  // Already put right by loading, before the wind page is opened: the first rose in use is kept
  // and raised to 100, the other switched off.
  EXPECT_EQ(anem.m_roses[1].Use, 0);
  EXPECT_EQ(anem.m_roses[0].Confidence, 100.0);
  ASSERT_TRUE(sheet->SetActivePage(1));
  EXPECT_EQ(anem.GetDlgItemText(CQVYieldAnemPage::idFileLabel), "Stepping file name :");
  anem.OnNext();
  // Choosing the second rose takes the use away from the first, so exactly one remains.
  anem.OnUse();
  EXPECT_EQ(anem.m_roses[0].Use, 0);
  EXPECT_EQ(anem.m_roses[1].Use, 1);
  EXPECT_EQ(anem.m_roses[1].Confidence, 100.0);
  EXPECT_EQ(anem.GetDlgItemText(CQVYieldAnemPage::idConfidence), "100.0");
}

// The yield program's further wind-file checks are options of the set.
TEST_F(YieldPages, YieldProgramAsksAboutAnUnusedRoseWithAFile) {
  AddRose(run, 1, 200, 300, 100, "R1.QVR");
  // Not used, but its file name is still there: that is what the yield program asks about.
  AddRose(run, 0, 300, 300, 0, "R2.QVR");
  for (bool yieldProgram : {false, true}) {
    SCOPED_TRACE(yieldProgram);
    CQvYieldPagesOptions o;
    o.AskUnusedRose = o.RosePathLength = yieldProgram;
    o.ReadLayoutTurbines = !yieldProgram;
    Build(o);
    ASSERT_TRUE(sheet->SetActivePage(1));
    msgs->Clear();
    msgs->QueueAnswer(plat::IdNo);
    // The No answer matters only in the yield program, where it keeps the user on the page. The
    // other pass must move on without asking.
    EXPECT_EQ(sheet->SetActivePage(2), !yieldProgram);
    if (yieldProgram) {
      EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"A wind rose is specified as not used.\n\n"
                                                        "Select Yes to continue if this is intended."});
      // The page turns to the rose in question; m_nCurrent counts from 1.
      EXPECT_EQ(set->m_anemPage.m_nCurrent, 2);
    }
  }
}

TEST_F(YieldPages, OptionsAdvancedAndAveraging) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {CQVYieldOptPage::idBinWidth, "0.005", "Please enter a number between 0.01 and 100."},
      {CQVYieldOptPage::idTurbSectors, "13", "Please enter an integer between 1 and 12."},
      {CQVYieldOptPage::idBinWidth, "0.01", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Neither a project nor a loaded run is needed here, as the default values pass apart from the
    // one typed.
    CQvYieldPageSet s(nullptr);
    plat::PropertySheet sh("Options");
    sh.AddPage(&s.m_optPage);
    // Only somewhere to go, so that leaving the options page runs its checks.
    sh.AddPage(&s.m_debugPage);
    sh.SetActivePage(0);
    EXPECT_EQ(s.m_optPage.GetDlgItemText(CQVYieldOptPage::idModeLabel), "Wind farm mode");
    ASSERT_TRUE(plat::TypeIntoControl(s.m_optPage.GetDlgItem(c.id), c.text));
    msgs->Clear();
    EXPECT_EQ(sh.SetActivePage(1), std::string(c.message).empty());
    if (*c.message) {
      EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(s.m_optPage.GetWindow()->focusWidget(), s.m_optPage.GetDlgItem(c.id));
    }
  }
  // Some choices are hidden unless the run already uses them: deficit 3 brings out the idUpmpark
  // button, and combination 4 the geometric and linear ones. The second row uses neither, and all
  // three stay hidden.
  struct Wake {
    int deficit, combination;
    bool upmpark, oldCombinations;
    int checked;
  } wakes[] = {{3, 1, true, false, CQVYieldAdvPage::idUpmpark},
               {2, 1, false, false, CQVYieldAdvPage::idWasp},
               {1, 4, false, true, CQVYieldAdvPage::idLinear}};
  for (const Wake& w : wakes) {
    SCOPED_TRACE(w.deficit * 10 + w.combination);
    CYieldRunSettings r;
    // A power of 5 is outside 1 to 4. Loading takes it as it is, and the averaging page refuses it
    // only when the user tries to leave.
    r.WakeDeficit = w.deficit, r.WakeCombination = w.combination, r.AverageType = 3, r.AveragePower = 5;
    CQvYieldPageSet s(nullptr);
    s.Load(r);
    plat::PropertySheet sh("Advanced");
    sh.AddPage(&s.m_advPage);
    sh.AddPage(&s.m_avePage);
    sh.SetActivePage(0);
    EXPECT_EQ(Shown(s.m_advPage, CQVYieldAdvPage::idUpmpark), w.upmpark);
    EXPECT_EQ(Shown(s.m_advPage, CQVYieldAdvPage::idGeometric), w.oldCombinations);
    EXPECT_EQ(Shown(s.m_advPage, CQVYieldAdvPage::idLinear), w.oldCombinations);
    EXPECT_TRUE(Checked(s.m_advPage, w.checked));
    ASSERT_TRUE(sh.SetActivePage(1));
    EXPECT_TRUE(Checked(s.m_avePage, CQVYieldAvePage::idNearest));
    EXPECT_FALSE(Shown(s.m_avePage, CQVYieldAvePage::idHalfDistance));
    msgs->Clear();
    EXPECT_FALSE(sh.SetActivePage(0));  // power 5
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please enter an integer between 1 and 4."});
    ASSERT_TRUE(plat::TypeIntoControl(s.m_avePage.GetDlgItem(CQVYieldAvePage::idPowerEdit), "4"));
    ASSERT_TRUE(sh.SetActivePage(0));
    // The copy still has a power of 5, so finding 4 shows that the typed value was stored. The
    // wake models must come through unchanged.
    CYieldRunSettings out = r;
    s.Store(out);
    EXPECT_EQ(out.WakeDeficit, w.deficit);
    EXPECT_EQ(out.WakeCombination, w.combination);
    EXPECT_EQ(out.AveragePower, 4);
  }
}

}  // namespace

namespace {

// The yield program refuses a rose whose full path is 260 characters long; 259 pass, and
// the optimiser has no such limit on the rose.
TEST_F(YieldPages, YieldProgramLimitsTheRosePath) {
  // The folder and one separator count towards the limit, so the names are made to fill what is
  // left. In a folder of 20 characters base is 21, and names of 238 and 239 characters give paths
  // of 259 and 260.
  const size_t base = dir.Path().size() + 1;
  const std::string at259(259 - base, 'a'), at260(260 - base, 'b');
  // Both files exist, which leaves the length as the only reason to refuse.
  dir.Write(at259, "x");
  dir.Write(at260, "x");
  struct Case {
    bool yieldProgram;
    std::string name;
    bool accepted;
  } cases[] = {{true, at259, true}, {true, at260, false}, {false, at260, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.yieldProgram) + " " + std::to_string(base + c.name.size()));
    // AddRose appends, so without a new run the roses of the previous row would still be there.
    run = CYieldRunSettings();
    run.LayoutFile = "Two.QVL";
    AddRose(run, 1, 200, 300, 100, c.name);
    // An unused rose for the layout's second anemometer, so that the numbers agree. It has no file
    // name and so gives nothing to check.
    AddRose(run, 0, 300, 300, 0, "");
    CQvYieldPagesOptions o;
    o.RosePathLength = c.yieldProgram;
    Build(o);
    ASSERT_TRUE(sheet->SetActivePage(1));
    msgs->Clear();
    EXPECT_EQ(sheet->SetActivePage(2), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                                   "The full file path must be less than 260 characters long:\n\n" + dir / c.name});
      EXPECT_EQ(set->m_anemPage.GetWindow()->focusWidget(),
                set->m_anemPage.GetDlgItem(CQVYieldAnemPage::idFile));
    }
  }
}

}  // namespace
