/*
 * Owns the objects of a layout record and moves them to and from the [OBJECTLIST] block. Writing
 * hands the stream to each object in turn; reading looks at the next tag, has MakeObjectForTag
 * build the matching kind and lets that object read its own section. Copies go through Clone, so
 * two lists do not share objects.
 */
#include "datadocs/layout/qvobjectlist.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/layout/qvwindow.h"
#include "foundation/files/datastream.h"

#include <strings.h>

namespace {
bool SameNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }
}  // namespace

std::unique_ptr<CQVObject> MakeObjectForTag(const std::string& tag) {
  // A new kind must be added here and to the tag list in TextInput, or its sections end the
  // reading.
  if (SameNoCase(tag, CQVWindow::kTag)) return std::make_unique<CQVWindow>();
  if (SameNoCase(tag, CQVNoiseReceiver::kTag)) return std::make_unique<CQVNoiseReceiver>();
  if (SameNoCase(tag, CQVTextBox::kTag)) return std::make_unique<CQVTextBox>();
  return nullptr;
}

CQVObjectList::~CQVObjectList() { RemoveAll(); }

CQVObject* CQVObjectList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_objects[static_cast<size_t>(index)].get();
}

void CQVObjectList::Add(std::unique_ptr<CQVObject> object) {
  if (object) m_objects.push_back(std::move(object));
}

void CQVObjectList::RemoveAll() {
  for (auto& o : m_objects) o->Reset();
  m_objects.clear();
  m_nObjectListID = 0;
}

void CQVObjectList::RemoveByTag(const std::string& tag) {
  if (tag.empty()) return;
  for (auto it = m_objects.begin(); it != m_objects.end();) {
    if ((*it)->HasTag(tag)) {
      (*it)->Reset();
      it = m_objects.erase(it);
    } else {
      ++it;
    }
  }
}

void CQVObjectList::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_objects[static_cast<size_t>(index)]->Reset();
  m_objects.erase(m_objects.begin() + index);
}

int CQVObjectList::CountWindows() const {
  int n = 0;
  for (const auto& o : m_objects)
    if (o->HasTag(CQVWindow::kTag)) ++n;
  return n;
}

int CQVObjectList::CopyFrom(const CQVObjectList* other) {
  if (!other) return 0;
  m_nObjectListID = other->m_nObjectListID;
  // The empty tag takes every known kind, and false for keep drops the own objects first.
  return AppendCopies(other, std::string(), false);
}

int CQVObjectList::AppendCopies(const CQVObjectList* other, const std::string& tag, bool keep) {
  if (!keep) {
    for (auto& o : m_objects) o->Reset();
    m_objects.clear();
  }
  // A list is not appended to itself: push_back would invalidate the iterators of the loop below.
  if (!other || other == this) return 0;
  int n = 0;
  for (const auto& o : other->m_objects) {
    if (!tag.empty() && !o->HasTag(tag)) continue;
    // Only the known kinds are copied.
    if (!MakeObjectForTag(o->GetTag())) continue;
    m_objects.push_back(o->Clone());
    ++n;
  }
  return n;
}

bool CQVObjectList::TextOutput(CDataStream& s) {
  s.OutputTag("[OBJECTLIST]");
  s.OutputInt("ObjectListID", "%ld", m_nObjectListID);
  s.OutputInt("NoOfObjects", "%ld", GetCount());
  // Objects choose their direction from the stream, so this needs a storing stream, as TextInput
  // needs a loading one.
  for (auto& o : m_objects) o->SerializeText(s);
  if (s.m_nFormatMajor > 3) s.OutputTag("[ENDOBJECTLIST]");
  return true;
}

bool CQVObjectList::TextInput(CDataStream& s) {
  RemoveAll();
  m_dropped.clear();
  int32_t count = 0;
  if (!s.InputTag("[OBJECTLIST]") || !s.ReadInt("ObjectListID", m_nObjectListID, qvfile::FieldKind::code) ||
      !s.ReadInt("NoOfObjects", count, qvfile::FieldKind::count))
    return false;
  const bool format4 = s.m_nFormatMajor > 3;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<CQVObject> object;
    for (const char* tag : {CQVWindow::kTag, CQVNoiseReceiver::kTag, CQVTextBox::kTag}) {
      // The tag is only looked at here; the object's own TextInput consumes it.
      if (s.IsNextKey(tag)) {
        object = MakeObjectForTag(tag);
        break;
      }
    }
    if (!object) {
      // An unknown kind (a newer file) ends the objects without a word.
      if (format4) s.SkipToNextTag();
      break;
    }
    if (object->SerializeText(s)) {
      m_objects.push_back(std::move(object));
    } else {
      // The place counts from 1: a failed second object of three, a window, gives "[WINDOW] 2 of
      // 3".
      m_dropped.push_back(qvdd::Fmt("%s %d of %d", object->GetTag().c_str(), i + 1, count));
      object->Reset();
      if (s.IsEndOfData()) break;
    }
  }
  // The end tag is taken when present but not demanded, so a block without it still succeeds.
  if (format4 && s.IsNextKey("[ENDOBJECTLIST]")) s.InputTag("[ENDOBJECTLIST]");
  return true;
}
