#pragma once
// "Quorvane Layout Data": the open layout's file information and its turbines,
// anemometers, houses and windows as lists in layout order, with Print and Export of the
// layout listing (*.WLX).
#include "designer/ui/dialogs/listingdialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridView;
class CQVLayout;
class QTreeWidget;

namespace plat {
class Document;
}

class CQVLayoutDataDlg : public CListingDialog {
 public:
  enum : int {
    idExport = 3355,
    idPrint = 3356,
    idShowFileName = 3357,
    idShowFileTitle = 3358,
    idIncludeNoise = 3359,
    idProject = 3341,
    idLayout = 3342,
    idTitle = 3343,
    idAuthor = 3344,
    idComment = 3345,
    idCreated = 3346,
    idSaved = 3347,
    idRevision = 3348,
    idTurbineCount = 3349,
    idAnemometerCount = 3350,
    idHouseCount = 3351,
    idTurbines = 3352,
    idAnemometers = 3353,
    idHouses = 3354,
    idWindows = 3360,
    idWindowCount = 3361,
  };

  // Nothing is owned. levels: one total level per house of the layout, or empty; the view
  // gives the altitudes and is the parent.
  CQVLayoutDataDlg(CQVLayout* layout, plat::Document* document, std::vector<float> levels,
                   CGridView* view, QWidget* parent = nullptr);
  ~CQVLayoutDataDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void FillTurbineList();
  void FillAnemometerList();
  void FillHouseList();
  void FillWindowList();
  void OnPrint() override;
  void OnExport() override;
  void OnShowFileName();
  void OnShowFileTitle();
  void OnIncludeNoise();

  int32_t m_bShowFileName = 0;
  int32_t m_bShowFileTitle = 1;
  int32_t m_bIncludeNoise = 0;

 private:
  std::vector<float> NoiseLevels() const;

  CQVLayout* m_pLayout;
  plat::Document* m_pDocument;
  std::vector<float> m_levels;
  CGridView* m_pView;
};
