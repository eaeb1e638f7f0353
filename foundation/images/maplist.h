#pragma once
// A named list of background map files with their display settings: the unit in which a
// project keeps its single background map and its map groups. Each map has the path of
// its tiled archive beside it.
#include "foundation/errors/errorbase.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvma {

// The tiled archive of a map file: its extension replaced by "tera" for height grids and
// terrain archives (".GTH", "TERA"), by "mapa" otherwise. Only a dot in the file name
// counts, so a dot-less map in a folder "maps.old" keeps its own archive name.
std::string GetMapArchiveName(const std::string& mapPath);

class MapList : public smrt::Referenced {
 public:
  MapList();
  MapList(const std::string& name, int32_t displayed, int32_t displayMode, int32_t scale,
          int32_t maximumScale);
  // Copies name, settings, state and both lists, not the error.
  MapList(const MapList& other);
  MapList& operator=(const MapList& other);
  ~MapList() override = default;

  // Clears the error, both lists and the name and restores the defaults.
  virtual void DeleteContents();
  virtual void SetState(int32_t value);

  // Appends an existing map and its archive name. Empty path: 10021; missing file: 10002.
  bool AddMap(const std::string& path);
  // Without keep, empties the lists first, and the first refused file empties them again
  // and gives false. With keep, refused files are skipped.
  bool AddMaps(const std::vector<std::string>& paths, bool keep);

  std::vector<std::string> GetFiles() const { return m_files; }
  // The first map file, null when the list is empty.
  const char* GetFirstMap() const { return m_files.empty() ? nullptr : m_files.front().c_str(); }
  std::vector<std::string> GetArchiveFiles() const { return m_archiveFiles; }

  qv::ErrorBase m_error;
  std::string m_name;
  int32_t m_displayed = 1;
  int32_t m_displayMode = 1;
  int32_t m_scale = 0;
  int32_t m_maximumScale = 0;
  int32_t m_state = 0;
  std::vector<std::string> m_files;
  std::vector<std::string> m_archiveFiles;
};

}  // namespace qvma
