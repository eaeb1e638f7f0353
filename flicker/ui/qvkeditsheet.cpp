/*
 * Builds and runs the modal property sheet that edits a shadow flicker run's values on three
 * pages. CQVKEditSheet::Run hands one shared CQvShadeSheetData copy to the pages, and the caller's
 * values change only if the sheet ends with OK. Each page's DoDataExchange works both ways: it
 * fills the fields from d, or reads them back, checks them and stores them. A failed check marks
 * the exchange as failed, and what was typed stays out of d.
 */
#include "flicker/ui/qvkeditsheet.h"

#include "datadocs/layout/qvlayout.h"
#include "foundation/files/pathutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QPushButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The cast is unchecked, so the page's window must already have a QVBoxLayout as its layout.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

bool Checked(const plat::Dialog& page, int id) { return page.GetDlgButton(id)->isChecked(); }

}  // namespace

// Does nothing without a problem or after an earlier failure, so one exchange shows at most one of
// these messages. The control is named before Fail so that the failure belongs to the field at
// fault.
void CQvShadePage::Refuse(plat::DataExchange* dx, const CQvShadeProblem& p) {
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// The label takes column 0 and the field column 1, which leaves column 2 free for a button such as
// Browse. The id given here is the one the exchanges later look the field up by.
QLineEdit* CQvShadePage::AddEdit(int id, const std::string& label, QGridLayout* grid, int row) {
  auto* e = new QLineEdit;
  AddControl(id, e);
  grid->addWidget(new QLabel(QString::fromStdString(label)), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

// The field is read into v before the range is checked, so v can hold an out-of-range number when
// the exchange fails. Callers therefore pass a local and copy it to d afterwards.
void CQvShadePage::Number(plat::DataExchange* dx, int id, int32_t& v, const CQvShadeRange& r) {
  plat::DDX_Text(dx, GetDlgItem(id), v);
  plat::DDV_MinMaxInt(dx, v, static_cast<int32_t>(r.min), static_cast<int32_t>(r.max));
}

void CQvShadePage::Real(plat::DataExchange* dx, int id, float& v, const CQvShadeRange& r) {
  plat::DDX_Text(dx, GetDlgItem(id), v);
  plat::DDV_MinMaxFloat(dx, v, static_cast<float>(r.min), static_cast<float>(r.max));
}

// ---- Files

CQvShadeFilePage::CQvShadeFilePage(CQvShadeSheetData& data) : CQvShadePage("Files", data) {
  auto* grid = new QGridLayout;
  AddEdit(idcShadeLayout, "Wind farm layout file name :", grid, 0);
  grid->addWidget(AddCommandButton(idcShadeBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  auto* override_ = new QCheckBox("Override layout turbine data\n- use geometry specified here");
  AddControl(idcShadeOverride, override_);
  grid->addWidget(override_, 1, 0, 1, 3);
  AddEdit(idcShadeHub, "Hub height (m) :", grid, 2);
  AddEdit(idcShadeDiameter, "Rotor diameter (m) :", grid, 3);
  AddEdit(idcShadeChord, "Average chord (m) :", grid, 4);
  // The grid was created without a parent; adding it here gives it to the page's layout.
  PageLayout(*this)->addLayout(grid);
  // Qt emits clicked for the user's clicks, not for setChecked, so filling the box from the data
  // doesn't reach Enable. OnInitDialog has to call it for the starting state.
  QObject::connect(override_, &QCheckBox::clicked, GetWindow(), [this] { Enable(); });
  m_ChooseLayout = LayoutIndexChooser(GetWindow());
}

bool CQvShadeFilePage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

// The three sizes can be edited only while the override is ticked. Disabled fields still go
// through the exchange and its range checks.
void CQvShadeFilePage::Enable() {
  const bool own = Checked(*this, idcShadeOverride);
  for (int id : {idcShadeHub, idcShadeDiameter, idcShadeChord}) GetDlgItem(id)->setEnabled(own);
}

void CQvShadeFilePage::DoDataExchange(plat::DataExchange* dx) {
  // When filling, the field gets the display form of the name; when saving, this start value is
  // replaced by the field's text.
  std::string layout =
      dx->m_bSaveAndValidate ? d.LayoutFile : ShownShadeLayout(d.projectFolder, d.LayoutFile);
  plat::DDX_Text(dx, GetDlgItem(idcShadeLayout), layout);
  plat::DDV_MaxChars(dx, layout, 260);
  int32_t own = d.UseSpecifiedGeom;
  float hub = d.TurbineHuhHeight, diameter = d.TurbineDiameter, chord = d.TurbineAveChord;
  plat::DDX_Check(dx, GetDlgButton(idcShadeOverride), own);
  Real(dx, idcShadeHub, hub, shaderange::kHub);
  Real(dx, idcShadeDiameter, diameter, shaderange::kDiameter);
  Real(dx, idcShadeChord, chord, shaderange::kChord);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // The name is passed by address and stored in d only afterwards, so any change the check makes
  // to it is kept.
  Refuse(dx, CheckShadeFilePage(d.projectFolder, &layout));
  if (dx->Failed()) return;
  d.LayoutFile = layout;
  d.UseSpecifiedGeom = own;
  d.TurbineHuhHeight = hub, d.TurbineDiameter = diameter, d.TurbineAveChord = chord;
}

// Only the field is set here; d.LayoutFile follows at the next saving exchange. An empty choice
// leaves the field as it was.
void CQvShadeFilePage::OnBrowse() {
  const std::string chosen = BrowseRunLayout(m_ChooseLayout, d.projectFolder);
  if (chosen.empty()) return;
  // Only a file that reads as a layout is taken; without a project to read it with, the
  // name is taken as chosen.
  bool read = true;
  if (d.project) {
    plat::ScopedScriptedMessages quiet;
    CQVLayout layout(d.project);
    read = layout.OnOpenDocument(MakeFullPath(d.projectFolder, chosen));
  }
  if (read) SetDlgItemText(idcShadeLayout, chosen);
}

// ---- Calculation

CQvShadeCalcPage::CQvShadeCalcPage(CQvShadeSheetData& data) : CQvShadePage("Calculation", data) {
  auto* box = new QGroupBox("Maximum Distance of Shadow Influence");
  auto* grid = new QGridLayout(box);
  const char* modes[] = {"Metres", "Rotor diameters", "Blade tip height", "Average chord"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(modes[i]);
    // The ids must run consecutively in the order of the modes: button idcShadeMetresMode + 2
    // belongs to field idcShadeMetres + 2, "Blade tip height". The exchange reaches the same
    // fields by their own names, and MaxMode is the button's index, 0 to 3.
    AddControl(idcShadeMetresMode + i, r);
    grid->addWidget(r, i, 0);
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { Enable(); });
    auto* e = new QLineEdit;
    AddControl(idcShadeMetres + i, e);
    grid->addWidget(e, i, 1);
  }
  PageLayout(*this)->addWidget(box);
  auto* rest = new QGridLayout;
  AddEdit(idcShadeSunHeight, "Minimum sun height (degs) :", rest, 0);
  auto* curvature = new QCheckBox("Include Earth's curvature");
  AddControl(idcShadeCurvature, curvature);
  rest->addWidget(curvature, 1, 0, 1, 2);
  AddEdit(idcShadeYear, "Calculation year :", rest, 2);
  PageLayout(*this)->addLayout(rest);
}

bool CQvShadeCalcPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

// Exactly the field that ShadeModeField names for the checked button is enabled. With no button
// checked, mode stays 0, "Metres".
void CQvShadeCalcPage::Enable() {
  int32_t mode = 0;
  for (int i = 0; i < 4; ++i)
    if (Checked(*this, idcShadeMetresMode + i)) mode = i;
  for (int i = 0; i < 4; ++i)
    GetDlgItem(idcShadeMetres + i)->setEnabled(ShadeModeField(mode) == idcShadeMetres + i);
}

void CQvShadeCalcPage::DoDataExchange(plat::DataExchange* dx) {
  std::vector<QAbstractButton*> group;
  for (int i = 0; i < 4; ++i) group.push_back(GetDlgButton(idcShadeMetresMode + i));
  // Every field is read into a copy, which replaces d as a whole at the end, so a failure halfway
  // leaves d untouched. All four distances are checked, whatever the mode.
  CQvShadeSheetData v = d;
  plat::DDX_Radio(dx, group, v.MaxMode);
  Number(dx, idcShadeMetres, v.MaxMetres, shaderange::kMetres);
  Number(dx, idcShadeDiams, v.MaxDiams, shaderange::kDiams);
  Number(dx, idcShadeBTips, v.MaxBTips, shaderange::kBTips);
  Number(dx, idcShadeChords, v.MaxChords, shaderange::kChords);
  Real(dx, idcShadeSunHeight, v.MinimumSunHeight, shaderange::kSunHeight);
  plat::DDX_Check(dx, GetDlgButton(idcShadeCurvature), v.UseCurvature);
  Number(dx, idcShadeYear, v.ShadowYear, shaderange::kYear);
  if (dx->m_bSaveAndValidate && !dx->Failed()) d = v;
}

// ---- Map Region

CQvShadeMapPage::CQvShadeMapPage(CQvShadeSheetData& data) : CQvShadePage("Map Region", data) {
  auto* region = new QGroupBox("Region and Grid");
  auto* grid = new QGridLayout(region);
  AddEdit(idcShadeWest, "West", grid, 0);
  AddEdit(idcShadeSouth, "South", grid, 1);
  AddEdit(idcShadeEast, "East", grid, 2);
  AddEdit(idcShadeNorth, "North", grid, 3);
  AddEdit(idcShadeSpacing, "Grid spacing :", grid, 4);
  PageLayout(*this)->addWidget(region);
  auto* origin = new QGroupBox("Region Origin");
  auto* og = new QGridLayout(origin);
  AddEdit(idcShadeOriginEast, "West East origin :", og, 0);
  AddEdit(idcShadeOriginNorth, "South North origin :", og, 1);
  PageLayout(*this)->addWidget(origin);
  auto* relative = new QCheckBox("Show Region Relative to Origin");
  AddControl(idcShadeRelative, relative);
  PageLayout(*this)->addWidget(relative);
  QObject::connect(relative, &QCheckBox::clicked, GetWindow(), [this] { OnRelative(); });
}

void CQvShadeMapPage::DoDataExchange(plat::DataExchange* dx) {
  // The numbers shown depend on m_bRelative, so it must not change between filling the fields and
  // reading them back.
  CQvShadeMapValues v = ShownShadeMap(d, m_bRelative);
  Number(dx, idcShadeWest, v.west, shaderange::kBound);
  Number(dx, idcShadeSouth, v.south, shaderange::kBound);
  Number(dx, idcShadeEast, v.east, shaderange::kBound);
  Number(dx, idcShadeNorth, v.north, shaderange::kBound);
  Number(dx, idcShadeOriginEast, v.originEast, shaderange::kOrigin);
  Number(dx, idcShadeOriginNorth, v.originNorth, shaderange::kOrigin);
  Number(dx, idcShadeSpacing, v.spacing, shaderange::kSpacing);
  if (!dx->m_bSaveAndValidate) {
    // The box follows m_bRelative and is never read in an exchange; OnRelative alone flips the
    // flag.
    GetDlgButton(idcShadeRelative)->setChecked(m_bRelative);
    return;
  }
  // Nothing else in this method writes to d: typed values can reach it only through this check,
  // which gets its address.
  if (!dx->Failed()) Refuse(dx, CheckShadeMap(v, &d));
}

// The fields are saved under the old flag first, since that is how their numbers were shown, then
// shown again under the new one. Qt has already toggled the box on the click, so a failed save
// must set it back.
void CQvShadeMapPage::OnRelative() {
  if (!UpdateData(true)) {
    GetDlgButton(idcShadeRelative)->setChecked(m_bRelative);
    return;
  }
  m_bRelative = !m_bRelative;
  UpdateData(false);
}

// West stands for the whole page: while it is empty, the fields are loaded from d without a check.
// Returning false on a failed check skips the base activation.
bool CQvShadeMapPage::OnSetActive() {
  // The pages' first showing fills the fields; later ones keep what was typed, checked.
  if (!GetDlgItemText(idcShadeWest).empty() && !UpdateData(true)) return false;
  UpdateData(false);
  return plat::PropertyPage::OnSetActive();
}

// ---- The sheet

CQVKEditSheet::CQVKEditSheet(QWidget* parent) : m_pParent(parent) {}

CQVKEditSheet::~CQVKEditSheet() = default;

void CQVKEditSheet::Prepare(CQvShadeSheetData& values) {
  // The sheet holds plain pointers to the pages, so it must go before the assignments below
  // destroy the old ones. The pages keep using values, which must outlive them.
  m_pSheet.reset();
  m_pFile = std::make_unique<CQvShadeFilePage>(values);
  m_pCalc = std::make_unique<CQvShadeCalcPage>(values);
  m_pMap = std::make_unique<CQvShadeMapPage>(values);
  // Without a chooser set on the sheet, the page keeps the one from its constructor.
  if (m_ChooseLayout) m_pFile->m_ChooseLayout = m_ChooseLayout;
  m_pSheet = std::make_unique<plat::PropertySheet>("Shadow Flicker Run Data", m_pParent);
  // Help (the button or F1) asks the program's help route for the page's dialog.
  m_pFile->SetHelpId(510);
  m_pCalc->SetHelpId(511);
  m_pMap->SetHelpId(512);
  m_pSheet->AddPage(m_pFile.get());
  m_pSheet->AddPage(m_pCalc.get());
  m_pSheet->AddPage(m_pMap.get());
}

bool CQVKEditSheet::Run(CQvShadeSheetData& values) {
  // The pages work on a copy: a cancelled sheet leaves the values as they were.
  CQvShadeSheetData copy = values;
  Prepare(copy);
  // m_RunModal, when set, takes the place of DoModal, and its answer is judged the same way.
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  const bool ok = answer == plat::IdOk;
  if (ok) values = copy;
  // The sheet goes before its pages, and the pages go before copy leaves scope.
  m_pSheet.reset();
  m_pFile.reset();
  m_pCalc.reset();
  m_pMap.reset();
  return ok;
}
