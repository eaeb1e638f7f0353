// The wind analysis program's start-up, run document and results view against a process in
// the designer's place, on a copy of the sample project: the first start's folders, the
// listing restored from a current dump and refused after a data file changed, the dump
// dropped by an accepted run-data edit, an open cancelled at the save question, a failed
// save, the user's graph titles (drawn, saved, and no loss of the dump), and Run > MCP
// Analysis through the modal sheet.
#include "windanalysis/ui/qvmastapp.h"

#include "datadocs/keyio.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "foundation/automation/docautomation.h"
#include "foundation/ui/dialogs/qvgraphtitledlg.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/designerpeer.h"
#include "tests/support/listingbands.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcplisting.h"
#include "windanalysis/samplerun.h"
#include "windanalysis/ui/mcpsheet.h"
#include "windanalysis/ui/qvmastframe.h"
#include "toolbase/ui/qvrunnewfiledialog.h"
#include "windanalysis/ui/qvmastr5doc.h"
#include "windanalysis/ui/qvmastview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class MastProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    for (const char* key : {"Project", "Module", "WindData", "WindDataResults", "WindDataDump"})
      g.SetFolder(key, "");
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    run = folder + "/WindData/WSMP001.QVW";
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  bool Start(CQvMastApp& app) {
    return peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves") &&
           app.InitInstance({});
  }
  // The helper's analysis of the copy, as the end-to-end test makes it.
  void Analyse() {
    plat::ScopedScriptedMessages quiet;
    ASSERT_TRUE(AnalyseSampleWindRun(folder));
  }
  // Makes a file newer than the dump.
  static void Touch(const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};

TEST_F(MastProgram, TheFirstStartMakesThreeFoldersNamingTheProgram) {
  fs::remove_all(folder + "/WindData");
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  const std::string module = folder + "/WindData";
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "This appears to be the first time that Wind Analysis has\n"
            "been used with this project and therefore these\n"
            "default folders have been created in the project.\n"
            "\n\nWindData\n" + module +
            "\n\nWindData Results\n" + module + "/Results" +
            "\n\nWindData Dump\n" + module + "/Dump");
  EXPECT_EQ(GetGlobalVars().GetFolder("WindDataDump"), module + "/Dump");
  EXPECT_FALSE(app.GetDocument()->IsRunOpen());
  EXPECT_EQ(app.GetMainWindow()->windowTitle().toStdString(), "Wind Analysis");
  // The document answers the other programs under its own identifier.
  CDocAutomation client;
  bool active = true;
  EXPECT_TRUE(client.IsDocActive(CQvMastR5Doc::kClassId, &active));
  EXPECT_FALSE(active);
  // No wind distribution of the program's own stands in for the designer's: with none
  // registered by the designer, a lookup finds nothing running.
  std::string name;
  EXPECT_FALSE(client.GetDocumentName(kDesignerWindDistClassId, &name));
  app.ExitInstance();
  peer.Stop();
}

TEST_F(MastProgram, AnAnalysedRunReopensWithItsListingUnlessADataFileChanged) {
  Analyse();
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  EXPECT_TRUE(messages->Texts().empty());
  CQvMastR5Doc& doc = *app.GetDocument();
  CQvMastView& view = app.GetMainFrame()->GetView();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_TRUE(view.HasResults());
  // The means listed are the engine's of a fresh analysis of the same run.
  CQVMcpSheetData fresh;
  {
    CWindData w(nullptr);
    plat::ScopedScriptedMessages quiet;
    w.Bind(&fresh);
    ASSERT_TRUE(w.OnOpenDocument(run));
  }
  fresh.Files.BaseFolder = fresh.Output.BaseFolder = folder;
  fresh.Output.OutputName = ".\\WindData\\RCHECK.QVR";
  CQVMcpCalc engine(&fresh);
  {
    plat::ScopedScriptedMessages quiet;
    ASSERT_EQ(engine.Calculate(), 1);
  }
  const std::vector<std::string> lines = view.ListingLines(false);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(qvdd::Fmt("Mean of concurrent site data  :%7.3f", engine.m_dMeanSite)));
  EXPECT_TRUE(has(qvdd::Fmt("Mean of concurrent met data   :%7.3f", engine.m_dMeanMet)));
  EXPECT_TRUE(has(qvdd::Fmt("Mean of long term prediction  :%7.3f", engine.m_dMeanLongTerm)));
  EXPECT_TRUE(has(qvdd::Fmt("Mean of input historical data :%7.3f", engine.m_dMeanHistorical)));
  EXPECT_EQ(lines.size(), 5u + McpListingLineCount(12, 12));
  EXPECT_EQ(lines[1], "Run Name : WSMP001");
  // Drawn: one band of ink per line with text, on the font's line spacing.
  qvtest::ExpectOneInkBandPerLine(view, lines, 5, 1400);

  // The met file changed after the analysis: said, and no results.
  doc.OnFileClose();
  Touch(folder + "/WindData/SMPMAST.TXT");
  messages->Clear();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "Files have been changed since the last calculation.\n\n"
            "The calculation will have to be re-run.");
  EXPECT_FALSE(view.HasResults());
  app.ExitInstance();
  peer.Stop();
}

TEST_F(MastProgram, TheVeerMatrixOfEighteenSectorsIsDrawnInBlocksOfTwelveColumns) {
  {
    CQVMcpSheetData data;
    CWindData w(nullptr);
    plat::ScopedScriptedMessages quiet;
    w.Bind(&data);
    ASSERT_TRUE(w.OnOpenDocument(run));
    data.Method.NoOfSectors = 18;
    ASSERT_TRUE(w.OnSaveDocument(run));
  }
  Analyse();
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  CQvMastView& view = app.GetMainFrame()->GetView();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  ASSERT_TRUE(view.HasResults());
  ASSERT_EQ(doc.GetCalc().m_pRose->NoOfSectors, 18);
  const std::vector<std::string> lines = view.ListingLines(false);
  ASSERT_EQ(lines.size(), 5u + McpListingLineCount(18, 18));
  const QImage image = qvtest::DrawListing(view, lines.size(), 5, 1800);
  const std::vector<qvtest::InkBand> bands = qvtest::InkBands(image);
  const std::vector<size_t> textLines = qvtest::TextLines(lines);
  ASSERT_EQ(bands.size(), textLines.size());
  // Each band ends where its line's last character does, so the drawn widths are the lines'.
  const int advance = QFontMetrics(qvtest::ListingFont()).horizontalAdvance('0');
  auto lineEnd = [&](const std::string& line) {
    return view.m_nLeftMargin + static_cast<int>(line.find_last_not_of(' ') + 1) * advance;
  };
  std::vector<int> blockRight;  // the widest drawn row of each veer block
  for (size_t b = 0; b < bands.size(); ++b) {
    const std::string& line = lines[textLines[b]];
    EXPECT_NEAR(bands[b].right, lineEnd(line), advance) << line;
    if (line.rfind("VEER CORRECTION MATRIX", 0) == 0) blockRight.push_back(0);
    else if (!blockRight.empty()) blockRight.back() = std::max(blockRight.back(), bands[b].right);
  }
  // Twelve met sectors then six, each of six characters after the site's column.
  ASSERT_EQ(blockRight.size(), 2u);
  EXPECT_NEAR(blockRight[0], view.m_nLeftMargin + (6 + 12 * 6) * advance, advance);
  EXPECT_NEAR(blockRight[1], view.m_nLeftMargin + (6 + 6 * 6) * advance, advance);
  // The export keeps all eighteen in one block.
  const std::vector<std::string> file = view.ListingLines(true);
  EXPECT_EQ(std::count_if(file.begin(), file.end(),
                          [](const std::string& l) { return l.rfind("VEER CORRECTION", 0) == 0; }),
            1);
  app.ExitInstance();
  peer.Stop();
}

// Whether a pixel near the point carries ink (not the white backdrop).
bool InkNear(const QImage& image, QPointF p, int radius = 2) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(p.x()) + dx, y = static_cast<int>(p.y()) + dy;
      if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 200) return true;
    }
  return false;
}

TEST_F(MastProgram, GraphsOfTheRestoredResultsAreDrawnFromTheModelsData) {
  Analyse();
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  CQvMastView& view = app.GetMainFrame()->GetView();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  ASSERT_TRUE(view.HasResults());
  const CQVMcpCalc& calc = doc.GetCalc();

  // A sector's speed correlation: every matched pair drawn, on the fit line.
  view.ShowGraph(1, 7, 25.0f);
  ASSERT_TRUE(view.IsGraphShown());
  plat::ChartWidget& chart = *view.GetChart();
  EXPECT_EQ(chart.GetKind(), plat::ChartWidget::Kind::Scatter);
  ASSERT_EQ(chart.RowCount(), calc.m_count[6]);
  EXPECT_NE(chart.GetTitle().find("Sector 7, from 165.0 to 195.0 degrees"), std::string::npos);
  const QImage image = chart.ToImage(800, 600);
  const CMcpGraphPoints g = McpSpeedCorrelation(calc, 7, 25.0);
  for (size_t i = 0; i < g.x.size(); i += 17)
    EXPECT_TRUE(InkNear(image, chart.MapValue(g.x[i], g.y[i], 800, 600))) << i;

  // The sector's frequency table: the bins up to the maximum speed, the fit beside the hours.
  view.ShowGraph(3, 7, 25.0f);
  ASSERT_TRUE(view.IsGraphShown());
  EXPECT_EQ(view.GetChart()->GetKind(), plat::ChartWidget::Kind::Bar);
  EXPECT_EQ(view.GetChart()->RowCount(), 25);
  EXPECT_DOUBLE_EQ(view.GetChart()->Value(3, 1), calc.m_predicted[3][6]);
  // PageDown's sector step wraps from the last to the first.
  view.ShowGraph(3, 12, 25.0f);
  view.OnNextSector();
  EXPECT_EQ(view.m_nSector, 1);
  view.OnPreviousSector();
  EXPECT_EQ(view.m_nSector, 12);

  // No bin below the maximum: said, and the listing again.
  messages->Clear();
  view.ShowGraph(3, 1, 0.2f);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "Insufficient points to plot\n\nCheck maximum speed and output table wind speeds");
  EXPECT_FALSE(view.IsGraphShown());
  EXPECT_EQ(view.m_nDisplayMode, 1);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(MastProgram, AnAcceptedRunDataEditSavedDropsTheDump) {
  Analyse();
  const std::string dump = folder + "/WindData/Dump/WSMP001.WDU";
  ASSERT_TRUE(fs::exists(dump));
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  CQvMastView& view = app.GetMainFrame()->GetView();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  ASSERT_TRUE(view.HasResults());
  // A cancelled edit keeps both.
  doc.SetSheetRunner([](CQVMcpSheet&) { return int(plat::IdCancel); });
  doc.OnEditRunData();
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(view.HasResults());
  doc.SetSheetRunner([](CQVMcpSheet& sheet) {
    sheet.m_data.Output.Title = "Edited";
    return int(plat::IdOk);
  });
  doc.OnEditRunData();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(view.HasResults());
  EXPECT_TRUE(fs::exists(dump));  // not until the run is saved
  ASSERT_TRUE(doc.OnSaveDocument(run));
  EXPECT_FALSE(fs::exists(dump));
  messages->Clear();
  doc.OnFileClose();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_FALSE(view.HasResults());
  EXPECT_TRUE(messages->Texts().empty());
  app.ExitInstance();
  peer.Stop();
}

// Fills in the graph-titles dialog the view shows modally, then presses OK.
void AnswerGraphTitles(std::function<void(qvdlg::CQVGraphTitleDlg&)> fill) {
  QTimer::singleShot(0, [fill] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* dlg = static_cast<qvdlg::CQVGraphTitleDlg*>(w->property("qvDialog").value<void*>());
    fill(*dlg);
    static_cast<QPushButton*>(dlg->GetDlgItem(plat::IdOk))->click();
  });
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(MastProgram, TheUsersGraphTitlesAreDrawnSavedAndKeepTheResults) {
  Analyse();
  const std::string dump = folder + "/WindData/Dump/WSMP001.WDU";
  const std::string untitled = folder + "/WindData/WOTHER.QVW";
  fs::copy_file(run, untitled);
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastFrame& frame = *app.GetMainFrame();
  CQvMastR5Doc& doc = *app.GetDocument();
  CQvMastView& view = frame.GetView();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  ASSERT_TRUE(view.HasResults());
  QAction* command = plat::FindCommandAction(frame.Window(), 32785);
  ASSERT_NE(command, nullptr);
  frame.UpdateCommandUI();
  EXPECT_FALSE(command->isEnabled());  // the listing: no chart to title
  view.ShowGraph(3, 7, 25.0f);
  frame.UpdateCommandUI();
  EXPECT_TRUE(command->isEnabled());
  const CQVRoseData& rose = *doc.GetCalc().m_pRose;
  const std::string start = qvdd::Fmt("%.1lf", double(rose.m_sectorStart[6]));
  const std::string scale = qvdd::Fmt("%.3lf", double(rose.m_weibullScale[6]));
  EXPECT_NE(view.GetChart()->GetTitle().find("Sector 7, from " + start), std::string::npos);

  // Custom main title, first sub-title hidden, custom second sub-title and Y axis; the codes
  // take the sector's values.
  using Dlg = qvdlg::CQVGraphTitleDlg;
  AnswerGraphTitles([](Dlg& d) {
    d.GetDlgButton(Dlg::idcCustomMain)->setChecked(true);
    static_cast<QLineEdit*>(d.GetDlgItem(Dlg::idcMainTitle))->setText("Mast %s from %b");
    d.GetDlgButton(Dlg::idcShowSub1)->setChecked(false);
    d.GetDlgButton(Dlg::idcCustomSub2)->setChecked(true);
    static_cast<QLineEdit*>(d.GetDlgItem(Dlg::idcSubTitle2))->setText("A=%a");
    d.GetDlgButton(Dlg::idcCustomYAxis)->setChecked(true);
    static_cast<QLineEdit*>(d.GetDlgItem(Dlg::idcYAxisTitle))->setText("Hours %s");
  });
  view.OnEditGraphTitles();
  EXPECT_TRUE(doc.IsModified());
  ASSERT_TRUE(view.IsGraphShown());
  EXPECT_TRUE(view.HasResults());
  EXPECT_EQ(view.GetChart()->GetTitle(), "      Mast 7 from " + start + "      \n      A=" + scale + "      ");
  EXPECT_EQ(view.GetChart()->GetYAxisTitle(), "      Hours 7      ");
  EXPECT_EQ(view.GetChart()->GetXAxisTitle(), "      Wind Speed      ");

  // Saved with the run, the dump kept: the run reopens with its results and its titles.
  ASSERT_TRUE(doc.OnSaveDocument(run));
  const std::string saved = FileText(run);
  const size_t section = saved.find("[GRAPHTITLES]\r\n");
  ASSERT_NE(section, std::string::npos);
  EXPECT_NE(saved.find("Mast %s from %b\r\n", section), std::string::npos);
  EXPECT_TRUE(fs::exists(dump));
  doc.OnFileClose();
  messages->Clear();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_TRUE(view.HasResults());
  view.ShowGraph(3, 7, 25.0f);
  ASSERT_TRUE(view.IsGraphShown());
  EXPECT_EQ(view.GetChart()->GetTitle(), "      Mast 7 from " + start + "      \n      A=" + scale + "      ");

  // A run saved without titles does not take the last run's.
  doc.OnFileClose();
  ASSERT_TRUE(doc.OnOpenDocument(untitled));
  EXPECT_EQ(view.GetGraphTitles().MainCustom, 0);
  EXPECT_EQ(view.GetGraphTitles().Sub1Show, 1);
  app.ExitInstance();
  peer.Stop();
}

// Empty, cut and garbage run files are refused with one message naming the file; the run
// open before stays closed rather than half read.
TEST_F(MastProgram, ABadRunFileIsRefusedWithOneMessageNamingIt) {
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  const std::string good = FileText(run);
  std::string garbage;
  uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    x = x * 1664525u + 1013904223u;
    garbage += static_cast<char>(x >> 24);
  }
  const struct {
    const char* name;
    std::string content;
  } cases[] = {{"Empty", ""}, {"Truncated", good.substr(0, good.size() / 2)}, {"Garbage", garbage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/WindData/" + c.name + ".QVW";
    std::ofstream(path, std::ios::binary) << c.content;
    ASSERT_TRUE(doc.OnOpenDocument(run));
    messages->Clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_NE(messages->Texts()[0].find(std::string(c.name) + ".QVW"), std::string::npos)
        << messages->Texts()[0];
    EXPECT_FALSE(doc.IsRunOpen());
  }
  app.ExitInstance();
  peer.Stop();
}

// File > New and File > Save As show the new-run dialog in the program's words, with the
// next name after the project's runs, the project's letter of wind analysis runs first.
TEST_F(MastProgram, TheNewRunDialogSpeaksOfWindAnalysisAndOffersTheNextName) {
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  fs::copy_file(run, folder + "/WindData/WSMP007.QVW");
  fs::copy_file(run, folder + "/WindData/WSMPX.QVW");
  struct Seen {
    std::string caption, nameLabel, projectLabel, explanation, project, generated;
    bool initialiseShown = false;
  };
  std::vector<Seen> seen;
  auto dialog = std::make_unique<CQvRunNewFileDialog>(kWindAnalysisRunFiles);
  using Dlg = qvdlg::CQVNewDialog;
  dialog->m_RunModal = [&](Dlg& d) {
    d.OnInitDialog();
    Seen s;
    s.caption = d.GetWindow()->windowTitle().toStdString();
    s.nameLabel = d.GetDlgItemText(Dlg::idNameLabel);
    s.projectLabel = d.GetDlgItemText(Dlg::idProjectLabel);
    s.explanation = d.GetDlgItemText(Dlg::idExplanation);
    s.project = d.GetDlgItemText(Dlg::idProjectName);
    s.initialiseShown = !d.GetDlgItem(Dlg::idInitialise)->isHidden() &&
                        !d.GetDlgItem(Dlg::idInitialiseFrom)->isHidden();
    d.GetDlgButton(Dlg::idGenerate)->click();
    s.generated = d.GetDlgItemText(Dlg::idFileName);
    seen.push_back(s);
    return int(plat::IdCancel);
  };
  doc.SetNewDialog(std::move(dialog));
  doc.OnNewDocument();
  EXPECT_FALSE(doc.IsRunOpen());
  ASSERT_TRUE(doc.OnOpenDocument(run));
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);  // a new run file rather than the file choice
  doc.OnFileSaveAs();
  ASSERT_EQ(seen.size(), 2u);
  const std::string explanation =
      "Enter a new wind analysis file name (without a qualifier) along with a title.  "
      "Alternatively use the generate button to obtain the next name.  "
      "The qualifier \"QVW\" will be appended.";
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "File > New" : "File > Save As");
    EXPECT_EQ(seen[i].caption, i == 0 ? "New Wind Analysis File" : "Save Run File As");
    EXPECT_EQ(seen[i].initialiseShown, i == 0);
    EXPECT_EQ(seen[i].nameLabel, "Wind analysis file name :");
    EXPECT_EQ(seen[i].projectLabel, "Project name :");
    EXPECT_EQ(seen[i].explanation, explanation);
    EXPECT_EQ(seen[i].project, "SAMPLE");
    // After WSMP001 and WSMP007; WSMPX counts as no number.
    EXPECT_EQ(seen[i].generated, "WSMP008");
  }
  // Cancelled both times: no run file was made and the open run is as it was.
  EXPECT_FALSE(fs::exists(folder + "/WindData/WSMP008.QVW"));
  EXPECT_EQ(doc.GetPathName(), run);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(MastProgram, CancelAtTheSaveQuestionEndsTheOpenAndAFailedSaveKeepsTheRunModified) {
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  doc.SetSheetRunner([](CQVMcpSheet& sheet) {
    sheet.m_data.Output.Title = "Edited";
    return int(plat::IdOk);
  });
  doc.OnEditRunData();
  ASSERT_TRUE(doc.IsModified());
  // Another run, opened through File > Open's path, with Cancel at the question.
  const std::string other = folder + "/WindData/WOTHER.QVW";
  fs::copy_file(run, other);
  messages->Clear();
  messages->QueueAnswer(plat::IdCancel);
  // File > Open's own step after the file choice, reached past its protection.
  struct Opener : CQvMastApp {
    using CQvMastApp::OpenDocumentFile;
  };
  bool (CQvMastApp::*open)(const std::string&) = &Opener::OpenDocumentFile;
  EXPECT_FALSE((app.*open)(other));
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(doc.IsRunOpen());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), run);
  EXPECT_EQ(doc.GetSheetData().Output.Title, "Edited");

  // Save on a read-only run file: said, and the run stays modified.
  chmod(run.c_str(), 0444);
  messages->Clear();
  EXPECT_FALSE(doc.OnSaveDocument(run));
  EXPECT_FALSE(messages->Texts().empty());
  EXPECT_TRUE(doc.IsModified());
  chmod(run.c_str(), 0644);
  doc.SetModifiedFlag(false);
  app.ExitInstance();
  peer.Stop();
}

TEST_F(MastProgram, RunAnalysisThroughTheModalSheetListsTheEnginesMeans) {
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastR5Doc& doc = *app.GetDocument();
  CQvMastView& view = app.GetMainFrame()->GetView();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_FALSE(view.HasResults());
  // Analyse, then Finish, pressed while the sheet runs modally.
  CQVMcpSheet& sheet = doc.GetSheet();
  QTimer::singleShot(0, [&sheet] {
    sheet.Sheet().PressNext();
    QTimer::singleShot(0, [&sheet] { sheet.Sheet().PressFinish(); });
  });
  messages->Clear();
  // The calculated fits are kept: No to the question of editing them.
  messages->QueueAnswer(plat::IdNo);
  view.OnRunAnalysis();
  ASSERT_TRUE(view.HasResults()) << (messages->Texts().empty() ? "" : messages->Texts().back());
  const CQVMcpCalc& calc = doc.GetCalc();
  const std::vector<std::string> lines = view.ListingLines(false);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      qvdd::Fmt("Mean of long term prediction  :%7.3f", calc.m_dMeanLongTerm)),
            lines.end());
  EXPECT_TRUE(fs::exists(folder + "/WindData/Dump/WSMP001.WDU"));
  CQVRoseData rose(nullptr);
  EXPECT_TRUE(rose.OnOpenDocument(folder + "/WindData/RSMP002.QVR"));
  app.ExitInstance();
  peer.Stop();
}

// The files under a folder, each with its size and time, for a look at what changed.
std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      files.push_back(e.path().string() + " " + std::to_string(e.file_size()) + " " +
                      std::to_string(e.last_write_time().time_since_epoch().count()));
  std::sort(files.begin(), files.end());
  return files;
}

// File > Print Setup is the class library's: the printer set-up alone, no page set-up sheet
// before it; Cancel and OK leave no window open and write no file.
TEST_F(MastProgram, PrintSetupIsThePrinterSetUpAlone) {
  Analyse();
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  CQvMastFrame& frame = *app.GetMainFrame();
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run));
  ASSERT_TRUE(frame.GetView().HasResults());
  frame.UpdateCommandUI();
  QAction* setup = plat::FindCommandAction(frame.Window(), 57606);
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->text().toStdString(), "P&rint Setup...");
  ASSERT_TRUE(setup->isEnabled());
  const std::vector<std::string> before = FilesUnder(folder);
  for (const int answer : {int(plat::IdCancel), int(plat::IdOk)}) {
    std::vector<std::string> shown;
    // Each modal window that comes up is noted and answered; the next looked for after it.
    std::function<void()> look = [&shown, &look, answer] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      shown.push_back(w->windowTitle().toStdString());
      auto* dialog = static_cast<plat::Dialog*>(w->property("qvDialog").value<void*>());
      if (answer == plat::IdOk && dialog && dialog->GetDlgButton(plat::IdOk))
        dialog->GetDlgButton(plat::IdOk)->click();
      else
        static_cast<QDialog*>(w)->reject();
      QTimer::singleShot(0, look);
    };
    QTimer::singleShot(0, look);
    setup->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shown, std::vector<std::string>{"Print Setup"}) << answer;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible() && w != frame.Window()) << w->windowTitle().toStdString();
  }
  EXPECT_EQ(FilesUnder(folder), before);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  app.ExitInstance();
  peer.Stop();
}

}  // namespace

// The help names every command of the menus as the menus show it.
TEST_F(MastProgram, TheHelpNamesEveryMenuCommand) {
  CQvMastApp app;
  ASSERT_TRUE(Start(app));
  qvtest::ExpectMenusInHelp("qvmast", app.GetMainWindow());
  app.ExitInstance();
  peer.Stop();
}
