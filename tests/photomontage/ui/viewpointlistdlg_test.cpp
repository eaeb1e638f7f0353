// The viewpoint list over the sample run and over a small set: its table, Select, Delete,
// Set Targets the Same, and the listing file it writes in each mode.
#include "photomontage/ui/viewpoints/viewpointlistdlg.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/ui/qvmontager5doc.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An item that does not exist ends the loop at once, so a row past the end gives an empty vector.
// Callers that index the result or call back() must know the row is there.
std::vector<std::string> Row(QTreeWidget* list, int row) {
  std::vector<std::string> out;
  QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; item && c < list->columnCount(); ++c) out.push_back(item->text(c).toStdString());
  return out;
}

std::vector<std::string> Headings(QTreeWidget* list) {
  std::vector<std::string> out;
  for (int c = 0; c < list->columnCount(); ++c) out.push_back(list->headerItem()->text(c).toStdString());
  return out;
}

// The document needs the opened project, and the view needs the document's grid, wire data and
// turbines, hence the order of the steps below.
TEST(ViewPointList, TheSampleRunSeesAllSixRotorsAndItsNearestTurbine) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
  setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
  plat::SetProfile("Kelmor Release 5", "QvMontageR5");
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  GetGlobalVars().SetFolder("Project", project.GetFolder());
  GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
  CQvMontageR5Doc doc(project);
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
  // The view's state as the photomontage view holds it: the run's terrain and turbines.
  CHorizonModel view;
  view.m_pGrid = doc.GetTerrainGrid();
  view.m_strGridPath = doc.GetTerrainGridPath();
  CQvWireData* wire = doc.GetWireData();
  ASSERT_NE(wire, nullptr);
  view.SetViewpoint(*wire->GetCurrentViewpoint());
  view.UseCurvature = wire->UseCurvature;
  ASSERT_TRUE(view.LoadTerrain());
  view.TransformTerrain();
  std::vector<CHorizonModel::Turbine> turbines;
  std::vector<std::string> files;
  doc.GetTurbines(turbines, files);
  ASSERT_EQ(turbines.size(), 6u);
  view.FillTurbines(turbines);

  CViewPointListDlg dlg(wire, &view, &doc, "Layout1.QVL");
  // The flag is set before OnInitDialog because the table gets its columns there; a later change
  // of such a flag needs a call of FillTable, as further down.
  dlg.m_bVisibility = 1;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Viewpoints");
  QTreeWidget* list = dlg.GetList();
  EXPECT_EQ(Headings(list), (std::vector<std::string>{"ID", "Easting", "Northing", "Height", "Direction",
                                                      "Inc.Angle", "Pitch", "Target E", "Target N",
                                                      "No.Blade Tips", "No.Nacelles", "Min.Distance",
                                                      "Wind Farm", "Turbine", "Title"}));
  ASSERT_EQ(list->topLevelItemCount(), 1);
  const CViewPoint* v = wire->GetCurrentViewpoint();
  // The expected distance is worked out apart from the dialog, from the turbines and the
  // viewpoint. The cast cuts the fraction off and does not round: 812.9 would give 812, and the
  // cell must show the same.
  int32_t nearest = 10000000;
  for (const auto& t : turbines)
    nearest = std::min(nearest, static_cast<int32_t>(std::hypot(t.e - v->ViewEasting, t.n - v->ViewNorthing)));
  // The indexes follow the headings above: 1 is Easting, 9 No.Blade Tips, 11 Min.Distance and 12
  // Wind Farm; the title is last.
  const std::vector<std::string> row = Row(list, 0);
  EXPECT_EQ(row[1], std::to_string(v->ViewEasting));
  EXPECT_EQ(row[9], "6");
  EXPECT_EQ(row[11], std::to_string(nearest));
  EXPECT_EQ(row[12], "1");
  EXPECT_EQ(row.back(), v->Title);
  EXPECT_EQ(dlg.m_nActive, 0);
  // The view's own viewpoint is as it was.
  EXPECT_EQ(view.ViewEasting, v->ViewEasting);

  // Without the view parameters the table has the position, visibility and title only.
  dlg.m_bViewpointData = 0;
  dlg.FillTable();
  EXPECT_EQ(list->columnCount(), 9);
  EXPECT_TRUE(msgs->Texts().empty());
  unsetenv("QV_USER_CONFIG_DIR");
  unsetenv("QV_MACHINE_CONFIG_DIR");
}

// Three viewpoints whose numbers differ by one, so a mixed-up row shows in the values: V2 stands
// at 1001, 2001 and has its target at 5001, 6001. V3 is the active one.
struct SmallSet : ::testing::Test {
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      CViewPoint* v = i == 0 ? wire.SetDefaultViewpoint() : wire.AddViewpoint();
      v->ViewEasting = 1000 + i, v->ViewNorthing = 2000 + i;
      v->TargetEasting = 5000 + i, v->TargetNorthing = 6000 + i;
      v->Title = "V" + std::to_string(i + 1);
    }
    // SelectViewpoint counts from one, so 3 is the last viewpoint, which the dialog holds as row
    // 2.
    wire.SelectViewpoint(3);
    msgs->Clear();
  }
  // msgs is declared before wire, so message boxes are scripted for the whole life of the set.
  plat::ScopedScriptedMessages msgs;
  CQvWireData wire{nullptr};
};

TEST_F(SmallSet, SelectDeleteAndTargetsKeepTableArraysAndSetInStep) {
  // The view and the document may be null: the table then gets its rows from the wire data alone.
  CViewPointListDlg dlg(&wire, nullptr, nullptr, "L.QVL");
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.GetList()->topLevelItemCount(), 3);
  EXPECT_EQ(dlg.m_nActive, 2);
  // The active row is not a selection: OK and Delete both ask for a click first.
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts().back(), "Click on the viewpoint ID to select one.");
  dlg.OnDelete();
  EXPECT_EQ(msgs->Texts().back(), "Click on the viewpoint ID to select one to delete");
  // The active row cannot go.
  dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(2));
  dlg.OnDelete();
  EXPECT_EQ(msgs->Texts().back(), "You cannot delete the active viewpoint.");
  // The row before the active one: after Yes the active index moves up.
  dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(1));
  // GetViewpointAt counts from one and table rows from zero, so row 1 is viewpoint 2. Its Ident is
  // read before the delete, since afterwards position 2 holds V3.
  const int32_t ident = wire.GetViewpointAt(2)->Ident;
  msgs->QueueAnswer(plat::IdYes);
  dlg.OnDelete();
  EXPECT_EQ(msgs->Texts().back(), "Are you sure you want to delete viewpoint " + std::to_string(ident));
  EXPECT_EQ(wire.GetViewpointCount(), 2);
  EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 2);
  // V3 is still the active viewpoint; its index drops from 2 to 1 because a row before it went.
  EXPECT_EQ(dlg.m_nActive, 1);
  EXPECT_EQ(dlg.m_Ident.size(), 2u);
  EXPECT_EQ(dlg.m_nSelected, -1);
  EXPECT_EQ(Row(dlg.GetList(), 1).back(), "V3");

  // Every target becomes the first viewpoint's, after the question.
  dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(0));
  msgs->QueueAnswer(plat::IdYes);
  dlg.OnTargetsSame();
  EXPECT_EQ(msgs->Texts().back(),
            "All targets will be set the same as ID=1 to 5000 East, 6000 North.\n\nThis cannot be reversed.\n\n"
            "Continue?");
  // Position 2 is V3 by now, whose own target was 5002, 6002.
  EXPECT_EQ(wire.GetViewpointAt(2)->TargetEasting, 5000);
  EXPECT_EQ(wire.GetViewpointAt(2)->TargetNorthing, 6000);
  EXPECT_EQ(dlg.m_bTargetsChanged, 1);
  dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(1));
  dlg.OnOK();
  EXPECT_EQ(dlg.m_nChosen, 1);
}

TEST_F(SmallSet, ListingFilesAreTheListingsTextInEachMode) {
  qvtest::TempDir dir;
  wire.SetPathName(dir / "Hill.VPT");
  wire.SetProjectName("HILL");
  CViewPointListDlg dlg(&wire, nullptr, nullptr, "L.QVL");
  dlg.m_bVisibility = 1;
  dlg.OnInitDialog();
  for (int mode = 0; mode < 3; ++mode) {
    for (bool tabs : {false, true}) {
      SCOPED_TRACE(std::to_string(mode) + (tabs ? " tabs" : " blanks"));
      const std::string path = dir / ("out" + std::to_string(mode) + (tabs ? "t" : "s") + ".WVX");
      ASSERT_TRUE(dlg.WriteListing(path, mode, tabs));
      const std::string text = qvtest::ReadAll(path);
      // rfind with position 0 tests the start of the text: it gives 0 for a match there and npos
      // otherwise. The padded label belongs to the blanks form, so with tabs it must not match.
      EXPECT_EQ(text.rfind("Project name       : ", 0), tabs ? std::string::npos : 0u);
      if (tabs) EXPECT_EQ(text.rfind("Project name :\tHILL\r\n", 0), 0u);
      EXPECT_NE(text.find(tabs ? "Viewpoint file name :\tHill.VPT\r\n" : "Viewpoint file name: Hill.VPT\r\n"),
                std::string::npos);
      // The body is the model's listing, line by line.
      CViewpointListingOptions o;
      // The options must repeat the dialog's own settings, else the expected listing would be a
      // different one from the file's.
      o.Mode = mode, o.Data = true, o.Visibility = true, o.Tabs = tabs;
      for (const CListingItem& item : ViewpointListingBody(wire, dlg.m_Visibility, o)) {
        if (item.kind == CListingItem::Raw) EXPECT_NE(text.find(item.text + "\r\n"), std::string::npos) << item.text;
        // In a line item '|' marks a place that the blanks form writes as a space, so the marks
        // are replaced before the search. Tabbed lines are not compared here; for mode 0 their
        // fields are counted below.
        if (item.kind == CListingItem::Line && !tabs && !item.text.empty()) {
          std::string blanks = item.text;
          for (char& c : blanks)
            if (c == '|') c = ' ';
          EXPECT_NE(text.find(blanks + "\r\n"), std::string::npos) << blanks;
        }
      }
      if (mode == 0) {
        // Every mode-0 line has the field count of its format.
        size_t pos = 0;
        int checked = 0;
        while ((pos = text.find(tabs ? "Viewpoint easting :\t" : "Viewpoint easting  :", pos)) != std::string::npos) {
          const std::string line = text.substr(pos, text.find("\r\n", pos) - pos);
          if (tabs) {
            // Three label and value pairs on a line are six fields with five tabs between them.
            // The blanks form has one colon for each label, so three.
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
          } else {
            EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 3) << line;
          }
          ++checked;
          ++pos;
        }
        EXPECT_EQ(checked, 3);
      }
      // In mode 2 the values of a viewpoint share a row: here V1's ID, easting and northing.
      if (mode == 2 && tabs) EXPECT_NE(text.find("1\t1000\t2000\t"), std::string::npos);
    }
  }
  // The folder is dropped and .VPT replaced by .WVX.
  EXPECT_EQ(ViewpointListingFileName(wire.GetPathName()), "Hill.WVX");
}

}  // namespace

namespace {

TEST_F(SmallSet, PrintAsksForTheModeAndPrintsThePages) {
  qvtest::TempDir dir;
  CViewPointListDlg dlg(&wire, nullptr, nullptr, "L.QVL");
  dlg.OnInitDialog();
  // Answers are used in the order queued: No to the summary listing, which leads to the second
  // question, then Yes to one parameter per line.
  msgs->QueueAnswer(plat::IdNo);
  msgs->QueueAnswer(plat::IdYes);
  const int pages = dlg.OnPrint(dir / "list.pdf");
  ASSERT_GE(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[0], "Do you want a summary listing (like the dialog)?");
  EXPECT_EQ(msgs->Texts()[1],
            "Do you want one parameter per line?\n\n(The default export format is up to 3 parameters per line)");
  EXPECT_GE(pages, 1);
  EXPECT_EQ(qvtest::ReadAll(dir / "list.pdf").rfind("%PDF", 0), 0u);
}

}  // namespace
