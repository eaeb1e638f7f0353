#pragma once
// "Copy Windows to Other Houses": the windows of the house shown in the window dialog (all
// or one) copied to a range of houses, appended to theirs or in their place. It works on
// copies of the window dialog's working lists; Cancel leaves those untouched.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class CQVObjectList;
class CQVWindowSpecDlg;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CQVWindowCopyDlg : public plat::Dialog {
 public:
  enum : int {
    idCount = 6730, idSourceHouse = 6731, idSourceIdent = 6732, idSourcePrev = 6733,
    idSourceNext = 6734, idAll = 6735, idOne = 6736, idWindowNo = 6737, idFirstHouse = 6738,
    idFirstIdent = 6739, idFirstPrev = 6740, idFirstNext = 6741, idLastHouse = 6742,
    idLastIdent = 6743, idLastPrev = 6744, idLastNext = 6745, idAppend = 6746
  };

  explicit CQVWindowCopyDlg(int32_t houses, QWidget* parent = nullptr);
  ~CQVWindowCopyDlg() override;

  // The shown house as the source and copies of every house's working windows.
  void SetData(const CQVWindowSpecDlg& windows);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // After OK: the source's windows (all, or the one chosen) into the houses of the range.
  void CopyWindows();
  // Every house that has windows here gets them in the window dialog's working lists.
  void GetData(CQVWindowSpecDlg& windows) const;

  void EnableControls();
  void OnFirstPrev() { StepHouse(true, -1); }
  void OnFirstNext() { StepHouse(true, 1); }
  void OnLastPrev() { StepHouse(false, -1); }
  void OnLastNext() { StepHouse(false, 1); }
  void OnMode();
  // Keystrokes in the window number and the two house numbers.
  void OnWindowNoChanged();
  void OnFirstChanged();
  void OnLastChanged();

  int32_t m_nMode = 0;  // 0 all windows, 1 one window
  int32_t m_nWindowNo = 1;
  int32_t m_nSourceHouse = 0, m_nSourceIdent = 0;
  int32_t m_nFirstHouse = 1, m_nFirstIdent = 0;
  int32_t m_nLastHouse = 1, m_nLastIdent = 0;
  int32_t m_bAppend = 1;
  std::vector<int32_t> m_pIdents;
  int32_t m_nCount;
  int32_t m_nSourceWindows = 0;
  std::vector<std::unique_ptr<CQVObjectList>> m_Lists;

  QRadioButton *m_pAll = nullptr, *m_pOne = nullptr;
  QLineEdit *m_pWindowNo = nullptr, *m_pFirstHouse = nullptr, *m_pLastHouse = nullptr;
  QLabel *m_pCount = nullptr, *m_pSourceHouse = nullptr, *m_pSourceIdent = nullptr,
         *m_pFirstIdent = nullptr, *m_pLastIdent = nullptr;
  QCheckBox* m_pAppend = nullptr;
  QPushButton *m_btnSourcePrev = nullptr, *m_btnSourceNext = nullptr, *m_btnFirstPrev = nullptr,
              *m_btnFirstNext = nullptr, *m_btnLastPrev = nullptr, *m_btnLastNext = nullptr;

 private:
  int32_t IdentOf(int32_t house) const;
  // The changed house box: a number past the other end of the range becomes that end's.
  void TakeHouse(bool first);
  // Only where the enabling allows it; the first house never passes the last.
  void StepHouse(bool first, int32_t by);
};
