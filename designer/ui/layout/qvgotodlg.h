#pragma once
// "Go To": finds an object of the view's edit list by its identifier.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CLayout;
class QLabel;
class QLineEdit;

namespace qvdlg {

class CQVGoToDlg : public plat::Dialog {
public:
  explicit CQVGoToDlg(QWidget* parent = nullptr);
  ~CQVGoToDlg() override;

  // The label names the edit mode's objects.
  bool OnInitDialog() override;
  // Storing finds the first object with the identifier and keeps its position; an
  // identifier past the list's largest says so, any other miss "Identifier not found".
  void DoDataExchange(plat::DataExchange* dx) override;
  // The label's text for an edit mode; empty for a mode without one.
  static std::string KindLabel(int32_t kind);

  int32_t m_nIdent = 1;
  CLayout* m_pList = nullptr;
  int32_t m_nKind = 0;
  int32_t m_nEasting = 0;
  int32_t m_nNorthing = 0;

  QLabel* m_pKindLabel = nullptr;
  QLineEdit* m_pIdent = nullptr;
};

}  // namespace qvdlg
