#pragma once
// "Wind Flow Run Data": the open run's settings at a glance, read only (the only view of
// an imported run's settings), with Print and Export of the run-data listing (*.RUF,
// space- or tab-delimited).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CQVFlowData;
namespace plat {
class Document;
}

class CQVFlowDataDlg : public plat::Dialog {
 public:
  enum : int { idPrint = 3801, idExport = 3802, idFirstField = 3810 };

  // Neither the document nor the run is owned.
  CQVFlowDataDlg(plat::Document* document, const CQVFlowData* run, QWidget* parent = nullptr);
  ~CQVFlowDataDlg() override;

  // The fields as shown: label and text, in the dialog's order.
  static std::vector<std::pair<std::string, std::string>> Fields(const CQVFlowData& run);
  // Prints the listing; pdfPath set: into that PDF. The pages printed, -1 on failure.
  int OnPrint(const std::string& pdfPath = {});
  // Asks for tabs, then the ".RUF" file in the module folder; the project folder after.
  void OnExport();

 private:
  plat::Document* m_pDocument;
  const CQVFlowData* m_pRun;
};
