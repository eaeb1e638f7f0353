#pragma once
// "Shadow Flicker Data": the open run's settings at a glance, read only, with Print and
// Export of the run-data listing (*.RUK, space- or tab-delimited).
#include "platform/ui/dialogs/dialog.h"

#include <string>

class CFlikData;
class CQvShadeR5Doc;

class CQvShadeDataDlg : public plat::Dialog {
 public:
  enum : int { idExport = 4709, idPrint = 4710 };

  // Neither the document nor the run is owned.
  CQvShadeDataDlg(CQvShadeR5Doc* document, const CFlikData* run, QWidget* parent = nullptr);
  ~CQvShadeDataDlg() override;

  // Prints the listing; pdfPath set: into that PDF. The pages printed, -1 on failure.
  int OnPrint(const std::string& pdfPath = {});
  // Asks for tabs, then the ".RUK" file in the module folder; the project folder after.
  void OnExport();

 private:
  CQvShadeR5Doc* m_pDocument;
  const CFlikData* m_pRun;
  std::string m_strRunFileName;
};
