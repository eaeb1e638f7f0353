/*
 * Builds each dialog's controls in code under ids, which DoDataExchange later uses to move values
 * between the controls and the public members. UpdateData(true) runs that exchange towards the
 * members and reports whether the values passed. The Enable methods go by the members and not the
 * controls, so a member must be current before Enable is called. The two "Save settings as the
 * default" buttons write to the profile at once, apart from OK.
 */
#include "photomontage/ui/dialogs/smalloptiondlgs.h"

#include "platform/messagebox.h"
#include "platform/registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

QVBoxLayout* Layout(plat::Dialog& d) { return static_cast<QVBoxLayout*>(d.GetWindow()->layout()); }

// Radios registered under their ids, one group.
std::vector<QAbstractButton*> Radios(plat::Dialog& d, const std::vector<std::pair<int, const char*>>& items) {
  // The group allows one button on at a time and belongs to the dialog's window. The buttons come
  // back in the order of items.
  auto* group = new QButtonGroup(d.GetWindow());
  std::vector<QAbstractButton*> buttons;
  for (const auto& [id, text] : items) {
    auto* r = new QRadioButton(text);
    d.AddControl(id, r);
    group->addButton(r);
    Layout(d)->addWidget(r);
    buttons.push_back(r);
  }
  return buttons;
}

// Fills columns 0 and 1 and leaves column 2 free for a unit such as "metres".
QLineEdit* Row(plat::Dialog& d, QGridLayout* g, int row, int id, const char* label) {
  auto* e = new QLineEdit;
  d.AddControl(id, e);
  g->addWidget(new QLabel(label), row, 0);
  g->addWidget(e, row, 1);
  return e;
}

}  // namespace

// ---- Adaptive grid

CQVAdaptiveGridDlg::CQVAdaptiveGridDlg(QWidget* parent) : plat::Dialog(parent, "Adaptive Grid") {
  auto* use = new QCheckBox("Use adaptive grid spacing");
  AddControl(idUse, use);
  Layout(*this)->addWidget(use);
  auto* g = new QGridLayout;
  Row(*this, g, 0, idStep, "Double grid spacing after :");
  g->addWidget(new QLabel("metres"), 0, 2);
  Layout(*this)->addLayout(g);
  Layout(*this)->addWidget(AddCommandButton(idSave, "Save settings as the default", [this] { OnSaveDefault(); }));
  AddOkCancel();
  // The tick goes straight into the member instead of through UpdateData, so a half-typed step is
  // not range-checked on a mere click. The signal comes from user clicks and not from setting the
  // box in code, which is why OnInitDialog calls Enable itself.
  QObject::connect(use, &QCheckBox::clicked, GetWindow(), [this](bool on) {
    m_bAdaptiveGrid = on ? 1 : 0;
    Enable();
  });
}

bool CQVAdaptiveGridDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  Enable();
  return true;
}

void CQVAdaptiveGridDlg::Enable() { GetDlgItem(idStep)->setEnabled(m_bAdaptiveGrid != 0); }

void CQVAdaptiveGridDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idUse), m_bAdaptiveGrid);
  plat::DDX_Text(dx, GetDlgItem(idStep), m_nGridStep);
  // The range holds whether or not the adaptive grid is on.
  plat::DDV_MinMaxInt(dx, m_nGridStep, 100, 1000000);
}

void CQVAdaptiveGridDlg::OnSaveDefault() {
  // If the step fails its check, neither value is stored. The same goes for any answer but Yes to
  // the question below.
  if (!UpdateData(true)) return;
  if (!m_bAdaptiveGrid &&
      plat::MessageBox("It is recommended that adaptive grid is switched on as the default.\n\n"
                       "Please confirm that you wish to switch it off.",
                       "", plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  plat::WriteProfileInt("ADAPTGRID", "AdaptiveGrid", m_bAdaptiveGrid);
  plat::WriteProfileInt("ADAPTGRID", "GridStep", m_nGridStep);
}

// ---- Ridge lines

CQVRidgeLineDlg::CQVRidgeLineDlg(QWidget* parent) : plat::Dialog(parent, "Ridge Line Definition") {
  // Row 0 is built in full and then hidden, because DoDataExchange still looks up the angle box by
  // its id.
  auto* g = new QGridLayout;
  Row(*this, g, 0, idAngle, "Angle between panels to define ridge :");
  auto* degrees = new QLabel("degrees");
  g->addWidget(degrees, 0, 2);
  Row(*this, g, 1, idVisible, "Panels not visible for angles less than :");
  g->addWidget(new QLabel("degrees"), 1, 2);
  g->addWidget(new QLabel("(angle between the view direction and the panel plane)"), 2, 0, 1, 3);
  Layout(*this)->addLayout(g);
  // The ridge angle is kept but not offered.
  for (int c = 0; c < 3; ++c)
    if (QLayoutItem* item = g->itemAtPosition(0, c)) item->widget()->hide();
  Layout(*this)->addWidget(AddCommandButton(idSave, "Save settings as the default", [this] { OnSaveDefault(); }));
  AddOkCancel();
}

void CQVRidgeLineDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idAngle), m_nRidgeAng);
  // The hidden angle is checked as well, so the caller has to set it within 0 to 90; the user has
  // no box to correct it in.
  plat::DDV_MinMaxInt(dx, m_nRidgeAng, 0, 90);
  plat::DDX_Text(dx, GetDlgItem(idVisible), m_nRidgeVis);
  plat::DDV_MinMaxInt(dx, m_nRidgeVis, -10, 10);
}

void CQVRidgeLineDlg::OnSaveDefault() {
  if (!UpdateData(true)) return;
  plat::WriteProfileInt("RIDGELINE", "RidgeAng", m_nRidgeAng);
  plat::WriteProfileInt("RIDGELINE", "RidgeVis", m_nRidgeVis);
}

// ---- Turbine schematic type

CWTSchematicDlg::CWTSchematicDlg(QWidget* parent) : plat::Dialog(parent, "Turbine Schematic Type") {
  for (QAbstractButton* r : Radios(*this, {{idOld, "Old schematic - 5.0.2.2 and previous"},
                                           {idScaled, "Scaled schematic - better for large turbines"},
                                           {idGeometry, "Use the specified turbines geometry (recommended)"}}))
    QObject::connect(r, &QAbstractButton::clicked, GetWindow(), [this] {
      // The member has to take the new choice first, since Enable reads m_nSchematicType.
      UpdateData(true);
      Enable();
    });
  auto* simple = new QCheckBox("Use simplified nacelle for turbine geometry");
  AddControl(idSimple, simple);
  Layout(*this)->addWidget(simple);
  AddOkCancel();
}

bool CWTSchematicDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Reads the controls back into the members, so it relies on the base call before it having
  // filled them with the caller's values.
  UpdateData(true);
  Enable();
  return true;
}

// 2 is the position of idGeometry in the radio list. Disabling the box does not clear its tick, so
// m_bSimpleNacelle can be 1 with type 1; SimpleNacelle() then still gives false.
void CWTSchematicDlg::Enable() { GetDlgItem(idSimple)->setEnabled(m_nSchematicType == 2); }

void CWTSchematicDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idOld), GetDlgButton(idScaled), GetDlgButton(idGeometry)}, m_nSchematicType);
  plat::DDX_Check(dx, GetDlgButton(idSimple), m_bSimpleNacelle);
}

// ---- Window split

CWndSplitDlg::CWndSplitDlg(QWidget* parent) : plat::Dialog(parent, "Window Split") {
  Radios(*this, {{idAbove, "Windows split to be one above the other (default)"},
                 {idSide, "Windows split to be side by side"}});
  AddOkCancel();
}

void CWndSplitDlg::DoDataExchange(plat::DataExchange* dx) {
  // The value is a position in this list, and ApplyWindowSplit stores that number, so changing the
  // order would change the meaning of settings already saved.
  plat::DDX_Radio(dx, {GetDlgButton(idAbove), GetDlgButton(idSide)}, m_nSplit);
}

bool ApplyWindowSplit(int32_t present, int32_t chosen) {
  // An unchanged choice shows no message and writes nothing. With present 0 and chosen 1, the user
  // is told of side by side, 1 is stored and the result is true.
  if (chosen == present) return false;
  plat::MessageBox(std::string(chosen == 1 ? "Windows will be split side by side"
                                           : "Windows will be split one above the other") +
                       "\nwhen Photomontage is restarted.",
                   "", plat::Buttons::Ok, plat::Icon::Information);
  plat::WriteProfileInt("SPLITWND", "SplitVert", chosen);
  return true;
}

// ---- Start-up wire frame

CQVWireFrameDlg::CQVWireFrameDlg(QWidget* parent) : plat::Dialog(parent, "Wire Frame Display on Startup") {
  Radios(*this, {{idNone, "No wire frame"},
                 {idFull, "Display full wire frame"},
                 {idHorizon, "Display wire frame horizon only"}});
  AddOkCancel();
}

void CQVWireFrameDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order has to match the modes of ModeOf and Apply: 0 off, 1 full, 2 horizon only. A wire
  // frame that is on with its horizon flag set gives 2, and Apply turns 2 back into both flags
  // set.
  plat::DDX_Radio(dx, {GetDlgButton(idNone), GetDlgButton(idFull), GetDlgButton(idHorizon)}, m_nWireFrame);
}
