#pragma once
// The shadow flicker program's document: the one flicker run shown (or none), tied to the
// project the program read at start-up by the project's name, with the run's layout and
// both calculations. New runs (the new-file dialog, the project's values, then the
// run-data sheet), open, save, Save As, close, file information, the run-data sheet, the
// real-world data dialog and the run-data display. Registered for the other programs under
// its own identifier while it lives.
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowcalc.h"
#include "flicker/calc/shadowmapcalc.h"
#include "flicker/ui/qvshadeseams.h"
#include "datadocs/layout/qvlayout.h"
#include "toolbase/ui/qvrundoc.h"

#include <functional>
#include <memory>
#include <string>

class CQvShadeR5Doc : public CQvRunDocOf<CFlikData> {
 public:
  static constexpr const char* kClassId = "{3AB7B3E4-A1D5-FA50-8A5B-C9846B9D0937}";
  static constexpr const char* kRunFilter = "Shadow Flicker data (*.QVK)|*.QVK|All (*.*)|*.*||";

  // The project stays the application's. Registers the document.
  explicit CQvShadeR5Doc(CQVProject& project);
  ~CQvShadeR5Doc() override;

  void SetSheet(std::unique_ptr<IQvShadeSheet> sheet) { m_pSheet = std::move(sheet); }
  void SetRealWorldEdit(QvShadeRealWorldEdit edit) { m_EditRealWorld = std::move(edit); }
  // View > Run Data: the run-data display.
  void SetRunDataShow(std::function<void()> show) { m_ShowRunData = std::move(show); }
  // The layout open in the designer at start-up: a new run's layout.
  void SetDesignerLayout(const std::string& path) { m_strDesignerLayout = path; }

  // A new run, then the old-visibility notice for a run that keeps the old mode.
  bool OnNewDocument() override;
  // An open run of the old visibility mode says so every time it opens.
  bool OnOpenDocument(const std::string& path) override;
  // Edit > Run Data: the sheet on the run's values; OK takes them back, marks the run
  // modified and drops every view's results. False when the sheet was not confirmed.
  bool EditRunData(int32_t form) override;
  // Edit > Real World Data. "None specified" removes the run's real-world data.
  void OnEditRealWorld();
  void OnViewRunData();
  // View > Use Real World Data: the run's switch, toggled while the run names a data file
  // (cleared without one). Newly on and read, every view drops its results.
  void OnUseRealWorld();
  // The release-4 minimum sun height method on or off for both calculations, after its
  // notice or question; every view drops its results.
  void OnRelease4Method();
  // Before every run: the run's layout read and checked (its message shown); false when
  // it cannot be calculated.
  bool ReadLayout();

  CQVLayout& GetLayout() { return m_layout; }
  CQVShadowCalc& GetShadowCalc() { return m_shadowCalc; }
  CQVShadowMapCalc& GetMapCalc() { return m_mapCalc; }

 private:
  void OnStartUp() override;
  void SetNewRunDefaults() override;
  void CheckStoredResults(const std::string& projectFolder, const std::string& file) override {}
  void ShowStoredResults(const std::string& projectFolder) override {}
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override {}
  void SaveAsChosenFile() override;
  // Every view drops its results: updated with no run, then with the run again.
  void DropViewResults();
  void OldModeNotice(bool newRun) const;

  CQVLayout m_layout;
  CQVShadowCalc m_shadowCalc;
  CQVShadowMapCalc m_mapCalc;
  std::unique_ptr<IQvShadeSheet> m_pSheet;
  QvShadeRealWorldEdit m_EditRealWorld;
  std::function<void()> m_ShowRunData;
  std::string m_strDesignerLayout;
};
