#pragma once
// The energy-yield run-data pages, shared by every program that edits a yield run: the data
// files (base, V4, Step and Proj forms), the wind files per anemometer, averaging, options,
// advanced and debug pages. A program's differences are the options of its page set; the
// checks with their own messages are the model's.
#include "optimisation/yieldpages/qvyieldpagechecks.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQVProject;
class CWTurbList;
struct CYieldRunSettings;
class CQvYieldPageSet;
class QGridLayout;
class QLineEdit;
class QAbstractButton;

// What differs between the programs that show the pages.
struct CQvYieldPagesOptions {
  int32_t SheetKind = 400;  // 400 wind-farm run, 401 stepping run, other: a default set
  int32_t DefaultSet = 0;   // a default set without a layout is edited
  // The optimiser reads the layout's turbines and houses when the data files are left.
  bool ReadLayoutTurbines = true;
  // The yield program's further checks on the wind files: the rose path's length and the
  // question about a rose not in use that names a file.
  bool RosePathLength = false;
  bool AskUnusedRose = false;
  std::string FilesCaption = "Data Files";
};

class CQvYieldPageBase : public plat::PropertyPage {
 public:
  using plat::PropertyPage::PropertyPage;
  CQvYieldPageSet* m_pSet = nullptr;  // the set the page belongs to (given by the set)

 protected:
  QLineEdit* AddEdit(int id, const std::string& label, QGridLayout* grid, int row, int labelId = 0);
  QAbstractButton* AddRadio(int id, const std::string& text, QGridLayout* grid, int row);
  QAbstractButton* AddCheck(int id, const std::string& text, QGridLayout* grid, int row);
  void Group(const std::vector<int>& ids);
  std::vector<QAbstractButton*> Buttons(const std::vector<int>& ids) const;
  void Show(int id, bool shown);
  void Enable(int id, bool on);
  // Shows the problem, puts the focus on its control and fails the exchange.
  void Refuse(plat::DataExchange* dx, const CQvYieldPageProblem& p);
  QGridLayout* NewGrid();
};

class CQVYieldFilePage : public CQvYieldPageBase {
 public:
  enum Form { kBase, kV4, kStep, kProj };
  enum : int {
    idLayout = 3711, idLayoutBrowse = 3712, idRose = 3713, idRoseBrowse = 3714, idFlow = 3715,
    idFlowBrowse = 3716, idTurbine = 3717, idTurbineBrowse = 3718, idUseTurbine = 3719,
    idNoFlow = 3720, idLayoutLabel = 3721, idRoseLabel = 3722, idFlowLabel = 3723,
    idTurbineLabel = 3724, idStepping = 3781,
  };
  explicit CQVYieldFilePage(Form form = kBase, const std::string& caption = "Data Files");
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnNoZedeRazo();
  void OnStepping();
  Form GetForm() const { return m_form; }

  std::string m_strFlowFile, m_strLayoutFile, m_strRoseFile, m_strTurbineFile;
  int32_t m_nUseTurbineFile = 0, m_nNoZedeRazo = 0, m_nStepping = 0;
  int32_t m_nAnemometers = 0;
  std::vector<int32_t> m_turbineIds, m_houseIds;
  // The run's turbine types, read when the page is left (the owner's; none reads none), and
  // the first of them without noise data (1-based, 0 when all have some).
  CWTurbList* m_pTurbineTypes = nullptr;
  int32_t m_nFirstWithoutNoise = 0;
  // Called after the layout's turbines and houses were read (the sheet passes them on).
  std::function<void()> m_LayoutRead;

 private:
  void ApplyNoFlow();
  void Browse(int edit, const std::string& folder, const char* tag, const char* filter,
              const char* title, const char* caption, bool ask);
  Form m_form;
};

class CQVYieldFilePageV4 : public CQVYieldFilePage {
 public:
  explicit CQVYieldFilePageV4(const std::string& caption = "Data Files") : CQVYieldFilePage(kV4, caption) {}
};
class CQVYieldFilePageStep : public CQVYieldFilePage {
 public:
  explicit CQVYieldFilePageStep(const std::string& caption = "Data Files") : CQVYieldFilePage(kStep, caption) {}
};
class CQVYieldFilePageProj : public CQVYieldFilePage {
 public:
  CQVYieldFilePageProj() : CQVYieldFilePage(kProj, "Wind Flow File") {}
};

class CQVYieldAnemPage : public CQvYieldPageBase {
 public:
  enum : int {
    idLayoutCount = 3960, idPrev = 3961, idNext = 3962, idUse = 3963, idCurrent = 3964,
    idIdent = 3965, idEast = 3966, idNorth = 3967, idFile = 3968, idBrowse = 3969,
    idInUse = 3970, idFileLabel = 3974, idConfidenceLabel = 3975, idConfidence = 3976,
  };
  CQVYieldAnemPage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnUse();
  void OnPrev();
  void OnNext();
  void UpdateControls();

  // The run's roses; LoadRoses applies the stepping rule (one rose in use at 100 %).
  void LoadRoses(const CYieldRunSettings& run, bool stepping);
  void StoreRoses(CYieldRunSettings& run) const;
  // The layout named on the data-files page read again; true when the roses match it.
  bool MatchesLayout(CQVYieldFilePage* filePage);
  int32_t RosesInUse() const;

  std::vector<CQvYieldRose> m_roses;
  std::vector<CQvYieldAnemometer> m_anemometers;
  CQVYieldFilePage* m_pFilePage = nullptr;
  int32_t m_nCurrent = 1;  // 1-based
  int32_t m_nStepping = 0;

 private:
  bool ReadLayout(bool say);
  void Reconcile();
  void OnBrowse();
  bool m_bJustInitialised = false;
  int32_t m_nUse = 0;
  double m_dConfidence = 0.0;
  std::string m_strFile;
};

class CQVYieldAvePage : public CQvYieldPageBase {
 public:
  enum : int {
    idSimple = 3980, idCountLabel = 3981, idDistance = 3982, idPower = 3983, idNearest = 3984,
    idPowerEdit = 3985, idCount = 3986, idUseConfidence = 3987, idAutoHalf = 3988,
    idHalfDistance = 3989, idHalfLabel = 3990,
  };
  CQVYieldAvePage();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nAverageType = 1, m_nAveragePower = 2, m_nHalfDistance = 1000;
  int32_t m_nAutoHalfDistance = 1, m_nUseConfidence = 1;
};

class CQVYieldOptPage : public CQvYieldPageBase {
 public:
  enum : int {
    idWindFarm = 3725, idSteppingMode = 3726, idModeLabel = 3727, idSteps = 3729,
    idAltitude = 3730, idTemperature = 3731, idSeaLevel = 3732, idSiteAltitude = 3733,
    idFirstSpeed = 3734, idLastSpeed = 3735, idBinWidth = 3736, idTurbSectors = 3737,
  };
  CQVYieldOptPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQvYieldOptValues m_values;
};

class CQVYieldAdvPage : public CQvYieldPageBase {
 public:
  enum : int {
    idAxisymmetric = 3741, idWasp = 3728, idUpmpark = 3740, idMeander = 3743,
    idSumSquares = 3744, idEnergy = 3745, idGeometric = 3746, idLinear = 3747,
    idTurbNone = 3748, idGarrad = 3749, idRiso = 3750, idLarsen = 3751,
    idThrustData = 3752, idThrustPitchConst = 3753, idThrustStallConst = 3754,
    idThrustPitchVar = 3755, idThrustStallVar = 3756,
  };
  CQVYieldAdvPage();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  // Radio indices: WakeCombination and WakeDeficit are stored as index + 1.
  int32_t m_nTurbulence = 0, m_nCombination = 1, m_nMeander = 0, m_nThrust = 0, m_nDeficit = 0;
};

class CQVYieldDebugPage : public CQvYieldPageBase {
 public:
  enum : int {
    idLinear = 3762, idCubic = 3728, idSingle = 3763, idMultiple = 3733, idBaseYield = 3764,
    idTopoOnly = 3765, idStore = 3766,
  };
  CQVYieldDebugPage();
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nInterpolation = 0, m_nRunType = 0, m_nBaseYield = 0, m_nStoreResults = 0;
  int32_t m_nTopoOnly = 0;
};

// Every page of the set with what they share: the project, the program's options, the
// run-data mapping and the question the sheet asks on OK.
class CQvYieldPageSet {
 public:
  explicit CQvYieldPageSet(CQVProject* project, CQvYieldPagesOptions options = {});
  CQvYieldPageSet(const CQvYieldPageSet&) = delete;
  CQvYieldPageSet& operator=(const CQvYieldPageSet&) = delete;

  // The data-files page that holds the layout for the sheet kind (Step for 401, V4 for
  // 400, Proj for a default set; any other kind says so and takes V4).
  CQVYieldFilePage* FilePage(bool say = false);
  void Load(const CYieldRunSettings& run);
  void Store(CYieldRunSettings& run) const;
  // The roses against the layout named on the data-files page; true for a default set.
  bool RosesMatch();
  // Ask on OK while the data-files page is in front (the message, then OK goes on).
  void CheckOnOk(plat::PropertySheet& sheet);

  CQVProject* Project() const { return m_pProject; }
  const std::string& ProjectFolder() const { return m_strProjectFolder; }
  void SetProjectFolder(const std::string& folder) { m_strProjectFolder = folder; }
  const CQvYieldPagesOptions& Options() const { return m_options; }

  CQVYieldFilePage m_filePage;
  CQVYieldFilePageV4 m_filePageV4;
  CQVYieldFilePageStep m_filePageStep;
  CQVYieldFilePageProj m_filePageProj;
  CQVYieldAnemPage m_anemPage;
  CQVYieldAvePage m_avePage;
  CQVYieldOptPage m_optPage;
  CQVYieldAdvPage m_advPage;
  CQVYieldDebugPage m_debugPage;

 private:
  CQVProject* m_pProject;
  CQvYieldPagesOptions m_options;
  std::string m_strProjectFolder;
};
