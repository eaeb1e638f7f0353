#pragma once
// "Wind Step Data": a wind step file on its sheet. Values are checked on OK, and only
// when all pass does the document take them. Sheet cells: C7 to C9 title, author and
// comment; D17 reference height; D18 steps; one row per step from row 27 (C direction,
// D wind speed, E turbulence in per cent, F exponent or roughness length).
#include "mapview/ui/windedit/windsheetdlg.h"

#include <string>

namespace qvdlg {

class CQVStepEdit : public CQVWindSheetDlg {
 public:
  CQVStepEdit(CQVRoseData* data, const std::string& fileName, plat::Document* owner,
              QWidget* parent = nullptr);

  bool OnInitDialog() override;
  int PrintFormatted() override;
  std::string PrintRange() const override;

 protected:
  bool CheckSheet() override;
  bool WriteListing(const std::string& path, bool tabDelimited) override;
  std::string ExportExtension() const override { return ".RUS"; }
  std::string ExportFilter() const override {
    return "Wind step listing  (*.RUS)|*.RUS|All  (*.*)|*.*||";
  }

 private:
  void BuildSheet();
  void FillSheet();
};

}  // namespace qvdlg
