#pragma once
// The ZVI program's document: the one ZVI run shown (or none), tied to the project the
// program read at start-up by the project's name. New run, open, save, Save As (also to
// the previous release), close, file information, the export of the exclusion zones, the
// run-data sheets, the layout check before a calculation, and after each change whether
// the run's stored results (".ZVI" with its ".Z00" copy of the run data) still fit.
// Registered for the other programs under its own identifier for as long as it lives.
#include "toolbase/ui/qvrundoc.h"
#include "zvi/ui/qvsightseams.h"
#include "zvi/zvilayoutcheck.h"

#include <cstdint>
#include <memory>
#include <string>

class CQVLayout;
class CZVIData;

class CQvSightR5Doc : public CQvRunDocOf<CZVIData> {
 public:
  static constexpr const char* kClassId = "{A90BEF22-3280-FA50-9DC5-95386B400510}";
  static constexpr const char* kRunFilter = "ZVI analysis data (*.QVZ)|*.QVZ|All (*.*)|*.*||";

  // The project stays the application's. Registers the document.
  explicit CQvSightR5Doc(CQVProject& project);
  ~CQvSightR5Doc() override;

  void SetSheet(std::unique_ptr<IQvSightSheet> sheet) { m_pSheet = std::move(sheet); }
  void SetViewCalls(IQvSightViewCalls* view) { m_pView = view; }
  // Shows the turbines that keep a wind farm from being calculated (the turbines dialog).
  void SetTurbineListShow(ZVITurbineListShow show) { m_ShowTurbines = std::move(show); }
  // The layout open in the designer, the first wind farm of a new run.
  void SetDesignerLayout(const std::string& path) { m_strDesignerLayout = path; }

  // New run, open, save, Save As, close and file information are the run document's. The
  // first OnNewDocument also (unless the profile says not to) compares the Earth's
  // curvature of the run files; a new run cancelled at the new-file dialog answers false.
  // A run opens under the existing file's own name (found without regard to case), and a
  // run of the project's name in another case is the project's. Save As answered No can
  // also write the previous release.
  void OnExportExclusionZones();
  bool OnEditRunData() { return EditRunData(1); }
  // The cumulative display question first (nine or more wind farms cannot be coloured one
  // by one); a cancelled sheet puts DisplayType back.
  bool OnEditDisplayData();
  // Ctrl+E: the release-5.0.1.2 question; a changed answer needs a recalculation.
  void OnSwitchZoneMethod();
  // The sheet in its form; false when it was not confirmed (nothing changed). An edit that
  // changed no calculation value keeps the stored results and rewrites their copy; any
  // other drops them.
  bool EditRunData(int32_t form) override;
  // Brings the view in line with the run data: without a recalculation and with both
  // stored files present the stored results are shown; otherwise they are dropped with
  // the ".Z00" copy.
  void RefreshResults(bool recalculationNeeded);
  // The layout check of the run's current wind farm (its messages and turbine lists).
  bool CheckFarmLayout(int32_t index);

  CQVLayout& GetLayout() { return *m_pLayout; }

 private:
  void OnStartUp() override;
  void SetNewRunDefaults() override;
  void OnNewRunConfirmed(bool initialised) override;
  void CheckStoredResults(const std::string& projectFolder, const std::string& file) override;
  void ShowStoredResults(const std::string& projectFolder) override;
  std::string StoredCopyPath() const override;
  void ResetView() override;
  void SaveAsChosenFile() override;
  // Rewrites the ".Z00" copy from the run data, keeping its revision number.
  bool WriteRunCopy(int32_t format);

  std::unique_ptr<CQVLayout> m_pLayout;
  std::unique_ptr<IQvSightSheet> m_pSheet;
  IQvSightViewCalls* m_pView = nullptr;
  ZVITurbineListShow m_ShowTurbines;
  std::string m_strDesignerLayout;
  // EARTHCURVATURE "CheckFiles": the run files' curvature is compared at start-up.
  int32_t m_nCheckFiles = 1;
};
