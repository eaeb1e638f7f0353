/*
 * Loads, saves and checks a keyed text list of tree image files, with both directions going
 * through SerializeText, which branches on whether the stream is storing. A load clears the
 * object, parses the header and entries, then checks that each image exists under the TreeData
 * folder. LoadFailed tells whether the text itself was readable, while the return value also
 * covers that check, so a list with missing images returns false but keeps its entries.
 */
#include "scene3d/data/treegroup.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/paths.h"
#include "scene3d/data/keyedfile.h"

namespace {

constexpr const char* kTreeGroupTag = "[TREEGROUPDATA]";

std::string TreeFolder() { return GetGlobalVars().GetFolder("TreeData"); }

}  // namespace

TreeGroup::TreeGroup() { Reset(); }

TreeGroup::~TreeGroup() { Reset(); }

void TreeGroup::Reset() {
  Header.Clear();
  Path.clear();
  Files.clear();
  Modified = false;
  LoadFailed = true;
  Release = 5;
}

void TreeGroup::SetPath(const std::string& path) {
  Path = path;
  FileName = GetFileNamePart(path);
  LoadFailed = false;
  // The copy is needed because Clear empties the fields that are then put back.
  const CDataHeader kept = Header;
  Header.Clear();
  Header.Title = kept.Title;
  Header.Author = kept.Author;
  Header.Comment = kept.Comment;
}

std::string TreeGroup::GetTreeFile(int n) const {
  // An index outside the list, such as -1, or 3 with three entries, gives an empty string, which
  // the two path getters below pass on.
  return n >= 0 && static_cast<size_t>(n) < Files.size() ? Files[static_cast<size_t>(n)] : "";
}

std::string TreeGroup::GetTreeFilePath(int n) const {
  const std::string f = GetTreeFile(n);
  // An empty name stays empty, so a bad index does not turn into the path of the TreeData folder
  // itself.
  return f.empty() ? f : MakeFullPath(TreeFolder(), f);
}

std::string TreeGroup::GetRelativeTreeFile(int n) const {
  const std::string f = GetTreeFile(n);
  return f.empty() ? f : MakeRelativePath(TreeFolder(), f);
}

int TreeGroup::MakeTreeFilesRelative() {
  // Entries are rewritten in place, and the result is the length of the list, not the number of
  // names that changed.
  for (size_t i = 0; i < Files.size(); ++i) Files[i] = GetRelativeTreeFile(static_cast<int>(i));
  return static_cast<int>(Files.size());
}

bool TreeGroup::OnOpenDocument(const std::string& path) {
  // TextInput appends to Files, so without this a second open would add to the entries of the
  // first.
  Reset();
  const auto named = [&] {
    Path = path;
    FileName = GetFileNamePart(path);
  };
  return qv3d::ReadKeyedFile(path, "TreeGroup::OnOpenDocument()", named,
                            [this](CDataStream& ds) { return SerializeText(ds); });
}

bool TreeGroup::OnSaveDocument(const std::string& path) {
  // A refused overwrite returns here, before the file is written or Path and FileName take the new
  // name.
  if (!Header.ConfirmOverwrite(path)) return false;
  const auto named = [&] {
    Path = path;
    FileName = GetFileNamePart(path);
  };
  return qv3d::WriteKeyedFile(path, "TreeGroup::OnSaveDocument()", named,
                             [this](CDataStream& ds) { return SerializeText(ds); });
}

bool TreeGroup::SerializeText(CDataStream& ds) {
  // Releases 4 and 5 both save as format 4.0; with another release nothing is written and the save
  // fails.
  if (ds.IsStoring()) return (Release == 4 || Release == 5) && TextOutput(ds);
  if (ds.InputFirstLine(kTreeGroupTag) && qv3d::FormatIn(ds, 4, 0, 0) && TextInput(ds) &&
      !ds.IsValueRefused()) {
    LoadFailed = false;
    // A failed check has recorded what is missing; the entries stay for the manager.
    return CheckData();
  }
  // The error text takes Path, so it has to be recorded before Reset clears it.
  qv3d::SetReadError(ds, 4, 0, "This is not a TreeGroup file or it has been corrupted.",
                     "\n\nFailure caused by line:\n", Path);
  Reset();
  return false;
}

bool TreeGroup::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine(kTreeGroupTag, 4, 0);
  Header.Output(ds);
  ds.OutputTag("[TREES]");
  // TextInput reads exactly this many File lines before it expects the end tag, so the count and
  // the lines must agree.
  ds.OutputInt("NoOfFiles", "%d", static_cast<int32_t>(Files.size()));
  for (const std::string& f : Files) ds.OutputString("File", f.c_str());
  ds.OutputTag("[ENDTREES]");
  ds.OutputTag("[ENDTREEGROUPDATA]");
  Modified = false;
  return true;
}

bool TreeGroup::TextInput(CDataStream& ds) {
  // The header fields are accepted with or without their own tag line.
  if (!(ds.IsNextKey("[HEADER]") ? Header.Input(ds) : Header.InputFields(ds))) return false;
  for (;;) {
    if (ds.IsNextKey("[ENDTREEGROUPDATA]")) {
      ds.InputTag("[ENDTREEGROUPDATA]");
      break;
    }
    if (ds.IsNextKey("[TREES]")) {
      int64_t n = 0;
      if (!ds.InputTag("[TREES]") || !qv3d::ReadCount(ds, "NoOfFiles", n)) return false;
      for (int64_t i = 0; i < n; ++i) {
        std::string f;
        if (!ds.InputString("File", f)) return false;
        Files.push_back(f);
      }
      if (!ds.InputTag("[ENDTREES]")) return false;
      continue;
    }
    // Blocks other than the trees are skipped. Data that ends without the closing tag also ends
    // the loop and still counts as read.
    if (!ds.SkipToNextTag()) break;
  }
  Modified = false;
  return true;
}

bool TreeGroup::CheckData() {
  if (Files.empty()) {
    GetErrorList().SetError(15025, Path.c_str(), "TreeGroup::CheckData()");
    return false;
  }
  // The missing paths are gathered first, so that one error lists them all.
  std::string missing;
  for (size_t i = 0; i < Files.size(); ++i) {
    const std::string p = GetTreeFilePath(static_cast<int>(i));
    if (!plat::PathExists(p)) missing += p + "\n";
  }
  if (missing.empty()) return true;
  missing += "\nSpecified in tree group file : \n" + Path;
  GetErrorList().SetError(10002, missing.c_str(), "TreeGroup::CheckData()");
  return false;
}
