#pragma once
// The wind-flow run-data sheet "Edit Wind Flow Data": General (directions, calculation
// types, heights), Map Region (centre, points, spacing, inner and outer region) and
// Upstream Z0 (the included angle and the per-direction upstream roughness table). The
// pages work on the document's copy of the run values; the document takes them only when
// the sheet ends with OK.
#include "platform/ui/dialogs/propertysheet.h"
#include "platform/ui/dialogs/tableeditor.h"
#include "windflow/qvstreampagechecks.h"
#include "windflow/qvstreamsheetdata.h"
#include "windflow/ui/qvstreamseams.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QLineEdit;
class QListWidget;

// A check's problem shown, the exchange failed with the focus on the problem's control of
// the page (the wind-flow sheets' pages share it).
void RefuseFlowProblem(plat::Dialog& page, plat::DataExchange* dx, const CQVFlowPageProblem& p);

// A page of the sheet: a check's problem shown with the focus on its control.
class CQVFlowPage : public plat::PropertyPage {
 public:
  CQVFlowPage(const std::string& title, CQvStreamSheetData& data) : plat::PropertyPage(title), d(data) {}

 protected:
  // Shows the problem and fails the exchange on its control.
  void Refuse(plat::DataExchange* dx, const CQVFlowPageProblem& p);
  QLineEdit* AddEdit(int id, const std::string& label, QGridLayout* grid, int row, int col = 0);
  CQvStreamSheetData& d;
};

class CQVGenPage : public CQVFlowPage {
 public:
  enum : int { idDirections = idcFlowDirections, idHeightEntry = idcFlowHeightEntry,
               idHeightCalc = idcFlowHeightCalc, idMinimumHeight = idcFlowMinimumHeight,
               idEdgeHeight = idcFlowEdgeHeight, idSpectral = idcFlowSpectralRough,
               idSempreviva = idcFlowSempreviva, idHeightList = 3608, idAdd = 3609,
               idDelete = 3610 };
  explicit CQVGenPage(CQvStreamSheetData& data);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnAdd();
  void OnDelete();
  void OnSpectral();
  void OnSempreviva();
  // The height list's texts, "%.3f" in ascending order.
  std::vector<std::string> m_heights;

 private:
  void FillHeights();
  QListWidget* m_pList = nullptr;
  std::string m_strEntry;
};

class CQVMapPage : public CQVFlowPage {
 public:
  enum : int { idWECentre = idcFlowWECentre, idSNCentre = idcFlowSNCentre,
               idWEPoints = idcFlowWEPoints, idSNPoints = idcFlowSNPoints,
               idWESize = idcFlowWESize, idSNSize = idcFlowSNSize, idSpacing = idcFlowSpacing,
               idInner = idcFlowInner, idOuter = idcFlowOuter };
  explicit CQVMapPage(CQvStreamSheetData& data);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The live updates of the domain sizes as the points or the spacing are typed.
  void OnWEPointsChanged();
  void OnSpacingChanged();

 private:
  int32_t Shown(int id, int32_t otherwise) const;
  void ShowNumber(int id, int32_t value);
};

class CQVUpstrZ0Page : public CQVFlowPage {
 public:
  enum : int { idIncludedAngle = idcFlowIncludedAngle, idTable = idcFlowUpstreamTable };
  // Table rows and columns (1-based): the first direction's row, and the columns of the
  // direction, Z0, distance, use box and the use flag the box is linked to.
  enum : int { kFirstRow = 5, kLastRow = 40, kDirectionCol = 1, kZ0Col = 2, kDistanceCol = 3,
               kUseBoxCol = 4, kUseCol = 6 };
  explicit CQVUpstrZ0Page(CQvStreamSheetData& data);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  plat::TableEditor& Table() { return *m_pTable; }

 private:
  void BuildTemplate();
  void OnCellChanged(int row, int col);
  std::unique_ptr<plat::TableEditor> m_pTable;
  // The last values the entry rules let stand in the Z0 and distance columns, by row.
  std::vector<double> m_lastZ0, m_lastDistance;
};

class CQVEditSheet : public IQvStreamSheet {
 public:
  static constexpr const char* kCaption = "Edit Wind Flow Data";
  explicit CQVEditSheet(QWidget* parent = nullptr);
  ~CQVEditSheet() override;
  bool Run(CQvStreamSheetData& values) override;

  // Builds the sheet with its three pages over the values, before it runs. Tests press
  // its buttons.
  void Prepare(CQvStreamSheetData& values);
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  CQVGenPage* General() const { return m_pGen.get(); }
  CQVMapPage* Region() const { return m_pMap.get(); }
  CQVUpstrZ0Page* Upstream() const { return m_pUpstream.get(); }
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;

 private:
  void Release();
  std::unique_ptr<CQVGenPage> m_pGen;
  std::unique_ptr<CQVMapPage> m_pMap;
  std::unique_ptr<CQVUpstrZ0Page> m_pUpstream;
  std::unique_ptr<plat::PropertySheet> m_pSheet;  // lets go of the pages' windows first
  QWidget* m_pParent;
};
