/*
 * Reads and writes object files as tagged text and keeps their contents as groups of scene nodes.
 * Opening resets the document, reads the header and the tagged sections, builds the nodes through
 * ReadGroup and then checks that the tree images and tree groups they name can be found. Saving
 * writes the same keys in the order the reader expects. The path must be set before either pass,
 * because the groups record it relative to the project folder. Nodes are shared by reference, so a
 * group here may hold children that belong to other groups too.
 */
#include "scene3d/data/qvobjectdata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/paths.h"
#include "scene3d/data/keyedfile.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/treegroup.h"

namespace {

constexpr const char* kObjectTag = "[QUORVANEOBJECTDATA]";

}  // namespace

int32_t CommonChildType(const qv::Group& group) {
  int32_t type = 0;
  for (size_t i = 0; i < group.GetNumChildren(); ++i) {
    const int32_t t = group.GetChild(i)->Type();
    if (i == 0) type = t;
    else if (t != type) return qv::kMixedType;
  }
  return type;
}

QVObjectData::QVObjectData() { RemoveAll(); }

// Groups that others still hold keep their children.
QVObjectData::~QVObjectData() = default;

void QVObjectData::Reset() {
  Header.Clear();
  Path.clear();
  Project.clear();
  Modified = false;
  // The document counts as failed until OnOpenDocument has read and checked the whole text.
  LoadFailed = true;
  SingleGroup = SingleType = true;
  Type = 0;
  Release = 5;
  RemoveAll();
}

// The children are taken out before the groups are let go, so a group that is also held elsewhere
// is emptied as well. The destructor does not do this.
void QVObjectData::RemoveAll() {
  for (auto& g : Groups)
    if (g->GetNumChildren()) g->RemoveChildren(0, g->GetNumChildren());
  Groups.clear();
}

void QVObjectData::SetPath(const std::string& path) {
  Path = path;
  FileName = GetFileNamePart(path);
}

bool QVObjectData::AddGroup(const qv::Group* group) {
  if (!group) return false;
  smrt::ref_ptr<qv::Group> copy(new qv::Group(*group));
  // A file group of the run carries its object document as user data; a copy that kept it would
  // refer to the document of the source group.
  copy->m_userData = nullptr;
  Groups.push_back(copy);
  return true;
}

bool QVObjectData::AddNodes(const qv::Group* group) {
  if (!group) return false;
  if (Groups.empty()) Groups.emplace_back(new qv::Group);
  qv::Group& first = *Groups.front();
  for (size_t i = 0; i < group->GetNumChildren(); ++i) {
    qv::Node* child = group->GetChild(i);
    if (!child) continue;
    // Taken before AddChild, as the count cannot be 0 afterwards. The first child gives the group
    // its type and name; forest, forest, hedge ends as mixed, and it stays mixed whatever follows.
    const bool wasEmpty = first.GetNumChildren() == 0;
    first.AddChild(child);
    if (wasEmpty) {
      first.Type() = child->Type();
      first.Name() = child->Name();
    } else if (child->Type() != first.Type()) {
      first.Type() = qv::kMixedType;
      first.Name() = "Mixed";
    }
  }
  return true;
}

void QVObjectData::SetFirstGroupTitle(const std::string& title) {
  if (!Groups.empty()) Groups.front()->SetTitle(title);
}

std::string QVObjectData::RelativePath() const {
  return MakeRelativePath(GetGlobalVars().GetFolder("Project"), Path);
}

bool QVObjectData::OnOpenDocument(const std::string& path) {
  Reset();
  qvio::StdioFile file;
  if (!qv3d::OpenToRead(file, path, "QVObjectData::OnOpenDocument()")) return false;
  // The path is needed during the read, for the relative file name of the groups and for the error
  // message. A failed read clears it again through Reset.
  SetPath(path);
  CDataStream ds(file, CDataStream::load);
  const bool ok = SerializeText(ds);
  LoadFailed = !ok;
  return ok;
}

bool QVObjectData::OnSaveDocument(const std::string& path) {
  // The question comes before the file is opened for writing, so a refusal leaves the document's
  // own path unchanged.
  if (!Header.ConfirmOverwrite(path)) return false;
  qvio::StdioFile file;
  if (!qv3d::OpenToSave(file, path, "QVObjectData::OnSaveDocument()")) return false;
  SetPath(path);
  CDataStream ds(file, CDataStream::store);
  const bool ok = SerializeText(ds);
  // CloseSaved stands first so that it runs even when the text could not be written; with ok
  // first, a failure would skip it.
  return qv3d::CloseSaved(file, path, "QVObjectData::OnSaveDocument()") && ok;
}

bool QVObjectData::SerializeText(CDataStream& ds) {
  // Release 4 and 5 write the same text; with another value nothing is written and the save
  // reports failure.
  if (ds.IsStoring()) return (Release == 4 || Release == 5) && TextOutput(ds);
  // Refused values are asked for last, when the whole text has been read.
  if (ds.InputFirstLine(kObjectTag) && qv3d::FormatIn(ds, 4, 0, 2) && TextInput(ds) &&
      !ds.IsValueRefused()) {
    if (CheckData()) return true;
    // The check has recorded what is missing.
  } else {
    qv3d::SetReadError(ds, 4, 2, "This is not a Quorvane object file or it has been corrupted.",
                       "\nFailure caused by line:\n", Path);
  }
  Reset();
  return false;
}

bool QVObjectData::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine(kObjectTag, 4, 2);
  Header.Output(ds);
  ds.OutputTag("[GENERAL]");
  ds.OutputString("Project", Project.c_str());
  qv3d::OutputFlag(ds, "SingleGroup", SingleGroup);
  qv3d::OutputFlag(ds, "SingleType", SingleType);
  // The type written comes from the first group, not from the Type field; a document without
  // groups writes 0.
  const int32_t type = !SingleType ? qv::kMixedType : Groups.empty() ? 0 : Groups.front()->Type();
  ds.OutputInt("Type", "%d", type);
  ds.OutputTag("[ENDGENERAL]");
  const std::string relative = RelativePath();
  for (auto& g : Groups) {
    g->SetFile(relative);
    g->SetTitle(Header.Title);
    ds.OutputTag("[GROUP]");
    qv::OutputNodeKeys(ds, *g);
    // The count must come before the nodes, because ReadGroup loops by it.
    ds.OutputInt("NoOfChildren", "%d", static_cast<int32_t>(g->GetNumChildren()));
    for (size_t i = 0; i < g->GetNumChildren(); ++i) {
      const qv::Node& child = *g->GetChild(i);
      ds.OutputTag("[NODE]");
      qv::OutputNodeKeys(ds, child);
      qv::WriteObjectKeys(ds, child);
      ds.OutputTag("[ENDNODE]");
    }
    ds.OutputTag("[ENDGROUP]");
    g->Modified() = false;
  }
  ds.OutputTag("[ENDQUORVANEOBJECTDATA]");
  Modified = false;
  return true;
}

// The group joins the document after its end tag has been read, so a partly read group is never
// added.
bool QVObjectData::ReadGroup(CDataStream& ds) {
  smrt::ref_ptr<qv::Group> group(new qv::Group);
  if (!ds.InputTag("[GROUP]") || !qv::InputNodeKeys(ds, *group, true)) return false;
  group->SetFile(RelativePath());
  group->SetTitle(Header.Title);
  uint32_t n = 0;
  if (!ds.ReadULong("NoOfChildren", n, qvfile::FieldKind::count)) return false;
  for (uint32_t i = 0; i < n; ++i) {
    // These three keys are read ahead of the rest because the type decides which class to create;
    // their values are then passed on to InputNodeKeys.
    int32_t base = 0, geomType = 0, type = 0;
    if (!(ds.InputTag("[NODE]") && ds.ReadInt("Base", base, qvfile::FieldKind::code) && ds.ReadInt("GeomType", geomType, qvfile::FieldKind::code) &&
          ds.ReadInt("Type", type, qvfile::FieldKind::code)))
      return false;
    if (type < 1000) type = qv::UpgradeTypeCode(type);
    smrt::ref_ptr<qv::Node> node(qv::CreateObject(type));
    if (node) {
      if (!qv::InputNodeKeys(ds, *node, false, base, geomType, type) ||
          !qv::ReadObjectKeys(ds, *node))
        return false;
      node->Modified() = false;
      group->AddChild(node.get());
    }
    if (!ds.InputTag("[ENDNODE]")) return false;
  }
  // The type found among the children replaces the one read for the group. The first group also
  // sets the document's type, and a later group that differs makes it mixed.
  group->Type() = CommonChildType(*group);
  if (Groups.empty()) Type = group->Type();
  else if (group->Type() != Type) Type = qv::kMixedType;
  if (!ds.InputTag("[ENDGROUP]")) return false;
  group->Modified() = false;
  Groups.push_back(group);
  return true;
}

// The sections may come in any order and unknown tags are passed over. Text that runs out of tags
// before the closing one still counts as read.
bool QVObjectData::TextInput(CDataStream& ds) {
  if (!(ds.IsNextKey("[HEADER]") ? Header.Input(ds) : Header.InputFields(ds))) return false;
  for (;;) {
    if (ds.IsNextKey("[ENDQUORVANEOBJECTDATA]")) {
      ds.InputTag("[ENDQUORVANEOBJECTDATA]");
      break;
    }
    if (ds.IsNextKey("[GENERAL]")) {
      int32_t single = 0, singleType = 0, type = 0;
      if (!(ds.InputTag("[GENERAL]") && ds.InputString("Project", Project) &&
            ds.ReadInt("SingleGroup", single, qvfile::FieldKind::code) && ds.ReadInt("SingleType", singleType, qvfile::FieldKind::code) &&
            ds.ReadInt("Type", type, qvfile::FieldKind::code) && ds.InputTag("[ENDGENERAL]")))
        return false;
      SingleGroup = single != 0;
      SingleType = singleType != 0;
      // Codes below 1000 are in the older form, with the hundreds as the class: 203 becomes 3 + 2
      // * 1000 = 2003.
      Type = type < 1000 ? type % 100 + type / 100 * 1000 : type;
      continue;
    }
    if (ds.IsNextKey("[GROUP]")) {
      if (!ReadGroup(ds)) return false;
      continue;
    }
    if (!ds.SkipToNextTag()) break;
  }
  Modified = false;
  return true;
}

// Stops at the first thing missing and leaves its error in the list, which is why SerializeText
// adds none of its own after a failed check.
bool QVObjectData::CheckData() {
  const std::string trees = GetGlobalVars().GetFolder("TreeData");
  for (const auto& g : Groups) {
    for (size_t i = 0; i < g->GetNumChildren(); ++i) {
      const qv::Node* n = g->GetChild(i);
      if (n->Type() == qv::kTreeType) {
        const char* place = "QVObjectData::CheckData()-Tree";
        if (n->File().empty()) {
          GetErrorList().SetError(10021, Path.c_str(), place);
          return false;
        }
        const std::string image = MakeFullPath(trees, n->File());
        if (!plat::PathExists(image)) {
          GetErrorList().SetError(10002, image.c_str(), place);
          return false;
        }
        continue;
      }
      int32_t treeList = 0;
      const char* place = nullptr;
      if (auto* f = dynamic_cast<const qv::Forest*>(n)) {
        treeList = f->Tree;
        place = "QVObjectData::CheckData()-Forest";
      } else if (auto* h = dynamic_cast<const qv::Hedge*>(n)) {
        treeList = h->Tree;
        place = "QVObjectData::CheckData()-Hedge";
      }
      // Just forests and hedges with a tree code of 100 or more name a tree group; other nodes
      // have no file to check here.
      if (!place || treeList < 100) continue;
      if (n->File().empty()) {
        GetErrorList().SetError(10021, Path.c_str(), place);
        return false;
      }
      TreeGroup group;
      // Opening the tree group is the check itself; the loaded group is dropped afterwards.
      if (!group.OnOpenDocument(MakeFullPath(trees, n->File()))) return false;
    }
  }
  return true;
}
