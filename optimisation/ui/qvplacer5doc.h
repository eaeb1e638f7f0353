#pragma once
// The optimisation program's document: one optimisation run file (or none) of the project
// the program read at start-up, with what a calculation reads (the run's layout, the wind
// rose, the turbine types). New runs start from the energy-yield project defaults, the
// designer's wind distribution and layout and the middle half of the map region. The
// run's boundaries go to the boundary file the designer shows, and come back from it when
// the designer has changed them; the designer hears of every run file opened or closed.
// Registered for the designer under the optimiser's identifier while it lives.
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/streamvel.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "toolbase/ui/qvrundoc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CQvPlaceR5Doc : public CQvRunDocOf<CQVOptimData> {
 public:
  static constexpr const char* kRunFilter = "Optimisation data (*.QVO)|*.QVO|All (*.*)|*.*||";

  // The project stays the application's. Registers the document.
  explicit CQvPlaceR5Doc(CQVProject& project);
  // Tells the designer the run file is closed.
  ~CQvPlaceR5Doc() override;

  // Sends one information code to the designer's layout (nothing without a designer).
  void SetNotify(std::function<void(int32_t)> notify) { m_Notify = std::move(notify); }
  // Reads the project's working copy again and asks the designer to save its layout.
  void SetRefreshProject(std::function<void()> refresh) { m_RefreshProject = std::move(refresh); }
  // The designer's wind distribution and layout, which a new run takes.
  void SetDesignerFiles(const std::string& windDist, const std::string& layout) {
    m_strWindDistPath = windDist, m_strLayoutPath = layout;
  }
  // The run-data sheet, installed once it is built: true when confirmed (the run then
  // holds the user's values). Without it Edit > Run Data is disabled and a new run ends
  // as a cancelled sheet.
  void SetSheet(std::function<bool(CQVOptimData&)> sheet) { m_Sheet = std::move(sheet); }
  bool HasSheet() const { return m_Sheet != nullptr; }
  // The view lets go of its display of the run.
  void SetViewReset(std::function<void()> reset) { m_ResetView = std::move(reset); }

  bool OnOpenDocument(const std::string& path) override;
  // Only a changed run (or one the designer changed) is written; the designer's changes
  // are taken first. A failed write answers false and keeps both flags.
  bool OnSaveDocument(const std::string& path) override;
  bool EditRunData(int32_t form) override;
  // Edit > Append Boundaries from File...: the chosen boundary contour file's regions.
  void OnAppendBoundaries();
  bool AppendBoundaries(const std::string& path);

  // The boundaries and limit to the boundary file, then 0x30003.
  void WriteBoundaryFile();
  // The working copy again, the designer's layout saved, the boundary file read back.
  void RefreshFromDesigner();
  // Before a calculation: the working copy again and the designer's layout saved.
  void RefreshProject() {
    if (m_RefreshProject) m_RefreshProject();
  }
  // The frame became active: a change the designer announced is taken once.
  void OnActivate();
  // Reads and checks what a calculation needs; false after the failing input's message.
  bool LoadRunInputs();

  // Automation: while a calculation runs the designer's save and change only mark the run
  // changed; the run's end takes them (TakeChangeAfterRun).
  void SetDocModified() override;
  void SaveDocument() override;
  void SetRunning(bool running) { m_bRunning = running; }
  bool IsRunning() const { return m_bRunning; }
  void TakeChangeAfterRun();
  bool IsDesignerChanged() const { return m_bDesignerChanged; }

  const std::string& GetBoundaryFile() const { return m_strBoundaryFile; }
  CQVLayout& GetLayout() { return *m_pLayout; }
  CQVRoseData& GetRoseData() { return m_roseData; }
  CWTurbList& GetTurbines() { return m_turbines; }
  void Notify(int32_t code) const {
    if (m_Notify) m_Notify(code);
  }

 private:
  void OnStartUp() override;
  void SetNewRunDefaults() override;
  void OnNewRunConfirmed(bool initialised) override;
  void CheckStoredResults(const std::string&, const std::string&) override {}
  void ShowStoredResults(const std::string& projectFolder) override;
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override;
  void SaveAsChosenFile() override;
  bool Fail(const std::string& text) const;

  std::unique_ptr<CQVLayout> m_pLayout;
  CQVRoseData m_roseData{nullptr};
  CWTurbList m_turbines;
  CQvStreamVel m_flow;  // the flow grid's axes, for the coverage checks
  std::string m_strBoundaryFile;
  std::string m_strWindDistPath, m_strLayoutPath;
  bool m_bRunning = false;
  bool m_bDesignerChanged = false;
  bool m_bRunShown = false;  // 0x303E9 was sent and 0x303EA not yet
  std::function<void(int32_t)> m_Notify;
  std::function<void()> m_RefreshProject;
  std::function<bool(CQVOptimData&)> m_Sheet;
  std::function<void()> m_ResetView;
};
