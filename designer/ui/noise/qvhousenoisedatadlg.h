#pragma once
// "House Noise Data": the total level at every house and, for the house picked on the
// left, the level from each turbine, both in layout order; Print and Export of the house
// noise listing (*.WNX), with totals only or every turbine, with or without the run's
// settings.
#include "designer/ui/dialogs/listingdialog.h"

#include <cstdint>
#include <string>

class CGridView;
class CQVLayout;
class CQVNoiseData;
class QTreeWidget;
struct CHouseNoiseResults;

namespace plat {
class Document;
}

class CQVHouseNoiseDataDlg : public CListingDialog {
 public:
  enum : int {
    idProject = 4850,
    idLayout = 4851,
    idExport = 4852,
    idPrint = 4853,
    idTurbines = 4854,
    idHouses = 4855,
    idTotalsOnly = 4856,
    idIncludeSettings = 4857,
    idHouseId = 4859,
  };

  // Nothing is owned; data may be null.
  CQVHouseNoiseDataDlg(const std::string& fileName, const CQVNoiseData* data, CQVLayout* layout,
                       plat::Document* document, const CHouseNoiseResults* table, CGridView* view,
                       QWidget* parent = nullptr);
  ~CQVHouseNoiseDataDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void FillHouseList();
  void FillTurbineList();
  void OnPrint() override;
  void OnExport() override;

  int32_t m_bTotalsOnly = 1;
  int32_t m_bIncludeSettings = 0;

 private:
  std::string m_strFileName;
  const CQVNoiseData* m_pData;
  CQVLayout* m_pLayout;
  plat::Document* m_pDocument;
  const CHouseNoiseResults* m_pTable;
  CGridView* m_pView;
};
