#pragma once
// "Table Data": the wizard in which the user describes a generic frequency table file
// (information, row format and scaling, orientation, units) and sees it read with that
// description on the summary page, which checks it against the orientation and offers to
// keep the description in a *.TFW file. A caller may add its own pages after the summary
// (the sheet is then embedded: Back on the first page hands control back to the caller).
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablepagechecks.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTreeWidget;
class CConfigTitleDlg;

// What the pages share: the sheet's values and the seams of its help and title dialog.
struct CTableSheetState {
  CTableSheetData m_Data;
  // Help for the active page: the dialog's help context (0x20000 + dialog id).
  std::function<void(int)> m_Help;
  // Runs the title dialog of a definition being saved (tests answer it themselves).
  std::function<int(CConfigTitleDlg&)> m_RunTitleDialog;
};

// A page of the table wizard: the sheet's values and a check's problem shown on its field.
class CTablePage : public plat::PropertyPage {
public:
  CTablePage(const std::string& title, int dialogId, CTableSheetState& sheet);
  int DialogId() const { return m_nDialogId; }

protected:
  void Refuse(plat::DataExchange* dx, const CTablePageProblem& p);
  CTableSheetData& Data();
  CTableDefinition& Def() { return Data().Definition; }
  // Ends the wizard as Finish would, without the pages' checks.
  void EndAsFinished(int32_t resultCode);
  CTableSheetState& m_Sheet;

private:
  int m_nDialogId;
};

class CTableInfo : public CTablePage {
public:
  enum : int { idFree = 4101, idFixed = 4102, idInitialise = 4110 };
  explicit CTableInfo(CTableSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  int OnWizardBack() override;
  // "Initialise from Configuration File".
  void OnInitialise();
  void OnFormat(int32_t fixed);
};

class CTableFormat : public CTablePage {
public:
  enum : int { idAtChar = 4206, idAtPar = 4207 };
  explicit CTableFormat(CTableSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  void OnStart(int32_t paramStart);
  void Enable();
};

class CTableOrient : public CTablePage {
public:
  enum : int { idColsAreDirs = 4305, idRowsAreDirs = 4306, idVelAt = 4307, idDirAt = 4310 };
  explicit CTableOrient(CTableSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  int32_t m_nDirectionBins = 12;
};

class CTableUnits : public CTablePage {
public:
  enum : int { idVel = 4402, idHours = 4407, idPercent = 4408 };
  explicit CTableUnits(CTableSheetState& sheet);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  void Enable();
};

class CTableSummary : public CTablePage {
public:
  explicit CTableSummary(CTableSheetState& sheet);
  bool OnSetActive() override;
  int OnWizardNext() override;
  bool OnWizardFinish() override;
  int OnWizardBack() override;
  QTreeWidget* List() const { return m_pList; }
  // The consistency checks and the offer to save the definition; false keeps the page.
  bool CheckAndOfferSave();

private:
  QTreeWidget* m_pList = nullptr;
  std::string m_strLastMessage;
};

// The five pages, made before the sheet that shows them and gone only after it.
struct CTableSheetPages : CTableSheetState {
  CTableSheetPages();
  CTableInfo m_Info;
  CTableFormat m_Format;
  CTableOrient m_Orient;
  CTableUnits m_Units;
  CTableSummary m_Summary;
};

class CTableSheet : public CTableSheetPages, public plat::PropertySheet {
public:
  explicit CTableSheet(QWidget* parent = nullptr);
  ~CTableSheet();

  // A caller's page after the summary, with its dialog's help topic; the page must outlive
  // the sheet.
  void AddCallerPage(plat::PropertyPage* page, int dialogId);
  // Runs the wizard: result code 2, moved 25 pixels when the offset flag is set; answers as
  // DoModal does.
  int RunModal();

private:
  std::vector<int> m_dialogIds;
};
