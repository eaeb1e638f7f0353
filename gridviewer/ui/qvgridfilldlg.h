#pragma once
// "Fill Missing Data in a Grid File from other Grid Files": the files chosen (in the
// order that gives precedence), Fill First or Fill All after a question, and Exit, which
// asks first when no fill ran to its end.
#include "gridviewer/gridfill.h"

#include "platform/ui/dialogs/dialog.h"

class CHorzListBox;

class CQVGridFillDlg : public plat::Dialog {
 public:
  enum : int { IDC_FILES = 6450, IDC_BROWSE = 6451, IDC_FILL_FIRST = 6452, IDC_FILL_ALL = 6453 };
  explicit CQVGridFillDlg(QWidget* parent = nullptr);

  void OnBrowse();
  // Fewer than 2 files: "At least 2 files have to be selected."; otherwise the question,
  // then the fill; its result becomes the done flag.
  void OnFill(int32_t mode);
  // Exit: closes, after "The fill operation has not been completed..." when not done.
  void OnOK() override;
  void RefillList();
  CHorzListBox* GetList() const { return m_pList; }

  CQVGridFill m_Fill;
  bool m_bDone = false;

 private:
  CHorzListBox* m_pList = nullptr;
};
