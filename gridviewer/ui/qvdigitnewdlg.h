#pragma once
// "New Digitised Data": the kind of data to digitise, its default value, the output file
// (chosen with Browse), its title and the nominal region in whole metres. The region
// origin is kept but not shown. OK refuses, in this order and keeping the dialog open
// with the focus on the field: no output file, a field out of range, a negative default
// height, a default roughness not above 0, a negative West or South, West not below East,
// South not below North.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QRadioButton;

namespace qvdlg {

class CDigitNewDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 204,
    IDC_FILENAME = 2040,
    IDC_BROWSE = 2041,
    IDC_NORTH = 2042,
    IDC_WEST = 2043,
    IDC_SOUTH = 2044,
    IDC_EAST = 2045,
    IDC_WEORIGIN = 2046,
    IDC_SNORIGIN = 2047,
    IDC_HEIGHT = 2048,  // the first of the four data-type buttons
    IDC_DEFAULT = 2052,
    IDC_TITLE = 2053,
  };
  static constexpr int32_t kMaxCoordinate = 100000000;
  static constexpr int kMaxText = 260;

  explicit CDigitNewDlg(QWidget* parent = nullptr);
  ~CDigitNewDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  // Takes the fields, then the save dialog for the chosen kind in the current folder; the
  // chosen path goes into the file name. Nothing happens when the fields fail their checks.
  void OnBrowse();

  std::string m_strTitle;
  int32_t m_nWest = 0;
  int32_t m_nSouth = 0;
  int32_t m_nEast = 0;
  int32_t m_nNorth = 0;
  int32_t m_nWEOrigin = 0;
  int32_t m_nSNOrigin = 0;
  float m_fDefaultValue = 0.0f;
  std::string m_strFileName;
  int32_t m_nDataType = 0;  // 0 height, 1 roughness, 2 feature, 3 boundary
  std::vector<QRadioButton*> m_DataTypes;

 private:
  // Shows the refusal and puts the focus on the control.
  void Refuse(int id, const char* text);
};

}  // namespace qvdlg
