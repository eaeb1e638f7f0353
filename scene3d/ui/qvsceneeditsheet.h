#pragma once
// The 3D run-data sheet "Quorvane 3D Run Data". Its pages keep their values in plain
// members that the document fills before the sheet runs and reads after OK; the checks
// are the page-check functions, shown with the focus on their control.
#include "platform/ui/dialogs/propertysheet.h"
#include "scene3d/data/scenepagechecks.h"
#include "toolbase/ui/listqvdlg.h"

#include <functional>
#include <memory>
#include <string>

class CColourBtn;
class CQvSceneHomePage;
class QWidget;

// A page of the sheet: a check's problem shown with the focus on its control.
class CQvScenePage : public plat::PropertyPage {
 public:
  using plat::PropertyPage::PropertyPage;

 protected:
  void Refuse(plat::DataExchange* dx, const CQvScenePageProblem& p);
};

// Terrain: the terrain-database run, checked when the page is left; its map region goes
// to the Home page, whose zero viewpoint and target it then sets.
class CQvSceneTerrPage : public CQvScenePage {
 public:
  enum : int { idSelect = 3138, idFile = idcSceneTerrainFile, idForceFull = 3140 };
  explicit CQvSceneTerrPage(CQvSceneHomePage& home);
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnSelect();

  std::string m_strFile;  // relative to the project folder
  bool m_bForceFull = false;
  CQvSceneRegion m_region;
  std::string m_strProjectFolder;

 private:
  CQvSceneHomePage& m_home;
};

// Wind Farms: the layouts shown, one at a time with its turbine file, and the turbines'
// wind direction and rotor angle.
class CQvSceneQvDesignPage : public CQvScenePage {
 public:
  enum : int { idLayout = idcSceneLayoutFile, idLayoutBrowse = 3101, idDisplay = 3102,
               idPrev = 3103, idNext = 3104, idNumber = idcSceneFarmNumber, idCount = 3106,
               idList = 3107, idTurbineBrowse = 3108, idTurbine = idcSceneTurbineFile,
               idUseTurbine = 3110, idYaw = 3112, idRotor = 3113, idRandom = 3114 };
  CQvSceneQvDesignPage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnPrev();
  void OnNext();
  void OnCountChanged();
  void OnLayoutBrowse();
  void OnTurbineBrowse();
  // "Edit wind farms list": the list dialog on the count and the four lists.
  void OnList();
  void UpdateEnables();

  CQvSceneFarmValues m_values;
  // The list dialog's modal run; true after OK. Tests answer it.
  std::function<bool(CListQVDlgOf<CQvSceneFarmValues>&)> m_RunList;
  std::string m_strProjectFolder;

 private:
  // The current wind farm's entries into the edits (clamping the current number).
  void LoadCurrent();
  bool m_bInitialised = false;
  std::string m_strLayout, m_strTurbine;
  int32_t m_nUse = 0, m_nDisplay = 1;
};

// Objects: the forest, tree, hedge and model files to show, each kind not required or
// with files.
class CQvSceneObjectPage : public CQvScenePage {
 public:
  enum : int { idForests = 3121, idNotRequired = 3126, idSelect = 3131, idList = 3137 };
  CQvSceneObjectPage();
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void FillList();
  void UpdateEnables();
  void OnSelectFiles();

  CQvSceneObjectValues m_values;
  std::string m_strProjectFolder;
};

// Sky: blue sky with its horizon and overhead colours, or an image with its offset.
class CQvSceneSkyPage : public CQvScenePage {
 public:
  enum : int { idImageSelect = 3170, idImageFile = idcSceneSkyImageFile, idBlue = 3172,
               idImage = 3173, idPanorama = 3174, idSkydome = 3175, idOffset = 3176,
               idHorizon = 3177, idOverhead = 3178, idAutoOffset = 3179 };
  CQvSceneSkyPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateEnables();
  // The sky data folder's images in the system's open-file dialog.
  void OnImageSelect();
  CColourBtn* HorizonButton() const { return m_pHorizon; }
  CColourBtn* OverheadButton() const { return m_pOverhead; }

  CQvSceneSkyValues m_values;  // screen colours
  std::string m_strProjectFolder;

 private:
  CColourBtn* m_pHorizon = nullptr;
  CColourBtn* m_pOverhead = nullptr;
};

// Fog: the model, its density or distances, and its colour.
class CQvSceneFogPage : public CQvScenePage {
 public:
  enum : int { idNone = 3190, idLinear = 3193, idStart = idcSceneFogStart, idEnd = 3195,
               idDensity = 3196, idColour = 3197 };
  CQvSceneFogPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateEnables();

  CQvSceneFogValues m_values;  // screen colour

 private:
  CColourBtn* m_pColour = nullptr;
};

// Sunlight: the sun's direction by vector or by date and time at the project's site, and
// the lighting by preset or custom percentages.
class CQvSceneSunPage : public CQvScenePage {
 public:
  enum : int { idEast = 3141, idNorth = 3142, idAltitude = idcSceneSunAltitude, idAmbient = 3144,
               idDiffuse = 3146, idSpecular = 3147, idCustom = 3148, idCloudy = 3151,
               idLatitude = 3152, idLongitude = 3153, idTimeZone = 3154, idMonth = 3155,
               idDay = idcSceneSunDay, idHour = 3157, idMinute = 3158, idVector = 3160,
               idDateTime = 3161 };
  CQvSceneSunPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateEnables();
  // A preset radio: its percentages shown.
  void OnPreset(int32_t preset);

  CQvSceneSunValues m_values;
  double m_dLatitude = 0, m_dLongitude = 0, m_dTimeZone = 0;  // the project's
};

// Home: the viewpoint the view is reset to and the target of new viewpoints, kept on the
// terrain region the Terrain page found.
class CQvSceneHomePage : public CQvScenePage {
 public:
  enum : int { idEast = idcSceneHomeEast, idNorth = 3181, idEyeHeight = 3182, idDirection = 3183,
               idIncAngle = 3184, idPitch = 3185, idReset = 3186,
               idEastTarget = idcSceneHomeEastTarget, idNorthTarget = 3188 };
  CQvSceneHomePage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  // The default location from the terrain region; the target stays.
  void OnReset();
  // A cancelled sheet resets the page once it has been shown, moving only the discarded
  // viewpoint.
  void OnCancel() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQvSceneHomeValues m_values;
  CQvSceneRegion m_region;  // from the Terrain page

 private:
  bool m_bShown = false;
};

class CQvSceneEditSheet {
 public:
  static constexpr const char* kCaption = "Quorvane 3D Run Data";
  explicit CQvSceneEditSheet(QWidget* parent = nullptr);
  ~CQvSceneEditSheet();

  // OK: true, the pages' members hold the values.
  bool Run();
  // Builds the sheet over its pages before it runs; tests press its buttons.
  void Prepare();
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  CQvSceneTerrPage& Terrain() { return m_terrain; }
  CQvSceneQvDesignPage& WindFarms() { return m_farms; }
  CQvSceneSkyPage& Sky() { return m_sky; }
  CQvSceneSunPage& Sun() { return m_sun; }
  CQvSceneFogPage& Fog() { return m_fog; }
  CQvSceneHomePage& Home() { return m_home; }
  CQvSceneObjectPage& Objects() { return m_objects; }
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;
  // Help and F1 ask the program's help route for 0x20000 plus the page's dialog number.
  static constexpr int kHelpContextBase = 0x20000;
  static int HelpContext(int page);

 private:
  CQvSceneHomePage m_home;
  CQvSceneTerrPage m_terrain{m_home};
  CQvSceneQvDesignPage m_farms;
  CQvSceneSkyPage m_sky;
  CQvSceneSunPage m_sun;
  CQvSceneFogPage m_fog;
  CQvSceneObjectPage m_objects;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  QWidget* m_pParent;
};
