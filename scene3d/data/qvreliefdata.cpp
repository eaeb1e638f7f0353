/*
 * Reads and writes the settings of a terrain run as tagged text: grid and image sizes, earth
 * curvature, regions, false origin and the lists of height and image files. Opening starts from
 * the defaults of Reset, and TextInput then passes the known sections to InputSection, so a
 * section that is absent keeps its defaults. An Origin key inside the general section marks the
 * older layout; it sets m_bUpgrade, the values are converted after the last section, and
 * OnOpenDocument writes the file back in the present layout.
 */
#include "scene3d/data/qvreliefdata.h"

#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "scene3d/data/keyedfile.h"

namespace {

constexpr const char* kReliefTag = "[QUORVANETERRAIN]";

// Names are added to the end of the list, so it relies on Reset having emptied it before the read.
bool ReadFileList(CDataStream& ds, const char* key, std::vector<std::string>& list) {
  int64_t n = 0;
  if (!qv3d::ReadCount(ds, "NoOfFiles", n)) return false;
  for (int64_t i = 0; i < n; ++i) {
    std::string f;
    if (!ds.InputString(key, f)) return false;
    list.push_back(f);
  }
  return true;
}

void WriteFileList(CDataStream& ds, const char* key, const std::vector<std::string>& list) {
  ds.OutputInt("NoOfFiles", "%d", static_cast<int32_t>(list.size()));
  for (const std::string& f : list) ds.OutputString(key, f.c_str());
}

// The keys have to stand in this order, which WriteRegion keeps; reading stops at the first that
// fails.
bool ReadRegion(CDataStream& ds, int32_t& w, int32_t& s, int32_t& e, int32_t& n) {
  return ds.ReadInt("West", w, qvfile::FieldKind::metres) && ds.ReadInt("South", s, qvfile::FieldKind::metres) && ds.ReadInt("East", e, qvfile::FieldKind::metres) &&
         ds.ReadInt("North", n, qvfile::FieldKind::metres);
}

void WriteRegion(CDataStream& ds, int32_t w, int32_t s, int32_t e, int32_t n) {
  ds.OutputInt("West", "%d", w);
  ds.OutputInt("South", "%d", s);
  ds.OutputInt("East", "%d", e);
  ds.OutputInt("North", "%d", n);
}

}  // namespace

CQvReliefData::CQvReliefData() { Reset(); }

CQvReliefData::~CQvReliefData() = default;

// These values also stand in for sections a file does not have. The upgrade flag is not touched
// here, so OnOpenDocument and SerializeText clear it themselves.
void CQvReliefData::Reset() {
  m_Header.Clear();
  m_strPathName.clear();
  m_strFileName.clear();
  Project.clear();
  OutputFile.clear();
  CellSize = 1000.0;
  ImageSize = 256;
  TerrainSize = 101;
  DiagOptimisation = 0;
  DefaultHeight = 0;
  DefaultColour = 0;
  UseCurvature = true;
  UseRefraction = false;
  RadiusKM = 6370;
  RefractCoeff = 0.075;
  HeightShift = 5000.0;
  GeoWest = GeoSouth = 0, GeoEast = GeoNorth = 1000;
  MapWest = MapSouth = 0, MapEast = MapNorth = 1000;
  Spacing = 50;
  FixedSpacing = 1;
  Origin = 1;
  Easting = Northing = 0;
  HeightFiles.clear();
  ImageFiles.clear();
  m_bModified = false;
  m_bReset = true;
  m_nOutputFormat = 5;
}

bool CQvReliefData::OnOpenDocument(const std::string& path) {
  Reset();
  m_bUpgrade = false;
  qvio::StdioFile file;
  if (!qv3d::OpenToRead(file, path, "CQvReliefData::OnOpenDocument()")) return false;
  // Set before the read, so that SerializeText can name the file in its error.
  m_strPathName = path;
  m_strFileName = GetFileNamePart(path);
  bool ok = false;
  {
    // The inner block ends the stream before the file under it is closed.
    CDataStream ds(file, CDataStream::load);
    ok = SerializeText(ds);
  }
  // The file must be closed before the upgrade below opens the same path for writing.
  file.Close();
  // The older layout is replaced at once; a failed rewrite keeps the old file whole.
  if (ok && m_bUpgrade) OnSaveDocument(path);
  // The result speaks for the read alone; a rewrite that fails does not change it.
  return ok;
}

bool CQvReliefData::OnSaveDocument(const std::string& path) {
  if (!m_Header.ConfirmOverwrite(path)) return false;
  qvio::StdioFile file;
  if (!qv3d::OpenToSave(file, path, "CQvReliefData::OnSaveDocument()")) return false;
  m_strPathName = path;
  m_strFileName = GetFileNamePart(path);
  CDataStream ds(file, CDataStream::store);
  const bool ok = SerializeText(ds);
  // CloseSaved is called first so that it also runs after a failed write, and both have to
  // succeed.
  return qv3d::CloseSaved(file, path, "CQvReliefData::OnSaveDocument()") && ok;
}

bool CQvReliefData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return (m_nOutputFormat == 4 || m_nOutputFormat == 5) && TextOutput(ds);
  if (ds.InputFirstLine(kReliefTag) && qv3d::FormatIn(ds, 4, 0, 0) && TextInput(ds) &&
      !ds.IsValueRefused())
    return true;
  // Copied because Reset clears the path. It is put back afterwards, so a failed document still
  // knows which file it came from, though its other fields are back at their defaults.
  const std::string place = m_strPathName;
  qv3d::SetReadError(ds, 4, 0, "This is not a Quorvane terrain run file or it has been corrupted.",
                     "\n\nFailure caused by line:\n", place);
  Reset();
  m_bUpgrade = false;
  m_strPathName = place;
  return false;
}

bool CQvReliefData::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine(kReliefTag, 4, 0);
  m_Header.Output(ds);
  ds.OutputTag("[GENERAL]");
  ds.OutputString("Project", Project.c_str());
  ds.OutputString("OutputFile", OutputFile.c_str());
  // No Origin key is written between OutputFile and CellSize, since InputSection would take it for
  // the older layout. The origin goes under the false origin tag instead.
  qv3d::OutputFormatted(ds, "CellSize", "%.2f", CellSize);
  ds.OutputInt("ImageSize", "%d", ImageSize);
  ds.OutputInt("TerrainSize", "%d", TerrainSize);
  ds.OutputInt("DefaultHeight", "%d", DefaultHeight);
  qv3d::OutputFormatted(ds, "DefaultColour", "%08x", DefaultColour);
  ds.OutputInt("DiagOptimisation", "%d", DiagOptimisation);
  ds.OutputTag("[ENDGENERAL]");
  ds.OutputTag("[EARTHCURVATURE]");
  qv3d::OutputFlag(ds, "UseCurvature", UseCurvature);
  qv3d::OutputFlag(ds, "UseRefraction", UseRefraction);
  ds.OutputInt("RadiusKM", "%d", RadiusKM);
  // The decimals limit what survives a save: the coefficient keeps four, so 0.075 is written as
  // 0.0750, while the cell size and height shift keep two.
  qv3d::OutputFormatted(ds, "RefractCoeff", "%.4f", RefractCoeff);
  qv3d::OutputFormatted(ds, "HeightShift", "%.2f", HeightShift);
  ds.OutputTag("[ENDEARTHCURVATURE]");
  ds.OutputTag("[GEOREGION]");
  WriteRegion(ds, GeoWest, GeoSouth, GeoEast, GeoNorth);
  ds.OutputTag("[ENDGEOREGION]");
  ds.OutputTag("[MAPREGION]");
  WriteRegion(ds, MapWest, MapSouth, MapEast, MapNorth);
  ds.OutputInt("Spacing", "%d", Spacing);
  ds.OutputInt("FixedSpacing", "%d", FixedSpacing);
  ds.OutputTag("[ENDMAPREGION]");
  ds.OutputTag("[FALSEORIGIN]");
  ds.OutputInt("Origin", "%d", Origin);
  ds.OutputInt("Easting", "%d", Easting);
  ds.OutputInt("Northing", "%d", Northing);
  ds.OutputTag("[ENDFALSEORIGIN]");
  ds.OutputTag("[HEIGHTDATA]");
  WriteFileList(ds, "HeightFile", HeightFiles);
  ds.OutputTag("[ENDHEIGHTDATA]");
  ds.OutputTag("[IMAGES]");
  WriteFileList(ds, "ImageFile", ImageFiles);
  ds.OutputTag("[ENDIMAGES]");
  ds.OutputTag("[ENDQUORVANETERRAIN]");
  m_bModified = false;
  return true;
}

// Reads one whole section, from its tag to its end tag, with the keys in the order TextOutput
// writes them. It returns false both for a broken section and when the next key opens none of the
// sections it knows.
bool CQvReliefData::InputSection(CDataStream& ds) {
  if (ds.IsNextKey("[GENERAL]")) {
    if (!(ds.InputTag("[GENERAL]") && ds.InputString("Project", Project) &&
          ds.InputString("OutputFile", OutputFile)))
      return false;
    if (ds.IsNextKey("Origin")) {
      // The value goes into a local and is dropped; what counts is that the key is there. Reading
      // it also moves the stream on to CellSize.
      int32_t origin = 0;
      ds.ReadInt("Origin", origin, qvfile::FieldKind::metres);
      m_bUpgrade = true;
    }
    return ds.ReadDouble("CellSize", CellSize, qvfile::FieldKind::Within(0.01, 1e8, "a cell size")) && ds.ReadInt("ImageSize", ImageSize, qvfile::FieldKind::pixels) &&
           ds.ReadInt("TerrainSize", TerrainSize, qvfile::FieldKind::pixels) && ds.ReadInt("DefaultHeight", DefaultHeight, qvfile::FieldKind::metres) &&
           ds.ReadHex("DefaultColour", DefaultColour) &&
           ds.ReadInt("DiagOptimisation", DiagOptimisation, qvfile::FieldKind::code) && ds.InputTag("[ENDGENERAL]");
  }
  if (ds.IsNextKey("[EARTHCURVATURE]")) {
    // The switches are stored as numbers, so they are read into integers first; any value but 0
    // turns one on.
    int32_t curvature = 0, refraction = 0;
    if (!(ds.InputTag("[EARTHCURVATURE]") && ds.ReadInt("UseCurvature", curvature, qvfile::FieldKind::code) &&
          ds.ReadInt("UseRefraction", refraction, qvfile::FieldKind::code) && ds.ReadInt("RadiusKM", RadiusKM, qvfile::FieldKind::metres) &&
          ds.ReadDouble("RefractCoeff", RefractCoeff, qvfile::FieldKind::fraction) && ds.ReadDouble("HeightShift", HeightShift, qvfile::FieldKind::terrainHeight) &&
          ds.InputTag("[ENDEARTHCURVATURE]")))
      return false;
    UseCurvature = curvature != 0;
    UseRefraction = refraction != 0;
    return true;
  }
  if (ds.IsNextKey("[GEOREGION]"))
    return ds.InputTag("[GEOREGION]") && ReadRegion(ds, GeoWest, GeoSouth, GeoEast, GeoNorth) &&
           ds.InputTag("[ENDGEOREGION]");
  if (ds.IsNextKey("[MAPREGION]"))
    return ds.InputTag("[MAPREGION]") && ReadRegion(ds, MapWest, MapSouth, MapEast, MapNorth) &&
           ds.ReadInt("Spacing", Spacing, qvfile::FieldKind::spacing) && ds.ReadInt("FixedSpacing", FixedSpacing, qvfile::FieldKind::code) &&
           ds.InputTag("[ENDMAPREGION]");
  if (ds.IsNextKey("[FALSEORIGIN]"))
    return ds.InputTag("[FALSEORIGIN]") && ds.ReadInt("Origin", Origin, qvfile::FieldKind::metres) &&
           ds.ReadInt("Easting", Easting, qvfile::FieldKind::metres) && ds.ReadInt("Northing", Northing, qvfile::FieldKind::metres) &&
           ds.InputTag("[ENDFALSEORIGIN]");
  if (ds.IsNextKey("[HEIGHTDATA]"))
    return ds.InputTag("[HEIGHTDATA]") && ReadFileList(ds, "HeightFile", HeightFiles) &&
           ds.InputTag("[ENDHEIGHTDATA]");
  if (ds.IsNextKey("[IMAGES]"))
    return ds.InputTag("[IMAGES]") && ReadFileList(ds, "ImageFile", ImageFiles) &&
           ds.InputTag("[ENDIMAGES]");
  return false;
}

bool CQvReliefData::TextInput(CDataStream& ds) {
  if (!(ds.IsNextKey("[HEADER]") ? m_Header.Input(ds) : m_Header.InputFields(ds))) return false;
  // This list and the branches of InputSection must match. A section named just here would make
  // the read fail; one handled just there would be skipped as unknown.
  static const char* const kSections[] = {"[GENERAL]", "[EARTHCURVATURE]", "[GEOREGION]",
                                          "[MAPREGION]", "[FALSEORIGIN]", "[HEIGHTDATA]",
                                          "[IMAGES]"};
  for (;;) {
    if (ds.IsNextKey("[ENDQUORVANETERRAIN]")) {
      ds.InputTag("[ENDQUORVANETERRAIN]");
      break;
    }
    bool known = false;
    for (const char* s : kSections) known = known || ds.IsNextKey(s);
    if (known) {
      if (!InputSection(ds)) return false;
      continue;
    }
    // Unknown sections are passed over. When there is no further tag the loop ends and the read
    // still succeeds, even without the closing tag.
    if (!ds.SkipToNextTag()) break;
  }
  // This waits for the end of the loop because the upgrade needs the map region and both file
  // lists, which may follow the general section.
  if (m_bUpgrade) UpgradeOlderLayout();
  m_bModified = false;
  return true;
}

// Converts values read from the older layout. It must run once per read, since a second pass would
// take paths already relative to the data folder as relative to the project folder.
void CQvReliefData::UpgradeOlderLayout() {
  // The map region replaces whatever geographic region was read.
  GeoWest = MapWest, GeoSouth = MapSouth, GeoEast = MapEast, GeoNorth = MapNorth;
  // The false origin becomes the south-west corner of the map: a map from west 2000 and south 3000
  // gives easting 2000 and northing 3000.
  Easting = MapWest, Northing = MapSouth;
  const std::string project = GetGlobalVars().GetFolder("Project");
  const std::string data = GetGlobalVars().GetFolder("Data");
  // The path is first made full from the project folder and then relative to the data folder, so
  // it names the same file from a different starting point.
  auto rebase = [&](std::string& f) { f = MakeRelativePath(data, MakeFullPath(project, f)); };
  for (std::string& f : HeightFiles) rebase(f);
  for (std::string& f : ImageFiles) rebase(f);
  rebase(OutputFile);
}
