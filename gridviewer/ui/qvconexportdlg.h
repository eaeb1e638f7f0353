#pragma once
// "Contour File Export": the output file (chosen through Browse), its title, the output
// type (the suite's own contour data or a WAsP map) and, for a roughness grid shown with
// its roughness-change contours, the default roughness among the grid's edge values.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

struct EdgeValue;
class QComboBox;
class QRadioButton;

class CQVConExportDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 301,
    IDC_FILENAME = 3010,
    IDC_BROWSE = 3011,
    IDC_OWNDATA = 3012,
    IDC_WASPDATA = 3013,
    IDC_DEFAULT = 3014,
    IDC_TITLE = 3015,
  };

  // The table (raw edge values, most frequent first) must outlive the dialog; scale
  // turns its values into metres.
  CQVConExportDlg(std::vector<EdgeValue>* table, double scale, QWidget* parent = nullptr);
  ~CQVConExportDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // An empty file name keeps the dialog open; otherwise the chosen default roughness
  // becomes the table's first value.
  void OnOK() override;
  // The save dialog for the output type, in the current folder.
  void OnBrowse();

  std::string m_strFileName;
  std::string m_strTitle;
  int32_t m_nOutputType = 0;  // 0 own contour data, 1 WAsP map
  int32_t m_bRoughness = 1;

 private:
  void UpdateDefaultEnabled();

  std::vector<EdgeValue>* m_pTable;
  double m_dScale;
  QRadioButton* m_pOwn = nullptr;
  QRadioButton* m_pWasp = nullptr;
  QComboBox* m_pDefault = nullptr;
};
