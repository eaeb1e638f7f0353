// The run-data statistics dialog offscreen: its fields and lists, and the export.
#include "radar/ui/listings/qvradardatadlg.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/docview.h"
#include "radar/radardata.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QGroupBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(RadarDataDialog, ShowsTheRunAndExportsItsReport) {
  plat::ScopedScriptedMessages msgs;
  // The plain pointer is kept for queueing answers and reading requests, while the service itself
  // is handed over on the next line. It may be used until the old service is put back at the end.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  qvtest::TempDir dir;
  plat::Document doc;
  CRadarData run(nullptr);
  run.Resolution = 50;
  run.UseCurvature = 1;
  run.UseRefraction = 1;
  run.RefractFactor = 1.333;
  run.RadiusKM = 6370;
  run.SpecifyCircleRad = 1;
  run.DisplayCircleRad = 9000;
  run.NoOfRadars = 1;
  run.RadarHeight[0] = 42.0f;
  run.RadarLabel[0] = "Tower";
  run.NoOfCeilings = 2;
  run.CeilingTo = {60, 100};
  CQVRadarDataDlg dlg(&doc, &run, "R001.QVD", {{1000, 0}, 1000});
  // Fills the fields and lists without showing the dialog.
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(CQVRadarDataDlg::idCircleText), "Displayed circular about radars, radius ");
  EXPECT_EQ(dlg.GetDlgItemText(CQVRadarDataDlg::idCircleValue), "9000");
  EXPECT_EQ(dlg.GetDlgItemText(CQVRadarDataDlg::idEarth4), "1.3330");
  EXPECT_EQ(static_cast<QGroupBox*>(dlg.GetDlgItem(CQVRadarDataDlg::idRadarBox))->title().toStdString(),
            "Number of Radars = 1");
  EXPECT_EQ(static_cast<QGroupBox*>(dlg.GetDlgItem(CQVRadarDataDlg::idBandBox))->title().toStdString(),
            "Number of Radar Ceilings = 2");
  QTreeWidget* stats = dlg.GetList(CQVRadarDataDlg::idStatList);
  // Two bands, "Not displayed" and "Total". The first band has 1000 points of 50 m by 50 m, which
  // is 2.50 sq km.
  ASSERT_EQ(stats->topLevelItemCount(), 4);
  EXPECT_EQ(stats->topLevelItem(0)->text(3).toStdString(), "2.50");
  EXPECT_EQ(stats->topLevelItem(3)->text(0).toStdString(), "Total");
  EXPECT_EQ(dlg.GetList(CQVRadarDataDlg::idRadarList)->topLevelItem(0)->text(3).toStdString(), "42.00");

  // Both answers have to be queued before OnExport runs, because the dialog asks for them during
  // that call.
  msgs->QueueAnswer(plat::IdNo);
  choices->QueueAnswer(dir / "R001.RUD");
  dlg.OnExport();
  ASSERT_EQ(choices->Requests().size(), 1u);
  // The proposed name is the run's file name with its ending changed from QVD to RUD.
  EXPECT_EQ(choices->Requests()[0].initialName, "R001.RUD");
  const std::string text = qvtest::ReadAll(dir / "R001.RUD");
  // Searching backwards from position 0 can match at the start of the text alone, so this tests
  // the first line.
  EXPECT_EQ(text.rfind("Project name              : ", 0), 0u);
  // In the exported text blanks stand where the report lines have column bars, and lines end with
  // CR LF.
  EXPECT_NE(text.find("    Total             1000      100.00         2.50\r\n"), std::string::npos);
  // Puts back the earlier service for the tests that follow. The scripted one ends here, so
  // choices must not be used after it.
  plat::SetFileChoiceService(std::move(previous));
}

}  // namespace
