#pragma once
// The radar program's document: the one radar run shown (or none), tied to the project
// the program read at start-up. New run, open, save, Save As, close, file information,
// the zone export, the run-data and display-data sheets, and after each change whether
// the run's results (".RAD" with its ".R00" copy of the run data) still fit. Registered
// for the other programs under its own identifier for as long as it lives.
#include "radar/ui/qvechoseams.h"
#include "toolbase/ui/qvrundoc.h"

#include <cstdint>
#include <memory>
#include <string>

class CRadarData;

class CQvEchoR5Doc : public CQvRunDocOf<CRadarData> {
 public:
  static constexpr const char* kClassId = "{5E2A7C31-91D4-FA50-A3B7-95386B400510}";

  // The project stays the application's. Registers the document.
  explicit CQvEchoR5Doc(CQVProject& project);
  ~CQvEchoR5Doc() override;

  // The seams; the document keeps the sheet and the dialog, the view is the frame's.
  void SetSheet(std::unique_ptr<IQvEchoSheet> sheet) { m_pSheet = std::move(sheet); }
  void SetViewCalls(IQvEchoViewCalls* view) { m_pView = view; }

  // New run, open, save, Save As, close and file information are the run document's. A
  // new run cancelled at the new-file dialog answers true (nothing failed); the ".R00"
  // copy is kept on open only when it matches the run in every calculation value.
  void OnExportInterferenceZones();
  bool OnEditRunData() { return EditRunData(1); }
  void OnEditDisplayData();
  // The sheet of the kind (1 run data, 2 display data) on the run's values; false when
  // it was not confirmed (nothing changed).
  bool EditRunData(int32_t kind) override;
  // The view takes the run; invalid results (or missing result files) are dropped with
  // the ".R00" copy, valid ones reloaded.
  void ApplyRunDataChange(bool resultsInvalid);
  // Rewrites the ".R00" copy from the run data, keeping its revision number.
  bool WriteRunCopy(bool force);

 private:
  void SetNewRunDefaults() override;
  void CheckStoredResults(const std::string& projectFolder, const std::string& file) override;
  void ShowStoredResults(const std::string& projectFolder) override;
  std::string StoredCopyPath() const override;
  void ResetView() override;
  void SaveAsChosenFile() override;
  void LoadSheet(CQvEchoSheetData& d) const;
  void StoreDisplayPages(CQvEchoSheetData& d);

  std::unique_ptr<IQvEchoSheet> m_pSheet;
  IQvEchoViewCalls* m_pView = nullptr;
};
