#pragma once
// "Energy Yield Parameters": the energy yield program's run-data sheet over the shared
// yield pages, in one of its four edit modes (400 wind-farm run, 401 stepping run, 1 project
// defaults, 2 system defaults). A run whose wind roses do not match the layout's
// anemometers comes back on "Wind Files" until they do or the user cancels.
#include "optimisation/yieldpages/ui/qvyieldpages.h"
#include "yield/ui/qvyieldseams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CQVProject;
class CQVYieldData;
class QWidget;
namespace plat {
class PropertySheet;
}

class CQVYEditSheet {
 public:
  // The mode is taken as its absolute value; a mode other than the four builds the pages of
  // a wind-farm run.
  CQVYEditSheet(CQVProject* project, int32_t mode, QWidget* parent = nullptr);
  ~CQVYEditSheet();
  CQVYEditSheet(const CQVYEditSheet&) = delete;
  CQVYEditSheet& operator=(const CQVYEditSheet&) = delete;

  // The program's form of the shared pages for an edit mode.
  static CQvYieldPagesOptions PageOptions(int32_t mode);

  void LoadRunData(const CQVYieldData& run);
  void StoreRunData(CQVYieldData& run) const;
  // IdOk when accepted (see above), else the sheet's cancel.
  int DoModal();
  // The dialog number of each page the sheet shows, in tab order: its help id, which Help
  // (the button or F1) asks the program's help route for.
  const std::vector<int>& PageDialogs() const { return m_dialogs; }
  plat::PropertySheet& Sheet() { return *m_pSheet; }

  // Shows the sheet and answers its result (tests press its buttons here).
  std::function<int(plat::PropertySheet&)> m_RunModal;

  const int32_t m_nEditMode;
  const int32_t m_nDefaults;
  CQvYieldPageSet m_pages;

 private:
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  std::vector<int> m_dialogs;
};

// The document's seam filled with the sheet: loads the run, shows the sheet and on OK
// stores it back.
class CQVYieldSheetRunner : public IQvYieldSheet {
 public:
  CQVYieldSheetRunner(CQVProject* project, QWidget* parent)
      : m_pProject(project), m_pParent(parent) {}
  bool Run(CQVYieldData& run, int32_t mode) override;
  // Tests press the sheet's buttons here.
  std::function<int(plat::PropertySheet&)> m_RunModal;

 private:
  CQVProject* m_pProject;
  QWidget* m_pParent;
};
