#pragma once
// The ZVI program's document: the one ZVI run shown (or none), tied to the project the
// program read at start-up by the project's name. New run, open, save, Save As (also to
// the previous release), close, file information, the export of the exclusion zones, the
// run-data sheets, the layout check before a calculation, and after each change whether
// the run's stored results (".ZVI" with its ".Z00" copy of the run data) still fit.
// Registered for the other programs under its own identifier for as long as it lives.
#include "zvi/ui/qvsightseams.h"
#include "zvi/zvilayoutcheck.h"

#include "foundation/docautomationserver.h"
#include "platform/ui/docview.h"

#include <cstdint>
#include <memory>
#include <string>

class CDataHeader;
class CQVLayout;
class CQVProject;
class CZVIData;

class CQvSightR5Doc : public plat::Document, public CDocAutomationServer {
 public:
  static constexpr const char* kClassId = "{A90BEF22-3280-FA50-9DC5-95386B400510}";
  static constexpr const char* kRunFilter = "ZVI analysis data (*.QVZ)|*.QVZ|All (*.*)|*.*||";

  // The project stays the application's. Registers the document.
  explicit CQvSightR5Doc(CQVProject& project);
  ~CQvSightR5Doc() override;

  void SetSheet(std::unique_ptr<IQvSightSheet> sheet) { m_pSheet = std::move(sheet); }
  void SetNewDialog(std::unique_ptr<IQvEchoNewDialog> dialog) { m_pNewDialog = std::move(dialog); }
  void SetViewCalls(IQvSightViewCalls* view) { m_pView = view; }
  // Shows the turbines that keep a wind farm from being calculated (the turbines dialog).
  void SetTurbineListShow(ZVITurbineListShow show) { m_ShowTurbines = std::move(show); }
  // The layout open in the designer, the first wind farm of a new run.
  void SetDesignerLayout(const std::string& path) { m_strDesignerLayout = path; }

  // The first call makes the run data for the program's life, no run open, and (unless
  // the profile says not to) compares the Earth's curvature of the run files. Later calls
  // set up a new run through the new-file dialog and the run-data sheet: a cancelled one
  // leaves no run open and writes nothing (false), also one begun from another run; a
  // failed first save answers false and leaves the run open and modified.
  bool OnNewDocument() override;
  // Reads a run under the existing file's own name (found without regard to case). Its
  // stored results are touched only once it proved to be this project's.
  bool OnOpenDocument(const std::string& path) override;
  // Writes the run. A failed write answers false and leaves the document modified.
  bool OnSaveDocument(const std::string& path) override;
  void OnFileSaveAs();
  // False when the save-changes question was cancelled.
  bool OnFileClose();
  void OnFileInformation();
  // The header fields are written to the run and to its ".Z00" copy, whose own revision
  // number stays.
  void ApplyFileInformation(const CDataHeader& header);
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
  bool EditRunData(int32_t form);
  // Brings the view in line with the run data: without a recalculation and with both
  // stored files present the stored results are shown; otherwise they are dropped with
  // the ".Z00" copy.
  void RefreshResults(bool recalculationNeeded);
  // The layout check of the run's current wind farm (its messages and turbine lists).
  bool CheckFarmLayout(int32_t index);

  bool IsRunOpen() const { return m_bRunOpen; }
  CZVIData& GetRunData() { return *m_pRunData; }
  bool HasRunData() const { return m_pRunData != nullptr; }
  CQVLayout& GetLayout() { return *m_pLayout; }
  const std::string& GetRunFileName() const { return m_strRunFileName; }
  CQVProject& GetProject() { return m_project; }

  // The automation members.
  bool IsDocActive() override;
  bool IsDocModified() override;
  void SetDocModified() override;
  plat::Variant GetDocumentName() override;
  void SaveDocument() override;
  plat::Variant GetDocumentInfo(int32_t code) override;
  void SetDocumentInfo(int32_t code, const plat::Variant& value) override;

 private:
  // Closes the run without a question: data reset, view cleared, no path, no title.
  void CloseRun();
  // Rewrites the ".Z00" copy from the run data, keeping its revision number.
  bool WriteRunCopy(int32_t format);
  void ClearPath();
  void ToProjectFolder() const;
  CQvEchoNewFileRequest NewFileRequest(bool saveAs) const;

  CQVProject& m_project;
  std::unique_ptr<CZVIData> m_pRunData;
  std::unique_ptr<CQVLayout> m_pLayout;
  std::unique_ptr<IQvSightSheet> m_pSheet;
  std::unique_ptr<IQvEchoNewDialog> m_pNewDialog;
  IQvSightViewCalls* m_pView = nullptr;
  ZVITurbineListShow m_ShowTurbines;
  bool m_bRunOpen = false;
  bool m_bCreating = true;
  std::string m_strRunFileName;
  std::string m_strDesignerLayout;
  // EARTHCURVATURE "CheckFiles": the run files' curvature is compared at start-up.
  int32_t m_nCheckFiles = 1;
};
