/*
 * Compares a map region with a coverage and its bounding region, as a drawing and as a table of
 * edges. The constructor builds the controls, the setters store borrowed pointers, and
 * OnInitDialog hands those to the drawing, whose computed extents then fill the labels. SetDisplay
 * keeps the radio buttons, the drawing's fit flag and m_nDisplay in agreement, both at the start
 * and on a click.
 */
#include "mapview/ui/dialogs/mapregionsdlg.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/qvmapcover.h"
#include "terrain/ui/preview/drawregion.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

namespace qvdlg {
namespace {

// Centimetres shown in metres.
std::string RegionMetres(int32_t cm) {
  // Dividing by 100.0 rather than 100 keeps the centimetres as decimals: 12345 becomes 123.45.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2lf", cm / 100.0);
  return buf;
}

}  // namespace

CMapRegionsDLG::CMapRegionsDLG(QWidget* parent) : plat::Dialog(parent, "Map Region Coverage") {
  SetHelpId(530);
  QDialog* w = GetWindow();
  m_pDrawRegion = new CDrawRegion;
  m_pDrawRegion->setMinimumSize(320, 320);
  m_pDrawRegion->setFocusPolicy(Qt::NoFocus);
  AddControl(idDrawRegion, m_pDrawRegion);

  auto* side = new QVBoxLayout;
  m_pMapButton = new QRadioButton("Map region");
  m_pBoundingButton = new QRadioButton("Bounding region");
  AddControl(idMapRegion, m_pMapButton);
  AddControl(idBoundingRegion, m_pBoundingButton);
  side->addWidget(m_pMapButton);
  side->addWidget(m_pBoundingButton);
  // The edges: 5303 to 5306 of the map region, 5307 to 5310 of the bounding region.
  const char* titles[2] = {"Map region", "Bounding region"};
  const char* edges[4] = {"North :", "South :", "West :", "East :"};
  for (int g = 0; g < 2; ++g) {
    auto* box = new QGroupBox(titles[g]);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 4; ++i) {
      auto* value = new QLabel;
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setMinimumWidth(100);
      grid->addWidget(new QLabel(edges[i]), i, 0);
      grid->addWidget(value, i, 1);
      // This numbering must match the order of the values array in OnInitDialog: the west edge of
      // the bounding region, g 1 and i 2, is control 5309.
      AddControl(5303 + g * 4 + i, value);
    }
    side->addWidget(box);
  }
  side->addStretch(1);
  auto* close = new QDialogButtonBox;
  QPushButton* closeButton = close->addButton("Close", QDialogButtonBox::AcceptRole);
  closeButton->setDefault(true);
  QObject::connect(closeButton, &QPushButton::clicked, w, [this] { EndDialog(plat::IdOk); });
  AddControl(plat::IdOk, closeButton);
  side->addWidget(close);

  auto* row = new QHBoxLayout;
  row->addWidget(m_pDrawRegion, 1);
  row->addLayout(side);
  static_cast<QBoxLayout*>(w->layout())->addLayout(row);
  // clicked is not emitted by setChecked, so the calls in SetDisplay do not lead back here.
  QObject::connect(m_pMapButton, &QRadioButton::clicked, w, [this] { SetDisplay(0); });
  QObject::connect(m_pBoundingButton, &QRadioButton::clicked, w, [this] { SetDisplay(1); });
}

CMapRegionsDLG::~CMapRegionsDLG() = default;

// The dialog keeps only the addresses of cover and region, which suffices because both references
// outlive this modal call.
void ShowMapCoverage(const CQVMapCover& cover, const CMapRegion& region, QWidget* parent) {
  CMapRegionsDLG dialog(parent);
  dialog.SetMapCover(&cover);
  dialog.SetMapRegion(&region);
  dialog.DoModal();
}

bool CMapRegionsDLG::OnInitDialog() {
  m_pDrawRegion->m_pRects = m_pMapCover ? &m_pMapCover->GetRects() : nullptr;
  m_pDrawRegion->m_pRegion = m_pMapRegion;
  // The extents depend on the two pointers set above and supply the edges read below, so this call
  // has to stay between them.
  m_pDrawRegion->UpdateExtents();
  const int32_t values[8] = {m_pDrawRegion->m_nMapNorth,   m_pDrawRegion->m_nMapSouth,
                             m_pDrawRegion->m_nMapWest,    m_pDrawRegion->m_nMapEast,
                             m_pDrawRegion->m_nBoundNorth, m_pDrawRegion->m_nBoundSouth,
                             m_pDrawRegion->m_nBoundWest,  m_pDrawRegion->m_nBoundEast};
  for (int i = 0; i < 8; ++i) SetDlgItemText(5303 + i, RegionMetres(values[i]));
  SetDisplay(m_nDisplay);
  return plat::Dialog::OnInitDialog();
}

void CMapRegionsDLG::SetDisplay(int32_t display) {
  // Any value other than 0 counts as the bounding region.
  m_nDisplay = display == 0 ? 0 : 1;
  m_pMapButton->setChecked(m_nDisplay == 0);
  m_pBoundingButton->setChecked(m_nDisplay == 1);
  // The flag runs opposite to the display number: display 0 sets it to 1.
  m_pDrawRegion->m_nFitToRegion = m_nDisplay == 0 ? 1 : 0;
  m_pDrawRegion->update();
}

}  // namespace qvdlg
