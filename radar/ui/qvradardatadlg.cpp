/*
 * Lists one radar run's header, extents, earth settings, radars, ceilings and point statistics,
 * and offers the same listing as a text file or a printout. The constructor creates the controls
 * empty under their ids, and OnInitDialog later fills them from the run through those ids. Export
 * and Print each build a short-lived print object from the same run, name and point counts, so
 * they do not read the text back from the controls. Without a run the dialog stays blank and both
 * commands do nothing.
 */
#include "radar/ui/qvradardatadlg.h"

#include "radar/radardata.h"
#include "radar/ui/qvradarprint.h"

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

namespace {

// A key without a folder leaves the current folder as it is.
void SetFolderFromTable(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// Replaces whatever the list held. Cell text is taken as Latin-1, one character per byte, so byte
// 0xE9 shows as e with an acute accent. The list takes ownership of the items.
void Fill(QTreeWidget* list, const QStringList& heads, const CRadarRows& rows) {
  list->clear();
  list->setHeaderLabels(heads);
  for (const auto& row : rows) {
    QStringList cells;
    for (const auto& c : row) cells << QString::fromLatin1(c.c_str());
    list->addTopLevelItem(new QTreeWidgetItem(cells));
  }
}

}  // namespace

// The document and run are kept as plain pointers, so both must outlive the dialog; the point
// counts are the dialog's own.
CQVRadarDataDlg::CQVRadarDataDlg(plat::Document* document, const CRadarData* run,
                                 const std::string& runName, CRadarPointCounts points,
                                 QWidget* parent)
    : plat::Dialog(parent, "Radar Data"),
      m_pDocument(document),
      m_pRun(run),
      m_strRunName(runName),
      m_Points(std::move(points)) {
  // The cast relies on the base dialog having given its window a vertical box layout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  int row = 0;
  // Places label and value pairs two to a grid row: the fifth field (row = 4) lands in grid row 2,
  // columns 0 and 1, the sixth in grid row 2, columns 2 and 3. The order of the calls below is
  // therefore the order on screen.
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
  field(idRadarCount, "Number of radars :");
  field(idResolution, "Radar calculation resolution");
  field(idHeightRes, "Height data resolution");
  field(idWest, "West :");
  field(idEast, "East :");
  field(idSouth, "South :");
  field(idNorth, "North :");
  // These fields have no fixed label because their whole wording depends on the run; OnInitDialog
  // writes it into the value controls.
  field(idCircleText, "");
  field(idCircleValue, "");
  // Relies on the four earth ids being consecutive, as does the loop in OnInitDialog that blanks
  // them.
  for (int id = idEarth1; id <= idEarth4; ++id) field(id, "");
  layout->addLayout(grid);
  auto addList = [&](int listId, int boxId, const char* title) {
    auto* box = new QGroupBox(title);
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    (new QVBoxLayout(box))->addWidget(list);
    AddControl(listId, list);
    // A box id of 0 leaves the group box unregistered, which suits the statistics box because its
    // title is never changed.
    if (boxId) AddControl(boxId, box);
    layout->addWidget(box);
  };
  addList(idRadarList, idRadarBox, "Radars");
  addList(idBandList, idBandBox, "Radar Ceilings");
  addList(idStatList, 0, "Statistics");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  layout->addLayout(buttons);
  AddOkCancel();
}

CQVRadarDataDlg::~CQVRadarDataDlg() = default;

// The cast is unchecked, so the id must be one of the three list ids.
QTreeWidget* CQVRadarDataDlg::GetList(int id) const {
  return static_cast<QTreeWidget*>(GetDlgItem(id));
}

bool CQVRadarDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (!m_pRun) return true;
  const CRadarData& r = *m_pRun;
  auto num = [](long v) { return std::to_string(v); };
  SetDlgItemText(idVersion, num(r.m_header.Version));
  SetDlgItemText(idProject, r.GetProjectName());
  SetDlgItemText(idRunName, m_strRunName);
  SetDlgItemText(idCreated, r.m_header.GetCreatedText());
  SetDlgItemText(idSaved, r.m_header.GetRevisedText());
  SetDlgItemText(idTitle, r.m_header.Title);
  SetDlgItemText(idAuthor, r.m_header.Author);
  SetDlgItemText(idComment, r.m_header.Comment);
  SetDlgItemText(idRadarCount, num(r.NoOfRadars));
  SetDlgItemText(idResolution, num(r.Resolution));
  SetDlgItemText(idHeightRes, num(r.HeightResolution));
  SetDlgItemText(idWest, num(r.West));
  SetDlgItemText(idEast, num(r.East));
  SetDlgItemText(idSouth, num(r.South));
  SetDlgItemText(idNorth, num(r.North));
  // Only the value 1 carries a radius to show; the other cases blank the value field.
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
  // Refraction is reported only together with curvature; without curvature the remaining three
  // fields are blanked, whatever the refraction setting.
  if (r.UseCurvature) {
    SetDlgItemText(idEarth1, "Using Earth's curvature,  radius :");
    SetDlgItemText(idEarth2, num(r.RadiusKM));
    char factor[64];
    // Four decimals: a factor of 4/3 shows as 1.3333. It is shown only if refraction is in use.
    std::snprintf(factor, sizeof factor, "%.4f", r.RefractFactor);
    SetDlgItemText(idEarth3, r.UseRefraction ? "Using radar refraction :"
                                             : "Not using atmospheric refraction.");
    SetDlgItemText(idEarth4, r.UseRefraction ? factor : "");
  } else {
    SetDlgItemText(idEarth1, "Not using Earth's curvature.");
    for (int id = idEarth2; id <= idEarth4; ++id) SetDlgItemText(id, "");
  }
  if (r.NoOfRadars > 0) {
    static_cast<QGroupBox*>(GetDlgItem(idRadarBox))
        ->setTitle(QString("Number of Radars = %1").arg(r.NoOfRadars));
    Fill(GetList(idRadarList), {"", "Easting", "Northing", "Height", "ASL", "Label"},
         RadarListRows(r));
  }
  // One box serves both kinds of display: groups for a group display, ceiling bands otherwise. If
  // the kind in use has no entries, the box keeps its plain title and the list stays empty.
  auto* bandBox = static_cast<QGroupBox*>(GetDlgItem(idBandBox));
  const bool groups = r.IsGroupDisplay();
  if (groups && r.m_GroupList.GetGroupCount() > 0) {
    bandBox->setTitle(QString("Number of Radar Groups = %1").arg(r.m_GroupList.GetGroupCount()));
    Fill(GetList(idBandList), {"Group", "Intensity", "Red", "Green", "Blue"}, GroupListRows(r));
  } else if (!groups) {
    const CRadarRows bands = BandListRows(r);
    if (!bands.empty()) {
      bandBox->setTitle(QString("Number of Radar Ceilings = %1").arg(bands.size()));
      Fill(GetList(idBandList), {"Group", "From", "To", "Intensity", "Red", "Green", "Blue"},
           bands);
    }
  }
  // Filled for both kinds of display; only the first heading changes with the kind.
  Fill(GetList(idStatList), {groups ? "Group" : "Ceiling", "Points", "Percentage", "Area (sq/km)"},
       StatisticsRows(r, m_Points));
  return true;
}

void CQVRadarDataDlg::OnExport() {
  if (!m_pRun) return;
  const bool tabs = plat::MessageBox(
                        "Do you want tab delimited text exported?\n\n"
                        "(The default export format is space delimited)",
                        {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // The chooser's starting folder is read from the current folder below, so this has to come
  // first. The project folder is made current again at the end, also when the choice was
  // cancelled.
  SetFolderFromTable("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  // Only the last extension is replaced: a run file named North.v2.RAD suggests North.v2.RUD, and
  // a name without a dot simply gains the new extension.
  std::string name = plat::FileNamePart(m_strRunName);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  request.initialName = name + ".RUD";
  request.initialFolder = plat::CurrentFolder();
  request.defaultExtension = "RUD";
  request.filter = "Run data listing (*.RUD)|*.RUD|All  (*.*)|*.*||";
  request.mustExist = false;
  request.confirmOverwrite = true;
  // A cancelled choice gives no path, and nothing is written.
  if (const auto path = plat::ChooseFile(request)) {
    CQVRadarPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
    print.m_bTabDelimited = tabs;
    print.WriteListFile(*path);
  }
  SetFolderFromTable("Project");
}

void CQVRadarDataDlg::OnPrint() {
  if (!m_pRun) return;
  CQVRadarPrint print(m_pDocument, GetWindow(), m_pRun, m_strRunName, m_Points);
  // The expected line total is worked out from the run and set before printing starts; the file
  // export does not set it.
  print.m_nTotalLines = RunReportExpectedLines(*m_pRun);
  print.PrintListing();
}
