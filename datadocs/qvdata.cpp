/*
 * Carries documents between keyed text files and memory, leaving the body of each format release
 * to the TextInputRel and TextOutputRel methods. On opening, SerializeText has TextInput choose a
 * reader by the file's major version, then settles the owning project and calls ValidateInput; a
 * failure at any of these stages resets the object. On saving, m_nOutputFormat chooses the writer.
 * The project path, folder and name are cleared before reading, filled from the file's keys, and
 * may then be replaced by CheckOwningProject.
 */
#include "datadocs/qvdata.h"

#include "datadocs/docsave.h"
#include "datadocs/keyio.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/qvprojectfind.h"
#include "foundation/files/datastream.h"
#include "foundation/files/filerefusal.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <strings.h>

namespace {

// Strips trailing slashes so that "/data/site/" equals "/data/site", but keeps a lone "/" for the
// root.
std::string Comparable(const std::string& path) {
  std::string p = plat::NormalisePath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Case is ignored on every platform, so paths that differ only in case count as the same file.
bool SamePathNoCase(const std::string& a, const std::string& b) {
  std::string x = Comparable(a), y = Comparable(b);
  return x.size() == y.size() && strcasecmp(x.c_str(), y.c_str()) == 0;
}

void NotImplemented(const char* what) {
  plat::MessageBox(std::string(what) + " has not been implemented in derived class");
}

}  // namespace

CQVData::CQVData(const std::string& description, const std::string& tag, int32_t newestMajor,
                 int32_t newestMinor, CQVProject* project)
    : m_strDescription(description),
      m_strTag(tag),
      m_nNewestMajor(newestMajor),
      m_nNewestMinor(newestMinor),
      m_pProject(project) {
  m_header.Clear();
  CopyFromProject();
  // These settings are copied once, so a later change to the globals does not reach this object.
  // CheckOwningProject reads its other settings afresh on each call.
  if (m_pProject) {
    const qv::GlobalVars& g = GetGlobalVars();
    m_bProjectCheck = g.AllowProjectCheck;
    m_bProjectSearch = g.AllowProjectSearch;
  }
}

CQVData::~CQVData() = default;

void CQVData::CopyFromProject() {
  if (m_pProject) {
    SetProjectPathName(m_pProject->GetProjectPathName());
    m_strProjectName = m_pProject->GetProjectName();
  } else {
    m_strProjectPath.clear();
    m_strProjectFolder.clear();
    m_strProjectName.clear();
  }
}

// Path and folder must change together, because MakeProjectFilePath resolves names against the
// folder.
void CQVData::SetProjectPathName(const std::string& path) {
  m_strProjectPath = path;
  m_strProjectFolder = plat::FolderPart(path);
}

void CQVData::SetPathName(const std::string& path) {
  m_strPathName = path;
  m_strFileName = plat::FileNamePart(path);
}

std::string CQVData::MakeProjectFilePath(const std::string& name) const {
  return qvdd::FullPath(m_strProjectFolder, name);
}

// Returns to the open project's identity, or to blanks without a project. It also forgets the
// document's path, so messages naming the file must be built before this is called.
void CQVData::ResetData() {
  CopyFromProject();
  m_header.Clear();
  m_strPathName.clear();
  m_strFileName.clear();
  m_nFormatRead = 0;
  m_bEmpty = true;
  m_userStrings.clear();
}

bool CQVData::OnOpenDocument(const std::string& path) {
  ResetData();
  const bool ok = LoadKeyedText(path, "CQVData::OnOpenDocument()", 0, [&](CDataStream& s) {
    // Set after ResetData, which clears it, and before reading, whose error messages name the
    // file.
    SetPathName(path);
    return SerializeText(s);
  });
  m_bEmpty = !ok;
  return ok;
}

bool CQVData::OnSaveDocument(const std::string& path, bool force) {
  if (path.empty()) {
    plat::MessageBox("No file name has been specified");
    return false;
  }
  if (!force && !m_header.ConfirmOverwrite(path)) return false;
  const std::string previousPath = m_strPathName;
  // The new name is in place while the text is written and is put back on failure, so a failed
  // save under another name leaves the document with its old one.
  SetPathName(path);
  bool ok = SaveKeyedText(path, "CQVData::OnSaveDocument()",
                          [this](CDataStream& s) { return SerializeText(s); });
  if (!ok) SetPathName(previousPath);
  return ok;
}

// With a newest format of 6.2, versions 6.3 and 7.0 are later, while 6.2 and 5.9 are not.
bool CQVData::IsLaterFormat(int32_t major, int32_t minor) const {
  return m_nNewestMajor < major || (m_nNewestMajor == major && m_nNewestMinor < minor);
}

bool CQVData::SerializeText(CDataStream& s) {
  if (!s.IsLoading()) return TextOutput(s);
  // Cleared so that whatever these hold after reading came from the file and not from the open
  // project.
  m_strProjectPath.clear();
  m_strProjectFolder.clear();
  m_strProjectName.clear();
  // A reader may return true although the stream refused a value, so both are tested.
  if (!TextInput(s) || s.IsValueRefused()) {
    std::string text;
    // TextInput returns a plain false for a later format too, so the version is compared again
    // here to choose the message.
    if (IsLaterFormat(s.m_nFormatMajor, s.m_nFormatMinor))
      text = m_strPathName +
             "\n\nhas a file format from a later release of Quorvane\n"
             "and cannot be used by this release.";
    else
      text = DamagedFileText(m_strPathName, m_strDescription, s);
    plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    ResetData();
    return false;
  }
  if (m_bProjectCheck) {
    // The copy matters: the parameter is a reference, and CheckOwningProject overwrites
    // m_strProjectPath before it looks at the recorded path.
    if (!CheckOwningProject(std::string(m_strProjectPath))) {
      plat::MessageBox("Aborting the reading of file:\n\n" + m_strPathName, {}, plat::Buttons::Ok,
                       plat::Icon::Exclamation);
      ResetData();
      return false;
    }
  } else if (m_strProjectPath.empty() && m_pProject) {
    // With the check off, a path recorded in the file is kept and just a missing one is filled in;
    // the name stays as read.
    SetProjectPathName(m_pProject->GetProjectPathName());
  }
  // Runs last, when the project folder is settled. No message is shown here on failure.
  if (!ValidateInput()) {
    ResetData();
    return false;
  }
  return true;
}

bool CQVData::TextOutput(CDataStream& s) {
  switch (m_nOutputFormat) {
    case 3: return TextOutputRel3(s);
    case 4: return TextOutputRel4(s);
    case 5: return TextOutputRel5(s);
    case 6: return TextOutputRel6(s);
    default:
      plat::MessageBox("Output release number not set - please contact Kelmor");
      return false;
  }
}

// These base versions report the missing method and fail, so a release without its own reader or
// writer cannot be loaded or saved.
bool CQVData::TextOutputRel6(CDataStream&) { NotImplemented("TextOutputRel6()"); return false; }
bool CQVData::TextOutputRel5(CDataStream&) { NotImplemented("TextOutputRel5()"); return false; }
bool CQVData::TextOutputRel4(CDataStream&) { NotImplemented("TextOutputRel4()"); return false; }
bool CQVData::TextOutputRel3(CDataStream&) { NotImplemented("TextOutputRel3()"); return false; }
bool CQVData::TextInputRel6(CDataStream&) { NotImplemented("TextInputRel6()"); return false; }
bool CQVData::TextInputRel5(CDataStream&) { NotImplemented("TextInputRel5()"); return false; }
bool CQVData::TextInputRel4(CDataStream&) { NotImplemented("TextInputRel4()"); return false; }
bool CQVData::TextInputRel3(CDataStream&) { NotImplemented("TextInputRel3()"); return false; }

bool CQVData::TextInput(CDataStream& s) {
  if (!s.InputFirstLine(m_strTag.c_str())) return false;
  // Tested before m_nFormatRead is set, so that member never takes the version of a file refused
  // as too new.
  if (IsLaterFormat(s.m_nFormatMajor, s.m_nFormatMinor)) return false;
  m_nFormatRead = s.m_nFormatMajor;
  switch (s.m_nFormatMajor) {
    case 3: return TextInputRel3(s);
    case 4: return TextInputRel4(s);
    case 5: return TextInputRel5(s);
    case 6: return TextInputRel6(s);
    // A new major release needs its own case here; raising the newest version alone still ends in
    // this refusal.
    default: return false;
  }
}

bool CQVData::TextOutputUserData(CDataStream& s) {
  // An empty list writes no section at all, which TextInputUserData accepts as valid.
  if (m_userStrings.empty()) return true;
  s.OutputTag("[USERDATA]");
  s.OutputInt("NoOfStrings", "%d", static_cast<int32_t>(m_userStrings.size()));
  for (const auto& str : m_userStrings) s.OutputKey("String", str);
  s.OutputTag("[ENDUSERDATA]");
  return true;
}

bool CQVData::TextInputUserData(CDataStream& s) {
  if (!s.IsNextKey("[USERDATA]")) return true;
  m_userStrings.clear();
  int32_t count = 0;
  if (!s.InputTag("[USERDATA]") || !s.ReadInt("NoOfStrings", count, qvfile::FieldKind::count)) return false;
  // Strings are added as their lines are read, so a huge count fails at the file's end
  // rather than sizing anything.
  for (int32_t i = 0; i < count; ++i) {
    std::string str;
    if (!s.InputString("String", str)) return false;
    m_userStrings.push_back(str);
  }
  return s.InputTag("[ENDUSERDATA]");
}

bool CQVData::ValidateInput() { return true; }

// The project name is required but its path is optional. An absent path stays empty, which
// SerializeText and CheckOwningProject both test for.
bool CQVData::InputProjectKeys(CDataStream& s) {
  if (!s.InputString("Project", m_strProjectName)) return false;
  if (s.IsNextKey("ProjectFile")) {
    std::string path;
    s.InputString("ProjectFile", path);
    SetProjectPathName(path);
  }
  return true;
}

// Settles which project the document belongs to, trying the cheap matches first and asking the
// user last. False comes only from the user's side: declining a blank name, cancelling, or
// choosing no readable project file.
bool CQVData::CheckOwningProject(const std::string& recordedProjectPath) {
  if (!m_pProject) return true;
  const qv::GlobalVars& g = GetGlobalVars();
  if (m_strProjectName.empty()) {
    if (!g.CheckProjectBlank) return true;
    auto a = plat::MessageBox(m_strPathName +
                                  "\nhas a blank project name which should not normally happen.\n\n"
                                  "Do you wish to continue regardless?",
                              {}, plat::Buttons::YesNo, plat::Icon::Question);
    return a == plat::IdYes;
  }
  // In capitals for the exact comparisons below, so "Sample" in a document matches a project named
  // "SAMPLE".
  for (char& c : m_strProjectName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string openPath = m_pProject->GetProjectPathName();
  const std::string openName = m_pProject->GetProjectName();
  // Must precede MakeProjectFilePath, which resolves a relative document path against this folder.
  // It also ties the document to the open project for the early returns that follow.
  SetProjectPathName(openPath);

  const std::string docFolder = plat::FolderPart(MakeProjectFilePath(m_strPathName));
  // Documents in this folder are accepted whatever project they name, and they keep that name.
  if (!g.AllowProjectPath.empty() && SamePathNoCase(docFolder, g.AllowProjectPath))
    return true;
  if (m_strProjectName == openName) return true;

  if (!recordedProjectPath.empty()) {
    // Same project file but another name: the document takes the open project's present name.
    if (SamePathNoCase(recordedProjectPath, openPath)) {
      m_strProjectName = openName;
      return true;
    }
    CQVProjectFind find;
    std::string title, name, abbreviation;
    if (find.ReadProjectInfo(recordedProjectPath, title, name, abbreviation)) {
      SetProjectPathName(recordedProjectPath);
      // The project file's own name wins over the one stored in the document.
      if (name != m_strProjectName) m_strProjectName = name;
      return true;
    }
  }
  {
    CQVProjectFind find;
    // The climb from the document's folder comes first, since the fallback walks the entire data
    // folder. Both match by name, so the name needs no update.
    std::string found = find.FindProjectInParentFolders(m_strPathName, m_strProjectName);
    if (found.empty()) found = find.FindProjectPath(m_strProjectName);
    if (!found.empty()) {
      SetProjectPathName(found);
      return true;
    }
  }
  SetProjectPathName(openPath);
  // With searching off, the document is accepted under the open project's path but keeps its own
  // project name.
  if (!m_bProjectSearch) return true;

  auto answer = plat::MessageBox(
      m_strPathName +
          "\nis from a different project and the associated project file was not found.\n\n"
          "This can be ignored or you can search for the associated project file.\n\n"
          "Click Yes to search for and specify the associated project file.\n"
          "Click No to continue regardless.\n"
          "Click Cancel to abort opening the file.",
      {}, plat::Buttons::YesNoCancel, plat::Icon::Question);
  if (answer == plat::IdNo) return true;
  // Any answer other than Yes or No, such as Cancel, aborts the opening.
  if (answer != plat::IdYes) return false;

  const std::string dataFolder = ReadUserSetting("PathData");
  // Changes the folder of the whole process, which initialFolder then picks up. Without a data
  // folder setting the dialog starts in the current folder.
  if (!dataFolder.empty()) plat::SetCurrentFolder(dataFolder);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.filter = "Project data (*.QVP)|*.QVP||";
  request.defaultExtension = "QVP";
  request.initialFolder = plat::CurrentFolder();
  std::optional<std::string> chosen = plat::ChooseFile(request);
  // Stays false when the dialog is cancelled or the chosen file cannot be read as a project, and
  // SerializeText then abandons the document.
  bool accept = false;
  if (chosen) {
    if (SamePathNoCase(*chosen, openPath)) {
      m_strProjectName = openName;
      accept = true;
    } else {
      CQVProjectFind find;
      std::string title, name, abbreviation;
      if (find.ReadProjectInfo(*chosen, title, name, abbreviation)) {
        SetProjectPathName(*chosen);
        // The chosen project need not carry the name the document asked for; the document takes
        // over the name found.
        if (name != m_strProjectName) m_strProjectName = name;
        accept = true;
      }
    }
  }
  // Done for every outcome of the dialog, and it goes to the open project's folder, not to the one
  // current before.
  if (!m_pProject->GetFolder().empty()) plat::SetCurrentFolder(m_pProject->GetFolder());
  return accept;
}
