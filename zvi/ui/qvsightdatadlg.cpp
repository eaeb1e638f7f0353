/*
 * Lists a run's settings, wind farm layouts, colour groups and visibility results, and sends the
 * same data to a file or a printer. The constructor creates the controls by id, and OnInitDialog
 * fills them by the same ids and records how many groups it listed. ExpectedLines needs that
 * number for the print job, so printing belongs after initialisation. Export and print each build
 * a fresh CQvSightPrint from the run and the points held here. Without a run the dialog stays
 * blank, export does nothing and print returns -1.
 */
#include "zvi/ui/qvsightdatadlg.h"

#include "zvi/ui/qvsightprint.h"
#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CQvSightDataDlg::CQvSightDataDlg(plat::Document* document, CZVIData* run,
                                 const std::string& runName, CZVIVisibility points, QWidget* parent)
    : CRunDataDlg("ZVI Data", parent),
      m_pDocument(document),
      m_pRun(run),
      m_strRunName(runName),
      m_Points(std::move(points)) {
  // Loads the layouts into the caller's run itself, before OnInitDialog makes the rows from it.
  // The inner block ends the quiet state as soon as loading is done, so later messages appear as
  // usual.
  if (m_pRun) {
    plat::ScopedScriptedMessages quiet;  // a layout that does not read lists no numbers
    m_pRun->LoadFarmLayouts();
  }
  AddField(idMode, "Calculation :");
  AddField(idCounting, "Counting method :");
  AddField(idVisiblePoint, "Visible point :");
  AddField(idTowerPoint, "Tower point :");
  AddField(idViewHeight, "View height :");
  AddField(idCentreEast, "ZVI centre - east :");
  AddField(idCentreNorth, "ZVI centre - north :");
  AddField(idRadius, "ZVI radius :");
  AddField(idResolution, "ZVI resolution :");
  AddField(idWest, "West :");
  AddField(idEast, "East :");
  AddField(idSouth, "South :");
  AddField(idNorth, "North :");
  // Has no label of its own, because the text set in OnInitDialog is a whole phrase with the
  // radius at its end.
  AddTextField(idShape, 0);
  EndFields();
  // The layout and group boxes get ids because OnInitDialog puts the counts into their titles; the
  // visibility box keeps its title and passes 0.
  AddList(idLayoutList, idLayoutBox, "Wind Farm Layouts");
  AddList(idGroupList, idGroupBox, "Groups");
  AddList(idVisibilityList, 0, "Visibility");
  AddButtons();
}

CQvSightDataDlg::~CQvSightDataDlg() = default;

bool CQvSightDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (!m_pRun) return true;
  const CZVIData& r = *m_pRun;
  auto num = [](long v) { return std::to_string(v); };
  ShowHeader(r.m_header, r.GetProjectName(), m_strRunName);
  SetDlgItemText(idMode,
                 r.Mode != 0 ? "Multiple wind farms (cumulative impact)" : "Single wind farm");
  SetDlgItemText(idCounting, r.CountType == 0
                                 ? "1 for each turbine visible (maximum 1 point per turbine)"
                             : r.CountType == 1
                                 ? "1 for each turbine point visible (maximum 3 points per turbine)"
                                 : "1 for each wind farm visible (at least one turbine visible)");
  SetDlgItemText(idVisiblePoint, r.VisiblePoint == 0   ? "Blade tip"
                                 : r.VisiblePoint == 1 ? "Nacelle"
                                                       : "Tower");
  // The fixed texts are wrapped in std::string so that all branches of the choice have the type
  // Fmt returns. Any value but 0 and 1 shows the entered height, so 12.5 appears as 12.50.
  SetDlgItemText(idTowerPoint, r.TowerPoint == 0   ? std::string("Half of hub height")
                               : r.TowerPoint == 1 ? std::string("1.0m")
                                                   : qvdd::Fmt("%.2f", double(r.TowerPtMtr)));
  SetDlgItemText(idViewHeight, qvdd::Fmt("%.1f", double(r.ViewHeight)));
  ShowEarth(r.UseCurvature, r.RadiusKM, r.UseRefraction, r.RefractCoeff,
            "Using atmospheric refraction :");
  SetDlgItemText(idCentreEast, num(r.CentreEast));
  SetDlgItemText(idCentreNorth, num(r.CentreNorth));
  SetDlgItemText(idRadius, num(r.Radius));
  SetDlgItemText(idResolution, num(r.Resolution));
  SetDlgItemText(idWest, num(r.West));
  SetDlgItemText(idEast, num(r.East));
  SetDlgItemText(idSouth, num(r.South));
  SetDlgItemText(idNorth, num(r.North));
  const char* shapes[] = {"Displayed circular region, radius ",
                          "Displayed square + wind farm radius ",
                          "Displayed circular about wind farms, radius "};
  // Shape 0 is a plain square without a radius and 1 a plain circle. From 2 on the index is Shape
  // - 1, held at 2: shape 2 takes the square text with the wind farm radius, and 3 or more the
  // circle about the wind farms.
  SetDlgItemText(idShape, r.Shape == 0
                              ? std::string("Displayed as a square region")
                              : std::string(r.Shape == 1 ? "Displayed as a circular region, radius "
                                                         : shapes[std::min(r.Shape, 3) - 1]) +
                                    num(ZVIDisplayRadius(r)));
  // With no wind farms the box keeps the title from the constructor and the list stays unfilled.
  if (r.NoOfQuorvanes() > 0) {
    static_cast<QGroupBox*>(GetDlgItem(idLayoutBox))
        ->setTitle(QString::fromLatin1(
            qvdd::Fmt("Number of Wind Farm Layouts = %ld", long(r.NoOfQuorvanes())).c_str()));
    Fill(GetList(idLayoutList),
         {{"Layout", 130},
          {"Use Specified Geometry", 70},
          {"Hub Height Specified", 45},
          {"Diameter Specified", 45}},
         ZVILayoutRows(r));
  }
  auto* groupBox = static_cast<QGroupBox*>(GetDlgItem(idGroupBox));
  // Cleared first, since both branches below can end without listing a group, and ExpectedLines
  // must then add nothing for them.
  m_nGroupsListed = 0;
  // A run shown by wind farm groups never falls back to turbine groups, even when its display list
  // is empty. The two kinds have different columns: wind farm groups have no first and last count.
  if (IsZVIGroupDisplay(r)) {
    if (r.m_DisplayList.GetGroupCount() > 0) {
      groupBox->setTitle(
          QString("Number of Wind Farm Groups = %1").arg(r.m_DisplayList.GetGroupCount()));
      const CRadarRows rows = ZVIGroupRows(r);
      Fill(GetList(idGroupList),
           {{"Wind Farm Group", 70}, {"Intensity", 55}, {"Red", 40}, {"Green", 40}, {"Blue", 40}},
           rows);
      m_nGroupsListed = static_cast<int32_t>(rows.size());
    }
  } else if (r.NoOfGroups > 0) {
    // The title counts the rows actually made, so it agrees with the list below it and with
    // m_nGroupsListed.
    const CRadarRows rows = ZVIGroupRows(r);
    groupBox->setTitle(QString("Number of Turbine Groups = %1").arg(rows.size()));
    Fill(GetList(idGroupList),
         {{"Group", 45},
          {"First", 35},
          {"Last", 35},
          {"Intensity", 55},
          {"Red", 40},
          {"Green", 40},
          {"Blue", 40}},
         rows);
    m_nGroupsListed = static_cast<int32_t>(rows.size());
  }
  Fill(GetList(idVisibilityList),
       {{"Visibility", 80}, {"Points", 60}, {"Percentage", 70}, {"Area (sq/km)", 80}},
       ZVIVisibilityRows(r, m_Points));
  return true;
}

// Estimates the length of the printed listing. An empty title or comment still counts as one line.
// Two wind farms, four groups and a one-line title and comment give 2 + 8 + 1 + 1 + 45 = 57.
int32_t CQvSightDataDlg::ExpectedLines() const {
  if (!m_pRun) return 0;
  const int32_t title = std::max(1, CountTextLines(m_pRun->m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(m_pRun->m_header.Comment));
  return m_pRun->NoOfQuorvanes() + 2 * m_nGroupsListed + title + comment + 45;
}

void CQvSightDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  // No path means no file was chosen, and nothing is written. The chooser also reports through
  // tabs whether the listing is to be tab-delimited.
  if (const auto path = ChooseListingFile(m_strRunName, "RUZ", &tabs)) {
    CQvSightPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
    print.m_bTabDelimited = tabs;
    // Tabs switch splitting at blanks off; otherwise the print object's own setting stands.
    print.m_bSplitAtBlanks = !tabs && print.m_bSplitAtBlanks;
    print.WriteListFile(*path);
  }
}

int CQvSightDataDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pRun) return -1;
  CQvSightPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
  // Both line counts are set before PrintListing runs, whose result is passed on to the caller.
  print.m_nHeadLines = 3;
  print.m_nTotalLines = ExpectedLines();
  return print.PrintListing(pdfPath);
}
