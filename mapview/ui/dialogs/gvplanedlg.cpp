/*
 * Offers two lists of numbers in combo boxes and gives back the chosen positions as indexes. The
 * constructor only keeps the caller's array pointers; the values are read in OnInitDialog, so the
 * arrays must live until then.
 */
#include "mapview/ui/dialogs/gvplanedlg.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

#include <cstdio>

namespace qvdlg {
namespace {

void Fill(QComboBox* combo, QLabel* label, int32_t count, const float* values) {
  // Clearing first keeps a second opening from listing the values twice.
  combo->clear();
  if (count > 0 && values) {
    for (int32_t i = 0; i < count; ++i) {
      // The largest float has 39 digits before the point, so 64 characters hold any value with
      // sign and decimals.
      char buf[64];
      // Close values can look alike, as 10.001 and 10.004 both give "10.00"; the index still tells
      // them apart.
      std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(values[i]));
      combo->addItem(buf);
    }
  }
  // Going by the entries covers both a zero count and a null array.
  const bool any = combo->count() > 0;
  combo->setEnabled(any);
  label->setEnabled(any);
}

}  // namespace

CGVPlaneDlg::CGVPlaneDlg(int32_t heightCount, const float* heights, int32_t directionCount,
                         const float* directions, QWidget* parent)
    : plat::Dialog(parent, "Select Display Plane"),
      m_nHeights(heightCount),
      m_pHeights(heights),
      m_nDirections(directionCount),
      m_pDirections(directions) {
  auto* grid = new QGridLayout;
  m_pHeightLabel = new QLabel("Height :");
  m_pHeightCombo = new QComboBox;
  m_pDirectionLabel = new QLabel("Wind direction :");
  m_pDirectionCombo = new QComboBox;
  grid->addWidget(m_pHeightLabel, 0, 0);
  grid->addWidget(m_pHeightCombo, 0, 1);
  grid->addWidget(m_pDirectionLabel, 1, 0);
  grid->addWidget(m_pDirectionCombo, 1, 1);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddControl(3711, m_pDirectionCombo);
  AddControl(3712, m_pHeightCombo);
  AddControl(3713, m_pHeightLabel);
  AddControl(3714, m_pDirectionLabel);
  AddOkCancel();
}

bool CGVPlaneDlg::OnInitDialog() {
  Fill(m_pHeightCombo, m_pHeightLabel, m_nHeights, m_pHeights);
  Fill(m_pDirectionCombo, m_pDirectionLabel, m_nDirections, m_pDirections);
  // The limit is the filled combo's count, so this must come after Fill. With 5 heights an index
  // of 5 becomes 0, and so does any index when the list is empty.
  if (m_nHeight < 0 || m_nHeight >= m_pHeightCombo->count()) m_nHeight = 0;
  if (m_nDirection < 0 || m_nDirection >= m_pDirectionCombo->count()) m_nDirection = 0;
  return plat::Dialog::OnInitDialog();
}

void CGVPlaneDlg::DoDataExchange(plat::DataExchange* dx) {
  // An empty list keeps its index.
  if (m_pHeightCombo->count() > 0) plat::DDX_CBIndex(dx, m_pHeightCombo, m_nHeight);
  // An empty Qt combo box has -1 as its current index; skipping the exchange keeps that out of the
  // member.
  if (m_pDirectionCombo->count() > 0) plat::DDX_CBIndex(dx, m_pDirectionCombo, m_nDirection);
}

}  // namespace qvdlg
