#pragma once
// "Text Location": where an identifier label sits relative to its symbol and how it is
// aligned on that point.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <vector>

class QAbstractButton;

class CTextLocationDlg : public plat::Dialog {
 public:
  explicit CTextLocationDlg(QWidget* parent = nullptr);
  ~CTextLocationDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nPosition = 5;  // 0-8: top left, top, top right, left, centre, right, bottom ...
  int32_t m_nHorz = 2;      // 0 left, 1 centre, 2 right
  int32_t m_nVert = 2;      // 0 below, 1 centre, 2 above

  std::vector<QAbstractButton*> m_position, m_horz, m_vert;  // 5071-5079, 5081-5083, 5084-5086
};
