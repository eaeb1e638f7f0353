#pragma once
// "Wind Analysis Data": the run data's sheet. In run-data mode its tabs are Input Data
// Files, Correlation Method and Output Data; in analysis mode it is a one-page wizard,
// Analyse the Data, whose "Analyse" runs the engine. The pages edit the run's record; the
// checks are the model's.
#include "platform/ui/dialogs/propertysheet.h"
#include "windanalysis/mcpcalc.h"

#include <functional>
#include <memory>
#include <string>

class CQVProject;
class QGridLayout;
class QLineEdit;
struct CQVMcpSheetData;

class CQVMcpPage : public plat::PropertyPage {
 public:
  CQVMcpPage(const std::string& title, int dialogId, CQVMcpSheetData& data);
  int DialogId() const { return m_nDialogId; }

 protected:
  QLineEdit* AddEdit(int id, const std::string& label, QGridLayout* grid, int row);
  QAbstractButton* AddRadio(int id, const std::string& text, QGridLayout* grid, int row);
  QGridLayout* Grid();
  // Shows the check's message and keeps the focus on its control.
  void Refuse(plat::DataExchange* dx, const std::string& message, int control);
  CQVMcpSheetData& m_data;

 private:
  int m_nDialogId;
};

class CQVMcpFilesPage : public CQVMcpPage {
 public:
  enum : int { idBrowseSite = 2101, idDefineSite = 2102, idBrowseMet = 2104, idDefineMet = 2105,
               idBrowseHist = 2107, idDefineHist = 2108, idTable = 2109, idSeries = 2110,
               idRose = 2111 };
  CQVMcpFilesPage(CQVMcpSheetData& data, CQVProject* project);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnDataType(int32_t type);
  // Define: the definition of the site (0), met (1) or historical data (2) for its file.
  void OnDefine(int which);
  // Shows a definition sheet modally (installed by the program).
  std::function<void(int which)> m_showDefinition;

 private:
  void OnBrowse(int control, const char* filter);
  CQVProject* m_pProject;
};

class CQVMcpMethodPage : public CQVMcpPage {
 public:
  enum : int { idLeastSquares = 2200, idYork = 2201, idVeer = 2202, idModel = 5214 };
  explicit CQVMcpMethodPage(CQVMcpSheetData& data);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
};

class CQVMcpOutputPage : public CQVMcpPage {
 public:
  enum : int { idBrowse = 2301, idHours = 2303, idUniform = 2304, idExponential = 2305,
               idLogarithmic = 2306, idExponent = 2307, idZ0 = 2308, idTurbulence = 2309,
               idTitle = 2302, idVelMaximum = 2311, idVelInterval = 2312, idCensor = 2313 };
  explicit CQVMcpOutputPage(CQVMcpSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  // "Browse": the next generated name, or one chosen in a save dialog.
  void OnBrowse();
  std::string m_strModuleFolder;
};

class CQVMcpFinishPage : public CQVMcpPage {
 public:
  enum : int { idSite = 2401, idMet = 2402, idHist = 2403, idSectors = 2404, idSpeeds = 2405,
               idStart = 2406, idWidth = 2407, idMeanSite = 2408, idMeanMet = 2409,
               idMeanHist = 2410, idMeanLongTerm = 2411 };
  CQVMcpFinishPage(CQVMcpSheetData& data, CQVMcpCalc& calc);
  bool OnSetActive() override;
  // "Analyse": runs the engine and leaves only Finish ("OK") or only Cancel.
  int OnWizardNext() override;
  bool m_bAnalysed = false;

 private:
  CQVMcpCalc& m_calc;
};

class CQVMcpSheet {
 public:
  CQVMcpSheet(CQVMcpSheetData& data, CQVProject* project = nullptr, QWidget* parent = nullptr);
  ~CQVMcpSheet();
  // -1 the run-data tabs; any other mode the analysis wizard (4: its one page).
  void SetMode(int32_t mode);
  int DoModal() { return m_pSheet->DoModal(); }
  plat::PropertySheet& Sheet() { return *m_pSheet; }
  // The help context of the page in front (0x20000 + its dialog).
  int HelpContext() const;

  CQVMcpSheetData& m_data;
  CQVMcpCalc m_calc;
  CQVMcpFilesPage m_files;
  CQVMcpMethodPage m_method;
  CQVMcpOutputPage m_output;
  CQVMcpFinishPage m_finish;
  std::function<void(int context)> m_help;
  // Runs a definition wizard that Define brought up (tests answer it themselves); its
  // answer, as the wizard's own modal run gives it.
  std::function<int(plat::PropertySheet&)> m_runDefinition;

 private:
  // The definition of the site (0), met (1) or historical data (2) in its wizard, over this
  // sheet: Finish keeps what the wizard's pages took, Cancel leaves the definition as it was.
  void ShowDefinition(int which);
  QWidget* m_pParent;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
};
