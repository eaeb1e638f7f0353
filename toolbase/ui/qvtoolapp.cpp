/*
 * Carries a tool program from its command line to its exit code. RunToolProgram makes the platform
 * application and then the program's object, starts it with InitInstance, enters the message loop
 * and finishes with ExitInstance. In between, the File and Help commands act on that same object
 * and take what differs between programs from the ToolProgram record and the virtual hooks. The
 * page set-up sheet is made early in InitInstance and saved and released in ExitInstance.
 */
#include "toolbase/ui/qvtoolapp.h"

#include "foundation/automation/docautomation.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridplanedialogs.h"
#include "foundation/ui/indexdialog.h"
#include "mapview/ui/mapview.h"
#include "mapview/ui/mapviewpicture.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "platform/ui/frame/application.h"
#include "platform/ui/frame/help.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/printing/printsetupdialog.h"
#include "platform/ui/scripted/scriptedrun.h"
#include "toolbase/ui/qvtoolframe.h"

#include <QWidget>


CQvToolApp::CQvToolApp(const ToolProgram& program) : CQvToolBase(program) {}

CQvToolApp::~CQvToolApp() {
  plat::SetHelpRoute({});  // it calls this object
}

void CQvToolApp::CreatePageSetup() {
  // A second call keeps the existing sheet and any values not yet saved.
  if (m_pPageSetup) return;
  m_pPageSetup = std::make_unique<qvdlg::CPageSetupSheet>();
  m_pPageSetup->LoadSettings();
}

bool CQvToolApp::InitInstance(const std::vector<std::string>& args) {
  // F1 and Help in every dialog and sheet of the tool reach its help from here on: each
  // asks for its own template number.
  plat::SetHelpRoute([this](int32_t context) { WinHelp(context); });
  CreatePageSetup();
  // Contour settings and grid planes are chosen in their dialogs in every tool.
  InstallMapWindowDialogs();
  bool server = false;
  for (const std::string& a : args) {
    // The start flag is tested first, so one word never counts as both. The quick-tour mark may
    // stand inside a longer word such as a full path.
    if (IsAutomationStartFlag(a))
      server = true;
    else if (a.find("QUICKTOUR.RUN") != std::string::npos)
      m_bQuickTour = true;
  }
  // Automation starts are turned away only by a program that has a refusal text; for the others
  // start-up simply goes on.
  if (server && GetProgram().serverRefusal) {
    Message(GetProgram().serverRefusal);
    return false;
  }
  // The program's windows are made only after the shared steps have succeeded. False from either
  // one makes RunToolProgram return 1.
  if (!StartWithDesigner()) return false;
  return ProcessShellCommand();
}

int CQvToolApp::ExitInstance() {
  plat::SetHelpRoute({});
  CloseWindows();
  // The sheet is saved after the windows have closed and then released, so a second call writes
  // nothing.
  if (m_pPageSetup) m_pPageSetup->SaveSettings();
  m_pPageSetup.reset();
  return 0;
}

void CQvToolApp::GetDesignerPaths() {
  plat::WaitCursor wait;
  CQvToolBase::GetDesignerPaths();
}

bool CQvToolApp::RefreshProject() {
  plat::WaitCursor wait;
  return CQvToolBase::RefreshProject();
}

void CQvToolApp::OnFileOpen() {
  if (!BeforeFileOpen()) return;
  const ToolProgram& p = GetProgram();
  qv::GlobalVars& g = GetGlobalVars();
  // The start folder is read back on the next line, so a program without module folders starts
  // from wherever the process stands.
  if (p.HasModuleFolders()) plat::SetCurrentFolder(g.GetFolder("Module"));
  const std::string start = plat::CurrentFolder();
  // Stays empty when the choice is cancelled: no file is opened then, but the project folder is
  // still restored at the end.
  std::string chosen;
  if (p.openKind == ToolOpenKind::FileDialog) {
    plat::FileChoiceRequest request;
    request.initialFolder = start;
    request.filter = p.openFilter;
    if (auto path = plat::ChooseFile(request)) chosen = *path;
  } else {
    const bool grid = p.openKind == ToolOpenKind::GridIndex;
    // A grid index is given no tag and lists grids; the other kind lists text files by the
    // program's tag.
    qvdlg::CIndexDialog dialog(grid ? "" : p.openTag, p.openFilter, p.openTitle, p.openCaption,
                               start, grid ? CIndexFileList::kindGrid : CIndexFileList::kindText,
                               GetMainWindow());
    if (p.openKindName) dialog.SetKindName(p.openKindName);
    if (dialog.DoModal() == plat::IdOk) chosen = dialog.GetPathName();
  }
  if (!chosen.empty()) OpenFile(chosen);
  // Read after the open, so if opening the file moved the project folder, the new one is used.
  // With no project the current folder stays as it is.
  const std::string project = g.GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
}

bool CQvToolApp::OpenFile(const std::string& path) {
  plat::RemoveStaleSaves(plat::ResolvePath(path));
  return OpenDocumentFile(path);
}

void CQvToolApp::OnFilePageSetup() {
  // The sheet, then the printer set-up; its OK carries the orientation into the default
  // printer settings, and the printer set-up's the paper and printer.
  if (m_pPageSetup) m_pPageSetup->DoPageSetup();
}

void CQvToolApp::OnFilePrintSetup() { plat::DoPrintSetup(GetMainWindow()); }

void CQvToolApp::OnAppAbout() {
  plat::MessageBox(GetAboutText(), GetProgram().aboutCaption, plat::Buttons::Ok,
                   plat::Icon::Information);
}

std::string CQvToolApp::GetAboutText() const { return GetProgram().aboutText; }

void CQvToolApp::WinHelp(int context) {
  plat::OpenHelp(GetHelpFilePath(), context);
}

int RunToolProgram(int argc, char** argv, const ToolProgram& program,
                   const std::function<std::unique_ptr<CQvToolApp>()>& makeApp) {
  plat::AppOptions options;
  options.appName = program.programName;
  // Only the designer keeps to one instance; a tool may run beside another of its kind.
  options.singleInstance = false;
  plat::Application application(argc, argv, options);
  plat::SetAppName(program.caption);
  // Declared after the application, so it is destroyed first, while the application object still
  // exists.
  std::unique_ptr<CQvToolApp> app = makeApp();
  application.BeginStartup();
  if (!app->InitInstance(application.Arguments())) {
    // A failed start also needs this call: it drops the help route and releases the page set-up
    // sheet.
    app->ExitInstance();
    return 1;
  }
  QWidget* window = app->GetMainWindow();
  application.SetMainWindow(window);

  plat::ScriptTarget target;
  target.window = window;
  // Every tool opens its files with File > Open.
  target.openCommand = [](const std::string&) { return 57601; };
  // The run open and whether it holds changes.
  target.documents = [window] {
    CQvToolFrame* frame = CQvToolFrame::OfWindow(window);
    const plat::Document* doc = frame ? frame->Document() : nullptr;
    if (!doc) return std::string();
    // A changed document reads as its path followed by " (modified)"; with no document the text is
    // empty.
    return doc->GetPathName() + (doc->IsModified() ? " (modified)" : "");
  };
  target.describe = [](QWidget* w) {
    CQvToolFrame* frame = CQvToolFrame::OfWindow(w);
    // A window that is no tool frame, or whose view is not a map view, gives an empty description.
    auto* view = frame ? dynamic_cast<CMapView*>(frame->View()) : nullptr;
    return view ? MapViewPicture(*view, w) : std::string();
  };
  application.StartupEnded(target);
  const int code = application.Run();
  // Its result is not used; the loop's own code is what the process returns.
  app->ExitInstance();
  return code;
}
