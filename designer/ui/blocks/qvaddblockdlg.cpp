/*
 * Lays out the block dialog's four modes, two patterns and two ways of generating, and exchanges
 * them with the inherited CBlockOfTurbines members. The mode decides through UpdateControls which
 * edits are enabled, while the pattern and generate radios are just stored. The shared base
 * supplies the point fields, the handling of mode changes and the final check.
 */
#include "designer/ui/blocks/qvaddblockdlg.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Qt makes radio buttons with the same parent exclude each other, so without groups a choice of
// pattern would clear the mode. The first radio owns the group, which is deleted with it.
template <size_t N>
void GroupOf(const std::array<QRadioButton*, N>& radios) {
  auto* group = new QButtonGroup(radios[0]);
  for (QRadioButton* r : radios) group->addButton(r);
}
}  // namespace

CQVAddBlockDlg::CQVAddBlockDlg(const CMapRegion* region, QWidget* parent)
    : CAddTurbinesDlg(region, parent, "Add Block of Turbines") {
  SetHelpId(477);
  auto* g = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(g);
  const char* modes[4] = {"Specify number of rows and turbines only",
                          "Specify spacing and direction", "Specify end points of first row",
                          "Specify 1 point, spacing and direction"};
  const int modeIds[4] = {4782, 4781, 4770, 4771};
  // The index is the mode number, the grid row and the place in the DDX_Radio list, so the texts
  // and ids must keep the same order. It is captured by value because the loop variable is gone
  // when a click arrives.
  for (int i = 0; i < 4; ++i) {
    m_pMode[i] = new QRadioButton(modes[i]);
    g->addWidget(m_pMode[i], i, 0, 1, 4);
    AddControl(modeIds[i], m_pMode[i]);
    QObject::connect(m_pMode[i], &QRadioButton::clicked, GetWindow(), [this, i] { OnMode(i); });
  }
  m_pPattern = {new QRadioButton("Square layout"), new QRadioButton("Triangular layout")};
  g->addWidget(m_pPattern[0], 4, 0, 1, 2);
  g->addWidget(m_pPattern[1], 4, 2, 1, 2);
  AddControl(4783, m_pPattern[0]);
  AddControl(4784, m_pPattern[1]);
  // Uses rows 5 and 6; the counts follow in row 7.
  AddPointEdits(g, 5);
  m_pRows = AddEdit(g, "Number of rows :", kRows, 7, 0);
  m_pPerRow = AddEdit(g, "Number of turbines in each row :", kPerRow, 7, 2);
  m_pRowSpacing = AddEdit(g, "Row spacing :", kRowSpacing, 8, 0);
  m_pTurbineSpacing = AddEdit(g, "Turbine spacing :", kTurbineSpacing, 8, 2);
  m_pDirection = AddEdit(g, "Row direction (clockwise from grid North) :", kDirection, 9, 0);
  m_pGenerate = {new QRadioButton("Allow editing of the block of turbines"),
                 new QRadioButton("Generate the block of turbines immediately")};
  g->addWidget(m_pGenerate[0], 10, 0, 1, 4);
  g->addWidget(m_pGenerate[1], 11, 0, 1, 4);
  AddControl(4785, m_pGenerate[0]);
  AddControl(4786, m_pGenerate[1]);
  g->addWidget(new QLabel("Generating the block immediately is more accurate\n if you do not need "
                          "to edit the block."),
               12, 0, 1, 4);
  GroupOf(m_pMode);
  GroupOf(m_pPattern);
  GroupOf(m_pGenerate);
  AddOkCancel();
}

CQVAddBlockDlg::~CQVAddBlockDlg() = default;

void CQVAddBlockDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pMode[0], m_pMode[1], m_pMode[2], m_pMode[3]}, m_nMode);
  plat::DDX_Radio(dx, {m_pPattern[0], m_pPattern[1]}, m_nPattern);
  plat::DDX_Radio(dx, {m_pGenerate[0], m_pGenerate[1]}, m_nGenerate);
  // The fields are exchanged whatever the mode, the greyed ones included.
  ExchangePoints(dx);
  plat::DDX_Text(dx, m_pRows, m_nRows);
  plat::DDX_Text(dx, m_pPerRow, m_nPerRow);
  plat::DDX_Text(dx, m_pRowSpacing, m_nRowSpacing);
  plat::DDX_Text(dx, m_pTurbineSpacing, m_nTurbineSpacing);
  plat::DDX_Text(dx, m_pDirection, m_fDirection);
  CheckOnStore(dx);
}

// Mode 0 leaves just the counts open, mode 1 adds both spacings and the direction, mode 2 the row
// spacing and both points, and mode 3 both spacings, the direction and the start point. For mode 2
// the turbine spacing and direction stay greyed, since the end points of the first row are given
// instead.
void CQVAddBlockDlg::UpdateControls() {
  const bool m1 = m_nMode == 1, m2 = m_nMode == 2, m3 = m_nMode == 3;
  m_pDirection->setEnabled(m1 || m3);
  m_pTurbineSpacing->setEnabled(m1 || m3);
  m_pRowSpacing->setEnabled(m1 || m2 || m3);
  m_pEndE->setEnabled(m2);
  m_pEndN->setEnabled(m2);
  m_pStartE->setEnabled(m2 || m3);
  m_pStartN->setEnabled(m2 || m3);
}
