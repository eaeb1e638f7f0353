/*
 * Builds the dialog that adds a line of turbines and moves its fields to and from the
 * CLineOfTurbines members it inherits. The constructor lays out the controls, OnInitDialog sets
 * which are enabled, and a click on a mode radio goes through OnMode to UpdateControls. When the
 * fields are stored, DoDataExchange ends with the model's Check and refuses the first failure.
 */
#include "designer/ui/addlinedlg.h"

#include "designer/ui/fieldcheck.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CAddLineDlg::CAddLineDlg(const CMapRegion* region, QWidget* parent)
    : plat::Dialog(parent, "Add Line of Turbines"), CLineOfTurbines(region) {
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
  // The number passed is the radio's place in the DDX_Radio list, so both must change together. Qt
  // emits clicked for a user's click but not for setChecked, so filling the radios never calls
  // OnMode.
  QObject::connect(m_pEndPoints, &QRadioButton::clicked, GetWindow(), [this] { OnMode(0); });
  QObject::connect(m_pPointAndDirection, &QRadioButton::clicked, GetWindow(),
                   [this] { OnMode(1); });
  // The id registered here is what GetDlgItem later uses to find the field that Check names.
  auto edit = [&](const char* label, int id, int row, int col) {
    auto* e = new QLineEdit;
    g->addWidget(new QLabel(label), row, col);
    g->addWidget(e, row, col + 1);
    AddControl(id, e);
    return e;
  };
  m_pStartE = edit("Start point - easting :", kStartE, 2, 0);
  m_pStartN = edit("Start point - northing :", kStartN, 2, 2);
  m_pEndE = edit("End point - easting :", kEndE, 3, 0);
  m_pEndN = edit("End point - northing :", kEndN, 3, 2);
  m_pCount = edit("Number of turbines :", kCount, 4, 0);
  m_pSpacing = edit("Spacing :", kSpacing, 5, 0);
  m_pDirection = edit("Direction (compass) :", kDirection, 5, 2);
  AddOkCancel();
}

CAddLineDlg::~CAddLineDlg() = default;

bool CAddLineDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // No click has happened yet, so the enabled state must be set here for the starting mode.
  UpdateControls();
  return ok;
}

void CAddLineDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pEndPoints, m_pPointAndDirection}, m_nMode);
  plat::DDX_Text(dx, m_pStartE, m_nStartE);
  plat::DDX_Text(dx, m_pStartN, m_nStartN);
  plat::DDX_Text(dx, m_pEndE, m_nEndE);
  plat::DDX_Text(dx, m_pEndN, m_nEndN);
  plat::DDX_Text(dx, m_pCount, m_nCount);
  plat::DDX_Text(dx, m_pSpacing, m_fSpacing);
  plat::DDX_Text(dx, m_pDirection, m_fDirection);
  // Check reads the members, so it must wait until all are stored, and a field already refused
  // must not bring a second message.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  const Failure f = Check();
  if (f.message) RefuseField(dx, GetDlgItem(f.field), f.message);
}

void CAddLineDlg::OnMode(int32_t mode) {
  m_nMode = mode;
  UpdateControls();
}

// Mode 0 takes the end point, mode 1 the spacing and direction; the start point and the count
// serve both and are left alone.
void CAddLineDlg::UpdateControls() {
  const bool pointMode = m_nMode == 1;
  m_pDirection->setEnabled(pointMode);
  m_pSpacing->setEnabled(pointMode);
  m_pEndE->setEnabled(!pointMode);
  m_pEndN->setEnabled(!pointMode);
}
