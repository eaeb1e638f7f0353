/*
 * Keeps contour configurations in named folders and moves them to and from one keyed text file.
 * The file is a flat list in which each configuration carries its folder's name, and reading
 * rebuilds the folders from those names. A read runs from OpenDocument through SerializeText and
 * TextInput to ReadConfiguration and ReadSections, and adds to the folders already held; ReadFile
 * clears first to replace them. A read that fails in the text empties everything, which
 * ReadFileKeepPath guards against with copies. m_bAskOnDuplicate decides whether a configuration
 * met twice is put to the user.
 */
#include "terrain/levels/contourconfigdata.h"

#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/levels/keyedfile.h"

#include <algorithm>
#include <cstdio>

namespace {

void OutputReal(CDataStream& ds, const char* key, double value) {
  ds.OutputDouble(key, value, "%lf");
}

}  // namespace

CContourConfigData::CContourConfigData() { LocateConfigFile(); }

// Starts without looking for a file, so no message can appear and the path stays unset.
CContourConfigData::CContourConfigData(NoLocate) {}

CContourConfigData::~CContourConfigData() = default;

void CContourConfigData::Clear() {
  m_Header.Clear();
  m_strPathName.clear();
  m_strSecondPath.clear();
  m_bModified = 0;
  m_bEmpty = 1;
  // Asking is the normal state; ReadFileKeepPath has to set its own choice again after a read that
  // came through here.
  m_bAskOnDuplicate = 1;
  DrawMode = 0;
  m_Folders.clear();
}

std::string CContourConfigData::UserConfigPath() {
  return plat::JoinPath(GetGlobalVars().GetFolder("Data"), "Profile/Contours/Config.CCF");
}

std::string CContourConfigData::DefaultConfigPath() {
  return plat::JoinPath(GetGlobalVars().GetFolder("QVExe"), "ContDef.CCF");
}

// Both sides are normalised and put in upper case, so spellings that differ only in case count as
// the same file.
bool CContourConfigData::IsPath(const std::string& path) const {
  return qvterrain::Upper(plat::NormalisePath(path)) ==
         qvterrain::Upper(plat::NormalisePath(m_strPathName));
}

// Reads the user's file or, when there is none, the default file, which is then saved as the
// user's own. Returns false with everything cleared when neither can be read.
bool CContourConfigData::LocateConfigFile() {
  const std::string userPath = UserConfigPath();
  m_strPathName = userPath;
  std::string readPath = userPath;
  m_bModified = 0;  // the first-use flag while locating
  if (!plat::IsPlainFile(userPath)) {
    m_bModified = 1;
    // Parent before child, so that the second call finds its parent in place. A failure shows its
    // message but does not stop the default file from being read.
    CreateDataSubfolder("Profile");
    CreateDataSubfolder("Profile\\Contours");
    readPath = DefaultConfigPath();
    if (!plat::IsPlainFile(readPath)) {
      plat::MessageBox("Default contour configuration file is missing.");
      Clear();
      return false;
    }
  }
  // Copied now because ReadFile clears m_bModified, and with it the first-use mark.
  const bool firstUse = m_bModified != 0;
  if (!ReadFile(readPath)) {
    plat::MessageBox("Failure reading contour configuration file:\n\n" + readPath);
    Clear();
    return false;
  }
  if (firstUse) {
    // Saving also moves m_strPathName from the default file to the user's; the setting is written
    // only once that file exists.
    if (OnSaveDocument(userPath)) WriteUserSetting("PathContour", userPath.c_str());
    m_bModified = 0;
  }
  return true;
}

bool CContourConfigData::ReadFile(const std::string& path) {
  Clear();
  return OpenDocument(path);
}

// Merges a file into the folders held while the document keeps its own paths. After a good read
// the header and DrawMode are those of the file. After a failed read the folders are the clones,
// so folder and configuration pointers taken earlier may no longer be used.
bool CContourConfigData::ReadFileKeepPath(const std::string& path, bool askOnDuplicate) {
  // Set before the read, since ReadConfiguration consults it.
  m_bAskOnDuplicate = askOnDuplicate ? 1 : 0;
  // Kept so that a file that fails to read takes nothing away.
  std::vector<std::unique_ptr<CContourFolder>> kept;
  for (const auto& f : m_Folders) kept.push_back(f->Clone());
  const CDataHeader keptHeader = m_Header;
  const int32_t keptDrawMode = DrawMode, keptEmpty = m_bEmpty, keptModified = m_bModified;
  const std::string keptPath = m_strPathName, keptSecond = m_strSecondPath;
  bool ok = OpenDocument(path);
  if (!ok) {
    m_Folders = std::move(kept);
    m_Header = keptHeader;
    DrawMode = keptDrawMode;
    m_bEmpty = keptEmpty;
    m_bModified = keptModified;
  }
  // Set again because a failed read goes through Clear, which turns asking back on.
  m_bAskOnDuplicate = askOnDuplicate ? 1 : 0;
  m_strPathName = keptPath;
  m_strSecondPath = keptSecond;
  return ok;
}

// Does not clear first: configurations read are added to those present. When the file cannot be
// opened, the document stays as it was; when its text is bad, SerializeText empties it.
bool CContourConfigData::OpenDocument(const std::string& path) {
  qvio::StdioFile file;
  if (!qvterrain::OpenForReading(file, path, "CContourConfigData::OpenDocument()")) return false;
  m_strPathName = path;
  CDataStream ds(file, CDataStream::load);
  bool ok = SerializeText(ds);
  m_bEmpty = ok ? 0 : 1;
  return ok;
}

bool CContourConfigData::OnSaveDocument(const std::string& path) {
  if (path.empty()) {
    qvterrain::ShowNoFileName();
    return false;
  }
  if (!m_Header.ConfirmOverwrite(path)) return false;
  qvio::StdioFile file;
  if (!qvterrain::OpenForSaving(file, path, "CContourConfigData::OnSaveDocument()")) return false;
  m_strPathName = path;
  CDataStream ds(file, CDataStream::store);
  bool ok = SerializeText(ds);
  // CloseSaved comes first in the && so that the file is closed after a failed output too.
  // m_bModified drops only when both writing and closing succeeded.
  ok = qvterrain::CloseSaved(file, ds, path, "CContourConfigData::OnSaveDocument()") && ok;
  if (ok) m_bModified = 0;
  return ok;
}

bool CContourConfigData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return TextOutput(ds);
  if (TextInput(ds) && !ds.IsValueRefused()) return true;
  qvterrain::ShowReadFailure(ds, 5, 0,
                             "This is not a contour configuration file or it has been corrupted.");
  // Takes away the configurations held before the read as well, not just those from this file.
  Clear();
  return false;
}

bool CContourConfigData::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine("[CONTOURCONFIGURATION]", 5, 0);
  if (!m_Header.Output(ds)) return false;
  ds.OutputTag("[GENERAL]");
  qvterrain::OutputLong(ds, "DrawMode", DrawMode);
  ds.OutputTag("[ENDGENERAL]");
  // The folder name is repeated in each configuration, and a folder without configurations leaves
  // nothing in the file.
  for (const auto& folder : m_Folders) {
    for (const auto& c : folder->GetConfigs()) {
      ds.OutputTag("[CONFIGURATION]");
      ds.OutputKey("FolderName", folder->m_strName);
      ds.OutputKey("Description", c->m_strName);
      // The flags decide which sections are written; settings whose flag is not set are not saved.
      if (c->m_nFlags & CContourConfig::hasLines) {
        const auto& l = c->m_Lines;
        ds.OutputTag("[LINES]");
        qvterrain::OutputLong(ds, "Display", l.Display);
        qvterrain::OutputLong(ds, "Grid", l.Grid);
        qvterrain::OutputLong(ds, "Limit", l.Limit);
        qvterrain::OutputLong(ds, "All", l.All);
        qvterrain::OutputLong(ds, "Width", l.Width);
        qvterrain::OutputLong(ds, "Type", l.Type);
        qvterrain::OutputLong(ds, "Label", l.Label);
        qvterrain::OutputLong(ds, "LabelInterval", l.LabelInterval);
        qvterrain::OutputLong(ds, "LabelWidth", l.LabelWidth);
        qvterrain::OutputLong(ds, "LabelType", l.LabelType);
        char text[32];
        // The colour goes out as a decimal number: pure blue, 0x00FF0000, becomes 16711680.
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(l.Colour));
        ds.OutputKey("Colour", text);
        OutputReal(ds, "Interval", l.Interval);
        OutputReal(ds, "Minimum", l.Minimum);
        OutputReal(ds, "Maximum", l.Maximum);
        ds.OutputTag("[ENDLINES]");
      }
      if (c->m_nFlags & CContourConfig::hasShading) {
        const auto& s = c->m_Shading;
        ds.OutputTag("[SHADING]");
        ds.OutputKey("ColourScale", s.ColourScale);
        ds.OutputKey("Path", s.Path);
        qvterrain::OutputLong(ds, "Display", s.Display);
        qvterrain::OutputLong(ds, "Full", s.Full);
        qvterrain::OutputLong(ds, "AND", s.AND);
        qvterrain::OutputLong(ds, "Block", s.Block);
        qvterrain::OutputLong(ds, "Transparency", s.Transparency);
        qvterrain::OutputLong(ds, "Index1", s.Index1);
        qvterrain::OutputLong(ds, "Index2", s.Index2);
        qvterrain::OutputLong(ds, "IntervalType", s.IntervalType);
        OutputReal(ds, "Interval", s.Interval);
        OutputReal(ds, "Minimum", s.Minimum);
        OutputReal(ds, "Maximum", s.Maximum);
        ds.OutputTag("[ENDSHADING]");
      }
      // Relief has no values of its own, so the empty section alone carries the flag.
      if (c->m_nFlags & CContourConfig::hasRelief) {
        ds.OutputTag("[RELIEF]");
        ds.OutputTag("[ENDRELIEF]");
      }
      ds.OutputTag("[ENDCONFIGURATION]");
    }
  }
  ds.OutputTag("[ENDCONTOURCONFIGURATION]");
  return true;
}

bool CContourConfigData::TextInput(CDataStream& ds) {
  if (!ds.InputFirstLine("[CONTOURCONFIGURATION]")) return false;
  if (qvterrain::FormatTooNew(ds, 5, 0)) return false;
  bool header = ds.IsNextKey("[HEADER]") ? m_Header.Input(ds) : m_Header.InputFields(ds);
  if (!header || !ds.InputTag("[GENERAL]")) return false;
  // Stands for a file without the DrawMode key; Clear, by contrast, sets 0.
  DrawMode = 3;
  if (ds.IsNextKey("DrawMode") && !ds.ReadInt("DrawMode", DrawMode, qvfile::FieldKind::code)) return false;
  if (!ds.InputTag("[ENDGENERAL]")) return false;
  // Only configurations may stand between [ENDGENERAL] and the end tag. Another section here ends
  // the loop and fails the read at the end tag, unlike inside a configuration, where it is
  // skipped.
  while (ds.IsNextKey("[CONFIGURATION]")) {
    ds.InputTag("[CONFIGURATION]");
    if (!ReadConfiguration(ds)) return false;
  }
  if (!ds.InputTag("[ENDCONTOURCONFIGURATION]")) return false;
  m_bModified = 0;
  return true;
}

// Reads one configuration after its opening tag and files it by folder name and description. A new
// folder or configuration is held locally and joins the document only when its sections have been
// read to the end.
bool CContourConfigData::ReadConfiguration(CDataStream& ds) {
  std::string folderName, description;
  if (!ds.InputString("FolderName", folderName) || !ds.InputString("Description", description))
    return false;
  CContourFolder* folder = FindFolder(folderName);
  std::unique_ptr<CContourFolder> newFolder;
  if (!folder) {
    newFolder = std::make_unique<CContourFolder>(folderName);
    // The plain pointer stays good after newFolder is moved into m_Folders, as the move hands over
    // ownership and leaves the folder where it is.
    folder = newFolder.get();
  }
  CContourConfig* existing = folder->FindConfig(description);
  if (!existing) {
    auto config = std::make_unique<CContourConfig>(folder, description);
    if (!ReadSections(ds, *config)) return false;
    folder->Add(std::move(config));
  } else {
    bool overwrite = true;
    if (m_bAskOnDuplicate) {
      std::string q = "An identical configuration exists for\n" + description +
                      "\n\nOverwrite with the input configuration?";
      overwrite =
          plat::MessageBox(q, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
    }
    if (overwrite) {
      // Filled in place, so the configuration keeps its position in the folder and pointers to it
      // stay valid.
      if (!ReadSections(ds, *existing)) return false;
    } else {
      // A declined configuration must still be read, or the stream would stand in the middle of it
      // and the next one would not be found. The scratch copy takes the values and is thrown away.
      CContourConfig scratch(folder, description);
      if (!ReadSections(ds, scratch)) return false;
    }
  }
  if (newFolder) m_Folders.push_back(std::move(newFolder));
  return true;
}

// Sections may come in any order up to [ENDCONFIGURATION], but the keys inside one are read in the
// order TextOutput writes them. Each section found adds its flag: lines (1) and relief (4)
// together give 5. Running out of lines before the end tag is a failure.
bool CContourConfigData::ReadSections(CDataStream& ds, CContourConfig& config) {
  for (;;) {
    std::string tag;
    if (!ds.InputLine(tag)) return false;
    if (tag == "[ENDCONFIGURATION]") return true;
    if (tag == "[LINES]") {
      auto& l = config.m_Lines;
      config.m_nFlags |= CContourConfig::hasLines;
      if (!ds.ReadInt("Display", l.Display, qvfile::FieldKind::code) || !ds.ReadInt("Grid", l.Grid, qvfile::FieldKind::code) ||
          !ds.ReadInt("Limit", l.Limit, qvfile::FieldKind::code) || !ds.ReadInt("All", l.All, qvfile::FieldKind::code) ||
          !ds.ReadInt("Width", l.Width, qvfile::FieldKind::metres) || !ds.ReadInt("Type", l.Type, qvfile::FieldKind::code) ||
          !ds.ReadInt("Label", l.Label, qvfile::FieldKind::code) || !ds.ReadInt("LabelInterval", l.LabelInterval, qvfile::FieldKind::code) ||
          !ds.ReadInt("LabelWidth", l.LabelWidth, qvfile::FieldKind::pixels) || !ds.ReadInt("LabelType", l.LabelType, qvfile::FieldKind::code) ||
          !ds.ReadULong("Colour", l.Colour, qvfile::FieldKind::colour) || !ds.ReadDouble("Interval", l.Interval, qvfile::FieldKind::factor) ||
          !ds.ReadDouble("Minimum", l.Minimum, qvfile::FieldKind::factor) || !ds.ReadDouble("Maximum", l.Maximum, qvfile::FieldKind::factor) ||
          !ds.InputTag("[ENDLINES]"))
        return false;
    } else if (tag == "[SHADING]") {
      auto& s = config.m_Shading;
      config.m_nFlags |= CContourConfig::hasShading;
      if (!ds.InputString("ColourScale", s.ColourScale) || !ds.InputString("Path", s.Path) ||
          !ds.ReadInt("Display", s.Display, qvfile::FieldKind::code) || !ds.ReadInt("Full", s.Full, qvfile::FieldKind::code) ||
          !ds.ReadInt("AND", s.AND, qvfile::FieldKind::code) || !ds.ReadInt("Block", s.Block, qvfile::FieldKind::code) ||
          !ds.ReadInt("Transparency", s.Transparency, qvfile::FieldKind::percent) || !ds.ReadInt("Index1", s.Index1, qvfile::FieldKind::code) ||
          !ds.ReadInt("Index2", s.Index2, qvfile::FieldKind::code) || !ds.ReadInt("IntervalType", s.IntervalType, qvfile::FieldKind::code) ||
          !ds.ReadDouble("Interval", s.Interval, qvfile::FieldKind::factor) || !ds.ReadDouble("Minimum", s.Minimum, qvfile::FieldKind::factor) ||
          !ds.ReadDouble("Maximum", s.Maximum, qvfile::FieldKind::factor) || !ds.InputTag("[ENDSHADING]"))
        return false;
    } else if (tag == "[RELIEF]") {
      config.m_nFlags |= CContourConfig::hasRelief;
      if (!ds.InputTag("[ENDRELIEF]")) return false;
    } else if (!ds.SkipToNextTag()) {
      // Another section, passed over up to the next tag.
      return false;
    }
  }
}

// Names are compared whole and with case, so "Site" and "site" are two folders.
CContourFolder* CContourConfigData::FindFolder(const std::string& name) const {
  for (const auto& f : m_Folders)
    if (f->m_strName == name) return f.get();
  return nullptr;
}

CContourConfig* CContourConfigData::FindConfig(const std::string& description,
                                               const CContourFolder* folder) const {
  return folder ? folder->FindConfig(description) : nullptr;
}

// Does not look for an existing folder of that name. FindFolder would find the first of two alike,
// and saving and reading back would join them into one.
CContourFolder* CContourConfigData::AddFolder(const std::string& name) {
  m_Folders.push_back(std::make_unique<CContourFolder>(name));
  return m_Folders.back().get();
}

// Compares addresses, so a null or unknown pointer changes nothing. The configurations in the
// folder are destroyed with it.
void CContourConfigData::DeleteFolder(CContourFolder* folder) {
  auto it = std::find_if(m_Folders.begin(), m_Folders.end(),
                         [folder](const auto& f) { return f.get() == folder; });
  if (it != m_Folders.end()) m_Folders.erase(it);
}

// Succeeds when the folder is already there, so it can be called on each start. Without a data
// folder it creates nothing, shows the message and returns false.
bool CreateDataSubfolder(const std::string& relativeFolder) {
  std::string data = GetGlobalVars().GetFolder("Data");
  while (!data.empty() && plat::IsSeparator(data.back())) data.pop_back();
  // Trailing separators were stripped above so that exactly one is put between the two parts:
  // "data/" and "Profile" give "data/Profile".
  const std::string target = data + "/" + plat::NormalisePath(relativeFolder);
  if (!data.empty() && (plat::IsFolder(target) || plat::CreateFolder(target))) return true;
  plat::MessageBox("Could not create new folder\n" + target, {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
  return false;
}
