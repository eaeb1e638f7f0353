/*
 * Assigns a turbine data file to each location of a layout, either one file for all or one per
 * location. SetData copies the full paths into m_Names, the buttons change that list, and GetData
 * writes it back after OK. RefreshList copies the names into the tree, and SelectCurrent takes the
 * current path back out of the tree row, so a change to m_Names must be followed by RefreshList.
 * m_strFile is the path on show and m_bUseForAll decides whether it stands for every location.
 */
#include "designer/ui/objects/qvturbinespecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

CQVTurbineSpecDlg::CQVTurbineSpecDlg(CQVProject* project, QWidget* parent)
    : CLocationStepDlg(parent, "Turbine Specification"), m_pProject(project) {
  SetHelpId(498);
  // Without a project the folder stays empty, and OnBrowse then picks one.
  if (project) m_strTurbineFolder = project->GetTurbinePath();
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* g = new QGridLayout;
  const LocationRows rows = AddLocationRows(
      g, new QLabel("Number of turbine locations in the layout :"), new QLabel("Turbine no. : "));
  m_pCount = rows.count;
  m_pTurbineNo = rows.number;
  m_pIdent = rows.ident;
  top->addLayout(g);
  AddControl(idCount, m_pCount);
  AddControl(idTurbineNo, m_pTurbineNo);
  AddControl(idIdent, m_pIdent);
  auto* file = new QHBoxLayout;
  m_pFile = new QLineEdit;
  m_pFile->setReadOnly(true);
  AddControl(idFile, m_pFile);
  file->addWidget(new QLabel("Turbine file name :"));
  file->addWidget(m_pFile);
  file->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }));
  top->addLayout(file);
  m_pUseForAll = new QCheckBox("Use this turbine for all locations");
  AddControl(idUseForAll, m_pUseForAll);
  QObject::connect(m_pUseForAll, &QCheckBox::clicked, GetWindow(), [this] { OnUseForAll(); });
  top->addWidget(m_pUseForAll);
  auto* steps = new QHBoxLayout;
  m_btnPrev = AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); });
  m_btnNext = AddCommandButton(idNext, "Next >>", [this] { OnNext(); });
  m_btnFollowing = AddCommandButton(idFollowing, "Set this turbine for following locations",
                                    [this] { OnSetFollowing(); });
  steps->addWidget(m_btnPrev);
  steps->addWidget(m_btnNext);
  steps->addWidget(m_btnFollowing);
  steps->addWidget(AddCommandButton(idClearAll, "Clear all turbine names", [this] { OnClearAll(); }));
  top->addLayout(steps);
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setColumnCount(2);
  m_pList->setHeaderLabels({"ID", "Turbine File - click on ID to select"});
  AddControl(idList, m_pList);
  QObject::connect(m_pList, &QTreeWidget::itemClicked, GetWindow(),
                   [this](QTreeWidgetItem* item, int) { OnListClicked(m_pList->indexOfTopLevelItem(item)); });
  top->addWidget(m_pList);
  AddOkCancel();
}

CQVTurbineSpecDlg::~CQVTurbineSpecDlg() = default;

// Call it before opening the dialog; n counts from 1. m_bUseForAll starts at 1 and drops to 0 at
// the first path that differs from the first location's: a, a, b ends with 0. m_strFile is the
// first path for now, until SelectCurrent replaces it with that of the current row.
void CQVTurbineSpecDlg::SetData(const CLayout& turbines, int32_t n) {
  m_nCount = turbines.GetCount();
  m_pIdents.assign(static_cast<size_t>(std::max(0, m_nCount)), 0);
  m_nCurrent = std::max(0, n - 1);
  m_nIdent = turbines.GetLocationIdent(n);
  m_nTurbineNo = m_nCurrent + 1;
  m_strFile.clear();
  m_bUseForAll = 1;
  m_Names.clear();
  for (int i = 1; i <= m_nCount; ++i) {
    m_pIdents[i - 1] = turbines.GetAt(i)->m_nIdent;
    // An empty name stays empty instead of being resolved to a path, because OnOK counts empty
    // names.
    const std::string path = turbines.GetAt(i)->m_strFile.empty() ? std::string() : turbines.GetLocationFullPath(i);
    if (m_Names.empty()) m_strFile = path;
    else if (path != m_Names.front()) m_bUseForAll = 0;
    m_Names.push_back(path);
  }
}

bool CQVTurbineSpecDlg::OnInitDialog() {
  if (m_nCount < 1) {
    plat::MessageBox("Layout not set in SetData() - number of turbines is 0");
    return false;
  }
  const double scale = GetGlobalVars().ScreenScale / 100.0;
  // Adding 0.5 before floor rounds to the nearest pixel: at a scale of 112 the width 44.8 becomes
  // 45.
  m_pList->setColumnWidth(0, static_cast<int>(std::floor(40 * scale + 0.5)));
  m_pList->setColumnWidth(1, static_cast<int>(std::floor(600 * scale + 0.5)));
  m_pList->clear();
  for (int i = 0; i < m_nCount; ++i) {
    auto* item = new QTreeWidgetItem(m_pList);
    item->setText(0, QString::number(m_pIdents[i]));
  }
  // The names must be in the rows before SelectCurrent reads one back, and the fields must be set
  // before the base class call that follows.
  RefreshList();
  SelectCurrent();
  plat::Dialog::OnInitDialog();
  SetDlgItemText(idCount, std::to_string(m_nCount));
  return true;
}

// Moves the fields only and leaves m_Names alone, so each handler copies m_strFile into the list
// itself.
void CQVTurbineSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFile, m_strFile);
  plat::DDV_MaxChars(dx, m_strFile, 260);
  plat::DDX_Check(dx, m_pUseForAll, m_bUseForAll);
  plat::DDX_Text(dx, m_pTurbineNo, m_nTurbineNo);
  plat::DDX_Text(dx, m_pIdent, m_nIdent);
}

void CQVTurbineSpecDlg::RefreshList() {
  // Three limits, so that neither the tree nor m_Names is indexed past its end if their lengths
  // differ.
  for (int i = 0; i < m_nCount && i < m_pList->topLevelItemCount() && i < static_cast<int>(m_Names.size()); ++i)
    m_pList->topLevelItem(i)->setText(1, plat::ToQString(m_Names[i]));
}

// Does nothing when the position is outside the list. If no row is returned, m_strFile keeps its
// value while the numbers still change.
void CQVTurbineSpecDlg::SelectCurrent() {
  if (m_nCurrent < 0 || m_nCurrent >= m_nCount) return;
  if (QTreeWidgetItem* item = SelectRow(m_pList)) m_strFile = plat::FromQString(item->text(1));
  m_nIdent = m_pIdents[m_nCurrent];
  m_nTurbineNo = m_nCurrent + 1;
  EnableSteps();
}

void CQVTurbineSpecDlg::OnBrowse() {
  if (!UpdateData(true)) return;
  // Choosing a file may change the process's current folder, so it is noted here and restored at
  // the end, also after a cancel.
  const std::string keep = plat::CurrentFolder();
  if (m_strTurbineFolder.empty()) m_strTurbineFolder = GetGlobalVars().GetFolder("WTDB");
  std::optional<std::string> chosen;
  // A set callback replaces the index dialog. Either way, chosen stays empty when nothing was
  // picked, and the names are then left as they are.
  if (m_chooseFile) {
    chosen = m_chooseFile(m_strTurbineFolder);
  } else {
    qvdlg::CIndexDialog dialog("[TURBINEDATA]", "Turbine data (*.WTD)|*.WTD|All (*.*)|*.*||",
                               "Wind Turbine Data Selection", "Index of wind turbine data files",
                               m_strTurbineFolder, CIndexFileList::kindText, GetWindow());
    if (dialog.DoModal() == plat::IdOk) chosen = dialog.GetPathName();
  }
  if (chosen) {
    m_strFile = *chosen;
    // With one turbine for all, every name takes the new path; otherwise just the current one
    // does.
    if (m_bUseForAll) std::fill(m_Names.begin(), m_Names.end(), m_strFile);
    else if (m_nCurrent < static_cast<int32_t>(m_Names.size())) m_Names[m_nCurrent] = m_strFile;
    RefreshList();
  }
  plat::SetCurrentFolder(keep);
  UpdateData(false);
}

// Ticking writes the current path over all names, so differing names are gone. Unticking changes
// no name; the locations start out equal and can then be set one by one.
void CQVTurbineSpecDlg::OnUseForAll() {
  if (!UpdateData(true)) return;
  if (m_bUseForAll) {
    std::fill(m_Names.begin(), m_Names.end(), m_strFile);
    RefreshList();
  }
  EnableSteps();
  UpdateData(false);
}

void CQVTurbineSpecDlg::OnSetFollowing() {
  if (!UpdateData(true)) return;
  // Starts at the current location itself: with five locations and index 2 current, the third,
  // fourth and fifth are set.
  for (int i = m_nCurrent; i < static_cast<int>(m_Names.size()); ++i) m_Names[i] = m_strFile;
  RefreshList();
  UpdateData(false);
}

// Needs no save first, as both fields are overwritten anyway. A list with no names at all is one
// of the two states OnOK accepts.
void CQVTurbineSpecDlg::OnClearAll() {
  m_strFile.clear();
  m_bUseForAll = 1;
  std::fill(m_Names.begin(), m_Names.end(), std::string());
  RefreshList();
  UpdateData(false);
}

void CQVTurbineSpecDlg::OnOK() {
  const int n = std::min<int>(m_nCount, static_cast<int>(m_Names.size()));
  int empty = 0;
  for (int i = 0; i < n; ++i) empty += m_Names[i].empty() ? 1 : 0;
  // Only a mixture is refused: with 10 turbines, 0 or 10 empty names pass and 3 do not. Returning
  // without the base class call keeps the dialog open.
  if (empty > 0 && empty < n) {
    char text[96];
    std::snprintf(text, sizeof text, "There are a total of %d turbines - %d ", n, empty);
    plat::MessageBox(std::string(text) + "do not have a turbine file specified.\n\n" +
                     "Either none or all file names must be specified.\n\n" +
                     "Please re-specify the turbines or cancel the edit.");
    return;
  }
  plat::Dialog::OnOK();
}

void CQVTurbineSpecDlg::GetData(CLayout& turbines) const {
  const std::string folder = m_pProject ? m_pProject->GetFolder() : std::string();
  // Paths are stored relative to the project's folder. An empty path bypasses the conversion, so
  // "no turbine" remains an empty string.
  auto stored = [&folder](const std::string& path) {
    return path.empty() ? std::string() : MakeRelativePath(folder, path);
  };
  // An empty current path also leads here: OnOK lets empty names through only when all are empty,
  // so clearing every location is then the right result.
  if (m_bUseForAll || m_strFile.empty()) {
    const std::string name = stored(m_strFile);
    for (int i = 1; i <= turbines.GetCount(); ++i) turbines.GetAt(i)->m_strFile = name;
    return;
  }
  if (turbines.GetCount() != m_nCount) plat::MessageBox("Number of turbines mismatch with layout list.");
  if (static_cast<int32_t>(m_Names.size()) != m_nCount) plat::MessageBox("Number of turbines mismatch with name list.");
  // Only the positions both hold: a shorter list takes back what it still has.
  const int n = std::min<int>({m_nCount, turbines.GetCount(), static_cast<int>(m_Names.size())});
  for (int i = 0; i < n; ++i) turbines.GetAt(i + 1)->m_strFile = stored(m_Names[i]);
}
