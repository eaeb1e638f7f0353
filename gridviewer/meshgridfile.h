#pragma once
// The grid viewer document's file rules, apart from its windows: which grid is open and
// what kind it is, the Save As paths and formats, and the two ways a height-modified
// grid reaches the disk. Every write goes to a new file that replaces the target only
// when complete, so a failure leaves the disk as it was.
#include <cstdint>
#include <string>

class CGridData;

// The file filter of the commands that take grid files of one kind (fill, new grid):
// entry 1 heights, entry 2 roughness.
inline constexpr const char* kGridKindFilter =
    "Height data (*.GTH)|*.GTH|Roughness data (*.GTR)|*.GTR||";

class CQvMeshGridFile {
 public:
  // Probes the grid (read mode, any type) and closes the probe. On success the path is
  // kept, the grid is open and not the scratch grid, and the roughness flag is set for a
  // "GTR1" or "FTR1" type code or a path ending in "GTR" or "FTR". Failures show "Could
  // not open file " and the path, or what is wrong with the file (GridRefusalText), and
  // leave nothing open.
  bool Open(const std::string& path);
  // Nothing open, no boundaries.
  void Close();

  // Roughness by type code, or by the path's last three characters (case kept).
  static bool IsRoughness(const std::string& typeCode, const std::string& path);
  // Save is offered for an open, modified grid with boundaries applied.
  bool CanSave(bool modified) const { return m_bOpen && modified && m_nBoundaries > 0; }
  // Save's checks before writing: false, with the message shown, for a grid without
  // boundaries or one that is neither GTH nor GTR.
  bool SaveAllowed() const;

  // Export format code of a Save As filter index (1 XYZ .. 5 E00); 0 for others.
  static int ExportFormat(int filterIndex);
  // The chosen path without a trailing dot and with the filter's extension in place of
  // its own (or added).
  static std::string ExportPath(const std::string& chosen, int filterIndex);
  // Upper-cased last three characters of a path.
  static std::string NativeExtension(const std::string& path);
  // The chosen path without a trailing dot, with "." ext added when it has no extension.
  static std::string NativePath(const std::string& chosen, const std::string& ext);
  // "GTH1" for 16-bit heights at a grid factor of at most 1, else "GTH2"; "GTR1",
  // "GTT1"; empty for other extensions.
  static std::string NativeTypeCode(const std::string& ext, int dataType, int32_t gridFactor);

  // Writes the rows (1 to ny, raw values of the grid's type) as the level of the open
  // grid: into a copy of the file, other levels unchanged, renamed over it when every
  // row is written. False, the message shown and the file as it was on any failure (a
  // null row counts as one that cannot be written).
  bool SaveRows(const CGridData& grid, int32_t level, const void* const* rows);
  // Save's message when the grid could not be written (the file and the modification kept).
  void ReportSaveFailure() const;
  // After a complete save: no boundaries held, not the scratch grid.
  void SaveDone();
  // Writes the rows as a new one-level native grid at path with the open grid's
  // geometry, factors, layout flag and missing value. Switches the document to the new
  // file only after a complete write; otherwise shows the error and keeps the old one.
  bool OutputGrid(const CGridData& grid, const std::string& path, int dataType,
                  const void* const* rows);

  std::string m_strGridPath;
  bool m_bOpen = false;
  bool m_bScratch = false;
  bool m_bRoughness = false;
  int32_t m_nBoundaries = 0;
};
