/*
 * Lays out four edge fields like a compass and exchanges them with the members, checking each
 * range first and then the order of opposite edges.
 */
#include "designer/ui/project/qveditedgedlg.h"

#include "designer/ui/dialogs/fieldcheck.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace qvdlg {

CQVEditEdgeDlg::CQVEditEdgeDlg(QWidget* parent) : plat::Dialog(parent, "Edit Map Edge Locations") {
  SetHelpId(489);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  m_pEast = new QLineEdit;
  m_pNorth = new QLineEdit;
  m_pSouth = new QLineEdit;
  m_pWest = new QLineEdit;
  grid->addWidget(new QLabel("North edge:"), 0, 1);
  grid->addWidget(m_pNorth, 0, 2);
  grid->addWidget(new QLabel("West edge:"), 1, 0);
  grid->addWidget(m_pWest, 1, 1);
  grid->addWidget(new QLabel("East edge:"), 1, 2);
  grid->addWidget(m_pEast, 1, 3);
  grid->addWidget(new QLabel("South edge:"), 2, 1);
  grid->addWidget(m_pSouth, 2, 2);
  layout->addLayout(grid);
  AddControl(4899, m_pEast);
  AddControl(4896, m_pNorth);
  AddControl(4898, m_pSouth);
  AddControl(4897, m_pWest);
  AddOkCancel();
}

CQVEditEdgeDlg::~CQVEditEdgeDlg() = default;

void CQVEditEdgeDlg::DoDataExchange(plat::DataExchange* dx) {
  // Pairing each field with its member gives all four the same exchange and limits. The values go
  // straight into the members, so after a refusal these may already hold the rejected entry.
  for (auto [edit, value] : {std::pair{m_pEast, &m_dEast}, std::pair{m_pNorth, &m_dNorth},
                             std::pair{m_pSouth, &m_dSouth}, std::pair{m_pWest, &m_dWest}}) {
    plat::DDX_Text(dx, edit, *value);
    plat::DDV_MinMaxDouble(dx, *value, 0.0, 100000000.0);
  }
  // The order of the edges is compared only when storing, and only when all four values are in
  // range.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Equal edges are refused too, as the map would have no width: west 5000 and east 5000 fails,
  // east 5001 passes.
  if (m_dWest >= m_dEast) return RefuseField(dx, m_pWest, "East must be greater than West");
  if (m_dSouth >= m_dNorth) return RefuseField(dx, m_pSouth, "North must be greater than South");
}

}  // namespace qvdlg
