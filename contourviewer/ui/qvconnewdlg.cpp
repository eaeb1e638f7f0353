/*
 * Collects the source files, the region and the name for a new contour file, without writing that
 * file itself. Control runs in steps: choosing source files enables the other two buttons,
 * initialising reads the headers and sets the data type, and that type then selects the filter and
 * extension for the new name. The edits and the members are separate copies, so code that changes
 * a member also sets its edit, and OK reads the edits back before checking them.
 */
#include "contourviewer/ui/qvconnewdlg.h"

#include "contourviewer/ui/maplimitsdlg.h"

#include "foundation/errors/errorlist.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/contours/qvcontour.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

const char* DataTypeText(int32_t type, bool capitalBoundary) {
  switch (type) {
    case 1: return "height";
    case 2: return "roughness";
    case 3: return "feature";
    case 4: return capitalBoundary ? "Boundary" : "boundary";
    default: return "unknown";
  }
}

// Types count from 1 while the table counts from 0, so type 3 gives kNames[2], "region"; a value
// outside 1 to 5 gives "unknown" instead of reading past the table.
const char* ContourTypeText(int32_t type) {
  static const char* const kNames[] = {"normal", "stepped", "region", "polyline", "point"};
  return type >= 1 && type <= 5 ? kNames[type - 1] : "unknown";
}

}  // namespace

CQVConNewDlg::CQVConNewDlg(QWidget* parent) : plat::Dialog(parent, "New Contour File") {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Based on files :"), 0, 0);
  m_pList = new QListWidget;
  m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->addWidget(m_pList, 1, 0, 1, 3);
  m_pBrowseBased = AddCommandButton(2026, "Browse...", [this] { OnBrowseBasedOn(); });
  grid->addWidget(m_pBrowseBased, 0, 2);
  m_pInitialise = AddCommandButton(2028, "Initialise", [this] { OnInitMapRegion(); });
  grid->addWidget(m_pInitialise, 2, 2);
  auto edit = [&](const char* label, int id, int row, int col, QLineEdit*& e) {
    grid->addWidget(new QLabel(label), row, col);
    e = new QLineEdit;
    grid->addWidget(e, row, col + 1);
    AddControl(id, e);
  };
  edit("West :", 2022, 3, 0, m_pWest);
  edit("East :", 2024, 4, 0, m_pEast);
  edit("South :", 2023, 5, 0, m_pSouth);
  edit("North :", 2025, 6, 0, m_pNorth);
  edit("New file name :", 2020, 7, 0, m_pFileName);
  m_pBrowseFile = AddCommandButton(2021, "Browse...", [this] { OnBrowseFile(); });
  grid->addWidget(m_pBrowseFile, 7, 2);
  AddControl(2027, m_pList);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddOkCancel();
}

bool CQVConNewDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  UpdateButtons();
  return ok;
}

void CQVConNewDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFileName, m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 260);
  ExchangeRegionEdges(dx, m_pEast, m_nEast, m_pNorth, m_nNorth, m_pSouth, m_nSouth, m_pWest, m_nWest);
}

// Must run after each change of m_BasedOn, since both buttons depend on at least one source file
// being chosen.
void CQVConNewDlg::UpdateButtons() {
  const bool any = !m_BasedOn.empty();
  m_pBrowseFile->setEnabled(any);
  m_pInitialise->setEnabled(any);
}

void CQVConNewDlg::OnBrowseBasedOn() {
  // The folder is remembered once, so each pass of the loop opens there, and it is set again
  // afterwards so that browsing does not move the program's current folder.
  const std::string folder = plat::CurrentFolder();
  std::vector<std::string> chosen;
  for (;;) {
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Open;
    request.initialFolder = folder;
    request.filter =
        "Height data (*.CTH)|*.CTH|Roughness data (*.CTR)|*.CTR|Feature data (*.QVM)|*.QVM|"
        "Boundary data (*.CTB)|*.CTB||";
    const std::optional<std::string> path = plat::ChooseFile(request);
    if (!path) break;
    chosen.push_back(*path);
  }
  plat::SetCurrentFolder(folder);
  // Cancelling the first request leaves the previous list in place.
  if (chosen.empty()) return;
  m_BasedOn = std::move(chosen);
  m_pList->clear();
  for (const std::string& f : m_BasedOn) m_pList->addItem(QString::fromLocal8Bit(f.c_str()));
  UpdateButtons();
}

void CQVConNewDlg::ShowRegion() {
  m_pWest->setText(QString::number(m_nWest));
  m_pEast->setText(QString::number(m_nEast));
  m_pSouth->setText(QString::number(m_nSouth));
  m_pNorth->setText(QString::number(m_nNorth));
}

void CQVConNewDlg::OnInitMapRegion() {
  // The kinds are forgotten first. If the first file cannot be opened or its header read, they
  // stay -1 and OnBrowseFile asks for initialising.
  m_nDataType = m_nContourType = -1;
  const char* where = "CQVConNewDlg::OnInitMapRegion()";
  // This region is used only when the list is empty; the first header replaces all four edges.
  int32_t west = 0, east = 1000, south = 0, north = 1000;
  bool first = true;
  for (const std::string& name : m_BasedOn) {
    std::ifstream in(plat::ResolvePath(name), std::ios::binary);
    if (!in) {
      plat::MessageBox(GetErrorNumberText(2, name.c_str(), where));  // file not found
      return;
    }
    CQVContour header;
    // ReadHeader returns 0 on success; any other value is the error number that selects the
    // message text.
    if (const int32_t error = header.ReadHeader(in)) {
      plat::MessageBox(GetErrorNumberText(error, name.c_str(), where));
      return;
    }
    char text[1024];
    if (first) m_nDataType = header.m_nDataType;
    // The first file always equals m_nDataType, which was just copied from it, so for that file
    // only the range test 1 to 4 can refuse.
    if (header.m_nDataType != m_nDataType || header.m_nDataType < 1 || header.m_nDataType > 4) {
      std::snprintf(text, sizeof text,
                    "The contour files must be of the same data type.\n\n"
                    "File %s is a %s data file.\n\nThe previous are %s files.",
                    name.c_str(), DataTypeText(header.m_nDataType, true),
                    DataTypeText(m_nDataType, false));
      plat::MessageBox(text);
      return;
    }
    if (first) m_nContourType = header.m_nContourType;
    if (header.m_nContourType != m_nContourType) {
      std::snprintf(text, sizeof text,
                    "The contour files must be of the same contour type.\n\n"
                    "File %s is of %s type.\n\nThe previous are of %s type.",
                    name.c_str(), ContourTypeText(header.m_nContourType),
                    ContourTypeText(m_nContourType));
      plat::MessageBox(text);
      return;
    }
    // The first header sets the region instead of widening the starting one, which would otherwise
    // pull 0 and 1000 into the result. Later headers widen it: west 2000, east 5000 followed by
    // west 1500, east 4000 gives west 1500, east 5000.
    if (first) {
      west = header.m_nWest, east = header.m_nEast;
      south = header.m_nSouth, north = header.m_nNorth;
    } else {
      west = std::min(west, header.m_nWest), east = std::max(east, header.m_nEast);
      south = std::min(south, header.m_nSouth), north = std::max(north, header.m_nNorth);
    }
    first = false;
  }
  // The members and edits are set only after every file has passed, so an early return leaves the
  // old region standing.
  m_nWest = west, m_nEast = east, m_nSouth = south, m_nNorth = north;
  ShowRegion();
}

void CQVConNewDlg::OnBrowseFile() {
  static const char* const kFilters[] = {
      "Height data (*.CTH)|*.CTH||", "Roughness data (*.CTR)|*.CTR||",
      "Feature data (*.QVM)|*.QVM||", "Quorvane boundary data (*.CTB)|*.CTB||"};
  static const char* const kExtensions[] = {"CTH", "CTR", "QVM", "CTB"};
  // This range test also guards the two table lookups below, which use the type less one: type 3
  // takes entry 2, the QVM filter and extension.
  if (m_nDataType < 1 || m_nDataType > 4) {
    plat::MessageBox("Please initialise first to determine the file type.");
    return;
  }
  const std::string folder = plat::CurrentFolder();
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = folder;
  request.mustExist = false;
  request.filter = kFilters[m_nDataType - 1];
  request.defaultExtension = kExtensions[m_nDataType - 1];
  std::optional<std::string> path = plat::ChooseFile(request);
  plat::SetCurrentFolder(folder);
  if (!path) return;
  const std::string name = plat::FileNamePart(*path);
  // The extension is added only when the name has no dot at all. For feature data "site" becomes
  // "site.QVM", while "site.txt" is kept as typed.
  if (name.find('.') == std::string::npos) *path += std::string(".") + kExtensions[m_nDataType - 1];
  m_strFileName = *path;
  m_pFileName->setText(QString::fromLocal8Bit(path->c_str()));
}

void CQVConNewDlg::OnOK() {
  if (!UpdateData(true)) return;
  auto refuse = [](const char* text, QWidget* focus) {
    plat::MessageBox(text);
    focus->setFocus();
  };
  // The checks run in this order and stop at the first failure, with the focus moved to the
  // control that can correct it. Equal edges are refused as well, so an accepted region is at
  // least one metre wide and high.
  if (m_strFileName.empty()) return refuse("File name must be specified", m_pFileName);
  if (m_BasedOn.empty()) return refuse("Based on file name must be specified", m_pBrowseBased);
  if (m_nWest >= m_nEast) return refuse("East must be greater than West", m_pEast);
  if (m_nSouth >= m_nNorth) return refuse("North must be greater than South", m_pNorth);
  EndDialog(plat::IdOk);
}
