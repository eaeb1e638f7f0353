#pragma once
// "Shadow Flicker Run Data": the run-data sheet of a flicker run with its Files,
// Calculation and Map Region pages. Every page works on the sheet's copies of the run's
// values and checks them before it lets them go; the run takes them only when the sheet
// ends with OK.
#include "flicker/flickerpages.h"
#include "flicker/ui/qvshadeseams.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "toolbase/ui/layoutchoice.h"

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QLineEdit;

// A page of the sheet: a check's problem shown with the focus on its control, and
// labelled edits in a grid.
class CQvShadePage : public plat::PropertyPage {
 public:
  CQvShadePage(const std::string& title, CQvShadeSheetData& data)
      : plat::PropertyPage(title), d(data) {}

 protected:
  void Refuse(plat::DataExchange* dx, const CQvShadeProblem& p);
  QLineEdit* AddEdit(int id, const std::string& label, QGridLayout* grid, int row);
  // An exchange of a number with its range check.
  void Number(plat::DataExchange* dx, int id, int32_t& v, const CQvShadeRange& r);
  void Real(plat::DataExchange* dx, int id, float& v, const CQvShadeRange& r);
  CQvShadeSheetData& d;
};

class CQvShadeFilePage : public CQvShadePage {
 public:
  explicit CQvShadeFilePage(CQvShadeSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void OnBrowse();
  void Enable();
  RunLayoutChooser m_ChooseLayout;
};

class CQvShadeCalcPage : public CQvShadePage {
 public:
  explicit CQvShadeCalcPage(CQvShadeSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  void Enable();
};

class CQvShadeMapPage : public CQvShadePage {
 public:
  explicit CQvShadeMapPage(CQvShadeSheetData& data);
  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnSetActive() override;
  void OnRelative();
  bool m_bRelative = true;  // not part of the run: every opening starts relative
};

class CQVKEditSheet : public IQvShadeSheet {
 public:
  explicit CQVKEditSheet(QWidget* parent = nullptr);
  ~CQVKEditSheet() override;
  bool Run(CQvShadeSheetData& values) override;

  // Builds the sheet and its three pages on the values; tests press its buttons.
  void Prepare(CQvShadeSheetData& values);
  plat::PropertySheet* GetSheet() const { return m_pSheet.get(); }
  CQvShadeFilePage* FilePage() const { return m_pFile.get(); }
  CQvShadeCalcPage* CalcPage() const { return m_pCalc.get(); }
  CQvShadeMapPage* MapPage() const { return m_pMap.get(); }
  // Called with the prepared sheet instead of running it modally (tests).
  std::function<int(plat::PropertySheet&)> m_RunModal;
  // Given to the Files page's Browse.
  RunLayoutChooser m_ChooseLayout;

 private:
  std::unique_ptr<CQvShadeFilePage> m_pFile;
  std::unique_ptr<CQvShadeCalcPage> m_pCalc;
  std::unique_ptr<CQvShadeMapPage> m_pMap;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
  QWidget* m_pParent;
};
