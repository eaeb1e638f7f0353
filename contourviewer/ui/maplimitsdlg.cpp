/*
 * Lets the user edit four region edges and closes with OK only when they enclose an area. The edge
 * exchange is a free function working on the edits and values passed to it, so other region
 * dialogs can apply the same limits.
 */
#include "contourviewer/ui/maplimitsdlg.h"

#include "platform/messagebox.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CMapLimitsDlg::CMapLimitsDlg(QWidget* parent) : plat::Dialog(parent, "Map Region Limits") {
  auto* grid = new QGridLayout;
  auto add = [&](int row, int col, const char* label, int id, QLineEdit*& edit) {
    grid->addWidget(new QLabel(label), row, col);
    edit = new QLineEdit;
    grid->addWidget(edit, row, col + 1);
    AddControl(id, edit);
  };
  add(0, 0, "West :", 3662, m_pWest);
  add(0, 2, "East :", 3664, m_pEast);
  add(1, 0, "South :", 3663, m_pSouth);
  add(1, 2, "North :", 3661, m_pNorth);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddOkCancel();
}

void ExchangeRegionEdges(plat::DataExchange* dx, QLineEdit* east, int32_t& e, QLineEdit* north,
                         int32_t& n, QLineEdit* south, int32_t& s, QLineEdit* west, int32_t& w) {
  const std::pair<QLineEdit*, int32_t*> fields[] = {{east, &e}, {north, &n}, {south, &s}, {west, &w}};
  // Each value is range checked right after its own transfer, in the order east, north, south,
  // west.
  for (const auto& [edit, value] : fields) {
    plat::DDX_Text(dx, edit, *value);
    plat::DDV_MinMaxInt(dx, *value, 0, 100000000);
  }
}

void CMapLimitsDlg::DoDataExchange(plat::DataExchange* dx) {
  ExchangeRegionEdges(dx, m_pEast, m_nEast, m_pNorth, m_nNorth, m_pSouth, m_nSouth, m_pWest, m_nWest);
}

void CMapLimitsDlg::OnOK() {
  if (!UpdateData(true)) return;
  // Equal edges are refused too: west 500 with east 500 fails, west 500 with east 501 passes. The
  // members already hold the typed values here, even when OK is refused.
  if (m_nWest >= m_nEast) {
    plat::MessageBox("East must be greater than west");
    m_pWest->setFocus();
    return;
  }
  if (m_nSouth >= m_nNorth) {
    plat::MessageBox("North must be greater than south");
    m_pSouth->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}
