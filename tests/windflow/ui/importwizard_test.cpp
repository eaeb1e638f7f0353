// The Meteodyn and WindSim import wizards offscreen: each kind imports its fixture through
// the document's File > New, which saves and reopens the run; and the files page draws a
// path longer than its list to the list's right edge when scrolled there.
#include "windflow/ui/import/fieldsheet.h"
#include "windflow/ui/import/waspsheet.h"

#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvrosedata.h"
#include "foundation/ui/horzlistbox.h"
#include "platform/filechoice.h"
#include "terrain/grids/griddata.h"
#include "tests/support/qtapp.h"
#include "tests/windflow/import/importfixtures.h"
#include "tests/windflow/ui/flowprogram.h"
#include "windflow/flowlisting.h"
#include "windflow/ui/qvstreamapp.h"
#include "windflow/ui/qvstreamr5doc.h"
#include "windflow/ui/qvstreamview.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/pathutil.h"

namespace {

namespace fs = std::filesystem;

// The fixture of a kind in the sample copy: its chosen files as the file choices answer
// them (WindSim: the dtm.log first), two heights and three directions.
std::vector<std::string> WriteFixture(bool windSim, const std::string& folder) {
  std::vector<std::string> choices;
  auto write = [](const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  if (windSim) {
    const qvtest::WindSimLayout ws = qvtest::SmallWindSim();
    choices.push_back(write(folder + "/Hill/dtm/dtm.log", ws.dtmLog()));
    write(folder + "/Hill/dtm/view.geo", ws.viewGeo());
    for (int h : {80, 50})
      for (int d : {240, 0, 120})
        choices.push_back(write(folder + "/Hill/windfield/" + qvtest::WindSimLayout::velocityName(d, h),
                                ws.velocities(d, h)));
  } else {
    std::vector<double> xs, ys;
    for (int i = 0; i < 13; ++i) xs.push_back(1000 + 20 * i);
    for (int j = 0; j < 8; ++j) ys.push_back(2000 + 20 * j);
    for (int h : {80, 50})
      for (int d : {240, 0, 120})
        choices.push_back(write(folder + "/" + qvtest::MeteoDynName(d, h),
                                qvtest::MeteoDynField(xs, ys, d, h)));
  }
  return choices;
}

// Drives the wizard that is up as a user does: files, Initialise, Next, the generated
// name, Next, Convert, Finish. The sheet's state after Convert is kept for a look.
struct WizardRun {
  bool windSim = false;
  std::string secondStatus;
  bool finishShown = false, cancelShown = true;
  void Drive() {
    plat::PropertySheet* sheet = plat::PropertySheet::OfWindow(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    auto* first = static_cast<CQVFieldSpecPage*>(sheet->GetPage(0));
    if (windSim) first->OnBrowseDtmLog();
    first->OnBrowseFiles();
    first->OnInitMapRegion();
    sheet->PressNext();
    ASSERT_EQ(sheet->GetActiveIndex(), 1);
    static_cast<CQVFieldOutPage*>(sheet->GetPage(1))->OnBrowse();
    sheet->PressNext();
    ASSERT_EQ(sheet->GetActiveIndex(), 2);
    sheet->PressNext();  // Convert
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    const int base = windSim ? 3800 : 3700;
    secondStatus = sheet->GetPage(2)->GetDlgItemText(base + 46);
    for (auto* b : sheet->GetWindow()->findChildren<QPushButton*>()) {
      if (b->text() == "Finish") finishShown = b->isVisible() && b->isEnabled();
      if (b->text() == "Cancel") cancelShown = b->isVisible();
    }
    sheet->PressFinish();
  }
};

// The WAsP wizard driven as a user does: two heights' files, the anemometer typed,
// Initialise, Next, both generated names, Next, Convert (its layout question), Finish.
struct WaspRun {
  std::string thirdStatus;
  void Drive() {
    plat::PropertySheet* sheet = plat::PropertySheet::OfWindow(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    auto* first = static_cast<CQVWaspSpecPage*>(sheet->GetPage(0));
    first->OnBrowse();
    first->SetDlgItemText(idcWaspEasting, "1050");
    first->SetDlgItemText(idcWaspNorthing, "2025");
    first->OnWaspInitMapRegion();
    sheet->PressNext();
    ASSERT_EQ(sheet->GetActiveIndex(), 1);
    auto* out = static_cast<CQVWaspOutPage*>(sheet->GetPage(1));
    out->OnBrowseRun();
    out->OnBrowseRose();
    // The upper profile height: the second file.
    ASSERT_TRUE(plat::TypeIntoControl(out->GetDlgItem(idcWaspUpperHeight), "80.00"));
    sheet->PressNext();
    ASSERT_EQ(sheet->GetActiveIndex(), 2);
    sheet->PressNext();
    thirdStatus = sheet->GetPage(2)->GetDlgItemText(idcWaspStatus3);
    sheet->PressFinish();
  }
};

}  // namespace

TEST_F(FlowProgram, AWaspImportWritesItsRunGridAndRose) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CQvStreamR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.HasImportWizard(kFlowFromWasp));
  plat::ScopedScriptedFileChoice choices;
  for (double h : {50.0, 80.0}) {
    qvtest::WaspLayout w;
    w.height = h;
    const std::string path = folder + "/WAsP/h" + std::to_string(int(h)) + ".wrg";
    fs::create_directories(folder + "/WAsP");
    std::ofstream(path, std::ios::binary) << qvtest::WaspFile(w);
    choices->QueueAnswer(path);
  }
  choices->QueueAnswer(std::nullopt);
  messages->Clear();
  for (plat::Answer a : {plat::IdOk, plat::IdYes, plat::IdYes, plat::IdYes}) messages->QueueAnswer(a);
  doc.SetRunKindChoice([](const bool (&enabled)[4]) { return enabled[kFlowFromWasp] ? int32_t{kFlowFromWasp} : -1; });
  WaspRun wizard;
  QTimer::singleShot(0, [&wizard] { wizard.Drive(); });
  ASSERT_TRUE(doc.OnNewDocument()) << (messages->Texts().empty() ? "" : messages->Texts().back());
  EXPECT_EQ(wizard.thirdStatus, "The wind rose file has been created.");
  const std::vector<std::string> texts = messages->Texts();
  ASSERT_EQ(texts.size(), 4u) << texts.back();
  EXPECT_EQ(texts[1], "Generate next Wind Flow file name?");
  EXPECT_EQ(texts[2], "Generate next wind rose file name?");
  EXPECT_EQ(texts[3].find("The RSF data has an origin at easting 1000"), 0u);

  CQVFlowData& run = doc.GetRunData();
  EXPECT_EQ(doc.GetRunFileName(), "FSMP002.QVF");
  EXPECT_EQ(run.m_header.Format, 2);
  EXPECT_EQ(run.NoOfHeights, 2);
  EXPECT_EQ(run.ProfileSpec, 2);
  EXPECT_EQ(run.Height1, 1);
  EXPECT_EQ(run.Height2, 2);
  EXPECT_EQ(run.East, 1050);
  // The rose: the wind-rose letter and the abbreviation, numbered after the sample's own.
  ASSERT_EQ(run.RoseFile, ".\\WindData\\RSMP002.QVR");
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.OnOpenDocument(MakeFullPath(folder, run.RoseFile)));
  EXPECT_EQ(rose.NoOfSectors, 12);
  EXPECT_EQ(rose.ProfileType, 3);
  EXPECT_FLOAT_EQ(rose.ReferenceHeight, 50.0f);
  EXPECT_TRUE(fs::exists(folder + "/ZedeRazo/Results/FSMP002.FTV"));
  EXPECT_TRUE(fs::exists(folder + "/ZedeRazo/Results/FSMP002.FRF"));
  bool general = false;
  for (const CListingItem& line : FlowListingBody(run))
    general |= line.text.find("GENERAL DATA FROM WAsP RESOURCE FILE") != std::string::npos;
  EXPECT_TRUE(general);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(FlowProgram, EachImportKindMakesItsRunWhichTheDocumentSavesAndReopens) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CQvStreamR5Doc& doc = *app.GetDocument();
  struct Kind {
    bool windSim;
    int32_t kind;
    int16_t format;
    const char* name;
    const char* title;
    const char* general;
    const char* success;
  } const kinds[] = {
      {true, kFlowFromWindSim, 3, "FSMP002", "WindSim : Hill", "GENERAL DATA FROM WindSim FILES",
       "The WindSim files have been converted."},
      {false, kFlowFromMeteodyn, 4, "FSMP003", "MeteoDyn : Site", "GENERAL DATA FROM MeteoDyn FILES",
       "The MeteoDyn files have been converted."},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    plat::ScopedScriptedFileChoice choices;
    for (const std::string& path : WriteFixture(k.windSim, folder + (k.windSim ? "/WindSim" : "/MeteoDyn")))
      choices->QueueAnswer(path);
    choices->QueueAnswer(std::nullopt);  // the file list's Close
    messages->Clear();
    // Initialise's two texts, then Yes to the generated name.
    for (plat::Answer a : {plat::IdOk, plat::IdOk, plat::IdYes}) messages->QueueAnswer(a);
    doc.SetRunKindChoice([&k](const bool (&enabled)[4]) { return enabled[k.kind] ? k.kind : -1; });
    WizardRun wizard;
    wizard.windSim = k.windSim;
    QTimer::singleShot(0, [&wizard] { wizard.Drive(); });
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(wizard.secondStatus, k.success);
    EXPECT_TRUE(wizard.finishShown);
    EXPECT_FALSE(wizard.cancelShown);
    ASSERT_EQ(messages->Texts().size(), 3u) << messages->Texts().back();
    EXPECT_EQ(messages->Texts()[2], "Generate next Wind Flow file name?");

    // Saved and opened again as the project's run, marked as imported, with its title.
    const std::string path = folder + "/ZedeRazo/" + k.name + ".QVF";
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(doc.IsRunOpen());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetRunFileName(), std::string(k.name) + ".QVF");
    CQVFlowData& run = doc.GetRunData();
    EXPECT_EQ(run.m_header.Format, k.format);
    EXPECT_EQ(run.m_header.Title, k.title);
    EXPECT_EQ(run.NoOfDirections, 3);
    EXPECT_EQ(run.NoOfHeights, 2);
    EXPECT_EQ(run.Height2, 2);
    bool general = false;
    for (const CListingItem& line : FlowListingBody(run)) general |= line.text.find(k.general) != std::string::npos;
    EXPECT_TRUE(general);
    // The run-data sheet does not take an imported run.
    messages->Clear();
    EXPECT_TRUE(doc.EditRunData(1));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0].find("This run file was created from a "), 0u);
    // Nor does Calculate: the imported results are the run's.
    EXPECT_FALSE(CQvStreamView::CanCalculate(doc));

    // The speed-up grid: levels direction-major, 1 at the grid centre.
    const std::string grid = folder + "/ZedeRazo/Results/" + k.name + ".FTV";
    ASSERT_TRUE(fs::exists(grid));
    ASSERT_TRUE(fs::exists(folder + "/ZedeRazo/Results/" + k.name + ".FRF"));
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(grid, "FTV", CDAFile::modeRead));
    EXPECT_EQ(g.GetNz(), 6);
    const int32_t nx = g.GetNx(), ny = g.GetNy();
    EXPECT_EQ(nx, run.NoOfWEPoints);
    std::vector<float> row(static_cast<size_t>(nx));
    for (int32_t level = 1; level <= 6; ++level) {
      g.SetLevel(level);
      ASSERT_EQ(g.ReadRow((ny - 1) / 2 + 1, row.data()), nx);
      EXPECT_NEAR(row[static_cast<size_t>((nx - 1) / 2)], 1.0, 1e-6) << level;
    }
    g.CloseGrid();
  }
  app.ExitInstance();
  peer.Stop();
}

TEST(ImportFilesPage, ALongPathScrolledFullyRightEndsAtTheListsEdge) {
  CQvStreamImportRequest request;
  request.projectFolder = "/p";
  CQVMeteoDynSheet sheet(request);
  ASSERT_TRUE(sheet.SetActivePage(0));
  sheet.GetWindow()->resize(520, 460);
  sheet.GetWindow()->show();
  CHorzListBox* list = sheet.m_Spec.List();
  const std::string path =
      "/projects/windfarms/site surveys/meteodyn/results of the second campaign/Ridge_FIELD_090_SURFER_H80.DAT";
  list->AddPath("/short/A_FIELD_000_SURFER_H80.DAT");
  list->AddPath(path);
  QApplication::processEvents();
  QWidget* view = list->viewport();
  const int advance = list->fontMetrics().horizontalAdvance(QString::fromStdString(path));
  ASSERT_GT(advance, view->width());
  const QRect line = list->visualItemRect(list->item(1));
  // The columns holding ink of the long path's line.
  auto inked = [&](const QImage& image) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
      for (int y = std::max(0, line.top()); y <= std::min(image.height() - 1, line.bottom()); ++y)
        if (qGray(image.pixel(x, y)) < 128) {
          columns.push_back(x);
          break;
        }
    return columns;
  };
  const std::vector<int> atStart = inked(view->grab().toImage());
  ASSERT_FALSE(atStart.empty());
  QScrollBar* bar = list->horizontalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  ASSERT_GT(bar->value(), 0);
  const std::vector<int> atEnd = inked(view->grab().toImage());
  ASSERT_FALSE(atEnd.empty());
  // The text's end where the font's width puts it from its start, and at the right edge.
  const int expected = atStart.front() + advance - bar->value();
  EXPECT_NEAR(atEnd.back() + 1, expected, 2) << "start " << atStart.front() << " scroll " << bar->value();
  EXPECT_LE(view->width() - 1 - atEnd.back(), 8) << view->width();
}
