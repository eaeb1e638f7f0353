#pragma once
// "Analysis Data": the run's analysis settings on three pages, Wind Profile (profile
// source and heights, wind rose file, anemometer), Wind Climate (the wind speed
// distribution and its height, the air density correction) and Turbine (the turbine file
// of the energy grids). The pages work on a copy of the values; the run takes them only
// when the sheet ends with OK.
#include "platform/ui/dialogs/propertysheet.h"
#include "windflow/qvanalysischecks.h"

#include <functional>
#include <memory>
#include <string>

class CQVFlowData;
class QAbstractButton;

struct CQVAnalysisValues {
  CQVProfPageValues prof;
  CQVWindPageValues wind;
  std::string turbineFile;
  std::string turbineFolder;  // where the turbine Browse starts; the current folder when empty
};
// The run's settings as the sheet shows them, and back into the run (the run's single
// wind rose moved to the anemometer).
CQVAnalysisValues AnalysisSheetValues(const CQVFlowData& run, const std::string& projectFolder,
                                      const std::string& turbineFolder = {});
void ApplyAnalysisValues(const CQVAnalysisValues& v, CQVFlowData& run);

class CQVAnalysisPage : public plat::PropertyPage {
 public:
  CQVAnalysisPage(const std::string& title, CQVAnalysisValues& values) : plat::PropertyPage(title), d(values) {}

 protected:
  // Shows the problem and fails the exchange on its control.
  void Refuse(plat::DataExchange* dx, const CQVFlowPageProblem& p);
  CQVAnalysisValues& d;
};

class CQVProfPage : public CQVAnalysisPage {
 public:
  enum : int { idcSource = 3706, idcBrowse = 3709 };  // sources to 3708
  explicit CQVProfPage(CQVAnalysisValues& values);
  // The "[WINDROSE]" files of the project's WindData folder to choose from.
  void OnBrowse();
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateControls();

 private:
  bool m_bShown = false;
  QAbstractButton* m_pSource[3] = {};
};

class CQVWindPage : public CQVAnalysisPage {
 public:
  enum : int { idcRayleigh = 3717, idcWeibull = 3718, idcDensity = 3722 };  // density to 3724
  explicit CQVWindPage(CQVAnalysisValues& values);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnDistribution(int32_t windSpec);
  void UpdateControls();

 private:
  bool m_bShown = false;
  QAbstractButton* m_pSpec[2] = {};
  QAbstractButton* m_pDensity[3] = {};
};

class CQVTurbPage : public CQVAnalysisPage {
 public:
  enum : int { idcBrowse = 3725 };
  explicit CQVTurbPage(CQVAnalysisValues& values);
  void DoDataExchange(plat::DataExchange* dx) override;
  // The "[TURBINEDATA]" files, from the project's turbine folder.
  void OnBrowse();
};

class CQVAnalysisSheet {
 public:
  static constexpr const char* kCaption = "Analysis Data";
  explicit CQVAnalysisSheet(QWidget* parent = nullptr);
  ~CQVAnalysisSheet();
  // The sheet over the values, modally; true on OK.
  bool Run(CQVAnalysisValues& values);
  // Builds the sheet with its pages over the values before it runs; tests press its buttons.
  void Prepare(CQVAnalysisValues& values);
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  CQVProfPage* Profile() const { return m_pProf.get(); }
  CQVWindPage* Climate() const { return m_pWind.get(); }
  CQVTurbPage* Turbine() const { return m_pTurb.get(); }
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;

 private:
  void Release();
  std::unique_ptr<CQVProfPage> m_pProf;
  std::unique_ptr<CQVWindPage> m_pWind;
  std::unique_ptr<CQVTurbPage> m_pTurb;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  QWidget* m_pParent;
};
