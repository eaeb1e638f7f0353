/*
 * Runs the scene's dialogs for forests, viewpoints, tree group files and the choice of how to save
 * changed features. The forest and viewpoint dialogs page through a group's children by a number
 * counted from 1: Load copies a child into the dialog's fields and shows them, Save reads the
 * controls back through DoDataExchange and stores them in the child. Paging and OK go through Save
 * first, so a field that fails its check keeps the dialog where it is. The tree group dialog
 * instead keeps one document with a modified flag, and Refresh brings its controls into line after
 * a change.
 */
#include "scene3d/app/objectdialogs.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/indexdialog.h"
#include "foundation/ui/mfiledialog.h"
#include "foundation/ui/qvnewdialog.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/paths.h"
#include "platform/messagebox.h"
#include "scene3d/data/treegroup.h"
#include "scene3d/data/objectediting.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace {

constexpr int kMaxText = 260;

// The cast relies on the dialog window having a vertical box layout. Controls appear from top to
// bottom in the order they are added to it.
QVBoxLayout* Layout(plat::Dialog& d) { return static_cast<QVBoxLayout*>(d.GetWindow()->layout()); }

// A radio group in a box, each button registered from its first id.
std::vector<QAbstractButton*> RadioGroup(plat::Dialog& d, const char* title, int firstId,
                                         std::initializer_list<const char*> texts,
                                         const std::function<void()>& clicked) {
  // The buttons get consecutive ids from firstId, so as many ids must be free as there are texts.
  // A button's place in the returned list is the number the data exchange uses for the choice, so
  // reordering the texts changes what stored numbers mean.
  auto* box = new QGroupBox(title);
  auto* inner = new QVBoxLayout(box);
  std::vector<QAbstractButton*> group;
  int id = firstId;
  for (const char* t : texts) {
    auto* radio = new QRadioButton(t);
    d.AddControl(id++, radio);
    inner->addWidget(radio);
    group.push_back(radio);
    // Qt sends clicked for the user's action and not for setChecked, so filling the dialog from a
    // record does not call the handler. An empty function leaves the button unconnected.
    if (clicked) QObject::connect(radio, &QRadioButton::clicked, d.GetWindow(), clicked);
  }
  Layout(d)->addWidget(box);
  return group;
}

// The exchange of a radio group that may show no choice: -1 clears every button.
void ExchangeRadio(plat::DataExchange* dx, const std::vector<QAbstractButton*>& group,
                   int32_t& value) {
  if (!dx->m_bSaveAndValidate && value < 0) {
    // Qt does not let the checked button of an exclusive group be cleared, so exclusiveness is
    // lifted for the moment of clearing and put back afterwards.
    for (QAbstractButton* b : group) {
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
    return;
  }
  plat::DDX_Radio(dx, group, value);
}

void ExchangeDouble(plat::DataExchange* dx, QLineEdit* edit, double& value, double lo, double hi) {
  // Once a field has failed, the later ones are not read, so their variables keep the values they
  // had.
  if (dx->Failed()) return;
  dx->PrepareCtrl(edit);
  plat::DDX_Text(dx, edit, value);
  plat::DDV_MinMaxDouble(dx, value, lo, hi);
}

void ExchangeInt(plat::DataExchange* dx, QLineEdit* edit, int32_t& value, int32_t lo, int32_t hi) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(edit);
  plat::DDX_Text(dx, edit, value);
  plat::DDV_MinMaxInt(dx, value, lo, hi);
}

// Takes two grid columns, the label in col and the field in col + 1, so a second pair on the same
// row starts at col + 2.
QLineEdit* Edit(plat::Dialog& d, QGridLayout* grid, int id, const char* label, int row, int col) {
  auto* edit = new QLineEdit;
  d.AddControl(id, edit);
  grid->addWidget(new QLabel(label), row, col);
  grid->addWidget(edit, row, col + 1);
  return edit;
}

}  // namespace

ForestPropDlg::ForestPropDlg(int, QWidget* parent) : plat::Dialog(parent, "Forest Properties") {
  auto* top = new QHBoxLayout;
  m_pPrev = AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); });
  m_pNumber = new QLineEdit;
  m_pNumber->setReadOnly(true);
  AddControl(idNumber, m_pNumber);
  m_pNext = AddCommandButton(idNext, "Next >>", [this] { OnNext(); });
  top->addWidget(m_pPrev);
  top->addWidget(m_pNumber);
  top->addWidget(m_pNext);
  Layout(*this)->addLayout(top);
  auto* titleRow = new QHBoxLayout;
  m_pTitle = new QLineEdit;
  AddControl(idTitle, m_pTitle);
  titleRow->addWidget(new QLabel("Title :"));
  titleRow->addWidget(m_pTitle);
  Layout(*this)->addLayout(titleRow);

  // The position in this list becomes the record's treeType, and UpdateEnabling relies on "Use
  // tree list" being number 3.
  m_Types = RadioGroup(*this, "Forest type", idFirstType,
                       {"Mixed woodland (default)", "Conifer (default)", "Deciduous (default)",
                        "Use tree list"},
                       [this] { OnTreeType(); });
  m_pTreeList = new QLineEdit;
  AddControl(idTreeList, m_pTreeList);
  Layout(*this)->addWidget(m_pTreeList);

  auto* grid = new QGridLayout;
  m_pHeight[0] = Edit(*this, grid, idHeightMin, "Minimum height :", 0, 0);
  m_pHeight[1] = Edit(*this, grid, idHeightMax, "Maximum height :", 0, 2);
  m_pAspect[0] = Edit(*this, grid, idAspectMin, "Minimum aspect ratio variation  (%) :", 1, 0);
  m_pAspect[1] = Edit(*this, grid, idAspectMax, "Maximum aspect ratio variation  (%) :", 1, 2);
  m_pDensity = Edit(*this, grid, idDensity, "Density per hectare (100m x 100m) :", 2, 0);
  Layout(*this)->addLayout(grid);

  m_DensityModes = RadioGroup(*this, "Density", idFirstDensityMode,
                              {"Individual trees at the density specified",
                               "Individual trees with density thinned towards the centre"},
                              {});
  m_Models = RadioGroup(*this, "Tree 3D Model", idFirstModel,
                        {"Billboard - displays trees as a single 2D image facing the viewer",
                         "X-Quads - tree formed from 2 orthogonal 2D images"},
                        {});
  // "Custom" must stay first: UpdateEnabling opens the colour fields for editing when button 0 is
  // checked.
  m_Presets = RadioGroup(*this, "Colour variation", idFirstPreset,
                         {"Custom", "No variation", "-16, +16", "-32, +32", "-64, +64"},
                         [this] { OnPreset(); });
  auto* colours = new QGridLayout;
  colours->addWidget(new QLabel("Minimum"), 0, 1);
  colours->addWidget(new QLabel("Maximum"), 0, 3);
  const char* channels[3] = {"Red  :", "Green  :", "Blue  :"};
  for (int c = 0; c < 3; ++c) {
    // Minimum and maximum alternate: red takes 0 and 1, green 2 and 3, blue 4 and 5, in both the
    // ids and m_pColour. DoDataExchange counts on the same order.
    m_pColour[2 * c] = Edit(*this, colours, idFirstColour + 2 * c, channels[c], c + 1, 0);
    m_pColour[2 * c + 1] = Edit(*this, colours, idFirstColour + 2 * c + 1, channels[c], c + 1, 2);
  }
  Layout(*this)->addLayout(colours);
  AddOkCancel();
}

ForestPropDlg::~ForestPropDlg() = default;

// Takes effect once; a later call, or one without a group, changes nothing. The dialog edits its
// own copies, so the forests of the group passed in stay as they are.
void ForestPropDlg::SetGroup(const qv::Group* group) {
  if (m_pGroup || !group) return;
  // The node part and the link to the object file, with copies of the forests only.
  m_pGroup = new qv::Group(*group);
  // The copied group may bring the original's children with it. They are taken out so that the
  // clones added below are the only ones here.
  if (m_pGroup->GetNumChildren()) m_pGroup->RemoveChildren(0, m_pGroup->GetNumChildren());
  // Children of other kinds are left out, so the numbers shown count forests, and the casts in
  // Load and Save can be static.
  for (size_t i = 0; i < group->GetNumChildren(); ++i)
    if (auto* f = dynamic_cast<const qv::Forest*>(group->GetChild(i)))
      m_pGroup->AddChild(static_cast<qv::Node*>(f->Clone()));
}

int32_t ForestPropDlg::CountForests() const {
  return m_pGroup ? static_cast<int32_t>(m_pGroup->GetNumChildren()) : 0;
}

bool ForestPropDlg::OnInitDialog() {
  const int32_t count = CountForests();
  // The dialog opens even so, with a blank record.
  if (count == 0) plat::MessageBox("There are no forests in the forest file.");
  if (m_nCurrent < 1 || m_nCurrent > count) m_nCurrent = 1;
  Load();
  return true;
}

void ForestPropDlg::Load() {
  const int32_t count = CountForests();
  // The empty case comes first because std::clamp needs its lower bound not to exceed the upper,
  // which 1 and 0 would break.
  if (count == 0) {
    m_nCurrent = 1;
    m_Record = qv3d::ForestRecord{};
  } else {
    m_nCurrent = std::clamp(m_nCurrent, 1, count);
    m_Record.Load(*static_cast<qv::Forest*>(m_pGroup->GetChild(m_nCurrent - 1)));
  }
  // The controls are filled before the enabling is worked out, since UpdateEnabling reads the
  // radio buttons and not the record.
  UpdateData(false);
  UpdateEnabling();
}

// False means a field failed its check, and nothing has been stored. With no forests there is
// nothing to store, and true lets OK close the dialog.
bool ForestPropDlg::Save() {
  if (!UpdateData(true)) return false;
  if (CountForests() == 0) {
    m_Record = qv3d::ForestRecord{};
    return true;
  }
  auto* f = static_cast<qv::Forest*>(m_pGroup->GetChild(m_nCurrent - 1));
  // The record goes to the forest the number still points to, so callers must save before they
  // change m_nCurrent.
  m_Record.Store(*f, m_nCurrent);
  return true;
}

void ForestPropDlg::UpdateEnabling() {
  // With three forests, number 1 has Next alone, number 2 both and number 3 Prev alone. With none,
  // m_nCurrent is 1 and the count 0, so both are off.
  m_pPrev->setEnabled(m_nCurrent > 1);
  m_pNext->setEnabled(m_nCurrent < CountForests());
  const bool list = m_Types[3]->isChecked();
  m_pTreeList->setEnabled(list);
  const bool custom = m_Presets[0]->isChecked();
  // Read-only rather than disabled, so the numbers of a preset can still be read.
  for (QLineEdit* e : m_pColour) e->setReadOnly(!custom);
}

void ForestPropDlg::DoDataExchange(plat::DataExchange* dx) {
  qv3d::ForestRecord& r = m_Record;
  // A local copy, so that reading the dialog back cannot move it to another forest.
  int32_t number = m_nCurrent;
  plat::DDX_Text(dx, m_pNumber, number);
  dx->PrepareCtrl(m_pTitle);
  plat::DDX_Text(dx, m_pTitle, r.title);
  plat::DDV_MaxChars(dx, r.title, kMaxText);
  // ExchangeRadio does not test for an earlier failure itself, so the test is made here, and again
  // below before the next radio groups.
  if (dx->Failed()) return;
  ExchangeRadio(dx, m_Types, r.treeType);
  dx->PrepareCtrl(m_pTreeList);
  plat::DDX_Text(dx, m_pTreeList, r.file);
  plat::DDV_MaxChars(dx, r.file, kMaxText);
  ExchangeDouble(dx, m_pHeight[0], r.heightMin, 1, 1000);
  ExchangeDouble(dx, m_pHeight[1], r.heightMax, 1, 1000);
  // A change in per cent, which may be negative: -99 to 500.
  ExchangeDouble(dx, m_pAspect[0], r.aspectMin, -99, 500);
  ExchangeDouble(dx, m_pAspect[1], r.aspectMax, -99, 500);
  ExchangeInt(dx, m_pDensity, r.density, 1, 2000);
  if (dx->Failed()) return;
  ExchangeRadio(dx, m_DensityModes, r.densityMode);
  ExchangeRadio(dx, m_Models, r.model);
  ExchangeRadio(dx, m_Presets, r.preset);
  for (int c = 0; c < 3; ++c) {
    ExchangeInt(dx, m_pColour[2 * c], r.colourMin[c], -64, 64);
    ExchangeInt(dx, m_pColour[2 * c + 1], r.colourMax[c], -64, 64);
  }
}

void ForestPropDlg::OnOK() {
  if (!Save()) return;
  EndDialog(plat::IdOk);
}

void ForestPropDlg::OnPrev() {
  // Saving comes before the number changes, or the fields would be stored in the neighbouring
  // forest. A failed check stays on the present one.
  if (!Save()) return;
  --m_nCurrent;
  Load();
}

void ForestPropDlg::OnNext() {
  if (!Save()) return;
  ++m_nCurrent;
  Load();
}

void ForestPropDlg::OnPreset() {
  // With no button checked the choice falls to 0, "Custom".
  int32_t chosen = 0;
  for (size_t i = 0; i < m_Presets.size(); ++i)
    if (m_Presets[i]->isChecked()) chosen = static_cast<int32_t>(i);
  // The other fields as typed, then the preset's six numbers.
  if (!UpdateData(true)) return;
  // Applied after the read, which would otherwise put the old colour numbers from the fields back
  // over the preset's.
  m_Record.ApplyPreset(chosen);
  UpdateData(false);
  UpdateEnabling();
}

void ForestPropDlg::OnTreeType() {
  // Reads the click into the record along with the other fields; the tree list field then opens or
  // closes to match.
  if (!UpdateData(true)) return;
  UpdateEnabling();
}

namespace {

// The nearest multiple of step, halves away from zero: 2.34567 with step 0.01 gives 235 steps, so
// 2.35.
double RoundTo(double value, double step) { return std::round(value / step) * step; }

}  // namespace

// The fields are kept in m_pEdits at their id less idPrev, and the rest of the class finds them
// the same way. The id of a new field must therefore fall within that array.
ViewpointPropDlg::ViewpointPropDlg(QWidget* parent)
    : plat::Dialog(parent, "Viewpoint Properties") {
  auto* top = new QHBoxLayout;
  m_pPrev = AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); });
  m_pNext = AddCommandButton(idNext, "Next >>", [this] { OnNext(); });
  top->addWidget(m_pPrev);
  top->addWidget(m_pNext);
  Layout(*this)->addLayout(top);
  auto* grid = new QGridLayout;
  const std::pair<int, const char*> edits[] = {
      {idNumber, "Number :"},         {idIdent, "Viewpoint ident :"},
      {idTitle, "Title :"},           {idEast, "East :"},
      {idNorth, "North :"},           {idHeight, "Height above ground :"},
      {idDirection, "Direction :"},   {idIncAngle, "Included angle  :"},
      {idPitch, "Pitch angle  :"},    {idTargetEast, "Target East :"},
      {idTargetNorth, "Target North :"}};
  int row = 0;
  for (const auto& [id, label] : edits) {
    m_pEdits[id - idPrev] = Edit(*this, grid, id, label, row++, 0);
  }
  // Number and ident are for display; Save stores neither of them in the viewpoint.
  m_pEdits[idNumber - idPrev]->setReadOnly(true);
  m_pEdits[idIdent - idPrev]->setReadOnly(true);
  Layout(*this)->addLayout(grid);
  auto* check = new QCheckBox("Use target for direction");
  AddControl(idUseTarget, check);
  m_pUseTarget = check;
  QObject::connect(check, &QCheckBox::clicked, GetWindow(), [this] { OnUseTarget(); });
  Layout(*this)->addWidget(check);
  AddOkCancel();
}

ViewpointPropDlg::~ViewpointPropDlg() = default;

int32_t ViewpointPropDlg::CountViewpoints() const {
  return m_pGroup ? static_cast<int32_t>(m_pGroup->GetNumChildren()) : 0;
}

bool ViewpointPropDlg::OnInitDialog() {
  // A starting number outside the group falls back to the first viewpoint.
  if (m_nCurrent < 1 || m_nCurrent > CountViewpoints()) m_nCurrent = 1;
  Load();
  return true;
}

void ViewpointPropDlg::Load() {
  const int32_t count = CountViewpoints();
  // A child that is not a viewpoint gives null, just as an empty group does, and is shown with the
  // defaults below. The count is tested first because std::clamp may not be called with an upper
  // bound of 0.
  auto* v = count ? dynamic_cast<qv::Viewpoint*>(
                        m_pGroup->GetChild(static_cast<size_t>(std::clamp(m_nCurrent, 1, count) - 1)))
                  : nullptr;
  if (!v) {
    m_strTitle.clear();
    m_nIdent = 0;
    m_dEast = m_dNorth = m_dDirection = m_dPitch = m_dTargetEast = m_dTargetNorth = 0;
    // Height and included angle must lie in the ranges DoDataExchange checks, which start at 1;
    // zeros here would keep OK from closing an empty dialog.
    m_dHeight = 2;
    m_dIncAngle = 40;
    m_bUseTarget = 0;
  } else {
    m_nCurrent = std::clamp(m_nCurrent, 1, count);
    m_strTitle = v->Title();
    m_nIdent = v->Ident();
    m_dEast = v->ToMetres(v->X());
    m_dNorth = v->ToMetres(v->Y());
    // Save stores what the fields show, so paging past a viewpoint is enough to round its height
    // and direction to 0.01 and its included angle and pitch to 0.001.
    m_dHeight = RoundTo(v->ToMetres(v->H()), 0.01);
    m_dDirection = RoundTo(v->Direction, 0.01);
    m_dIncAngle = RoundTo(v->IncAngle, 0.001);
    m_dPitch = RoundTo(v->Pitch, 0.001);
    m_dTargetEast = v->ToMetres(v->TargetEast);
    m_dTargetNorth = v->ToMetres(v->TargetNorth);
    m_bUseTarget = v->UseTarget ? 1 : 0;
  }
  UpdateData(false);
  UpdateEnabling();
}

bool ViewpointPropDlg::Save() {
  if (!UpdateData(true)) return false;
  const int32_t count = CountViewpoints();
  // The number is used without a clamp, as Load has already brought it into range.
  auto* v = count ? dynamic_cast<qv::Viewpoint*>(m_pGroup->GetChild(static_cast<size_t>(m_nCurrent - 1)))
                  : nullptr;
  // Nothing to store is no failure, so OK and paging go on.
  if (!v) return true;
  v->SetTitle(m_strTitle);
  // The dialog works in metres and the viewpoint in its own units, so positions, height and target
  // are converted here and back in Load. The angles are stored as they are.
  v->X() = v->ToUnits(m_dEast);
  v->Y() = v->ToUnits(m_dNorth);
  v->H() = v->ToUnits(m_dHeight);
  v->IncAngle = m_dIncAngle;
  v->Direction = m_dDirection;
  v->Pitch = m_dPitch;
  v->TargetEast = v->ToUnits(m_dTargetEast);
  v->TargetNorth = v->ToUnits(m_dTargetNorth);
  v->UseTarget = m_bUseTarget != 0;
  // Set on each save, whether or not a field was changed.
  v->Modified() = true;
  return true;
}

void ViewpointPropDlg::UpdateEnabling() {
  m_pPrev->setEnabled(m_nCurrent > 1);
  m_pNext->setEnabled(m_nCurrent < CountViewpoints());
  // A viewpoint is aimed either by its target or by a typed direction, so just the fields of the
  // method in use are open. The checkbox itself is read, so it must be up to date by now.
  const bool target = m_pUseTarget->isChecked();
  m_pEdits[idTargetEast - idPrev]->setEnabled(target);
  m_pEdits[idTargetNorth - idPrev]->setEnabled(target);
  m_pEdits[idDirection - idPrev]->setEnabled(!target);
}

void ViewpointPropDlg::DoDataExchange(plat::DataExchange* dx) {
  // Exchanged through a local, so the number field cannot change which viewpoint Save writes to.
  int32_t number = m_nCurrent;
  plat::DDX_Text(dx, m_pEdits[idNumber - idPrev], number);
  plat::DDX_Text(dx, m_pEdits[idIdent - idPrev], m_nIdent);
  dx->PrepareCtrl(m_pEdits[idTitle - idPrev]);
  plat::DDX_Text(dx, m_pEdits[idTitle - idPrev], m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, kMaxText);
  auto edit = [&](int id) { return m_pEdits[id - idPrev]; };
  ExchangeDouble(dx, edit(idEast), m_dEast, 0, 10000000);
  ExchangeDouble(dx, edit(idNorth), m_dNorth, 0, 10000000);
  ExchangeDouble(dx, edit(idHeight), m_dHeight, 1, 10000000);
  // Directions run from 0 to 360, with both ends accepted. Pitch below may go straight down to -90
  // but no higher than 80.
  ExchangeDouble(dx, edit(idDirection), m_dDirection, 0, 360);
  ExchangeDouble(dx, edit(idIncAngle), m_dIncAngle, 1, 170);
  ExchangeDouble(dx, edit(idPitch), m_dPitch, -90, 80);
  ExchangeDouble(dx, edit(idTargetEast), m_dTargetEast, 0, 10000000);
  ExchangeDouble(dx, edit(idTargetNorth), m_dTargetNorth, 0, 10000000);
  plat::DDX_Check(dx, m_pUseTarget, m_bUseTarget);
}

void ViewpointPropDlg::OnOK() {
  if (!Save()) return;
  EndDialog(plat::IdOk);
}

void ViewpointPropDlg::OnPrev() {
  // Stores under the old number first; Load then shows the viewpoint before it.
  if (!Save()) return;
  --m_nCurrent;
  Load();
}

void ViewpointPropDlg::OnNext() {
  if (!Save()) return;
  ++m_nCurrent;
  Load();
}

void ViewpointPropDlg::OnUseTarget() {
  // Reads the box and the coordinates as typed, so the heading is worked out from what is on the
  // screen.
  if (!UpdateData(true)) return;
  // Ticking the box replaces the direction with the heading to the target. Clearing it leaves that
  // heading in the field, now open for editing.
  if (m_bUseTarget)
    m_dDirection = qv3d::HeadingTowards(m_dEast, m_dNorth, m_dTargetEast, m_dTargetNorth);
  UpdateData(false);
  UpdateEnabling();
}

TreeGroupDlg::TreeGroupDlg(QWidget* parent)
    : plat::Dialog(parent, "Tree Group Manager"), m_pGroup(std::make_unique<TreeGroup>()) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idNew, "New tree group file", [this] { OnNew(); }));
  buttons->addWidget(AddCommandButton(idOpen, "Open tree group file", [this] { OnOpen(); }));
  buttons->addWidget(AddCommandButton(idSave, "Save tree group file", [this] { OnSave(); }));
  buttons->addWidget(
      AddCommandButton(idInfo, "Tree group file information", [this] { OnInfo(); }));
  Layout(*this)->addLayout(buttons);
  m_pPath = new QLineEdit;
  m_pPath->setReadOnly(true);
  AddControl(idPath, m_pPath);
  Layout(*this)->addWidget(m_pPath);
  Layout(*this)->addWidget(AddCommandButton(idSelect, "Select tree files", [this] { OnSelect(); }));
  m_pList = new CHorzListBox;
  AddControl(idList, m_pList);
  Layout(*this)->addWidget(m_pList);
  AddOkCancel();
}

TreeGroupDlg::~TreeGroupDlg() = default;

bool TreeGroupDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  Refresh();
  return true;
}

// Call after any change to the file name, the tree files or m_bModified, since the Save button and
// the list follow them only through here. Save needs both a loaded group and a change.
void TreeGroupDlg::Refresh() {
  m_pPath->setText(QString::fromStdString(m_strFileName));
  m_pList->ResetContent();
  for (const std::string& f : m_pGroup->Files) m_pList->AddString(f);
  GetDlgButton(idSave)->setEnabled(IsLoaded() && m_bModified);
  GetDlgButton(idInfo)->setEnabled(IsLoaded());
  GetDlgButton(idSelect)->setEnabled(IsLoaded());
}

void TreeGroupDlg::OnNew() {
  const std::string folder = GetGlobalVars().GetFolder("TreeData");
  plat::SetCurrentFolder(folder);
  qvdlg::CQVNewDialog dialog("", "Tree Group", "tgd", "[TREEGROUPDATA]", '*', false, false,
                             GetWindow());
  dialog.m_strLocation = folder;
  if (dialog.DoModal() == plat::IdOk && !dialog.m_strFileName.empty())
    NewFile(dialog.m_strFileName, dialog.m_strTitle, dialog.m_strInitialiseFrom);
}

void TreeGroupDlg::NewFile(const std::string& name, const std::string& title,
                           const std::string& initialiseFrom) {
  m_pGroup->Reset();
  m_pGroup->Files.clear();
  // An empty name means starting from nothing. If the file to start from cannot be opened, its
  // error is shown and the new file is not set up.
  if (!initialiseFrom.empty() && !m_pGroup->OnOpenDocument(initialiseFrom)) {
    plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    GetErrorList().ClearError();
    Refresh();
    return;
  }
  // The name comes without extension: oak becomes oak.tgd in the TreeData folder.
  m_strFileName = MakeFullPath(GetGlobalVars().GetFolder("TreeData"), name + ".tgd");
  const std::string keptTitle = title;
  m_pGroup->SetPath(m_strFileName);
  // Set after the initialising file has been opened, so the title the user gave stands.
  m_pGroup->Header.Title = keptTitle;
  // Nothing has been written yet. The flag turns Save on and makes Cancel ask.
  m_bModified = true;
  Refresh();
}

void TreeGroupDlg::OnOpen() {
  qvdlg::CIndexDialog dialog("[TREEGROUPDATA]", "Tree Group File (*.tgd)|*.tgd||",
                             "Tree Group File Selection", "Index of Tree Group files",
                             GetGlobalVars().GetFolder("TreeData"), CIndexFileList::kindText,
                             GetWindow());
  if (dialog.DoModal() == plat::IdOk) OpenFile(dialog.GetPathName());
  // The working folder returns to the project's whether or not a file was chosen.
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
}

void TreeGroupDlg::OpenFile(const std::string& path) {
  // Cleared first, so that an error found after the call comes from this file.
  GetErrorList().ClearError();
  if (!m_pGroup->OnOpenDocument(path)) {
    if (GetErrorList().GetError() != 0)
      plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    // A failed open leaves an empty group without a name, not the one shown before.
    m_strFileName.clear();
    m_pGroup->Reset();
    m_pGroup->Files.clear();
  } else {
    m_strFileName = path;
    // The file opened, so what the list holds is shown as information and the group is kept.
    if (GetErrorList().GetError() != 0)
      plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Information);
  }
  GetErrorList().ClearError();
  Refresh();
}

// True only when the file has been written. Declining to save an empty group gives false as well,
// which keeps the dialog open when OnCancel asked for the save.
bool TreeGroupDlg::OnSave() {
  if (m_pGroup->Files.empty() &&
      plat::MessageBox("There are no trees in the file.\n\nContinue to save?", {},
                       plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return false;
  GetErrorList().ClearError();
  const bool saved = m_pGroup->OnSaveDocument(m_strFileName);
  if (saved) {
    m_bModified = false;
  } else if (GetErrorList().GetError() != 0) {
    // The changes stay, and with them the Save button and Cancel's question.
    plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  GetErrorList().ClearError();
  Refresh();
  return saved;
}

void TreeGroupDlg::OnInfo() {
  qvdlg::CSumInfoDialog dialog(GetWindow());
  dialog.SetFilePath(m_strFileName);
  dialog.SetFromHeader(m_pGroup->Header);
  // The header is changed on OK alone; any other way out leaves both header and flag untouched.
  if (dialog.DoModal() != plat::IdOk) return;
  dialog.GetToHeader(m_pGroup->Header);
  m_bModified = true;
  Refresh();
}

void TreeGroupDlg::OnSelect() {
  const std::string folder = GetGlobalVars().GetFolder("TreeData");
  plat::SetCurrentFolder(folder);
  CDIBImage image;
  image.BuildFilterTable();
  // The file dialog works on this copy through m_pStrings, so the group stays as it was until the
  // result is accepted.
  std::vector<std::string> files = m_pGroup->Files;
  {
    qvdlg::CMFileDialog dialog(image.m_importFilter, folder, GetWindow());
    dialog.m_pStrings = &files;
    dialog.DoModal();
    // The lists are compared so that closing the dialog with the same files does not mark the
    // group as modified.
    if (dialog.m_bClosed && files != m_pGroup->Files) SetTreeFiles(files);
  }
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
}

void TreeGroupDlg::SetTreeFiles(const std::vector<std::string>& files) {
  m_pGroup->Files = files;
  m_bModified = true;
  Refresh();
}

// With changes pending, Cancel in the question returns to the dialog, Yes saves first, and No goes
// on to close and drops them.
void TreeGroupDlg::OnCancel() {
  UpdateData(true);
  if (m_bModified) {
    const plat::Answer answer = plat::MessageBox("Save changes to " + m_strFileName, {},
                                                 plat::Buttons::YesNoCancel, plat::Icon::None);
    if (answer == plat::IdCancel) return;
    // A save that fails keeps the dialog and the changes.
    if (answer == plat::IdYes && !OnSave()) return;
  }
  plat::Dialog::OnCancel();
}

QVObjectSaveDlg::QVObjectSaveDlg(const std::string& kinds, QWidget* parent)
    : plat::Dialog(parent, "Save Features"), m_strKinds(kinds) {
  // The labels are left blank here and set in OnInitDialog, which builds them from the kinds. The
  // three buttons must exist by then.
  m_Choices = RadioGroup(*this, "", idFirstChoice, {"", "", ""}, {});
  AddOkCancel();
}

QVObjectSaveDlg::~QVObjectSaveDlg() = default;

bool QVObjectSaveDlg::OnInitDialog() {
  GetWindow()->setWindowTitle(QString::fromStdString("Save " + m_strKinds));
  std::string lower = m_strKinds;
  // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
  // beyond ASCII.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // For "Forests" the first reads "Save forests in their defined files".
  const std::string texts[3] = {"Save " + lower + " in their defined files",
                                "Save all " + lower + " in a new single file",
                                "Do not save modified " + lower};
  for (int i = 0; i < 3; ++i) m_Choices[i]->setText(QString::fromStdString(texts[i]));
  return plat::Dialog::OnInitDialog();
}

void QVObjectSaveDlg::DoDataExchange(plat::DataExchange* dx) {
  // m_nChoice is 0 for the defined files, 1 for a new single file and 2 for not saving, in the
  // order of the labels above.
  plat::DDX_Radio(dx, m_Choices, m_nChoice);
}
