/*
 * Picks reading or writing from the stream's direction and supplies defaults that do nothing.
 */
#include "datadocs/layout/qvobject.h"

#include "foundation/files/datastream.h"

#include <strings.h>

bool CQVObject::SerializeText(CDataStream& stream) {
  return stream.IsLoading() ? TextInput(stream) : TextOutput(stream);
}

bool CQVObject::TextOutput(CDataStream&) { return true; }
bool CQVObject::TextInput(CDataStream&) { return true; }

bool CQVObject::HasTag(const std::string& tag) const {
  // The length check comes first and spares the comparison.
  return tag.size() == m_strTag.size() && strcasecmp(tag.c_str(), m_strTag.c_str()) == 0;
}
