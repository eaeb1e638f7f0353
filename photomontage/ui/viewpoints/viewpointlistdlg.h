#pragma once
// View > Viewpoint Data: every viewpoint of the open set in a table with its position, its
// view parameters and how many turbines it sees, from which one is made current, deleted,
// or gives its target to all; the table printed or exported as a viewpoint listing (*.WVX).
#include "foundation/ui/listview.h"
#include "photomontage/data/viewpointlisting.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDataHeader;
class CHorizonModel;
class CQvWireData;
class QTreeWidget;

// The listing of the viewpoint set, printed or written to a listing file; never shown.
class CViewPointPrint : public CListView {
 public:
  CViewPointPrint(plat::Document* document, QWidget* parent, CQvWireData* wire,
                  const std::vector<CViewpointVisibility>* visibility, std::string layoutName);
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;

  // The header block listed, when not the set's own (a run's nested set).
  const CDataHeader* m_pHeader = nullptr;

  int32_t m_bViewpointData = 1;
  int32_t m_bVisibility = 0;
  int32_t m_nListMode = 0;  // 0 up to three parameters a line, 1 one a line, 2 summary

 private:
  CViewpointListingOptions Options() const;
  CQvWireData* m_pWire;
  const std::vector<CViewpointVisibility>* m_pVisibility;
  std::string m_strLayoutName;
};

class CViewPointListDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 360,
    idList = 3600,
    idTargets = 3601,
    idDelete = 3602,
    idPrint = 3603,
    idViewpointData = 3604,
    idVisibility = 3605,
    idExport = 3606,
  };

  // The set and the horizon view (its terrain and turbines; may be null: no figures),
  // the document for the listing view and the layout's file name for its heading.
  CViewPointListDlg(CQvWireData* wire, CHorizonModel* view, plat::Document* document,
                    std::string layoutName, QWidget* parent = nullptr);
  ~CViewPointListDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;
  // The table again from the arrays, after a change of the two checks.
  void FillTable();
  void OnTargetsSame();
  void OnDelete();
  // Asks for the mode and prints (to a PDF file when pdfPath is set); -1 when nothing.
  int OnPrint(const std::string& pdfPath = {});
  void OnExport();
  // Writes the listing file in the mode; false with the listing view's message.
  bool WriteListing(const std::string& path, int32_t mode, bool tabs);
  QTreeWidget* GetList() const { return m_pList; }
  // The header block of the listings when the set is nested in a run.
  void SetHeader(const CDataHeader* header) { m_pHeader = header; }

  int32_t m_bViewpointData = 1;
  int32_t m_bVisibility = 0;
  int32_t m_nSelected = -1;
  // The row chosen with Select, -1 until then.
  int32_t m_nChosen = -1;
  int32_t m_nActive = -1;
  std::vector<CViewpointVisibility> m_Visibility;
  std::vector<int32_t> m_Ident, m_OnRegion;
  int32_t m_bTargetsChanged = 0;

 private:
  // The mode questions of Print and Export; -1 never.
  int32_t AskMode() const;
  CQvWireData* m_pWire;
  CHorizonModel* m_pView;
  const CDataHeader* m_pHeader = nullptr;
  plat::Document* m_pDocument;
  std::string m_strLayoutName;
  QTreeWidget* m_pList;
};
