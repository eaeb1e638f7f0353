#pragma once
// The energy yield program's document: the one yield run shown (or none), tied to the
// project the program read at start-up, with the inputs a calculation reads. New runs
// begin from the project defaults (with the designer's layout and wind distribution),
// "DEFAULT!" opens the project defaults, the project defaults file itself is refused as a
// run, and Edit > Project Defaults and System Defaults edit the two default sets.
#include "datadocs/settings/qvyielddata.h"
#include "toolbase/ui/qvrundoc.h"
#include "yield/ui/qvyieldseams.h"
#include "yield/yieldrun.h"

#include <functional>
#include <memory>
#include <string>

class CQVYieldR5Doc : public CQvRunDocOf<CQVYieldData> {
 public:
  static constexpr const char* kClassId = "{31359FC1-DA6E-FA50-BB53-D816194E116B}";
  static constexpr const char* kRunFilter = "Yield data (*.QVY)|*.QVY|All (*.*)|*.*||";
  static constexpr const char* kDefaultRun = "DEFAULT!";

  explicit CQVYieldR5Doc(CQVProject& project);
  ~CQVYieldR5Doc() override;

  void SetSheet(std::unique_ptr<IQvYieldSheet> sheet) { m_pSheet = std::move(sheet); }
  // The new-run mode question: 0 wind farm, 1 stepping, -1 cancelled. None: wind farm.
  void SetModeChoice(std::function<int32_t()> choose) { m_ChooseMode = std::move(choose); }
  // The designer's open layout and wind distribution, asked for again by every new run.
  struct DesignerDocuments {
    std::string layout, windDistribution;
  };
  void SetDesignerDocuments(std::function<DesignerDocuments()> ask) { m_AskDesigner = std::move(ask); }

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  // Saving edited run data removes the run's dumps: they no longer hold its results.
  bool OnSaveDocument(const std::string& path) override;
  // The sheet in the run's mode (400 wind farm, 401 stepping), or in a default set's while
  // one is edited; a new run begun from a run of the other mode is refused first.
  bool EditRunData(int32_t form) override;
  void OnEditRunData();
  void OnProjectDefaults();
  void OnSystemDefaults();
  // Ctrl+T, Ctrl+M: the earlier formulations, asked for each time a run is open.
  void OnOldTurbulence();
  void OnOldMeander();
  // Before every calculation: the run's inputs read and checked (their message shown).
  bool PrepareRun();
  CQVYieldInputs& GetInputs() { return m_inputs; }
  std::string ProjectDefaultsPath() const;

 private:
  void OnStartUp() override;
  void SetNewRunDefaults() override;
  void ResetGraphTitles();
  void CheckStoredResults(const std::string&, const std::string&) override {}
  void ShowStoredResults(const std::string&) override {}
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override {}
  void SaveAsChosenFile() override;
  // Reads a default set, edits it in the mode and saves it when the edit changed it.
  void EditDefaults(const std::string& path, int32_t mode);

  CQVYieldInputs m_inputs;
  std::unique_ptr<IQvYieldSheet> m_pSheet;
  std::function<DesignerDocuments()> m_AskDesigner;
  std::function<int32_t()> m_ChooseMode;
  int32_t m_nNewRunMode = 0;
  int32_t m_nDefaultsMode = 0;  // 1 project, 2 system defaults while one is edited
};
