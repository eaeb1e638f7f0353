#pragma once
// "Wind Rose Data": a wind rose (Rayleigh, Weibull or frequency table) on a sheet of its
// kind. Values are checked on OK, and only when all pass does the document take them.
// Sheet cells: C7 to C9 title, author and comment; D17 reference height; D18 sectors;
// D19 wind speeds (table); K15 censor speed (table). Sectors run down rows 27... on the
// Rayleigh sheet and across columns D... (rows 24 to 30) on the other two; the table's
// speeds and hours follow from row 33.
#include "mapview/ui/windedit/windsheetdlg.h"

#include <cstdint>
#include <string>

namespace qvdlg {

class CQVRoseEdit : public CQVWindSheetDlg {
 public:
  CQVRoseEdit(CQVRoseData* data, const std::string& fileName, plat::Document* owner,
              QWidget* parent = nullptr);

  // Wind steps are refused ("Steps not editable through rose dialog") and the sheet
  // stays empty; otherwise the sheet of the kind is built and filled.
  bool OnInitDialog() override;
  // After a refusal OK closes as Cancel and leaves the document untouched.
  void OnOK() override;

  // The sheet's user event: event 4 recomputes the derived columns. Raised by the
  // RECALCVEL button and by a change of any cell they depend on.
  void OnSheetEvent(int32_t object, int32_t event);
  // Mean, Weibull scale and shape of every sector from the sheet, and the overall mean.
  // False when a count or the censor speed was refused.
  bool RecalcVel();

  int PrintFormatted() override;
  std::string PrintRange() const override;
  // The cell of quantity q (0 start, 1 turbulence, 2 exponent or Z0, 3 frequency,
  // 4 mean, 5 Weibull scale, 6 Weibull shape) of sector s (from 0).
  void SectorCell(int q, int s, int& row, int& col) const;

  int32_t m_nKind = 0;
  bool m_bRefused = false;

 protected:
  bool CheckSheet() override;
  bool WriteListing(const std::string& path, bool tabDelimited) override;
  std::string ExportExtension() const override { return ".RUR"; }
  std::string ExportFilter() const override {
    return "Wind rose listing  (*.RUR)|*.RUR|All  (*.*)|*.*||";
  }

 private:
  void BuildSheet();
  void FillSheet();
  bool IsRecalcInput(int row, int col) const;
};

}  // namespace qvdlg
