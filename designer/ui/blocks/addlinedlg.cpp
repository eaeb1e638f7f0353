/*
 * Adds the line's own controls (mode radios, count, spacing and direction) to what CAddTurbinesDlg
 * shares with the block dialog. The base calls UpdateControls at start and on each mode change,
 * and supplies the point fields and the final check that DoDataExchange uses.
 */
#include "designer/ui/blocks/addlinedlg.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CAddLineDlg::CAddLineDlg(const CMapRegion* region, QWidget* parent)
    : CAddTurbinesDlg(region, parent, "Add Line of Turbines") {
  SetHelpId(464);
  auto* g = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(g);
  m_pEndPoints = new QRadioButton("Specify end points");
  m_pPointAndDirection = new QRadioButton("Specify 1 point, spacing and direction");
  g->addWidget(m_pEndPoints, 0, 0, 1, 4);
  g->addWidget(m_pPointAndDirection, 1, 0, 1, 4);
  AddControl(4640, m_pEndPoints);
  AddControl(4647, m_pPointAndDirection);
  auto* group = new QButtonGroup(m_pEndPoints);
  group->addButton(m_pEndPoints);
  group->addButton(m_pPointAndDirection);
  QObject::connect(m_pEndPoints, &QRadioButton::clicked, GetWindow(), [this] { OnMode(0); });
  QObject::connect(m_pPointAndDirection, &QRadioButton::clicked, GetWindow(),
                   [this] { OnMode(1); });
  // The points take grid rows 2 and 3, so the edits below start at row 4.
  AddPointEdits(g, 2);
  m_pCount = AddEdit(g, "Number of turbines :", kCount, 4, 0);
  m_pSpacing = AddEdit(g, "Spacing :", kSpacing, 5, 0);
  m_pDirection = AddEdit(g, "Direction (compass) :", kDirection, 5, 2);
  AddOkCancel();
}

CAddLineDlg::~CAddLineDlg() = default;

void CAddLineDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order of the radios gives the mode: 0 for end points, 1 for point and direction, as in the
  // OnMode calls.
  plat::DDX_Radio(dx, {m_pEndPoints, m_pPointAndDirection}, m_nMode);
  ExchangePoints(dx);
  plat::DDX_Text(dx, m_pCount, m_nCount);
  plat::DDX_Text(dx, m_pSpacing, m_fSpacing);
  plat::DDX_Text(dx, m_pDirection, m_fDirection);
  // Must stay last: the model checks the members that the lines above have stored.
  CheckOnStore(dx);
}

// In mode 1 the end point is greyed and spacing and direction open; mode 0 is the reverse.
void CAddLineDlg::UpdateControls() {
  const bool pointMode = m_nMode == 1;
  m_pDirection->setEnabled(pointMode);
  m_pSpacing->setEnabled(pointMode);
  m_pEndE->setEnabled(!pointMode);
  m_pEndN->setEnabled(!pointMode);
}
