#pragma once
// "Select Display Plane" for a grid of more than two dimensions: a point on each further
// dimension, combined into one plane index (1-based; the first further dimension
// varies fastest).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qvdlg {

class CPlaneDialog : public plat::Dialog {
public:
  explicit CPlaneDialog(QWidget* parent = nullptr);
  ~CPlaneDialog() override;

  bool OnInitDialog() override;
  // A dimension chosen in the combo: its point and range are shown.
  void OnSelectDimension();
  // "Select Point": a valid point is stored and the plane index recomputed; otherwise
  // "Invalid point selected" and nothing changes.
  void OnSelectPoint();

  // The points of the further dimensions for a plane index (at least 1), and back.
  static std::vector<int32_t> PointsOfPlane(int32_t plane, const std::vector<int32_t>& zSizes);
  static int32_t PlaneOfPoints(const std::vector<int32_t>& points,
                               const std::vector<int32_t>& zSizes);

  int32_t m_nPlane = 1;
  int32_t m_nDimensions = 0;
  const int32_t* m_pSizes = nullptr;  // the caller's: x, y, then the further dimensions
  std::vector<int32_t> m_Points;      // the chosen point of each further dimension

  QListWidget* m_pList = nullptr;    // 3611
  QComboBox* m_pCombo = nullptr;     // 3612
  QLineEdit* m_pPoint = nullptr;     // 3613
  QSpinBox* m_pSpin = nullptr;       // 3614
  QPushButton* m_pSelect = nullptr;  // 3615

private:
  std::vector<int32_t> ZSizes() const;
  std::string ZLine(size_t i) const;
};

}  // namespace qvdlg
