#pragma once
// The house window dialog: the windows of every house of the layout, one house at a time,
// on working copies that go back into the houses only after OK. The windows of the shown
// house can be copied to a range of other houses.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CLayout;
class CQVLayView;
class CQVObjectList;
class CQVWindow;
class CQVWindowCopyDlg;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CQVWindowSpecDlg : public plat::Dialog {
 public:
  enum : int {
    idHouseCount = 5020, idHouseNo = 5021, idHouseIdent = 5022, idHousePrev = 5023,
    idHouseNext = 5024, idList = 5025, idUseForAll = 5026, idFollowing = 5027, idDeleteAll = 5028,
    idShown = 5029, idWindows = 5030, idSpin = 5031, idDelete = 5032, idWindowPrev = 5033,
    idWindowNext = 5034, idEast = 5035, idNorth = 5036, idDirection = 5037, idTilt = 5038,
    idWidth = 5039, idWindowHeight = 5040, idCentreHeight = 5041, idCopy = 5042
  };

  explicit CQVWindowSpecDlg(CQVLayView* view, QWidget* parent = nullptr);
  ~CQVWindowSpecDlg() override;

  // Working copies of every house's windows; n is the 1-based house shown first.
  void SetData(const CLayout& houses, int32_t n);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // After OK: each house's windows replaced by its working ones, after its other objects,
  // and every object of the house numbered by its position.
  void GetData(CLayout& houses);

  void FillList();
  void MarkShown();
  void EnableControls();
  // Drops the windows beyond the number set and numbers the rest 1, 2, ...
  void TrimShownHouse();

  void OnHousePrev() { StepHouse(-1); }
  void OnHouseNext() { StepHouse(1); }
  void OnWindowPrev() { StepWindow(-1); }
  void OnWindowNext() { StepWindow(1); }
  void OnListClicked();
  void OnDeleteWindow();
  void OnDeleteAll();
  void OnUseForAll();
  void OnUseForFollowing();
  void OnCopy();
  // A keystroke in one of the seven value boxes.
  void OnFieldChanged(int id);
  // The number of windows changed with the spin.
  void OnWindowCountChanged();

  int32_t m_bUseForAll = 0;
  int32_t m_nHouseNo = 1;
  int32_t m_nHouseIdent = 1;
  int32_t m_nEast = 0, m_nNorth = 0;
  float m_fDirection = 0, m_fTilt = 0, m_fWidth = 0, m_fWindowHeight = 0, m_fCentreHeight = 0;
  int32_t m_nWindows = 0;
  int32_t m_nShown = 0;
  int32_t m_nWindowIdent = 0;
  CQVLayView* m_pView;
  std::vector<int32_t> m_pIdents;
  int32_t m_nHouse = 0;
  int32_t m_nCount = 0;
  std::vector<std::unique_ptr<CQVObjectList>> m_Lists;
  CQVObjectList* m_pShownList = nullptr;
  bool m_bInitialised = false;
  // The copy dialog (tests answer it); unset it runs modally. True after OK.
  std::function<bool(CQVWindowCopyDlg&)> m_runCopyDialog;

  QSpinBox* m_Spin = nullptr;
  QTreeWidget* m_List = nullptr;
  QCheckBox* m_pUseForAll = nullptr;
  QLineEdit *m_pEast = nullptr, *m_pNorth = nullptr, *m_pDirection = nullptr, *m_pTilt = nullptr,
            *m_pWidth = nullptr, *m_pWindowHeight = nullptr, *m_pCentreHeight = nullptr;
  QLabel *m_pHouseCount = nullptr, *m_pHouseNo = nullptr, *m_pHouseIdent = nullptr,
         *m_pShown = nullptr;
  QPushButton *m_btnHousePrev = nullptr, *m_btnHouseNext = nullptr, *m_btnWindowPrev = nullptr,
              *m_btnWindowNext = nullptr, *m_btnFollowing = nullptr, *m_btnDelete = nullptr,
              *m_btnCopy = nullptr;

 private:
  void StepHouse(int32_t by);
  void StepWindow(int32_t by);
  CQVWindow* Window(int32_t shown) const;  // 1-based in the shown house; null outside
  // The seven values of the fields into a window.
  void StoreFields(CQVWindow& w) const;
  void RenumberShown();
  bool m_bLoading = false;
};
