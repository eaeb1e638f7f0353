/*
 * Builds the dialogs that edit, choose and save the run's scene objects, viewpoints and tree
 * groups. The property dialogs step through records: Load fills the members and controls,
 * DoDataExchange moves and checks the values, and Save must succeed before a step or OK. Object
 * edits go into a cloned group, which PutEditedGroup swaps in for the file's group after OK.
 * GroupSelect lists the files of one kind, opens those editors on them and notes what has changed.
 * The helpers at the top carry the layout and exchange work that the dialogs share.
 */
#include "scene3d/ui/objectdialogs.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/indexdialog.h"
#include "foundation/ui/mfiledialog.h"
#include "foundation/ui/qvnewdialog.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/paths.h"
#include "platform/messagebox.h"
#include "scene3d/data/treegroup.h"
#include "scene3d/data/objectediting.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The limit for titles and object file names, set on the edits and checked again by DDV_MaxChars
// in the exchange.
constexpr int kMaxText = 260;

// Works on its own copy, so the caller's string keeps its case.
std::string Lower(std::string text) {
  MakeLower(text);
  return text;
}

// The cast is not checked at run time, so it holds only while the dialog window's top layout is a
// QVBoxLayout.
QVBoxLayout* Layout(plat::Dialog& d) { return static_cast<QVBoxLayout*>(d.GetWindow()->layout()); }

// A radio group in a box, each button registered from its first id; clicked, when set,
// runs on each click.
std::vector<QAbstractButton*> RadioGroup(plat::Dialog& d, const char* title, int firstId,
                                         std::initializer_list<const char*> texts,
                                         const std::function<void()>& clicked = {}) {
  auto* box = new QGroupBox(title);
  auto* inner = new QVBoxLayout(box);
  std::vector<QAbstractButton*> group;
  // Ids run on from firstId in the order of the texts: five texts take firstId to firstId + 4, so
  // those ids must be kept free of other controls.
  int id = firstId;
  for (const char* t : texts) {
    auto* radio = new QRadioButton(t);
    d.AddControl(id++, radio);
    inner->addWidget(radio);
    group.push_back(radio);
    // Qt sends clicked for the user's clicks but not for setChecked, so filling the buttons from
    // the data does not run the handler. With the window as context the connection ends when the
    // window does.
    if (clicked) QObject::connect(radio, &QRadioButton::clicked, d.GetWindow(), clicked);
  }
  Layout(d)->addWidget(box);
  return group;
}

// The exchange of a radio group that may show no choice: -1 clears every button.
void ExchangeRadio(plat::DataExchange* dx, const std::vector<QAbstractButton*>& group,
                   int32_t& value) {
  // This applies to showing only. On the way back DDX_Radio reads the buttons, whatever the value
  // was before.
  if (!dx->m_bSaveAndValidate && value < 0) {
    for (QAbstractButton* b : group) {
      // Qt does not let the checked button of an auto-exclusive group be unchecked, so that rule
      // is lifted while each one is cleared and then put back for the next click.
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
    return;
  }
  plat::DDX_Radio(dx, group, value);
}

// A failed exchange is a flag and not an exception, so the calls after it still run. The test at
// the start makes them do nothing, which keeps PrepareCtrl from moving on to a later field than
// the one that failed.
void ExchangeDouble(plat::DataExchange* dx, QLineEdit* edit, double& value, double lo, double hi) {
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

// Each field takes two grid columns, the label at col and the edit at col + 1, so fields side by
// side use col 0, 2 and 4.
QLineEdit* Edit(plat::Dialog& d, QGridLayout* grid, int id, const char* label, int row, int col) {
  auto* edit = new QLineEdit;
  d.AddControl(id, edit);
  grid->addWidget(new QLabel(label), row, col);
  grid->addWidget(edit, row, col + 1);
  return edit;
}

// A file chosen with the system open-file dialog into an edit: started in the folder,
// stored relative to relativeTo when that is set, as chosen otherwise. The project folder
// is made current again.
void ChooseObjectFile(plat::Dialog& d, int editId, const std::string& filter,
                      const std::string& folder, const std::string& relativeTo) {
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = folder;
  request.filter = filter;
  plat::SetCurrentFolder(folder);
  // A cancelled choice gives no value and leaves the edit's text as it was.
  if (const auto chosen = plat::ChooseFile(request))
    d.SetDlgItemText(editId, relativeTo.empty() ? *chosen : MakeRelativePath(relativeTo, *chosen));
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
}

std::string ImageFilter() {
  CDIBImage image;
  // The table has to be built before m_importFilter is read, as the filter text comes from it.
  image.BuildFilterTable();
  return image.m_importFilter;
}

// A file edit with its "Select" button in a row of the dialog.
QLineEdit* FileRow(plat::Dialog& d, int editId, int selectId, const char* label,
                   std::function<void()> select) {
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit;
  edit->setMaxLength(kMaxText);
  d.AddControl(editId, edit);
  row->addWidget(new QLabel(label));
  row->addWidget(edit);
  row->addWidget(d.AddCommandButton(selectId, "Select", std::move(select)));
  Layout(d)->addLayout(row);
  return edit;
}

// The cast is unchecked, so id must belong to a control registered as a QLineEdit, as those made
// by Edit and FileRow are.
QLineEdit* EditOf(plat::Dialog& d, int id) { return static_cast<QLineEdit*>(d.GetDlgItem(id)); }

// Three colour variation edits in a row from firstId.
void ColourRow(plat::Dialog& d, int firstId) {
  auto* grid = new QGridLayout;
  const char* channels[3] = {"Red  :", "Green  :", "Blue  :"};
  // Red takes columns 0 and 1, green 2 and 3, blue 4 and 5. The ids follow the same order, which
  // ExchangeColours relies on.
  for (int c = 0; c < 3; ++c) Edit(d, grid, firstId + c, channels[c], 0, 2 * c);
  Layout(d)->addLayout(grid);
}

void ExchangeColours(plat::DataExchange* dx, plat::Dialog& d, int firstId, int32_t colour[3]) {
  for (int c = 0; c < 3; ++c) ExchangeInt(dx, EditOf(d, firstId + c), colour[c], -64, 64);
}

// The name is exchanged as typed. Only its length is checked here, not whether such a file exists.
void ExchangeFile(plat::DataExchange* dx, plat::Dialog& d, int id, std::string& file) {
  if (dx->Failed()) return;
  dx->PrepareCtrl(d.GetDlgItem(id));
  plat::DDX_Text(dx, d.GetDlgItem(id), file);
  plat::DDV_MaxChars(dx, file, kMaxText);
}

// Runs one kind's dialog on a cloned group and swaps the clone in after OK. After any other ending
// it returns false and both groups are as they were.
template <class Dlg>
bool EditProperties(QWidget* parent, qv::Group& kindGroup, qv::Group& fileGroup,
                    int32_t current) {
  Dlg dialog(0, parent);
  // The group and the index go in before DoModal, because OnInitDialog counts the objects and
  // loads the current one.
  dialog.SetGroup(&fileGroup);
  dialog.m_nCurrent = current;
  if (dialog.DoModal() != plat::IdOk) return false;
  PutEditedGroup(kindGroup, fileGroup, *dialog.GetGroup());
  return true;
}

}  // namespace

// Lays out the header shared by the object kinds. The ids firstId to firstId + 3 are Prev, Next,
// number and title, so a derived dialog's ids must keep that order from its idPrev. Derived
// constructors run after this one, which puts their controls below the header.
ObjectPropDlg::ObjectPropDlg(QWidget* parent, const char* caption, const char* noObjects,
                             int firstId)
    : plat::Dialog(parent, caption), m_noObjects(noObjects) {
  auto* top = new QHBoxLayout;
  m_pPrev = AddCommandButton(firstId, "<< Prev", [this] { OnPrev(); });
  m_pNumber = new QLineEdit;
  m_pNumber->setReadOnly(true);
  AddControl(firstId + 2, m_pNumber);
  m_pNext = AddCommandButton(firstId + 1, "Next >>", [this] { OnNext(); });
  top->addWidget(m_pPrev);
  top->addWidget(m_pNumber);
  top->addWidget(m_pNext);
  Layout(*this)->addLayout(top);
  auto* titleRow = new QHBoxLayout;
  m_pTitle = new QLineEdit;
  m_pTitle->setMaxLength(kMaxText);
  AddControl(firstId + 3, m_pTitle);
  titleRow->addWidget(new QLabel("Title :"));
  titleRow->addWidget(m_pTitle);
  Layout(*this)->addLayout(titleRow);
}

ObjectPropDlg::~ObjectPropDlg() = default;

// Only the first group given is taken. A null one, or a call after that, changes nothing.
void ObjectPropDlg::SetGroup(const qv::Group* group) {
  if (m_pGroup || !group) return;
  // The copied group starts with the source's children, so these are taken out and clones of this
  // dialog's kind put in. Editing then works on the clones, and Cancel leaves the source's objects
  // untouched.
  m_pGroup = new qv::Group(*group);
  if (m_pGroup->GetNumChildren()) m_pGroup->RemoveChildren(0, m_pGroup->GetNumChildren());
  for (size_t i = 0; i < group->GetNumChildren(); ++i)
    if (const qv::Node* child = group->GetChild(i); child && IsOfKind(*child))
      m_pGroup->AddChild(static_cast<qv::Node*>(child->Clone()));
}

// Counts the clones, so zero stands both for no group and for a group without objects of this
// kind.
int32_t ObjectPropDlg::CountObjects() const {
  return m_pGroup ? static_cast<int32_t>(m_pGroup->GetNumChildren()) : 0;
}

// Needs a group and an m_nCurrent from 1 to CountObjects(), so callers test the count first.
// Object 1 is child 0.
qv::Node* ObjectPropDlg::Current() const {
  return m_pGroup->GetChild(static_cast<size_t>(m_nCurrent - 1));
}

bool ObjectPropDlg::OnInitDialog() {
  const int32_t count = CountObjects();
  if (count == 0) plat::MessageBox(m_noObjects);
  // An index outside the range goes to the first object and not to the nearest: both -1, which
  // GroupSelect passes, and 9 of 5 open at 1.
  if (m_nCurrent < 1 || m_nCurrent > count) m_nCurrent = 1;
  Load();
  return true;
}

// The order matters: LoadObject fills the record, UpdateData(false) shows it, and UpdateEnabling
// comes last because an override may read the buttons that were just set.
void ObjectPropDlg::Load() {
  const int32_t count = CountObjects();
  if (count == 0) {
    m_nCurrent = 1;
    LoadObject(nullptr);
  } else {
    m_nCurrent = std::clamp(m_nCurrent, 1, count);
    LoadObject(Current());
  }
  UpdateData(false);
  UpdateEnabling();
}

bool ObjectPropDlg::Save() {
  // Nothing to write into: the empty record is not checked (some of its values lie
  // outside the ranges, which would keep the dialog from closing).
  if (CountObjects() == 0) {
    // Puts the record back to its empty values, whatever a click on a preset or type had read into
    // it.
    LoadObject(nullptr);
    return true;
  }
  // A failed check returns before StoreObject, so the clone keeps its old values and the dialog
  // stays on this object.
  if (!UpdateData(true)) return false;
  StoreObject(*Current(), m_nCurrent);
  return true;
}

// Prev is off at the first object and Next at the last. OnPrev and OnNext rely on this and test no
// bounds themselves.
void ObjectPropDlg::UpdateEnabling() {
  m_pPrev->setEnabled(m_nCurrent > 1);
  m_pNext->setEnabled(m_nCurrent < CountObjects());
}

void ObjectPropDlg::ExchangeHeader(plat::DataExchange* dx, std::string& title) {
  // The number goes through a local, so reading the box back cannot change m_nCurrent.
  int32_t number = m_nCurrent;
  plat::DDX_Text(dx, m_pNumber, number);
  dx->PrepareCtrl(m_pTitle);
  plat::DDX_Text(dx, m_pTitle, title);
  plat::DDV_MaxChars(dx, title, kMaxText);
}

// Only the object on show still needs saving here, since Prev and Next stored the others as they
// were left.
void ObjectPropDlg::OnOK() {
  if (!Save()) return;
  EndDialog(plat::IdOk);
}

// Save has to come before the index changes, because it stores into the object at m_nCurrent. From
// 3 of 5 this stores object 3 and then loads object 2.
void ObjectPropDlg::OnPrev() {
  if (!Save()) return;
  --m_nCurrent;
  Load();
}

// As in OnPrev, a value that fails its check leaves both the index and the shown object as they
// are.
void ObjectPropDlg::OnNext() {
  if (!Save()) return;
  ++m_nCurrent;
  Load();
}

// Puts the edited copy in the file group's place under its kind. A caller that goes on working
// must look the group up again, since fileGroup is no longer the one in the run.
void PutEditedGroup(qv::Group& kindGroup, qv::Group& fileGroup, qv::Group& edited) {
  // The flag goes on the copy, because that is the group that stays.
  edited.Modified() = true;
  kindGroup.ReplaceChild(&fileGroup, &edited);
}

// Picks the dialog class by object type. False means that the user did not press OK or the type
// has no dialog, and in both cases nothing was replaced.
bool EditObjectProperties(int32_t type, QWidget* parent, qv::Group& kindGroup,
                          qv::Group& fileGroup, int32_t current) {
  switch (type) {
    case qv::kForestType: return EditProperties<ForestPropDlg>(parent, kindGroup, fileGroup, current);
    case qv::kTreeType: return EditProperties<TreePropDlg>(parent, kindGroup, fileGroup, current);
    case qv::kHedgeType: return EditProperties<HedgePropDlg>(parent, kindGroup, fileGroup, current);
    case qv::kModelType: return EditProperties<ModelPropDlg>(parent, kindGroup, fileGroup, current);
    default: return false;  // buildings have no property dialog
  }
}

ForestPropDlg::ForestPropDlg(int, QWidget* parent)
    : ObjectPropDlgOf(parent, "Forest Properties", "There are no forests in the forest file.",
                    idPrev) {
  // The position of a button in its group is the number the record keeps, so a new text belongs at
  // the end. UpdateEnabling also counts on the tree list being button 3 here and Custom being
  // button 0 of the presets.
  m_Types = RadioGroup(*this, "Forest type", idFirstType,
                       {"Mixed woodland (default)", "Conifer (default)", "Deciduous (default)",
                        "Use tree list"},
                       [this] { OnTreeType(); });
  auto* listRow = new QHBoxLayout;
  m_pTreeList = new QLineEdit;
  m_pTreeList->setMaxLength(kMaxText);
  AddControl(idTreeList, m_pTreeList);
  listRow->addWidget(m_pTreeList);
  m_pSelect = AddCommandButton(idSelect, "Select", [this] { OnSelect(); });
  listRow->addWidget(m_pSelect);
  Layout(*this)->addLayout(listRow);

  auto* grid = new QGridLayout;
  m_pHeight[0] = Edit(*this, grid, idHeightMin, "Minimum height :", 0, 0);
  m_pHeight[1] = Edit(*this, grid, idHeightMax, "Maximum height :", 0, 2);
  m_pAspect[0] = Edit(*this, grid, idAspectMin, "Minimum aspect ratio variation  (%) :", 1, 0);
  m_pAspect[1] = Edit(*this, grid, idAspectMax, "Maximum aspect ratio variation  (%) :", 1, 2);
  m_pDensity = Edit(*this, grid, idDensity, "Density per hectare (100m x 100m) :", 2, 0);
  Layout(*this)->addLayout(grid);

  m_DensityModes = RadioGroup(*this, "Density", idFirstDensityMode,
                              {"Individual trees at the density specified",
                               "Individual trees with density thinned towards the centre"});
  m_Models = RadioGroup(*this, "Tree 3D Model", idFirstModel,
                        {"Billboard - displays trees as a single 2D image facing the viewer",
                         "X-Quads - tree formed from 2 orthogonal 2D images"});
  m_Presets = RadioGroup(*this, "Colour variation", idFirstPreset,
                         {"Custom", "No variation", "-16, +16", "-32, +32", "-64, +64"},
                         [this] { OnPreset(); });
  auto* colours = new QGridLayout;
  colours->addWidget(new QLabel("Minimum"), 0, 1);
  colours->addWidget(new QLabel("Maximum"), 0, 3);
  const char* channels[3] = {"Red  :", "Green  :", "Blue  :"};
  for (int c = 0; c < 3; ++c) {
    // Minimum and maximum alternate in both the ids and m_pColour: green (c = 1) has its minimum
    // at index 2 and its maximum at index 3, in grid row 2. DoDataExchange uses the same sums.
    m_pColour[2 * c] = Edit(*this, colours, idFirstColour + 2 * c, channels[c], c + 1, 0);
    m_pColour[2 * c + 1] = Edit(*this, colours, idFirstColour + 2 * c + 1, channels[c], c + 1, 2);
  }
  Layout(*this)->addLayout(colours);
  AddOkCancel();
}

ForestPropDlg::~ForestPropDlg() = default;

void ForestPropDlg::UpdateEnabling() {
  ObjectPropDlg::UpdateEnabling();
  // The tree file belongs to the fourth type alone, so its edit and button are off for the other
  // three.
  const bool list = m_Types[3]->isChecked();
  m_pTreeList->setEnabled(list);
  m_pSelect->setEnabled(list);
  // Under a preset the colour edits can be read but not typed in. They are not disabled, and they
  // still take part in the exchange.
  const bool custom = m_Presets[0]->isChecked();
  for (QLineEdit* e : m_pColour) e->setReadOnly(!custom);
}

void ForestPropDlg::DoDataExchange(plat::DataExchange* dx) {
  qv3d::ForestRecord& r = m_Record;
  ExchangeHeader(dx, r.title);
  // ExchangeRadio does not test for an earlier failure as the number and file helpers do, so the
  // test is made before the radio groups are reached.
  if (dx->Failed()) return;
  ExchangeRadio(dx, m_Types, r.treeType);
  ExchangeFile(dx, *this, idTreeList, r.file);
  ExchangeDouble(dx, m_pHeight[0], r.heightMin, 1, 1000);
  ExchangeDouble(dx, m_pHeight[1], r.heightMax, 1, 1000);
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

void ForestPropDlg::OnPreset() {
  // With no button checked this stays 0, the Custom entry.
  int32_t chosen = 0;
  for (size_t i = 0; i < m_Presets.size(); ++i)
    if (m_Presets[i]->isChecked()) chosen = static_cast<int32_t>(i);
  // The other fields as typed, then the preset's six numbers.
  if (!UpdateData(true)) return;
  // The exchange above has just read the old colours into the record, so the preset must be
  // applied after it. The other way round the old numbers would overwrite the preset's.
  m_Record.ApplyPreset(chosen);
  UpdateData(false);
  UpdateEnabling();
}

// The exchange brings the new type into the record first, then the tree list controls are switched
// to match.
void ForestPropDlg::OnTreeType() {
  if (!UpdateData(true)) return;
  UpdateEnabling();
}

void ForestPropDlg::OnSelect() {
  const std::string treeData = GetGlobalVars().GetFolder("TreeData");
  // Without a TreeData folder the index is made for the Project folder instead.
  const std::string folder = treeData.empty() ? GetGlobalVars().GetFolder("Project") : treeData;
  plat::SetCurrentFolder(folder);
  {
    // The inner block ends the dialog before the Project folder is made current again.
    qvdlg::CIndexDialog dialog("[TREEGROUPDATA]", "Quorvane tree group data (*.tgd)|*.tgd||",
                               "Quorvane Tree Group Selection",
                               "Index of Quorvane tree group files", folder,
                               CIndexFileList::kindText, GetWindow());
    if (dialog.DoModal() == plat::IdOk) SelectTreeGroup(dialog.GetPathName());
  }
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
}

// Puts the path into the edit only, and the record gets it at the next exchange. With TreeData at
// /data/trees, the file /data/trees/oak.tgd is written as oak.tgd. Without a TreeData folder the
// path is kept as given.
void ForestPropDlg::SelectTreeGroup(const std::string& path) {
  const std::string treeData = GetGlobalVars().GetFolder("TreeData");
  m_pTreeList->setText(
      QString::fromStdString(treeData.empty() ? path : MakeRelativePath(treeData, path)));
}

TreePropDlg::TreePropDlg(int, QWidget* parent)
    : ObjectPropDlgOf(parent, "Tree Properties", "There are no trees in the tree file.", idPrev) {
  FileRow(*this, idFile, idSelect, "Tree File", [this] { OnSelect(); });
  auto* grid = new QGridLayout;
  Edit(*this, grid, idEast, "Easting :", 0, 0);
  Edit(*this, grid, idNorth, "Northing :", 0, 2);
  Edit(*this, grid, idHeight, "Height (m) :", 1, 0);
  Edit(*this, grid, idAspect, "Aspect ratio variation  (%) :", 1, 2);
  Layout(*this)->addLayout(grid);
  // Three ids from idFirstColour are used up here, and DoDataExchange reads them back in the same
  // order.
  ColourRow(*this, idFirstColour);
  m_Models = RadioGroup(*this, "Tree 3D Model (applies to all trees in the group)",
                        idFirstModel,
                        {"Billboard - displays trees as a single 2D image facing the viewer",
                         "X-Quads - tree formed from 2 orthogonal 2D images"});
  AddOkCancel();
}

TreePropDlg::~TreePropDlg() = default;

// Stores the shown tree, then gives every tree in the copy the chosen model, because that radio
// group applies to the whole group. Style is handed each tree's present value and returns the one
// to keep.
void TreePropDlg::StoreObject(qv::Node& object, int32_t ident) {
  m_Record.Store(static_cast<qv::Tree&>(object), ident);
  for (size_t i = 0; i < m_pGroup->GetNumChildren(); ++i) {
    // The cast holds because SetGroup took in only children that passed IsOfKind.
    auto* tree = static_cast<qv::Tree*>(m_pGroup->GetChild(i));
    tree->Style = m_Record.Style(tree->Style);
  }
}

void TreePropDlg::DoDataExchange(plat::DataExchange* dx) {
  qv3d::TreeRecord& r = m_Record;
  ExchangeHeader(dx, r.title);
  ExchangeFile(dx, *this, idFile, r.file);
  ExchangeDouble(dx, EditOf(*this, idEast), r.east, 0, 10000000);
  ExchangeDouble(dx, EditOf(*this, idNorth), r.north, 0, 10000000);
  ExchangeDouble(dx, EditOf(*this, idHeight), r.height, 1, 1000);
  ExchangeDouble(dx, EditOf(*this, idAspect), r.aspect, -99, 300);
  ExchangeColours(dx, *this, idFirstColour, r.colour);
  // Once a field has failed the radio group is left out, as ExchangeRadio would run regardless.
  if (dx->Failed()) return;
  ExchangeRadio(dx, m_Models, r.model);
}

void TreePropDlg::OnSelect() {
  const std::string treeData = GetGlobalVars().GetFolder("TreeData");
  // An empty TreeData has two effects: the chooser starts in Project, and the empty relativeTo
  // makes ChooseObjectFile keep the path as chosen.
  ChooseObjectFile(*this, idFile, ImageFilter(),
                   treeData.empty() ? GetGlobalVars().GetFolder("Project") : treeData, treeData);
}

HedgePropDlg::HedgePropDlg(int, QWidget* parent)
    : ObjectPropDlgOf(parent, "Hedge Properties", "There are no hedges in the hedge file.",
                    idPrev) {
  FileRow(*this, idFile, idSelect, "Hedge File", [this] { OnSelect(); });
  auto* grid = new QGridLayout;
  Edit(*this, grid, idHeight, "Height (m) :", 0, 0);
  Edit(*this, grid, idWidth, "Width (m) :", 1, 0);
  Edit(*this, grid, idPanelSize, "Panel size along hedge (m) :", 2, 0);
  Layout(*this)->addLayout(grid);
  ColourRow(*this, idFirstColour);
  AddOkCancel();
}

HedgePropDlg::~HedgePropDlg() = default;

void HedgePropDlg::DoDataExchange(plat::DataExchange* dx) {
  qv3d::HedgeRecord& r = m_Record;
  ExchangeHeader(dx, r.title);
  ExchangeFile(dx, *this, idFile, r.file);
  // The lower limits of 0.5, 0.5 and 1 keep a zero or negative height, width or panel size from
  // getting through the check.
  ExchangeDouble(dx, EditOf(*this, idHeight), r.height, 0.5, 1000);
  ExchangeDouble(dx, EditOf(*this, idWidth), r.width, 0.5, 1000);
  ExchangeDouble(dx, EditOf(*this, idPanelSize), r.panelSize, 1, 1000);
  ExchangeColours(dx, *this, idFirstColour, r.colour);
}

// Hedge pictures come from the same TreeData folder as tree pictures and are stored relative to it
// when it is set.
void HedgePropDlg::OnSelect() {
  const std::string treeData = GetGlobalVars().GetFolder("TreeData");
  ChooseObjectFile(*this, idFile, ImageFilter(), treeData, treeData);
}

ModelPropDlg::ModelPropDlg(int, QWidget* parent)
    : ObjectPropDlgOf(parent, "Model Properties", "There are no models in the model file.",
                    idPrev) {
  FileRow(*this, idFile, idSelect, "Model File", [this] { OnSelect(); });
  auto* grid = new QGridLayout;
  Edit(*this, grid, idEast, "Easting :", 0, 0);
  Edit(*this, grid, idNorth, "Northing :", 0, 2);
  Edit(*this, grid, idHeight, "Height above ground level (m) :", 1, 0);
  Layout(*this)->addLayout(grid);
  // The buttons stand in the order X, Y, Z, so upAxis 1 means that Y is up.
  m_UpAxes = RadioGroup(*this, "", idFirstUpAxis,
                        {"X-axis is the up axis", "Y-axis is the up axis",
                         "Z-axis is the up axis"});
  Layout(*this)->addWidget(
      new QLabel("The origin is in the model coordinates and will be placed at the location above."));
  auto* axes = new QGridLayout;
  const char* origins[3] = {"X-Origin :", "Y-Origin :", "Z-Origin :"};
  const char* scales[3] = {"X-Scale :", "Y-Scale :", "Z-Scale :"};
  // Each axis has one row with its origin on the left and its scale on the right: idFirstOrigin +
  // 1 and idFirstScale + 1 both belong to Y.
  for (int a = 0; a < 3; ++a) {
    Edit(*this, axes, idFirstOrigin + a, origins[a], a, 0);
    Edit(*this, axes, idFirstScale + a, scales[a], a, 2);
  }
  Layout(*this)->addLayout(axes);
  Layout(*this)->addWidget(new QLabel("The scaling is about the origin with the Z-axis up."));
  auto* rotation = new QGridLayout;
  Edit(*this, rotation, idRotation,
       "Rotation about the Z-up axis at the origin (degrees clockwise) :", 0, 0);
  Layout(*this)->addLayout(rotation);
  AddOkCancel();
}

ModelPropDlg::~ModelPropDlg() = default;

void ModelPropDlg::DoDataExchange(plat::DataExchange* dx) {
  qv3d::ModelRecord& r = m_Record;
  ExchangeHeader(dx, r.title);
  ExchangeFile(dx, *this, idFile, r.file);
  ExchangeDouble(dx, EditOf(*this, idEast), r.east, 0, 10000000);
  ExchangeDouble(dx, EditOf(*this, idNorth), r.north, 0, 10000000);
  ExchangeDouble(dx, EditOf(*this, idHeight), r.height, 0, 10000);
  if (dx->Failed()) return;
  ExchangeRadio(dx, m_UpAxes, r.upAxis);
  for (int a = 0; a < 3; ++a)
    ExchangeDouble(dx, EditOf(*this, idFirstOrigin + a), r.origin[a], -100000, 100000);
  // Scales start at 0.00001 and not at 0, so a checked scale can neither flatten the model nor
  // mirror it.
  for (int a = 0; a < 3; ++a)
    ExchangeDouble(dx, EditOf(*this, idFirstScale + a), r.scale[a], 0.00001, 100000);
  ExchangeDouble(dx, EditOf(*this, idRotation), r.rotation, 0, 360);
}

// ModelData, when set, decides only where the chooser opens. The path is made relative to Project
// in both cases.
void ModelPropDlg::OnSelect() {
  const std::string project = GetGlobalVars().GetFolder("Project");
  const std::string models = GetGlobalVars().GetFolder("ModelData");
  ChooseObjectFile(*this, idFile, "OSG file (*.osg)|*.osg|All files (*.*)|*.*||",
                   models.empty() ? project : models, project);
}

namespace {


// Rounds to the nearest multiple of step: 12.3456 with 0.01 is 1234.56 steps, which round to 1235
// and give 12.35. The step must not be zero.
double RoundTo(double value, double step) { return std::round(value / step) * step; }

}  // namespace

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
    // m_pEdits is indexed by the id's distance from idPrev, so these ids must stay close after
    // idPrev and within the array. The order on screen comes from the list above, not from the
    // ids.
    m_pEdits[id - idPrev] = Edit(*this, grid, id, label, row++, 0);
  }
  // These two are for show: the number follows m_nCurrent, and Save does not write the ident back.
  m_pEdits[idNumber - idPrev]->setReadOnly(true);
  m_pEdits[idIdent - idPrev]->setReadOnly(true);
  Layout(*this)->addLayout(grid);
  auto* check = new QCheckBox("Use target for direction");
  AddControl(idUseTarget, check);
  m_pUseTarget = check;
  // clicked is not sent when Load ticks the box from the data, so loading a viewpoint does not
  // recompute its direction.
  QObject::connect(check, &QCheckBox::clicked, GetWindow(), [this] { OnUseTarget(); });
  Layout(*this)->addWidget(check);
  AddOkCancel();
}

ViewpointPropDlg::~ViewpointPropDlg() = default;

int32_t ViewpointPropDlg::CountViewpoints() const {
  return m_pGroup ? static_cast<int32_t>(m_pGroup->GetNumChildren()) : 0;
}

bool ViewpointPropDlg::OnInitDialog() {
  // An empty group also ends at 1, and Load then shows the default values.
  if (m_nCurrent < 1 || m_nCurrent > CountViewpoints()) m_nCurrent = 1;
  Load();
  return true;
}

void ViewpointPropDlg::Load() {
  const int32_t count = CountViewpoints();
  // A child of another class gives null here, just as an empty group does, and both lead to the
  // defaults below.
  auto* v = count ? dynamic_cast<qv::Viewpoint*>(
                        m_pGroup->GetChild(static_cast<size_t>(std::clamp(m_nCurrent, 1, count) - 1)))
                  : nullptr;
  if (!v) {
    m_strTitle.clear();
    m_nIdent = 0;
    m_dEast = m_dNorth = m_dDirection = m_dPitch = m_dTargetEast = m_dTargetNorth = 0;
    // The height of 2 and the angle of 40 lie inside the ranges that DoDataExchange checks, so OK
    // can still close the dialog when there is no viewpoint. A 0 in either would be refused.
    m_dHeight = 2;
    m_dIncAngle = 40;
    m_bUseTarget = 0;
  } else {
    m_nCurrent = std::clamp(m_nCurrent, 1, count);
    m_strTitle = v->Title();
    m_nIdent = v->Ident();
    m_dEast = v->ToMetres(v->X());
    m_dNorth = v->ToMetres(v->Y());
    // Rounded for the edit: 1.999998 shows as 2. Save writes the rounded number back, so just
    // stepping past a viewpoint can change its last digits.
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
  auto* v = count ? dynamic_cast<qv::Viewpoint*>(m_pGroup->GetChild(static_cast<size_t>(m_nCurrent - 1)))
                  : nullptr;
  // With nothing to store this still counts as a success, so that OK is able to close the dialog.
  if (!v) return true;
  v->SetTitle(m_strTitle);
  // Positions and height go back through the viewpoint's ToUnits, the reverse of ToMetres in Load.
  // The three angles are stored as they are.
  v->X() = v->ToUnits(m_dEast);
  v->Y() = v->ToUnits(m_dNorth);
  v->H() = v->ToUnits(m_dHeight);
  v->IncAngle = m_dIncAngle;
  v->Direction = m_dDirection;
  v->Pitch = m_dPitch;
  v->TargetEast = v->ToUnits(m_dTargetEast);
  v->TargetNorth = v->ToUnits(m_dTargetNorth);
  v->UseTarget = m_bUseTarget != 0;
  // Set on each store, even when none of the values differ from before.
  v->Modified() = true;
  return true;
}

void ViewpointPropDlg::UpdateEnabling() {
  m_pPrev->setEnabled(m_nCurrent > 1);
  m_pNext->setEnabled(m_nCurrent < CountViewpoints());
  // Either the target or the direction can be typed, not both. The state is read from the box and
  // not from m_bUseTarget, so when the member changes UpdateData(false) has to run before this.
  const bool target = m_pUseTarget->isChecked();
  m_pEdits[idTargetEast - idPrev]->setEnabled(target);
  m_pEdits[idTargetNorth - idPrev]->setEnabled(target);
  m_pEdits[idDirection - idPrev]->setEnabled(!target);
}

void ViewpointPropDlg::DoDataExchange(plat::DataExchange* dx) {
  // A local, as in ObjectPropDlg::ExchangeHeader, so the exchange cannot move m_nCurrent.
  int32_t number = m_nCurrent;
  plat::DDX_Text(dx, m_pEdits[idNumber - idPrev], number);
  plat::DDX_Text(dx, m_pEdits[idIdent - idPrev], m_nIdent);
  dx->PrepareCtrl(m_pEdits[idTitle - idPrev]);
  plat::DDX_Text(dx, m_pEdits[idTitle - idPrev], m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, kMaxText);
  auto edit = [&](int id) { return m_pEdits[id - idPrev]; };
  // These calls do nothing once one has failed, so the first bad field in this order is the one
  // reported: a bad East hides a bad Pitch until it is put right.
  ExchangeDouble(dx, edit(idEast), m_dEast, 0, 10000000);
  ExchangeDouble(dx, edit(idNorth), m_dNorth, 0, 10000000);
  ExchangeDouble(dx, edit(idHeight), m_dHeight, 1, 10000000);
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

// What a step stores is in the group's viewpoint from then on, before the dialog has ended with
// OK.
void ViewpointPropDlg::OnPrev() {
  if (!Save()) return;
  --m_nCurrent;
  Load();
}

void ViewpointPropDlg::OnNext() {
  if (!Save()) return;
  ++m_nCurrent;
  Load();
}

// Reads, computes and shows, in that order. Without the first exchange the heading would come from
// the values before the latest typing, and without the second the direction edit would still show
// the old one.
void ViewpointPropDlg::OnUseTarget() {
  if (!UpdateData(true)) return;
  // Unticking the box keeps the last direction, which UpdateEnabling then opens for typing.
  if (m_bUseTarget)
    m_dDirection = qv3d::HeadingTowards(m_dEast, m_dNorth, m_dTargetEast, m_dTargetNorth);
  UpdateData(false);
  UpdateEnabling();
}

// One TreeGroup is made with the dialog, and New and Open refill it rather than put another in its
// place.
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

// Shows the state anew from the group, the file name and the modified flag, so a handler that
// changes one of them calls this at its end. Save needs a loaded file with changes, while the
// information and select buttons need just a loaded file.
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
  // An empty file name is treated like a cancelled dialog.
  if (dialog.DoModal() == plat::IdOk && !dialog.m_strFileName.empty())
    NewFile(dialog.m_strFileName, dialog.m_strTitle, dialog.m_strInitialiseFrom);
}

// Fills the group in memory, from initialiseFrom when one is given. No file is written here, which
// is why the group is marked modified: that makes Save available and Cancel ask.
void TreeGroupDlg::NewFile(const std::string& name, const std::string& title,
                           const std::string& initialiseFrom) {
  m_pGroup->Reset();
  // Files is cleared as well, so that trees of the group shown before cannot stay in the new one.
  m_pGroup->Files.clear();
  if (!initialiseFrom.empty() && !m_pGroup->OnOpenDocument(initialiseFrom)) {
    plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    GetErrorList().ClearError();
    Refresh();
    return;
  }
  // The name comes without its extension: oak becomes oak.tgd in the TreeData folder.
  m_strFileName = MakeFullPath(GetGlobalVars().GetFolder("TreeData"), name + ".tgd");
  const std::string keptTitle = title;
  // The path and title are set after the source file was read, so they replace what came with it.
  m_pGroup->SetPath(m_strFileName);
  m_pGroup->Header.Title = keptTitle;
  m_bModified = true;
  Refresh();
}

void TreeGroupDlg::OnOpen() {
  qvdlg::CIndexDialog dialog("[TREEGROUPDATA]", "Tree Group File (*.tgd)|*.tgd||",
                             "Tree Group File Selection", "Index of Tree Group files",
                             GetGlobalVars().GetFolder("TreeData"), CIndexFileList::kindText,
                             GetWindow());
  if (dialog.DoModal() == plat::IdOk) OpenFile(dialog.GetPathName());
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
}

void TreeGroupDlg::OpenFile(const std::string& path) {
  // Cleared first, so that the tests below see only what this open reports.
  GetErrorList().ClearError();
  if (!m_pGroup->OnOpenDocument(path)) {
    if (GetErrorList().GetError() != 0)
      plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    // After a failed open the name, the group and its file list are all emptied, so a half-read
    // group does not stay on show.
    m_strFileName.clear();
    m_pGroup->Reset();
    m_pGroup->Files.clear();
  } else {
    m_strFileName = path;
    // An open can succeed and still leave a message. It is shown as information and the file stays
    // open.
    if (GetErrorList().GetError() != 0)
      plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Information);
  }
  GetErrorList().ClearError();
  Refresh();
}

// Tells the caller whether the group was written. A No to the question about an empty list gives
// false too, and OnCancel then keeps the dialog open just as it does after a failed save.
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
  // The dialog works on its own values and the header takes them on OK alone. OK marks the group
  // as modified even when nothing was edited.
  if (dialog.DoModal() != plat::IdOk) return;
  dialog.GetToHeader(m_pGroup->Header);
  m_bModified = true;
  Refresh();
}

void TreeGroupDlg::OnSelect() {
  const std::string folder = GetGlobalVars().GetFolder("TreeData");
  plat::SetCurrentFolder(folder);
  // The file dialog edits this copy through m_pStrings. The group gets it only if m_bClosed is set
  // and the list really differs, so looking at the files without a change does not mark the group
  // modified.
  std::vector<std::string> files = m_pGroup->Files;
  {
    qvdlg::CMFileDialog dialog(ImageFilter(), folder, GetWindow());
    dialog.m_pStrings = &files;
    dialog.DoModal();
    if (dialog.m_bClosed && files != m_pGroup->Files) SetTreeFiles(files);
  }
  plat::SetCurrentFolder(GetGlobalVars().GetFolder("Project"));
}

void TreeGroupDlg::SetTreeFiles(const std::vector<std::string>& files) {
  m_pGroup->Files = files;
  m_bModified = true;
  Refresh();
}

void TreeGroupDlg::OnCancel() {
  UpdateData(true);
  // Yes saves and then closes, No closes and drops the changes, and Cancel goes back to the
  // dialog.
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
  // The texts are left empty here and filled in by OnInitDialog.
  m_Choices = RadioGroup(*this, "", idFirstChoice, {"", "", ""});
  AddOkCancel();
}

QVObjectSaveDlg::~QVObjectSaveDlg() = default;

bool QVObjectSaveDlg::OnInitDialog() {
  GetWindow()->setWindowTitle(QString::fromStdString("Save " + m_strKinds));
  const std::string lower = Lower(m_strKinds);
  // For Trees the first reads "Save trees in their defined files". The order fixes what m_nChoice
  // means: 0 for the defined files, 1 for one new file, 2 for not saving.
  const std::string texts[3] = {"Save " + lower + " in their defined files",
                                "Save all " + lower + " in a new single file",
                                "Do not save modified " + lower};
  for (int i = 0; i < 3; ++i) m_Choices[i]->setText(QString::fromStdString(texts[i]));
  return plat::Dialog::OnInitDialog();
}

void QVObjectSaveDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, m_Choices, m_nChoice);
}

namespace {

// The object kinds of the object file dialogs.
struct ObjectKind {
  const char* name;
  int32_t type;
  const char* folder;  // below the project
  const char* filter;
  const char* extension;
};

// KindNamed and KindOfType search this table for the file dialogs. A kind without a row gives
// null, and Browse or Add then does nothing.
constexpr ObjectKind kObjectKinds[] = {
    {"Forest", qv::kForestType, "Objects/Forests", "Forest File (*.qof)|*.qof||", "qof"},
    {"Tree", qv::kTreeType, "Objects/Trees", "Tree File (*.qot)|*.qot||", "qot"},
    {"Hedge", qv::kHedgeType, "Objects/Hedges", "Hedge File (*.qoh)|*.qoh||", "qoh"},
    {"Model", qv::kModelType, "Objects/Models", "Model File (*.qom)|*.qom||", "qom"},
};

// Case does not matter: tree finds the row named Tree.
const ObjectKind* KindNamed(const std::string& name) {
  for (const ObjectKind& k : kObjectKinds)
    if (StringsEqualNoCase(name, k.name)) return &k;
  return nullptr;
}

const ObjectKind* KindOfType(int32_t type) {
  for (const ObjectKind& k : kObjectKinds)
    if (k.type == type) return &k;
  return nullptr;
}

}  // namespace

QVObjectFileDlg::QVObjectFileDlg(const std::string& kind, QWidget* parent)
    : plat::Dialog(parent, "New " + kind), m_strKind(kind) {
  m_Choices = RadioGroup(*this, "", idFirstChoice, {"", ""}, [this] {
    // Read from the button and not through UpdateData(true), because that exchange fails and asks
    // for a file name while the name is still empty.
    m_nChoice = m_Choices[1]->isChecked() ? 1 : 0;
    UpdateEnabling();
  });
  auto* grid = new QGridLayout;
  Edit(*this, grid, idFileName, "File name :", 0, 0)->setReadOnly(true);
  grid->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  Edit(*this, grid, idTitle, "File title :", 1, 0)->setMaxLength(kMaxText);
  m_pCombo = new QComboBox;
  AddControl(idExisting, m_pCombo);
  grid->addWidget(m_pCombo, 2, 1);
  QObject::connect(m_pCombo, &QComboBox::currentIndexChanged, GetWindow(),
                   [this](int index) {
                     m_nExisting = index;
                     UpdateEnabling();
                   });
  Layout(*this)->addLayout(grid);
  AddOkCancel();
}

QVObjectFileDlg::~QVObjectFileDlg() = default;

bool QVObjectFileDlg::OnInitDialog() {
  GetWindow()->setWindowTitle(QString::fromStdString("New " + m_strKind));
  const std::string kind = Lower(m_strKind);
  m_Choices[0]->setText(QString::fromStdString("Create new " + kind + " file"));
  m_Choices[1]->setText(QString::fromStdString("Store with existing " + kind + " file"));
  const std::string project = GetGlobalVars().GetFolder("Project");
  m_FullPaths.clear();
  {
    // clear and the first addItem change the combo's current index. Without the blocker the
    // handler would set m_nExisting and the enabling from a half-filled list.
    const QSignalBlocker quiet(m_pCombo);
    m_pCombo->clear();
    if (m_pExisting)
      for (const std::string& path : *m_pExisting) {
        m_pCombo->addItem(QString::fromStdString(MakeRelativePath(project, path)));
        // The combo shows paths relative to the project, while the full paths are kept for
        // OnBrowse to compare with the chooser's answer.
        m_FullPaths.push_back(MakeFullPath(project, path));
      }
  }
  // -1 stands for a missing or empty list. It leaves the combo blank, and UpdateEnabling then
  // switches the second choice off.
  m_nExisting = m_pExisting && !m_pExisting->empty() ? 0 : -1;
  m_pCombo->setCurrentIndex(m_nExisting);
  // Without a list a new file is the one way to store, so the choice is hidden. A list that is
  // merely empty still shows it.
  for (QAbstractButton* b : m_Choices) b->setVisible(m_pExisting != nullptr);
  m_pCombo->setVisible(m_pExisting != nullptr);
  plat::Dialog::OnInitDialog();
  UpdateEnabling();
  return true;
}

void QVObjectFileDlg::UpdateEnabling() {
  // Choice 1 uses the combo and choice 0 the title, name and Browse button, so the fields of the
  // other choice are switched off.
  m_pCombo->setEnabled(m_nChoice == 1);
  for (int id : {idTitle, idFileName, idBrowse}) GetDlgItem(id)->setEnabled(m_nChoice == 0);
  m_Choices[1]->setEnabled(m_nExisting >= 0);
}

void QVObjectFileDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, m_Choices, m_nChoice);
  dx->PrepareCtrl(GetDlgItem(idTitle));
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, kMaxText);
  if (dx->Failed()) return;
  dx->PrepareCtrl(GetDlgItem(idFileName));
  plat::DDX_Text(dx, GetDlgItem(idFileName), m_strFileName);
  // The name is needed for a new file alone, and only when the values are read back. Filling the
  // controls with an empty name passes.
  if (dx->m_bSaveAndValidate && m_nChoice == 0 && m_strFileName.empty()) {
    plat::MessageBox("Please specify a file name");
    dx->Fail();
  }
}

void QVObjectFileDlg::OnBrowse() {
  const ObjectKind* kind = KindNamed(m_strKind);
  if (!kind) return;
  const std::string project = GetGlobalVars().GetFolder("Project");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = plat::JoinPath(project, kind->folder);
  request.filter = kind->filter;
  request.defaultExtension = kind->extension;
  // The file is to be created later, so it need not exist. If it does, the chooser asks before it
  // is accepted.
  request.mustExist = false;
  request.confirmOverwrite = true;
  plat::SetCurrentFolder(request.initialFolder);
  const auto chosen = plat::ChooseFile(request);
  // The project folder is current again however the choice ends.
  plat::SetCurrentFolder(project);
  if (!chosen) return;
  // A file in the existing list is refused even if the user agreed to overwrite it. Case is
  // ignored, so Oak.qot matches oak.qot in the same folder.
  for (const std::string& existing : m_FullPaths)
    if (StringsEqualNoCase(existing, *chosen)) {
      plat::MessageBox("The new file is in the existing file list and cannot be re-created.");
      return;
    }
  SetDlgItemText(idFileName, *chosen);
}

GroupSelect::GroupSelect(int32_t type, QvSceneData& run, QWidget* parent)
    : plat::Dialog(parent, "Group Selection"), m_nType(type), m_run(run) {
  switch (type) {
    case 1004: m_strKind = "Buiding"; break;
    case qv::kTreeType: m_strKind = "Tree"; break;
    case qv::kModelType: m_strKind = "Model"; break;
    case qv::kForestType: m_strKind = "Forest"; break;
    case qv::kHedgeType: m_strKind = "Hedge"; break;
    default: break;
  }
  auto* label = new QLabel;
  AddControl(idLabel, label);
  Layout(*this)->addWidget(label);
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  AddControl(idList, m_pList);
  Layout(*this)->addWidget(m_pList);
  // Follows the current item whether the mouse, the keys or a refill changed it, which keeps
  // m_nSelected and the buttons in step.
  QObject::connect(m_pList, &QTreeWidget::currentItemChanged, GetWindow(),
                   [this] { OnSelectionChanged(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(
      AddCommandButton(idEditGroup, "Edit File Group Properties", [this] { OnEditGroup(); }));
  buttons->addWidget(AddCommandButton(idEditInfo, "Edit File Information", [this] { OnEditInfo(); }));
  buttons->addWidget(AddCommandButton(idRemove, "Remove", [this] { OnRemove(); }));
  buttons->addWidget(AddCommandButton(idAdd, "Add", [this] { OnAdd(); }));
  Layout(*this)->addLayout(buttons);
  // The cancel button, so that it is known by the cancel id.
  Layout(*this)->addWidget(AddCommandButton(plat::IdCancel, "Close", [this] { OnCancel(); }));
  // The property editor and the information dialog are run through two std::function members, so
  // another action can be set in their place. The handlers skip an empty one.
  m_EditProperties = [this](qv::Group& kindGroup, qv::Group& fileGroup) {
    return EditObjectProperties(m_nType, GetWindow(), kindGroup, fileGroup, -1);
  };
  m_RunInfo = [](qvdlg::CSumInfoDialog& dialog) { return dialog.DoModal() == plat::IdOk; };
}

GroupSelect::~GroupSelect() = default;

bool GroupSelect::OnInitDialog() {
  GetWindow()->setWindowTitle(QString::fromStdString("Edit " + m_strKind + " File Properties"));
  static_cast<QLabel*>(GetDlgItem(idLabel))->setText("Select file name to edit :");
  m_pList->setColumnCount(2);
  m_pList->setHeaderLabels({"File name", "Title"});
  // ScreenScale is a percentage: 150 makes the columns 300 and 1050 wide instead of 200 and 700.
  // Zero or less counts as 100.
  const int32_t percent = GetGlobalVars().ScreenScale;
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  m_pList->setColumnWidth(0, static_cast<int>(std::lround(200 * scale)));
  m_pList->setColumnWidth(1, static_cast<int>(std::lround(700 * scale)));
  plat::Dialog::OnInitDialog();
  FillList();
  return true;
}

qv::Group* GroupSelect::KindGroup() const { return m_run.FindGroup(m_nType); }

// The list row serves as the file's index within its kind. The -1 of no selection gives null, so
// the handlers test the result before using it.
qv::Group* GroupSelect::FileGroup(int32_t row) const {
  return row >= 0 ? m_run.GetFileGroup(m_nType, static_cast<size_t>(row)) : nullptr;
}

// The header of the file's document has the first say. The group's own title is used when no such
// document is attached.
std::string GroupSelect::FileTitle(const qv::Group& file) const {
  if (auto* doc = dynamic_cast<QVObjectData*>(file.m_userData.get())) return doc->Header.Title;
  return file.Title();
}

// Has to run after a file is added or removed, because rows are indices into the kind group and
// would otherwise point at the wrong files. The selection is lost each time.
void GroupSelect::FillList() {
  m_pList->clear();
  const qv::Group* kind = KindGroup();
  m_nCount = kind ? static_cast<int32_t>(kind->GetNumChildren()) : 0;
  for (int32_t row = 0; row < m_nCount; ++row)
    if (const qv::Group* file = FileGroup(row))
      m_pList->addTopLevelItem(new QTreeWidgetItem(
          {QString::fromStdString(GetFileNamePart(file->File())),
           QString::fromStdString(FileTitle(*file))}));
  m_nSelected = -1;
  OnSelectionChanged();
}

void GroupSelect::OnSelectionChanged() {
  QTreeWidgetItem* item = m_pList->currentItem();
  // No current item gives -1, which switches off the three buttons that need a file.
  m_nSelected = item ? m_pList->indexOfTopLevelItem(item) : -1;
  for (int id : {idEditGroup, idEditInfo, idRemove}) GetDlgItem(id)->setEnabled(m_nSelected >= 0);
}

void GroupSelect::OnEditGroup() {
  UpdateData(true);
  qv::Group* kind = KindGroup();
  qv::Group* file = FileGroup(m_nSelected);
  if (!kind || !file || !m_EditProperties) return;
  // A successful edit puts another group in the file's place, so file must not be used after it.
  // The kept row finds the new group.
  const int32_t row = m_nSelected;
  if (!m_EditProperties(*kind, *file)) return;
  // The edited copy now stands for the file; the scene shows its objects after a rebuild.
  m_bFileListChanged = true;
  if (qv::Group* edited = FileGroup(row)) {
    // The title is held twice, and FileTitle reads the document's header first, so the header is
    // brought into line with the edited group.
    if (auto* doc = dynamic_cast<QVObjectData*>(edited->m_userData.get()))
      doc->Header.Title = edited->Title();
    if (QTreeWidgetItem* item = m_pList->topLevelItem(row))
      item->setText(1, QString::fromStdString(FileTitle(*edited)));
  }
}

void GroupSelect::OnEditInfo() {
  qv::Group* file = FileGroup(m_nSelected);
  if (!file) return;
  auto* doc = dynamic_cast<QVObjectData*>(file->m_userData.get());
  // Without a document the dialog starts from a default header, and the title entered still
  // reaches the group below.
  CDataHeader header;
  if (doc) header = doc->Header;
  qvdlg::CSumInfoDialog dialog(GetWindow());
  dialog.SetFilePath(MakeFullPath(GetGlobalVars().GetFolder("Project"), file->File()));
  dialog.SetFromHeader(header);
  if (!m_RunInfo || !m_RunInfo(dialog)) return;
  dialog.GetToHeader(header);
  if (doc) doc->Header = header;
  file->SetTitle(header.Title);
  if (QTreeWidgetItem* item = m_pList->topLevelItem(m_nSelected))
    item->setText(1, QString::fromStdString(header.Title));
  file->Modified() = true;
  // Kept apart from m_bFileListChanged, which is set when a file group is added, removed or
  // replaced.
  m_bFileDataModified = true;
}

void GroupSelect::OnRemove() {
  qv::Group* kind = KindGroup();
  qv::Group* file = FileGroup(m_nSelected);
  if (!kind || !file) return;
  if (plat::MessageBox("Remove " + GetFileNamePart(file->File()) + " from the list?\n\nTitle : " +
                           FileTitle(*file),
                       {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  // The message above had to be built first, as file may no longer exist after this call. The
  // group leaves the run, and nothing here deletes the file on disk.
  kind->RemoveChild(file);
  FillList();
  m_bFileListChanged = true;
}

void GroupSelect::OnAdd() {
  const ObjectKind* kind = KindOfType(m_nType);
  if (!kind) return;
  const std::string project = GetGlobalVars().GetFolder("Project");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = plat::JoinPath(project, kind->folder);
  request.filter = kind->filter;
  request.defaultExtension = kind->extension;
  plat::SetCurrentFolder(request.initialFolder);
  const auto chosen = plat::ChooseFile(request);
  if (chosen) {
    const std::string name = GetFileNamePart(*chosen);
    bool listed = false;
    // Files are compared by name alone, without folder or case: with Objects/Trees/Oak.qot listed,
    // an oak.qot from another folder is refused.
    for (int32_t row = 0; row < m_nCount; ++row)
      if (const qv::Group* file = FileGroup(row);
          file && StringsEqualNoCase(GetFileNamePart(file->File()), name))
        listed = true;
    if (listed) {
      plat::MessageBox("The file is in the existing file list and cannot be added.");
    } else if (!m_run.AddObjectFile(m_nType, MakeRelativePath(project, *chosen))) {
      plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
      GetErrorList().ClearError();
    } else {
      FillList();
      // FillList has brought m_nCount up to date, so the last row is taken as the new file.
      if (qv::Group* added = FileGroup(m_nCount - 1)) added->Modified() = true;
      m_bFileListChanged = true;
    }
  }
  // Reached after a cancelled, refused, failed or completed choice alike, as nothing returns early
  // once the folder has been changed.
  plat::SetCurrentFolder(project);
}
