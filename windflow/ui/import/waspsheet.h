#pragma once
// The WAsP import wizard: the resource grids (one file per height) and their common region
// with the anemometer, the run and wind rose files with the rose's profile, turbulence and
// heights, and the summary that converts; each page with a Help button once the caller
// gives the sheet its help. The steps and checks are the model's.
#include "platform/ui/dialogs/propertysheet.h"
#include "windflow/ui/import/importoutputpage.h"
#include "windflow/import/importconvert.h"
#include "windflow/import/importpages.h"
#include "windflow/ui/qvstreamseams.h"

#include <string>
#include <vector>

class CHorzListBox;
class QComboBox;

// What the pages share: the document's request and the values the pages settle.
struct CQVWaspSheetState {
  CQvStreamImportRequest* m_pRequest = nullptr;
  std::vector<std::string> m_lstFiles;
  CQVWaspRunValues m_Values;  // the region, anemometer, titles, rose and profile
  // Relative to the project folder; the names without folder and extension.
  std::string m_strRunFile, m_strRunName, m_strRoseName;
  CQVWaspResult m_Result;
  std::string GridPath() const;
};

class CQVWaspSpecPage : public plat::PropertyPage {
 public:
  explicit CQVWaspSpecPage(CQVWaspSheetState& sheet);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnKillActive() override;
  void OnBrowse();
  // "Initialise": OnWaspInitMapRegion.
  void OnWaspInitMapRegion();
  CHorzListBox* List() const { return m_pList; }

 private:
  void ShowRegion();
  CQVWaspSheetState& m_Sheet;
  CHorzListBox* m_pList = nullptr;
};

class CQVWaspOutPage : public CQVImportOutputPage {
 public:
  explicit CQVWaspOutPage(CQVWaspSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnBrowseRun();
  void OnBrowseRose();

 private:
  CQVWaspSheetState& m_Sheet;
  QComboBox* m_pHeights[3] = {};
};

class CQVWaspFinishPage : public plat::PropertyPage {
 public:
  explicit CQVWaspFinishPage(CQVWaspSheetState& sheet);
  bool OnSetActive() override;
  bool OnKillActive() override { return true; }
  int OnWizardBack() override;
  // "Convert": the run settings, the grid and listing, then the wind rose; the page stays.
  int OnWizardNext() override;

 private:
  CQVWaspSheetState& m_Sheet;
  CHorzListBox* m_pList = nullptr;
};

struct CQVWaspSheetPages : CQVWaspSheetState {
  CQVWaspSheetPages();
  CQVWaspSpecPage m_Spec;
  CQVWaspOutPage m_Out;
  CQVWaspFinishPage m_Finish;
};

class CQVWaspSheet : public CQVWaspSheetPages, public plat::PropertySheet {
 public:
  CQVWaspSheet(CQvStreamImportRequest& request, QWidget* parent = nullptr);
  // True after Finish: the run filled, its files written and request.runName set.
  bool Run();
};
