// The wind-flow run-data sheet offscreen: the pages filled from the sample run and the
// project's files, the pages' checks refusing with their messages and the focus on the
// failing control (or the table's cell), the upstream table following the General page,
// and OK writing the run while Cancel leaves it; File > New of a built-in run through it.
#include "windflow/ui/qveditsheet.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "windflow/ui/qvstreamr5doc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class FlowSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    project.m_heightFiles = {"SampleHill.GTH"};
    ASSERT_TRUE(run.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/ZedeRazo/FSMP001.QVF"));
    messages->Clear();
  }
  // The sheet made over the run's values, on its first page.
  void Prepare() {
    values = FlowSheetValues(run, project);
    sheet.Prepare(values);
    ASSERT_TRUE(S().SetActivePage(0));
  }
  plat::PropertySheet& S() { return *sheet.GetSheet(); }
  static void Type(plat::Dialog* page, int id, const std::string& text) {
    ASSERT_TRUE(plat::TypeIntoControl(page->GetDlgItem(id), text)) << id;
  }
  static std::string Text(plat::Dialog* page, int id) { return page->GetDlgItemText(id); }
  std::vector<std::string> Listed() {
    auto* list = static_cast<QListWidget*>(sheet.General()->GetDlgItem(CQVGenPage::idHeightList));
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  // The message the last press showed (one), then cleared.
  std::string Said() {
    const auto texts = messages->Texts();
    messages->Clear();
    return texts.size() == 1 ? texts[0] : "(" + std::to_string(texts.size()) + " messages)";
  }

  CQVProject project;
  CQVFlowData run{&project};
  plat::ScopedScriptedMessages messages;
  CQVEditSheet sheet;
  CQvStreamSheetData values;
};

}  // namespace

TEST_F(FlowSheet, PagesShowTheRunAndTheProjectsFiles) {
  Prepare();
  EXPECT_EQ(S().GetWindow()->windowTitle().toStdString(), "Edit Wind Flow Data");
  ASSERT_EQ(S().GetPageCount(), 3);
  EXPECT_EQ(S().GetPage(0)->Title(), "General");
  EXPECT_EQ(S().GetPage(1)->Title(), "Map Region");
  EXPECT_EQ(S().GetPage(2)->Title(), "Upstream Z0");
  CQVGenPage* gen = sheet.General();
  EXPECT_EQ(Text(gen, CQVGenPage::idDirections), "12");
  EXPECT_EQ(Text(gen, CQVGenPage::idEdgeHeight), "100");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"60.000", "80.000"}));
  // The sample project has a height file and no roughness files: the spectral roughness
  // the run used is cleared and hidden, without a word.
  EXPECT_TRUE(gen->GetDlgButton(CQVGenPage::idHeightCalc)->isChecked());
  EXPECT_TRUE(gen->GetDlgButton(CQVGenPage::idHeightCalc)->isEnabled());
  EXPECT_FALSE(gen->GetDlgButton(CQVGenPage::idSpectral)->isChecked());
  EXPECT_TRUE(gen->GetDlgButton(CQVGenPage::idSpectral)->isHidden());
  EXPECT_TRUE(messages->Texts().empty());

  ASSERT_TRUE(S().SetActivePage(1));
  CQVMapPage* map = sheet.Region();
  EXPECT_EQ(Text(map, CQVMapPage::idWECentre), "413000");
  EXPECT_EQ(Text(map, CQVMapPage::idSNPoints), "256");
  EXPECT_EQ(Text(map, CQVMapPage::idWESize), "12800");
  EXPECT_TRUE(static_cast<QLineEdit*>(map->GetDlgItem(CQVMapPage::idSNPoints))->isReadOnly());
  // Live sizes: the square region's north-south points follow the east-west ones.
  Type(map, CQVMapPage::idWEPoints, "128");
  EXPECT_EQ(Text(map, CQVMapPage::idSNPoints), "128");
  EXPECT_EQ(Text(map, CQVMapPage::idSNSize), "6400");
  Type(map, CQVMapPage::idSpacing, "25");
  EXPECT_EQ(Text(map, CQVMapPage::idWESize), "3200");
  EXPECT_EQ(Text(map, CQVMapPage::idSNSize), "3200");

  // Roughness files, and a run using the spectral model: kept, with the warning.
  project.m_roughnessFiles = {"Rough.GTR"};
  Prepare();
  EXPECT_TRUE(sheet.General()->GetDlgButton(CQVGenPage::idSpectral)->isChecked());
  EXPECT_FALSE(sheet.General()->GetDlgButton(CQVGenPage::idSpectral)->isHidden());
  EXPECT_EQ(Said(),
            "The spectral model is not recommended for roughness calculations.\n\n"
            "The Sempreviva method should be used.");
  // The two roughness methods exclude each other.
  sheet.General()->GetDlgButton(CQVGenPage::idSempreviva)->click();
  EXPECT_FALSE(sheet.General()->GetDlgButton(CQVGenPage::idSpectral)->isChecked());

  // Neither kind of file: only the Sempreviva method, the height calculation disabled.
  project.m_heightFiles.clear();
  project.m_roughnessFiles.clear();
  Prepare();
  gen = sheet.General();
  EXPECT_FALSE(gen->GetDlgButton(CQVGenPage::idHeightCalc)->isChecked());
  EXPECT_FALSE(gen->GetDlgButton(CQVGenPage::idHeightCalc)->isEnabled());
  EXPECT_TRUE(gen->GetDlgButton(CQVGenPage::idSempreviva)->isChecked());
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(FlowSheet, ChecksRefuseWithTheirMessagesAndKeepTheFocus) {
  // A run with no directions opens with 12 and no heights; OK is refused until one is added.
  run.NoOfDirections = 0;
  Prepare();
  CQVGenPage* gen = sheet.General();
  EXPECT_EQ(Text(gen, CQVGenPage::idDirections), "12");
  EXPECT_TRUE(Listed().empty());
  S().PressFinish();
  EXPECT_EQ(Said(), "At least one calculation height must be specified");
  EXPECT_EQ(gen->GetWindow()->focusWidget(), gen->GetDlgItem(CQVGenPage::idHeightEntry));
  EXPECT_EQ(S().GetActiveIndex(), 0);
  // Adding heights: 50 twice is one entry; 0 and -5 are refused.
  for (const char* h : {"80", "50", "50"}) {
    Type(gen, CQVGenPage::idHeightEntry, h);
    gen->GetDlgButton(CQVGenPage::idAdd)->click();
  }
  EXPECT_EQ(Listed(), (std::vector<std::string>{"50.000", "80.000"}));
  for (const char* h : {"0", "-5"}) {
    Type(gen, CQVGenPage::idHeightEntry, h);
    gen->GetDlgButton(CQVGenPage::idAdd)->click();
    EXPECT_EQ(Said(), "Heights must be greater than 0") << h;
  }
  // Delete takes the selected entry.
  static_cast<QListWidget*>(gen->GetDlgItem(CQVGenPage::idHeightList))->setCurrentRow(1);
  gen->GetDlgButton(CQVGenPage::idDelete)->click();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"50.000"}));

  run.NoOfDirections = 12;
  struct Case {
    int page, id;
    const char* text;
    const char* message;
    int focus;
  } const cases[] = {
      {0, CQVGenPage::idDirections, "37", "Please enter an integer between 1 and 36.", CQVGenPage::idDirections},
      {0, CQVGenPage::idEdgeHeight, "10001", "Please enter a number between -100 and 10000.",
       CQVGenPage::idEdgeHeight},
      {1, CQVMapPage::idWEPoints, "100", "The number of points must be a power of 2", CQVMapPage::idWEPoints},
      // The square region's north-south points follow and are checked first.
      {1, CQVMapPage::idWEPoints, "2048", "Please enter an integer between 16 and 1024.", CQVMapPage::idSNPoints},
      {1, CQVMapPage::idInner, "94", "Please enter an integer between 10 and 93.", CQVMapPage::idInner},
      {1, CQVMapPage::idOuter, "84", "The outer region must be at least\n\n5% greater than the inner region",
       CQVMapPage::idOuter},
      {2, CQVUpstrZ0Page::idIncludedAngle, "180", "Please enter a number between 0 and 179.9.",
       CQVUpstrZ0Page::idIncludedAngle},
  };
  for (const Case& c : cases) {
    // Fresh values each time; the page reached through the pages before it.
    Prepare();
    for (int p = 1; p <= c.page; ++p) ASSERT_TRUE(S().SetActivePage(p)) << c.message;
    plat::PropertyPage* page = S().GetPage(c.page);
    Type(page, c.id, c.text);
    S().PressFinish();
    EXPECT_EQ(Said(), c.message);
    EXPECT_EQ(S().GetActiveIndex(), c.page) << c.message;
    EXPECT_EQ(page->GetWindow()->focusWidget(), page->GetDlgItem(c.focus)) << c.message;
    // Leaving the page is refused alike.
    EXPECT_FALSE(S().SetActivePage(c.page == 0 ? 1 : 0)) << c.message;
    messages->Clear();
  }
  // Inner 93 and outer 98 pass.
  Prepare();
  ASSERT_TRUE(S().SetActivePage(1));
  Type(sheet.Region(), CQVMapPage::idInner, "93");
  Type(sheet.Region(), CQVMapPage::idOuter, "98");
  EXPECT_TRUE(S().SetActivePage(2));
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(FlowSheet, UpstreamTableFollowsTheDirectionsAndRefusesACellInPlace) {
  Prepare();
  ASSERT_TRUE(S().SetActivePage(2));
  CQVUpstrZ0Page* up = sheet.Upstream();
  plat::TableEditor& t = up->Table();
  EXPECT_EQ(t.GetText(1, 1), "Edit values in the shaded cells or uncheck use box.");
  EXPECT_EQ(t.GetText(4, 3), "Distance (m)");
  EXPECT_TRUE(t.IsColumnHidden(6));
  double v = 0;
  ASSERT_TRUE(t.GetNumber(5 + 3, 1, v));
  EXPECT_EQ(v, 90.0);
  EXPECT_TRUE(t.IsObjectVisible("Use12"));
  EXPECT_FALSE(t.IsObjectVisible("Use13"));
  EXPECT_TRUE(t.IsEditable(16, 2));
  EXPECT_FALSE(t.IsEditable(17, 2));
  int row = 0, col = 0;
  t.GetActiveCell(row, col);
  EXPECT_EQ(row * 10 + col, 52);
  // The entry rule: a negative Z0 typed is refused and the cell keeps its value.
  auto* table = static_cast<QTableWidget*>(t.GetWidget());
  table->item(6 - 1, 2 - 1)->setText("-1");
  EXPECT_EQ(Said(), "Z0 must not be less than 0");
  ASSERT_TRUE(t.GetNumber(6, 2, v));
  EXPECT_EQ(v, 0.0);

  // Direction 2 used: its distance must reach half the domain (6400 m), its Z0 above 0.
  table->item(6 - 1, 3 - 1)->setText("6399");
  t.ClickButton("Use2");
  ASSERT_TRUE(t.GetNumber(6, 6, v));
  EXPECT_EQ(v, 1.0);
  S().PressFinish();
  EXPECT_EQ(Said(), "Distance must be greater than half the domain size (6400m)");
  EXPECT_EQ(S().GetActiveIndex(), 2);
  t.GetActiveCell(row, col);
  EXPECT_EQ(row * 10 + col, 63);
  EXPECT_EQ(up->GetWindow()->focusWidget(), t.GetWidget());
  table->item(6 - 1, 3 - 1)->setText("6399.7");
  S().PressFinish();
  EXPECT_EQ(Said(), "Z0 must be greater than 0");
  t.GetActiveCell(row, col);
  EXPECT_EQ(row * 10 + col, 62);
  table->item(6 - 1, 2 - 1)->setText("0.2");
  // Entry 9 set too, then the directions cut to 8 and back to 12: leaving the table with 8
  // directions cleared entries 8 to 11.
  table->item(14 - 1, 2 - 1)->setText("0.5");
  ASSERT_TRUE(S().SetActivePage(0));
  Type(sheet.General(), CQVGenPage::idDirections, "8");
  ASSERT_TRUE(S().SetActivePage(2));
  ASSERT_TRUE(t.GetNumber(5 + 7, 1, v));
  EXPECT_EQ(v, 315.0);
  EXPECT_FALSE(t.IsObjectVisible("Use9"));
  EXPECT_FALSE(t.IsEditable(13, 3));
  ASSERT_TRUE(S().SetActivePage(0));
  Type(sheet.General(), CQVGenPage::idDirections, "12");
  ASSERT_TRUE(S().SetActivePage(2));
  ASSERT_TRUE(t.GetNumber(14, 2, v));
  EXPECT_EQ(v, 0.0);
  ASSERT_TRUE(t.GetNumber(6, 2, v));
  EXPECT_FLOAT_EQ(v, 0.2);
  // The table's shading: the used rows grey dots over light grey, the rest white.
  S().GetWindow()->resize(560, 1100);
  S().GetWindow()->show();
  QApplication::processEvents();
  const QImage shot = up->GetWindow()->grab().toImage();
  if (const char* keep = std::getenv("QV_KEEP_SHOT")) shot.save(keep);
  const QRect used = table->visualItemRect(table->item(7 - 1, 3 - 1));
  const QRect unused = table->visualItemRect(table->item(18 - 1, 3 - 1));
  const QPoint origin = table->viewport()->mapTo(up->GetWindow(), QPoint(0, 0));
  auto mean = [&](const QRect& r) {
    long sum = 0, n = 0;
    for (int y = r.top() + 3; y < r.bottom() - 3; ++y)
      for (int x = r.left() + 3; x < r.left() + 20; ++x, ++n) sum += qGray(shot.pixel(origin + QPoint(x, y)));
    return n ? static_cast<double>(sum) / n : 0.0;
  };
  EXPECT_NEAR(mean(used), 237, 3);
  EXPECT_NEAR(mean(unused), 255, 1);
}

TEST_F(FlowSheet, OkWritesTheRunAndCancelLeavesIt) {
  Prepare();
  CQvStreamSheetData before = values;
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    s.PressCancel();
    return plat::IdCancel;
  };
  CQvStreamSheetData cancelled = FlowSheetValues(run, project);
  EXPECT_FALSE(sheet.Run(cancelled));
  sheet.m_RunModal = [this](plat::PropertySheet& s) -> int {
    s.SetActivePage(0);
    CQVGenPage* gen = sheet.General();
    Type(gen, CQVGenPage::idDirections, "36");
    Type(gen, CQVGenPage::idEdgeHeight, "150");
    Type(gen, CQVGenPage::idHeightEntry, "100");
    gen->GetDlgButton(CQVGenPage::idAdd)->click();
    s.SetActivePage(1);
    Type(sheet.Region(), CQVMapPage::idSpacing, "40");
    Type(sheet.Region(), CQVMapPage::idInner, "50");
    s.SetActivePage(2);
    auto* table = static_cast<QTableWidget*>(sheet.Upstream()->Table().GetWidget());
    table->item(5 + 35 - 1, 2 - 1)->setText("0.1");
    table->item(5 + 35 - 1, 3 - 1)->setText("5119.5");
    sheet.Upstream()->Table().ClickButton("Use36");
    s.PressFinish();
    // 5119.5 reads as 5119, a metre short of half the 10240 m domain; 5119.7 as 5120.
    if (s.GetActiveIndex() != 2) return plat::IdCancel;
    table->item(5 + 35 - 1, 3 - 1)->setText("5119.7");
    s.PressFinish();
    return s.GetWindow()->result();
  };
  CQvStreamSheetData edited = FlowSheetValues(run, project);
  ASSERT_TRUE(sheet.Run(edited));
  EXPECT_EQ(Said(), "Distance must be greater than half the domain size (5120m)");
  StoreFlowSheetValues(edited, run);
  EXPECT_EQ(run.NoOfDirections, 36);
  ASSERT_EQ(run.m_directions.size(), 36u);
  EXPECT_EQ(run.m_directions[35], 350.0f);
  EXPECT_EQ(run.m_heights, (std::vector<float>{60, 80, 100}));
  EXPECT_EQ(run.EdgeHeight, 150.0f);
  EXPECT_EQ(run.RoughnessCalculation, 0);
  EXPECT_EQ(run.WESpacing, 40);
  EXPECT_EQ(run.SNSpacing, 40);
  EXPECT_EQ(run.m_upstreamApplied[35], 1);
  EXPECT_EQ(run.m_upstreamDistance[35], 5120);
  EXPECT_FLOAT_EQ(run.m_upstreamZ0[35], 0.1f);
  // Inner 50 % of half the smaller 10240 m side.
  EXPECT_EQ(run.ActiveRadius, 2560);
  EXPECT_EQ(before.directions, 12);
}

namespace {

namespace fs = std::filesystem;

// File > New over a copy of the sample project through the real new-file dialog and sheet.
class FlowNewRun : public ::testing::Test {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    ASSERT_TRUE(project.OnOpenDocument(folder + "/Sample.QVP"));
    module = folder + "/ZedeRazo";
    GetGlobalVars().SetFolder("Project", folder);
    GetGlobalVars().SetFolder("Module", module);
    plat::SetCurrentFolder(folder);
    doc = std::make_unique<CQvStreamR5Doc>(project);
    ASSERT_TRUE(doc->OnNewDocument());
    auto dialog = std::make_unique<CQvRunNewFileDialog>(kWindFlowRunFiles);
    dialog->m_RunModal = [](qvdlg::CQVNewDialog& d) {
      d.OnInitDialog();
      d.OnGenerate();
      d.SetDlgItemText(qvdlg::CQVNewDialog::idTitle, "Eastern slope");
      d.OnOK();
      return d.GetWindow()->result();
    };
    doc->SetNewDialog(std::move(dialog));
    auto s = std::make_unique<CQVEditSheet>();
    sheet = s.get();
    doc->SetSheet(std::move(s));
    messages->Clear();
  }
  void TearDown() override {
    doc.reset();
    plat::SetCurrentFolder(start);
  }
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, module;
  CQVProject project;
  plat::ScopedScriptedMessages messages;
  std::unique_ptr<CQvStreamR5Doc> doc;
  CQVEditSheet* sheet = nullptr;
};

}  // namespace

TEST_F(FlowNewRun, TheSheetOfANewRunWritesItAndItsCancelWritesNothing) {
  // Cancelled: nothing open, nothing written.
  sheet->m_RunModal = [](plat::PropertySheet& s) {
    s.SetActivePage(0);
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(doc->OnNewDocument());
  EXPECT_FALSE(doc->IsRunOpen());
  EXPECT_FALSE(fs::exists(module + "/FSMP002.QVF"));
  // A new run starts with 12 directions and no heights: OK waits for one.
  std::string refused;
  sheet->m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(0);
    s.PressFinish();
    refused = messages->Texts().empty() ? "" : messages->Texts().back();
    CQVGenPage* gen = sheet->General();
    EXPECT_EQ(gen->GetDlgItemText(CQVGenPage::idDirections), "12");
    EXPECT_TRUE(plat::TypeIntoControl(gen->GetDlgItem(CQVGenPage::idHeightEntry), "80"));
    gen->GetDlgButton(CQVGenPage::idAdd)->click();
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(refused, "At least one calculation height must be specified");
  EXPECT_TRUE(doc->IsRunOpen());
  EXPECT_TRUE(doc->IsRunChanged());
  EXPECT_EQ(doc->GetRunFileName(), "FSMP002.QVF");
  CQVFlowData written(&project);
  ASSERT_TRUE(written.OnOpenDocument(module + "/FSMP002.QVF"));
  EXPECT_EQ(written.m_header.Title, "Eastern slope");
  EXPECT_EQ(written.NoOfDirections, 12);
  EXPECT_EQ(written.m_heights, (std::vector<float>{80}));
  const CMapRegion& region = project.GetMapRegion();
  EXPECT_EQ(written.WEOrigin, (region.GetXMin() + region.GetXMax()) / 2);
  EXPECT_EQ(written.SNOrigin, (region.GetYMin() + region.GetYMax()) / 2);
}
