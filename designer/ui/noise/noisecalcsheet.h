#pragma once
// "Noise Calculation": the modal sheet of the Noise tool. Its pages hold the settings of
// one noise run, which live in a noise run document ("*.qvn" in the project's Noise
// folder); the calculation page runs the calculation into the layout view's results and
// writes the run file. The model, attenuation and turbine information pages are in
// noisepages.h.
#include "designer/noise/noiserunvalues.h"
#include "designer/ui/dialogs/noisepages.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <functional>
#include <memory>
#include <string>

class CQVLayR5Doc;
class CQVLayView;
class CQVNoiseData;
class CQVProject;
class CWTurbList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace plat {
class FrameWindow;
}

namespace qvdlg {
class CNoiseNewDialog;
class CIndexDialog;
}  // namespace qvdlg

class CNoiseCalcSheet;

// "Noise Run File": the active run file, and opening, creating, saving and describing it.
class CNoiseFilePage : public plat::PropertyPage {
 public:
  explicit CNoiseFilePage(CNoiseCalcSheet* sheet);
  ~CNoiseFilePage() override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  // Refuses an empty path with "Please either open or create a new file".
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOpenRunFile();
  void OnNewRunFile();
  void OnSaveRunFile();
  void OnRunFileInfo();
  void UpdateControls();

  std::string m_strPath;
  std::string m_strProjectFolder;
  QLineEdit* m_pPath = nullptr;

 private:
  CNoiseCalcSheet* m_pSheet;
};

// "Calculation": what to compute, which turbine data, the wind conditions, and the run.
class CNoiseCalcPage : public plat::PropertyPage {
 public:
  CNoiseCalcPage(CNoiseCalcSheet* sheet, CNoiseCalcValues& values);
  ~CNoiseCalcPage() override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnUseLayoutTurbines();
  void OnUseSpecifiedFile();
  void OnBrowse();
  void OnUseReferenceSpeed();
  void OnUseSpecifiedSpeed();
  void OnProfile(int32_t profile);
  void OnToggle(int32_t& member);
  // "Calculate noise levels": the run into the layout view, then the run file.
  void OnCalculate();
  void OnViewNoiseData();
  void OnViewHouseLevels();
  void FillSpeedList(bool reset);
  void UpdateControls();
  // The specified file's full path (it may be held relative to the project folder).
  std::string SpecifiedFilePath() const;

  CNoiseCalcValues& m_v;
  std::unique_ptr<CWTurbList> m_pTurbineList;

  QCheckBox *m_pGrid = nullptr, *m_pHouses = nullptr;
  QLineEdit* m_pFile = nullptr;
  QRadioButton *m_pFromLayout = nullptr, *m_pFromFile = nullptr;
  CNoiseWindControls m_wind{};

 private:
  CNoiseCalcSheet* m_pSheet;
};

// The sheet's values and pages, made before the sheet and gone after it, since the sheet
// lets go of its pages when it is destroyed.
struct CNoiseSheetPages {
  explicit CNoiseSheetPages(CNoiseCalcSheet* sheet);
  CNoiseRunValues m_values;
  CNoiseFilePage m_filePage;
  CNoiseCalcPage m_calcPage;
  CNoiseModelPage m_modelPage;
  CNoiseAttenPage m_attenPage;
  CNoiseTInfoPage m_infoPage;
  CNoiseWindPage m_windPage;  // constructed, not added
};

class CNoiseCalcSheet : public CNoiseSheetPages, public plat::PropertySheet {
 public:
  // The run document is made for the project; the others are not owned.
  CNoiseCalcSheet(CQVProject* project, CQVLayView* view, CQVLayR5Doc* doc,
                  const std::string& firstTurbineFile, QWidget* parent = nullptr);
  ~CNoiseCalcSheet();

  void SetRunPath(const std::string& path);
  std::string GetRunName() const { return NoiseRunName(m_strRunPath); }
  // Loads a run file into the pages; false (pages as they were) when it is missing or
  // cannot be read.
  bool ReadRunFile(const std::string& path);
  // Copies the pages into the run document and saves it under the active path; false
  // when the save failed (the document reported why).
  bool WriteRunFile();
  // OK: without a calculation asks whether to return to the sheet; otherwise writes the
  // run file and closes.
  void OnOK();
  int DoModal();

  CQVProject* GetProject() const { return m_pProject; }
  CQVLayView* GetView() const { return m_pView; }
  CQVLayR5Doc* GetLayoutDoc() const { return m_pDoc; }
  CQVNoiseData& GetRunData() { return *m_pRunData; }
  std::string ProjectFolder() const;
  std::string NoiseFolder() const;

  int32_t m_bCalculated = 0;
  std::string m_strRunPath, m_strRunFile;
  std::string m_strFirstTurbineFile;

  // The frame whose status bar shows the run's progress; none shows none.
  plat::FrameWindow* m_pFrame = nullptr;
  // The file dialogs of the run-file and calculation pages; tests answer them here.
  std::function<bool(qvdlg::CNoiseNewDialog&)> m_runNewDialog;
  std::function<bool(qvdlg::CIndexDialog&)> m_runIndexDialog;

 private:
  bool m_bClosing = false;
  CQVProject* m_pProject;
  CQVLayView* m_pView;
  CQVLayR5Doc* m_pDoc;
  std::unique_ptr<CQVNoiseData> m_pRunData;
};
