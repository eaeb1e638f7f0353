// The wind-flow analysis sheet offscreen over the sample run: the pages filled from the
// run, their checks refusing with their messages, the distribution buttons converting the
// speeds, and OK writing the run; Edit > Analysis Data analysing the results again.
#include "windflow/ui/qvanalysissheet.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/ui/flowprogram.h"
#include "windflow/ui/qvstreamapp.h"
#include "windflow/ui/qvstreamframe.h"
#include "windflow/ui/qvstreamr5doc.h"
#include "windflow/ui/qvstreamview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void Type(plat::Dialog* page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page->GetDlgItem(id), text)) << id;
}

TEST(AnalysisSheet, PagesShowTheRunRefuseBadValuesAndOkWritesTheRun) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  const std::string project = dir / "P";
  fs::create_directories(project + "/Turbines");
  fs::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD", project + "/Turbines/QV2000.WTD");
  CQVProject p;
  CQVFlowData run(&p);
  ASSERT_TRUE(run.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/ZedeRazo/FSMP001.QVF"));
  run.ProfileSpec = 0;
  run.RoseFile.clear();
  messages->Clear();
  CQVAnalysisValues values = AnalysisSheetValues(run, project, project + "/Turbines");
  CQVAnalysisSheet sheet;
  sheet.m_RunModal = [&](plat::PropertySheet& s) -> int {
    s.SetActivePage(0);
    CQVProfPage* prof = sheet.Profile();
    EXPECT_TRUE(prof->GetDlgItem(CQVProfPage::idcSource)->isEnabled());
    EXPECT_EQ(static_cast<QComboBox*>(prof->GetDlgItem(idcProfUpper))->currentText().toStdString(), "80.00");
    EXPECT_EQ(prof->GetDlgItemText(idcProfEast), "412000");
    // Equal heights for a calculated profile are refused, with the focus on the lower.
    static_cast<QComboBox*>(prof->GetDlgItem(idcProfUpper))->setCurrentIndex(0);
    s.PressFinish();
    EXPECT_EQ(messages->Texts().back(), "The upper height must be greater than the lower");
    EXPECT_EQ(prof->GetWindow()->focusWidget(), prof->GetDlgItem(idcProfLower));
    static_cast<QComboBox*>(prof->GetDlgItem(idcProfUpper))->setCurrentIndex(1);
    // The rose file source enables Browse and needs a file.
    EXPECT_FALSE(prof->GetDlgItem(CQVProfPage::idcBrowse)->isEnabled());
    static_cast<QAbstractButton*>(prof->GetDlgItem(CQVProfPage::idcSource + 2))->click();
    EXPECT_TRUE(prof->GetDlgItem(CQVProfPage::idcBrowse)->isEnabled());
    s.PressFinish();
    EXPECT_EQ(messages->Texts().back(), "A wind rose file has not been specified");
    static_cast<QAbstractButton*>(prof->GetDlgItem(CQVProfPage::idcSource))->click();
    // Wind Climate: Weibull from the Rayleigh mean of 8 m/s, then a shape of 2.5.
    s.SetActivePage(1);
    CQVWindPage* wind = sheet.Climate();
    EXPECT_EQ(wind->GetDlgItemText(idcWindScale), "9.027");
    EXPECT_FALSE(wind->GetDlgItem(idcWindScale)->isEnabled());
    EXPECT_FALSE(wind->GetDlgItem(idcWindAltitude)->isEnabled());
    static_cast<QAbstractButton*>(wind->GetDlgItem(CQVWindPage::idcWeibull))->click();
    EXPECT_TRUE(wind->GetDlgItem(idcWindScale)->isEnabled());
    EXPECT_FALSE(wind->GetDlgItem(idcWindMean)->isEnabled());
    Type(wind, idcWindShape, "2.5");
    Type(wind, idcWindHeight, "400");
    s.PressFinish();
    EXPECT_EQ(s.GetActiveIndex(), 1);
    Type(wind, idcWindHeight, "60");
    // Turbine: a missing file is refused, the sample's turbine is kept relative.
    s.SetActivePage(2);
    Type(sheet.Turbine(), idcTurbFile, "Turbines/none.WTD");
    s.PressFinish();
    EXPECT_EQ(messages->Texts().back().rfind("Could not find turbine file\n\n", 0), 0u);
    // Browse lists the turbine files from the project's turbine folder.
    plat::ScopedScriptedFileChoice files;
    files->QueueAnswer(project + "/Turbines/QV2000.WTD");
    sheet.Turbine()->GetDlgButton(CQVTurbPage::idcBrowse)->click();
    EXPECT_EQ(sheet.Turbine()->GetDlgItemText(idcTurbFile), project + "/Turbines/QV2000.WTD");
    EXPECT_FALSE(files->Requests().empty());
    if (!files->Requests().empty()) {
      EXPECT_EQ(files->Requests().back().filter, "Turbine data (*.WTD)|*.WTD|All (*.*)|*.*||");
      EXPECT_EQ(files->Requests().back().initialFolder, project + "/Turbines");
    }
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Run(values)) << ::testing::PrintToString(messages->Texts());
  ApplyAnalysisValues(values, run);
  EXPECT_EQ(run.ProfileSpec, 0);
  EXPECT_EQ(run.WindSpec, 1);
  EXPECT_FLOAT_EQ(run.WeibullShape, 2.5f);
  EXPECT_FLOAT_EQ(run.Height, 60.0f);
  EXPECT_NEAR(run.MeanWindSpeed, 9.027 * 0.887264, 1e-3);  // Γ(1.4) A
  EXPECT_EQ(run.TurbineFile.find("QV2000.WTD"), run.TurbineFile.size() - 10);
  EXPECT_FALSE(fs::path(run.TurbineFile).is_absolute());
  EXPECT_EQ(run.Height2, 2);

  // Cancel leaves the values as they were.
  CQVAnalysisValues kept = AnalysisSheetValues(run, project);
  sheet.m_RunModal = [](plat::PropertySheet& s) {
    s.PressCancel();
    return plat::IdCancel;
  };
  CQVAnalysisValues cancelled = kept;
  EXPECT_FALSE(sheet.Run(cancelled));
  EXPECT_EQ(cancelled.wind.shape, kept.wind.shape);
}

TEST_F(FlowProgram, AnalysisDataChangedAnalyseTheResultsAgain) {
  CQvStreamApp app;
  ASSERT_TRUE(StartAndCalculate(app));
  CQvStreamView& view = app.GetMainFrame()->GetView();
  CQvStreamR5Doc& doc = *app.GetDocument();
  const double before = view.Analysis().m_refSpeed[0][0];
  // A uniform Weibull climate of 10 m/s at 60 m instead of the rose.
  view.m_AnalysisSheet = [](CQVAnalysisValues& v) {
    v.prof.source = 0;
    v.wind.windSpec = 0;
    v.wind.mean = 10.0f;
    v.wind.height = 60.0f;
    return true;
  };
  view.OnAnalysisData(doc);
  EXPECT_EQ(doc.GetRunData().ProfileSpec, 0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(view.m_nMode, 1);
  EXPECT_TRUE(view.Analysis().m_bProfile);
  EXPECT_NE(view.Analysis().m_refSpeed[0][0], before);
  EXPECT_NEAR(view.Analysis().m_refSpeed[0][0], 10.0, 1e-6);
  app.ExitInstance();
  peer.Stop();
}

}  // namespace
