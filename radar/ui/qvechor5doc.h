#pragma once
// The radar program's document: the one radar run shown (or none), tied to the project
// the program read at start-up. New run, open, save, Save As, close, file information,
// the zone export, the run-data and display-data sheets, and after each change whether
// the run's results (".RAD" with its ".R00" copy of the run data) still fit. Registered
// for the other programs under its own identifier for as long as it lives.
#include "foundation/docautomationserver.h"
#include "platform/ui/docview.h"
#include "radar/ui/qvechoseams.h"

#include <cstdint>
#include <memory>
#include <string>

class CDataHeader;
class CQVProject;
class CRadarData;

class CQvEchoR5Doc : public plat::Document, public CDocAutomationServer {
 public:
  static constexpr const char* kClassId = "{5E2A7C31-91D4-FA50-A3B7-95386B400510}";

  // The project stays the application's. Registers the document.
  explicit CQvEchoR5Doc(CQVProject& project);
  ~CQvEchoR5Doc() override;

  // The seams; the document keeps the sheet and the dialog, the view is the frame's.
  void SetSheet(std::unique_ptr<IQvEchoSheet> sheet) { m_pSheet = std::move(sheet); }
  void SetNewDialog(std::unique_ptr<IQvEchoNewDialog> dialog) { m_pNewDialog = std::move(dialog); }
  void SetViewCalls(IQvEchoViewCalls* view) { m_pView = view; }

  // The first call makes the empty start-up run; later calls a new run through the
  // new-file dialog and the run-data sheet. A cancelled new run leaves no run open and
  // writes nothing; false then, and when the first save failed (the run stays open and
  // modified).
  bool OnNewDocument() override;
  // Reads a run; its results are looked at only once it proved to be this project's,
  // and the ".R00" copy is kept only when it matches the run in every calculation value.
  bool OnOpenDocument(const std::string& path) override;
  // Writes the run. A failed write answers false and leaves the document modified.
  bool OnSaveDocument(const std::string& path) override;
  void OnFileSaveAs();
  // False when the save-changes question was cancelled.
  bool OnFileClose();
  // The header dialog, then ApplyFileInformation with its fields.
  void OnFileInformation();
  // The run's header fields are written to the run and to its ".R00" copy, whose own
  // revision number stays.
  void ApplyFileInformation(const CDataHeader& header);
  void OnExportInterferenceZones();
  bool OnEditRunData() { return EditRunData(1); }
  void OnEditDisplayData();
  // The sheet of the kind (1 run data, 2 display data) on the run's values; false when
  // it was not confirmed (nothing changed).
  bool EditRunData(int32_t kind);
  // The view takes the run; invalid results (or missing result files) are dropped with
  // the ".R00" copy, valid ones reloaded.
  void ApplyRunDataChange(bool resultsInvalid);
  // Rewrites the ".R00" copy from the run data, keeping its revision number.
  bool WriteRunCopy(bool force);
  // Enabling of the run commands: only while a run is open.
  bool IsRunOpen() const { return m_bRunOpen; }

  CRadarData& GetRunData() { return *m_pRunData; }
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
  // Closes the run without a question: data reset, view reset, no path, no title.
  void CloseRun();
  void LoadSheet(CQvEchoSheetData& d) const;
  void StoreDisplayPages(CQvEchoSheetData& d);
  void ClearPath();
  void ToProjectFolder() const;
  CQvEchoNewFileRequest NewFileRequest(bool saveAs) const;

  CQVProject& m_project;
  std::unique_ptr<CRadarData> m_pRunData;
  std::unique_ptr<IQvEchoSheet> m_pSheet;
  std::unique_ptr<IQvEchoNewDialog> m_pNewDialog;
  IQvEchoViewCalls* m_pView = nullptr;
  bool m_bRunOpen = false;
  bool m_bCreating = true;
  std::string m_strRunFileName;
};
