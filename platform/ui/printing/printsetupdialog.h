#pragma once
// "Print Setup": the printer, paper size and orientation of the application's default
// printer settings (defaultprinter.h), which every later print job and preview starts
// from. The printers are the system's, then "Print to File (PDF)"; the papers those the
// chosen printer takes (a fixed list for the PDF file). OK writes the choice into the
// settings, Cancel leaves them as they were; neither writes a file.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

namespace plat {

class PrintSetupDialog : public Dialog {
 public:
  // Control ids, as the system's printer set-up numbers them.
  enum : int { idPaperSize = 1137, idPrinter = 1139, idPortrait = 1056, idLandscape = 1057 };
  // The entry of the PDF file in the printer list.
  static constexpr const char* kPdfPrinter = "Print to File (PDF)";

  explicit PrintSetupDialog(QWidget* parent = nullptr);
  // Shows the default printer settings; false without any (nothing to set up).
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange* dx) override;
  // Stores the choice into the default printer settings, then ends with IdOk.
  void OnOK() override;

  int32_t m_nPrinter = 0;      // index in the printer list
  int32_t m_nPaper = 0;        // index in the paper list
  int32_t m_nOrientation = 0;  // 0 portrait, 1 landscape

 private:
  // The papers of the printer at index printer, with the chosen code kept when listed.
  void FillPapers(int printer, int keepCode);
  std::vector<std::string> m_printers;  // names; the last is the PDF file ("")
  std::vector<int> m_papers;            // paper codes of the list's entries
  QComboBox* m_pPrinter = nullptr;
  QComboBox* m_pPaper = nullptr;
  QRadioButton *m_pPortrait = nullptr, *m_pLandscape = nullptr;
};

// File > Print Setup of the class library: the dialog over the default printer settings.
// IdOk once they took the choice; IdCancel after Cancel, or at once without settings.
int DoPrintSetup(QWidget* parent = nullptr);

}  // namespace plat
