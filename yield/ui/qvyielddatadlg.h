#pragma once
// "Energy Yield Run Data": the open run's run-data listing at a glance, read only, with
// Print and Export of the listing (*.RUY, space- or tab-delimited).
#include "platform/ui/dialogs/dialog.h"

#include <string>

class CQVYieldData;
class CQVYieldR5Doc;

class CQVYieldDataDlg : public plat::Dialog {
 public:
  enum : int { idListing = 3790, idExport = 3791, idPrint = 3792 };

  // Neither the document nor the run is owned.
  CQVYieldDataDlg(CQVYieldR5Doc* document, const CQVYieldData* run, QWidget* parent = nullptr);
  ~CQVYieldDataDlg() override;

  // Prints the listing; pdfPath set: into that PDF. The pages printed, -1 on failure.
  int OnPrint(const std::string& pdfPath = {});
  // Asks for tabs, then the ".RUY" file in the module folder; the project folder after.
  void OnExport();

 private:
  CQVYieldR5Doc* m_pDocument;
  const CQVYieldData* m_pRun;
  std::string m_strRunFileName;
};
