#pragma once
// The 3D program's one document: the open 3D run (or none) of the project the program read
// at start-up, with its viewpoints, reached by the scene through the view's interface.
// Open, save, close, the automation members under its own identifier, and the trace log:
// its lines go to the standard log stream, which the debug log sends into a file of the
// project's 3D folder.
#include "foundation/automation/docautomationserver.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/frame/docview.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/viewpoints.h"

#include <cstdint>
#include <functional>
#include <string>

class CQVProject;
class CQvSceneEditSheet;
class ISceneInterface;
namespace qvdlg {
class CQVNewDialog;
}

// What a run-data edit changed, for the scene's updates.
struct CQvSceneChanges {
  bool fullUpdate = false, terrain = false, windFarms = false, sky = false, sun = false,
       fog = false, home = false;
  bool objects[4] = {};  // forests, trees, hedges, models
  bool Any() const;
};

// The program's caption on its messages.
inline constexpr const char kSceneCaption[] = "Quorvane 3D";

class CQvSceneR5Doc : public plat::Document, public CDocAutomationServer {
 public:
  static constexpr const char* kClassId = "{F1799F70-1DBD-FA50-8390-B49EC23D3EE5}";

  // The project stays the application's. Registers the document.
  explicit CQvSceneR5Doc(CQVProject& project);
  ~CQvSceneR5Doc() override;

  // The view's way to the scene (null: no run is read) and whether the program is closing.
  void SetSceneAccess(std::function<ISceneInterface*()> scene) { m_Scene = std::move(scene); }
  void SetClosingQuery(std::function<bool()> closing) { m_Closing = std::move(closing); }
  // After a run was read and handed to the scene (the view bar shows).
  void SetRunShown(std::function<void()> shown) { m_Shown = std::move(shown); }

  // The first call binds the document to the project, no run open. Later calls are File >
  // New: the open run closed, a name from the new-file dialog, an earlier run (or the
  // designer's layout) to start from, the run-data sheet, then the run written into the 3D
  // folder and opened. False when cancelled or not written.
  bool OnNewDocument() override;
  // The new run named, from an earlier run file (may be empty): the steps of File > New
  // after its dialog.
  bool CreateRunFile(const std::string& name, const std::string& title, const std::string& initialiseFrom);
  // File > Save As: a new run file of the 3D folder (Yes), or the system's save dialog (No).
  // The run is read again from where it went; one that was not written stays on screen
  // with its edits. False when cancelled or not written.
  bool OnFileSaveAs();
  // Save As Yes after its dialog: the run under a new name with a fresh header.
  bool SaveRunAs(const std::string& name, const std::string& title);
  // File > File Information on the run's header; OK marks the run modified.
  bool OnFileInformation();
  // The designer's layout when the program started: the first wind farm of a new run.
  void SetStartLayout(std::string path) { m_strStartLayout = std::move(path); }
  // Runs the document's modal dialogs (the new-file and file-information dialogs) instead
  // of DoModal; tests answer them.
  void SetDialogRun(std::function<int(plat::Dialog&)> run) { m_RunDialog = std::move(run); }
  // A path outside the project folder is asked about first; the open run is closed; a
  // "qv3" run is read and handed to the scene. Failures are said once and leave no run.
  bool OnOpenDocument(const std::string& path) override;
  // The question alone, so that File > Open asks it before the open run is closed: false
  // when the user cancelled (the views are redrawn and nothing else changes).
  bool AcceptRunPath(const std::string& path);
  // OnOpenDocument of a path already accepted.
  bool OpenAcceptedRun(const std::string& path);
  // Writes a modified run, then the changed object files. A failed write says so, keeps
  // the document modified and answers false.
  bool OnSaveDocument(const std::string& path) override;
  void OnOpenFailed() override {}
  // Asks about changed object files and the run; false when cancelled.
  bool OnFileClose();
  // Edit > Run Data: the sheet filled from the run; OK writes back what changed, marks the
  // run modified and, outside a new run's set-up, updates the scene. False when cancelled.
  bool EditRunData();
  // Runs the filled sheet (modal by default; tests answer it). True on OK.
  void SetSheetRun(std::function<bool(CQvSceneEditSheet&)> run) { m_RunSheet = std::move(run); }
  // The sheet's pages from the run, and back: what changed.
  void FillSheet(CQvSceneEditSheet& sheet);
  CQvSceneChanges TakeSheet(CQvSceneEditSheet& sheet);
  // The scene's updates for the changes; a changed terrain rebuilds the run from its file.
  void ApplyChanges(const CQvSceneChanges& changes);

  bool IsRunLoaded() const { return m_bRunLoaded; }
  const std::string& GetRunFileName() const { return m_strRunFileName; }
  QvSceneData& GetRunData() { return m_RunData; }
  ViewpointData& GetViewpointData() { return m_Viewpoints; }
  AnimationData& GetAnimationData() { return m_Animations; }
  // The animation file (sceneanimationfiles.cpp). Open means a path is held.
  bool IsAnimationOpen() const { return !m_Animations.m_strPathName.empty(); }
  // "Save changes to <path>?" for an open, changed file: false on Cancel or a failed save.
  bool AskSaveAnimation();
  // The question, then the file closed and the data reset; false when cancelled.
  bool CloseAnimationFile();
  // Reads the file (the viewer's frame rate taken over); a file without paths says so.
  // False, with the error list's text shown, when it cannot be read.
  bool OpenAnimationFile(const std::string& path, bool creating = false);
  bool SaveAnimationFile();
  // A new file in the 3D folder: name without its qualifier, title, and a file to start
  // from (may be empty); saved, then opened.
  bool CreateAnimationFile(const std::string& name, const std::string& title, const std::string& initialiseFrom);
  // File > Animation Files > New and File Information, with their dialogs.
  void OnAnimationNew();
  void OnAnimationFileInformation();
  // The viewpoint file, read and written through the shared viewpoint document with the
  // run's map region: the same question, close, open, save and file information.
  bool IsViewpointOpen() const { return m_Viewpoints.m_bOpen; }
  bool AskSaveViewpoints();
  bool CloseViewpointFile();
  bool OpenViewpointFile(const std::string& path, bool creating = false);
  bool SaveViewpointFile();
  void OnViewpointFileInformation();
  // A new viewpoint file in the photomontage folder (name without its qualifier), with the
  // run's curvature settings and the viewpoints of a file to start from (may be empty);
  // saved, opened and marked changed.
  bool CreateViewpointFile(const std::string& name, const std::string& title, const std::string& initialiseFrom);
  // File > Viewpoint Files > New with its dialog.
  void OnViewpointNew();
  CQVProject& GetProject() { return m_project; }
  bool AreObjectFilesModified() const { return m_bObjectsModified; }
  void SetObjectFilesModified(bool modified) { m_bObjectsModified = modified; }

  // The debug log: 0 none, 1 for the next run opened, 2 for every run. Above 0 a new log
  // file "QvScene-<date>-<time>.log" in the project's 3D folder gets the header; its path
  // (empty when none).
  std::string SetLogLevel(int32_t level);
  int32_t GetLogLevel() const { return m_nLogLevel; }

  // The automation members.
  bool IsDocActive() override;
  bool IsDocModified() override;
  void SetDocModified() override;
  plat::Variant GetDocumentName() override;
  void SaveDocument() override;
  plat::Variant GetDocumentInfo(int32_t code) override;
  void SetDocumentInfo(int32_t code, const plat::Variant& value) override;

 private:
  void Say(const std::string& text, plat::Icon icon = plat::Icon::None) const;
  void SayErrorList() const;
  // Closes the run without questions.
  void CloseRun();
  bool WriteObjectFiles();
  ISceneInterface* Scene() const { return m_Scene ? m_Scene() : nullptr; }

  CQVProject& m_project;
  QvSceneData m_RunData;
  ViewpointData m_Viewpoints;
  AnimationData m_Animations;
  std::function<ISceneInterface*()> m_Scene;
  std::function<bool()> m_Closing;
  std::function<void()> m_Shown;
  std::function<bool(CQvSceneEditSheet&)> m_RunSheet;
  std::function<int(plat::Dialog&)> m_RunDialog;
  std::string m_strStartLayout;
  int RunDialog(plat::Dialog& dialog);
  // The texts, folder (by its key) and project every new-file dialog of the program shows.
  void PrepareNewDialog(qvdlg::CQVNewDialog& dialog, const char* folderKey) const;
  // The new-file dialog on the 3D folder; false when cancelled or nameless.
  bool AskRunName(bool saveAs, std::string* name, std::string* title, std::string* initialiseFrom);
  // Marked modified and written (the run and its changed object files).
  bool SaveAndWrite(const std::string& path);
  // Written, then read again into the scene; false when it could not be written.
  bool SaveAndReopen(const std::string& path);
  bool Reopen(const std::string& path);
  bool m_bCreating = true;
  bool m_bRunLoaded = false;
  bool m_bObjectsModified = false;
  int32_t m_nLogLevel = 0;
  std::string m_strRunFileName;
};
