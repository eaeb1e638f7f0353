#pragma once
// "Renumber": renumber the edited list by clicking its objects in order, or in one step
// from an object number onwards with a first identifier. The view sets the object count
// before the dialog shows.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CLayout;
class QLineEdit;
class QRadioButton;

class CRenumberDlg : public plat::Dialog {
 public:
  explicit CRenumberDlg(QWidget* parent = nullptr);
  ~CRenumberDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The choice made on OK applied to the list: from an object number, RenumberFrom and 0;
  // by clicking, the identifiers negated and 1 (the number the first click gives).
  int32_t Apply(CLayout& list) const;

  int32_t m_nMode = 0;  // 0 by clicking, 1 from an object number
  int32_t m_nObject = 1;
  int32_t m_nFirstId = 1;
  int32_t m_nCount = 1;
  QRadioButton *m_pByClicking = nullptr, *m_pFromObject = nullptr;
  QLineEdit *m_pObject = nullptr, *m_pFirstId = nullptr;
};
