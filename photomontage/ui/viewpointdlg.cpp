#include "photomontage/ui/viewpointdlg.h"

#include "datadocs/viewpoint.h"
#include "photomontage/data/qvwiredata.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>

namespace {

const char* const kLabels[CViewPointDlg::kFieldCount] = {
    "Identifier :", "Title :", "Easting : ", "Northing : ", "Height above ground :",
    "View direction", "Included angle", "Pitch angle"};

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

CViewPointDlg::CViewPointDlg(QWidget* parent) : m_pWidget(new QWidget(parent)) {
  auto* grid = new QGridLayout(m_pWidget);
  for (int i = 0; i < kFieldCount; ++i) {
    // Two columns of label and field.
    const int row = i % 4, column = (i / 4) * 2;
    grid->addWidget(new QLabel(kLabels[i], m_pWidget), row, column);
    m_pFields[i] = new QLineEdit(m_pWidget);
    m_pFields[i]->setReadOnly(true);
    grid->addWidget(m_pFields[i], row, column + 1);
  }
  m_pPrev = new QPushButton("<< Prev", m_pWidget);
  m_pNext = new QPushButton("Next >>", m_pWidget);
  grid->addWidget(m_pPrev, 0, 4);
  grid->addWidget(m_pNext, 1, 4);
  QObject::connect(m_pPrev, &QPushButton::clicked, [this] { OnPrevious(); });
  QObject::connect(m_pNext, &QPushButton::clicked, [this] { OnNext(); });
  LoadViewpoint();
}

CViewPointDlg::~CViewPointDlg() {
  // In a window the window deletes the pane's widget; alone it is the pane's.
  if (!m_pWidget->parent()) delete m_pWidget;
}

void CViewPointDlg::SetWireData(CQvWireData* wire) {
  m_pWire = wire;
  LoadViewpoint();
}

void CViewPointDlg::LoadViewpoint() {
  const CViewPoint* v = m_pWire ? m_pWire->GetCurrentViewpoint() : nullptr;
  std::string texts[kFieldCount];
  if (v) {
    texts[0] = v->ViewID.empty() ? std::to_string(v->Ident) : v->ViewID;
    texts[1] = v->Title;
    texts[2] = std::to_string(v->ViewEasting);
    texts[3] = std::to_string(v->ViewNorthing);
    texts[4] = Fixed(v->ViewEyeHeight, 1);
    texts[5] = Fixed(v->ViewDirection, 1);
    texts[6] = Fixed(v->ViewIncAngle, 1);
    texts[7] = Fixed(v->ViewPitch, 1);
  }
  for (int i = 0; i < kFieldCount; ++i) m_pFields[i]->setText(QString::fromStdString(texts[i]));
  const bool several = m_pWire && m_pWire->GetViewpointCount() > 1;
  m_pPrev->setEnabled(several);
  m_pNext->setEnabled(several);
}

void CViewPointDlg::OnPrevious() {
  if (!m_pWire) return;
  const CViewPoint* before = m_pWire->GetCurrentViewpoint();
  if (m_pWire->SelectPreviousOnRegion() == before) return;
  LoadViewpoint();
  if (m_Changed) m_Changed();
}

void CViewPointDlg::OnNext() {
  if (!m_pWire) return;
  const CViewPoint* before = m_pWire->GetCurrentViewpoint();
  if (m_pWire->SelectNextOnRegion() == before) return;
  LoadViewpoint();
  if (m_Changed) m_Changed();
}

std::string CViewPointDlg::FieldText(int field) const {
  if (field < 0 || field >= kFieldCount) return {};
  return m_pFields[field]->text().toStdString();
}
