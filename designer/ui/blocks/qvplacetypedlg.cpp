/*
 * Asks for the side of a boundary, the margin and the shape, and keeps the answers in public
 * members. The caller sets m_nPoints before the dialog opens, because OnInitDialog uses it to
 * decide whether a rectangle may be chosen. DoDataExchange then moves the values both ways.
 */
#include "designer/ui/blocks/qvplacetypedlg.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {

CQvPlaceTypeDlg::CQvPlaceTypeDlg(QWidget* parent)
    : plat::Dialog(parent, "Optimisation Boundary Type") {
  SetHelpId(331);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  m_pOutside = new QRadioButton("Turbines outside boundary");
  m_pInside = new QRadioButton("Turbines inside boundary");
  m_pPolygon = new QRadioButton("Boundary is a general polygon");
  m_pRectangle = new QRadioButton("Boundary is a rectangle");
  m_pMargin = new QLineEdit;
  // Two separate groups, as two radio groups of one dialog template.
  auto* sides = new QButtonGroup(w);
  // The four radios share one parent, and Qt would by default let just one of them be checked; the
  // groups let a side and a shape be chosen together.
  sides->addButton(m_pOutside);
  sides->addButton(m_pInside);
  auto* shapes = new QButtonGroup(w);
  shapes->addButton(m_pPolygon);
  shapes->addButton(m_pRectangle);
  layout->addWidget(m_pOutside);
  layout->addWidget(m_pInside);
  auto* margin = new QHBoxLayout;
  margin->addWidget(new QLabel("Margin at the boundary :"));
  margin->addWidget(m_pMargin);
  margin->addWidget(new QLabel("metres"));
  layout->addLayout(margin);
  layout->addWidget(m_pPolygon);
  layout->addWidget(m_pRectangle);
  AddControl(3311, m_pOutside);
  AddControl(3312, m_pInside);
  AddControl(3313, m_pMargin);
  AddControl(3314, m_pPolygon);
  AddControl(3315, m_pRectangle);
  AddOkCancel();
}

CQvPlaceTypeDlg::~CQvPlaceTypeDlg() = default;

bool CQvPlaceTypeDlg::OnInitDialog() {
  const bool rectangleAllowed = m_nPoints == 0 || m_nPoints == 4;
  // The shape is reset before the base class fills the controls, so the radios show it. With 5
  // points a stored rectangle becomes a polygon; with 0 or 4 it is kept.
  if (!rectangleAllowed) m_nShape = 0;
  m_pRectangle->setEnabled(rectangleAllowed);
  return plat::Dialog::OnInitDialog();
}

void CQvPlaceTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pOutside, m_pInside}, m_nSide);
  plat::DDX_Text(dx, m_pMargin, m_nMargin);
  // A negative margin is accepted.
  plat::DDV_MinMaxInt(dx, m_nMargin, -99999, 99999);
  plat::DDX_Radio(dx, {m_pPolygon, m_pRectangle}, m_nShape);
}

}  // namespace qvdlg
