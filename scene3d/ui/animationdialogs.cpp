/*
 * These dialogs work on the children of a group: two pickers that yield a list index, and an
 * editor that pages through animations one at a time. In both, 0-based child i is known to the
 * user as i + 1; the pickers keep index 0 for no choice. The editor holds a working copy of one
 * animation in its members. Filling the controls loads that copy from the group, and each
 * validated read writes it back, so paging and clicking a radio button store values as well as OK
 * does.
 */
#include "scene3d/ui/animationdialogs.h"

#include "mapdata/objects/group.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/viewpoints.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

// The cast relies on the base dialog having given its window a QVBoxLayout. The list is filled
// later, in OnInitDialog, because the virtual TitleOf does not reach the derived class during
// construction.
CGroupSelectDlg::CGroupSelectDlg(qv::Group& group, int32_t selected, const char* caption,
                                 const char* prompt, int listId, QWidget* parent)
    : plat::Dialog(parent, caption), m_nSelected(selected), m_Group(group), m_pList(new QListWidget) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  layout->addWidget(new QLabel(prompt));
  layout->addWidget(m_pList);
  AddControl(listId, m_pList);
  AddOkCancel();
}

CGroupSelectDlg::~CGroupSelectDlg() = default;

std::vector<std::string> CGroupSelectDlg::Entries() const {
  std::vector<std::string> entries{"<none>"};
  const int32_t n = static_cast<int32_t>(m_Group.GetNumChildren());
  for (int32_t i = 0; i < n; ++i) {
    const std::string title = TitleOf(i);
    entries.push_back(title.empty() ? std::to_string(i + 1) : title);
  }
  return entries;
}

// The count and the rows are set before the base class takes over, since DoDataExchange checks the
// selection against the count and picks a row in the list.
bool CGroupSelectDlg::OnInitDialog() {
  m_nCount = static_cast<int32_t>(m_Group.GetNumChildren());
  m_pList->clear();
  for (const std::string& e : Entries()) m_pList->addItem(QString::fromStdString(e));
  return plat::Dialog::OnInitDialog();
}

void CGroupSelectDlg::DoDataExchange(plat::DataExchange* dx) {
  // m_nCount itself is valid because of the extra first row: with 3 children 0 to 3 are kept, and
  // 4 falls back to 0.
  if (!dx->m_bSaveAndValidate && (m_nSelected < 0 || m_nSelected > m_nCount)) m_nSelected = 0;
  plat::DDX_LBIndex(dx, m_pList, m_nSelected);
  if (dx->m_bSaveAndValidate && m_nSelected < 0) m_nSelected = 0;
}

AnimationSelect::AnimationSelect(qv::Group& group, int32_t selected, QWidget* parent)
    : CGroupSelectDlg(group, selected, "Animation Selection",
                      "Select animation to display (numbers are shown if there is no title) :", idList, parent) {}

std::string AnimationSelect::TitleOf(int32_t index) const {
  const auto* a = dynamic_cast<const qv::Animation*>(m_Group.GetChild(static_cast<size_t>(index)));
  return a ? a->Title() : std::string();
}

ViewpointSelect::ViewpointSelect(qv::Group& group, int32_t selected, QWidget* parent)
    : CGroupSelectDlg(group, selected, "Viewpoint Selection",
                      "Select viewpoint to display (numbers are shown if there is no title) :", idList, parent) {}

std::string ViewpointSelect::TitleOf(int32_t index) const {
  const auto* v = dynamic_cast<const qv::Viewpoint*>(m_Group.GetChild(static_cast<size_t>(index)));
  return v ? v->Title() : std::string();
}

// Only the leading number is read, so "12abc" counts as 12; empty text and anything below 1 give
// the message. For 100 the result is "(360.0 kph or 225.0 mph)".
std::string AnimationSpeedText(const std::string& typed) {
  double speed = 0;
  if (std::sscanf(typed.c_str(), "%lf", &speed) != 1 || speed < 1) return "must be at least 1m/s";
  const double kph = speed * 3.6;
  char text[80];
  std::snprintf(text, sizeof text, "(%.1f kph or %.1f mph)", kph, kph * 0.625);
  return text;
}

AnimationPropDlg::AnimationPropDlg(qv::Group& group, QWidget* parent)
    : plat::Dialog(parent, "Animation Properties"), m_Group(group) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  int row = 0;
  // Leaves row unchanged so that two pairs can share a line, as Direction and Angle do; the caller
  // moves on to the next row.
  auto edit = [&](int id, const char* label, int column = 0) {
    auto* e = new QLineEdit;
    AddControl(id, e);
    QLabel* l = new QLabel(label);
    grid->addWidget(l, row, column);
    grid->addWidget(e, row, column + 1);
    return l;
  };
  // The order of the calls fixes the stored value: a button's place in its vector is the number
  // that UpdateEnabling compares and Store writes. Here group means that vector, not the
  // document's group.
  auto radio = [&](int id, const char* text, std::vector<QAbstractButton*>& group) {
    auto* b = new QRadioButton(text);
    AddControl(id, b);
    group.push_back(b);
    grid->addWidget(b, row++, 0, 1, 4);
    // Qt sends clicked for user actions but not for setChecked, so filling the controls does not
    // start a read from here.
    QObject::connect(b, &QRadioButton::clicked, GetWindow(), [this] {
      UpdateData(true);
      UpdateEnabling();
    });
  };
  edit(idNumber, "Animation number :");
  // The number is for display; only paging changes which animation is shown.
  static_cast<QLineEdit*>(GetDlgItem(idNumber))->setReadOnly(true);
  grid->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }), row, 2);
  grid->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }), row++, 3);
  edit(idTitle, "Title :");
  ++row;
  edit(idSpeed, "Speed (m/s)  :");
  m_pSpeedText = new QLabel;
  AddControl(idSpeedText, m_pSpeedText);
  grid->addWidget(m_pSpeedText, row++, 2, 1, 2);
  m_pContinuous = new QCheckBox("Continuous loop");
  AddControl(idContinuous, m_pContinuous);
  grid->addWidget(m_pContinuous, row++, 0, 1, 4);
  radio(idLookTravel, "Look in the direction of travel", m_LookAt);
  radio(idLookFixed, "Look at a fixed direction", m_LookAt);
  radio(idLookAngle, "Look at an angle to the direction of travel", m_LookAt);
  radio(idLookTarget, "Look at a target", m_LookAt);
  edit(idDirection, "Direction :");
  edit(idAngle, "Angle :", 2);
  ++row;
  edit(idTargetEast, "East :");
  edit(idTargetNorth, "North :", 2);
  ++row;
  edit(idTargetHeight, "Height :");
  ++row;
  radio(idPitchGround, "Set to the ground slope in the view direction", m_Pitch);
  radio(idPitchFixed, "Fixed pitch angle", m_Pitch);
  radio(idPitchTarget, "Set to pitch angle to the target", m_Pitch);
  edit(idPitch, "Pitch angle  :");
  ++row;
  radio(idConstantHeight, "Animation is at a constant height above ground", m_Height);
  radio(idFixedAltitude, "Animation is at a fixed altitude", m_Height);
  m_pHeightLabel = edit(idEyeHeight, "Height :");
  AddControl(idHeightLabel, m_pHeightLabel);
  ++row;
  edit(idEyeHeightMin, "Minimum height above ground :");
  ++row;
  edit(idIncAngle, "Included angle  :");
  ++row;
  layout->addLayout(grid);
  AddOkCancel();
  // Follows the typing without UpdateData, so a half-typed speed is neither checked nor stored.
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(idSpeed)), &QLineEdit::textChanged, GetWindow(),
                   [this](const QString& t) { m_pSpeedText->setText(QString::fromStdString(AnimationSpeedText(t.toStdString()))); });
}

AnimationPropDlg::~AnimationPropDlg() = default;

// Every value lies within the limits of DoDataExchange, so OK passes the checks even when the
// group is empty and these defaults are on show.
void AnimationPropDlg::ResetValues() {
  m_strTitle.clear();
  m_nContinuous = 1;
  m_nLookAt = m_nViewPitchFixed = m_nEyeHeightFixed = 0;
  m_dEyeHeight = m_dEyeHeightMin = 2.0;
  m_dViewIncAngle = 40.0;
  m_dViewDirection = m_dViewPitch = m_dViewAngle = 0;
  m_dSpeed = 100.0;
  m_dTargetEast = m_dTargetNorth = m_dTargetHeight = 0;
}

void AnimationPropDlg::Load() {
  if (m_nCount <= 0) {
    m_nCurrent = 1;
    ResetValues();
    return;
  }
  // Catches a step past either end. The early return above is needed because std::clamp requires
  // its lower bound not to exceed the upper, which a count of 0 would break.
  m_nCurrent = std::clamp(m_nCurrent, 1, m_nCount);
  const auto* a = dynamic_cast<const qv::Animation*>(m_Group.GetChild(static_cast<size_t>(m_nCurrent - 1)));
  if (!a) return;
  m_strTitle = a->Title();
  m_nContinuous = a->Continuous ? 1 : 0;
  m_nLookAt = a->LookAt;
  m_nViewPitchFixed = a->ViewPitchFixed;
  m_nEyeHeightFixed = a->EyeHeightFixed;
  m_dEyeHeight = a->EyeHeight;
  m_dEyeHeightMin = a->EyeHeightMin;
  m_dViewIncAngle = a->ViewIncAngle;
  m_dViewDirection = a->ViewDirection;
  m_dViewPitch = a->ViewPitch;
  m_dViewAngle = a->ViewAngle;
  m_dSpeed = a->Speed;
  // The animation keeps target coordinates as whole units of its resolution; the dialog works in
  // metres, and Store converts back.
  m_dTargetEast = a->ToMetres(a->TargetEast);
  m_dTargetNorth = a->ToMetres(a->TargetNorth);
  m_dTargetHeight = a->ToMetres(a->TargetHeight);
}

void AnimationPropDlg::Store() {
  // With no animation to write to, the typed values are dropped for the defaults.
  if (m_nCount <= 0) {
    ResetValues();
    return;
  }
  m_nCurrent = std::clamp(m_nCurrent, 1, m_nCount);
  auto* a = dynamic_cast<qv::Animation*>(m_Group.GetChild(static_cast<size_t>(m_nCurrent - 1)));
  if (!a) return;
  // A resolution of zero or less is treated as one unit per metre.
  const double res = a->Resolution() > 0 ? a->Resolution() : 1;
  // Rounds to the nearest unit: at resolution 10, 12.34 m becomes floor(123.4 + 0.5) = 123, shown
  // as 12.3 when loaded again.
  auto units = [res](double metres) { return static_cast<int32_t>(std::floor(metres * res + 0.5)); };
  // The identifier is rewritten as the position in the group, counted from 1.
  a->Ident() = m_nCurrent;
  a->Title() = m_strTitle;
  a->Continuous = m_nContinuous == 1;
  a->LookAt = m_nLookAt;
  a->ViewPitchFixed = m_nViewPitchFixed;
  a->EyeHeightFixed = m_nEyeHeightFixed;
  a->EyeHeight = m_dEyeHeight;
  a->EyeHeightMin = m_dEyeHeightMin;
  a->ViewIncAngle = m_dViewIncAngle;
  a->ViewDirection = m_dViewDirection;
  a->ViewPitch = m_dViewPitch;
  a->ViewAngle = m_dViewAngle;
  a->Speed = m_dSpeed;
  a->TargetEast = units(m_dTargetEast);
  a->TargetNorth = units(m_dTargetNorth);
  a->TargetHeight = units(m_dTargetHeight);
}

// Fields greyed out by UpdateEnabling are exchanged and checked like the rest, so they keep their
// values, and one out of range still fails the read.
void AnimationPropDlg::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate) Load();
  // A local copy, so reading the control back cannot change which animation Store writes to.
  int32_t number = m_nCurrent;
  plat::DDX_Text(dx, GetDlgItem(idNumber), number);
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 260);
  plat::DDX_Text(dx, GetDlgItem(idSpeed), m_dSpeed);
  plat::DDV_MinMaxDouble(dx, m_dSpeed, 1, 1000);
  plat::DDX_Check(dx, m_pContinuous, m_nContinuous);
  plat::DDX_Radio(dx, m_LookAt, m_nLookAt);
  plat::DDX_Text(dx, GetDlgItem(idDirection), m_dViewDirection);
  plat::DDV_MinMaxDouble(dx, m_dViewDirection, 0, 360);
  plat::DDX_Text(dx, GetDlgItem(idAngle), m_dViewAngle);
  plat::DDV_MinMaxDouble(dx, m_dViewAngle, 0, 360);
  plat::DDX_Text(dx, GetDlgItem(idTargetEast), m_dTargetEast);
  plat::DDV_MinMaxDouble(dx, m_dTargetEast, 0, 10000000);
  plat::DDX_Text(dx, GetDlgItem(idTargetNorth), m_dTargetNorth);
  plat::DDV_MinMaxDouble(dx, m_dTargetNorth, 0, 10000000);
  plat::DDX_Text(dx, GetDlgItem(idTargetHeight), m_dTargetHeight);
  plat::DDV_MinMaxDouble(dx, m_dTargetHeight, 0, 10000);
  plat::DDX_Radio(dx, m_Pitch, m_nViewPitchFixed);
  plat::DDX_Text(dx, GetDlgItem(idPitch), m_dViewPitch);
  // The same pitch limits as the view camera's defaults; the included angle's 1 to 170 below
  // matches it too.
  plat::DDV_MinMaxDouble(dx, m_dViewPitch, -90, 80);
  plat::DDX_Radio(dx, m_Height, m_nEyeHeightFixed);
  plat::DDX_Text(dx, GetDlgItem(idEyeHeight), m_dEyeHeight);
  plat::DDV_MinMaxDouble(dx, m_dEyeHeight, 1, 10000000);
  plat::DDX_Text(dx, GetDlgItem(idEyeHeightMin), m_dEyeHeightMin);
  plat::DDV_MinMaxDouble(dx, m_dEyeHeightMin, 1, 10000000);
  plat::DDX_Text(dx, GetDlgItem(idIncAngle), m_dViewIncAngle);
  plat::DDV_MinMaxDouble(dx, m_dViewIncAngle, 1, 170);
  // Runs after the last check, so an animation is written with a full set of accepted values or
  // not at all.
  if (dx->m_bSaveAndValidate && !dx->Failed()) Store();
}

bool AnimationPropDlg::OnInitDialog() {
  m_nCount = static_cast<int32_t>(m_Group.GetNumChildren());
  // A position left outside the group starts again at the first animation, not the nearest: 5 of 3
  // becomes 1.
  if (m_nCurrent <= 0 || m_nCurrent > m_nCount) m_nCurrent = 1;
  const bool ok = plat::Dialog::OnInitDialog();
  // Set by hand because textChanged stays silent when the field already holds the same text.
  m_pSpeedText->setText(QString::fromStdString(AnimationSpeedText(GetDlgItemText(idSpeed))));
  UpdateEnabling();
  return ok;
}

// The position moves between the two exchanges: the first stores the animation being left, the
// second loads the new one. Moving it earlier would write these values over the neighbour. If the
// read fails, the dialog stays where it is.
void AnimationPropDlg::Step(int by) {
  if (!UpdateData(true)) return;
  m_nCurrent += by;
  UpdateData(false);
  m_pSpeedText->setText(QString::fromStdString(AnimationSpeedText(GetDlgItemText(idSpeed))));
  UpdateEnabling();
}

void AnimationPropDlg::OnPrev() { Step(-1); }
void AnimationPropDlg::OnNext() { Step(1); }

// Goes by the members, not the controls, so an exchange has to come first. In an empty group the
// position is 1 and the count 0, which disables both paging buttons.
void AnimationPropDlg::UpdateEnabling() {
  GetDlgItem(idPrev)->setEnabled(m_nCurrent > 1);
  GetDlgItem(idNext)->setEnabled(m_nCurrent < m_nCount);
  // With a fixed altitude the ground may rise towards the eye, so the minimum height applies only
  // there, and the shared height field is relabelled to match.
  GetDlgItem(idEyeHeightMin)->setEnabled(m_nEyeHeightFixed == 1);
  m_pHeightLabel->setText(m_nEyeHeightFixed == 1 ? "Altitude :" : "Height :");
  GetDlgItem(idPitch)->setEnabled(m_nViewPitchFixed == 1);
  GetDlgItem(idDirection)->setEnabled(m_nLookAt == 1);
  GetDlgItem(idAngle)->setEnabled(m_nLookAt == 2);
  for (int id : {idTargetEast, idTargetNorth, idTargetHeight}) GetDlgItem(id)->setEnabled(m_nLookAt == 3);
}
