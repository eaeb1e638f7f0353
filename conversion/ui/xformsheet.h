#pragma once
// The conversion wizard: the input page (data kind, format and file), the generic contour
// and generic grid layouts, the transformation, the height output page and the summary
// page whose Convert runs the conversion. Pages pick their next and previous page by
// index; their values are the model's records and their checks the model's.
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablerose.h"
#include "conversion/xformformats.h"
#include "conversion/xformheight.h"
#include "conversion/xformpagechecks.h"
#include "conversion/xformrose.h"
#include "conversion/xformrough.h"
#include "conversion/xformturb.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;

// What the pages share.
struct CQvXformSheetState {
  int32_t m_nKind = xfKindHeight;
  int32_t m_nPosition = -1;
  std::string m_strInputFile;
  std::array<int32_t, 4> m_Remembered = {0, 0, 0, 0};
  CQvXformGenParValues m_GenPar;
  CQvXformGenGridValues m_GenGrid;
  CQvXformTransValues m_Trans;
  CQvXformHeightValues m_Height;
  // The frequency-table wizard's values and its rose settings, kept between its runs.
  CTableSheetData m_Table;
  CTableRoseSettings m_TableRose;
  CQvXformRoughValues m_RoughValues;
  CQvXformTurbValues m_TurbValues;
  CQvXformRoseValues m_RoseValues;
  CQvXformWindRawValues m_WindRawValues;
  CQvXformWindTransValues m_WindTransValues;
  std::function<void(int32_t)> m_Help;  // the help context of the active page

  int32_t FormatCode() const;
  CQvXformInputs Inputs() const;
};

// A page of the wizard: its index, dialog number and the shared values.
class CQvXformPage : public plat::PropertyPage {
 public:
  CQvXformPage(int index, CQvXformSheetState& sheet);
  int Index() const { return m_nIndex; }
  // Back is offered on every page but the first.
  bool OnSetActive() override;

 protected:
  void Refuse(plat::DataExchange* dx, const CQvXformProblem& p);
  bool m_bCheck = true;
  CQvXformSheetState& m_Sheet;

 private:
  int m_nIndex;
};

class CQvXformInputPage : public CQvXformPage {
 public:
  enum : int { idHeight = 2002, idRoughness = 2003, idTurbine = 2004, idWind = 2005 };
  explicit CQvXformInputPage(CQvXformSheetState& sheet);
  ~CQvXformInputPage() override;
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  void FillFormatList(int32_t kind);
  void OnBrowse();
  // The hidden "Cross Check Files" button: the cross check of height or roughness grids.
  void OnCrossCheck();
  // "Generic frequency table": the frequency-table wizard with the table-to-rose pages behind
  // its own; another conversion stays on this page, a closed wizard ends this one too.
  int RunTableWizard();

 private:
  QComboBox* m_pList = nullptr;
};

class CQvXformFinishPage : public CQvXformPage {
 public:
  explicit CQvXformFinishPage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  bool OnKillActive() override { return true; }
  int OnWizardNext() override;  // Convert
  int OnWizardBack() override;  // Back, or Another after a conversion
  // Shows the texts the page shows on display (the summary before Convert).
  void ShowSummary();
  void ShowResult(bool converted, const std::string& message, const std::string& second = " ");

 private:
  bool m_bAnother = false;
};

class CQvXformHeightPage : public CQvXformPage {
 public:
  explicit CQvXformHeightPage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void OnRegionInit();
  void OnBrowse();
  void OnOutputKind(int32_t kind);
  bool ConvertData(const std::string& inputFile, int32_t code);
  // The cross check of picked grid files: kind 1 heights, 2 roughness; afterConversion 0
  // when it follows a conversion.
  static void CrossCheckFiles(int32_t kind, int32_t afterConversion);
};

class CQvXformRoughPage : public CQvXformPage {
 public:
  explicit CQvXformRoughPage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void OnRegionInit();
  void OnBrowse();
  void OnOutputKind(int32_t kind);
  bool ConvertData(const std::string& inputFile, int32_t code);
};

class CQvXformTurbPage : public CQvXformPage {
 public:
  explicit CQvXformTurbPage(CQvXformSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void OnBrowse();
  bool ConvertData(const std::string& inputFile, int32_t code);
};

class CQvXformGenParPage : public CQvXformPage {
 public:
  explicit CQvXformGenParPage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void ApplyEnables();
};

class CQvXformTransPage : public CQvXformPage {
 public:
  explicit CQvXformTransPage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void ApplyEnables(bool on);
  void OnReset();
};

class CQvXformGenGridPage : public CQvXformPage {
 public:
  explicit CQvXformGenGridPage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void ApplyFormat(int32_t format);
};

class CQvXformRosePage : public CQvXformPage {
 public:
  explicit CQvXformRosePage(CQvXformSheetState& sheet);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  void OnBrowse();
  // The WAsP formats.
  bool ConvertData(const std::string& inputFile, int32_t code);

 private:
  QLabel* m_pPointLabel = nullptr;
  QLabel* m_pCensorLabel = nullptr;
};

class CQvXformWindRawPage : public CQvXformPage {
 public:
  explicit CQvXformWindRawPage(CQvXformSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  bool ConvertData(const std::string& inputFile, int32_t code);
  // The last run's statistics: part 1 the counts, part 2 the means.
  std::string GetSummaryText(int32_t part) const;
};

class CQvXformWindTransPage : public CQvXformPage {
 public:
  explicit CQvXformWindTransPage(CQvXformSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override;
  int OnWizardBack() override;
};

struct CQvXformSheetPages : CQvXformSheetState {
  CQvXformSheetPages();
  CQvXformInputPage m_Input;
  CQvXformFinishPage m_Finish;
  CQvXformHeightPage m_HeightPage;
  CQvXformRoughPage m_Rough;
  CQvXformTurbPage m_Turb;
  CQvXformRosePage m_Rose;
  CQvXformGenParPage m_GenParPage;
  CQvXformTransPage m_TransPage;
  CQvXformWindRawPage m_WindRaw;
  CQvXformWindTransPage m_WindTrans;
  CQvXformGenGridPage m_GenGridPage;
};

class CQvXformSheet : public CQvXformSheetPages, public plat::PropertySheet {
 public:
  explicit CQvXformSheet(QWidget* parent = nullptr);
  // F1 or Help: the active page's help context.
  void OnHelp();
};
