#pragma once
// "Time Series Data": the wizard in which the user describes a measured series (record
// information, dates and times in free or fixed columns, the parameters with their ranges,
// scaling and units) and sees it read on the summary page, which offers to keep it as a
// *.TSW file. The wind-data variant has seven pages, the real-world variant of the shadow
// flicker three; every page exists in both. The pages edit a copy of the owner's record:
// Finish copies it back, Cancel leaves the owner's definition as it was.
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "datadocs/timeseriesdefs/tspagechecks.h"

#include "platform/ui/dialogs/propertysheet.h"

#include <functional>
#include <string>
#include <vector>

class QTreeWidget;
class CConfigTitleDlg;

// What the pages share: the working copy and the seams of help and the title dialog.
struct CTimeSeriesSheetState {
  explicit CTimeSeriesSheetState(const CTimeSeriesSheetData& owner) : m_Data(owner) {}
  CTimeSeriesSheetData m_Data;
  // Help for the active page: 0x20000 + its template number (the program's help route when
  // empty).
  std::function<void(int)> m_Help;
  // Runs the title dialog of a definition being saved (tests answer it themselves).
  std::function<int(CConfigTitleDlg&)> m_RunTitleDialog;
};

class CTimeSeriesPage : public plat::PropertyPage {
 public:
  CTimeSeriesPage(const std::string& title, int templateId, CTimeSeriesSheetState& sheet);
  int TemplateId() const { return m_nTemplate; }
  bool OnSetActive() override;

 protected:
  void Refuse(plat::DataExchange* dx, const CTSPageProblem& p);
  CTimeSeriesSheetData& Data() { return m_Sheet.m_Data; }
  CTimeSeriesDefinition& Def() { return m_Sheet.m_Data.Definition; }
  bool RealWorld() const { return m_Sheet.m_Data.RealWorld != 0; }
  // Back that takes over and checks the page first, as leaving it for any page does.
  int BackTo(int position);
  CTimeSeriesSheetState& m_Sheet;

 private:
  int m_nTemplate;
};

class CTimeSeriesInfo : public CTimeSeriesPage {
 public:
  enum : int {
    idFree = 4701,
    idFixed = 4702,
    idInitialise = 4703,
    idLoaded = 4704,
    idSampleLabel = 4705
  };
  explicit CTimeSeriesInfo(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  int OnWizardNext() override;
  // "Initialise from Configuration File".
  void OnInitialise();
  void OnFormat(int32_t fixed);
};

class CTimeSeriesDateFree : public CTimeSeriesPage {
 public:
  enum : int { idDate0 = 4711, idTime0 = 4714, idLocation0 = 4717 };
  explicit CTimeSeriesDateFree(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  int OnWizardNext() override { return kTSPageParams; }
  int OnWizardBack() override { return BackTo(kTSPageInfo); }
  void Enable();
};

class CTimeSeriesDateFixed : public CTimeSeriesPage {
 public:
  enum : int { idLocation0 = 4721 };
  explicit CTimeSeriesDateFixed(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardNext() override { return kTSPageParams; }
  int OnWizardBack() override { return BackTo(kTSPageInfo); }
};

class CTimeSeriesParams : public CTimeSeriesPage {
 public:
  enum : int { idHeading = 4731, idStdDeviation = 4732, idMinimum = 4740, idMaximum = 4750 };
  explicit CTimeSeriesParams(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  // Back keeps nothing of what was typed here.
  int OnWizardBack() override { return BackFromParams(Data()); }
};

class CTimeSeriesScale : public CTimeSeriesPage {
 public:
  enum : int { idScale = 4760, idOffset = 4770 };
  explicit CTimeSeriesScale(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardBack() override { return BackTo(kTSPageParams); }
};

class CTimeSeriesUnits : public CTimeSeriesPage {
 public:
  enum : int { idVel0 = 4781, idTemp0 = 4786, idVelRep0 = 4788, idDirRep0 = 4791 };
  explicit CTimeSeriesUnits(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int OnWizardBack() override { return BackTo(kTSPageScale); }
};

class CTimeSeriesParamsRW : public CTimeSeriesPage {
 public:
  enum : int { idHeading = 4801, idMinimum = 4802, idMaximum = 4806 };
  explicit CTimeSeriesParamsRW(CTimeSeriesSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  int OnWizardNext() override;
  int OnWizardBack() override;
};

class CTimeSeriesSummary : public CTimeSeriesPage {
 public:
  enum : int { idList = 4811, idScan = 4812 };
  explicit CTimeSeriesSummary(CTimeSeriesSheetState& sheet);
  bool OnSetActive() override;
  int OnWizardNext() override;
  bool OnWizardFinish() override;
  int OnWizardBack() override;
  void OnScan();
  // "Do you want to save this definition for later use?" and the save.
  void OfferSave();
  QTreeWidget* List() const { return m_pList; }

 private:
  void YearCheck();
  QTreeWidget* m_pList = nullptr;
};

// The eight pages, made before the sheet that shows them and gone only after it.
struct CTimeSeriesSheetPages : CTimeSeriesSheetState {
  explicit CTimeSeriesSheetPages(const CTimeSeriesSheetData& owner);
  CTimeSeriesInfo m_Info;
  CTimeSeriesDateFree m_DateFree;
  CTimeSeriesDateFixed m_DateFixed;
  CTimeSeriesParams m_Params;
  CTimeSeriesScale m_Scale;
  CTimeSeriesUnits m_Units;
  CTimeSeriesParamsRW m_ParamsRW;
  CTimeSeriesSummary m_Summary;
};

class CTimeSeriesSheet : public CTimeSeriesSheetPages, public plat::PropertySheet {
 public:
  // The variant is the owner's real-world flag; the owner's record is what Finish changes.
  explicit CTimeSeriesSheet(CTimeSeriesSheetData& owner, QWidget* parent = nullptr);
  ~CTimeSeriesSheet();

  // Into the owner's record and the copy alike.
  void SetDataFileName(const char* name);
  void SetCalcYear(int32_t year);
  // Starts from the owner's record, moved 25 pixels when the offset flag is set; answers as
  // DoModal does. A sheet is made for one showing.
  int RunModal();

 private:
  CTimeSeriesSheetData& m_Owner;
};
