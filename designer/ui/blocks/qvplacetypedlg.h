#pragma once
// "Optimisation Boundary Type": which side of a boundary the turbines keep to, the margin
// at the boundary and whether it is a rectangle.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace qvdlg {

class CQvPlaceTypeDlg : public plat::Dialog {
public:
  explicit CQvPlaceTypeDlg(QWidget* parent = nullptr);
  ~CQvPlaceTypeDlg() override;

  // A rectangle needs a boundary of 0 or 4 points; any other boundary is a polygon.
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nSide = 1;    // 0 turbines outside, 1 inside
  int32_t m_nMargin = 0;  // metres
  int32_t m_nShape = 0;   // 0 general polygon, 1 rectangle
  int32_t m_nPoints = 0;

  QRadioButton *m_pOutside = nullptr, *m_pInside = nullptr, *m_pPolygon = nullptr,
               *m_pRectangle = nullptr;
  QLineEdit* m_pMargin = nullptr;
};

}  // namespace qvdlg
