#pragma once
// "Add Block of Turbines": the rows, turbines per row, pattern, spacings and direction of
// a block, checked against the site map region when OK is pressed; the block's rectangle
// and its turbines' positions come from CBlockOfTurbines.
#include "designer/layout/blockofturbines.h"
#include "designer/ui/blocks/addturbinesdlg.h"

#include <array>

class QLineEdit;
class QRadioButton;

class CQVAddBlockDlg : public CAddTurbinesDlg<CBlockOfTurbines> {
 public:
  // The defaults come from the region.
  CQVAddBlockDlg(const CMapRegion* region, QWidget* parent = nullptr);
  ~CQVAddBlockDlg() override;
  // Storing: the fields of the mode, then the checks; the first failure shows its message
  // and keeps the dialog open with the focus on its field.
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateControls() override;

  std::array<QRadioButton*, 4> m_pMode{};  // 4782, 4781, 4770, 4771
  std::array<QRadioButton*, 2> m_pPattern{}, m_pGenerate{};
  QLineEdit *m_pRows = nullptr, *m_pPerRow = nullptr, *m_pRowSpacing = nullptr,
            *m_pTurbineSpacing = nullptr, *m_pDirection = nullptr;
};
