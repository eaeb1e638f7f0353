#pragma once
// An object file of the 3D program (*.qof forests, *.qot trees, *.qoh hedges, *.qom
// models; "[QUORVANEOBJECTDATA]"): groups of scene objects, created on reading by their
// type code, with a check that the images and tree groups they name exist.
#include "foundation/files/dataheader.h"
#include "foundation/referenced.h"
#include "mapdata/objects/group.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataStream;

class QVObjectData : public smrt::Referenced {
 public:
  QVObjectData();
  ~QVObjectData() override;
  // Errors go to the process-wide error list; the caller shows them. A failed read
  // leaves the document reset.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);

  // Header, path and project cleared, the groups released; the file name stays.
  void Reset();
  void RemoveAll();
  void SetPath(const std::string& path);
  // A copy of the group node (its children shared) without user data.
  bool AddGroup(const qv::Group* group);
  // The group's children appended to the first group, made when there is none.
  bool AddNodes(const qv::Group* group);
  void SetFirstGroupTitle(const std::string& title);

  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);
  bool CheckData();

  bool Modified = false;
  bool LoadFailed = true;
  int32_t Release = 5;
  std::string Path;
  std::string FileName;
  std::string Project;
  CDataHeader Header;
  bool SingleGroup = true;
  bool SingleType = true;
  int32_t Type = 0;
  std::vector<smrt::ref_ptr<qv::Group>> Groups;

 private:
  bool ReadGroup(CDataStream& ds);
  std::string RelativePath() const;
};

// The type common to a group's children: 0 without children, 9001 when two differ.
int32_t CommonChildType(const qv::Group& group);
