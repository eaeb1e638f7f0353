#pragma once
// The exclusion-zone method questions: one radio pair and OK each. Choice 0 takes the
// newer method, 1 keeps the older one. Release 4 and release 5.0.1.2 run data are asked
// about when opened; the calculation method (Ctrl+B) is for testing.
#include "platform/ui/dialogs/dialog.h"

#include <string>

class QRadioButton;

class CExcZMethodDlg : public plat::Dialog {
 public:
  enum : int { idSecond = 3978, idFirst = 3979, idCalcFirst = 3977 };

  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nChoice = 0;

 protected:
  CExcZMethodDlg(QWidget* parent, const std::string& caption, int firstId, const std::string& first,
                 const std::string& second, const std::string& note);

 private:
  QRadioButton* m_pFirst;
  QRadioButton* m_pSecond;
};

class CExcZRel4Dlg : public CExcZMethodDlg {
 public:
  explicit CExcZRel4Dlg(QWidget* parent = nullptr);
};

class CExcZRel5Dlg : public CExcZMethodDlg {
 public:
  explicit CExcZRel5Dlg(QWidget* parent = nullptr);
};

class CExcZRel5CalcDlg : public CExcZMethodDlg {
 public:
  explicit CExcZRel5CalcDlg(QWidget* parent = nullptr);
};
