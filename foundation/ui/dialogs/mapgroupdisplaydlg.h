#pragma once
// "Map Group Display Selection": switches the display of the map groups on and off and
// sets each group's display mode (always, or up to a maximum scale), five groups to a
// page. The dialog works on copies; the caller's groups change only through
// CopyMapListsOut after OK.
#include "foundation/images/maplist.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace qvdlg {

class CMapGroupDisplayDlg : public plat::Dialog {
public:
  using MapListRef = smrt::ref_ptr<qvma::MapList>;
  static constexpr int kRows = 5;

  explicit CMapGroupDisplayDlg(QWidget* parent = nullptr);
  ~CMapGroupDisplayDlg() override;

  // Copies of the groups; the first page shows groups 1 to 5 (fewer when there are fewer).
  void CopyMapListsIn(const std::vector<MapListRef>& groups);
  void CopyMapListsOut(std::vector<MapListRef>& groups) const;

  bool OnInitDialog() override;
  // Storing fails with "Maximum scale must be greater than 0" for a row drawn up to a
  // maximum scale below 1; the rows before it keep their new values.
  void DoDataExchange(plat::DataExchange* dx) override;
  void ShowRows();  // the rows of the page shown, the paging buttons enabled
  void OnPrevPage();
  void OnNextPage();

  int32_t m_nGroups = 0;
  int32_t m_nMode = 0;
  int32_t m_nMaxScale = 0;
  int32_t m_nDisplay = 1;
  std::string m_strName;
  int32_t m_nFirst = 0;
  int32_t m_nLast = -1;
  std::vector<MapListRef> m_groups;

  struct Row {
    QLabel* name = nullptr;
    QAbstractButton* always = nullptr;
    QAbstractButton* upTo = nullptr;
    QLineEdit* maxScale = nullptr;
    QAbstractButton* display = nullptr;
  };
  std::array<Row, kRows> m_rows{};
  QLineEdit* m_pCount = nullptr;
};

}  // namespace qvdlg
