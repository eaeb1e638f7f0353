/*
 * Shows the current viewpoint of m_pWire in a grid of line edits and check boxes and writes edits
 * back into that record. Loading runs through ShowValues and then RefreshControls; an edit runs
 * through ReadForm on a copy, CopyGeometry into the record, and ShowValues again, so refused input
 * disappears. m_Shown remembers the text put into each field, which tells an untouched field from
 * a typed one. m_bLoading keeps the check box handlers quiet while code sets the boxes. No
 * viewpoint pointer is kept between calls: each method asks m_pWire for the current one again.
 */
#include "photomontage/ui/viewpointdlg.h"

#include "foundation/files/dataheader.h"
#include "photomontage/ui/viewpoints/montagedlgs.h"

#include "datadocs/viewpoint.h"
#include "foundation/geometry/mapregion.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Indexed by the Field enum, so a new field needs its label at the same place here and its text at
// the same place in ShowValues.
const char* const kLabels[CViewPointDlg::kFieldCount] = {
    "Identifier :", "Title :", "Easting : ", "Northing : ", "Height above ground :",
    "View direction", "Included angle", "Pitch angle", "Target easting : ", "Target northing : ",
    "Hub height : ", "Diameter : "};

// snprintf and the strtod in ReadField both follow the C locale's decimal point, so a shown number
// can be read back. Text beyond 63 characters is cut, not overrun.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

CViewPointDlg::CViewPointDlg(QWidget* parent) : m_pWidget(new QWidget(parent)) {
  auto* grid = new QGridLayout(m_pWidget);
  // The grid fills downwards: kHubHeight is 10, so it goes to row 2 with its label in column 4 and
  // its edit in column 5.
  for (int i = 0; i < kFieldCount; ++i) {
    // Three columns of label and field, four rows.
    const int row = i % 4, column = (i / 4) * 2;
    grid->addWidget(new QLabel(kLabels[i], m_pWidget), row, column);
    m_pFields[i] = new QLineEdit(m_pWidget);
    grid->addWidget(m_pFields[i], row, column + 1);
    // Return in a field is the form's default button.
    QObject::connect(m_pFields[i], &QLineEdit::returnPressed, [this] { ApplyEdits(false); });
  }
  // These two change only through OnViewpointTitle; ReadForm does not read them.
  m_pFields[kIdent]->setReadOnly(true);
  m_pFields[kTitle]->setReadOnly(true);
  m_pUseTarget = new QCheckBox("Use target point", m_pWidget);
  m_pSpecGeom = new QCheckBox("Specify geometry", m_pWidget);
  m_pPrev = new QPushButton("<< Prev", m_pWidget);
  m_pNext = new QPushButton("Next >>", m_pWidget);
  m_pUpdate = new QPushButton("Update view", m_pWidget);
  m_pUpdate->setDefault(true);
  m_pReset = new QPushButton("Reset to defaults", m_pWidget);
  // The check boxes under their fields, the buttons in a row below: the fields keep the
  // pane's width for their numbers.
  grid->addWidget(m_pSpecGeom, 4, 4, 1, 2);
  grid->addWidget(m_pUseTarget, 4, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {m_pPrev, m_pNext, m_pUpdate, m_pReset}) buttons->addWidget(b);
  grid->addLayout(buttons, 5, 0, 1, 6);
  QObject::connect(m_pPrev, &QPushButton::clicked, [this] { OnPrevious(); });
  QObject::connect(m_pNext, &QPushButton::clicked, [this] { OnNext(); });
  QObject::connect(m_pUpdate, &QPushButton::clicked, [this] { ApplyEdits(false); });
  QObject::connect(m_pReset, &QPushButton::clicked, [this] { ResetToDefaults(); });
  // toggled also fires when code sets the box. Without the guard ShowValues would start ApplyEdits
  // before m_pSpecGeom is set, and the previous viewpoint's tick would be written into this
  // record.
  QObject::connect(m_pUseTarget, &QCheckBox::toggled, [this] {
    if (!m_bLoading) ApplyEdits(false);
  });
  QObject::connect(m_pSpecGeom, &QCheckBox::toggled, [this](bool on) {
    if (m_bLoading) return;
    // With no turbines in the view the tick is put back, under m_bLoading so that this handler
    // does not answer its own correction.
    if (!on && m_TurbineCount && m_TurbineCount() == 0) {
      plat::MessageBox("There is no layout open, therefore the geometry must be specified.");
      m_bLoading = true;
      m_pSpecGeom->setChecked(true);
      m_bLoading = false;
      return;
    }
    m_pFields[kHubHeight]->setEnabled(on);
    m_pFields[kDiameter]->setEnabled(on);
    // Only the flag is written here. Numbers typed and not yet applied stay in their fields until
    // ApplyEdits.
    if (CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr) {
      v->UseSpecGeom = on;
      // The view switches between the layout's geometry and the pane's.
      if (m_Edited) m_Edited(2);
    }
  });
  LoadViewpoint();
}

// The parent is looked up now and not remembered from the constructor, so a widget that was put
// into a window later is left to that window.
CViewPointDlg::~CViewPointDlg() {
  // In a window the window deletes the pane's widget; alone it is the pane's.
  if (!m_pWidget->parent()) delete m_pWidget;
}

// The set is pointed at, not owned. Give another set or null before it is destroyed, since every
// button reads through m_pWire.
void CViewPointDlg::SetWireData(CQvWireData* wire) {
  m_pWire = wire;
  LoadViewpoint();
}

void CViewPointDlg::ShowValues(const CViewPoint& v) {
  m_bLoading = true;
  std::string id = std::to_string(v.Ident);
  if (!v.ViewID.empty()) {
    // The identifier text may carry the number.
    id = v.ViewID;
    // With Ident 7, "VP%I" is shown as "VP7". The search restarts after each replacement and ends
    // because a number contains no mark. The record's ViewID keeps its marks.
    for (const char* mark : {"%I", "%i"})
      for (size_t at; (at = id.find(mark)) != std::string::npos;) id.replace(at, 2, std::to_string(v.Ident));
  }
  const std::string texts[kFieldCount] = {
      id, v.Title, std::to_string(v.ViewEasting), std::to_string(v.ViewNorthing),
      Fixed(v.ViewEyeHeight, 1), Fixed(v.ViewDirection, 1), Fixed(v.ViewIncAngle, 1), Fixed(v.ViewPitch, 1),
      std::to_string(v.TargetEasting), std::to_string(v.TargetNorthing), Fixed(v.TurbineHuhHeight, 1),
      Fixed(v.TurbineDiameter, 1)};
  for (int i = 0; i < kFieldCount; ++i) {
    // Field and m_Shown must change together; a field whose text differs from m_Shown counts as
    // typed.
    m_pFields[i]->setText(QString::fromStdString(texts[i]));
    m_Shown[i] = texts[i];
  }
  m_pUseTarget->setChecked(v.UseTarget != 0);
  m_pSpecGeom->setChecked(v.UseSpecGeom != 0);
  m_bLoading = false;
}

bool CViewPointDlg::OnViewpointTitle(CDataHeader* runHeader) {
  CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  if (!v) return false;
  CViewPointTitlesDlg dlg(m_pWidget ? m_pWidget->window() : nullptr);
  dlg.m_strTitle = v->Title;
  dlg.m_strLabel = v->ViewID;
  dlg.m_nIdent = v->Ident;
  // Position and angles only go in; title and label are all that is taken back after OK.
  dlg.m_nEasting = v->ViewEasting, dlg.m_nNorthing = v->ViewNorthing;
  dlg.m_fIncAngle = v->ViewIncAngle, dlg.m_fDirection = v->ViewDirection;
  dlg.m_bOwnSet = runHeader != nullptr;
  if (dlg.DoModal() != plat::IdOk) return false;
  v->Title = dlg.m_strTitle;
  v->ViewID = dlg.m_strLabel;
  // The run's own viewpoint is the one the run's header names.
  if (runHeader) runHeader->Title = dlg.m_strTitle;
  // This fills every field, so numbers typed and not applied give way to the record's values.
  ShowValues(*v);
  return true;
}

void CViewPointDlg::LoadViewpoint() {
  const CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  if (v) {
    ShowValues(*v);
  } else {
    m_bLoading = true;
    for (QLineEdit* f : m_pFields) f->clear();
    m_bLoading = false;
  }
  // Comes last because it reads the check boxes that ShowValues has just set.
  RefreshControls();
}

void CViewPointDlg::RefreshControls() {
  CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  const bool on = v != nullptr;
  // All editable fields are switched alike first; the lines at the end then narrow this by the two
  // check boxes.
  for (int i = kEasting; i < kFieldCount; ++i) m_pFields[i]->setEnabled(on);
  for (QWidget* w : {static_cast<QWidget*>(m_pUseTarget), static_cast<QWidget*>(m_pSpecGeom),
                     static_cast<QWidget*>(m_pUpdate), static_cast<QWidget*>(m_pReset)})
    w->setEnabled(on);
  const bool several = m_pWire && m_pWire->GetViewpointCount() > 1;
  m_pPrev->setEnabled(several);
  m_pNext->setEnabled(several);
  if (!v) return;
  const bool target = m_pUseTarget->isChecked(), geometry = m_pSpecGeom->isChecked();
  // ReadForm overwrites the direction with the bearing to the target, so typing one would have no
  // effect.
  m_pFields[kDirection]->setEnabled(!target);
  m_pFields[kTargetEasting]->setEnabled(target);
  m_pFields[kTargetNorthing]->setEnabled(target);
  m_pFields[kHubHeight]->setEnabled(geometry);
  m_pFields[kDiameter]->setEnabled(geometry);
}

// A record value of 12.34 is shown as "12.3". Reading that text back would change the record and
// look like an edit to ApplyEdits, hence the comparison with m_Shown.
double CViewPointDlg::ReadField(int field, double current, double low, double high) const {
  const std::string text = FieldText(field);
  // An untouched field keeps the record's own value, not its rounded text.
  if (text == m_Shown[field]) return current;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // "12m" fails because strtod stops before the end, "inf" and "nan" fail isfinite, and empty text
  // needs its own test as its end is already the terminator. Both limits are allowed values.
  if (text.empty() || *end != '\0' || !std::isfinite(value) || value < low || value > high) return current;
  return value;
}

void CViewPointDlg::ReadForm(CViewPoint& v) const {
  // The position stays on the site's map.
  const CMapRegion* r = m_pWire ? m_pWire->GetMapRegion() : nullptr;
  // Without a region the wide limits still fit int32_t, so the casts below cannot overflow on
  // typed input. An untouched value is returned unchecked, even outside the limits.
  const double eLow = r ? r->GetXMin() : 0, eHigh = r ? r->GetXMax() : 100000000;
  const double nLow = r ? r->GetYMin() : 0, nHigh = r ? r->GetYMax() : 100000000;
  // The cast drops decimals: a typed 1234.9 becomes 1234.
  v.ViewEasting = static_cast<int32_t>(ReadField(kEasting, v.ViewEasting, eLow, eHigh));
  v.ViewNorthing = static_cast<int32_t>(ReadField(kNorthing, v.ViewNorthing, nLow, nHigh));
  v.ViewEyeHeight = ReadField(kEyeHeight, v.ViewEyeHeight, 0.1, 100000);
  v.TargetEasting = static_cast<int32_t>(ReadField(kTargetEasting, v.TargetEasting, 0, 100000000));
  v.TargetNorthing = static_cast<int32_t>(ReadField(kTargetNorthing, v.TargetNorthing, 0, 100000000));
  v.ViewIncAngle = static_cast<float>(ReadField(kIncluded, v.ViewIncAngle, 1, 180));
  v.ViewDirection = static_cast<float>(ReadField(kDirection, v.ViewDirection, 0, 360));
  v.ViewPitch = static_cast<float>(ReadField(kPitch, v.ViewPitch, -80, 80));
  v.TurbineHuhHeight = static_cast<float>(ReadField(kHubHeight, v.TurbineHuhHeight, 1, 500));
  v.TurbineDiameter = static_cast<float>(ReadField(kDiameter, v.TurbineDiameter, 1, 500));
  v.UseTarget = m_pUseTarget->isChecked() ? 1 : 0;
  v.UseSpecGeom = m_pSpecGeom->isChecked() ? 1 : 0;
  // Must follow the reading of both points, as it uses their new values and replaces the direction
  // read above.
  if (v.UseTarget) {
    const double de = static_cast<double>(v.TargetEasting) - v.ViewEasting;
    const double dn = static_cast<double>(v.TargetNorthing) - v.ViewNorthing;
    // East comes first in atan2, which gives degrees clockwise from north: 100 east gives 90, and
    // 100 west gives -90, turned into 270 below. Coinciding points give 0.
    double d = de == 0 && dn == 0 ? 0.0 : std::atan2(de, dn) * 180.0 / 3.14159265358979323846;
    if (d < 0) d += 360.0;
    v.ViewDirection = static_cast<float>(d);
  }
}

// A value that ReadForm reads but this does not copy never reaches the record. ViewBank has no
// field, but a new viewpoint takes it over from here.
void CViewPointDlg::CopyGeometry(const CViewPoint& from, CViewPoint& to) {
  to.ViewEasting = from.ViewEasting, to.ViewNorthing = from.ViewNorthing, to.ViewEyeHeight = from.ViewEyeHeight;
  to.UseTarget = from.UseTarget, to.TargetEasting = from.TargetEasting, to.TargetNorthing = from.TargetNorthing;
  to.ViewIncAngle = from.ViewIncAngle, to.ViewDirection = from.ViewDirection, to.ViewPitch = from.ViewPitch;
  to.ViewBank = from.ViewBank;
  to.TurbineHuhHeight = from.TurbineHuhHeight, to.TurbineDiameter = from.TurbineDiameter;
  to.UseSpecGeom = from.UseSpecGeom;
}

void CViewPointDlg::ApplyEdits(bool full) {
  CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  if (!v) return;
  CViewPoint read = *v;
  ReadForm(read);
  // Both flags are worked out before CopyGeometry, after which old and new are equal. A new pitch
  // alone gives hint 1 and no notice; a new eye height alone gives hint 0 and no notice.
  const bool tell = full || read.ViewEasting != v->ViewEasting || read.ViewNorthing != v->ViewNorthing ||
                    read.TargetEasting != v->TargetEasting || read.TargetNorthing != v->TargetNorthing ||
                    read.ViewIncAngle != v->ViewIncAngle || read.ViewDirection != v->ViewDirection;
  const bool rebuild = full || read.ViewEasting != v->ViewEasting || read.ViewNorthing != v->ViewNorthing ||
                       read.ViewEyeHeight != v->ViewEyeHeight;
  CopyGeometry(read, *v);
  // What was refused shows the record's value again.
  ShowValues(*v);
  RefreshControls();
  if (m_Edited) m_Edited(rebuild ? 0 : 1);
  if (tell && m_Notify) m_Notify();
}

bool CViewPointDlg::OnNewViewpoint() {
  const CViewPoint* from = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  if (!from || m_pWire->m_bNested) return false;
  // Taken by value before the set grows, so nothing is read through the old pointer after
  // AddViewpoint.
  CViewPoint present = *from;
  ReadForm(present);
  CViewPoint* added = m_pWire->AddViewpoint();
  if (!added) return false;
  CopyGeometry(present, *added);
  added->ViewID.clear();
  m_pWire->CheckViewpointsOnRegion();
  // The fields must show the new record before ApplyEdits reads them. ApplyEdits works on the
  // current viewpoint, so this relies on AddViewpoint having made the new one current.
  ShowValues(*added);
  ApplyEdits(true);
  return true;
}

bool CViewPointDlg::DeleteCurrentViewpoint() {
  if (!m_pWire || m_pWire->m_bNested || m_pWire->GetViewpointCount() < 2) return false;
  // Taken before the deletion: afterwards the index belongs to another viewpoint, and the
  // unchanged count is how a refusal is noticed.
  const int32_t n = m_pWire->GetCurrentIndex(), count = m_pWire->GetViewpointCount();
  m_pWire->DeleteCurrentViewpoint();
  if (m_pWire->GetViewpointCount() == count) return false;
  if (m_Deleted) m_Deleted(n);
  LoadViewpoint();
  if (m_Notify) m_Notify();
  if (m_Edited) m_Edited(0);
  return true;
}

void CViewPointDlg::ResetToDefaults() {
  CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  const CMapRegion* r = m_pWire ? m_pWire->GetMapRegion() : nullptr;
  if (!v || !r) return;
  v->ViewEasting = r->GetXMin() + 10, v->ViewNorthing = r->GetYMin() + 10;
  v->TargetEasting = (r->GetXMin() + r->GetXMax()) / 2, v->TargetNorthing = (r->GetYMin() + r->GetYMax()) / 2;
  v->UseTarget = 1, v->ViewEyeHeight = 40.0, v->ViewIncAngle = 40.0f, v->ViewPitch = 0.0f, v->ViewBank = 0.0f;
  v->TurbineHuhHeight = 40.0f, v->TurbineDiameter = 40.0f, v->UseSpecGeom = 1;
  // Shown first, or ApplyEdits would read old typed text and ticks over the defaults.
  ShowValues(*v);
  // The record already holds the new position, so a comparison would find no change; full forces
  // the rebuild and the notice. It also works out the direction: on a square site it is 45.
  ApplyEdits(true);
}

void CViewPointDlg::OnPrevious() {
  if (!m_pWire) return;
  const CViewPoint* before = m_pWire->GetCurrentViewpoint();
  // The pointers are only compared: the same viewpoint means there was none to step to, and the
  // fields keep what was typed.
  if (m_pWire->SelectPreviousOnRegion() == before) return;
  LoadViewpoint();
  if (m_Changed) m_Changed();
  if (m_Notify) m_Notify();
}

void CViewPointDlg::OnNext() {
  if (!m_pWire) return;
  const CViewPoint* before = m_pWire->GetCurrentViewpoint();
  // As in OnPrevious, callbacks run only after a real step and after the pane shows the new
  // viewpoint.
  if (m_pWire->SelectNextOnRegion() == before) return;
  LoadViewpoint();
  if (m_Changed) m_Changed();
  if (m_Notify) m_Notify();
}

std::string CViewPointDlg::FieldText(int field) const {
  if (field < 0 || field >= kFieldCount) return {};
  return m_pFields[field]->text().toStdString();
}

// m_Shown is left alone, so the text counts as typed and reaches the record with the next
// ApplyEdits.
void CViewPointDlg::SetFieldText(int field, const std::string& text) {
  if (field >= 0 && field < kFieldCount) m_pFields[field]->setText(QString::fromStdString(text));
}

// Qt also reports false while a parent of the field is disabled.
bool CViewPointDlg::IsFieldEnabled(int field) const {
  return field >= 0 && field < kFieldCount && m_pFields[field]->isEnabled();
}
