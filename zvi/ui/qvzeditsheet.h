#pragma once
// The ZVI run-data sheet: "ZVI Parameters" (Definition, Calculation, Earth's Radius,
// Exclusion Zones, Cumulative ZVI) or "ZVI Display" (count or wind-farm colours, Region,
// Legend, Circles, Symbols && Labels). Every page works on the sheet's copies of the run
// values; the run takes them only when the sheet ends with OK. All eleven pages exist in
// both forms because pages of one form read values the other form's pages hold.
#include "zvi/qvsightpagechecks.h"
#include "zvi/qvsightsheetdata.h"
#include "zvi/ui/qvsightseams.h"

#include "radar/ui/sheet/groupcolourpage.h"
#include "radar/ui/sheet/qvechosheet.h"
#include "toolbase/ui/layoutchoice.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CColourBtn;
class QComboBox;
class QListWidget;
class QRadioButton;

// Chooses a layout file (the layout index dialog); empty when cancelled. Tests answer it.
using ZVILayoutChooser = RunLayoutChooser;

class CQvSightPage : public CRunSheetPage {
 public:
  CQvSightPage(const std::string& title, CQvSightSheetData& data) : CRunSheetPage(title), d(data) {}
 protected:
  CQvSightSheetData& d;
};

class CQvSightFilePage : public CQvSightPage {
 public:
  enum : int { idLayout = 3101, idBrowse = 3102, idCentreEast = 3103, idCentreNorth = 3104,
               idRadius = 3105, idResolution = 3106, idViewHeight = 3107,
               idHeightResolution = 3108, idHub = 3111, idDiameter = 3112, idOverride = 3113,
               idCentre = 3114 };
  explicit CQvSightFilePage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnBrowse();
  void OnInitialiseCentre();
  void Enable();
  ZVILayoutChooser m_ChooseLayout;
};

class CQvSightCalcPage : public CQvSightPage {
 public:
  enum : int { idSingle = 3201, idMultiple = 3202, idCount0 = 3203, idTowerHalf = 3206,
               idTowerMetres = 3209, idBladeTip = 3210, idCountBladeTip = 3213,
               idCountNacelle = 3214, idCountTower = 3215, idSingleTurbine = 3217,
               idRadiusFromTurbines = 3218, idIdents = 3155 };
  explicit CQvSightCalcPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void OnMultiple();
  void Enable();
};

class CQvSightEarthPage : public CRunEarthPage {
 public:
  explicit CQvSightEarthPage(CQvSightSheetData& data);
  // The project's earth settings into the fields; nothing without a project.
  void OnReset() override;
 private:
  CQvSightSheetData& d;
};

class CQvSightExcZPage : public CQvSightPage {
 public:
  enum : int { idChoice0 = 3971, idAllowTurbines = 3975, idBlockSize = 3976 };
  explicit CQvSightExcZPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnChoice();
  void Enable();
};

class CQvSightCumPage : public CQvSightPage {
 public:
  enum : int { idLayout = 3801, idBrowse = 3802, idOverride = 3803, idHub = 3804,
               idDiameter = 3805, idPrev = 3806, idNext = 3807, idShown = 3808, idCount = 3809,
               idEditList = 3811 };
  explicit CQvSightCumPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void OnPrev();
  void OnNext();
  void OnCountChanged();
  void OnEditList();
  void OnBrowse();
  void Enable();
  int32_t m_nShown = 0;  // 1-based; 0 with no additional wind farm
  ZVILayoutChooser m_ChooseLayout;
  // The wind-farm list dialog's run over the count and tables; false when cancelled.
  std::function<bool(int32_t* n, CZVIFarmTables* tables, bool* changed)> m_RunList;

 private:
  void ShowEntry();
  bool m_bShown = false;
};

class CQvSightOptPage : public CQvSightPage {
 public:
  enum : int { idColour0 = 3301, idFrom0 = 3309, idTo0 = 3317, idIntensity0 = 3325,
               idAutomatic = 3333, idCustom = 3334, idDecay = 3335, idBands = 3336,
               idBandKm = 3337, idMainVisible = 3338 };
  explicit CQvSightOptPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnAutomatic();
  void OnCustom();
  void Enable();
  std::array<CColourBtn*, 8> m_pColours{};
};

class CQvSightColPage : public CGroupColourPage {
 public:
  enum : int { idMainOnly = 3963 };
  explicit CQvSightColPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnMainOnly();
 protected:
  void BuildPreset(int32_t preset) override;
  void AfterPreset() override;
 private:
  void ApplyMainOnly();
  CQvSightSheetData& d;
};

class CQvSightMapPage : public CQvSightPage {
 public:
  enum : int { idNorth = 3501, idWest = 3502, idSouth = 3503, idEast = 3504, idOriginEast = 3505,
               idOriginNorth = 3506, idRelative = 3507, idSquare = 3508, idCircular = 3509,
               idPerFarm = 3510, idSpecify = 3511, idCircleRadius = 3512, idInitRadius = 3513,
               idLocal = 3514, idFromTurbines = 3515, idInitTurbines = 3516 };
  explicit CQvSightMapPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnRelative();
  void OnInitialise(bool fromTurbines);
  void OnSpecify();
  void Enable();
  CZVIRegionValues m_v;  // as shown
};

class CQvSightLegPage : public CRunLegPage {
 public:
  explicit CQvSightLegPage(CQvSightSheetData& data);
};

class CQvSightCircPage : public CRunCircPage {
 public:
  enum : int { idEntry = 3840, idAdd = 3841, idList = 3842, idDelete = 3843, idWidth = 3844,
               idLineType = 3845, idColour = 3846, idNoLabel = 3847, idDrawAll = 3850,
               idDrawAtRadius = 3851 };
  explicit CQvSightCircPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
 private:
  CQvSightSheetData& d;
};

class CQvSightSymPage : public CQvSightPage {
 public:
  enum : int { idPrev = 3851, idNext = 3852, idSymbols = 3853, idSize = 3854, idWeight = 3855,
               idPosition0 = 3856, idLabel = 3859, idRadius = 3860, idLayout = 3861,
               idHeading = 3862, idShowLabel = 3868, idFont = 3869 };
  explicit CQvSightSymPage(CQvSightSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  void OnPrev();
  void OnNext();
  void Enable();
  int32_t m_nCurrent = 0;  // 0 the main wind farm
};

class CQVZEditSheet : public IQvSightSheet {
 public:
  explicit CQVZEditSheet(QWidget* parent = nullptr);
  ~CQVZEditSheet() override;
  bool Run(int32_t form, CZVIData& run, bool creating) override;
  bool AskDisplayType(bool* individual, int32_t countType) override;
  int32_t AskZoneMethod(int32_t current) override;

  // Builds the sheet for the values' form and display type: all eleven pages, those of
  // the form added ("ZVI Parameters" or "ZVI Display"); a form other than 1 or 2 adds
  // none. Tests press its buttons.
  void Prepare(CQvSightSheetData& data);
  plat::PropertySheet* GetSheet() const;
  // The page objects in their fixed order (File, Calc, Opt, Map, Leg, Circ, Cum, Sym, Col,
  // Earth, ExcZ).
  template <class Page> Page* Find() const {
    for (const auto& p : m_pages)
      if (auto* page = dynamic_cast<Page*>(p.get())) return page;
    return nullptr;
  }
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;
  // Given to the pages that browse for layouts and to the cumulative page's list.
  ZVILayoutChooser m_ChooseLayout;
  std::function<bool(int32_t* n, CZVIFarmTables* tables, bool* changed)> m_RunList;

 private:
  std::vector<std::unique_ptr<plat::PropertyPage>> m_pages;  // outlive the sheet
  std::vector<int> m_dialogs;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  QWidget* m_pParent;
};
