#pragma once
// What the wind rose and wind step editors share: the file name label, the sheet, the
// Print, Page Setup, Zoom and Export buttons, the sheet's fixed labels and shaded entry
// cells, and the refusal of a value with the offending cell made active.
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/tableeditor.h"

#include <cstdint>
#include <string>

class CQVRoseData;
class QLabel;

namespace plat {
class Document;
}

namespace qvdlg {

class CQVWindSheetDlg : public plat::Dialog {
 public:
  struct Ids {
    int label, sheet, print, zoom, pageSetup, exportList;
  };
  // The document is not owned; the file name shows in upper case after labelPrefix.
  CQVWindSheetDlg(CQVRoseData* data, const std::string& fileName, plat::Document* owner,
                  QWidget* parent, const std::string& caption, const Ids& ids,
                  const std::string& labelPrefix);
  ~CQVWindSheetDlg() override;

  // Stores the sheet when taking values: a failed check keeps the dialog open with the
  // focus on the sheet.
  void DoDataExchange(plat::DataExchange* dx) override;

  // Print...: the formatted listing (Yes) or the sheet directly (No).
  void OnPrintButton();
  // Page Setup: a note that it serves the direct print only, then Qt's page set-up.
  void OnPageSetup();
  // Zoom...: the zoom dialog on the sheet's zoom, limited to 10 ... 400 on OK.
  void OnZoom();
  // Export...: space- or tab-delimited listing file chosen with a save dialog.
  void OnExport();

  // The sheet's print range directly (print dialog, or the print file when set).
  int PrintSheet();
  // Pages printed, -1 when cancelled or failed.
  virtual int PrintFormatted() = 0;
  virtual std::string PrintRange() const = 0;

  plat::TableEditor& Sheet() { return m_sheet; }
  // Values the user typed, as the sheet's number of a cell: 0 for text or an empty cell.
  double CellNumber(int row, int col) const;
  int ListEntry(const std::string& name) const;
  void SetListEntry(const std::string& name, int index, int count);

  CQVRoseData* m_pData;
  plat::Document* m_pOwnerDoc;
  std::string m_strFileName;   // upper case, for the label
  std::string m_strGivenName;  // as given, for the export proposal
  bool m_bCheckOK = false;     // result of the last check
  // When set, both prints go into this PDF file without a print dialog.
  std::string m_strPrintFile;

 protected:
  // Checks the sheet and, when every value passes, replaces the document's data.
  virtual bool CheckSheet() = 0;
  virtual bool WriteListing(const std::string& path, bool tabDelimited) = 0;
  virtual std::string ExportExtension() const = 0;
  virtual std::string ExportFilter() const = 0;

  // Shows the message, makes the cell active and brings it into view; false.
  bool Refuse(int row, int col, const std::string& text);
  // The first-line heading, the shading note and the File Information block.
  void BuildHeading(const std::string& title, int lastCol);
  void Label(int row, int col, const std::string& text, bool bold = false);
  void Entry(int row, int col);
  // Title, author, comment, profile type, reference height and the count of sectors or
  // steps (D18), at most maxCount; more show the truncated message first. Returns the
  // count shown.
  int32_t FillCommonCells(int32_t maxCount, const std::string& truncated);
  // Keeps the document's path and owning project across its reset before taking values.
  void ResetKeepingName();
  void FinishLayout(int rows, int cols);

  plat::TableEditor m_sheet;
  QLabel* m_pFileLabel = nullptr;
  std::string m_strLabelPrefix;
};

}  // namespace qvdlg
