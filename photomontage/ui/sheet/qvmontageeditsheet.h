#pragma once
// The photomontage run-data sheet "Photomontage Run Data": Files, Sunlight, Colour, Blur &&
// Fog, Earth's Radius, Labels and Cumulative. Every page edits the sheet's value record;
// the run takes it only when the sheet ends with OK. The checks are the record's own
// functions, shown with the focus on their control.
#include "photomontage/data/qvmontagesheetdata.h"
#include "photomontage/ui/sheet/farmeditor.h"
#include "photomontage/ui/qvmontageseams.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "toolbase/ui/layoutchoice.h"
#include "toolbase/ui/listqvdlg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAvLightListDlg;
class CColourBtn;
class QSlider;

// The additional wind farms list over the Cumulative page's table, with the list's own
// default colours.
using CMontageListQVDlg = CListQVDlgOf<CQvMontageFarmTable>;

class CQvMontagePage : public plat::PropertyPage {
 public:
  CQvMontagePage(const std::string& title, CQvMontageSheetData& data)
      : plat::PropertyPage(title), d(data) {}

 protected:
  // Shows the problem (a silent one was said already) and fails the exchange on its control.
  void Refuse(plat::DataExchange* dx, const CQvMontagePageProblem& p);
  CQvMontageSheetData& d;
};

class CQvMontageCumPage;

class CQvMontageFilePage : public CQvMontagePage {
 public:
  enum : int { idLayout = 3101, idLayoutBrowse = 3102, idPhoto = 3104, idPhotoBrowse = 3105,
               idTurbine = 3106, idTurbineBrowse = 3107, idUseTurbine = 3108, idAngle = 3109,
               idProfile = 3110, idProfileBrowse = 3111, idUseProfile = 3112, idTiled = 3113 };
  CQvMontageFilePage(CQvMontageSheetData& data, CQvMontageCumPage& cum);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnLayoutBrowse();
  void OnPhotoBrowse();
  void OnTurbineBrowse();
  void OnProfileBrowse();
  RunLayoutChooser m_ChooseLayout;
  // The photograph and turbine choices; empty when cancelled. Tests answer them.
  std::function<std::string()> m_ChoosePhoto, m_ChooseTurbine;
  // The display-profile dialog in its select mode: the chosen description, or nothing.
  std::function<std::optional<std::string>()> m_ChooseProfile;

 private:
  CQvMontageCumPage& m_cum;
};

class CQvMontageSunPage : public CQvMontagePage {
 public:
  enum : int { idEast = 3141, idNorth = 3142, idUp = 3143, idAmbient = 3144, idAmbientVar = 3145,
               idDiffuse = 3146, idSpecular = 3147, idCustom = 3148, idBright = 3149,
               idWeak = 3150, idCloudy = 3151, idDark = 3152, idLatitude = 3153,
               idLongitude = 3154, idTimeZone = 3155, idNorthAngle = 3156, idYear = 3157,
               idMonth = 3158, idDay = 3159, idHour = 3160, idMinute = 3161, idVector = 3162,
               idDateTime = 3163, idUpdate = 4910 };
  explicit CQvMontageSunPage(CQvMontageSheetData& data);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnDirection();
  void OnLighting(int32_t choice);
  void OnUpdate();
  void Enable();
};

class CQvMontageColourPage : public CQvMontagePage {
 public:
  enum : int { idBrightSlider = 3301, idBright = 3302, idRedSlider = 3303, idRed = 3304,
               idGreenSlider = 3305, idGreen = 3306, idBlueSlider = 3307, idBlue = 3308,
               idBlur = 3309, idFogNone = 3190, idFogExp = 3191, idFogExp2 = 3192,
               idFogLinear = 3193, idStart = 3194, idEnd = 3195, idDensity = 3196,
               idColour = 3197, idFogLights = 3198, idUsePhoto = 3199, idTip = 3200,
               idNacelle = 6736 };
  explicit CQvMontageColourPage(CQvMontageSheetData& data);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnSlider();
  void OnShiftEdited(int box);
  void OnFogModel();
  void EnableFog();
  CColourBtn* ColourButton() const { return m_pColour; }

 private:
  CColourBtn* m_pColour = nullptr;
  bool m_bFilling = false;
  int32_t m_nUsePhoto = 0, m_nPlace = 0;
};

class CQvMontageEarthPage : public CQvMontagePage {
 public:
  explicit CQvMontageEarthPage(CQvMontageSheetData& data);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnReset();
  void Enable();
};

class CQvMontageLegPage : public CQvMontagePage {
 public:
  enum : int { idFont = 3831, idTitle = 3832, idShowLabel = 3833, idShowLegend = 3834,
               idCount = 5001, idShown = 5002, idPrev = 5003, idNext = 5004, idLabel = 5005,
               idLabelHeight = 5006, idMarkerHeight = 5007 };
  explicit CQvMontageLegPage(CQvMontageSheetData& data);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnPrev();
  void OnNext();
  void OnFont();
  void Enable();
  int32_t m_nCurrent = 0;
  // The font chooser on the page's font and colour; false when cancelled. Tests answer it.
  std::function<bool(qv::LogFont& font, int32_t& colour)> m_ChooseFont;

 private:
  bool m_bActivated = false;
};

class CQvMontageCumPage : public CQvMontagePage {
 public:
  enum : int { idEditList = 3841, idLayout = 3842, idBrowse = 3843, idDisplay = 3844,
               idPrev = 3845, idNext = 3846, idCurrent = 3847, idCount = 3848,
               idTurbineColour = 3849, idFillColour = 3850, idLabel = 3851, idMarkers = 3852,
               idAllMarkers = 3853, idNoMarkers = 3854, idAllFarms = 3855, idNoFarms = 3856,
               idLightCount = 3857, idLights = 3858, idSchematic = 3859 };
  explicit CQvMontageCumPage(CQvMontageSheetData& data);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  CColourBtn* TurbineButton() const { return m_editor.m_pTurbine; }
  CColourBtn* FillButton() const { return m_editor.m_pFill; }
  CQvMontageFarmEditor& Editor() { return m_editor; }
  // "Define aviation lights": the current wind farm's lights through the list dialog, with
  // the turbine identifiers of its layout; OK replaces the wind farm's lights.
  void OnDefineLights();
  // The list dialog's run; false when cancelled. Tests answer it.
  std::function<bool(CAvLightListDlg&)> m_RunLights;

  std::string m_strLayout;  // the main wind farm's, as the Files page last gave it

 private:
  CQvMontageFarmEditor m_editor;
  bool m_bActivated = false;
};

class CQvMontageEditSheet : public IQvMontageEditSheet {
 public:
  static constexpr int kHelpContextBase = 0x20000;
  explicit CQvMontageEditSheet(QWidget* parent = nullptr);
  ~CQvMontageEditSheet() override;
  bool Run(CQvMontageSheetData& data) override;

  // Builds the six pages over the values; tests press the sheet's buttons.
  void Prepare(CQvMontageSheetData& data);
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  CQvMontageFilePage& Files() const { return *m_pFiles; }
  CQvMontageSunPage& Sun() const { return *m_pSun; }
  CQvMontageColourPage& Colour() const { return *m_pColour; }
  CQvMontageEarthPage& Earth() const { return *m_pEarth; }
  CQvMontageLegPage& Labels() const { return *m_pLeg; }
  CQvMontageCumPage& Cumulative() const { return *m_pCum; }

  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;
  // Opens a help topic: kHelpContextBase plus the active page's dialog number.
  std::function<void(int context)> m_Help;
  // Set on the pages that choose files (tests).
  std::function<void(CQvMontageEditSheet&)> m_OnPrepared;

 private:
  std::unique_ptr<CQvMontageCumPage> m_pCum;
  std::unique_ptr<CQvMontageFilePage> m_pFiles;
  std::unique_ptr<CQvMontageSunPage> m_pSun;
  std::unique_ptr<CQvMontageColourPage> m_pColour;
  std::unique_ptr<CQvMontageEarthPage> m_pEarth;
  std::unique_ptr<CQvMontageLegPage> m_pLeg;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  QWidget* m_pParent;
};
