/*
 * Gathers and checks the files a project takes its terrain heights, roughness and map features
 * from, with one property page for each on a shared base. The base keeps the file list and the "no
 * data" flag; the derived pages supply the filter, the starting folder and the checks. Leaving a
 * page runs UpdateData, which brings control to the page's DoDataExchange, where the files are
 * tested in list order until one fails. A failure is shown, tied to a control and marked on the
 * exchange. The height and map pages can also write the extents of their data straight into the
 * site page, which they reach through the sheet.
 */
#include "designer/ui/project/projfilepages.h"

#include "designer/projectrules.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/project/projnewsheet.h"
#include "foundation/ui/dialogs/mapgroupspecdlg.h"
#include "foundation/ui/dialogs/maplistcopies.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/geoimage.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"
#include "terrain/contours/qvcontour.h"
#include "terrain/grids/griddata.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <utility>

namespace {

// Takes the last three characters without looking for a dot: "hills.gth" gives "GTH". A shorter
// path is returned whole, so that substr never starts before the text.
std::string LastThreeUpper(const std::string& path) {
  std::string tail = path.size() >= 3 ? path.substr(path.size() - 3) : path;
  MakeUpper(tail);
  return tail;
}

std::string ProjectFolder() { return GetGlobalVars().GetFolder("Project"); }

// The member pointer picks which folder is read. Without an application object the result is
// empty, which FirstFolder then passes over.
std::string DesignerPath(std::string CQvDesignApp::*member) {
  CQvDesignApp* app = QvDesignApp();
  return app ? app->*member : std::string();
}

// The first folder of the list that is set; the working folder without one.
std::string FirstFolder(std::initializer_list<std::string> folders) {
  for (const std::string& f : folders)
    if (!f.empty()) return f;
  return plat::CurrentFolder();
}

// Reads the header of the suite's own contour file; the reader's error is shown with
// the name of the asking check. False when the file cannot be opened or the header fails.
bool ReadContourHeader(const std::string& path, const char* where, CQVContour& contour,
                       std::ifstream& file, bool reportOpen) {
  // The stream is the caller's, so the roughness check can go on reading records from where the
  // header ended.
  file.open(path);
  if (!file) {
    // The flag silences only the failed open; a header error further down is shown in either case.
    if (reportOpen)
      plat::MessageBox("Could not open " + path, {}, plat::Buttons::Ok, plat::Icon::Information);
    return false;
  }
  // Zero means the header was read; any other value is the error number that gives the text.
  if (int32_t error = contour.ReadHeader(file)) {
    plat::MessageBox(GetErrorNumberText(error, path.c_str(), where), {}, plat::Buttons::Ok,
                     plat::Icon::Information);
    return false;
  }
  return true;
}

// The button is registered under its id as well as placed in the grid, so it can be found with
// GetDlgItem. It spans the three columns of the grid.
QRadioButton* AddRadio(plat::Dialog& page, QGridLayout* grid, const char* text, int id, int row) {
  auto* b = new QRadioButton(text);
  grid->addWidget(b, row, 0, 1, 3);
  page.AddControl(id, b);
  return b;
}

}  // namespace

// The contents decide, not the extension. All 12 bytes must be there, even for a shorter marker:
// "IIDAGD01GTH" has 11 characters, so the twelfth byte is read but not compared, while
// "IIDAGD01GTR1" uses all 12.
bool IsGriddedFile(const std::string& path, const std::string& marker) {
  plat::File file;
  if (!file.Open(path, plat::OpenMode::Read, plat::Share::Exclusive)) return false;
  char head[12] = {};
  if (file.Read(head, sizeof head) < sizeof head) return false;
  return std::memcmp(head, marker.data(), std::min(marker.size(), sizeof head)) == 0;
}

// --- The shared part -----------------------------------------------------------------------

CProjFilePage::CProjFilePage(const std::string& title, int listId, int selectId, int flagId,
                             const char* flagText, const char* emptyText)
    : CProjPage(title), m_nSelectId(selectId), m_strEmptyText(emptyText) {
  // The cast is unchecked: CProjPage must already have given the window a QVBoxLayout when this
  // body runs.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  m_pNoData = new QCheckBox(flagText);
  m_pList = new CHorzListBox;
  layout->addWidget(m_pNoData);
  layout->addWidget(m_pList);
  layout->addWidget(AddCommandButton(selectId, "Select Files...", [this] { OnSelect(); }));
  AddControl(listId, m_pList);
  AddControl(flagId, m_pNoData);
  // The clicked signal comes from the user's action and not from setChecked, so OnNoData can set
  // the box itself without being called again. The window as context ends the connection when it
  // is destroyed.
  QObject::connect(m_pNoData, &QCheckBox::clicked, GetWindow(), [this] { OnNoData(); });
}

// The controls are handed back through the references because the derived page holds the pointers.
// The first pair becomes the gridded button and the second the contour button, in the order the
// pages pass them to DDX_Radio, which makes them file types 0 and 1.
void CProjFilePage::AddDefaultAndTypes(const char* label, int defaultId, QLineEdit*& edit,
                                       const std::pair<const char*, int> (&types)[2],
                                       QRadioButton*& gridded, QRadioButton*& contour) {
  auto* grid = new QGridLayout;
  edit = new QLineEdit;
  grid->addWidget(new QLabel(label), 0, 0);
  grid->addWidget(edit, 0, 1);
  AddControl(defaultId, edit);
  gridded = AddRadio(*this, grid, types[0].first, types[0].second, 1);
  contour = AddRadio(*this, grid, types[1].first, types[1].second, 2);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);
}

QWidget* CProjFilePage::SelectButton() const { return GetDlgItem(m_nSelectId); }

bool CProjFilePage::OnInitDialog() {
  CProjPage::OnInitDialog();
  // The list box is not part of the data exchange, so it is filled here from m_files.
  // EnableControls is virtual and reaches the derived page's controls too.
  FillList();
  EnableControls();
  return true;
}

// Rebuilds the list box from m_files instead of adding to it, so repeated calls give no
// duplicates, and brings the count into step.
void CProjFilePage::FillList() {
  m_pList->ResetContent();
  for (const std::string& f : m_files) m_pList->AddPath(f);
  m_nFileCount = static_cast<int32_t>(m_files.size());
}

void CProjFilePage::EnableControls() { SelectButton()->setEnabled(m_bNoData == 0); }

// The flag is the master: it is flipped first and the box is set from it. Ticking empties only the
// list box and leaves m_files alone, so with two files chosen, ticking and clearing the box brings
// both back.
void CProjFilePage::OnNoData() {
  m_bNoData = m_bNoData ? 0 : 1;
  m_pNoData->setChecked(m_bNoData != 0);
  m_pList->ResetContent();
  if (!m_bNoData) FillList();
  EnableControls();
}

// The empty list is caught here because the file loops in DoDataExchange would simply pass over
// it. Otherwise the result of the saving exchange decides whether the page can be left.
bool CProjFilePage::OnKillActive() {
  if (!m_bNoData && m_files.empty()) {
    plat::MessageBox(m_strEmptyText, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  return UpdateData(true);
}

void CProjFilePage::OnSelect() {
  qvdlg::CMFileDialog dialog(SelectFilter(), SelectFolder(), GetWindow());
  // The dialog gets the address of the page's own list, so nothing is copied back afterwards; only
  // the list box needs refilling.
  dialog.m_pStrings = &m_files;
  dialog.DoModal();
  if (dialog.m_bClosed) FillList();
  // Done however the dialog ended, so that relative names resolve against the project folder
  // again.
  plat::SetCurrentFolder(ProjectFolder());
}

// Marks the exchange as failed but does not stop the caller's loop. Callers return straight after
// it, so one attempt reports one refused file.
void CProjFilePage::RefuseFile(plat::DataExchange* dx, const std::string& text) {
  plat::MessageBox(text);
  dx->PrepareCtrl(SelectButton());
  dx->Fail();
}

// Yes leaves the exchange untouched and the caller goes on with the next file. With the other
// answer the exchange has failed, and the caller must return without a further message.
bool CProjFilePage::AskFile(plat::DataExchange* dx, const std::string& text) {
  if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    return true;
  dx->PrepareCtrl(SelectButton());
  dx->Fail();
  return false;
}

// --- Terrain Height Data -------------------------------------------------------------------

CProjHeightPage::CProjHeightPage()
    : CProjFilePage("Terrain Height Data", 3134, 3133, 3131, "Flat landscape",
                    "Select either a flat landscape or height data files") {
  SetHelpId(313);
  AddDefaultAndTypes("Default terrain height (m):", 3132, m_pDefault,
                     {{"Quorvane gridded data", 3135}, {"Quorvane contour data (ASCII)", 3136}},
                     m_pGridded, m_pContour);
  static_cast<QVBoxLayout*>(GetWindow()->layout())
      ->addWidget(AddCommandButton(3137, "Initialise Wind Farm Site Region from height data files",
                                   [this] { OnInitSiteRegion(); }));
}

CProjHeightPage::~CProjHeightPage() = default;

bool CProjHeightPage::OnInitDialog() {
  CProjFilePage::OnInitDialog();
  // The contour type cannot be picked by hand here; it is set below when the first file of an
  // existing list is a contour file.
  m_pContour->hide();
  if (!m_files.empty()) {
    // The first file alone sets the type for the whole list. Later files of the other kind are
    // refused when the page is saved.
    if (LastThreeUpper(m_files.front()) == "CTH") {
      m_nFileType = 1;
      plat::MessageBox(
          "Contour files should not be used for height data and only gridded files are now "
          "allowed.\n\nBecause this is a project from Release 3 it should continue to work.\n"
          "It is recommended that a grid file created from the contour data is used.");
    } else {
      m_nFileType = 0;
    }
    // The type was changed after the base had set up the page, so the radio buttons must be loaded
    // again.
    UpdateData(false);
  }
  return true;
}

void CProjHeightPage::EnableControls() {
  CProjFilePage::EnableControls();
  // The site region button has no member and is fetched by its id, so the constructor must have
  // added it. The casts give the list a single element type.
  for (QWidget* w :
       {static_cast<QWidget*>(m_pGridded), static_cast<QWidget*>(m_pContour), GetDlgItem(3137)})
    w->setEnabled(m_bNoData == 0);
}

std::string CProjHeightPage::SelectFilter() const {
  return "Gridded data (*.GTH)|*.GTH|Contour data (*.CTH)|*.CTH|All (*.*)|*.*||";
}

// The designer's own height folder comes first, then the general data folder, then the working
// folder.
std::string CProjHeightPage::SelectFolder() const {
  return FirstFolder(
      {DesignerPath(&CQvDesignApp::m_strPathAltitude), GetGlobalVars().GetFolder("Data")});
}

// Tests for a contour header; the test for gridded data is IsGriddedFile. A failed open is not
// reported here because the caller's refusal covers it.
bool CProjHeightPage::IsGridFile(const std::string& path) {
  CQVContour contour;
  std::ifstream file;
  return ReadContourHeader(path, "CProjHeightPage::IsGridFile()", contour, file, false);
}

void CProjHeightPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pNoData, m_bNoData);
  plat::DDX_Text(dx, m_pDefault, m_dDefaultHeight);
  plat::DDV_MinMaxDouble(dx, m_dDefaultHeight, -1000.0, 100000.0);
  plat::DDX_Radio(dx, {m_pGridded, m_pContour}, m_nFileType);
  // Nothing is checked when loading, after a range failure or for a flat landscape, so files still
  // listed behind a ticked box do not hold the page.
  if (!dx->m_bSaveAndValidate || dx->Failed() || m_bNoData) return;
  m_nFileCount = static_cast<int32_t>(m_files.size());
  std::string abbreviation;
  if (CProjNewSheet* sheet = GetProjSheet()) abbreviation = sheet->m_editPage.m_strAbbreviation;
  // For the abbreviation "AB" the name is "AB001.GTH". Only the end of the path is compared,
  // ignoring case, so "d:/data/ab001.gth" is refused whatever its folder.
  const std::string protectedName = abbreviation + "001.GTH";
  for (const std::string& path : m_files) {
    if (path.size() >= protectedName.size() &&
        StringsEqualNoCase(path.substr(path.size() - protectedName.size()), protectedName))
      return RefuseFile(dx,
                        protectedName +
                            " is a special name used for the default height data region."
                            "\n\nIt is protected and cannot be used for a terrain height file.");
    // The file's marker and the chosen type must agree. A gridded file passes with type 0 and is
    // refused with type 1; a file without the marker is refused with type 0 and goes on to the
    // contour checks with type 1.
    if (IsGriddedFile(path, "IIDAGD01GTH")) {
      if (m_nFileType == 0) continue;
      return RefuseFile(dx,
                        path + "\n\nis a gridded height file.\n\nIs the file type set correctly?");
    }
    if (m_nFileType == 0)
      return RefuseFile(
          dx, path + "\n\nis not a gridded height file.\n\nIs the file type set correctly?");
    if (!IsGridFile(path))
      return RefuseFile(dx,
                        path + "\n\nis not a height contour file\nor the data has been corrupted.");
    // The header has already shown what the file is, so an unusual extension is only a question
    // and not a refusal.
    if (LastThreeUpper(path) != "CTH" &&
        !AskFile(dx, path + "\n\nis not of the form *.CTH\n\nContinue anyway?"))
      return;
  }
}

// Forms the smallest rectangle around all the grids: files from 1000 to 3000 and from 2500 to 5000
// west to east give 1000 to 5000. Only the four extents of the site page change; its origin and
// spacing stay.
void CProjHeightPage::OnInitSiteRegion() {
  m_nFileCount = static_cast<int32_t>(m_files.size());
  double west = 0, south = 0, east = 0, north = 0;
  bool first = true;
  for (const std::string& path : m_files) {
    CGridData grid;
    const bool opened = grid.OpenGrid(path, {}, CDAFile::modeRead | CDAFile::shareDenyWrite);
    if (opened) {
      // The first grid's extents are taken as they are, because widening from zero would pull the
      // region towards the origin of the grid system.
      if (first) {
        west = grid.GetWest();
        south = grid.GetSouth();
        east = grid.GetEast();
        north = grid.GetNorth();
      } else {
        west = std::min(west, grid.GetWest());
        south = std::min(south, grid.GetSouth());
        east = std::max(east, grid.GetEast());
        north = std::max(north, grid.GetNorth());
      }
      grid.CloseGrid();
    }
    // A first file that does not open leaves the extents at 0 for the others to widen.
    first = false;
  }
  CProjNewSheet* sheet = GetProjSheet();
  if (!sheet) return;
  // Rounding goes outward so that the whole-number region still covers all the data.
  const WholeRegion r = RoundOutwardFromMetres(west, south, east, north);
  CProjSitePage& site = sheet->m_sitePage;
  site.m_nWest = r.west;
  site.m_nSouth = r.south;
  site.m_nEast = r.east;
  site.m_nNorth = r.north;
}

// --- Terrain Roughness Data ----------------------------------------------------------------

CProjRoughPage::CProjRoughPage()
    : CProjFilePage("Terrain Roughness Data", 3144, 3143, 3141, "Uniform roughness",
                    "Select either a uniform roughness or data files") {
  SetHelpId(314);
  AddDefaultAndTypes("Default roughness height (m):", 3142, m_pDefault,
                     {{"Quorvane gridded roughness", 3145}, {"Quorvane roughness contours", 3146}},
                     m_pGridded, m_pContour);
}

CProjRoughPage::~CProjRoughPage() = default;

// This page has no site region button, so only the two type buttons follow the flag.
void CProjRoughPage::EnableControls() {
  CProjFilePage::EnableControls();
  m_pGridded->setEnabled(m_bNoData == 0);
  m_pContour->setEnabled(m_bNoData == 0);
}

std::string CProjRoughPage::SelectFilter() const {
  return "Roughness contours (*.CTR)|*.CTR|Boundary contours (*.CTB)|*.CTB|"
         "Gridded roughness (*.GTR)|*.GTR|All (*.*)|*.*||";
}

std::string CProjRoughPage::SelectFolder() const {
  return FirstFolder(
      {DesignerPath(&CQvDesignApp::m_strPathRoughness), GetGlobalVars().GetFolder("Data")});
}

// Checks in stages: the header, the file's default, the value of each contour, and last the
// agreement with the page's default. The page's value is therefore changed only by a file that
// passed the earlier stages. After false the caller adds its own refusal to the message shown
// here.
bool CProjRoughPage::IsContouFile(const std::string& path, bool firstFile) {
  CQVContour contour;
  std::ifstream file;
  if (!ReadContourHeader(path, "CProjRoughPage::IsContouFile()", contour, file, true)) return false;
  auto inform = [](const std::string& text) {
    plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
  };
  if (contour.m_dDefaultValue < 0.0001) {
    inform("The default roughness is less than the minimum 0.0001m in file:\n\n" + path);
    return false;
  }
  int32_t low = 0;
  std::vector<double> xs, ys;
  // The count is reset on each turn, so a record header that yields no points ends the loop. The
  // points themselves are not used, but they must be read to bring the stream to the next record.
  for (;;) {
    int32_t points = 0;
    double value = 0, second = 0;
    contour.ReadRecordHeader(file, points, value, second);
    if (points < 1) break;
    // Low values are counted and not refused at once, so that the message can give the total:
    // 0.03, 0 and 0.00005 count as two.
    if (value < 0.0001) ++low;
    if (!contour.ReadPoints(file, points, xs, ys, true)) break;
  }
  if (low > 0) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "There are %d roughness contours with a height less than 0.0001m in file:\n\n",
                  low);
    inform(text + path);
    return false;
  }
  // The tolerance lets through differences from text conversion: 0.04 against 0.040005 counts as
  // equal, 0.04 against 0.03 does not.
  if (std::fabs(contour.m_dDefaultValue - m_dDefaultRoughness) > 0.00001) {
    char text[256];
    if (firstFile) {
      // The text is built before the assignment below, as it names both the old and the new value.
      std::snprintf(text, sizeof text, "The default roughness %.4f %s %.4f %s", m_dDefaultRoughness,
                    "has been changed to", contour.m_dDefaultValue,
                    "specified in the first roughness file:\n\n");
      inform(text + path);
      // From here on the later files are compared with this value: if the page had 0.04 and the
      // first file 0.03, the second file must have 0.03 too or the user is asked.
      m_dDefaultRoughness = contour.m_dDefaultValue;
      // A separate loading exchange writes this one edit while the saving exchange is still under
      // way. Without it the edit would go on showing the old number.
      plat::DataExchange show(this, false);
      plat::DDX_Text(&show, m_pDefault, m_dDefaultRoughness);
    } else {
      // A later file never changes the page's default; the user can only accept the difference or
      // have the file refused.
      std::snprintf(text, sizeof text, "The default roughness %.4f %s", m_dDefaultRoughness,
                    "matches the first file but not the roughness file:\n\n");
      if (plat::MessageBox(text + path + "\n\nDo you want to continue?", {}, plat::Buttons::YesNo,
                           plat::Icon::Information) != plat::IdYes)
        return false;
    }
  }
  return true;
}

void CProjRoughPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pNoData, m_bNoData);
  plat::DDX_Text(dx, m_pDefault, m_dDefaultRoughness);
  plat::DDV_MinMaxDouble(dx, m_dDefaultRoughness, 0.000001, 100.0);
  plat::DDX_Radio(dx, {m_pGridded, m_pContour}, m_nFileType);
  // Uniform roughness needs the default value only, so the listed files are not opened.
  if (!dx->m_bSaveAndValidate || dx->Failed() || m_bNoData) return;
  m_nFileCount = static_cast<int32_t>(m_files.size());
  bool first = true;
  for (const std::string& path : m_files) {
    const bool isFirst = first;
    // Cleared before any of the checks, so the mark means the first place in the list and not the
    // first contour file met.
    first = false;
    if (IsGriddedFile(path, "IIDAGD01GTR1")) {
      if (m_nFileType == 0) continue;
      return RefuseFile(
          dx, path + "\n\nis a gridded roughness file.\n\nIs the file type set correctly?");
    }
    if (m_nFileType == 0)
      return RefuseFile(
          dx, path + "\n\nis not a gridded roughness file.\n\nIs the file type set correctly?");
    if (!IsContouFile(path, isFirst))
      return RefuseFile(
          dx, path + "\n\nis not a roughness contour file\nor the data has been corrupted.");
    // Two endings are accepted without a question, since both roughness and boundary contours are
    // offered in the file filter.
    const std::string tail = LastThreeUpper(path);
    if (tail != "CTR" && tail != "CTB" &&
        !AskFile(dx, path + "\n\nis not of the form *.CTR or *.CTB\n\nContinue anyway?"))
      return;
  }
}

// --- Map and Feature Data ------------------------------------------------------------------

CProjMapPage::CProjMapPage()
    : CProjFilePage("Map and Feature Data", 3153, 3152, 3151, "Map feature data not required",
                    "Select either no map features or feature data files") {
  SetHelpId(315);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  m_pVector = AddRadio(*this, grid, "Quorvane vector data", 3154, 0);
  m_pBackgroundMap = new QLineEdit;
  // The same limit is checked again in DoDataExchange, so the two numbers must be changed
  // together.
  m_pBackgroundMap->setMaxLength(260);
  grid->addWidget(new QLabel("Background map:"), 1, 0);
  grid->addWidget(m_pBackgroundMap, 1, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(3157, "Browse...", [this] { OnBrowseMap(); }));
  buttons->addWidget(AddCommandButton(3159, "Remove map", [this] { OnRemoveMap(); }));
  buttons->addWidget(AddCommandButton(3158, "Initialise Wind Farm Site Region from background map",
                                      [this] { OnInitSiteRegion(); }));
  layout->addLayout(grid);
  layout->addLayout(buttons);
  AddControl(3156, m_pBackgroundMap);
}

// The page gives up its own list references; callers of CopyMapListsOut hold copies.
CProjMapPage::~CProjMapPage() { qvdlg::ReleaseMapLists(m_mapLists); }

// Decides what the background map is throughout this page: a set of map lists when true, a single
// image file when false. With the archive and the single option both on, the answer is false.
bool CProjMapPage::MapGroupsInUse() {
  const qv::GlobalVars& g = GetGlobalVars();
  return g.UseMapArchive && !g.UseMapArchiveSingle;
}

std::string CProjMapPage::SelectFilter() const {
  return "Map feature data (*.QVM)|*.QVM|All (*.*)|*.*||";
}

std::string CProjMapPage::SelectFolder() const { return DesignerPath(&CQvDesignApp::m_strPathMap); }

// Adds to what the page already holds instead of replacing it, and takes copies, so later changes
// here do not reach the caller's lists.
void CProjMapPage::CopyMapListsIn(const std::vector<MapListRef>& lists) {
  for (const MapListRef& l : qvdlg::CopyMapLists(lists)) m_mapLists.push_back(l);
}

// Replaces the target, unlike CopyMapListsIn. The target is released before the copy is made, so
// it must not be the page's own m_mapLists.
void CProjMapPage::CopyMapListsOut(std::vector<MapListRef>& lists) const {
  qvdlg::ReleaseMapLists(lists);
  lists = qvdlg::CopyMapLists(m_mapLists);
}

bool CProjMapPage::IsContouFile(const std::string& path) {
  CQVContour contour;
  std::ifstream file;
  return ReadContourHeader(path, "CProjMapPage::IsContouFile()", contour, file, false);
}

bool CProjMapPage::CheckGeoreference(const std::string& path) {
  qvma::GeoImage image;
  int32_t width = 0, height = 0, bits = 0;
  // Below 2 counts as unreadable, and the 4 bit stands for georeferencing: 6 passes, 2 gives the
  // geo-referencing message, 0 gives the open message. The comparison is needed beside the bit
  // test because a negative result such as -1 has the 4 bit set as well.
  const int32_t flags = image.ProbeImage(path, &width, &height, &bits);
  if (flags >= 2 && (flags & 4)) return true;
  if (flags >= 2)
    plat::MessageBox(path +
                     "\n\ndoes not have geo-referencing information.\n\n"
                     "Use the Map Transform tool to position the map in the grid system."
                     "\n\nEither delete the file from the edit box or cancel the dialog.");
  else
    plat::MessageBox("Could not open file :\n\n" + path);
  return false;
}

void CProjMapPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pNoData, m_bNoData);
  plat::DDX_Radio(dx, {m_pVector}, m_nFileType);
  plat::DDX_Text(dx, m_pBackgroundMap, m_strBackgroundMap);
  plat::DDV_MaxChars(dx, m_strBackgroundMap, 260);
  // The "no data" flag does not end the exchange here, because the background map is independent
  // of the feature files and must still be checked.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  m_nFileCount = static_cast<int32_t>(m_files.size());
  // Feature files are checked even when none are required.
  for (const std::string& path : m_files) {
    if (!IsContouFile(path))
      return RefuseFile(dx,
                        path + "\n\nis not a map feature file\nor the data has been corrupted.");
    if (LastThreeUpper(path) != "QVM" &&
        !AskFile(dx, path + "\n\nis not of the form *.QVM\n\nContinue anyway?"))
      return;
  }
  // With map groups the edit holds a caption and no path, so the mode is tested before the file is
  // probed. CheckGeoreference has already shown its message, so only the control and the failure
  // remain to be set.
  if (!MapGroupsInUse() && !m_strBackgroundMap.empty() && !CheckGeoreference(m_strBackgroundMap)) {
    dx->PrepareCtrl(m_pBackgroundMap);
    dx->Fail();
  }
}

void CProjMapPage::OnBrowseMap() {
  if (MapGroupsInUse()) {
    qvdlg::CMapGroupSpecDlg dialog(GetWindow());
    dialog.CopyMapListsIn(m_mapLists);
    // Cancelling returns before anything is copied back, so the page keeps its lists.
    if (dialog.DoModal() != plat::IdOk) return;
    dialog.CopyMapListsOut(m_mapLists);
    // A caption in place of a path. The next saving exchange stores it in m_strBackgroundMap,
    // which also keeps that string from being empty.
    m_pBackgroundMap->setText("Map groups used");
    return;
  }
  CDIBWorld image;
  const std::string mapFolder = DesignerPath(&CQvDesignApp::m_strPathMap);
  const std::string chosen =
      image.SelectImportFile(nullptr, mapFolder.empty() ? nullptr : mapFolder.c_str());
  if (image.m_nError) {
    plat::MessageBox(image.GetErrorMessage());
    return;
  }
  // An empty name means nothing was chosen and needs no message. The probe comes before any
  // change, so a refused image leaves the earlier map in place.
  if (chosen.empty() || !CheckGeoreference(chosen)) return;
  m_strBackgroundMap = MakeFullPath(ProjectFolder(), chosen);
  m_pBackgroundMap->setText(plat::PathToQString(m_strBackgroundMap));
  qvdlg::ReleaseMapLists(m_mapLists);
  // The single image is wrapped in a list of its own, so m_mapLists describes the background in
  // both modes. The reference owns the new object, which is freed on return if AddMaps fails and
  // it is not stored.
  MapListRef list = new qvma::MapList("Background map", 1, 1, 50000, 0);
  if (list->AddMaps({m_strBackgroundMap}, false)) m_mapLists.push_back(list);
}

// The lists are emptied in both modes, while the path and its edit belong to the single map only.
void CProjMapPage::OnRemoveMap() {
  qvdlg::ReleaseMapLists(m_mapLists);
  if (MapGroupsInUse()) return;
  m_strBackgroundMap.clear();
  m_pBackgroundMap->clear();
}

void CProjMapPage::OnInitSiteRegion() {
  // Read from the edit itself, since the member is only brought up to date by an exchange and the
  // user may have typed since.
  std::string text = plat::PathFromQString(m_pBackgroundMap->text());
  if (text.size() > 259) text.resize(259);
  m_strBackgroundMap = text;
  if (text.empty()) {
    plat::MessageBox("Please select a background map file.");
    return;
  }
  CProjNewSheet* sheet = GetProjSheet();
  WholeRegion r;
  if (MapGroupsInUse()) {
    qv::GeoRegion all;
    bool any = false;
    for (const MapListRef& list : m_mapLists) {
      // Only lists that are displayed count towards the region.
      if (!list || !list->m_displayed) continue;
      qvma::GeoImage image;
      int32_t failed = 0;
      qv::GeoRegion one = image.UnionOfImageRegions(list->GetFiles(), &failed);
      if (one.IsEmpty2D()) continue;
      // The first region is copied whole; expanding a default region would mix its own corners in.
      if (!any)
        all = one;
      else {
        // Two opposite corners are enough to cover a rectangle: 0 to 10 joined with 20 to 30 gives
        // 0 to 30.
        all.Expand2D(one.XMin(), one.YMin());
        all.Expand2D(one.XMax(), one.YMax());
      }
      any = true;
    }
    // Without a usable region the site page keeps its values.
    if (!any) return;
    r = RoundOutwardFromMetres(all.XMin(), all.YMin(), all.XMax(), all.YMax());
  } else {
    qvma::GeoImage image;
    if (!image.GetImageInfo(text)) {
      qv::ErrorBase error;
      error.AddCaller(image.m_error, "CProjMapPage::OnMapInitSiteRegion()");
      GetErrorList().CopyError(error);
      plat::MessageBox(GetErrorBaseText(GetErrorList()));
      return;
    }
    if (!image.m_georeferenced) {
      // Called only for its message; the result is already known.
      CheckGeoreference(text);
      return;
    }
    // The extents of a single image are taken as centimetres, those of the union above as metres,
    // so each branch needs its own rounding.
    r = RoundOutwardFromCentimetres(image.m_west, image.m_south, image.m_east, image.m_north);
  }
  if (!sheet) return;
  CProjSitePage& site = sheet->m_sitePage;
  site.m_nWest = r.west;
  site.m_nSouth = r.south;
  site.m_nEast = r.east;
  site.m_nNorth = r.north;
  // The origin is worked out from the rounded extents, so it moves with them. Unlike the height
  // page, this also resets the spacing, which is held as an integer and as a double that must stay
  // equal.
  site.m_nOriginX = FirstKilometreNotBelow(r.west);
  site.m_nOriginY = FirstKilometreNotBelow(r.south);
  site.m_nSpacing = 50;
  site.m_dSpacing = 50.0;
}
