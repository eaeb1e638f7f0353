#pragma once
// "New Contour File": a new own contour file merged from existing ones. The user picks
// the "based on" files, "Initialise" reads their headers (all must share data and contour
// type) and gathers their region, then names the new file. OK needs a name, at least one
// file and a proper region.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

class CQVConNewDlg : public plat::Dialog {
 public:
  explicit CQVConNewDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  // Browse of the "based on" files: asks for files one after another until cancelled;
  // when any was chosen they replace the list, in their order.
  void OnBrowseBasedOn();
  // Reads the chosen files' headers; stops at the first that fails or does not match,
  // leaving the region edits as they were.
  void OnInitMapRegion();
  // Browse of the new file's name, after Initialise found the data type.
  void OnBrowseFile();

  std::string m_strFileName;
  int32_t m_nEast = 0, m_nNorth = 0, m_nSouth = 0, m_nWest = 0;
  std::vector<std::string> m_BasedOn;
  int32_t m_nDataType = -1;
  int32_t m_nContourType = -1;

  QLineEdit* m_pFileName = nullptr;  // 2020
  QLineEdit* m_pWest = nullptr;      // 2022
  QLineEdit* m_pSouth = nullptr;     // 2023
  QLineEdit* m_pEast = nullptr;      // 2024
  QLineEdit* m_pNorth = nullptr;     // 2025
  QListWidget* m_pList = nullptr;    // 2027
  QPushButton* m_pBrowseFile = nullptr;  // 2021
  QPushButton* m_pBrowseBased = nullptr; // 2026
  QPushButton* m_pInitialise = nullptr;  // 2028

 private:
  void UpdateButtons();
  void ShowRegion();
};
