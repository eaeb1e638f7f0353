#pragma once
// The zero-height grid that stands under background maps shown without a grid of their
// own: 100 m cells over the maps' extent rounded outward to whole 100 m. It lives in a
// private folder of its own (mode 0700 under the system's temporary folder), never beside
// the maps, which may be read-only or shared; the folder goes when the grid is removed.
#include <cstdint>
#include <string>

class CQvMeshScratchGrid {
 public:
  static constexpr const char* kFileName = "QVMESHTMP.GTH";
  static constexpr const char* kTitle = "QVMESHTMP.GTH scratch file - zero height";

  struct Extent {
    int32_t west = 0, south = 0, east = 0, north = 0;
    int32_t columns = 0, rows = 0;
  };
  // West and south rounded down, east and north up, to whole 100 m; points at 100 m.
  static Extent RoundedExtent(double west, double south, double east, double north);

  CQvMeshScratchGrid() = default;
  ~CQvMeshScratchGrid() { Remove(); }
  CQvMeshScratchGrid(const CQvMeshScratchGrid&) = delete;
  CQvMeshScratchGrid& operator=(const CQvMeshScratchGrid&) = delete;

  // Removes any earlier one, then writes a one-level 16-bit "GTH1" grid of zeros over
  // the extent (metres). False, with nothing left behind, when the folder or the grid
  // cannot be made (an empty extent included).
  bool Create(double west, double south, double east, double north);
  // Deletes the grid and its folder; nothing when there is none.
  void Remove();

  const std::string& Path() const { return m_strPath; }
  bool Exists() const { return !m_strPath.empty(); }

 private:
  std::string m_strFolder;
  std::string m_strPath;
};
