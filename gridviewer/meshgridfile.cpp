/*
 * Keeps track of which grid the viewer has open and decides how, and under which name and type
 * code, it is written back. Open and OutputGrid set the path and flags that SaveAllowed and
 * SaveRows later rely on, and Close clears them. The boundary count stands for unsaved height
 * changes: a complete write sets it to 0, and a failed one leaves it so the user can try again.
 * The path helpers are pure string rules and do not touch the disk.
 */
#include "gridviewer/meshgridfile.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/filerefusal.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/gridlevelsave.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Takes the last characters without looking for a dot; a path shorter than three is returned
// whole.
std::string LastThree(const std::string& path) {
  return path.size() >= 3 ? path.substr(path.size() - 3) : path;
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // non-ASCII path bytes can be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Removes one dot only, so "map.." becomes "map.".
std::string WithoutTrailingDot(std::string path) {
  if (!path.empty() && path.back() == '.') path.pop_back();
  return path;
}

// Position of the extension's dot in the file name, npos when it has none.
size_t ExtensionDot(const std::string& path) {
  // A dot before the last separator belongs to a folder: "v1.2/map" has no extension.
  const size_t sep = plat::LastSeparator(path);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return std::string::npos;
  return dot;
}

void ShowGridError(const CGridData& grid, const std::string& path, const char* where) {
  const int32_t number = grid.GetGridError() ? grid.GetGridError() : grid.GetDAError();
  plat::MessageBox(GetErrorNumberText(number ? number : 1, path, where), {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
}

}  // namespace

// Either sign is enough. The path test is case-sensitive, so a caller who wants "gtr" to count
// must upper-case the path first, as OutputGrid does.
bool CQvMeshGridFile::IsRoughness(const std::string& typeCode, const std::string& path) {
  const std::string tail = LastThree(path);
  return typeCode == "GTR1" || typeCode == "FTR1" || tail == "GTR" || tail == "FTR";
}

bool CQvMeshGridFile::Open(const std::string& path) {
  // Closing first means that every failure below leaves no grid open, not the previous one.
  Close();
  if (!plat::PathExists(path)) {
    plat::MessageBox("Could not open file " + path);
    return false;
  }
  CGridData probe;
  if (!probe.OpenGrid(path, {}, CDAFile::modeRead)) {
    // What is wrong with the file, in the planner's words.
    const int32_t number = probe.GetGridError() ? probe.GetGridError() : probe.GetDAError();
    plat::MessageBox(GridRefusalText(number, path), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  // The type code is read while the probe still holds the file, before it is discarded.
  m_bRoughness = IsRoughness(probe.GetTypeCode(), path);
  probe.DiscardGrid();
  m_strGridPath = path;
  m_bOpen = true;
  m_bScratch = false;
  return true;
}

void CQvMeshGridFile::Close() {
  m_strGridPath.clear();
  m_bOpen = m_bScratch = m_bRoughness = false;
  m_nBoundaries = 0;
}

bool CQvMeshGridFile::SaveAllowed() const {
  const std::string ext = NativeExtension(m_strGridPath);
  // The boundary count is tested as well as the extension, so a grid just saved is refused until
  // boundaries are applied again.
  if (m_nBoundaries > 0 && (ext == "GTH" || ext == "GTR")) return true;
  plat::MessageBox("Only modified height (GTH) and roughness (GTR) files can be saved.", {},
                   plat::Buttons::Ok, plat::Icon::Information);
  return false;
}

int CQvMeshGridFile::ExportFormat(int filterIndex) {
  static const int kCodes[] = {1111, 1144, 1134, 1150, 1151};
  // Filter indices start at 1, so index 3 takes the third code, 1134; the range test keeps the
  // lookup inside the table.
  return filterIndex >= 1 && filterIndex <= 5 ? kCodes[filterIndex - 1] : 0;
}

// With index 2, "map.gth" becomes "map.GRD", "map." becomes "map.GRD", and "map.grd" is kept as
// typed. An index outside 1 to 5 only loses the trailing dot.
std::string CQvMeshGridFile::ExportPath(const std::string& chosen, int filterIndex) {
  static const char* const kExtensions[] = {".XYZ", ".GRD", ".DXF", ".ASC", ".E00"};
  std::string path = WithoutTrailingDot(chosen);
  if (filterIndex < 1 || filterIndex > 5) return path;
  const size_t dot = ExtensionDot(path);
  // The format's extension typed in another case names the file the user means.
  if (dot != std::string::npos && Upper(path.substr(dot)) == kExtensions[filterIndex - 1]) return path;
  // Whatever follows the last dot counts as the extension, so "site.v2" exported with index 1
  // becomes "site.XYZ".
  if (dot != std::string::npos) path.erase(dot);
  return path + kExtensions[filterIndex - 1];
}

std::string CQvMeshGridFile::NativeExtension(const std::string& path) {
  return Upper(LastThree(path));
}

std::string CQvMeshGridFile::NativePath(const std::string& chosen, const std::string& ext) {
  std::string path = WithoutTrailingDot(chosen);
  // An extension the user typed is kept even if it differs from ext: "map" with GTH gives
  // "map.GTH", but "map.txt" stays.
  if (ExtensionDot(path) == std::string::npos) path += "." + ext;
  return path;
}

std::string CQvMeshGridFile::NativeTypeCode(const std::string& ext, int dataType,
                                            int32_t gridFactor) {
  // OutputGrid passes the header's divisor as the factor, so 16-bit heights with divisor 1 are
  // GTH1 and with divisor 100 GTH2.
  if (ext == "GTH") return dataType == 2 && gridFactor <= 1 ? "GTH1" : "GTH2";
  if (ext == "GTR") return "GTR1";
  if (ext == "GTT") return "GTT1";
  return {};
}

// The grid supplies only the row count; the file written is the one at m_strGridPath, so that path
// must still name the open grid.
bool CQvMeshGridFile::SaveRows(const CGridData& grid, int32_t level, const void* const* rows) {
  if (!SaveGridLevel(m_strGridPath, level, grid.GetNy(), rows)) {
    ReportSaveFailure();
    return false;
  }
  SaveDone();
  return true;
}

void CQvMeshGridFile::ReportSaveFailure() const {
  plat::MessageBox("The grid file could not be saved :\n\n" + m_strGridPath +
                       "\n\nIt is unchanged and the height modification is kept.",
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

// With no boundaries counted, CanSave turns false until new ones are applied.
void CQvMeshGridFile::SaveDone() {
  m_nBoundaries = 0;
  m_bScratch = false;
}

bool CQvMeshGridFile::OutputGrid(const CGridData& grid, const std::string& path, int dataType,
                                 const void* const* rows) {
  const qvgd::GridHeader& src = grid.Header();
  const std::string ext = NativeExtension(path);
  const std::string type = NativeTypeCode(ext, dataType, src.divisor);
  CGridData out;
  // Null rows fail before a file is created; the error shown is then number 1 if the unused grid
  // has none of its own.
  bool ok = rows != nullptr &&
            out.CreateGridVersion(1, path, type, dataType, src.nx, src.ny, 1, 0, 256, 0, nullptr);
  if (ok) {
    qvgd::GridHeader& h = out.Header();
    // Only the lowest flag bit comes from the source; the others stay as the new file set them. A
    // new value of 4 and a source of 3 give 5.
    h.flags = static_cast<uint8_t>((h.flags & ~1u) | (src.flags & 1u));
    // A source scale of 0 is stored as 1.
    h.valueScale = src.valueScale == 0 ? 1 : src.valueScale;
    h.divisor = src.divisor;
    h.x0 = src.x0;
    h.x1 = src.x1;
    h.y0 = src.y0;
    h.y1 = src.y1;
    h.dx = src.dx;
    h.dy = src.dy;
    // The open grid's own missing value: a type code's default would turn holes into data.
    out.SetNoData(grid.GetNoData());
    out.SetTitle(grid.GetTitle());
    // File rows count from 1 and the array from 0. The first null or unwritable row ends the loop
    // with ok false.
    for (int32_t r = 1; ok && r <= src.ny; ++r) ok = rows[r - 1] && out.WriteRow(r, rows[r - 1]);
  }
  // Closing counts as part of the write: if it fails, the document stays with its old file.
  if (ok) ok = out.CloseGrid(true);
  if (!ok) {
    ShowGridError(out, path, "CQvMeshR5Doc::OutputQVGRID()");
    out.DiscardGrid();
    return false;
  }
  m_strGridPath = path;
  m_bOpen = true;
  m_bScratch = false;
  // The type code is left empty here, so the new path's extension alone decides the kind, in
  // either case of letters.
  m_bRoughness = IsRoughness({}, Upper(path));
  m_nBoundaries = 0;
  return true;
}
