#pragma once
// The additional wind farms of a cumulative run as a list: their number changed with the
// count dialog (new ones at the end, fewer drop from the end) and one deleted at a time,
// the later ones moving up. Works on its own copy of the cumulative page's tables.
#include "zvi/qvsightsheetdata.h"

#include "platform/ui/dialog.h"

#include <functional>

class QTreeWidget;

// "Change Number of Wind Farms": the number of additional wind farms, 0 to 255.
class CAddQVDlg : public plat::Dialog {
 public:
  enum : int { idCount = 6721 };
  explicit CAddQVDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nQuorvanes = 0;
};

class CListQVDlg : public plat::Dialog {
 public:
  enum : int { idCount = 6731, idList = 6732, idDelete = 6733, idChange = 6734,
               idConfirm = 6735 };
  explicit CListQVDlg(QWidget* parent = nullptr);
  ~CListQVDlg() override;

  // n and the page's tables: entries 0 to n copied, the rest free; a negative n is 0.
  void Load(int32_t n, const CZVIFarmTables& tables);
  // n and entries 1 to 255 back; true when n or any entry changed.
  bool Store(int32_t* n, CZVIFarmTables* tables) const;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void FillList();
  void OnChange();
  void OnDelete();
  QTreeWidget* GetList() const { return m_pList; }

  int32_t m_nQuorvanes = -1;  // -1: not set
  int32_t m_bConfirm = 1;
  int32_t m_nSelected = -1;
  CZVIFarmTables m_tables;
  // The count dialog's run on the number; false when cancelled. Tests answer it.
  std::function<bool(int32_t*)> m_RunCount;

 private:
  QTreeWidget* m_pList;
};
