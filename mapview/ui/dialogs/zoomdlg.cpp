/*
 * Keeps a percentage, its text and the position of an up-down control in step. A change in either
 * widget recomputes the percentage and then writes the other widget, with m_bUpdating set around
 * the write so that the answering signal is ignored. PositionOf and PercentOf convert between
 * percentages and the 39 positions.
 */
#include "mapview/ui/dialogs/zoomdlg.h"

#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdio>

namespace qvdlg {

CZoomDlg::CZoomDlg(QWidget* parent) : plat::Dialog(parent, "Zoom Value") {
  SetHelpId(360);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Zoom :"));
  m_pEdit = new QLineEdit;
  m_pEdit->setMaxLength(6);
  row->addWidget(m_pEdit);
  // The up-down control: arrows only, the edit shows the value.
  m_pSpin = new QSpinBox;
  m_pSpin->setRange(1, 39);
  if (auto* inner = m_pSpin->findChild<QLineEdit*>()) inner->setVisible(false);
  m_pSpin->setFixedWidth(22);
  row->addWidget(m_pSpin);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(row);
  AddControl(3602, m_pEdit);
  AddControl(3601, m_pSpin);
  AddOkCancel();
  QObject::connect(m_pSpin, qOverload<int>(&QSpinBox::valueChanged), GetWindow(),
                   [this](int pos) { OnDeltaPos(pos); });
  QObject::connect(m_pEdit, &QLineEdit::textChanged, GetWindow(), [this] { OnEditChanged(); });
}

// Divides down to the leading digit while counting digits: 250 gives 2 with three digits, so 2 + 9
// x 2 = 20. The lower digits are lost, so 200 and 250 share a position.
int32_t CZoomDlg::PositionOf(int32_t percent) {
  if (percent < 1) return 1;
  int32_t digits = 1, lead = percent;
  while (lead >= 10) {
    lead /= 10;
    ++digits;
  }
  int32_t pos = lead + 9 * (digits - 1);
  return pos > 39 ? 39 : pos;
}

// The inverse for round values: position 20 gives n = 2 and a power of 100, so 100 x (20 - 18) =
// 200.
int32_t CZoomDlg::PercentOf(int32_t position) {
  if (position < 1) position = 1;
  if (position > 39) position = 39;
  if (position <= 9) return position;
  int32_t n = (position - 10) / 9 + 1;
  int32_t power = 1;
  for (int32_t i = 0; i < n; ++i) power *= 10;
  return power * (position - 9 * n);
}

int32_t CZoomDlg::ReadPercent(const std::string& text) {
  long v = 0;
  if (std::sscanf(text.substr(0, 6).c_str(), "%ld", &v) != 1) return 0;
  return static_cast<int32_t>(v);
}

static std::string PercentText(int32_t percent) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%%", percent);
  return buf;
}

bool CZoomDlg::OnInitDialog() {
  // Without the flag the control's signal would run OnDeltaPos and cut a zoom of 250 down to its
  // step, 200.
  m_bUpdating = true;
  m_pSpin->setValue(PositionOf(m_nZoom));
  m_bUpdating = false;
  return plat::Dialog::OnInitDialog();
}

void CZoomDlg::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate) {
    m_strZoom = PercentText(m_nZoom);
    m_bUpdating = true;
    plat::DDX_Text(dx, m_pEdit, m_strZoom);
    m_bUpdating = false;
  } else {
    plat::DDX_Text(dx, m_pEdit, m_strZoom);
    m_nZoom = ReadPercent(m_strZoom);
  }
}

void CZoomDlg::OnDeltaPos(int32_t position) {
  if (m_bUpdating) return;
  m_nZoom = PercentOf(position);
  m_strZoom = PercentText(m_nZoom);
  m_bUpdating = true;
  m_pEdit->setText(plat::ToQString(m_strZoom));
  m_bUpdating = false;
}

void CZoomDlg::OnEditChanged() {
  if (m_bUpdating) return;
  m_strZoom = plat::FromQString(m_pEdit->text());
  m_nZoom = ReadPercent(m_strZoom);
  m_bUpdating = true;
  m_pSpin->setValue(PositionOf(m_nZoom));
  m_bUpdating = false;
}

}  // namespace qvdlg
