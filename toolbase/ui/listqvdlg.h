#pragma once
// The additional wind farms of a cumulative run as a list: their number changed with the
// count dialog (new ones at the end, fewer drop from the end) and one deleted at a time,
// the later ones moving up. Works on its own copy of the caller's wind-farm table, of
// whichever program: the table type gives the copy in (Load), the comparison and copy
// back (StoreTo), the delete and each entry's layout name, and may give the dialog's own
// default colours for the entries it resets (SetListDefaults) and the first entry it lists
// (kFirstListed: 1 leaves the main wind farm at entry 0 out, 0 lists every wind farm).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>

class QTreeWidget;

// "Change Number of Wind Farms": the number of additional wind farms, 0 to 255.
class CAddQVDlg : public plat::Dialog {
 public:
  enum : int { idCount = 6721 };
  explicit CAddQVDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nQuorvanes = 0;
};

// The dialog over any table: the rows show the layout names the table gives.
class CListQVDlgBase : public plat::Dialog {
 public:
  enum : int { idCount = 6731, idList = 6732, idDelete = 6733, idChange = 6734,
               idConfirm = 6735 };
  ~CListQVDlgBase() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void FillList();
  void OnChange();
  void OnDelete();
  QTreeWidget* GetList() const { return m_pList; }

  int32_t m_nQuorvanes = -1;  // -1: not set
  int32_t m_bConfirm = 1;
  int32_t m_nSelected = -1;
  // The count dialog's run on the number; false when cancelled. Tests answer it.
  std::function<bool(int32_t*)> m_RunCount;

 protected:
  CListQVDlgBase(QWidget* parent, int32_t tableSize, int32_t firstListed = 1);
  virtual std::string LayoutName(int32_t k) const = 0;
  virtual void DeleteEntry(int32_t k) = 0;

 private:
  QTreeWidget* m_pList;
  int32_t m_nSize;
  int32_t m_nFirst;  // the entry of the first row
};

template <class Table>
constexpr int32_t FirstListedOf() {
  if constexpr (requires { Table::kFirstListed; }) return Table::kFirstListed;
  return 1;
}

template <class Table>
class CListQVDlgOf : public CListQVDlgBase {
 public:
  explicit CListQVDlgOf(QWidget* parent = nullptr)
      : CListQVDlgBase(parent, Table::kSize, FirstListedOf<Table>()) {
    if constexpr (requires(Table t) { t.SetListDefaults(); }) m_tables.SetListDefaults();
  }
  // n and the caller's table: the entries in use copied, the rest free; a negative n is 0.
  void Load(int32_t n, const Table& tables) {
    m_nQuorvanes = n < 0 ? 0 : n;
    m_tables.Load(m_nQuorvanes, tables);
  }
  // n and the entries back; true when n or any entry changed.
  bool Store(int32_t* n, Table* tables) const {
    const int32_t mine = m_nQuorvanes < 0 ? 0 : m_nQuorvanes;
    const bool changed = m_tables.StoreTo(mine, *n, *tables);
    *n = mine;
    return changed;
  }
  Table m_tables;

 protected:
  std::string LayoutName(int32_t k) const override { return m_tables.LayoutName(k); }
  void DeleteEntry(int32_t k) override { m_tables.Delete(k); }
};
