#pragma once
// "Contour File Properties": the open contour set's title, kinds, default value and
// extent. The kinds can be changed only after "Change file data type"; OK checks that
// the contour type suits the data type and that a roughness default lies in (0, 3.2],
// then stores data type, contour type and default value (raised to 0.0001 for
// roughness, 0 for heights) into the set. The caller stores the title.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CMapConList;
class QComboBox;
class QLineEdit;

class CQVConPropDlg : public plat::Dialog {
 public:
  explicit CQVConPropDlg(CMapConList& data, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  void OnChangeDataType();

  CMapConList& m_Data;
  std::string m_strTitle;
  double m_dDefaultValue = 0;
  QLineEdit* m_pTitle = nullptr;         // 5400
  QLineEdit* m_pDefault = nullptr;       // 5403
  QComboBox* m_pDataType = nullptr;      // 5408
  QComboBox* m_pContourType = nullptr;   // 5409
};
