/*
 * Keeps map paths and their archive names in two parallel lists, together with the display
 * settings. Paths enter through AddMap, which appends to both lists at once, so entry i of one
 * belongs to entry i of the other. AddMaps sends a batch through AddMap and decides what a refusal
 * does to the rest.
 */
#include "foundation/images/maplist.h"

#include "platform/paths.h"

#include <cctype>

namespace qvma {

std::string GetMapArchiveName(const std::string& mapPath) {
  // The last four characters are compared in upper case, so ".gth" and ".GTH" both count; "TERA"
  // is tested without its dot because ".tera" has five characters.
  std::string tail = mapPath.size() >= 4 ? mapPath.substr(mapPath.size() - 4) : mapPath;
  for (auto& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* letters = (tail == ".GTH" || tail == "TERA") ? "tera" : "mapa";
  const size_t sep = plat::LastSeparator(mapPath);
  const size_t dot = mapPath.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
    return mapPath + letters;  // no dot in the file name
  // The dot stays in the prefix: "maps/hills.gth" gives "maps/hills.tera".
  return mapPath.substr(0, dot + 1) + letters;
}

MapList::MapList() = default;

MapList::MapList(const std::string& name, int32_t displayed, int32_t displayMode, int32_t scale,
                 int32_t maximumScale)
    : m_name(name),
      m_displayed(displayed),
      m_displayMode(displayMode),
      m_scale(scale),
      m_maximumScale(maximumScale) {}

MapList::MapList(const MapList& o)
    : smrt::Referenced(o),
      m_name(o.m_name),
      m_displayed(o.m_displayed),
      m_displayMode(o.m_displayMode),
      m_scale(o.m_scale),
      m_maximumScale(o.m_maximumScale),
      m_state(o.m_state),
      m_files(o.m_files),
      m_archiveFiles(o.m_archiveFiles) {}

// The base assignment is not called, since the count belongs to the object and not to its value;
// m_error also stays as it was.
MapList& MapList::operator=(const MapList& o) {
  if (this == &o) return *this;
  m_name = o.m_name;
  m_displayed = o.m_displayed;
  m_displayMode = o.m_displayMode;
  m_scale = o.m_scale;
  m_maximumScale = o.m_maximumScale;
  m_state = o.m_state;
  m_files = o.m_files;
  m_archiveFiles = o.m_archiveFiles;
  return *this;
}

void MapList::DeleteContents() {
  m_error.SetError(0, nullptr, nullptr);
  m_files.clear();
  m_archiveFiles.clear();
  m_name.clear();
  m_displayed = 1;
  m_displayMode = 1;
  m_scale = 0;
  m_maximumScale = 0;
  m_state = 0;
}

void MapList::SetState(int32_t value) { m_state = value; }

bool MapList::AddMap(const std::string& path) {
  static const char* kWhere = "MapList::AddMap()";
  if (path.empty()) {
    m_error.SetError(10021, "", kWhere);
    return false;
  }
  if (!plat::PathExists(path)) {
    m_error.SetError(10002, path.c_str(), kWhere);
    return false;
  }
  m_files.push_back(path);
  m_archiveFiles.push_back(GetMapArchiveName(path));
  return true;
}

bool MapList::AddMaps(const std::vector<std::string>& paths, bool keep) {
  if (!keep) {
    m_files.clear();
    m_archiveFiles.clear();
  }
  for (const auto& p : paths) {
    if (AddMap(p)) continue;
    // AddMap has already reported the refusal to m_error; only the lists are emptied, while the
    // name and settings remain.
    if (!keep) {
      m_files.clear();
      m_archiveFiles.clear();
      return false;
    }
  }
  return true;
}

}  // namespace qvma
