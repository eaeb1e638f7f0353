#include "zvi/ui/qvsightdatadlg.h"

#include "zvi/ui/qvsightprint.h"
#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "foundation/globalvars.h"
#include "foundation/textutil.h"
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

namespace {

void SetFolderFromTable(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// Column widths are dialog pixels times the screen scale factor.
void Fill(QTreeWidget* list, const std::vector<std::pair<const char*, int>>& columns,
          const CRadarRows& rows) {
  list->clear();
  QStringList heads;
  for (const auto& c : columns) heads << c.first;
  list->setHeaderLabels(heads);
  const int32_t percent = GetGlobalVars().ScreenScale;
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  for (size_t i = 0; i < columns.size(); ++i)
    list->setColumnWidth(static_cast<int>(i), static_cast<int>(columns[i].second * scale + 0.5));
  for (const auto& row : rows) {
    QStringList cells;
    for (const auto& c : row) cells << QString::fromLatin1(c.c_str());
    list->addTopLevelItem(new QTreeWidgetItem(cells));
  }
}

}  // namespace

CQvSightDataDlg::CQvSightDataDlg(plat::Document* document, CZVIData* run,
                                 const std::string& runName, CZVIVisibility points, QWidget* parent)
    : plat::Dialog(parent, "ZVI Data"),
      m_pDocument(document),
      m_pRun(run),
      m_strRunName(runName),
      m_Points(std::move(points)) {
  if (m_pRun) {
    plat::ScopedScriptedMessages quiet;  // a layout that does not read lists no numbers
    m_pRun->LoadFarmLayouts();
  }
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  int row = 0;
  auto field = [&](int id, const char* label) {
    auto* value = new QLabel;
    AddControl(id, value);
    grid->addWidget(new QLabel(label), row / 2, (row % 2) * 2);
    grid->addWidget(value, row / 2, (row % 2) * 2 + 1);
    ++row;
  };
  field(idVersion, "Version :");
  field(idProject, "Project :");
  field(idRunName, "Run :");
  field(idCreated, "Created :");
  field(idSaved, "Last saved :");
  field(idTitle, "Title :");
  field(idAuthor, "Author :");
  field(idComment, "Comment :");
  field(idMode, "Calculation :");
  field(idCounting, "Counting method :");
  field(idVisiblePoint, "Visible point :");
  field(idTowerPoint, "Tower point :");
  field(idViewHeight, "View height :");
  field(idCentreEast, "ZVI centre - east :");
  field(idCentreNorth, "ZVI centre - north :");
  field(idRadius, "ZVI radius :");
  field(idResolution, "ZVI resolution :");
  field(idWest, "West :");
  field(idEast, "East :");
  field(idSouth, "South :");
  field(idNorth, "North :");
  field(idShape, "");
  for (int id = idEarth1; id <= idEarth4; ++id) field(id, "");
  layout->addLayout(grid);
  auto addList = [&](int listId, int boxId, const char* title) {
    auto* box = new QGroupBox(title);
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    (new QVBoxLayout(box))->addWidget(list);
    AddControl(listId, list);
    if (boxId) AddControl(boxId, box);
    layout->addWidget(box);
  };
  addList(idLayoutList, idLayoutBox, "Wind Farm Layouts");
  addList(idGroupList, idGroupBox, "Groups");
  addList(idVisibilityList, 0, "Visibility");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  layout->addLayout(buttons);
  AddOkCancel();
}

CQvSightDataDlg::~CQvSightDataDlg() = default;

QTreeWidget* CQvSightDataDlg::GetList(int id) const {
  return static_cast<QTreeWidget*>(GetDlgItem(id));
}

bool CQvSightDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (!m_pRun) return true;
  const CZVIData& r = *m_pRun;
  auto num = [](long v) { return std::to_string(v); };
  SetDlgItemText(idVersion, num(r.m_header.Version));
  SetDlgItemText(idProject, r.GetProjectName());
  SetDlgItemText(idRunName, m_strRunName);
  SetDlgItemText(idCreated, r.m_header.GetCreatedText());
  SetDlgItemText(idSaved, r.m_header.GetRevisedText());
  SetDlgItemText(idTitle, r.m_header.Title);
  SetDlgItemText(idAuthor, r.m_header.Author);
  SetDlgItemText(idComment, r.m_header.Comment);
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
  SetDlgItemText(idTowerPoint, r.TowerPoint == 0   ? std::string("Half of hub height")
                               : r.TowerPoint == 1 ? std::string("1.0m")
                                                   : qvdd::Fmt("%.2f", double(r.TowerPtMtr)));
  SetDlgItemText(idViewHeight, qvdd::Fmt("%.1f", double(r.ViewHeight)));
  for (int id = idEarth1; id <= idEarth4; ++id) SetDlgItemText(id, "");
  if (r.UseCurvature) {
    SetDlgItemText(idEarth1, "Using Earth's curvature,  radius :");
    SetDlgItemText(idEarth2, num(r.RadiusKM));
    if (r.UseRefraction) {
      SetDlgItemText(idEarth3, "Using atmospheric refraction :");
      SetDlgItemText(idEarth4, qvdd::Fmt("%.4f", r.RefractCoeff));
    } else {
      SetDlgItemText(idEarth3, "Not using atmospheric refraction.");
    }
  } else {
    SetDlgItemText(idEarth1, "Not using Earth's curvature.");
  }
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
  SetDlgItemText(idShape, r.Shape == 0
                              ? std::string("Displayed as a square region")
                              : std::string(r.Shape == 1 ? "Displayed as a circular region, radius "
                                                         : shapes[std::min(r.Shape, 3) - 1]) +
                                    num(ZVIDisplayRadius(r)));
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
  m_nGroupsListed = 0;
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

int32_t CQvSightDataDlg::ExpectedLines() const {
  if (!m_pRun) return 0;
  const int32_t title = std::max(1, CountTextLines(m_pRun->m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(m_pRun->m_header.Comment));
  return m_pRun->NoOfQuorvanes() + 2 * m_nGroupsListed + title + comment + 45;
}

void CQvSightDataDlg::OnExport() {
  if (!m_pRun) return;
  const bool tabs = plat::MessageBox(
                        "Do you want tab delimited text exported?\n\n"
                        "(The default export format is space delimited)",
                        {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  SetFolderFromTable("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  std::string name = plat::FileNamePart(m_strRunName);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  request.initialName = name + ".RUZ";
  request.initialFolder = plat::CurrentFolder();
  request.defaultExtension = "RUZ";
  request.filter = "Run data listing (*.RUZ)|*.RUZ|All  (*.*)|*.*||";
  request.mustExist = false;
  request.confirmOverwrite = true;
  if (const auto path = plat::ChooseFile(request)) {
    CQvSightPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
    print.m_bTabDelimited = tabs;
    print.m_bSplitAtBlanks = !tabs && print.m_bSplitAtBlanks;
    print.WriteListFile(*path);
  }
  SetFolderFromTable("Project");
}

int CQvSightDataDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pRun) return -1;
  CQvSightPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
  print.m_nHeadLines = 3;
  print.m_nTotalLines = ExpectedLines();
  return print.PrintListing(pdfPath);
}
