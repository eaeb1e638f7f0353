/*
 * Builds and runs the Qt dialogs that list, add, edit and delete aviation lights. The list dialog
 * holds the lights and opens the others: one asks for the type and an optional light to start
 * from, the next edits the values, and that one in turn opens dialogs for light positions and for
 * the turbines that carry lights. A caller fills a sub-dialog's members or calls its Load method
 * before running it, and takes the result back only when it was accepted. Inside a dialog,
 * DoDataExchange moves values between controls and members, and small Enable or Update methods
 * grey out what does not apply.
 */
#include "photomontage/ui/sheet/avlightdlgs.h"

#include "foundation/globalvars.h"
#include "foundation/ui/colourbtn.h"
#include "photomontage/lights/avlightdefaults.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The cast is unchecked, so it relies on the dialog's window having a QVBoxLayout as its top
// layout.
QVBoxLayout* DialogLayout(plat::Dialog& d) { return static_cast<QVBoxLayout*>(d.GetWindow()->layout()); }

// Takes two grid cells: the label goes in col and the box in col + 1. A second pair on the same
// row therefore starts at col 2 and fills columns 2 and 3.
QLineEdit* Edit(plat::Dialog& d, int id, const char* label, QGridLayout* g, int row, int col = 0) {
  auto* e = new QLineEdit;
  d.AddControl(id, e);
  g->addWidget(new QLabel(label), row, col);
  g->addWidget(e, row, col + 1);
  return e;
}

// The group makes the choice exclusive. Radios that share a parent but belong to different groups
// do not switch each other off.
QRadioButton* Radio(plat::Dialog& d, int id, const char* text, QButtonGroup* group) {
  auto* r = new QRadioButton(text);
  d.AddControl(id, r);
  group->addButton(r);
  return r;
}

QCheckBox* Check(plat::Dialog& d, int id, const char* text) {
  auto* c = new QCheckBox(text);
  d.AddControl(id, c);
  return c;
}

// True only for Yes; any other way of leaving the box counts as a refusal.
bool Ask(const std::string& text) {
  return plat::MessageBox(text, "", plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

// The format must hold exactly one int conversion such as %d. Text longer than 127 characters is
// cut off, not overrun.
std::string Formatted(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// ---- New Aviation Light

CAvLightDlg::CAvLightDlg(QWidget* parent) : plat::Dialog(parent, "New Aviation Light") {
  auto* g = new QGridLayout;
  auto* types = new QButtonGroup(GetWindow());
  g->addWidget(Radio(*this, idNacelle, "Nacelle light", types), 0, 0);
  g->addWidget(Radio(*this, idTower, "Tower light", types), 1, 0);
  auto* init = Check(*this, idInit, "Initialise from light");
  g->addWidget(init, 2, 0);
  auto* number = new QLineEdit;
  AddControl(idNumber, number);
  g->addWidget(number, 2, 1);
  DialogLayout(*this)->addLayout(g);
  AddOkCancel();
  QObject::connect(init, &QCheckBox::toggled, GetWindow(), [this] { Enable(); });
}

// Enable runs after the base call, once the check box has its starting state. m_nLights must be
// set before the dialog is run, since it decides what can be used.
bool CAvLightDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  Enable();
  return true;
}

// With no lights there is nothing to start from, so both controls are greyed. The number box also
// needs the check box ticked.
void CAvLightDlg::Enable() {
  GetDlgItem(idInit)->setEnabled(m_nLights > 0);
  GetDlgItem(idNumber)->setEnabled(m_nLights > 0 && GetDlgButton(idInit)->isChecked());
}

void CAvLightDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idNacelle), GetDlgButton(idTower)}, m_nType);
  plat::DDX_Check(dx, GetDlgButton(idInit), m_bInit);
  plat::DDX_Text(dx, GetDlgItem(idNumber), m_nLight);
  plat::DDV_MinMaxInt(dx, m_nLight, 1, 10000);
}

// Light numbers count from 1. With three lights, 1 to 3 pass, while 4 gives the message and keeps
// the dialog open with the focus on the number. The check is skipped when the box is unticked or
// there are no lights.
void CAvLightDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_bInit && m_nLights > 0 && (m_nLight < 1 || m_nLight > m_nLights)) {
    plat::MessageBox(Formatted("Specify a light number between 1 and %d", m_nLights));
    GetDlgItem(idNumber)->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}

// ---- Turbines with Aviation Lights

CAvTurbSpecDlg::CAvTurbSpecDlg(QWidget* parent)
    : plat::Dialog(parent, "Turbines with Aviation Lights"), m_pLayout(new QListWidget), m_pChosen(new QListWidget) {
  auto* g = new QGridLayout;
  AddControl(idLayout, m_pLayout);
  AddControl(idChosen, m_pChosen);
  g->addWidget(new QLabel("Turbines IDs"), 0, 0);
  g->addWidget(new QLabel("Turbines With Lights"), 0, 2);
  g->addWidget(m_pLayout, 1, 0);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(AddCommandButton(idAdd, "Add >>", [this] { OnAdd(); }));
  buttons->addWidget(AddCommandButton(idAddAll, "Add All >>", [this] { OnAddAll(); }));
  buttons->addWidget(AddCommandButton(idDelete, "Delete", [this] { OnDelete(); }));
  buttons->addWidget(AddCommandButton(idDeleteAll, "Delete All", [this] { OnDeleteAll(); }));
  buttons->addStretch(1);
  g->addLayout(buttons, 1, 1);
  g->addWidget(m_pChosen, 1, 2);
  DialogLayout(*this)->addLayout(g);
  AddOkCancel();
  QObject::connect(m_pLayout, &QListWidget::currentRowChanged, GetWindow(), [this] { Enable(); });
  QObject::connect(m_pChosen, &QListWidget::currentRowChanged, GetWindow(), [this] { Enable(); });
}

// Sorts the IDs and writes them back before filling the list box, so that row n shows
// m_LayoutIDs[n]. OnAdd turns the current row straight into an index and depends on this order.
bool CAvTurbSpecDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  std::vector<int32_t> sorted = m_LayoutIDs;
  std::sort(sorted.begin(), sorted.end());
  m_LayoutIDs = sorted;
  m_pLayout->clear();
  for (int32_t id : m_LayoutIDs) m_pLayout->addItem(QString::number(id));
  // Row -1 means no selection, which leaves Add greyed until the user picks a turbine.
  m_pLayout->setCurrentRow(-1);
  FillChosen();
  return true;
}

// Rebuilds the right-hand list from m_List, so that its rows match the vector's indexes again.
// Call it after any change to m_List; OnDelete erases by row number. The selection is dropped, so
// Delete is greyed until another row is picked.
void CAvTurbSpecDlg::FillChosen() {
  m_pChosen->clear();
  for (int32_t id : m_List) m_pChosen->addItem(QString::number(id));
  m_pChosen->setCurrentRow(-1);
  Enable();
}

void CAvTurbSpecDlg::Enable() {
  GetDlgItem(idAdd)->setEnabled(m_pLayout->currentRow() >= 0);
  GetDlgItem(idDelete)->setEnabled(m_pChosen->currentRow() >= 0);
}

// The row is checked again here because it is used as an index, and -1 would become a huge size_t.
void CAvTurbSpecDlg::OnAdd() {
  const int row = m_pLayout->currentRow();
  if (row < 0 || row >= static_cast<int>(m_LayoutIDs.size())) return;
  InsertAvTurbine(m_List, m_LayoutIDs[static_cast<size_t>(row)]);
  FillChosen();
}

// Replaces the chosen list with the whole layout rather than merging into it.
void CAvTurbSpecDlg::OnAddAll() {
  m_List = m_LayoutIDs;
  FillChosen();
}

void CAvTurbSpecDlg::OnDelete() {
  const int row = m_pChosen->currentRow();
  if (row < 0 || row >= static_cast<int>(m_List.size())) return;
  m_List.erase(m_List.begin() + row);
  FillChosen();
}

void CAvTurbSpecDlg::OnDeleteAll() {
  m_List.clear();
  FillChosen();
}

// Nothing has to be read from the controls, as the button handlers keep m_List up to date. An
// empty list is accepted.
void CAvTurbSpecDlg::OnOK() { EndDialog(plat::IdOk); }

// ---- Aviation Light Location

CAvLocationDlg::CAvLocationDlg(QWidget* parent) : plat::Dialog(parent, "Aviation Light Location") {
  auto* g = new QGridLayout;
  auto* label = new QLabel("Number of nacelle lights : ");
  AddControl(idCountLabel, label);
  g->addWidget(label, 0, 0);
  auto* count = new QLineEdit;
  AddControl(idCount, count);
  g->addWidget(count, 0, 1);
  auto* spin = new QSpinBox;
  // The upper limit is the same one that OnCountChanged and DoDataExchange apply to the text box.
  spin->setRange(0, CAviationLight::kMaxPositions);
  AddControl(idSpin, spin);
  g->addWidget(spin, 0, 2);
  Edit(*this, idCurrent, "Light number :", g, 1);
  static_cast<QLineEdit*>(GetDlgItem(idCurrent))->setReadOnly(true);
  auto* paging = new QHBoxLayout;
  paging->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }));
  paging->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }));
  g->addLayout(paging, 1, 2);
  auto* refs = new QButtonGroup(GetWindow());
  g->addWidget(Radio(*this, idAboveHub, "Above hub height", refs), 2, 0);
  g->addWidget(Radio(*this, idAboveGround, "Above ground level", refs), 2, 1);
  Edit(*this, idHeight, "Height (m) :", g, 3);
  Edit(*this, idX, "X (m) :", g, 4);
  Edit(*this, idY, "Y (m) :", g, 5);
  DialogLayout(*this)->addLayout(g);
  AddOkCancel();
  QObject::connect(spin, &QSpinBox::valueChanged, GetWindow(), [this](int v) {
    // Writing only when the text differs ends the round trip between the two boxes. If the user
    // types "03", the spin box becomes 3, the text is rewritten as "3", and the next pass finds
    // both equal and stops.
    if (GetDlgItemText(idCount) != std::to_string(v)) SetDlgItemText(idCount, std::to_string(v));
  });
  QObject::connect(count, &QLineEdit::textChanged, GetWindow(), [this] { OnCountChanged(); });
}

// Must be called before the dialog is run, as OnInitDialog takes the count and type from
// m_Positions.
void CAvLocationDlg::LoadPositions(int32_t number, int32_t type, const CAvLightSpecValues& v) {
  m_Positions.Load(number, type, v);
}

// The count and current number are settled before the base call and the controls are filled
// afterwards. m_bInitialised is set late so that text changes made while filling do not pass
// through OnCountChanged.
bool CAvLocationDlg::OnInitDialog() {
  m_Positions.count = std::max(m_Positions.count, 0);
  SetDlgItemText(idCountLabel, m_Positions.type == 1 ? "Number of tower lights : " : "Number of nacelle lights : ");
  // m_nCurrent counts from 1, and 0 means there is no light to show.
  m_nCurrent = m_Positions.count > 0 ? 1 : 0;
  plat::Dialog::OnInitDialog();
  static_cast<QSpinBox*>(GetDlgItem(idSpin))->setValue(m_Positions.count);
  m_bInitialised = true;
  Enable();
  return true;
}

// Loading shows the count and the current light. Saving stores only the light on display, so the
// handlers that move to another light must save first.
void CAvLocationDlg::DoDataExchange(plat::DataExchange* dx) {
  CAvLightPositions& p = m_Positions;
  if (!dx->m_bSaveAndValidate) {
    SetDlgItemText(idCount, std::to_string(p.count));
    ShowCurrent();
    return;
  }
  // Read into a local for its range check only; OnCountChanged is what stores the count in
  // m_Positions.
  int32_t count = p.count;
  plat::DDX_Text(dx, GetDlgItem(idCount), count);
  plat::DDV_MinMaxInt(dx, count, 0, CAviationLight::kMaxPositions);
  // Without a current light, m_nCurrent - 1 would wrap to a huge size_t index. The count has
  // already been checked by this point.
  if (m_nCurrent < 1) return;
  const size_t k = static_cast<size_t>(m_nCurrent - 1);
  // The fields go through locals so that a value out of range, such as a height of 1200 m against
  // the limit of 1000, leaves the stored position as it was.
  int32_t ref = p.heightRef[k];
  double h = p.height[k], x = p.x[k], y = p.y[k];
  plat::DDX_Radio(dx, {GetDlgButton(idAboveHub), GetDlgButton(idAboveGround)}, ref);
  plat::DDX_Text(dx, GetDlgItem(idHeight), h);
  plat::DDV_MinMaxDouble(dx, h, -10.0, 1000.0);
  plat::DDX_Text(dx, GetDlgItem(idX), x);
  plat::DDV_MinMaxDouble(dx, x, -1000.0, 1000.0);
  plat::DDX_Text(dx, GetDlgItem(idY), y);
  plat::DDV_MinMaxDouble(dx, y, -1000.0, 1000.0);
  if (dx->Failed()) return;
  p.heightRef[k] = ref;
  p.height[k] = h;
  p.x[k] = x;
  p.y[k] = y;
}

// Overwrites the boxes with the stored values of the current light, so unsaved typing in them is
// lost. It also corrects m_nCurrent: 0 when there are no lights, otherwise held between 1 and the
// count.
void CAvLocationDlg::ShowCurrent() {
  CAvLightPositions& p = m_Positions;
  int32_t ref = 0;
  double h = 0.0, x = 0.0, y = 0.0;
  if (p.count <= 0) {
    m_nCurrent = 0;
    // With no lights the boxes show the default reference and height for the type, with X and Y at
    // 0. Enable greys them, and nothing is stored from them.
    CAviationLight::DefaultPosition(p.type == 1 ? CAviationLight::kTower : CAviationLight::kNacelle, &ref, &h);
  } else {
    m_nCurrent = std::clamp(m_nCurrent, 1, p.count);
    const size_t k = static_cast<size_t>(m_nCurrent - 1);
    ref = p.heightRef[k], h = p.height[k], x = p.x[k], y = p.y[k];
  }
  SetDlgItemText(idCurrent, std::to_string(m_nCurrent));
  GetDlgButton(ref == 1 ? idAboveGround : idAboveHub)->setChecked(true);
  // One decimal is shown, so 2.34 appears as 2.3.
  auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return std::string(text);
  };
  SetDlgItemText(idHeight, number(h));
  SetDlgItemText(idX, number(x));
  SetDlgItemText(idY, number(y));
}

// Prev stops at light 1 and Next at the last one. With a count of 0, m_nCurrent is 0 as well, so
// both are greyed along with the position boxes.
void CAvLocationDlg::Enable() {
  const int32_t n = m_Positions.count;
  GetDlgItem(idPrev)->setEnabled(m_nCurrent > 1);
  GetDlgItem(idNext)->setEnabled(m_nCurrent < n);
  for (int id : {idAboveHub, idAboveGround, idHeight, idX, idY}) GetDlgItem(id)->setEnabled(n > 0);
}

// Runs on each change to the count text, including those made by the spin box. Empty text, text
// that does not start with a number and values out of range are ignored, which leaves the last
// good count in place while the user is still typing.
void CAvLocationDlg::OnCountChanged() {
  if (!m_bInitialised) return;
  const std::string text = GetDlgItemText(idCount);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || n < 0 || n > CAviationLight::kMaxPositions) return;
  m_Positions.count = static_cast<int32_t>(n);
  // The current number drops to the new count, showing each position passed.
  while (m_nCurrent > m_Positions.count && m_nCurrent > 1) {
    --m_nCurrent;
    ShowCurrent();
  }
  // Going from no lights to some makes the first one current.
  if (m_nCurrent == 0 && m_Positions.count > 0) m_nCurrent = 1;
  ShowCurrent();
  // Brings the spin box into line after typing. The test avoids a needless call when the change
  // came from the spin box itself.
  if (auto* spin = static_cast<QSpinBox*>(GetDlgItem(idSpin)); spin->value() != n) spin->setValue(static_cast<int>(n));
  Enable();
}

// Saves the light on display before moving. If a value is refused, the dialog stays on that light
// so the entry can be corrected.
void CAvLocationDlg::OnPrev() {
  if (!UpdateData(true)) return;
  m_nCurrent = std::max(m_nCurrent - 1, 1);
  ShowCurrent();
  Enable();
}

// Saves first, as OnPrev does, then stops at the last light.
void CAvLocationDlg::OnNext() {
  if (!UpdateData(true)) return;
  m_nCurrent = std::min(m_nCurrent + 1, m_Positions.count);
  ShowCurrent();
  Enable();
}

// A count of 0 passes the range check in DoDataExchange, so it is refused separately here.
void CAvLocationDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_Positions.count <= 0) {
    plat::MessageBox("At least one light must be specified");
    return;
  }
  m_Positions.DefaultFrom(m_Positions.count);
  EndDialog(plat::IdOk);
}

// ---- Aviation Light Specification

namespace {

// Controls that are greyed when the light has no positions. The type radios and the location
// button are left out, so the user can still pick a type and add positions. The pattern, random
// and turbine selection controls depend on a further choice, so UpdateControls handles them
// itself.
const int kValueControls[] = {CAvLightSpecDlg::idLight,    CAvLightSpecDlg::idAll,      CAvLightSpecDlg::idSelected,
                              CAvLightSpecDlg::idModel,    CAvLightSpecDlg::idEdgeModel, CAvLightSpecDlg::idSize,
                              CAvLightSpecDlg::idSizeAt,   CAvLightSpecDlg::idGrad,     CAvLightSpecDlg::idCore,
                              CAvLightSpecDlg::idColour,   CAvLightSpecDlg::idMinPixel, CAvLightSpecDlg::idLinear,
                              CAvLightSpecDlg::idSquare,   CAvLightSpecDlg::idRange,    CAvLightSpecDlg::idMinLight,
                              CAvLightSpecDlg::idConstant, CAvLightSpecDlg::idFlashing};

}  // namespace

// Lays out the controls and connects the handlers. The attenuation boxes and the radios use
// signals that only the user's own actions raise, so filling the dialog from m_v does not run
// their handlers.
CAvLightSpecDlg::CAvLightSpecDlg(QWidget* parent)
    : plat::Dialog(parent, "Aviation Light Specification"), m_pColour(new CColourBtn) {
  auto* g = new QGridLayout;
  auto* types = new QButtonGroup(GetWindow());
  g->addWidget(Radio(*this, idNacelle, "Nacelle light", types), 0, 0);
  g->addWidget(Radio(*this, idTower, "Tower light", types), 0, 1);
  g->addWidget(AddCommandButton(idLocation, "Specify the number and location of lights of this type",
                                [this] { OnLocation(); }), 0, 2, 1, 2);
  g->addWidget(Check(*this, idLight, "Lights on"), 1, 0);
  // A second group keeps the turbine choice apart from the light type; in one group, picking
  // "Selected turbines" would clear the type.
  auto* modes = new QButtonGroup(GetWindow());
  g->addWidget(Radio(*this, idAll, "All turbines in wind farm", modes), 1, 1);
  g->addWidget(Radio(*this, idSelected, "Selected turbines", modes), 1, 2);
  g->addWidget(AddCommandButton(idSelectTurbines, "Select Turbines", [this] { OnSelectTurbines(); }), 1, 3);
  auto* model = new QComboBox;
  model->addItems({"Linear variation of size in metres", "Linear variation of size in pixels",
                   "Sin / linear variation of size in metres"});
  AddControl(idModel, model);
  g->addWidget(model, 2, 0, 1, 2);
  auto* edge = new QComboBox;
  edge->addItems({"Linear", "Quadratic", "Double Quadratic"});
  AddControl(idEdgeModel, edge);
  g->addWidget(edge, 2, 2);
  auto* edgeText = new QLabel("Edge model is linear from the core.");
  AddControl(idEdgeText, edgeText);
  g->addWidget(edgeText, 2, 3);
  Edit(*this, idSize, "Light size (cm): ", g, 3);
  Edit(*this, idSizeAt, "at (m): ", g, 3, 2);
  auto* gradLabel = new QLabel("Size gradient (% change of metres / 10km): ");
  AddControl(idGradLabel, gradLabel);
  g->addWidget(gradLabel, 4, 0);
  auto* grad = new QLineEdit;
  AddControl(idGrad, grad);
  g->addWidget(grad, 4, 1);
  Edit(*this, idCore, "Core size (%):", g, 4, 2);
  Edit(*this, idMinPixel, "Minimum number of pixels to use for light:", g, 5);
  g->addWidget(new QLabel("Light colour:"), 5, 2);
  AddControl(idColour, m_pColour);
  g->addWidget(m_pColour, 5, 3);
  auto* linear = Edit(*this, idLinear, "Inverse linear (%): ", g, 6);
  auto* square = Edit(*this, idSquare, "Inverse square (%): ", g, 6, 2);
  Edit(*this, idRange, "Range (m):", g, 7);
  Edit(*this, idMinLight, "Intensity at range (%):", g, 7, 2);
  Edit(*this, idConstant, "Constant C : ", g, 8);
  auto* flashing = Check(*this, idFlashing, "Light is flashing with pattern");
  g->addWidget(flashing, 9, 0);
  auto* pattern = new QLineEdit;
  AddControl(idPattern, pattern);
  g->addWidget(pattern, 9, 1, 1, 3);
  g->addWidget(new QLabel("Pattern is up to 5 pairs of numbers representing on / off in 0.01 secs"), 10, 0, 1, 4);
  g->addWidget(Check(*this, idRandom, "Turbine lights are random (not synchronised)"), 11, 0, 1, 2);
  auto* defaults = new QHBoxLayout;
  defaults->addWidget(AddCommandButton(idBuiltIn, "Set to Quorvane Defaults", [this] { OnBuiltInDefaults(); }));
  defaults->addWidget(AddCommandButton(idSaved, "Set to Saved Nacelle Defaults", [this] { OnSavedDefaults(); }));
  defaults->addWidget(AddCommandButton(idSave, "Save as Nacelle Defaults", [this] { OnSaveDefaults(); }));
  DialogLayout(*this)->addLayout(g);
  DialogLayout(*this)->addLayout(defaults);
  AddOkCancel();
  for (int id : {idNacelle, idTower})
    QObject::connect(GetDlgButton(id), &QAbstractButton::clicked, GetWindow(), [this] { OnType(); });
  QObject::connect(flashing, &QCheckBox::clicked, GetWindow(), [this] { OnFlashing(); });
  QObject::connect(GetDlgButton(idAll), &QAbstractButton::clicked, GetWindow(), [this] { OnAllTurbines(); });
  QObject::connect(GetDlgButton(idSelected), &QAbstractButton::clicked, GetWindow(), [this] { OnSelectedTurbines(); });
  QObject::connect(model, &QComboBox::currentIndexChanged, GetWindow(), [this] { OnModel(); });
  QObject::connect(linear, &QLineEdit::textEdited, GetWindow(), [this] { OnAttenuation(true); });
  QObject::connect(square, &QLineEdit::textEdited, GetWindow(), [this] { OnAttenuation(false); });
  // OnLocation and OnSelectTurbines run their dialogs through these functions and take the result
  // only when true comes back.
  m_RunLocation = [](CAvLocationDlg& dlg) { return dlg.DoModal() == plat::IdOk; };
  m_RunTurbines = [](CAvTurbSpecDlg& dlg) { return dlg.DoModal() == plat::IdOk; };
}

// Set m_WTID before calling this, because a light with its own turbine list has that list checked
// against it at once. The light is only read; edits stay in m_v until StoreLight is called.
void CAvLightSpecDlg::LoadLight(const CAviationLight& light) {
  m_v.LoadLight(light);
  if (!m_v.turbines.empty()) CheckTurbineID();
}

// Reports a false result from the check in a message and then carries on, so loading is not
// stopped.
void CAvLightSpecDlg::CheckTurbineID() {
  if (!m_v.CheckTurbineIDs(m_WTID))
    plat::MessageBox("Error - (m_pWTID == NULL || m_nwt == 0)\n\nin CAvLightSpecDlg::CheckTurbineID()");
}

bool CAvLightSpecDlg::OnInitDialog() {
  // A light number of 0 or less is shown as 1 in the title.
  GetWindow()->setWindowTitle(QString::fromStdString(Formatted("Aviation Light %d", m_nLightNo > 0 ? m_nLightNo : 1)));
  // The edge model box is hidden but still takes part in DoDataExchange, so the light's value
  // passes through the dialog.
  GetDlgItem(idEdgeModel)->hide();
  m_bFilling = true;
  plat::Dialog::OnInitDialog();
  m_bFilling = false;
  OnModel();
  UpdateControls();
  return true;
}

// Moves m_v to and from the controls. Saving writes straight into m_v, so a refused entry can
// leave some fields already updated; the light itself is not touched, since the list dialog calls
// StoreLight only after OK.
void CAvLightSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  CAvLightSpecValues& v = m_v;
  plat::DDX_Radio(dx, {GetDlgButton(idNacelle), GetDlgButton(idTower)}, v.type);
  plat::DDX_Check(dx, GetDlgButton(idLight), v.light);
  plat::DDX_Radio(dx, {GetDlgButton(idAll), GetDlgButton(idSelected)}, v.mode);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idModel)), v.model);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idEdgeModel)), v.edgeModel);
  // One row per whole-number box: control, target, and lowest and highest value accepted, both
  // included. For the core size 100 passes and 101 is refused.
  const struct {
    int id;
    int32_t* value;
    int32_t min, max;
  } ints[] = {{idSize, &v.sizeCM, 1, 10000},      {idSizeAt, &v.sizeAtM, 1, 1000000},
              {idGrad, &v.sizeGrad, -1000, 1000}, {idCore, &v.sizeCore, 0, 100},
              {idMinPixel, &v.minPixel, 1, 100},  {idLinear, &v.linear, 0, 1000},
              {idSquare, &v.square, 0, 1000},     {idRange, &v.range, 100, 100000},
              {idMinLight, &v.minLight, 1, 100}};
  for (const auto& f : ints) {
    plat::DDX_Text(dx, GetDlgItem(f.id), *f.value);
    plat::DDV_MinMaxInt(dx, *f.value, f.min, f.max);
  }
  plat::DDX_Text(dx, GetDlgItem(idConstant), v.attConstant);
  plat::DDV_MinMaxDouble(dx, v.attConstant, 0.0, 1.0);
  plat::DDX_Check(dx, GetDlgButton(idFlashing), v.flashing);
  plat::DDX_Check(dx, GetDlgButton(idRandom), v.random);
  plat::DDX_Text(dx, GetDlgItem(idPattern), v.pattern);
  plat::DDV_MaxChars(dx, v.pattern, 128);
  // The colour button has no exchange function here, so its colour is copied by hand. Setting the
  // member does not redraw the button, hence update(); on saving, the colour is taken only if
  // nothing was refused.
  if (!dx->m_bSaveAndValidate) {
    m_pColour->m_crColour = v.colour;
    m_pColour->update();
  } else if (!dx->Failed()) {
    v.colour = m_pColour->m_crColour;
  }
}

// Copies the type, flashing and turbine choices into m_v without validation. "Lights on" is not
// among them, so the handlers that set defaults read it themselves. The result is always true.
bool CAvLightSpecDlg::ReadBack() {
  // The radios and boxes are read without refusing a half-typed number elsewhere.
  m_v.type = GetDlgButton(idTower)->isChecked() ? 1 : 0;
  m_v.flashing = GetDlgButton(idFlashing)->isChecked() ? 1 : 0;
  m_v.mode = GetDlgButton(idSelected)->isChecked() ? 1 : 0;
  return true;
}

// Greys controls from two sources: noPositions in m_v, and the state of the buttons on screen. It
// can therefore follow a click without a full UpdateData. The saved-defaults buttons take their
// wording from the type.
void CAvLightSpecDlg::UpdateControls() {
  const bool positions = !m_v.noPositions;
  for (int id : kValueControls) GetDlgItem(id)->setEnabled(positions);
  const bool flashing = GetDlgButton(idFlashing)->isChecked();
  GetDlgItem(idRandom)->setEnabled(positions && flashing);
  GetDlgItem(idPattern)->setEnabled(positions && flashing);
  GetDlgItem(idSelectTurbines)->setEnabled(positions && GetDlgButton(idSelected)->isChecked());
  const bool tower = GetDlgButton(idTower)->isChecked();
  SetDlgItemText(idSaved, tower ? "Set to Saved Tower Defaults" : "Set to Saved Nacelle Defaults");
  SetDlgItemText(idSave, tower ? "Save as Tower Defaults" : "Save as Nacelle Defaults");
}

void CAvLightSpecDlg::OnType() {
  ReadBack();
  UpdateControls();
}

void CAvLightSpecDlg::OnFlashing() {
  ReadBack();
  UpdateControls();
}

// m_v.mode still holds the choice from before the click, which shows whether a turbine list is
// about to be lost. If the user refuses, the "Selected turbines" radio is set back; setChecked
// does not raise clicked, so OnSelectedTurbines does not run, and ReadBack then stores mode 1 from
// the radio.
void CAvLightSpecDlg::OnAllTurbines() {
  if (m_v.mode == 1 && !m_v.turbines.empty() && !Ask("Do you want the turbine list deleted?")) {
    GetDlgButton(idSelected)->setChecked(true);
  } else {
    m_v.turbines.clear();
    m_v.mode = 0;
  }
  ReadBack();
  UpdateControls();
}

void CAvLightSpecDlg::OnSelectedTurbines() {
  m_v.mode = 1;
  UpdateControls();
}

// The dialog works on copies of both lists, so cancelling it leaves m_v.turbines unchanged.
void CAvLightSpecDlg::OnSelectTurbines() {
  CAvTurbSpecDlg dlg(GetWindow());
  dlg.m_LayoutIDs = m_WTID;
  dlg.m_List = m_v.turbines;
  if (m_RunTurbines(dlg)) m_v.turbines = dlg.m_List;
}

// ReadBack comes first so that the positions are loaded for the type now selected. After storing,
// UpdateControls runs again because the value controls depend on whether the light has positions.
void CAvLightSpecDlg::OnLocation() {
  ReadBack();
  CAvLocationDlg dlg(GetWindow());
  dlg.LoadPositions(m_v.number, m_v.type, m_v);
  if (!m_RunLocation(dlg)) return;
  dlg.StorePositions(m_v);
  UpdateControls();
}

// The gradient's unit depends on the size model, so its label changes with it. An index outside
// the three labels, such as -1 for no selection, keeps the old text.
void CAvLightSpecDlg::OnModel() {
  static const char* const kLabels[] = {"Size gradient (% change of metres / 10km): ",
                                        "Size gradient (% change of pixels / 10km): ",
                                        "Size gradient (% change of metres / 10km) after size position."};
  const int m = static_cast<QComboBox*>(GetDlgItem(idModel))->currentIndex();
  if (m >= 0 && m < 3) SetDlgItemText(idGradLabel, kLabels[m]);
}

// Keeps the two percentages adding up to 100: typing 30 in one box puts 70 in the other. Text that
// does not start with a number, such as an empty box, leaves the other one alone.
void CAvLightSpecDlg::OnAttenuation(bool linearEdited) {
  if (m_bFilling) return;
  const int from = linearEdited ? idLinear : idSquare, to = linearEdited ? idSquare : idLinear;
  const std::string text = GetDlgItemText(from);
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return;
  // setText does not raise textEdited, so the boxes do not trigger each other.
  SetDlgItemText(to, std::to_string(100 - v));
}

// UpdateData checks the fields one by one, then Check looks at the values in m_v. Either one
// failing keeps the dialog open.
void CAvLightSpecDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (const std::string problem = m_v.Check(); !problem.empty()) {
    plat::MessageBox(problem);
    return;
  }
  EndDialog(plat::IdOk);
}

void CAvLightSpecDlg::OnBuiltInDefaults() {
  if (plat::MessageBox("This will set just one light.\n\nContinue?", "", plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdNo)
    return;
  // UpdateData(false) below rewrites the controls from m_v, so the choices on screen are copied in
  // first. A full UpdateData(true) is avoided, as a half-typed number would block the reset.
  ReadBack();
  m_v.light = GetDlgButton(idLight)->isChecked() ? 1 : 0;
  m_v.SetBuiltInDefaults();
  m_bFilling = true;
  UpdateData(false);
  m_bFilling = false;
  OnModel();
  UpdateControls();
}

void CAvLightSpecDlg::OnSavedDefaults() {
  if (plat::MessageBox("This will set just one light.\n\nContinue?", "", plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdNo)
    return;
  ReadBack();
  m_v.light = GetDlgButton(idLight)->isChecked() ? 1 : 0;
  // Built-in values go in first and the saved ones on top. If no saved defaults can be read, the
  // light ends up with the built-in values.
  m_v.SetBuiltInDefaults();
  CAvLightDefaults saved;
  if (saved.Read(m_v.LightType())) m_v.ApplySaved(saved);
  m_bFilling = true;
  UpdateData(false);
  m_bFilling = false;
  OnModel();
  UpdateControls();
}

// Applies the same checks as OnOK before writing, so values the dialog would refuse are not saved
// as defaults. The dialog stays open either way.
void CAvLightSpecDlg::OnSaveDefaults() {
  if (!UpdateData(true)) return;
  if (const std::string problem = m_v.Check(); !problem.empty()) {
    plat::MessageBox(problem);
    return;
  }
  CAvLightDefaults saved;
  m_v.ToDefaults(saved);
  if (!saved.Write(m_v.LightType())) plat::MessageBox("The defaults could not be saved.");
}

// ---- Aviation Lights

CAvLightListDlg::CAvLightListDlg(QWidget* parent) : plat::Dialog(parent, "Aviation Lights"), m_pList(new QTreeWidget) {
  AddControl(idList, m_pList);
  m_pList->setRootIsDecorated(false);
  auto* h = new QHBoxLayout;
  h->addWidget(m_pList, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(AddCommandButton(idAdd, "&Add", [this] { OnAdd(); }));
  buttons->addWidget(AddCommandButton(idEdit, "&Edit", [this] { OnEdit(); }));
  buttons->addWidget(AddCommandButton(idDelete, "&Delete", [this] { OnDelete(); }));
  buttons->addStretch(1);
  h->addLayout(buttons);
  DialogLayout(*this)->addLayout(h);
  AddOkCancel();
  QObject::connect(m_pList, &QTreeWidget::currentItemChanged, GetWindow(), [this](QTreeWidgetItem* item) {
    m_nSelected = item ? m_pList->indexOfTopLevelItem(item) : -1;
  });
  m_RunNew = [](CAvLightDlg& dlg) { return dlg.DoModal() == plat::IdOk; };
  m_RunSpec = [](CAvLightSpecDlg& dlg) { return dlg.DoModal() == plat::IdOk; };
}

bool CAvLightListDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  FillList();
  return true;
}

// Rebuilds the tree from m_Lights; call it after any change to them. The selection is kept by row
// number, so callers set m_nSelected first when another row should be selected.
void CAvLightListDlg::FillList() {
  const int32_t selected = m_nSelected;
  // Clearing the tree changes its current item, which would otherwise reset m_nSelected through
  // the connected handler.
  QSignalBlocker block(m_pList);
  m_pList->clear();
  m_pList->setColumnCount(5);
  m_pList->setHeaderLabels({"No", "Type", "Light", "No of lights", "Turbines IDs"});
  // A scale factor of zero or less counts as 1. At 1.5 the 30 pixel column becomes 45 and the
  // minimum width of 520 becomes 780.
  const double scale = GetGlobalVars().PixelScaleFactor > 0 ? GetGlobalVars().PixelScaleFactor : 1.0;
  const int widths[] = {30, 55, 50, 70, 300};
  for (int c = 0; c < 5; ++c) m_pList->setColumnWidth(c, static_cast<int>(std::lround(widths[c] * scale)));
  // Room for every column without scrolling.
  m_pList->setMinimumWidth(static_cast<int>(std::lround(520 * scale)));
  for (const auto& row : AvLightListRows(m_Lights)) {
    QStringList texts;
    for (const std::string& t : row) texts << QString::fromStdString(t);
    m_pList->addTopLevelItem(new QTreeWidgetItem(texts));
  }
  m_nSelected = selected;
  // topLevelItem gives null for a row past the end, so in that case nothing is selected.
  if (QTreeWidgetItem* item = selected >= 0 ? m_pList->topLevelItem(selected) : nullptr) {
    m_pList->setCurrentItem(item);
    item->setSelected(true);
  }
  m_pList->setFocus();
}

// Two dialogs must be accepted before the light joins m_Lights; cancelling either one leaves the
// list unchanged. A source number of 0 is passed when the user did not ask to start from an
// existing light.
void CAvLightListDlg::OnAdd() {
  CAvLightDlg ask(GetWindow());
  ask.m_nLights = static_cast<int32_t>(m_Lights.size());
  if (!m_RunNew(ask)) return;
  std::unique_ptr<CAviationLight> light = NewAvLight(m_Lights, ask.m_nType, ask.m_bInit ? ask.m_nLight : 0);
  CAvLightSpecDlg details(GetWindow());
  details.m_WTID = m_WTID;
  // The light is not in the list yet, so its number is one past the current size: with two lights
  // it is shown as 3.
  details.m_nLightNo = static_cast<int32_t>(m_Lights.size()) + 1;
  details.LoadLight(*light);
  if (!m_RunSpec(details)) return;  // the new light goes with its unique_ptr
  details.StoreLight(*light);
  m_Lights.push_back(std::move(light));
  m_nSelected = static_cast<int32_t>(m_Lights.size()) - 1;
  FillList();
}

void CAvLightListDlg::OnEdit() {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int32_t>(m_Lights.size())) {
    plat::MessageBox("Click on the light number to select one to edit.");
    return;
  }
  // Edits go to a copy, so cancelling leaves the original untouched. On OK the copy takes its
  // place and the old object is destroyed, so a raw pointer to it must not be kept across an edit.
  auto copy = std::make_unique<CAviationLight>(m_Lights[static_cast<size_t>(m_nSelected)].get());
  CAvLightSpecDlg details(GetWindow());
  details.m_WTID = m_WTID;
  details.m_nLightNo = m_nSelected + 1;
  details.LoadLight(*copy);
  if (!m_RunSpec(details)) return;
  details.StoreLight(*copy);
  m_Lights[static_cast<size_t>(m_nSelected)] = std::move(copy);
  FillList();
}

// The message counts lights from 1, so row 0 is announced as light 1. Only Yes goes on to delete.
void CAvLightListDlg::OnDelete() {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int32_t>(m_Lights.size())) {
    plat::MessageBox("Click on the light number to select one to delete");
    return;
  }
  if (plat::MessageBox("Are you sure you want to delete light " + std::to_string(m_nSelected + 1), "",
                       plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  // DeleteAvLight gives back the row to select next, which FillList then uses, so the assignment
  // has to come before the refill.
  m_nSelected = DeleteAvLight(m_Lights, m_nSelected);
  FillList();
}
