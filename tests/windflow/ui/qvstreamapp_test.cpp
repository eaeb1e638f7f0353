// The wind-flow program's start-up and document against a process in the designer's
// place, on a copy of the sample project.
#include "windflow/ui/qvstreamapp.h"

#include "datadocs/settings/qvflowdata.h"
#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/ui/flowprogram.h"
#include "windflow/qvstreamsheetdata.h"
#include "windflow/ui/qvstreamframe.h"
#include "windflow/ui/qvstreamr5doc.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Confirms the sheet with the values it was given, counting its runs.
class AcceptingSheet : public IQvStreamSheet {
 public:
  // The count lives with the caller because the document takes ownership of the sheet, so the test
  // reads the calls from its own variable.
  explicit AcceptingSheet(int* runs) : runs_(runs) {}
  bool Run(CQvStreamSheetData& values) override {
    ++*runs_;
    // A percentage: 50 is what the radius of 3200 expected after the edit is derived from.
    values.inner = 50;
    return true;
  }

 private:
  int* runs_;
};


}  // namespace

TEST_F(FlowProgram, OpensTheSampleRunWhichAnswersItsNameOverAutomation) {
  // The peer must be running before InitInstance, which gets the open project and layout from it.
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  // The streamed text is evaluated only when the check fails, so indexing the first message is not
  // reached while the list is empty.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  for (const char* f : {"ZedeRazo", "ZedeRazo/Results", "ZedeRazo/Dump"})
    EXPECT_TRUE(fs::is_directory(folder + "/" + f)) << f;
  EXPECT_EQ(GetGlobalVars().GetFolder("ZedeRazoDump"), plat::JoinPath(folder, "ZedeRazo/Dump"));
  CQvStreamR5Doc& doc = *app.GetDocument();
  EXPECT_FALSE(doc.IsRunOpen());
  // The three imports have their wizards.
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(doc.HasImportWizard(k));
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // The document is opened directly here, so the title is refreshed by hand; a dropped file needs
  // no such call.
  app.GetMainFrame()->UpdateTitle();
  EXPECT_EQ(app.GetMainWindow()->windowTitle().toStdString(), "Wind Flow - FSMP001.QVF");
  CDocAutomation client;
  std::string name;
  ASSERT_TRUE(client.GetDocumentName(CQvStreamR5Doc::kClassId, &name));
  EXPECT_EQ(name, run);

  // An edit takes the sheet's values back with the inner radius a reader derives.
  int runs = 0;
  doc.SetSheet(std::make_unique<AcceptingSheet>(&runs));
  ASSERT_TRUE(doc.EditRunData(1));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(doc.IsRunChanged());
  EXPECT_TRUE(doc.IsModified());
  // The region is 12800 m wide, so half of it is 6400 m and the sheet's 50 % of that gives 3200.
  EXPECT_EQ(doc.GetRunData().ActiveRadius, 3200);
  ASSERT_TRUE(doc.OnSaveDocument(run));
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // Saving and reading back must give the same radius, so the value held after an edit does not
  // differ from the one in the file.
  EXPECT_EQ(doc.GetRunData().ActiveRadius, 3200);
  EXPECT_FALSE(doc.IsRunChanged());

  // An imported run is refused by the sheet, and nothing changes.
  doc.GetRunData().m_header.Format = 3;
  messages->Clear();
  // The result is true for a refused edit as well as an accepted one, so the refusal shows only in
  // the unchanged count and the single message.
  EXPECT_TRUE(doc.EditRunData(1));
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "This run file was created from a WindSim file and cannot be edited.\n\n"
            "Use the View/Run Data menu option to view the file.");
  // The program exits while the peer is still running, and the peer is stopped last.
  app.ExitInstance();
  peer.Stop();
}

TEST_F(FlowProgram, ARunDroppedOnTheWindowOpens) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  QWidget* window = app.GetMainWindow();
  EXPECT_TRUE(window->acceptDrops());
  // Sends the drop even when the enter event was refused, so the drop handler is tried with the
  // wrong data too. The result reports only the enter event; whether a run opened is read from the
  // document. sendEvent returns after delivery, so both can be checked at once.
  auto drop = [&](QMimeData* mime) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return enter.isAccepted();
  };
  // Text is not a file: refused, nothing opens.
  QMimeData text;
  // The text is the path of a valid run, so only the kind of data can be the reason for refusing
  // it.
  text.setText(QString::fromStdString(run));
  EXPECT_FALSE(drop(&text));
  EXPECT_FALSE(app.GetDocument()->IsRunOpen());
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(run))});
  EXPECT_TRUE(drop(&files));
  EXPECT_TRUE(app.GetDocument()->IsRunOpen());
  EXPECT_EQ(app.GetDocument()->GetPathName(), run);
  EXPECT_EQ(window->windowTitle().toStdString(), "Wind Flow - FSMP001.QVF");
  app.ExitInstance();
  peer.Stop();
}

TEST_F(FlowProgram, ARunOfAnotherProjectIsRefusedAndCaseDoesNotCount) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CQvStreamR5Doc& doc = *app.GetDocument();
  CQVFlowData other(nullptr);
  ASSERT_TRUE(other.OnOpenDocument(run));
  // Differs from the project's SAMPLE in case alone. Both variants are saved as separate files,
  // leaving the sample run as it was.
  other.SetProjectName("sample");
  ASSERT_TRUE(other.OnSaveDocument(dir / "lower.QVF"));
  other.SetProjectName("ELSEWHERE");
  ASSERT_TRUE(other.OnSaveDocument(dir / "other.QVF"));
  messages->Clear();
  EXPECT_TRUE(doc.OnOpenDocument(dir / "lower.QVF"));
  EXPECT_TRUE(messages->Texts().empty());
  // The accepted run is still open at this point, so the checks below also show that a refused
  // open leaves no earlier run or title behind.
  EXPECT_FALSE(doc.OnOpenDocument(dir / "other.QVF"));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The wind flow file is not from this project and cannot be used.\n\n"
            "The wind flow file project identifier is ELSEWHERE\n\n"
            "The present project identifer is SAMPLE");
  EXPECT_FALSE(doc.IsRunOpen());
  EXPECT_EQ(doc.GetTitle(), "");
  app.ExitInstance();
  peer.Stop();
}

TEST_F(FlowProgram, WithoutALayoutTheStartAsksAndNoEndsIt) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", "", dir / "saves"));
  // Queued beforehand because the question is asked inside InitInstance.
  messages->QueueAnswer(plat::IdNo);
  CQvStreamApp app;
  EXPECT_FALSE(app.InitInstance({}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  // rfind from position 0 matches only at the start, so the rest of the wording is left open.
  EXPECT_EQ(messages->Texts()[0].rfind("An open wind farm layout is required", 0), 0u);
  app.ExitInstance();
  peer.Stop();
}
