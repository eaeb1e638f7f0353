// The yield document's run files and default sets, and the run-data listing as drawn.
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "foundation/globalvars.h"
#include "platform/logfont.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "tests/support/listingbands.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include <unistd.h>
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"
#include "platform/filechoice.h"
#include "yield/ui/qvyielddatadlg.h"
#include "yield/ui/qvyieldapp.h"
#include "yield/ui/qvyieldframe.h"
#include "yield/ui/qvyieldprint.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/yieldlisting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// A sheet that changes nothing but answers as told.
struct AnswerSheet : IQvYieldSheet {
  // The tests leave this at true, which stands for OK in the sheet.
  bool answer = true;
  int32_t mode = 0;
  // Altitude is set whatever the answer, so 120 serves as a marker: a test that reads 120 back
  // from a saved file knows the run given to the sheet is the one that was written. The mode is
  // kept so that tests can tell which call last reached the sheet.
  bool Run(CQVYieldData& run, int32_t m) override {
    mode = m;
    run.Altitude = 120;
    return answer;
  }
};

// A new-file dialog that answers a name, a title and the run to begin from.
struct AnswerNewDialog : IQvRunNewDialog {
  // Tests fill this through a raw pointer before each OnNewDocument, since the document owns the
  // dialog by then.
  CQvRunNewFileAnswer answer;
  bool Run(const CQvRunNewFileRequest&, CQvRunNewFileAnswer* a) override {
    *a = answer;
    return true;
  }
};

// A document over a private copy of the sample, so tests may save, delete and change permissions
// freely. The global folders are set before the document is made and its first OnNewDocument runs.
// Members are destroyed in reverse order, so the document goes before the project it was built on,
// and the temporary folder goes last.
struct YieldDocSite {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQVYieldR5Doc> doc;
  AnswerSheet* sheet = nullptr;
  YieldDocSite() {
    qvtest::CopySamples(dir);
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "EnergyYield"));
    doc = std::make_unique<CQVYieldR5Doc>(project);
    auto s = std::make_unique<AnswerSheet>();
    // Taken before the move, which leaves s empty; the pointer does not own the sheet.
    sheet = s.get();
    doc->SetSheet(std::move(s));
    EXPECT_TRUE(doc->OnNewDocument());
  }
  std::string Run() const { return dir / "Sample/EnergyYield/YSMP001.QVY"; }
};

}  // namespace

TEST(YieldDocument, DefaultsOpenOnlyByTheirReservedName) {
  plat::ScopedScriptedMessages msgs;
  YieldDocSite s;
  EXPECT_TRUE(msgs->Texts().empty());
  // The same defaults are asked for in two ways: by the path of their file, which is refused with
  // a message and leaves no run open, and below by the reserved name, which opens them.
  EXPECT_FALSE(s.doc->OnOpenDocument(s.doc->ProjectDefaultsPath()));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "The default energy yield file\n\ncannot be used");
  EXPECT_FALSE(s.doc->IsRunOpen());
  EXPECT_TRUE(s.doc->OnOpenDocument(CQVYieldR5Doc::kDefaultRun));
  EXPECT_EQ(s.doc->GetRunData().m_header.Title, CQVYieldData::kProjectDefaults);
  EXPECT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(s.doc->IsRunOpen());
  // Still the one message from the refusal, so neither of the two successful openings added
  // another.
  EXPECT_EQ(msgs->Texts().size(), 1u);
  s.doc->OnEditRunData();
  EXPECT_EQ(s.sheet->mode, 400);
  EXPECT_TRUE(s.doc->IsModified());
  EXPECT_TRUE(s.doc->PrepareRun()) << ::testing::PrintToString(msgs->Texts());

  // A read-only run is not written: the message, false, still modified; automation alike.
  const std::string before = qvtest::ReadAll(s.Run());
  ::chmod(s.Run().c_str(), 0444);
  // Mode 0444 does not stop a privileged user such as root from writing, so the refusal is checked
  // only where access() confirms that the file really is read-only for this process.
  if (::access(s.Run().c_str(), W_OK) != 0) {
    EXPECT_FALSE(s.doc->OnSaveDocument(s.Run()));
    EXPECT_TRUE(s.doc->IsModified());
    s.doc->SaveDocument();
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(qvtest::ReadAll(s.Run()), before);
  }
  ::chmod(s.Run().c_str(), 0644);
}

TEST(YieldDocument, ProjectDefaultsAreBegunEditedAndSavedWithoutFiles) {
  plat::ScopedScriptedMessages msgs;
  YieldDocSite s;
  qvtest::TempDir program;
  // An empty folder stands in as the program's, and the project defaults are removed next, so the
  // first OnProjectDefaults has nothing to begin from.
  GetGlobalVars().SetFolder("QVExe", program.Path());
  std::filesystem::remove(s.doc->ProjectDefaultsPath());
  s.doc->OnProjectDefaults();
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Could not find the system default energy yield file.", 0), 0u);
  EXPECT_FALSE(plat::PathExists(s.doc->ProjectDefaultsPath()));

  // With the system default file in place, the same call now gets as far as the sheet.
  std::filesystem::copy_file(std::string(QV_SAMPLES_DIR) + "/../yield/resources/QVDESIGN.QVY",
                             program / "QVDESIGN.QVY");
  s.doc->OnProjectDefaults();
  EXPECT_EQ(s.sheet->mode, 1);
  CQVYieldData saved(&s.project);
  // Read straight into run data, because the document refuses to open this path.
  ASSERT_TRUE(saved.OnOpenDocument(s.doc->ProjectDefaultsPath()));
  EXPECT_EQ(saved.m_header.Title, CQVYieldData::kProjectDefaults);
  EXPECT_EQ(saved.GetProjectName(), s.project.GetProjectName());
  EXPECT_FLOAT_EQ(saved.Altitude, 120);
  EXPECT_TRUE(saved.LayoutFile.empty());
  EXPECT_FALSE(s.doc->IsRunOpen());

  // System defaults are kept unless the question is answered Yes.
  const std::string system = qvtest::ReadAll(program / "QVDESIGN.QVY");
  // The answer is queued first, as the question comes up inside the call. The sheet still runs and
  // sets 120, so the unchanged bytes below show that No discards an edit already accepted.
  msgs->QueueAnswer(plat::IdNo);
  s.doc->OnSystemDefaults();
  EXPECT_EQ(s.sheet->mode, 2);
  EXPECT_EQ(msgs->Texts().back(), "Save new system defaults?\n\nThey will initialise all new projects.\n");
  EXPECT_EQ(qvtest::ReadAll(program / "QVDESIGN.QVY"), system);
  msgs->QueueAnswer(plat::IdYes);
  s.doc->OnSystemDefaults();
  CQVYieldData written(&s.project);
  ASSERT_TRUE(written.OnOpenDocument(program / "QVDESIGN.QVY"));
  EXPECT_EQ(written.m_header.Title, CQVYieldData::kSystemDefaults);
  EXPECT_FLOAT_EQ(written.Altitude, 120);
}

TEST(YieldListingDrawing, OneBandOfInkPerLineAtTheFontsLineSpacing) {
  plat::ScopedScriptedMessages quiet;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, "Sample/Sample.QVP")));
  CQVYieldData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, "Sample/EnergyYield/YSMP001.QVY")));
  std::vector<std::string> lines = YieldListingHeader(run);
  // A wrapped item keeps the prefix of its first line apart from its text, so the two are joined
  // to give the line as it is drawn. The header's lines come first, since the bands are compared
  // in order.
  for (const CListingItem& i : YieldListingBody(run))
    lines.push_back(i.kind == CListingItem::Wrapped ? i.firstPrefix + i.text : i.text);
  plat::Document doc;
  QWidget parent;
  CQVYieldPrint print(&doc, &parent, &run);
  qvtest::ExpectOneInkBandPerLine(print, lines, 3, 1600);
}

TEST(YieldToolBar, HoldsTheButtonsAndSeparatorsInTheirOrder) {
  // The whole vector is compared, so an entry added, dropped or moved fails the test.
  EXPECT_EQ(CQVYieldFrame::ToolBarCommands(),
            (std::vector<int>{57600, 57601, 57603, 0, 57607, 0, 32773, 0, 57667}));
}

TEST(YieldDataDialog, ShowsTheRunAndExportsItsListingAsRuy) {
  plat::ScopedScriptedMessages msgs;
  // The raw pointer stays usable for queueing answers and reading requests after ownership passes
  // to the service slot; it must not be used once the previous service is put back at the end.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  qvtest::TempDir dir;
  CQVProject project;
  // The project is never opened here: the run file loads and lists without it.
  CQVYieldData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, "Sample/EnergyYield/YSMP001.QVY")));
  CQVYieldDataDlg dlg(nullptr, &run);
  dlg.OnInitDialog();
  EXPECT_NE(dlg.GetDlgItemText(CQVYieldDataDlg::idListing).find("Run type                  : Wind farm mode"),
            std::string::npos);
  msgs->QueueAnswer(plat::IdNo);  // blank-delimited
  choices->QueueAnswer(dir / "YSMP001.RUY");
  dlg.OnExport();
  ASSERT_EQ(choices->Requests().size(), 1u);
  EXPECT_EQ(choices->Requests()[0].defaultExtension, "RUY");
  const std::string text = qvtest::ReadAll(dir / "YSMP001.RUY");
  EXPECT_EQ(text.rfind("Project name", 0), 0u);
  // The line ends are part of the search, so a heading followed by a bare line feed would not be
  // found.
  EXPECT_NE(text.find("CLIMATE AND INTEGRATION\r\n"), std::string::npos);
  EXPECT_NE(text.find("Manufacturer's thrust data\r\n"), std::string::npos);
  plat::SetFileChoiceService(std::move(previous));
}

// A new run begins from the project defaults with the layout and rose the designer has open
// at that moment, in the mode chosen; one begun from a run of the other mode is refused before
// the sheet.
TEST(YieldDocument, NewRunsTakeTheChosenModeAndRefuseAnInitialiserOfTheOther) {
  plat::ScopedScriptedMessages msgs;
  YieldDocSite s;
  auto dialog = std::make_unique<AnswerNewDialog>();
  AnswerNewDialog* d = dialog.get();
  s.doc->SetNewDialog(std::move(dialog));
  d->answer.name = "YSMP002";
  d->answer.title = "Second run";
  // The designer's layout as it stands at each new run.
  CQVYieldR5Doc::DesignerDocuments designer{"Layout1.QVL", "WindData\\RSMP001.QVR"};
  int32_t asked = 0;
  // Captured by reference, so a later change to designer is seen at the next call. The count shows
  // that the document asks once for each new run and does not reuse the earlier answer.
  s.doc->SetDesignerDocuments([&] {
    ++asked;
    return designer;
  });
  int32_t mode = 0;
  s.doc->SetModeChoice([&] { return mode; });
  ASSERT_TRUE(s.doc->OnNewDocument()) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(s.sheet->mode, 400);
  const std::string second = s.dir / "Sample/EnergyYield/YSMP002.QVY";
  CQVYieldData run(&s.project);
  // Read back from disk, so title, layout, mode and the sheet's altitude are checked as saved, not
  // as held by the document.
  ASSERT_TRUE(run.OnOpenDocument(second));
  EXPECT_EQ(run.m_header.Title, "Second run");
  EXPECT_EQ(run.LayoutFile, "Layout1.QVL");
  EXPECT_EQ(run.RunMode, 0);
  EXPECT_FLOAT_EQ(run.Altitude, 120);
  EXPECT_EQ(asked, 1);

  // The designer saved its layout under another name since: the next run takes that one.
  designer.layout = "LT4BLK.QVL";
  d->answer.name = "YSMP004";
  ASSERT_TRUE(s.doc->OnNewDocument()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(run.OnOpenDocument(s.dir / "Sample/EnergyYield/YSMP004.QVY"));
  EXPECT_EQ(run.LayoutFile, "LT4BLK.QVL");
  EXPECT_EQ(asked, 2);

  // Mode 1 asks for a stepping run, while the sample run named as initialiser is a wind farm one.
  mode = 1;
  d->answer.name = "YSMP003";
  d->answer.initialiseFrom = s.Run();
  // Cleared from the 400 of the earlier runs; still 0 after the refusal, it shows that the sheet
  // was not reached.
  s.sheet->mode = 0;
  EXPECT_FALSE(s.doc->OnNewDocument());
  EXPECT_EQ(msgs->Texts().back(),
            "You have asked for a stepping run but the\ninitialising file is a wind farm calculation."
            "\n\nNew run file aborted.");
  EXPECT_EQ(s.sheet->mode, 0);
  EXPECT_FALSE(s.doc->IsRunOpen());
  // The refusal comes before anything is written under the new name.
  EXPECT_FALSE(plat::PathExists(s.dir / "Sample/EnergyYield/YSMP003.QVY"));

  // A choice that is neither 0 nor 1 makes no new run either.
  mode = -1;
  EXPECT_FALSE(s.doc->OnNewDocument());
}

// The help names every command of the menus as the menus show it.
TEST(YieldFrame, TheHelpNamesEveryMenuCommand) {
  // Set up before the application and frame, so that a message raised while they are built is
  // captured and does not wait for a user.
  plat::ScopedScriptedMessages messages;
  CQVYieldApp app;
  CQVProject project;
  CQVYieldFrame frame(app, project);
  qvtest::ExpectMenusInHelp("qvgain", frame.Window());
}
