#pragma once
// The wind-flow program's document: the one wind-flow run shown (or none), tied to the
// project the program read at start-up by the project's name, in any case. New runs of
// the built-in model (the new-file dialog, the site's centre and the layout's anemometer,
// then the run-data sheet) or imported through a wizard of their kind, open, save, Save
// As, close, file information and the run-data sheet and dialog. Registered for the other
// programs under its own identifier while it lives.
#include "toolbase/ui/qvrundoc.h"
#include "windflow/ui/qvstreamseams.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CQVFlowData;
class QWidget;

class CQvStreamR5Doc : public CQvRunDocOf<CQVFlowData> {
 public:
  static constexpr const char* kClassId = "{5931CFC1-0116-FA50-BB53-D816194E116B}";
  static constexpr const char* kRunFilter = "Wind Flow data (*.QVF)|*.QVF|All (*.*)|*.*||";

  // The project stays the application's. Registers the document.
  explicit CQvStreamR5Doc(CQVProject& project);
  ~CQvStreamR5Doc() override;

  void SetSheet(std::unique_ptr<IQvStreamSheet> sheet) { m_pSheet = std::move(sheet); }
  void SetRunKindChoice(QvStreamRunKindChoice choice) { m_ChooseKind = std::move(choice); }
  // An import wizard of a kind (kFlowFromWasp ... kFlowFromMeteodyn); its choice in the
  // new-run dialog is enabled only once one is installed.
  void SetImportWizard(int32_t kind, QvStreamImportWizard wizard);
  bool HasImportWizard(int32_t kind) const;
  // The layout open in the designer, whose first anemometer a new run is analysed at.
  void SetDesignerLayout(const std::string& path) { m_strDesignerLayout = path; }
  // Asks the designer to save its layout after the project is read again; called before
  // the layout is read.
  void SetRefreshFromDesigner(std::function<void()> refresh) { m_Refresh = std::move(refresh); }
  // View > Run Data: the read-only run-data dialog.
  void SetRunDataShow(std::function<void()> show) { m_ShowRunData = std::move(show); }

  // Edit > Run Data. Imported runs are refused with a message (true). Otherwise the sheet
  // on the run's values; OK takes them back, with the inner radius a reader derives, and
  // marks the run changed and modified. False when the sheet was not confirmed.
  bool EditRunData(int32_t form) override;
  void OnViewRunData();
  // The layout's first anemometer, after the designer saved its layout. True and nothing
  // found without a layout; false when the layout cannot be read.
  bool GetLayoutAnemometer(int32_t* east, int32_t* north, bool* found);

 private:
  int32_t ChooseNewRunKind() override;
  bool ImportRun(int32_t kind) override;
  void SetNewRunDefaults() override;
  void CheckStoredResults(const std::string& projectFolder, const std::string& file) override {}
  void ShowStoredResults(const std::string& projectFolder) override {}
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override {}
  void SaveAsChosenFile() override;
  char PrefixLetter(size_t index) const;

  std::unique_ptr<IQvStreamSheet> m_pSheet;
  QvStreamRunKindChoice m_ChooseKind;
  std::array<QvStreamImportWizard, 4> m_wizards;
  std::string m_strDesignerLayout;
  std::function<void()> m_Refresh;
  std::function<void()> m_ShowRunData;
};
