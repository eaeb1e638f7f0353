#pragma once
// The document of a tool program that shows one run file of the project (or none), tied
// to the project the program read at start-up: the radar and ZVI programs. New run, open,
// save, Save As, close, file information and the automation members are written once for
// both; each program gives its texts, extension and folders, and the hooks for its run
// data, its stored results (a result file with a copy of the run data beside it) and its
// view. Registered for the other programs under its identifier while it lives.
#include "toolbase/ui/runnewdialog.h"

#include "foundation/automation/docautomationserver.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/docview.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CDataHeader;
class CMapConList;
class CQVData;
class CQVProject;

// What one program's run document says and does its own way.
struct CQvRunDocSettings {
  const char* classId = "";    // the identifier the other programs reach it by
  const char* caption = "";    // of its messages
  const char* runName = "";    // "radar": "Error opening radar analysis file", "new radar run file"
  const char* extension = "";  // "QVD": of new runs; runs with it go to the recent files
  size_t prefixLetter = 0;     // the program's letter in the project's template of automatic names
  bool cancelledNewDialogFails = false;  // a new run cancelled at the new-file dialog answers false
  bool openByExistingName = false;       // a path typed in another case opens the file's own name
  bool projectNameIgnoresCase = false;   // a run of the project in another case is the project's
  bool emptyDocumentName = false;  // GetDocumentName without a run: "" rather than a null string
  // Before the path of a run that does not read; null: "Error opening <runName> analysis file".
  const char* openErrorText = nullptr;
  // The first line of Save As's question; null: "Do you wish to create a new <runName> run file?".
  const char* saveAsQuestion = nullptr;
  // File Information's OK writes the run (and its stored copy) at once; otherwise it takes
  // the header over and marks the run modified, to be saved as any other change.
  bool fileInformationSaves = false;
};

class CQvRunDoc : public plat::Document, public CDocAutomationServer {
 public:
  ~CQvRunDoc() override;

  void SetNewDialog(std::unique_ptr<IQvRunNewDialog> dialog) { m_pNewDialog = std::move(dialog); }

  // The first call makes the run data for the program's life, no run open. Later calls set
  // up a new run through the new-file dialog and the run-data sheet: one cancelled at the
  // sheet leaves no run open and writes nothing (false), also one begun from another run;
  // a failed first save answers false and leaves the run open and modified. A new run is
  // shown as an opened one is (ShowRun).
  bool OnNewDocument() override;
  // Reads a run; its stored results are looked at only once it proved to be this
  // project's. An unreadable run or one of another project is said once and opens
  // nothing (an open run is closed first, without a question: callers ask to save it).
  // Then ShowRun.
  bool OnOpenDocument(const std::string& path) override;
  // Writes the run. A failed write answers false and leaves the document modified.
  bool OnSaveDocument(const std::string& path) override;
  // Yes: a new run file named through the new-file dialog; No: the program's file choice.
  void OnFileSaveAs();
  // False when the save-changes question was cancelled.
  bool OnFileClose();
  // File > Close itself, rather than a close before another run is opened or made.
  bool OnFileCloseCommand();
  // The header dialog, then ApplyFileInformation with its fields.
  void OnFileInformation();
  // The header fields taken over: with the setting fileInformationSaves written to the run
  // and to its stored copy, whose own revision number stays; else the run is marked
  // modified.
  void ApplyFileInformation(const CDataHeader& header);
  // The run-data sheet in its form (1 the full edit); false when it was not confirmed.
  virtual bool EditRunData(int32_t form) = 0;

  // Enabling of the run commands: only while a run is open.
  bool IsRunOpen() const { return m_bRunOpen; }
  // The run data were edited since the last successful calculation (the view then shows
  // no stored results); cleared when the run is closed.
  bool IsRunChanged() const { return m_bRunChanged; }
  void SetRunChanged(bool changed) { m_bRunChanged = changed; }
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

 protected:
  // The project stays the application's. Registers the document.
  CQvRunDoc(CQVProject& project, const CQvRunDocSettings& settings);

  // The program's run data: null until the first OnNewDocument makes it.
  virtual CQVData* RunData() const = 0;
  virtual void MakeRunData() = 0;
  // Another run data object of the program's kind, for the stored copy.
  virtual std::unique_ptr<CQVData> NewRunData() const = 0;
  // After the first OnNewDocument made the run data.
  virtual void OnStartUp() {}
  // A read run of this project that the program still cannot show: it says why, and the
  // run is closed.
  virtual bool AcceptOpenedRun() { return true; }
  // How a new run is made, asked before its name: 0 a run of the program's own
  // calculation (the new-file dialog and the sheet follow), another number a run imported
  // by ImportRun of that kind, -1 cancelled (no run made, false).
  virtual int32_t ChooseNewRunKind() { return 0; }
  // Fills the run data from another program's results and sets m_strRunFileName (with the
  // extension); false when given up (the run is then closed).
  virtual bool ImportRun(int32_t kind) { return false; }
  // A new run not begun from another takes its values from the project.
  virtual void SetNewRunDefaults() = 0;
  // A new run confirmed at the sheet, before its header is set and it is first written.
  virtual void OnNewRunConfirmed(bool initialised) {}
  // Open, the run known to be this project's: keeps or drops its stored results.
  virtual void CheckStoredResults(const std::string& projectFolder, const std::string& file) = 0;
  // Open outside a new run, once path and title are set: the view takes the run.
  virtual void ShowStoredResults(const std::string& projectFolder) = 0;
  // The path of the stored copy of the run data ("" for none).
  virtual std::string StoredCopyPath() const = 0;
  // The run was closed: the view lets go of it.
  virtual void ResetView() = 0;
  // Save As answered No.
  virtual void SaveAsChosenFile() = 0;
  // Save As wrote the run under its new name and opened it again, before the views update.
  virtual void OnRunSavedAs() {}
  // The views have taken the run, an opened or a new one (the end of ShowRun).
  virtual void OnRunShown() {}

  // Closes the run without a question: data reset, view reset, no path, no title, and
  // the views' initial update over no run.
  void CloseRun();
  // The views take the open run: its stored results shown or dropped, then every view's
  // initial update (the map region of the run), as after every New and Open.
  void ShowRun();
  void InitialUpdateViews();
  void ClearPath();
  void ToProjectFolder() const;
  // A message of the program: its caption, an OK button.
  void Say(const std::string& text, plat::Icon icon = plat::Icon::None) const;
  // Colouring by wind farm was asked for more farms than it can tell apart.
  void TooManyForGroups() const;
  // Asks for a boundary file in the program folder and writes the zones to it; a failed
  // write shows the zones' error text. Ends in the project folder.
  void ExportZones(CMapConList& zones) const;
  // A stored result or copy: a named plain file.
  static bool Exists(const std::string& path);
  CQvRunNewFileRequest NewFileRequest(bool saveAs) const;
  // Writes the run as a new file of access 1 and revision 0 and opens it as the run. A
  // failed write answers false and keeps the run as it was, modified, with its header as
  // before (before: the header it had before Save As changed it; null: the present one).
  bool SaveRunAs(const std::string& path, const CDataHeader* before = nullptr);
  // The save-file dialog for a run in the folder; nothing when cancelled.
  static std::optional<std::string> ChooseRunPath(const std::string& folder,
                                                  const std::string& filter,
                                                  const std::string& extension,
                                                  int32_t* chosenFilter = nullptr);

  CQVProject& m_project;
  std::unique_ptr<IQvRunNewDialog> m_pNewDialog;
  bool m_bRunOpen = false;
  bool m_bRunChanged = false;
  bool m_bCreating = true;
  // Set while File > Close closes the run (not an open or a new run replacing it).
  bool m_bClosingByCommand = false;
  std::string m_strRunFileName;

 private:
  bool IsProjectName(const std::string& name) const;

  const CQvRunDocSettings m_settings;
};

// The run document over one kind of run data. The data class need only be complete where
// the document is made and destroyed.
template <class TData>
class CQvRunDocOf : public CQvRunDoc {
 public:
  ~CQvRunDocOf() override {
    if (m_pRunData) m_pRunData->ResetData();
  }

  TData& GetRunData() { return *m_pRunData; }
  bool HasRunData() const { return m_pRunData != nullptr; }

 protected:
  using CQvRunDoc::CQvRunDoc;

  CQVData* RunData() const override { return m_pRunData.get(); }
  void MakeRunData() override { m_pRunData = std::make_unique<TData>(&m_project); }
  std::unique_ptr<CQVData> NewRunData() const override {
    return std::make_unique<TData>(&m_project);
  }

  std::unique_ptr<TData> m_pRunData;
};
