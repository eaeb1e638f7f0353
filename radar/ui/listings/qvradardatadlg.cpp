/*
 * Shows one radar run in a dialog and starts its report as a print or an export. The constructor
 * only lays out empty controls on top of the header fields the base class adds; OnInitDialog then
 * fills them from the run. The row texts come from the shared listing functions, and both report
 * commands build a temporary CQVRadarPrint from the same run, name and point counts that the
 * dialog shows.
 */
#include "radar/ui/listings/qvradardatadlg.h"

#include "radar/radardata.h"
#include "radar/ui/listings/qvradarprint.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

// The order of calls sets the layout: fields go into the grid, EndFields puts the grid into the
// window, and the lists and then the buttons are appended below it. The document and run pointers
// are kept for the later commands, so both must outlive the dialog.
CQVRadarDataDlg::CQVRadarDataDlg(plat::Document* document, const CRadarData* run,
                                 const std::string& runName, CRadarPointCounts points,
                                 QWidget* parent)
    : CRunDataDlg("Radar Data", parent),
      m_pDocument(document),
      m_pRun(run),
      m_strRunName(runName),
      m_Points(std::move(points)) {
  AddField(idRadarCount, "Number of radars :");
  AddField(idResolution, "Radar calculation resolution");
  AddField(idHeightRes, "Height data resolution");
  AddField(idWest, "West :");
  AddField(idEast, "East :");
  AddField(idSouth, "South :");
  AddField(idNorth, "North :");
  AddTextField(idCircleText, idCircleValue);
  EndFields();
  AddList(idRadarList, idRadarBox, "Radars");
  AddList(idBandList, idBandBox, "Radar Ceilings");
  // Box id 0 leaves this group box unregistered, so its title stays as given here; the other two
  // boxes have ids because their titles are rewritten with counts.
  AddList(idStatList, 0, "Statistics");
  AddButtons();
}

CQVRadarDataDlg::~CQVRadarDataDlg() = default;

bool CQVRadarDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Without a run the dialog still opens, with its values blank and its lists empty.
  if (!m_pRun) return true;
  const CRadarData& r = *m_pRun;
  auto num = [](long v) { return std::to_string(v); };
  ShowHeader(r.m_header, r.GetProjectName(), m_strRunName);
  SetDlgItemText(idRadarCount, num(r.NoOfRadars));
  SetDlgItemText(idResolution, num(r.Resolution));
  SetDlgItemText(idHeightRes, num(r.HeightResolution));
  SetDlgItemText(idWest, num(r.West));
  SetDlgItemText(idEast, num(r.East));
  SetDlgItemText(idSouth, num(r.South));
  SetDlgItemText(idNorth, num(r.North));
  // The label itself changes with the mode, and only mode 1 has a radius to show beside it. Values
  // other than 1 and 2 are shown as a square region.
  if (r.SpecifyCircleRad == 2) {
    SetDlgItemText(idCircleText, "Displayed circular about radar limits");
    SetDlgItemText(idCircleValue, "");
  } else if (r.SpecifyCircleRad == 1) {
    SetDlgItemText(idCircleText, "Displayed circular about radars, radius ");
    SetDlgItemText(idCircleValue, num(r.DisplayCircleRad));
  } else {
    SetDlgItemText(idCircleText, "Displayed as a square region");
    SetDlgItemText(idCircleValue, "");
  }
  ShowEarth(r.UseCurvature, r.RadiusKM, r.UseRefraction, r.RefractFactor,
            "Using radar refraction :");
  if (r.NoOfRadars > 0) {
    static_cast<QGroupBox*>(GetDlgItem(idRadarBox))
        ->setTitle(QString("Number of Radars = %1").arg(r.NoOfRadars));
    Fill(GetList(idRadarList),
         {{"", 0}, {"Easting", 0}, {"Northing", 0}, {"Height", 0}, {"ASL", 0}, {"Label", 0}},
         RadarListRows(r));
  }
  auto* bandBox = static_cast<QGroupBox*>(GetDlgItem(idBandBox));
  const bool groups = r.IsGroupDisplay();
  // A run in group display without any groups leaves the box title and list as they were built; it
  // does not fall back to the bands.
  if (groups && r.m_GroupList.GetGroupCount() > 0) {
    bandBox->setTitle(QString("Number of Radar Groups = %1").arg(r.m_GroupList.GetGroupCount()));
    Fill(GetList(idBandList), {{"Group", 0}, {"Intensity", 0}, {"Red", 0}, {"Green", 0}, {"Blue", 0}},
         GroupListRows(r));
  } else if (!groups) {
    const CRadarRows bands = BandListRows(r);
    if (!bands.empty()) {
      // The count is that of the listed rows, which can be below NoOfCeilings because the listing
      // ends at the first band whose To is not above 0.
      bandBox->setTitle(QString("Number of Radar Ceilings = %1").arg(bands.size()));
      Fill(GetList(idBandList),
           {{"Group", 0}, {"From", 0}, {"To", 0}, {"Intensity", 0}, {"Red", 0}, {"Green", 0},
            {"Blue", 0}},
           bands);
    }
  }
  // Filled in both modes and also without results; only the first heading depends on the mode.
  Fill(GetList(idStatList),
       {{groups ? "Group" : "Ceiling", 0}, {"Points", 0}, {"Percentage", 0}, {"Area (sq/km)", 0}},
       StatisticsRows(r, m_Points));
  return true;
}

void CQVRadarDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  // A cancelled choice gives no path, and nothing is written.
  if (const auto path = ChooseListingFile(m_strRunName, "RUD", &tabs)) {
    CQVRadarPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
    // The delimiter choice must reach the listing before WriteListFile produces the lines.
    print.m_bTabDelimited = tabs;
    print.WriteListFile(*path);
  }
}

void CQVRadarDataDlg::OnPrint() {
  if (!m_pRun) return;
  CQVRadarPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
  // Set before printing starts, as the page count relies on this expected number of lines.
  print.m_nTotalLines = RunReportExpectedLines(*m_pRun);
  print.PrintListing();
}
