/*
 * Shows the turbines of a layout file with the radar ceiling at each, and hands the same data to a
 * printed or exported listing. The layout path drives it: ReadLayout turns the path into turbines,
 * then FillList asks the calculation for the ceilings and builds the rows, so the two run in that
 * order. Both results stay in the dialog, where the listing object reads them through the getters.
 * The file actions move the process's current folder and finish by going back to the project's.
 */
#include "radar/ui/listings/turbinelistdlg.h"

#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "radar/turbinelayout.h"
#include "radar/ui/listings/turbineprint.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// An empty name leaves the current folder as it is, so callers can pass a folder that isn't set.
void ToFolder(const std::string& folder) {
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

CTurbineListDlg::CTurbineListDlg(plat::Document* document, CRadarData* run,
                                 const std::string& runName, CQvEchoCalc* calc, CQVProject* project,
                                 QWidget* parent)
    : plat::Dialog(parent, "Turbine Ceilings"),
      m_pDocument(document),
      m_pRun(run),
      m_strRunName(runName),
      m_pCalc(calc),
      m_pProject(project) {
  // The cast is unchecked: it relies on the base dialog having given its window a vertical box
  // layout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* pathRow = new QHBoxLayout;
  auto* path = new QLineEdit;
  path->setReadOnly(true);
  path->setMaxLength(260);
  AddControl(idLayoutPath, path);
  pathRow->addWidget(path, 1);
  pathRow->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }));
  layout->addLayout(pathRow);
  auto* relative = new QCheckBox("Show ceiling height relative to the blade tip height.");
  AddControl(idRelative, relative);
  // Qt emits clicked for the user's clicks but not for setChecked, so setting the box in
  // OnInitDialog doesn't refill the list.
  QObject::connect(relative, &QCheckBox::clicked, GetWindow(), [this] { OnRelative(); });
  layout->addWidget(relative);
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  AddControl(idList, list);
  layout->addWidget(list, 1);
  auto* note = new QLabel(
      "The height shown is the  blade tip height (0 indicates no turbine specified).\n"
      "A ceiling of \"None\" indicates the location is outside the calculation region or the radar "
      "radius if "
      "specified.");
  note->setWordWrap(true);
  AddControl(idNote, note);
  layout->addWidget(note);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addStretch(1);
  buttons->addWidget(AddCommandButton(2, "Close", [this] { OnCancel(); }));
  layout->addLayout(buttons);
}

CTurbineListDlg::~CTurbineListDlg() = default;

QTreeWidget* CTurbineListDlg::GetList() const {
  return static_cast<QTreeWidget*>(GetDlgItem(idList));
}

std::string CTurbineListDlg::ProjectFolder() const {
  return m_pProject ? m_pProject->GetFolder() : GetGlobalVars().GetFolder("Project");
}

bool CTurbineListDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  static_cast<QCheckBox*>(GetDlgItem(idRelative))->setChecked(m_bRelative);
  QStringList heads = {"ID", "Easting", "Northing", "Height", "Ceiling"};
  // Limits the run's count to 0..kMaxRadars before it sets the number of columns. One radar gives
  // the five fixed headings, three give eight, ending in "Ceiling 1" to "Ceiling 3".
  const int32_t radars = m_pRun ? std::clamp(m_pRun->NoOfRadars, 0, CRadarData::kMaxRadars) : 0;
  if (radars > 1)
    for (int32_t k = 1; k <= radars; ++k) heads << QString("Ceiling %1").arg(k);
  GetList()->setHeaderLabels(heads);
  SetDlgItemText(idLayoutPath, m_strLayoutPath);
  // A path given through SetLayoutPath before the dialog opens is read at once; without one the
  // list starts empty.
  if (!m_strLayoutPath.empty() && ReadLayout()) FillList();
  return true;
}

bool CTurbineListDlg::ReadLayout() {
  ToFolder(ProjectFolder());
  // Both vectors are emptied before anything can fail, so ceilings can't outlast the turbines they
  // were computed for.
  m_Turbines.clear();
  m_Ceilings.clear();
  if (m_strLayoutPath.empty()) return false;
  std::vector<CTurbineAtRadar> turbines;
  if (!ReadLayoutTurbines(m_pProject, m_strLayoutPath, turbines)) return false;
  m_Turbines = std::move(turbines);
  if (m_pRun)
    if (const int32_t outside = CountOutsideRegion(*m_pRun, m_Turbines); outside > 0) {
      char text[512];
      std::snprintf(text, sizeof text, "%ld %s\n%s\n\n%s", static_cast<long>(outside),
                    "locations in the turbine layout are outside",
                    "the specified radar calculation region.",
                    "Edit the calculation region or the turbine layout to include all.");
      plat::MessageBox(text);
    }
  return true;
}

void CTurbineListDlg::FillList() {
  QTreeWidget* list = GetList();
  // Emptied before the tests below, so a missing run, calculation or layout leaves no rows of an
  // earlier one.
  list->clear();
  m_Ceilings.clear();
  if (m_Turbines.empty() || !m_pRun || !m_pCalc) return;
  std::vector<int32_t> eastings, northings;
  for (const CTurbineAtRadar& t : m_Turbines)
    eastings.push_back(t.easting), northings.push_back(t.northing);
  std::vector<int32_t> ceilings;
  // The ceilings go into a local vector first; when the calculation refuses, the list and
  // m_Ceilings both stay empty.
  if (!m_pCalc->CeilingsAtPoints(eastings, northings, ceilings)) return;
  m_Ceilings = std::move(ceilings);
  for (const auto& row :
       TurbineCeilingRows(m_Turbines, m_Ceilings, m_pRun->NoOfRadars, m_bRelative)) {
    QStringList cells;
    for (const auto& c : row) cells << QString::fromLatin1(c.c_str());
    list->addTopLevelItem(new QTreeWidgetItem(cells));
  }
}

void CTurbineListDlg::OnBrowse() {
  const std::string project = ProjectFolder();
  ToFolder(project);
  qvdlg::CIndexDialog index("[QVLAYOUT]", "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||",
                            "Wind Farm Layout Data Selection", "Index of layout data files",
                            project, CIndexFileList::kindText, GetWindow());
  index.SetKindName("layout");
  if (index.DoModal() == 1) {
    const std::string path = index.GetPathName();
    bool keep = true;
    // A layout from elsewhere is allowed, but only after a Yes; any other answer keeps the present
    // path and list.
    if (!IsInProjectFolder(path, project))
      keep = plat::MessageBox(path + " \n\nis not from the project folder - Continue?", {},
                              plat::Buttons::YesNo, plat::Icon::Exclamation) == plat::IdYes;
    if (keep) {
      m_strLayoutPath = path;
      SetDlgItemText(idLayoutPath, path);
      // The result needs no test: a failed read leaves no turbines, and FillList then just empties
      // the list.
      ReadLayout();
      FillList();
    }
  }
  ToFolder(project);
}

void CTurbineListDlg::OnRelative() {
  // The layout isn't read again, but FillList asks for the ceilings anew and rebuilds each row in
  // the chosen form.
  m_bRelative = static_cast<QCheckBox*>(GetDlgItem(idRelative))->isChecked();
  FillList();
}

int32_t CTurbineListDlg::ExpectedLines() const {
  // Title and comment take at least one line each. With 20 turbines, a two-line title and a
  // comment counted as 0 lines the sum is 20 + 2 + 1 + 11 = 34.
  const int32_t title = m_pRun ? std::max(1, CountTextLines(m_pRun->m_header.Title)) : 1;
  const int32_t comment = m_pRun ? std::max(1, CountTextLines(m_pRun->m_header.Comment)) : 1;
  return static_cast<int32_t>(m_Turbines.size()) + title + comment + 11;
}

void CTurbineListDlg::OnPrint() {
  if (!m_pRun) return;
  // The listing borrows this dialog and the run, so it lives only for this call. Its line total
  // has to be set before printing starts.
  CTurbinePrint print(m_pDocument, GetWindow(), m_pRun, this);
  print.m_nTotalLines = ExpectedLines();
  print.PrintListing();
}

void CTurbineListDlg::OnExport() {
  if (!m_pRun) return;
  std::string name = plat::FileNamePart(m_strRunName);
  // The folder is already off, so a dot in a folder name can't be mistaken for the extension:
  // "runs.old/north.abc" becomes "north.abc", then "north", and the proposed file is "north.WDX".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  const bool tabs = plat::MessageBox(
                        "Do you want tab delimited text exported?\n\n"
                        "(The default export format is space delimited)",
                        {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // Has to come before the request is filled, since initialFolder is read back from the current
  // folder.
  ToFolder(GetGlobalVars().GetFolder("Module") + "/Results");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialName = name + ".WDX";
  request.initialFolder = plat::CurrentFolder();
  request.defaultExtension = "WDX";
  request.filter = "Turbine radar listing (*.WDX)|*.WDX|All  (*.*)|*.*||";
  request.mustExist = false;
  request.confirmOverwrite = true;
  if (const auto path = plat::ChooseFile(request)) {
    CTurbinePrint print(m_pDocument, GetWindow(), m_pRun, this);
    print.m_bTabDelimited = tabs;
    print.WriteListFile(*path);
  }
  // Reached after a cancelled choice too, so the Results folder doesn't remain current.
  ToFolder(ProjectFolder());
}
