#pragma once
// "Shape Data Representation": what the shapefile being opened holds, 0 height contours,
// 1 roughness, 2 feature and 3 boundary data.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <vector>

class QRadioButton;

class CShapeEquateDlg : public plat::Dialog {
 public:
  explicit CShapeEquateDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nRepresentation = 0;
  std::vector<QRadioButton*> m_Choices;  // 5451 to 5454
};
