/*
 * Implements the pages of the ZVI property sheet and CQVZEditSheet, which builds the sheet and
 * runs it. Run copies a run into a local CQvSightSheetData, and the pages hold references to that
 * one object, so a value stored by one page is seen by the next. A page moves values between its
 * controls and the shared data in DoDataExchange, called through UpdateData(true) to store and
 * UpdateData(false) to show, while its Enable greys out controls that do not apply. The run itself
 * is written when the sheet ends with OK, so Cancel drops the edits along with the local data.
 * Form 1 offers the calculation parameters and form 2 the display settings.
 */
#include "zvi/ui/qvzeditsheet.h"

#include "zvi/ui/exczmethoddlg.h"
#include "zvi/ui/listqvdlg.h"
#include "zvi/ui/qvsightdisplaytypedlg.h"
#include "zvi/zvidisplaylist.h"

#include "radar/ui/map/echooverlays.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/pathutil.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The cast is unchecked: it relies on the page's window already having a QVBoxLayout as its top
// layout.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

// Reads the button on the screen, not the sheet data. The click handlers need this, because the
// data still holds the old state until the next storing exchange.
bool Checked(const plat::Dialog& page, int id) { return page.GetDlgButton(id)->isChecked(); }

// Registers the button under its id, which is how DoDataExchange and Enable find it later. The
// pointer is returned so that the caller can connect signals to it.
QRadioButton* AddRadio(plat::Dialog& page, int id, const char* text, QLayout* layout) {
  auto* r = new QRadioButton(text);
  page.AddControl(id, r);
  layout->addWidget(r);
  return r;
}

QCheckBox* AddCheck(plat::Dialog& page, int id, const char* text, QLayout* layout) {
  auto* c = new QCheckBox(text);
  page.AddControl(id, c);
  layout->addWidget(c);
  return c;
}

// An empty folder leaves the current folder as it is, so a run without a project folder needs no
// special case in the callers.
void ToFolder(const std::string& folder) {
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// The layout as the pages show it: relative to the project folder.
std::string Shown(const std::string& projectFolder, const std::string& file) {
  // With no project folder there is nothing to be relative to, and an empty name must stay empty
  // instead of turning into a path to the folder itself.
  if (projectFolder.empty() || file.empty()) return file;
  // The name is made full first, so a relative and an absolute spelling of one file take the same
  // route to the relative form.
  return MakeRelativePath(projectFolder, MakeFullPath(projectFolder, file));
}

}  // namespace

// ---- Definition

CQvSightFilePage::CQvSightFilePage(CQvSightSheetData& data) : CQvSightPage("Definition", data) {
  auto* grid = new QGridLayout;
  AddEdit(idLayout, "Wind farm layout file name :", grid, 0);
  grid->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  grid->addWidget(AddCommandButton(idCentre, "Initialise ZVI centre from wind farm layout centre",
                                   [this] { OnInitialiseCentre(); }),
                  1, 0, 1, 3);
  AddEdit(idCentreEast, "Centre - east :", grid, 2);
  AddEdit(idCentreNorth, "Centre - north :", grid, 3);
  AddEdit(idRadius, "Radius (m) :", grid, 4);
  AddEdit(idResolution, "Resolution (m) :", grid, 5);
  AddEdit(idViewHeight, "View height (m) :", grid, 6);
  AddEdit(idHeightResolution, "Resolution (m) :", grid, 7);
  auto* override_ = new QCheckBox("Override layout turbine data - use geometry specified here");
  AddControl(idOverride, override_);
  grid->addWidget(override_, 8, 0, 1, 3);
  AddEdit(idHub, "Hub height (m) :", grid, 9);
  AddEdit(idDiameter, "Rotor diameter (m) :", grid, 10);
  PageLayout(*this)->addLayout(grid);
  // In Qt, clicked is emitted for the user's clicks and not for setChecked, so code that sets the
  // box itself has to call Enable afterwards, as OnInitDialog does.
  QObject::connect(override_, &QCheckBox::clicked, GetWindow(), [this] { Enable(); });
  // A default chooser; CQVZEditSheet::Prepare replaces it when the sheet has one of its own.
  m_ChooseLayout = LayoutIndexChooser(GetWindow());
}

// Enable has to follow the base class call, since it takes its decision from the state of the
// override box.
bool CQvSightFilePage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

void CQvSightFilePage::Enable() {
  const bool own = Checked(*this, idOverride);
  GetDlgItem(idHub)->setEnabled(own);
  GetDlgItem(idDiameter)->setEnabled(own);
}

// Works on local copies and writes them to the shared data at the very end, so a refused entry
// leaves the earlier layout, centre, radii and geometry in place. The turbine identifiers are the
// exception: they are replaced as soon as the layout has been read, even if the grid check then
// refuses the page.
void CQvSightFilePage::DoDataExchange(plat::DataExchange* dx) {
  std::string layout = dx->m_bSaveAndValidate ? d.LayoutFile : Shown(d.projectFolder, d.LayoutFile);
  plat::DDX_Text(dx, GetDlgItem(idLayout), layout);
  plat::DDV_MaxChars(dx, layout, 260);
  int32_t centreEast = d.CentreEast, centreNorth = d.CentreNorth, radius = d.Radius;
  int32_t resolution = d.Resolution, heightResolution = d.HeightResolution;
  float view = d.ViewHeight, hub = d.TurbineHuhHeight, diameter = d.TurbineDiameter;
  int32_t own = d.UseSpecifiedGeom;
  // Converts first and checks the range second, so that the check sees the number just typed. The
  // bounds given below are the limits the page accepts.
  auto number = [&](int id, int32_t& v, int32_t lo, int32_t hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, lo, hi);
  };
  auto real = [&](int id, float& v, float lo, float hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxFloat(dx, v, lo, hi);
  };
  number(idCentreEast, centreEast, 1, 100000000);
  number(idCentreNorth, centreNorth, 1, 100000000);
  number(idRadius, radius, 1, 100000);
  number(idResolution, resolution, 1, 1000);
  real(idViewHeight, view, 1.0f, 100000.0f);
  number(idHeightResolution, heightResolution, 1, 1000);
  plat::DDX_Check(dx, GetDlgButton(idOverride), own);
  real(idHub, hub, 1.0f, 100000.0f);
  real(idDiameter, diameter, 1.0f, 10000.0f);
  // The remaining steps read files and may show messages, so they run only when the page is being
  // stored and every field has converted and passed its range.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  ToFolder(d.projectFolder);
  Refuse(dx, CheckLayoutEntry(d.projectFolder, layout, idLayout));
  if (dx->Failed()) return;
  // The layout is read here to collect turbine identifiers, from which the Calculation page fills
  // its list.
  CZVILayoutTurbines turbines;
  const std::string problem = ReadLayoutTurbines(d.project, d.projectFolder, layout, &turbines);
  // These do not keep the page: the identifiers of the last good read stay.
  if (!problem.empty())
    plat::MessageBox(problem);
  else
    d.turbineIds = turbines.ids;
  // The box is rewritten in the project-relative form before the grid check, so the user sees the
  // name in that form even when the grid is then refused.
  layout = Shown(d.projectFolder, layout);
  SetDlgItemText(idLayout, layout);
  // The grid check takes the five numbers together, because each can be within its own range while
  // the combination is not acceptable.
  Refuse(dx, CheckZVIGrid(centreEast, centreNorth, radius, resolution, heightResolution));
  if (dx->Failed()) return;
  d.LayoutFile = layout;
  d.CentreEast = centreEast, d.CentreNorth = centreNorth, d.Radius = radius;
  d.Resolution = resolution, d.HeightResolution = heightResolution;
  d.ViewHeight = view, d.UseSpecifiedGeom = own;
  d.TurbineHuhHeight = hub, d.TurbineDiameter = diameter;
  // GroupsCustom 0 means automatic count groups, which are worked out again from the values just
  // stored. Custom groups are left as the user typed them.
  if (d.GroupsCustom == 0) ComputeAutoGroups(d);
}

// Puts the chosen name in the edit box and no further; the shared data follows at the next
// UpdateData(true). An empty name from the chooser changes nothing.
void CQvSightFilePage::OnBrowse() {
  const std::string chosen = BrowseRunLayout(m_ChooseLayout, d.projectFolder);
  if (chosen.empty()) return;
  // Only a layout that reads is taken.
  CZVILayoutTurbines t;
  // A trial read whose turbines are thrown away. A problem text that starts with "There are no"
  // does not block the choice, so this test, like the one in CQvSightCumPage::OnKillActive,
  // depends on the wording of that message.
  const std::string problem = ReadLayoutTurbines(d.project, d.projectFolder, chosen, &t);
  if (problem.empty() || problem.rfind("There are no", 0) == 0) SetDlgItemText(idLayout, chosen);
}

void CQvSightFilePage::OnInitialiseCentre() {
  // Storing the page first puts the typed layout name into d.LayoutFile, which is the name read
  // below. It also means that the other fields, the old centre included, must be valid before the
  // centre can be initialised.
  if (!UpdateData(true)) return;
  CZVILayoutTurbines t;
  const std::string problem = ReadLayoutTurbines(d.project, d.projectFolder, d.LayoutFile, &t);
  if (!problem.empty()) {
    plat::MessageBox(problem);
    return;
  }
  // The sums are 64-bit because coordinates add up quickly: 30 turbines at 100000000 give
  // 3000000000, more than a 32-bit integer holds.
  int64_t east = 0, north = 0;
  for (size_t i = 0; i < t.ids.size(); ++i) east += t.eastings[i], north += t.northings[i];
  const auto n = static_cast<int64_t>(t.ids.size());
  // The centre is the mean turbine position, with the fraction cut off: eastings 1000, 1001 and
  // 1004 sum to 3005, and 3005 / 3 gives 1001.
  d.CentreEast = static_cast<int32_t>(east / n);
  d.CentreNorth = static_cast<int32_t>(north / n);
  // Redraws the page from the shared data, which already holds the user's other entries because
  // they were stored at the start.
  UpdateData(false);
}

// ---- Calculation

CQvSightCalcPage::CQvSightCalcPage(CQvSightSheetData& data) : CQvSightPage("Calculation", data) {
  auto* v = PageLayout(*this);
  AddRadio(*this, idSingle, "Single wind farm", v);
  auto* multiple = AddRadio(*this, idMultiple, "Multiple wind farms (cumulative impact)", v);
  AddCheck(*this, idRadiusFromTurbines, "ZVI radius from turbines", v);
  auto* row = new QHBoxLayout;
  auto* single = AddCheck(*this, idSingleTurbine, "Single turbine ZVI for turbine identifier :", row);
  auto* idents = new QComboBox;
  AddControl(idIdents, idents);
  row->addWidget(idents);
  v->addLayout(row);
  const char* counts[] = {"1 for each turbine visible (maximum 1 point per turbine)",
                          "sum each turbine point visible according to sum count below",
                          "1 for each wind farm visible (at least one turbine visible)"};
  // The button ids in a group must be consecutive, since the grouping below and DoDataExchange
  // both reach them as first id plus 0, 1, 2. The same holds for the blade tip and tower groups.
  for (int i = 0; i < 3; ++i) AddRadio(*this, idCount0 + i, counts[i], v);
  auto* grid = new QGridLayout;
  const char* points[] = {"Blade tip", "Nacelle", "Tower"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(points[i]);
    AddControl(idBladeTip + i, r);
    grid->addWidget(r, i, 0);
    auto* e = new QLineEdit;
    AddControl(idCountBladeTip + i, e);
    grid->addWidget(e, i, 1);
  }
  v->addLayout(grid);
  const char* towers[] = {"Half of hub height", "Base of tower (1m height is used)",
                          "Metres from ground level"};
  auto* towerGrid = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(towers[i]);
    AddControl(idTowerHalf + i, r);
    towerGrid->addWidget(r, i, 0);
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { Enable(); });
  }
  auto* metres = new QLineEdit;
  AddControl(idTowerMetres, metres);
  towerGrid->addWidget(metres, 2, 1);
  v->addLayout(towerGrid);
  // Four radio groups on one page: each is exclusive on its own.
  for (int first : {int(idSingle), int(idCount0), int(idBladeTip), int(idTowerHalf)}) {
    auto* group = new QButtonGroup(GetWindow());
    // The single/multiple pair has two buttons and the other groups three; a wrong count here
    // would pull a button of another group into this one.
    for (int i = 0; i < (first == idSingle ? 2 : 3); ++i) group->addButton(GetDlgButton(first + i));
  }
  QObject::connect(multiple, &QRadioButton::clicked, GetWindow(), [this] { OnMultiple(); });
  QObject::connect(GetDlgButton(idSingle), &QRadioButton::clicked, GetWindow(),
                   [this] { Enable(); });
  QObject::connect(single, &QCheckBox::clicked, GetWindow(), [this] { Enable(); });
}

bool CQvSightCalcPage::OnInitDialog() {
  // The list is filled before the base class call, so that a loading exchange finds the items it
  // has to select from. Clearing it first avoids duplicates if the dialog is initialised again.
  auto* idents = static_cast<QComboBox*>(GetDlgItem(idIdents));
  idents->clear();
  for (int32_t id : d.turbineIds) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(id));
    idents->addItem(text);
  }
  // The remembered position may come from a longer layout. With 5 identifiers, position 7 falls
  // back to 0, the first turbine.
  if (d.turbinePosition >= static_cast<int32_t>(d.turbineIds.size())) d.turbinePosition = 0;
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

// Unlike the Definition page, this one exchanges straight into the shared data, so fields handled
// before a failing one may already hold their new values when the page is refused.
void CQvSightCalcPage::DoDataExchange(plat::DataExchange* dx) {
  auto radio = [&](int first, int32_t& v) {
    plat::DDX_Radio(dx, {GetDlgButton(first), GetDlgButton(first + 1), GetDlgButton(first + 2)}, v);
  };
  plat::DDX_Radio(dx, {GetDlgButton(idSingle), GetDlgButton(idMultiple)}, d.Mode);
  plat::DDX_Check(dx, GetDlgButton(idRadiusFromTurbines), d.RadiusCalcWT);
  plat::DDX_Check(dx, GetDlgButton(idSingleTurbine), d.singleTurbine);
  auto* idents = static_cast<QComboBox*>(GetDlgItem(idIdents));
  if (dx->m_bSaveAndValidate) {
    // An index of -1 means that nothing is selected, for instance because the list is empty; the
    // earlier position is then kept.
    if (idents->currentIndex() >= 0) d.turbinePosition = idents->currentIndex();
  } else {
    // A position beyond the end of the list shows as no selection instead of a wrong turbine.
    idents->setCurrentIndex(d.turbinePosition < idents->count() ? d.turbinePosition : -1);
  }
  radio(idCount0, d.CountType);
  radio(idBladeTip, d.VisiblePoint);
  auto count = [&](int id, int32_t& v) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, 0, 100);
  };
  count(idCountBladeTip, d.CountBladeTip);
  count(idCountNacelle, d.CountNacelle);
  count(idCountTower, d.CountTower);
  radio(idTowerHalf, d.TowerPoint);
  plat::DDX_Text(dx, GetDlgItem(idTowerMetres), d.TowerPtMtr);
  plat::DDV_MinMaxFloat(dx, d.TowerPtMtr, 0.0f, 1000.0f);
  // A single-turbine ZVI belongs to the single wind farm mode, so choosing multiple wind farms
  // (Mode 1) clears it in the data too, not just in the greyed-out box.
  if (d.Mode == 1) d.singleTurbine = 0;
}

// Returning false keeps the user on the page until its entries are valid. Automatic groups are
// worked out after the store, so that they use the new settings.
bool CQvSightCalcPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  if (d.GroupsCustom == 0) ComputeAutoGroups(d);
  return true;
}

// Unticks the box before Enable, because Enable reads it to decide on the identifier list. The
// shared data catches up at the next store.
void CQvSightCalcPage::OnMultiple() {
  GetDlgButton(idSingleTurbine)->setChecked(false);
  Enable();
}

void CQvSightCalcPage::Enable() {
  const bool single = Checked(*this, idSingle);
  GetDlgItem(idSingleTurbine)->setEnabled(single);
  // The identifier list needs both conditions: single wind farm mode and the single turbine box
  // ticked.
  GetDlgItem(idIdents)->setEnabled(single && Checked(*this, idSingleTurbine));
  // The metres box belongs to the third tower choice, at first id plus 2.
  GetDlgItem(idTowerMetres)->setEnabled(Checked(*this, idTowerHalf + 2));
}

// ---- Earth's radius

CQvSightEarthPage::CQvSightEarthPage(CQvSightSheetData& data)
    : CRunEarthPage({"Earth's Radius", "Earth's radius (km) :", "Include atmospheric refraction",
                     "Refraction coefficient : ", "Reset to project defaults", 0.5, true},
                    data.UseCurvature, data.UseRefraction, data.RadiusKM, data.RefractCoeff),
      d(data) {}

// Copies the project's four earth settings over those of the sheet and redraws. Without a project
// there are no defaults to take, so the page stays as it is. The run is not touched until the
// sheet ends with OK.
void CQvSightEarthPage::OnReset() {
  if (!d.project) return;
  d.UseCurvature = d.project->m_nEarthCurve;
  d.UseRefraction = d.project->m_nEarthRefract;
  d.RadiusKM = d.project->m_nEarthRadiusKM;
  d.RefractCoeff = d.project->m_dEarthRCoeff;
  UpdateData(false);
  Enable();
}

// ---- Exclusion zones

CQvSightExcZPage::CQvSightExcZPage(CQvSightSheetData& data)
    : CQvSightPage("Exclusion Zones", data) {
  // The order of the texts matters: the index of the chosen button, 0 to 3, is what DoDataExchange
  // stores in excChoice, and Enable treats index 3 as special.
  const char* choices[] = {
      "Do not use any exclusion zones",
      "Use exclusion zones but not boundary (equivalent to Release 4)",
      "Use exclusion zones and boundary (Release 5.0.1.2 default)",
      "Use exclusion zones and boundary (Release 5.0.2.1 default)\nwith calculation improvements "
      "over Release 5.0.1.2"};
  for (int i = 0; i < 4; ++i) {
    auto* r = AddRadio(*this, idChoice0 + i, choices[i], PageLayout(*this));
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { OnChoice(); });
  }
  auto* grid = new QGridLayout;
  AddEdit(idBlockSize, "Exclusion zones block size for calculation (metres) : ", grid, 0);
  PageLayout(*this)->addLayout(grid);
  AddCheck(*this, idAllowTurbines, "Allow turbines to be inside exclusion zones", PageLayout(*this));
}

void CQvSightExcZPage::DoDataExchange(plat::DataExchange* dx) {
  std::vector<QAbstractButton*> radios;
  for (int i = 0; i < 4; ++i) radios.push_back(GetDlgButton(idChoice0 + i));
  plat::DDX_Radio(dx, radios, d.excChoice);
  plat::DDX_Text(dx, GetDlgItem(idBlockSize), d.ExcBlockSize);
  // The range applies to all four choices, although the box can be edited only with the last one.
  plat::DDV_MinMaxInt(dx, d.ExcBlockSize, 10, 10000);
  plat::DDX_Check(dx, GetDlgButton(idAllowTurbines), d.ExcTurbs);
}

bool CQvSightExcZPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

void CQvSightExcZPage::OnChoice() {
  // The result is not needed here: Enable looks at the radio buttons themselves, so the controls
  // follow the choice even when the block size is refused.
  UpdateData(true);
  Enable();
}

void CQvSightExcZPage::Enable() {
  const bool latest = Checked(*this, idChoice0 + 3);
  GetDlgItem(idBlockSize)->setEnabled(latest);
  GetDlgItem(idAllowTurbines)->setEnabled(latest);
}

// ---- Cumulative ZVI

CQvSightCumPage::CQvSightCumPage(CQvSightSheetData& data) : CQvSightPage("Cumulative ZVI", data) {
  auto* grid = new QGridLayout;
  // The additional wind farms use slots 1 to d.additional of the farm tables. Slot 0 stands for
  // the main wind farm on the Symbols page and is not edited here.
  auto* count = AddEdit(idCount, "Number of additional wind farms : ", grid, 0);
  grid->addWidget(AddCommandButton(idEditList, "Edit additional wind farms list",
                                   [this] { OnEditList(); }),
                  0, 2);
  AddEdit(idShown, "Wind farm displayed :", grid, 1);
  static_cast<QLineEdit*>(GetDlgItem(idShown))->setReadOnly(true);
  AddEdit(idLayout, "Wind farm layout file name :", grid, 2);
  grid->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), 2, 2);
  auto* own = new QCheckBox("Override layout turbine data - use geometry specified here");
  AddControl(idOverride, own);
  grid->addWidget(own, 3, 0, 1, 3);
  AddEdit(idHub, "Hub height (m) :", grid, 4);
  AddEdit(idDiameter, "Rotor diameter (m) :", grid, 5);
  auto* paging = new QHBoxLayout;
  paging->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }));
  paging->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }));
  grid->addLayout(paging, 6, 0, 1, 3);
  PageLayout(*this)->addLayout(grid);
  QObject::connect(own, &QCheckBox::clicked, GetWindow(), [this] { Enable(); });
  // Qt emits textEdited for typing but not for text set by the program, so the count written by
  // OnEditList does not come back through OnCountChanged.
  QObject::connect(count, &QLineEdit::textEdited, GetWindow(), [this] { OnCountChanged(); });
  m_ChooseLayout = LayoutIndexChooser(GetWindow());
  // The default way to edit the whole list: the dialog loads the tables and writes them back after
  // OK. False means cancelled, while changed tells whether an accepted edit altered anything.
  // Prepare can put another function in its place.
  m_RunList = [this](int32_t* n, CZVIFarmTables* tables, bool* changed) {
    CListQVDlg dlg(GetWindow());
    dlg.Load(*n, *tables);
    if (dlg.DoModal() != plat::IdOk) return false;
    *changed = dlg.Store(n, tables);
    return true;
  };
}

bool CQvSightCumPage::OnInitDialog() {
  // std::clamp needs a lower bound no greater than the upper one, so a count of 0 has to be
  // handled apart; m_nShown is then 0, meaning no entry.
  m_nShown = d.additional > 0 ? std::clamp(m_nShown, 1, d.additional) : 0;
  plat::PropertyPage::OnInitDialog();
  ShowEntry();
  // Set last, so that OnCountChanged ignores edits made while the page is still being filled.
  m_bShown = true;
  return true;
}

// Fills the entry controls from the tables and discards what they held, so a caller that wants to
// keep typed values must store them first, as OnPrev and OnNext do. With no additional wind farms
// it shows entry 0, an empty layout name and 60 m for both sizes.
void CQvSightCumPage::ShowEntry() {
  const int32_t n = d.additional;
  std::string file;
  float hub = 60.0f, diameter = 60.0f;
  int32_t own = 0;
  if (n <= 0) {
    m_nShown = 0;
  } else {
    m_nShown = std::clamp(m_nShown, 1, n);
    file = Shown(d.projectFolder, d.farms.LayoutFile[m_nShown]);
    hub = d.farms.HubHeight[m_nShown], diameter = d.farms.Diameter[m_nShown];
    own = d.farms.UseSpecifiedGeom[m_nShown];
  }
  SetDlgItemText(idShown, std::to_string(m_nShown));
  SetDlgItemText(idLayout, file);
  // A loading exchange made by hand, so that these two numbers are formatted by the same routine
  // that later parses them.
  plat::DataExchange dx(this, false);
  plat::DDX_Text(&dx, GetDlgItem(idHub), hub);
  plat::DDX_Text(&dx, GetDlgItem(idDiameter), diameter);
  GetDlgButton(idOverride)->setChecked(own != 0);
  Enable();
}

void CQvSightCumPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idCount), d.additional);
  plat::DDV_MinMaxInt(dx, d.additional, 0, 255);
  // Loading ends here, because the rest of the page shows a single table entry and is drawn by
  // ShowEntry.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  std::string file = GetDlgItemText(idLayout);
  plat::DDV_MaxChars(dx, file, 260);
  float hub = 60.0f, diameter = 60.0f;
  int32_t own = Checked(*this, idOverride) ? 1 : 0;
  plat::DDX_Text(dx, GetDlgItem(idHub), hub);
  plat::DDV_MinMaxFloat(dx, hub, 1.0f, 100000.0f);
  plat::DDX_Text(dx, GetDlgItem(idDiameter), diameter);
  plat::DDV_MinMaxFloat(dx, diameter, 1.0f, 10000.0f);
  if (dx->Failed()) return;
  // With no additional wind farms there is no slot to write and no layout to check, so the entry
  // is shown as blank and the page is accepted.
  if (d.additional == 0) {
    m_nShown = 0;
    ShowEntry();
    return;
  }
  ToFolder(d.projectFolder);
  Refuse(dx, CheckLayoutEntry(d.projectFolder, file, idLayout));
  if (dx->Failed()) return;
  // Keeps the write within slots 1 to d.additional, so the main wind farm's slot 0 is not
  // overwritten from this page.
  const int32_t k = std::clamp(m_nShown, 1, d.additional);
  d.farms.LayoutFile[k] = Shown(d.projectFolder, file);
  d.farms.HubHeight[k] = hub, d.farms.Diameter[k] = diameter, d.farms.UseSpecifiedGeom[k] = own;
}

// UpdateData checks just the entry on screen, so the loop goes through every slot in use. If the
// count is raised from 2 to 4, slots 3 and 4 are checked here even if the user never looked at
// them.
bool CQvSightCumPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  for (int32_t k = 1; k <= d.additional; ++k) {
    const std::string& file = d.farms.LayoutFile[k];
    std::string problem = CheckLayoutEntry(d.projectFolder, file, idLayout).message;
    if (problem.empty()) {
      CZVILayoutTurbines t;
      problem = ReadLayoutTurbines(d.project, d.projectFolder, file, &t);
      // A layout reported with "There are no" at the start of the message does not hold the user
      // on the page.
      if (problem.rfind("There are no", 0) == 0) problem.clear();
    }
    if (!problem.empty()) {
      plat::MessageBox(problem);
      // Brings up the first entry that failed, with the focus on its layout name, so that the
      // message and the fields on screen belong together.
      m_nShown = k;
      ShowEntry();
      GetDlgItem(idLayout)->setFocus();
      return false;
    }
  }
  if (d.GroupsCustom == 0) ComputeAutoGroups(d);
  return true;
}

void CQvSightCumPage::OnPrev() {
  // The store must come before the index changes: DoDataExchange writes to slot m_nShown, and
  // moving first would put this entry's values into its neighbour. A refused store leaves the
  // entry on screen. OnNext works the same way.
  if (m_nShown <= 1 || !UpdateData(true)) return;
  --m_nShown;
  ShowEntry();
}

void CQvSightCumPage::OnNext() {
  if (m_nShown >= d.additional || !UpdateData(true)) return;
  ++m_nShown;
  ShowEntry();
}

// Follows the count as it is typed, so that the entry shown and the paging buttons stay in step
// before the page is stored.
void CQvSightCumPage::OnCountChanged() {
  if (!m_bShown) return;
  const std::string text = GetDlgItemText(idCount);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // No number at the start, as when the box is cleared to type a new count. The count becomes 0,
  // but m_nShown is kept, so changing 3 to 5 by way of an empty box stays on the same entry.
  if (end == text.c_str()) {
    d.additional = 0;
    return;
  }
  // Clamped to the last slot of the tables, so that a long number typed here cannot lead to an
  // index past their end.
  d.additional = static_cast<int32_t>(std::clamp<long>(n, 0, CZVIFarmTables::kSize - 1));
  if (d.additional < m_nShown || (d.additional > 0 && m_nShown == 0)) {
    // Moves to the nearest entry that exists. Entry 5 with a new count of 2 gives min(2, 5) = 2;
    // entry 0 with a count of 4 gives min(4, 1) = 1; entry 3 with a count of 0 gives 0.
    m_nShown = std::min(d.additional, std::max(m_nShown, 1));
    ShowEntry();
  }
  Enable();
}

void CQvSightCumPage::OnEditList() {
  if (!m_RunList) return;
  bool changed = false;
  // The count goes through a copy, so d.additional changes only when the list was accepted and
  // altered. The tables are passed directly.
  int32_t n = d.additional;
  if (!m_RunList(&n, &d.farms, &changed) || !changed) return;
  d.additional = n;
  SetDlgItemText(idCount, std::to_string(n));
  // A shorter list pulls the shown entry back to the last one, and a list that was empty before
  // starts at entry 1.
  m_nShown = std::min(m_nShown, n);
  if (n > 0 && m_nShown == 0) m_nShown = 1;
  ShowEntry();
}

// No trial read here, unlike on the Definition page; the layouts are read when the user leaves the
// page.
void CQvSightCumPage::OnBrowse() {
  const std::string chosen = BrowseRunLayout(m_ChooseLayout, d.projectFolder);
  if (!chosen.empty()) SetDlgItemText(idLayout, chosen);
}

void CQvSightCumPage::Enable() {
  const int32_t n = d.additional;
  const bool own = Checked(*this, idOverride);
  // Geometry can be typed only when an entry exists and its override box is ticked.
  GetDlgItem(idHub)->setEnabled(own && n > 0);
  GetDlgItem(idDiameter)->setEnabled(own && n > 0);
  GetDlgItem(idPrev)->setEnabled(m_nShown > 1);
  GetDlgItem(idNext)->setEnabled(m_nShown < n);
  GetDlgItem(idLayout)->setEnabled(n > 0);
}

// ---- Count colours

CQvSightOptPage::CQvSightOptPage(CQvSightSheetData& data) : CQvSightPage("Colours && Style", data) {
  auto* modes = new QHBoxLayout;
  auto* automatic = AddRadio(*this, idAutomatic, "Automatic", modes);
  auto* custom = AddRadio(*this, idCustom, "Custom", modes);
  PageLayout(*this)->addLayout(modes);
  QObject::connect(automatic, &QRadioButton::clicked, GetWindow(), [this] { OnAutomatic(); });
  QObject::connect(custom, &QRadioButton::clicked, GetWindow(), [this] { OnCustom(); });
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("From"), 0, 1);
  grid->addWidget(new QLabel("To"), 0, 2);
  grid->addWidget(new QLabel("Colour"), 0, 3);
  grid->addWidget(new QLabel("Intensity %"), 0, 4);
  // Each control id is a base id plus the group index 0 to 7. The grid row is one higher because
  // row 0 holds the headings.
  for (int g = 0; g < 8; ++g) {
    grid->addWidget(new QLabel(QString("Group %1 :").arg(g + 1)), g + 1, 0);
    for (int c = 0; c < 2; ++c) {
      auto* e = new QLineEdit;
      AddControl((c == 0 ? idFrom0 : idTo0) + g, e);
      grid->addWidget(e, g + 1, c + 1);
    }
    m_pColours[g] = new CColourBtn;
    AddControl(idColour0 + g, m_pColours[g]);
    grid->addWidget(m_pColours[g], g + 1, 3);
    auto* e = new QLineEdit;
    AddControl(idIntensity0 + g, e);
    grid->addWidget(e, g + 1, 4);
  }
  PageLayout(*this)->addLayout(grid);
  auto* v = PageLayout(*this);
  AddCheck(*this, idMainVisible,
           "Only display the count where main wind farm is visible (cumulative)", v);
  auto* decay = new QGridLayout;
  AddEdit(idDecay, "Reduction to edge of ZVI radius (%)\n0=no gradient; 100%=no colour at edge :",
          decay, 0);
  auto* bands = new QCheckBox("Use banding every");
  AddControl(idBands, bands);
  decay->addWidget(bands, 1, 0);
  auto* km = new QLineEdit;
  AddControl(idBandKm, km);
  decay->addWidget(km, 1, 1);
  decay->addWidget(new QLabel("km."), 1, 2);
  v->addLayout(decay);
  QObject::connect(bands, &QCheckBox::clicked, GetWindow(), [this] { Enable(); });
}

void CQvSightOptPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idAutomatic), GetDlgButton(idCustom)}, d.GroupsCustom);
  // Edits a copy of the groups, so a bad range leaves the stored ones whole. The mode and the
  // decay settings go directly into the shared data.
  auto groups = d.groups;
  for (int g = 0; g < 8; ++g) {
    plat::DDX_Text(dx, GetDlgItem(idFrom0 + g), groups[g].From);
    plat::DDV_MinMaxInt(dx, groups[g].From, 0, 10000);
    plat::DDX_Text(dx, GetDlgItem(idTo0 + g), groups[g].To);
    plat::DDV_MinMaxInt(dx, groups[g].To, 0, 10000);
    plat::DDX_Text(dx, GetDlgItem(idIntensity0 + g), groups[g].Intensity);
    plat::DDV_MinMaxInt(dx, groups[g].Intensity, 0, 100);
  }
  plat::DDX_Check(dx, GetDlgButton(idMainVisible), d.mainVisible);
  plat::DDX_Text(dx, GetDlgItem(idDecay), d.Decay);
  plat::DDV_MinMaxInt(dx, d.Decay, 0, 100);
  plat::DDX_Check(dx, GetDlgButton(idBands), d.DecayBands);
  plat::DDX_Text(dx, GetDlgItem(idBandKm), d.DecayKM);
  plat::DDV_MinMaxDouble(dx, d.DecayKM, 0.1, 100.0);
  if (!dx->m_bSaveAndValidate) {
    // The colour buttons have no exchange routine of their own, so their colours are carried by
    // hand: loaded here and collected again after the checks.
    for (int g = 0; g < 8; ++g) m_pColours[g]->m_crColour = d.groups[g].Colour;
    return;
  }
  if (dx->Failed()) return;
  // Only custom ranges are checked, since automatic ones are computed. From 5 to 5 is accepted as
  // a single count; from 5 to 3 is refused and reported against that group's first box.
  if (d.GroupsCustom == 1) {
    for (int g = 0; g < 8; ++g)
      if (groups[g].To < groups[g].From) {
        Refuse(dx, {"Last cannot be less then first", idFrom0 + g});
        return;
      }
  }
  for (int g = 0; g < 8; ++g) groups[g].Colour = m_pColours[g]->m_crColour;
  d.groups = groups;
}

bool CQvSightOptPage::OnInitDialog() {
  // Cleared before the base class call, so the page shows the zeros. They are also what is stored
  // in the run on OK.
  if (!d.gradientAllowed) d.Decay = d.DecayBands = 0;
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

bool CQvSightOptPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  GetDlgItem(idMainVisible)->setEnabled(d.Mode == 1);
  // Automatic ranges are worked out again each time the page comes up, as settings they depend on
  // may have changed, and must be redrawn because the boxes still show the old ones.
  if (d.GroupsCustom == 0) {
    ComputeAutoGroups(d);
    UpdateData(false);
  }
  Enable();
  return shown;
}

// The page is stored first because the redraw below fills every field from the shared data, and
// unsaved intensities or decay values would be lost. It also records the automatic mode.
void CQvSightOptPage::OnAutomatic() {
  UpdateData(true);
  ComputeAutoGroups(d);
  UpdateData(false);
  Enable();
}

// Sets the mode without recomputing or redrawing, so the ranges on screen become the starting
// point for the user's own.
void CQvSightOptPage::OnCustom() {
  d.GroupsCustom = 1;
  Enable();
}

void CQvSightOptPage::Enable() {
  const bool gradient = d.gradientAllowed;
  GetDlgItem(idDecay)->setEnabled(gradient);
  GetDlgItem(idBands)->setEnabled(gradient);
  GetDlgItem(idBandKm)->setEnabled(gradient && Checked(*this, idBands));
  const bool custom = Checked(*this, idCustom);
  // Only the ranges depend on the mode; colours and intensities can be edited in both.
  for (int g = 0; g < 8; ++g) {
    GetDlgItem(idFrom0 + g)->setEnabled(custom);
    GetDlgItem(idTo0 + g)->setEnabled(custom);
  }
}

// ---- Wind-farm colours

CQvSightColPage::CQvSightColPage(CQvSightSheetData& data)
    : CGroupColourPage("Colours and Style", *data.list, data.firstGroup, data.lastGroup,
                       {"wind farm", true, true}),
      d(data) {
  // The base class page builds the group rows; this box is added below them and exchanged
  // separately in DoDataExchange.
  auto* main = new QCheckBox("Only show where main wind farm is visible");
  AddControl(idMainOnly, main);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addWidget(main);
  QObject::connect(main, &QCheckBox::clicked, GetWindow(), [this] { OnMainOnly(); });
}

void CQvSightColPage::BuildPreset(int32_t preset) { d.list->Build(preset); }

// Choosing a preset switches the main-only filter off, in the data and in the box alike. Since
// setChecked does not emit clicked, OnMainOnly does not run and the Show flags of the new preset
// are left alone.
void CQvSightColPage::AfterPreset() {
  d.colMainVisible = 0;
  GetDlgButton(idMainOnly)->setChecked(false);
}

void CQvSightColPage::DoDataExchange(plat::DataExchange* dx) {
  CGroupColourPage::DoDataExchange(dx);
  plat::DDX_Check(dx, GetDlgButton(idMainOnly), d.colMainVisible);
}

bool CQvSightColPage::OnInitDialog() {
  CGroupColourPage::OnInitDialog();
  // The base class has filled the rows from the list before the filter was applied, so they are
  // taken from the list again and redrawn.
  if (d.colMainVisible) {
    ApplyMainOnly();
    ListToRows();
    UpdateData(false);
  }
  return true;
}

// Bit 0 of a group's mask stands for the main wind farm. With masks 1, 2 and 3, turning the filter
// on hides group 2 and leaves 1 and 3 as they were. Turning it off shows every group without the
// main wind farm, including one the user had hidden before.
void CQvSightColPage::ApplyMainOnly() {
  CRadarDisplayList& g = *d.list;
  for (int32_t k = 0; k < g.GetGroupCount(); ++k)
    if (!(g.Mask[k] & 1)) g.Show[k] = d.colMainVisible ? 0 : 1;
}

void CQvSightColPage::OnMainOnly() {
  // Stores the page first, so that ApplyMainOnly sees the new state of the box in
  // d.colMainVisible. If the page is refused, the list is not changed.
  if (!UpdateData(true)) return;
  ApplyMainOnly();
  ListToRows();
  UpdateData(false);
  EnableRows();
}

// ---- Region

CQvSightMapPage::CQvSightMapPage(CQvSightSheetData& data) : CQvSightPage("Region", data) {
  auto* v = PageLayout(*this);
  AddRadio(*this, idSquare, "Square region", v);
  AddRadio(*this, idCircular, "Circular region", v);
  AddCheck(*this, idPerFarm, "Circular for each wind farm (cumulative only)", v);
  auto* circle = new QGridLayout;
  auto* specify = new QCheckBox("Specify display circle, radius (m)");
  AddControl(idSpecify, specify);
  circle->addWidget(specify, 0, 0);
  auto* radius = new QLineEdit;
  AddControl(idCircleRadius, radius);
  circle->addWidget(radius, 0, 1);
  v->addLayout(circle);
  AddCheck(*this, idLocal, "Use local display radius set on the Symbols page (cumulative only)", v);
  AddCheck(*this, idFromTurbines, "Use ZVI radius from turbines ", v);
  auto* grid = new QGridLayout;
  AddEdit(idNorth, "North", grid, 0, 2);
  AddEdit(idWest, "West", grid, 1, 0);
  AddEdit(idEast, "East", grid, 1, 4);
  AddEdit(idSouth, "South", grid, 2, 2);
  // The origin is shown for reference and is read-only; its values come from the ZVI centre on the
  // Definition page.
  AddEdit(idOriginEast, "West East Origin :", grid, 3, 0);
  AddEdit(idOriginNorth, "South North Origin :", grid, 3, 2);
  static_cast<QLineEdit*>(GetDlgItem(idOriginEast))->setReadOnly(true);
  static_cast<QLineEdit*>(GetDlgItem(idOriginNorth))->setReadOnly(true);
  v->addLayout(grid);
  auto* rel = AddCheck(*this, idRelative, "Show Region Relative to Origin", v);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idInitRadius, "Initialise with ZVI radius",
                                      [this] { OnInitialise(false); }));
  buttons->addWidget(AddCommandButton(idInitTurbines, "Initialise with ZVI radius from turbines",
                                      [this] { OnInitialise(true); }));
  v->addLayout(buttons);
  QObject::connect(rel, &QCheckBox::clicked, GetWindow(), [this] { OnRelative(); });
  QObject::connect(specify, &QCheckBox::clicked, GetWindow(), [this] { OnSpecify(); });
}

// The region limits go to m_v, the page's own copy, and reach the shared data in OnKillActive. The
// other options are exchanged with the shared data directly.
void CQvSightMapPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idSquare), GetDlgButton(idCircular)}, d.circular);
  plat::DDX_Check(dx, GetDlgButton(idPerFarm), d.perFarm);
  plat::DDX_Check(dx, GetDlgButton(idSpecify), d.SpecifyCircleRad);
  plat::DDX_Text(dx, GetDlgItem(idCircleRadius), d.displayRadius);
  plat::DDV_MinMaxInt(dx, d.displayRadius, 0, 10000000);
  plat::DDX_Check(dx, GetDlgButton(idLocal), d.RadiusLocal);
  plat::DDX_Check(dx, GetDlgButton(idFromTurbines), d.RadiusFromWT);
  auto number = [&](int id, int32_t& value, int32_t lo, int32_t hi) {
    plat::DDX_Text(dx, GetDlgItem(id), value);
    plat::DDV_MinMaxInt(dx, value, lo, hi);
  };
  // Negative limits are allowed because m_v may hold distances from the origin, and those to the
  // west and south are normally below zero.
  number(idWest, m_v.West, -10000000, 10000000);
  number(idSouth, m_v.South, -10000000, 10000000);
  number(idEast, m_v.East, -10000000, 10000000);
  number(idNorth, m_v.North, -10000000, 10000000);
  number(idOriginEast, m_v.OriginEast, 0, 10000000);
  number(idOriginNorth, m_v.OriginNorth, 0, 10000000);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // The region check takes m_v alone, so the circle settings are copied into it first.
  m_v.SpecifyCircleRad = d.SpecifyCircleRad;
  m_v.DisplayRadius = d.displayRadius;
  Refuse(dx, CheckZVIRegion(m_v));
}

// Rebuilds m_v from the shared data on each activation, since the centre, radius and mode can be
// set elsewhere. This has to be done before UpdateData(false), which shows m_v.
bool CQvSightMapPage::OnSetActive() {
  m_v.OriginEast = d.CentreEast, m_v.OriginNorth = d.CentreNorth, m_v.Spacing = d.Resolution;
  // While no circle radius is specified, the display radius follows the ZVI radius.
  if (!d.SpecifyCircleRad) d.displayRadius = d.Radius;
  if (d.Mode != 1) d.perFarm = 0;
  // The shared data keeps absolute coordinates and m_v holds what is shown. With origin east
  // 405000 and a west limit of 400000, relative display gives 400000 - 405000 = -5000.
  const int32_t dx = m_v.Relative ? m_v.OriginEast : 0, dy = m_v.Relative ? m_v.OriginNorth : 0;
  m_v.West = d.West - dx, m_v.East = d.East - dx, m_v.South = d.South - dy, m_v.North = d.North - dy;
  const bool shown = plat::PropertyPage::OnSetActive();
  if (shown) UpdateData(false);
  // The box is not part of DoDataExchange, so its state is set from m_v here.
  GetDlgButton(idRelative)->setChecked(m_v.Relative);
  Enable();
  return shown;
}

bool CQvSightMapPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  // Reverses the shift made in OnSetActive: -5000 + 405000 gives 400000 again, so other users of
  // the shared data need not know how the limits were shown.
  const int32_t dx = m_v.Relative ? m_v.OriginEast : 0, dy = m_v.Relative ? m_v.OriginNorth : 0;
  d.West = m_v.West + dx, d.East = m_v.East + dx, d.South = m_v.South + dy, d.North = m_v.North + dy;
  return true;
}

void CQvSightMapPage::OnRelative() {
  const bool wanted = Checked(*this, idRelative);
  // The box goes back to the old state until the four limits have been read. If one is not a
  // number, the method returns with the box still matching the values on screen.
  GetDlgButton(idRelative)->setChecked(m_v.Relative);
  plat::DataExchange dx(this, true);
  // The shown values move as they are, checked or not.
  plat::DDX_Text(&dx, GetDlgItem(idWest), m_v.West);
  plat::DDX_Text(&dx, GetDlgItem(idSouth), m_v.South);
  plat::DDX_Text(&dx, GetDlgItem(idEast), m_v.East);
  plat::DDX_Text(&dx, GetDlgItem(idNorth), m_v.North);
  if (dx.Failed()) return;
  // Going relative subtracts the origin and going absolute adds it. West 400000 with origin 405000
  // becomes -5000, and back again on the next click.
  const int32_t sign = wanted ? -1 : 1;
  m_v.West += sign * m_v.OriginEast, m_v.East += sign * m_v.OriginEast;
  m_v.South += sign * m_v.OriginNorth, m_v.North += sign * m_v.OriginNorth;
  m_v.Relative = wanted;
  GetDlgButton(idRelative)->setChecked(wanted);
  UpdateData(false);
  Enable();
}

// Sets the region around the current centre, from either the entered radius or the one calculated
// from the turbines.
void CQvSightMapPage::OnInitialise(bool fromTurbines) {
  m_v.OriginEast = d.CentreEast, m_v.OriginNorth = d.CentreNorth;
  InitialiseRegion(&m_v, fromTurbines ? d.RadiusCalc : d.Radius);
  // Redraws just the six region boxes; a full UpdateData(false) would also overwrite options on
  // the page that have not been stored yet.
  plat::DataExchange dx(this, false);
  for (auto [id, v] : {std::pair{idWest, &m_v.West}, std::pair{idEast, &m_v.East},
                       std::pair{idSouth, &m_v.South}, std::pair{idNorth, &m_v.North},
                       std::pair{idOriginEast, &m_v.OriginEast},
                       std::pair{idOriginNorth, &m_v.OriginNorth}})
    plat::DDX_Text(&dx, GetDlgItem(id), *v);
}

void CQvSightMapPage::OnSpecify() { Enable(); }

void CQvSightMapPage::Enable() {
  GetDlgItem(idPerFarm)->setEnabled(d.Mode == 1);
  GetDlgItem(idCircleRadius)->setEnabled(Checked(*this, idSpecify));
  // RadiusCalcWT tells whether the calculation was asked to use a radius from turbines; without
  // it, the two controls that rely on that radius are disabled.
  GetDlgItem(idFromTurbines)->setEnabled(d.RadiusCalcWT != 0);
  GetDlgItem(idInitTurbines)->setEnabled(d.RadiusCalcWT != 0);
}

// ---- Legend

CQvSightLegPage::CQvSightLegPage(CQvSightSheetData& d)
    : CRunLegPage("wind farm", "Use ctrl-enter to start a new line of text",
                  {&d.displayType, [&d] { return d.additional + 1; }, &d.Title, &d.LegendShow,
                   &d.LegendShowLabel, &d.CumulativeType, &d.CircleSize, &d.legendFont}) {}

// ---- Circles

CQvSightCircPage::CQvSightCircPage(CQvSightSheetData& data)
    : CRunCircPage("Circles",
                   {idEntry, idAdd, idList, idDelete, idWidth, idLineType, idColour, idNoLabel},
                   {&data.radii, nullptr, &data.LineWidth, &data.LineType, &data.Label,
                    &data.CircleColour}),
      d(data) {
  auto* v = PageLayout(*this);
  auto* grid = new QGridLayout;
  AddRadiusRows(grid, 0, "Radius (m) :", "Solid", "Dash");
  static_cast<QLineEdit*>(GetDlgItem(idEntry))->setMaxLength(29);
  v->addLayout(grid);
  AddLabelChoices(v);
  AddCheck(*this, idDrawAll, "Circles listed above on all wind farms (cumulative only)", v);
  AddCheck(*this, idDrawAtRadius,
           "Circles at local radius defined on Symbols page (cumulative only)", v);
}

// ExchangeCircles handles the controls whose ids and data pointers were given to the base class;
// the two cumulative options are specific to this page.
void CQvSightCircPage::DoDataExchange(plat::DataExchange* dx) {
  ExchangeCircles(dx);
  plat::DDX_Check(dx, GetDlgButton(idDrawAll), d.DrawAll);
  plat::DDX_Check(dx, GetDlgButton(idDrawAtRadius), d.DrawAtRadius);
}

// ---- Symbols and labels

CQvSightSymPage::CQvSightSymPage(CQvSightSheetData& data) : CQvSightPage("Symbols && Labels", data) {
  auto* v = PageLayout(*this);
  auto* heading = new QLabel;
  AddControl(idHeading, heading);
  v->addWidget(heading);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Layout name :"), 0, 0);
  auto* layout = new QLabel;
  AddControl(idLayout, layout);
  grid->addWidget(layout, 0, 1);
  AddEdit(idLabel, "Wind farm label :", grid, 1);
  auto* show = new QCheckBox("Show label with symbol");
  AddControl(idShowLabel, show);
  grid->addWidget(show, 2, 0, 1, 2);
  // One font serves all the labels, and it is changed in the shared data directly, with no wait
  // for the page to be stored.
  grid->addWidget(AddCommandButton(idFont, "Label font (same for all labels)",
                                   [this] { ChooseRunFont(d.labelFont, GetWindow()); }),
                  3, 0, 1, 2);
  v->addLayout(grid);
  const char* positions[] = {"Position symbol at wind farm centre", "Position symbol at ZVI centre",
                             "Display symbols at turbines"};
  for (int i = 0; i < 3; ++i) AddRadio(*this, idPosition0 + i, positions[i], v);
  auto* symbols = new QComboBox;
  // Symbols are numbered from 1 while combo box indexes start at 0; DoDataExchange converts
  // between the two.
  for (int s = 1; s <= 14; ++s)
    symbols->addItem(QIcon(QPixmap::fromImage(SymbolPicture(s))), QString::number(s));
  AddControl(idSymbols, symbols);
  auto* grid2 = new QGridLayout;
  grid2->addWidget(new QLabel("Symbol : "), 0, 0);
  grid2->addWidget(symbols, 0, 1);
  AddEdit(idSize, "Size (0.1mm) : ", grid2, 1);
  AddEdit(idWeight, "Weight : ", grid2, 2);
  AddEdit(idRadius, "Radius (0 = use same as main wind farm) :\nUse controlled on the Region page",
          grid2, 3);
  v->addLayout(grid2);
  auto* paging = new QHBoxLayout;
  paging->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }));
  paging->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }));
  v->addLayout(paging);
}

void CQvSightSymPage::DoDataExchange(plat::DataExchange* dx) {
  // The number of additional wind farms may have dropped since the last visit, which would leave
  // m_nCurrent past the last one.
  m_nCurrent = std::clamp(m_nCurrent, 0, d.additional);
  const auto k = static_cast<size_t>(m_nCurrent);
  std::string label = d.FarmLabel[k];
  int32_t show = d.ShowLabel[k], position = d.SymbolPosition[k];
  // Stored symbol 5 selects index 4 and is stored as 5 again. A stored 0, which matches no symbol,
  // selects the first.
  int32_t symbol = std::max(d.Symbol[k] - 1, 0), size = d.SymbolSize[k], weight = d.SymbolWeight[k];
  int32_t radius = d.FarmRadius[k];
  plat::DDX_Text(dx, GetDlgItem(idLabel), label);
  plat::DDV_MaxChars(dx, label, 260);
  plat::DDX_Check(dx, GetDlgButton(idShowLabel), show);
  plat::DDX_Radio(dx, {GetDlgButton(idPosition0), GetDlgButton(idPosition0 + 1),
                       GetDlgButton(idPosition0 + 2)},
                  position);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idSymbols)), symbol);
  plat::DDX_Text(dx, GetDlgItem(idSize), size);
  plat::DDV_MinMaxInt(dx, size, 1, 1000);
  plat::DDX_Text(dx, GetDlgItem(idWeight), weight);
  plat::DDV_MinMaxInt(dx, weight, 0, 100);
  plat::DDX_Text(dx, GetDlgItem(idRadius), radius);
  plat::DDV_MinMaxInt(dx, radius, 0, 100000);
  if (!dx->m_bSaveAndValidate) {
    // The heading and layout name are plain labels, so they are written when loading and not read
    // back.
    SetDlgItemText(idHeading, m_nCurrent == 0
                                  ? std::string("Main wind farm")
                                  : "Additional wind farm number " + std::to_string(m_nCurrent));
    SetDlgItemText(idLayout, Shown(d.projectFolder, d.farms.LayoutFile[k]));
    return;
  }
  if (dx->Failed()) return;
  d.FarmLabel[k] = label, d.ShowLabel[k] = show;
  // The ZVI centre (1) is a choice for the main wind farm alone, so for the others it becomes 0,
  // the wind farm centre. A position of -1, with no button chosen, becomes 0 as well.
  d.SymbolPosition[k] = m_nCurrent > 0 && position == 1 ? 0 : std::max(position, 0);
  d.Symbol[k] = symbol + 1, d.SymbolSize[k] = size, d.SymbolWeight[k] = weight;
  d.FarmRadius[k] = radius;
}

bool CQvSightSymPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  // Storing first keeps what is in the boxes; the redraw then refreshes the heading and the layout
  // name, which may have changed on another page. If the store is refused, the boxes stay as
  // typed.
  if (UpdateData(true)) UpdateData(false);
  Enable();
  return shown;
}

void CQvSightSymPage::Enable() {
  GetDlgItem(idPrev)->setEnabled(m_nCurrent > 0);
  GetDlgItem(idNext)->setEnabled(m_nCurrent < d.additional);
  GetDlgItem(idPosition0 + 1)->setEnabled(m_nCurrent == 0);
}

void CQvSightSymPage::OnPrev() {
  // The entry is stored under the old index before moving, as DoDataExchange uses m_nCurrent to
  // choose the slot. If it is refused, the page stays where it is. OnNext does the same.
  if (m_nCurrent <= 0 || !UpdateData(true)) return;
  --m_nCurrent;
  UpdateData(false);
  Enable();
}

void CQvSightSymPage::OnNext() {
  if (m_nCurrent >= d.additional || !UpdateData(true)) return;
  ++m_nCurrent;
  UpdateData(false);
  Enable();
}

// ---- The sheet

CQVZEditSheet::CQVZEditSheet(QWidget* parent) : m_pParent(parent) {}

CQVZEditSheet::~CQVZEditSheet() {
  // The sheet lets go of its pages' windows as it goes, so it goes first.
  m_pSheet.reset();
}

// Null until Prepare has been called and again once Run has finished. The sheet stays owned by
// this object, so a caller must not keep the pointer beyond that.
plat::PropertySheet* CQVZEditSheet::GetSheet() const { return m_pSheet.get(); }

// Builds a new sheet over the given data, which must outlive the pages because they keep
// references to it. All eleven pages are created whatever the form, but only those listed for the
// form become tabs.
void CQVZEditSheet::Prepare(CQvSightSheetData& data) {
  // The old sheet goes before its pages, in the same order as in the destructor.
  m_pSheet.reset();
  m_pages.clear();
  m_dialogs.clear();
  // The wind-farm colours page dereferences the list in its constructor, so a list must exist
  // before the pages are made, even when that page will not be shown.
  if (!data.list) data.list = std::make_unique<CZVIDisplayList>(nullptr);
  auto file = std::make_unique<CQvSightFilePage>(data);
  auto calc = std::make_unique<CQvSightCalcPage>(data);
  auto opt = std::make_unique<CQvSightOptPage>(data);
  auto map = std::make_unique<CQvSightMapPage>(data);
  auto leg = std::make_unique<CQvSightLegPage>(data);
  auto circ = std::make_unique<CQvSightCircPage>(data);
  auto cum = std::make_unique<CQvSightCumPage>(data);
  auto sym = std::make_unique<CQvSightSymPage>(data);
  auto col = std::make_unique<CQvSightColPage>(data);
  auto earth = std::make_unique<CQvSightEarthPage>(data);
  auto excz = std::make_unique<CQvSightExcZPage>(data);
  // Functions set on the sheet replace the pages' own defaults; when they are not set, the
  // defaults from the page constructors stay.
  if (m_ChooseLayout) file->m_ChooseLayout = cum->m_ChooseLayout = m_ChooseLayout;
  if (m_RunList) cum->m_RunList = m_RunList;
  m_pSheet = std::make_unique<plat::PropertySheet>(
      data.form == 2 ? "ZVI Display" : "ZVI Parameters", m_pParent);
  std::vector<std::pair<plat::PropertyPage*, int>> added;
  // The order of the entries is the order of the tabs. A form other than 1 or 2 gives a sheet
  // without pages.
  if (data.form == 1) {
    added = {{file.get(), 310}, {calc.get(), 320}, {earth.get(), 398}, {excz.get(), 397},
             {cum.get(), 380}};
  } else if (data.form == 2) {
    // Bit 0 of the display type selects the colours page: set for colours by wind farm, clear for
    // colours by count. The two are alternatives and do not appear together.
    if (data.displayType & 1)
      added.emplace_back(col.get(), 390);
    else
      added.emplace_back(opt.get(), 330);
    added.insert(added.end(), {{map.get(), 350}, {leg.get(), 383}, {circ.get(), 384},
                               {sym.get(), 385}});
  }
  for (auto [page, dialog] : added) {
    // Help (the button or F1) asks the program's help route for the page's dialog.
    page->SetHelpId(dialog);
    m_pSheet->AddPage(page);
    // Kept in tab order, so that a position in this list matches the same position in the sheet.
    m_dialogs.push_back(dialog);
  }
  // The sheet holds raw pointers to the pages. Moving a unique_ptr does not move the page it owns,
  // so those pointers stay valid for as long as m_pages keeps the pages.
  m_pages.push_back(std::move(file));
  m_pages.push_back(std::move(calc));
  m_pages.push_back(std::move(opt));
  m_pages.push_back(std::move(map));
  m_pages.push_back(std::move(leg));
  m_pages.push_back(std::move(circ));
  m_pages.push_back(std::move(cum));
  m_pages.push_back(std::move(sym));
  m_pages.push_back(std::move(col));
  m_pages.push_back(std::move(earth));
  m_pages.push_back(std::move(excz));
}

// Loads the run into local data, lets the user edit that, and writes it back only on OK. Returns
// whether the run was changed over to the edited data, so false means the run was left alone.
bool CQVZEditSheet::Run(int32_t form, CZVIData& run, bool creating) {
  CQvSightSheetData data;
  LoadSheetData(run, form, creating, data);
  ToFolder(data.projectFolder);
  Prepare(data);
  // m_RunModal, when set, takes the place of the modal loop and receives the prepared sheet; its
  // return value is treated as the dialog's answer.
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  const bool ok = answer == plat::IdOk;
  if (ok) StoreSheetData(data, run);
  // The sheet and then the pages are dropped here because they refer to the local data, which ends
  // with this method.
  m_pSheet.reset();
  m_pages.clear();
  // Makes the project folder current again, in case a dialog opened from the sheet has changed it.
  ToFolder(data.projectFolder);
  return ok;
}

// The caller's value sets the initial choice and is overwritten only after OK; on Cancel the
// result is false and the value stays as it was.
bool CQVZEditSheet::AskDisplayType(bool* individual, int32_t countType) {
  CQvSightDisplayTypeDlg dlg(m_pParent);
  dlg.m_nChoice = *individual ? 1 : 0;
  dlg.m_nCountType = countType;
  if (dlg.DoModal() != plat::IdOk) return false;
  *individual = dlg.m_nChoice == 1;
  return true;
}

int32_t CQVZEditSheet::AskZoneMethod(int32_t current) {
  CExcZRel5Dlg dlg(m_pParent);
  dlg.m_nChoice = current;
  // The dialog's answer is not looked at: the method returns whatever choice the dialog holds when
  // it closes, having started from the current one.
  dlg.DoModal();
  return dlg.m_nChoice;
}
