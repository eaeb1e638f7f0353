/*
 * Starts a tool program beside the running designer and keeps its project up to date.
 * StartWithDesigner asks the designer link for document paths, loads the settings, reads the
 * project and then makes the module folders; each step relies on folders or fields set by the one
 * before. What they share is m_program, which selects the optional steps and texts, and the global
 * folder table. Several helpers also move the process's current folder, so their order matters.
 * RefreshProject later rereads the project and has the designer save its documents.
 */
#include "toolbase/qvtoolbase.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/helpmap.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

CQvToolBase::CQvToolBase(const ToolProgram& program)
    : m_program(program), m_pLink(std::make_unique<CDesignerLink>()) {
  // ReadProject compares Release with 4 before it takes the project's map archive flags.
  GetGlobalVars().Release = 5;
}

CQvToolBase::~CQvToolBase() = default;

void CQvToolBase::SetDesignerLink(std::unique_ptr<IDesignerLink> link) {
  // A null link puts the real one back, so m_pLink can be used without a test.
  m_pLink = link ? std::move(link) : std::make_unique<CDesignerLink>();
}

void CQvToolBase::Message(const std::string& text) const {
  plat::MessageBox(text, m_program.caption ? m_program.caption : "");
}

bool CQvToolBase::StartWithDesigner() {
  const bool required = m_program.projectUse == ToolProjectUse::Required;
  // A program that requires a project skips this test; without a running designer its path stays
  // empty and it stops at the project message below.
  if (!required && !m_pLink->IsRunning(kDesignerProjectClassId)) {
    Message(m_program.designerOnlyText);
    return false;
  }
  // A program that only needs the designer running reads no project of it.
  if (m_program.projectUse != ToolProjectUse::DesignerOnly) GetDesignerPaths();
  if (required && m_strProjectPath.empty()) {
    Message("Project must be opened first\n");
    return false;
  }
  // Asked only when a project is open without a layout; any answer but Yes ends the start.
  if (m_program.noLayoutQuestion && !m_strProjectPath.empty() && m_strLayoutPath.empty() &&
      plat::MessageBox(m_program.noLayoutQuestion, m_program.caption, plat::Buttons::YesNo,
                       plat::Icon::Question) != plat::IdYes)
    return false;
  qv::GlobalVars& g = GetGlobalVars();
  // The settings come before the folder lookups, as the QVExe folder is needed here, in
  // ReadProject and for the help file.
  g.LoadSettings();
  if (g.GetFolder("QVExe").empty()) {
    Message("The Quorvane program folder has not been found.\n\nPlease check installation.");
    return false;
  }
  LoadErrorNumberFile();
  // ReadProject fails on an empty path, so starting without a project has to skip it.
  if (!m_strProjectPath.empty() && !ReadProject()) return false;
  // Both folder steps follow ReadProject because they look up the Project folder it sets, and the
  // file name needs the project's abbreviation.
  if (m_program.requiredFolder && !CheckRequiredFile()) return false;
  if (m_program.HasModuleFolders() && !CreateModuleFolders()) return false;
  SetHelpFilePath();
  return true;
}

void CQvToolBase::GetDesignerPaths() {
  std::string name;
  m_strProjectPath.clear();
  // The last three characters are replaced: Hill.QVP becomes Hill.QP$. A name shorter than three
  // has no extension to replace and counts as no project.
  if (m_pLink->GetDocumentName(kDesignerProjectClassId, &name) && name.size() >= 3)
    m_strProjectPath = name.substr(0, name.size() - 3) + "QP$";
  GetDesignerDocumentPaths();
}

void CQvToolBase::GetDesignerDocumentPaths() {
  m_strLayoutPath.clear();
  // The result is not needed: an empty path already says that there is no layout.
  if (m_program.asksLayout) m_pLink->GetDocumentName(kDesignerLayoutClassId, &m_strLayoutPath);
  m_strWindDistPath.clear();
  if (m_program.asksWindDistribution)
    m_pLink->GetDocumentName(kDesignerWindDistClassId, &m_strWindDistPath);
}

bool CQvToolBase::CheckRequiredFile() {
  const std::string folder =
      plat::JoinPath(GetGlobalVars().GetFolder("Project"), m_program.requiredFolder);
  const std::string file = plat::JoinPath(
      folder, m_project.GetAbbreviation() + (m_program.requiredExtension ? m_program.requiredExtension : ""));
  // Entering the folder doubles as the test that it exists, and leaves it current when the file is
  // found.
  if (!plat::SetCurrentFolder(folder) || !plat::IsPlainFile(file)) {
    plat::MessageBox(m_program.requiredMessage ? m_program.requiredMessage : "", m_program.caption,
                     plat::Buttons::Ok, plat::Icon::Information);
    return false;
  }
  return true;
}

bool CQvToolBase::ReadProject() {
  m_strProjectFilePath.clear();
  m_bProjectRead = false;
  if (m_strProjectPath.empty()) return false;
  if (!m_project.OnOpenDocument(m_strProjectPath)) {
    // Half a project would put the program's files in the wrong place.
    Message("Error opening project file.");
    if (m_program.projectUse == ToolProjectUse::Required) return false;
    // A program that can do without a project goes on with empty data. The cleared path stops
    // later refreshes from reading the file again, and m_bProjectRead stays false although the
    // result is true.
    m_project.ResetData();
    m_strProjectPath.clear();
    return true;
  }
  m_strProjectFilePath = m_project.GetPathName();
  m_strProjectTitle = m_project.GetTitle();
  const std::string folder = m_project.GetFolder();
  if (!plat::SetCurrentFolder(folder)) {
    Message("Error trying to set the project location\n" + folder);
    return false;
  }
  qv::GlobalVars& g = GetGlobalVars();
  m_strQVExe = g.GetFolder("QVExe");
  if (!m_project.m_strTurbinePath.empty()) {
    // A relative turbine path is resolved against the project's folder. Without one the global
    // WTDB folder stands, and is copied into the project only if the program asks for that.
    g.SetFolder("WTDB", MakeFullPath(folder, m_project.m_strTurbinePath));
  } else {
    m_strWTDB = g.GetFolder("WTDB");
    if (m_program.fillTurbinePath) m_project.m_strTurbinePath = m_strWTDB;
  }
  // From here on, folders looked up under Project are inside this project.
  g.SetFolder("Project", folder);
  g.SetFolder("Height", m_project.m_strAltitudePath);
  g.SetFolder("Map", m_project.m_strMapPath);
  if (m_program.projectMapArchive && g.Release > 4) {
    g.UseMapArchive = m_project.m_bUseMapArchive != 0;
    g.UseMapArchiveSingle = m_project.m_bUseMapArchiveSingle != 0;
  }
  // Set last, so that a failure above leaves it false.
  m_bProjectRead = true;
  return true;
}

bool CQvToolBase::CreateModuleFolders() {
  if (m_program.moduleFolderList) return CreateModuleFolderList();
  qv::GlobalVars& g = GetGlobalVars();
  const std::string project = g.GetFolder("Project");
  const std::string name = m_program.moduleFolder;
  const std::string module = plat::JoinPath(project, name);
  const ToolModuleFolder results[] = {{"Results", m_program.resultsKey, m_program.resultsLabel}};
  // A program without its own subfolder table gets the single Results folder.
  const ToolModuleFolder* below = m_program.moduleSubfolders ? m_program.moduleSubfolders : results;
  const int count = m_program.moduleSubfolders ? m_program.moduleSubfolderCount : 1;
  // Tested before anything is made, since afterwards the folder would exist on first use too.
  const bool existed = plat::SetCurrentFolder(module);
  if (!project.empty()) {
    if (!CreateProjectSubfolder(name)) return false;
    for (int i = 0; i < count; ++i)
      if (!CreateProjectSubfolder(name + "/" + below[i].name)) return false;
  }
  // The keys are set whether or not the folders were new, because later lookups go by key.
  g.SetFolder("Module", module);
  g.SetFolder(m_program.moduleKey, module);
  std::string listed = "\n\n" + std::string(m_program.moduleLabel) + "\n" + module;
  for (int i = 0; i < count; ++i) {
    const std::string folder = plat::JoinPath(module, below[i].name);
    g.SetFolder(below[i].key, folder);
    listed += "\n\n" + std::string(below[i].label) + "\n" + folder;
  }
  if (!existed)
    plat::MessageBox(std::string("This appears to be the first time that ") +
                         (m_program.firstTimeName ? m_program.firstTimeName : name) + " has\n" +
                         "been used with this project and therefore these\n"
                         "default folders have been created in the project.\n" + listed,
                     m_program.caption, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

bool CQvToolBase::CreateModuleFolderList() {
  qv::GlobalVars& g = GetGlobalVars();
  const std::string project = g.GetFolder("Project");
  const std::string data = g.GetFolder("Data");
  const ToolFolderEntry* list = m_program.moduleFolderList;
  const auto baseOf = [&](const ToolFolderEntry& e) {
    return e.base == ToolFolderBase::Data ? data : project;
  };
  // The first entry alone decides whether this is the first use, and must be tested before the
  // loop creates it.
  const bool firstUse = !plat::SetCurrentFolder(plat::JoinPath(baseOf(list[0]), list[0].path));
  std::string listed;
  for (int i = 0; i < m_program.moduleFolderListCount; ++i) {
    const ToolFolderEntry& e = list[i];
    const std::string base = baseOf(e);
    // A folder of an unset base is neither made nor keyed.
    if (base.empty()) continue;
    const std::string folder = plat::JoinPath(base, e.path);
    // Noted before CreateSubfolder, so that entries marked namedOnlyWhenNew are listed only when
    // this call made them.
    const bool existed = plat::SetCurrentFolder(folder);
    if (!CreateSubfolder(base, e.path)) return false;
    if (i == 0) g.SetFolder("Module", folder);
    if (e.key) g.SetFolder(e.key, folder);
    if (e.label && (!e.namedOnlyWhenNew || !existed))
      listed += (listed.empty() ? "\n" : "\n\n") + std::string(e.label) + "\n" + folder;
  }
  // CreateSubfolder leaves its base current, which may be the Data folder after the last entry, so
  // the project's folder is entered again.
  if (!project.empty()) plat::SetCurrentFolder(project);
  if (firstUse && m_program.firstUseText)
    plat::MessageBox(m_program.firstUseText + listed, m_program.caption, plat::Buttons::Ok,
                     plat::Icon::Information);
  return true;
}

bool CQvToolBase::CreateProjectSubfolder(const std::string& name) {
  return CreateSubfolder(GetGlobalVars().GetFolder("Project"), name);
}

// Makes one folder below the base, or accepts it if it can be entered. The base is a copy because
// its trailing separators are trimmed, down to one character so that a root stays a root:
// "/p/Hill//" becomes "/p/Hill", "/" is kept.
bool CQvToolBase::CreateSubfolder(std::string base, const std::string& name) {
  plat::SetCurrentFolder(base);
  while (base.size() > 1 && plat::IsSeparator(base.back())) base.pop_back();
  const std::string folder = plat::JoinPath(base, name);
  if (!plat::SetCurrentFolder(folder) && !plat::CreateFolder(folder)) {
    plat::MessageBox("Could not create new folder\n" + folder, m_program.caption,
                     plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  // Steps back out of the folder just entered, so callers find the base current.
  plat::SetCurrentFolder(base);
  return true;
}

void CQvToolBase::SetHelpFilePath() {
  m_strHelpFile = plat::HelpContentsPath(GetGlobalVars().GetFolder("QVExe"), m_program.helpFile);
}

// The result tells only whether the project was read; the layout save is requested even when that
// failed, and its outcome is dropped.
bool CQvToolBase::RefreshProjectAndSaveLayout() {
  const bool ok = !m_strProjectPath.empty() && m_project.OnOpenDocument(m_strProjectPath);
  m_pLink->SaveDocument(kDesignerLayoutClassId);
  return ok;
}

bool CQvToolBase::RefreshProject() {
  if (m_program.refresh == ToolRefresh::ReadProjectThenSaveLayout)
    return RefreshProjectAndSaveLayout();
  if (m_program.refresh == ToolRefresh::ReadProjectThenSaveLayoutAndWind) {
    // The project is read before either save, and unlike the last branch an empty path is reported
    // as an error too.
    const bool ok = !m_strProjectPath.empty() && m_project.OnOpenDocument(m_strProjectPath);
    if (!ok) Message("Error opening project file.");
    m_pLink->SaveDocument(kDesignerLayoutClassId);
    m_pLink->SaveDocument(kDesignerWindDistClassId);
    return ok;
  }
  // Here the designer saves the project first, and the call returns once it has, so the read below
  // comes after that save.
  m_pLink->SaveDocument(kDesignerProjectClassId);
  const bool ok = !m_strProjectPath.empty() && m_project.OnOpenDocument(m_strProjectPath);
  // With no project path the refresh returns false without a message.
  if (!ok && !m_strProjectPath.empty()) Message("Error opening project file.");
  m_pLink->SaveDocument(kDesignerLayoutClassId);
  return ok;
}
