#pragma once
// The Meteodyn and WindSim import wizards: one family of three pages (the files and grid
// region, the run file, the summary that converts), the WindSim differences a parameter.
// The pages share the sheet's values; the steps and checks are the model's.
#include "platform/ui/dialogs/propertysheet.h"
#include "windflow/ui/import/importoutputpage.h"
#include "windflow/import/importconvert.h"
#include "windflow/import/importpages.h"
#include "windflow/ui/qvstreamseams.h"

#include <string>
#include <vector>

class CHorzListBox;

// What the pages share: the document's request and the values the pages settle.
struct CQVFieldSheetState {
  explicit CQVFieldSheetState(bool windSim) : m_bWindSim(windSim) {}
  bool m_bWindSim;
  int Id(int offset) const { return (m_bWindSim ? 3800 : 3700) + offset; }
  CQvStreamImportRequest* m_pRequest = nullptr;
  // First page.
  std::vector<std::string> m_lstFiles;  // as chosen, then in conversion order
  CQVFieldFileSet m_Set;
  std::string m_strDtmLog;
  CQVWindSimGrid m_Grid;
  CQVFieldRegion m_Region;
  // Output page: the run file relative to the project folder.
  std::string m_strRunFile, m_strTitle, m_strBaseName;
  // The values for the conversion, from both pages.
  CQVFieldImport Import() const;
};

class CQVFieldSpecPage : public plat::PropertyPage {
 public:
  explicit CQVFieldSpecPage(CQVFieldSheetState& sheet);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnKillActive() override;
  // "Browse" of the field files: the set checked and ordered, the region to initialise.
  void OnBrowseFiles();
  void OnBrowseDtmLog();
  // "Initialise": OnMetDInitMapRegion and OnWSimInitMapRegion.
  void OnInitMapRegion();
  void UpdateInitialise();
  CHorzListBox* List() const { return m_pList; }

 private:
  void ShowRegion();
  CQVFieldSheetState& m_Sheet;
  CHorzListBox* m_pList = nullptr;
};

class CQVFieldOutPage : public CQVImportOutputPage {
 public:
  explicit CQVFieldOutPage(CQVFieldSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnBrowse();

 private:
  CQVFieldSheetState& m_Sheet;
};

class CQVFieldFinishPage : public plat::PropertyPage {
 public:
  explicit CQVFieldFinishPage(CQVFieldSheetState& sheet);
  bool OnSetActive() override;
  bool OnKillActive() override { return true; }
  int OnWizardBack() override;
  // "Convert": FillRunData, then Convert; the page stays.
  int OnWizardNext() override;
  bool Convert();

 private:
  CQVFieldSheetState& m_Sheet;
  CHorzListBox* m_pList = nullptr;
};

// The three pages, made before the sheet that shows them and gone only after it.
struct CQVFieldSheetPages : CQVFieldSheetState {
  explicit CQVFieldSheetPages(bool windSim);
  CQVFieldSpecPage m_Spec;
  CQVFieldOutPage m_Out;
  CQVFieldFinishPage m_Finish;
};

class CQVFieldSheet : public CQVFieldSheetPages, public plat::PropertySheet {
 public:
  CQVFieldSheet(bool windSim, CQvStreamImportRequest& request, QWidget* parent);
  // True after Finish: the run filled, its files written and request.runName set.
  bool Run();
};

class CQVMeteoDynSheet : public CQVFieldSheet {
 public:
  CQVMeteoDynSheet(CQvStreamImportRequest& request, QWidget* parent = nullptr)
      : CQVFieldSheet(false, request, parent) {}
};

class CQVWindSimSheet : public CQVFieldSheet {
 public:
  CQVWindSimSheet(CQvStreamImportRequest& request, QWidget* parent = nullptr)
      : CQVFieldSheet(true, request, parent) {}
};
