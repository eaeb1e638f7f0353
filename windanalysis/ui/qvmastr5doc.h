#pragma once
// The wind analysis program's document: the one run shown (or none), tied to the project
// the program read at start-up by the project's name (in any letter case), with the run
// data the run-data sheet edits and the engine that analyses them. New runs (the new-file
// dialog, then the sheet), open, save, Save As, close, file information and Edit > Run
// Data on the shared run document. A run saved after an accepted run-data edit loses its
// dump, since its results no longer belong to it.
#include "toolbase/ui/qvrundoc.h"
#include "windanalysis/mcpsheetdata.h"
#include "windanalysis/winddata.h"

#include <functional>
#include <memory>
#include <string>

class CQVMcpCalc;
class CQVMcpSheet;

class CQvMastR5Doc : public CQvRunDocOf<CWindData> {
 public:
  static constexpr const char* kClassId = "{BC763FC3-FBDF-FA50-9DBE-95386B400510}";
  static constexpr const char* kRunFilter = "Wind analysis data (*.QVW)|*.QVW|All (*.*)|*.*||";

  explicit CQvMastR5Doc(CQVProject& project);
  ~CQvMastR5Doc() override;

  // The sheet is shown through this (tests answer it); null runs it modally.
  void SetSheetRunner(std::function<int(CQVMcpSheet&)> run) { m_RunSheet = std::move(run); }

  bool OnOpenDocument(const std::string& path) override;
  // After a write that followed an accepted run-data edit, the run's dump is deleted.
  bool OnSaveDocument(const std::string& path) override;
  // Edit > Run Data: the sheet's three pages; OK marks the run modified and drops every
  // view's results. False when the sheet was not confirmed.
  bool EditRunData(int32_t form) override;
  void OnEditRunData();
  // Run > MCP Analysis: the run saved, then the analysis page whose Analyse runs the
  // engine, which writes the output rose and the dump. True when the sheet was finished.
  // An existing output rose that another run of the module folder names too is replaced
  // only after the user agrees.
  bool RunAnalysis();

  CQVMcpSheetData& GetSheetData() { return m_data; }
  CQVMcpSheet& GetSheet() { return *m_pSheet; }
  CQVMcpCalc& GetCalc();
  // The output rose's full path (empty without a run).
  std::string OutputRosePath() const;
  // The question above: true when there is nothing to ask or the answer is Yes.
  bool MayReplaceOutputRose() const;
  // The site, met and historical files' full paths.
  std::vector<std::string> InputPaths() const;

 protected:
  void MakeRunData() override;

 private:
  void SetNewRunDefaults() override;
  void CheckStoredResults(const std::string& projectFolder, const std::string&) override;
  void ShowStoredResults(const std::string&) override {}
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override {}
  void SaveAsChosenFile() override;
  // The pages' folders and names that the run file does not keep.
  void PrepareSheet();
  void ResetGraphTitles();
  int RunSheet();

  CQVMcpSheetData m_data;
  std::unique_ptr<CQVMcpSheet> m_pSheet;
  std::function<int(CQVMcpSheet&)> m_RunSheet;
  bool m_bDumpStale = false;
};
