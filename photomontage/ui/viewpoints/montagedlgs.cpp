/*
 * Builds five small settings dialogs in code and moves their values between members and controls.
 * Each constructor registers its controls under ids from the class's enum, and DoDataExchange
 * finds them again by those ids, so the two must stay in step. The same DoDataExchange serves both
 * directions: UpdateData(false) shows the members, UpdateData(true) reads and checks the controls.
 * A handler that changes members therefore reads first, changes, then shows, or edits typed since
 * the last read would be lost.
 */
#include "photomontage/ui/viewpoints/montagedlgs.h"

#include "photomontage/ui/viewpoints/profiledlg.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The cast is unchecked: it relies on the dialog window having a QVBoxLayout as its top layout.
// The constructors append to it from top to bottom.
QVBoxLayout* SmallLayout(plat::Dialog& dlg) { return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout()); }

// A labelled edit in the next row of the grid.
QLineEdit* SmallRow(plat::Dialog& dlg, QGridLayout* grid, int id, const char* label, bool readOnly = false,
                    int maxChars = 0) {
  // The row is taken once, before anything is added. Adding the label makes the grid one row
  // taller, so asking rowCount() again for the edit would put it on the line below its label.
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(label), row, 0);
  auto* edit = new QLineEdit;
  edit->setReadOnly(readOnly);
  // With 0, the default, no limit is set here and the edit keeps Qt's own.
  if (maxChars > 0) edit->setMaxLength(maxChars);
  dlg.AddControl(id, edit);
  grid->addWidget(edit, row, 1);
  return edit;
}

QCheckBox* SmallCheck(plat::Dialog& dlg, QGridLayout* grid, int id, const char* label) {
  auto* c = new QCheckBox(label);
  dlg.AddControl(id, c);
  // The tick box carries its own text, so it spans both the label and the edit column.
  grid->addWidget(c, grid->rowCount(), 0, 1, 2);
  return c;
}

}  // namespace

CTilePhotoDlg::CTilePhotoDlg(QWidget* parent) : plat::Dialog(parent, "Photo Tiling") {
  auto* none = new QRadioButton("Do not use photo tiling");
  auto* tiling = new QRadioButton("Use photo tiling for photos bigger than\n(enter 0 to always use photo tiling)");
  AddControl(idNoTiling, none);
  AddControl(idTiling, tiling);
  SmallLayout(*this)->addWidget(none);
  auto* row = new QHBoxLayout;
  row->addWidget(tiling);
  auto* mb = new QLineEdit;
  AddControl(idThreshold, mb);
  row->addWidget(mb);
  row->addWidget(new QLabel("MB"));
  SmallLayout(*this)->addLayout(row);
  auto* grid = new QGridLayout;
  SmallRow(*this, grid, idTileSize, "Maximum number of pixels per tile :");
  SmallLayout(*this)->addLayout(grid);
  AddOkCancel();
}

void CTilePhotoDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order of the buttons in this list gives the value: idNoTiling is 0 and idTiling is 1.
  // Swapping them would reverse the meaning of m_nTiling, whatever their order on screen.
  plat::DDX_Radio(dx, {GetDlgButton(idNoTiling), GetDlgButton(idTiling)}, m_nTiling);
  plat::DDX_Text(dx, GetDlgItem(idThreshold), m_nThresholdMB);
  // 0 is within the range because the button text gives it a meaning, always tile. This check and
  // the one on the tile size run whichever radio button is chosen, so the numbers must be in range
  // even with tiling off.
  plat::DDV_MinMaxInt(dx, m_nThresholdMB, 0, 1000);
  plat::DDX_Text(dx, GetDlgItem(idTileSize), m_nTileSize);
  plat::DDV_MinMaxInt(dx, m_nTileSize, 200, 10000);
}

CTurbineScaleDlg::CTurbineScaleDlg(QWidget* parent) : plat::Dialog(parent, "Turbine Settings and Scale") {
  auto* grid = new QGridLayout;
  SmallRow(*this, grid, idBladeAngle, "Blade angle :");
  const int row = grid->rowCount();
  // This row is built by hand rather than with SmallRow because its label text depends on
  // m_bWindDirectionMode, which the caller sets after construction. The label gets an id of its
  // own so that OnInitDialog can fill it.
  auto* yawLabel = new QLabel;
  AddControl(idYawLabel, yawLabel);
  grid->addWidget(yawLabel, row, 0);
  auto* yaw = new QLineEdit;
  AddControl(idYaw, yaw);
  grid->addWidget(yaw, row, 1);
  SmallCheck(*this, grid, idRandomRendered, "Random blade angle for rendered turbines :");
  SmallCheck(*this, grid, idRandomSchematic, "Random blade angle for turbine schematic :");
  SmallCheck(*this, grid, idRandomLocation, "\"Random\" blade angle based on turbine location :");
  auto* spec = SmallCheck(*this, grid, idSpecGeometry, "Use specified turbine geometry :");
  SmallRow(*this, grid, idBlades, "Number of blades :");
  SmallRow(*this, grid, idBottomRadius, "Tower bottom radius as % of hub height :");
  SmallRow(*this, grid, idTopRadius, "Tower top radius as % of rotor diameter :");
  SmallRow(*this, grid, idChord, "Blade maximum chord as % of rotor radius :");
  SmallCheck(*this, grid, idTipCircle, "Draw blade tip circle :");
  SmallCheck(*this, grid, idHorizonLine, "Draw horizon line for hidden turbines :");
  SmallLayout(*this)->addLayout(grid);
  SmallLayout(*this)->addWidget(AddCommandButton(idReset, "Reset to defaults", [this] { OnReset(); }));
  AddOkCancel();
  // clicked fires on a user's click but not when the box is set from code, so OnReset has to call
  // UpdateGeometryStates itself.
  QObject::connect(spec, &QCheckBox::clicked, GetWindow(), [this] { UpdateGeometryStates(); });
}

bool CTurbineScaleDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  SetDlgItemText(idYawLabel, m_bWindDirectionMode ? "Wind direction (used to set yaw angle) :"
                                                  : "Yaw angle (0 degs = face the viewpoint) :");
  // Comes after the base call because UpdateGeometryStates reads the controls back into the
  // members; by then the controls must already show the caller's values.
  UpdateGeometryStates();
  return true;
}

void CTurbineScaleDlg::UpdateGeometryStates() {
  // Reads the whole dialog to get the present state of the tick box, so every other field is
  // exchanged and range-checked as well, not just idSpecGeometry.
  UpdateData(true);
  for (int id : {idBottomRadius, idTopRadius, idChord, idBlades}) GetDlgItem(id)->setEnabled(!m_bSpecGeometry);
}

// Resets the blade count, the three proportions and the three flags below. Blade angle, yaw and
// the random-angle choices are kept: the first UpdateData(true) takes their present entries into
// the members, so that UpdateData(false) writes the same values back. The numbers repeat the
// member initialisers in the class and should change together with them.
void CTurbineScaleDlg::OnReset() {
  UpdateData(true);
  m_nBlades = 3;
  m_fBottomRadius = 4.5f, m_fTopRadius = 2.5f, m_fChord = 7.5f;
  m_bTipCircle = m_bHorizonLine = m_bSpecGeometry = 0;
  UpdateData(false);
  UpdateGeometryStates();
}

void CTurbineScaleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idBladeAngle), m_fBladeAngle);
  plat::DDV_MinMaxFloat(dx, m_fBladeAngle, -360.0f, 360.0f);
  plat::DDX_Text(dx, GetDlgItem(idYaw), m_fYaw);
  plat::DDV_MinMaxFloat(dx, m_fYaw, -360.0f, 360.0f);
  plat::DDX_Check(dx, GetDlgButton(idRandomRendered), m_bRandomRendered);
  plat::DDX_Check(dx, GetDlgButton(idRandomSchematic), m_bRandomSchematic);
  plat::DDX_Check(dx, GetDlgButton(idRandomLocation), m_bRandomLocation);
  plat::DDX_Check(dx, GetDlgButton(idSpecGeometry), m_bSpecGeometry);
  plat::DDX_Text(dx, GetDlgItem(idBlades), m_nBlades);
  // Each range check directly follows the transfer of its own field, so a failure belongs to the
  // field just read. The three percentages start at 1, so 0 is refused, and they are checked even
  // while disabled by the specified geometry.
  plat::DDV_MinMaxInt(dx, m_nBlades, 1, 3);
  plat::DDX_Text(dx, GetDlgItem(idBottomRadius), m_fBottomRadius);
  plat::DDV_MinMaxFloat(dx, m_fBottomRadius, 1.0f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idTopRadius), m_fTopRadius);
  plat::DDV_MinMaxFloat(dx, m_fTopRadius, 1.0f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idChord), m_fChord);
  plat::DDV_MinMaxFloat(dx, m_fChord, 1.0f, 100.0f);
  plat::DDX_Check(dx, GetDlgButton(idTipCircle), m_bTipCircle);
  plat::DDX_Check(dx, GetDlgButton(idHorizonLine), m_bHorizonLine);
}

CViewpointProfileDlg::CViewpointProfileDlg(QWidget* parent) : plat::Dialog(parent, "Viewpoint File Profile") {
  auto* grid = new QGridLayout;
  SmallRow(*this, grid, idDescription, "Profile description :", true, 260);
  SmallLayout(*this)->addLayout(grid);
  SmallLayout(*this)->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }));
  auto* use = new QCheckBox("Use this profile in preference to the present settings");
  AddControl(idUse, use);
  SmallLayout(*this)->addWidget(use);
  AddOkCancel();
  // The default way to choose a profile. A null view is enough because Select mode returns only a
  // description and applies nothing; the argument is written only after OK. A caller may replace
  // the function, and OnBrowse does nothing when it is empty.
  m_RunSelect = [this](std::string& description) {
    CProfileDlg dlg(CProfileDlg::modeSelect, nullptr, GetWindow());
    if (dlg.DoModal() != plat::IdOk) return false;
    description = dlg.m_strDescription;
    return true;
  };
}

bool CViewpointProfileDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  static_cast<QLineEdit*>(GetDlgItem(idDescription))->setReadOnly(true);
  return true;
}

void CViewpointProfileDlg::OnBrowse() {
  std::string description;
  if (!m_RunSelect || !m_RunSelect(description)) return;
  // Reading first keeps the present state of the idUse box. The new description must be assigned
  // after this call, since reading the controls would put the old text back into m_strDescription.
  UpdateData(true);
  m_strDescription = description;
  UpdateData(false);
}

void CViewpointProfileDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idDescription), m_strDescription);
  plat::DDV_MaxChars(dx, m_strDescription, 260);
  plat::DDX_Check(dx, GetDlgButton(idUse), m_bUse);
}

CViewPointTitlesDlg::CViewPointTitlesDlg(QWidget* parent) : plat::Dialog(parent, "Viewpoint Title and Label") {
  auto* grid = new QGridLayout;
  // The first five rows are for display and cannot be typed in; just the title and the label are
  // open to the user.
  SmallRow(*this, grid, idIdent, "Viewpoint identifier : ", true);
  SmallRow(*this, grid, idEasting, "Easting : ", true);
  SmallRow(*this, grid, idNorthing, "Northing : ", true);
  SmallRow(*this, grid, idDirection, "View direction : ", true);
  SmallRow(*this, grid, idIncAngle, "Included angle : ", true);
  SmallRow(*this, grid, idTitle, "Enter title for present viewpoint : ", false, 255);
  SmallRow(*this, grid, idLabel, "Viewpoint label : ", false, 255);
  SmallLayout(*this)->addLayout(grid);
  SmallLayout(*this)->addWidget(new QLabel(
      "Use %I or %i for identifier number in label (used in Designer).\nIf blank the default symbol label will be used."));
  AddOkCancel();
}

void CViewPointTitlesDlg::DoDataExchange(plat::DataExchange* dx) {
  // The read-only fields pass through the same exchange as the others. m_bOwnSet has no control
  // and is not touched here.
  plat::DDX_Text(dx, GetDlgItem(idIdent), m_nIdent);
  plat::DDX_Text(dx, GetDlgItem(idEasting), m_nEasting);
  plat::DDX_Text(dx, GetDlgItem(idNorthing), m_nNorthing);
  plat::DDX_Text(dx, GetDlgItem(idDirection), m_fDirection);
  plat::DDX_Text(dx, GetDlgItem(idIncAngle), m_fIncAngle);
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  // Repeats the 255-character limit of the edit made in the constructor; the two numbers belong
  // together.
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  plat::DDX_Text(dx, GetDlgItem(idLabel), m_strLabel);
  plat::DDV_MaxChars(dx, m_strLabel, 255);
}

CQuorvaneLabelDlg::CQuorvaneLabelDlg(QWidget* parent) : plat::Dialog(parent, "Main Wind Farm Label") {
  auto* grid = new QGridLayout;
  SmallRow(*this, grid, idLabel, "Wind farm label :", false, 260);
  SmallLayout(*this)->addLayout(grid);
  AddOkCancel();
}

void CQuorvaneLabelDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idLabel), m_strLabel);
  // Matches the 260 characters given to the edit in the constructor.
  plat::DDV_MaxChars(dx, m_strLabel, 260);
}
