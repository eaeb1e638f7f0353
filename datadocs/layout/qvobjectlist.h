#pragma once
// The objects a layout record carries, in order, owned by the list, with the list's
// ObjectListID (format 3 files number the house window lists by it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datadocs/layout/qvobject.h"

class CDataStream;

class CQVObjectList {
public:
  CQVObjectList() = default;
  ~CQVObjectList();
  CQVObjectList(const CQVObjectList&) = delete;
  CQVObjectList& operator=(const CQVObjectList&) = delete;
  CQVObjectList(CQVObjectList&&) = default;
  CQVObjectList& operator=(CQVObjectList&&) = default;

  int GetCount() const { return static_cast<int>(m_objects.size()); }
  bool IsEmpty() const { return m_objects.empty(); }
  CQVObject* GetAt(int index) const;  // 0-based; null outside
  void Add(std::unique_ptr<CQVObject> object);

  // Resets and deletes every object; the ObjectListID becomes 0.
  void RemoveAll();
  // Removes the objects whose tag equals the given one (case ignored); an empty tag
  // removes nothing.
  void RemoveByTag(const std::string& tag);
  // Resets and deletes the object at a 0-based index; nothing outside.
  void RemoveAt(int index);
  int CountWindows() const;
  // Takes the other's ObjectListID and copies of all its objects; 0 for no other list.
  int CopyFrom(const CQVObjectList* other);
  // Appends copies of the other's objects with the tag (all for an empty tag), after
  // removing the own objects unless keep is set. Returns the number of copies.
  int AppendCopies(const CQVObjectList* other, const std::string& tag, bool keep);

  // The [OBJECTLIST] block; "[ENDOBJECTLIST]" only from format 4 on.
  bool TextOutput(CDataStream& stream);
  // Reads the block. An object whose read fails is dropped and reading goes on; the
  // dropped objects are listed in DroppedObjects() for the document to report. True once
  // the three head lines were read.
  bool TextInput(CDataStream& stream);
  const std::vector<std::string>& DroppedObjects() const { return m_dropped; }

  int32_t m_nObjectListID = 0;

private:
  std::vector<std::unique_ptr<CQVObject>> m_objects;
  std::vector<std::string> m_dropped;
};

// A new object of the kind the tag names ("[WINDOW]", "[NOISERECEIVER]", "[TEXTBOX]",
// case ignored); null for any other tag.
std::unique_ptr<CQVObject> MakeObjectForTag(const std::string& tag);
