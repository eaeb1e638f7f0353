#pragma once
// "Grid File Properties" of the open grid: its header shown read-only, except the title,
// which OK writes back into the grid's header and into the file itself.
#include "platform/ui/dialogs/dialog.h"

#include <string>

class CGridData;
class QFormLayout;

class CQVGridPropDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 540,
    IDC_TITLE = 5400,
    IDC_DATE = 5401,
    IDC_FORMAT = 5402,
    IDC_TYPECODE = 5403,
    IDC_LAYOUT = 5428,
    IDC_MISSING = 5429,
  };

  // Reads the fields from the grid's header; the grid must stay alive while shown.
  explicit CQVGridPropDlg(CGridData& grid, QWidget* parent = nullptr);
  ~CQVGridPropDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;

  // Runs the dialog for the grid; after OK with a changed title, the grid's header takes
  // it and the file is rewritten with it. False when the file could not take the title.
  static bool EditGridFile(CGridData& grid, QWidget* parent = nullptr);

  std::string m_strTitle;

 private:
  void AddField(int id, const std::string& label, const std::string& value);
  CGridData& m_grid;
  QFormLayout* m_pForm = nullptr;
};
