/*
 * Loads, saves and resets a project kept as keyed text in formats 3, 4 and 5. Opening first resets
 * the data, then records the path so that relative names have a base, and picks a reader by the
 * format numbers of the first line; saving picks a writer by m_nOutputFormat. Formats 4 and 5
 * share one reader and one writer with a flag for their differences, while format 3 has its own
 * pair. Keys inside a section are read in sequence, so its writer and reader must keep the same
 * order. A successful read ends with a check of the resource files.
 */
#include "datadocs/project/qvproject.h"

#include "datadocs/docsave.h"
#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

const std::string kAllStars(16, '*');

// Compares only the tail, so "SITE.qvp" ends with "QVP". The length test comes first because the
// pointer would otherwise start before a shorter string.
bool EndsWithNoCase(const std::string& s, const char* end) {
  size_t n = std::char_traits<char>::length(end);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, end) == 0;
}

bool AtEnd(CDataStream& s) { return !s.IsNextKey("") && s.IsEndOfData(); }

// Works in whole centimetres so that the test for a fraction is exact: 5000 cm is written as "50"
// and 2550 cm as "25.50".
std::string Spacing(const CMapRegion& r) {
  const int32_t cm = r.GetSpacingCM();
  if (cm % 100 != 0) return qvdd::Fmt("%.2lf", cm / 100.0);
  return qvdd::Fmt("%ld", static_cast<long>(cm / 100));
}

std::string Stored(const std::string& folder, const std::string& path) {
  return qvdd::RelativePath(folder, path);
}

}  // namespace

bool IsStarOnly(const std::string& text) { return text == "*"; }

// Tries three places in turn and tells through status which one answered: 0 for the path as given,
// 1 for its bare file name, 2 for that name in the default folder, and -1 with an empty result
// when none has it. ReplaceMissingFile decides by these codes, so both must change together. A
// null status is allowed.
std::string LocateResourceFile(const std::string& path, const std::string& defaultFolder,
                               int* status) {
  auto answer = [status](std::string found, int code) {
    if (status) *status = code;
    return found;
  };
  if (!path.empty() && plat::PathExists(plat::NormalisePath(path))) return answer(path, 0);
  const size_t sep = plat::LastSeparator(path);
  const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  // Without a separator the name equals the path, which has just been tested, so this step is for
  // paths with a folder part. A path that ends in a separator leaves an empty name and comes out
  // as -1 below.
  if (sep != std::string::npos && !name.empty() && plat::PathExists(name)) return answer(name, 1);
  if (defaultFolder.empty() || name.empty()) return answer({}, -1);
  // Trailing slashes are dropped before the name is joined, but a folder that is just "/" keeps
  // its one character: "/data/dem//" becomes "/data/dem".
  std::string folder = plat::NormalisePath(defaultFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string candidate = plat::JoinPath(folder, name);
  if (plat::PathExists(candidate)) {
    // When FindExisting gives a path back, that one is returned instead of the joined one;
    // otherwise the joined path stands.
    if (auto found = plat::FindExisting(candidate)) candidate = *found;
    return answer(candidate, 2);
  }
  return answer({}, -1);
}

CQVProject::CQVProject() { ResetData(); }
CQVProject::~CQVProject() = default;

// The values set here are also the defaults of a read: the readers assign only what they find, so
// a section absent from the file leaves its fields as they are now. A new default therefore
// changes how files without that section are understood.
void CQVProject::ResetData() {
  m_bEmpty = true;
  // The readers below do not set this, so a project opened from a format 3 or 4 file is saved as
  // format 5 unless the number is changed in between.
  m_nOutputFormat = 5;
  m_header.Clear();
  m_strPathName.clear();
  // Sixteen stars stand for no prefix of the user's own; SetFilePrefix gives the same value for
  // blank text, and format 3 writes no prefix section for it.
  m_strPrefix = kAllStars;
  m_nAutoFileNames = 1;
  m_nMissingFileState = 0;
  m_nHeightFileType = m_nRoughnessFileType = m_nFeatureFileType = 0;
  m_heightFiles.clear();
  m_roughnessFiles.clear();
  m_featureFiles.clear();
  m_dDefaultHeight = 0;
  m_dDefaultRoughness = 0.04;
  m_nNoOfMapRegions = m_nActiveMapRegion = 0;
  {
    // The spacing is taken before region and origin are replaced and put back after them, so a
    // reset returns to a region of 2000 by 2000 but keeps the grid spacing that was in use.
    const double spacing = m_mapRegion.GetSpacingCM() / 100.0;
    m_mapRegion.SetRegion(0, 0, 2000, 2000);
    m_mapRegion.SetOrigin(0, 0);
    m_mapRegion.SetGridSpacing(spacing);
  }
  m_nDefinitionType = 0;
  m_nLatitudeDeg = m_nLatitudeMin = 0;
  m_dLatitudeSec = 0;
  m_nLongitudeDeg = m_nLongitudeMin = 0;
  m_dLongitudeSec = 0;
  m_nReferenceEast = m_nReferenceNorth = 0;
  m_dTrueDirection = 0;
  m_dTimeZone = 0;
  m_nEarthCurve = 1;
  m_nEarthRefract = 0;
  m_nEarthRadiusKM = 6370;
  m_dEarthRCoeff = 0.075;
  m_strBackgroundMap.clear();
  RemoveMapGroups();
  RemoveBackgroundMaps();
  m_layouts.clear();
  m_textBox.Reset();
}

// Path, folder and file name are set together because the reading code depends on all three: the
// folder is the base of relative names, and the file name decides in FinishRead whether the
// resource files are checked.
void CQVProject::SetPathName(const std::string& path) {
  m_strPathName = path;
  m_strFolder = plat::FolderPart(path);
  m_strFileName = plat::FileNamePart(path);
}

// Swaps the last three characters for "QVP" without looking at them, so "site.abc" gives
// "site.QVP". It relies on an extension of three letters; a path of two characters or fewer comes
// back unchanged.
std::string CQVProject::GetProjectPathName() const {
  if (m_strPathName.size() > 2) return m_strPathName.substr(0, m_strPathName.size() - 3) + "QVP";
  return m_strPathName;
}

void CQVProject::MakeFullPaths(std::vector<std::string>& out,
                               const std::vector<std::string>& list) const {
  // The result is emptied before the list is read, so passing one vector as both arguments would
  // leave it empty.
  out.clear();
  for (const auto& e : list) out.push_back(qvdd::FullPath(m_strFolder, e));
}

// The pointer returned is owned by m_layouts and is good only until that entry is removed, for
// instance by ResetData. It is null when no layout has this section name.
CLayout* CQVProject::FindTextBoxLayout() const {
  for (const auto& l : m_layouts)
    if (l->GetSectionName() == "TEXTBOXES") return l.get();
  return nullptr;
}

// Adds a layout without looking for one that exists, so a caller wanting a single text box layout
// asks FindTextBoxLayout first, which returns the first match. The list holds pointers, so the
// returned address survives later growth of the list.
CLayout* CQVProject::AddTextBoxLayout() {
  auto l = std::make_unique<CLayout>();
  l->SetSectionName("TEXTBOXES");
  l->SetFolder(m_strFolder);
  m_layouts.push_back(std::move(l));
  return m_layouts.back().get();
}

int CQVProject::CountMapsInGroups() const {
  int n = 0;
  for (const auto& g : m_mapGroups)
    if (g) n += static_cast<int>(g->m_files.size());
  return n;
}

// Leaves m_strPrefix exactly 16 characters long, provided the template reaches that length:
// leading white space is cut, blank text becomes all stars, short text is filled up and longer
// text is cut off at 16.
void CQVProject::SetFilePrefix(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  std::string p = text.substr(i);
  if (p.empty()) {
    m_strPrefix = kAllStars;
    return;
  }
  if (p.size() < 16) {
    // A closing star is carried on to the end, so "AB*" becomes "AB" and 14 stars. Other text
    // keeps its own characters and takes the rest from the same positions of the template: "AB" is
    // followed by the template from its third character on.
    if (p.back() == '*') p += kAllStars;
    else p += std::string(kPrefixTemplate).substr(p.size());
  }
  m_strPrefix = p.substr(0, 16);
}

// Turns degrees, minutes and seconds into decimal degrees. The sign is carried by the degrees
// alone and applied last, so that minutes and seconds add to the size: -5 degrees, 30 minutes and
// 36 seconds give 36/60 = 0.6, 30.6/60 = 0.51 and then -5.51. It must be called again after the
// parts change.
void CQVProject::UpdateLatLong() {
  m_dLongitude = std::abs(m_nLongitudeDeg) + (m_nLongitudeMin + m_dLongitudeSec / 60.0) / 60.0;
  if (m_nLongitudeDeg < 0) m_dLongitude = -m_dLongitude;
  m_dLatitude = std::abs(m_nLatitudeDeg) + (m_nLatitudeMin + m_dLatitudeSec / 60.0) / 60.0;
  if (m_nLatitudeDeg < 0) m_dLatitude = -m_dLatitude;
}

// The old project is given up before the new file is tried, so a failed open leaves no earlier
// data to go back to, and m_bEmpty is then true. The path is set inside the callback, ahead of
// SerializeText, because reading maps and layouts needs the folder.
bool CQVProject::OnOpenDocument(const std::string& path) {
  ResetData();
  const int openError =
      path.empty() ? qvio::StdioFile::errNoFileName : qvio::StdioFile::errCannotOpen;
  const bool ok = LoadKeyedText(path, "CQVProject::OnOpenDocument()", openError,
                                [&](CDataStream& s) {
                                  SetPathName(path);
                                  return SerializeText(s);
                                });
  m_bEmpty = !ok;
  return ok;
}

bool CQVProject::OnSaveDocument(const std::string& path) {
  // The question comes before any output, so a refusal leaves the file on disk untouched and is
  // returned as false, like a failed save.
  if (!m_header.ConfirmOverwrite(path)) return false;
  return SaveKeyedText(path, "CQVProject::OnSaveDocument()",
                       [this](CDataStream& s) { return SerializeText(s); });
}

// One entry for both directions, chosen by the stream's state. When loading, false means either
// that the file was refused, with a message shown here, or that the user declined to go on.
bool CQVProject::SerializeText(CDataStream& s) {
  if (!s.IsLoading()) {
    switch (m_nOutputFormat) {
      case 5: return TextOutputRel5(s);
      case 4: return TextOutputRel4(s);
      case 3: return TextOutputRel3(s);
      // An unknown format number writes nothing at all and makes the save fail.
      default:
        plat::MessageBox("Output release number not set - please contact Kelmor");
        return false;
    }
  }
  // A reader may reach its end although the stream refused a value on the way, so both answers are
  // needed before the project counts as read.
  const bool ok = TextInput(s) && !s.IsValueRefused();
  // Looked at after TextInput, which has read the first line by then. Format 5.1 or 6.0 counts as
  // later, 5.0 and 4.x do not; the result selects between the two refusal messages below.
  const bool laterFormat = s.m_nFormatMajor > 5 || (s.m_nFormatMajor == 5 && s.m_nFormatMinor > 0);
  if (ok) {
    // The release number is separate from the format number: a file in a known format written by a
    // later release has been read in full by now, and the user may keep it or turn it down.
    if (s.m_nReleaseMajor > 5 || (s.m_nReleaseMajor == 5 && s.m_nReleaseMinor > 0)) {
      auto a = plat::MessageBox(
          "The project file is from a later release of Quorvane\n\nContinue ?", {},
          plat::Buttons::YesNo, plat::Icon::Question);
      if (a == plat::IdNo) return false;
    }
    return true;
  }
  std::string text = laterFormat ? std::string("The file format is from a later release of Quorvane\n"
                                               "and cannot be used by this release.")
                                 : "This is not a project file or it has been corrupted."
                                   "\n\nFailure caused by line:\n" + s.GetLastLine();
  // The file named after the text, as every refused file's message ends.
  qv::ErrorBase refusal;
  refusal.SetErrorText(laterFormat ? 15019 : 15020, text, GetPathName());
  plat::MessageBox(refusal.GetText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return false;
}

// Only the first line is judged here. Format 5 is accepted with minor number 0 alone, whereas
// formats 4 and 3 are accepted with any minor number; everything else fails before a section is
// read.
bool CQVProject::TextInput(CDataStream& s) {
  if (!s.InputFirstLine("[PROJECT]")) return false;
  if (s.m_nFormatMajor == 5 && s.m_nFormatMinor == 0) return TextInputRel5(s);
  if (s.m_nFormatMajor == 4) return TextInputRel4(s);
  if (s.m_nFormatMajor == 3) return TextInputRel3(s);
  return false;
}

// ---- writing, formats 5 and 4 ----

void CQVProject::TextOutputFileList(CDataStream& s, const std::vector<std::string>& list,
                                    int32_t fileType) {
  s.OutputInt("FileCount", "%ld", static_cast<int32_t>(list.size()));
  // An empty list ends after its count. TextInputFileList likewise expects no file type after a
  // count of 0, so the two must agree on this.
  if (list.empty()) return;
  s.OutputInt("FileType", "%ld", fileType);
  for (const auto& f : list) s.OutputKey("File", f);
}

void CQVProject::WriteMapRegion(CDataStream& s) {
  const CMapRegion& r = m_mapRegion;
  const int32_t e0 = r.GetOriginX(), n0 = r.GetOriginY();
  s.OutputTag("[MAPREGIONS]");
  s.OutputInt("NoOfMapRegions", "%ld", m_nNoOfMapRegions);
  s.OutputInt("ActiveMapRegion", "%ld", m_nActiveMapRegion);
  s.OutputTag("[MAPREGION]");
  s.OutputKey("Title", r.GetTitle());
  s.OutputKey("Origin", qvdd::Fmt("%10ld %9ld", (long)e0, (long)n0));
  // Corners are written as offsets from the origin: with an origin of 400000, a west edge at
  // 401000 is stored as 1000. TextInputMapRegions adds the origin again.
  s.OutputKey("Region", qvdd::Fmt("%10ld %9ld %9ld %9ld", (long)r.GetXMin() - e0,
                                  (long)r.GetYMin() - n0, (long)r.GetXMax() - e0,
                                  (long)r.GetYMax() - n0));
  s.OutputKey("Spacing", Spacing(r));
  s.OutputTag("[ENDMAPREGION]");
  s.OutputTag("[ENDMAPREGIONS]");
}

void CQVProject::WriteMapGroups(CDataStream& s) {
  s.OutputTag("[MAPGROUPS]");
  s.OutputInt("NoOfGroups", "%d", static_cast<int32_t>(m_mapGroups.size()));
  for (const auto& g : m_mapGroups) {
    s.OutputTag("[MAPGROUP]");
    s.OutputKey("Name", g->m_name);
    s.OutputInt("Displayed", "%d", g->m_displayed == 1 ? 1 : 0);
    s.OutputInt("DisplayMode", "%d", g->m_displayMode);
    s.OutputInt("Scale", "%d", g->m_scale);
    s.OutputInt("MaxScale", "%d", g->m_maximumScale);
    s.OutputInt("NoOfMaps", "%d", static_cast<int32_t>(g->m_files.size()));
    // Map paths go out relative to the project folder, and ReadMapGroups completes them with the
    // same m_strFolder.
    for (const auto& f : g->m_files) s.OutputKey("Map", Stored(m_strFolder, f));
    s.OutputTag("[ENDMAPGROUP]");
  }
  s.OutputTag("[ENDMAPGROUPS]");
}

// Format 3 sections have no end tag, so its writer passes false; ReadDirectories must be given the
// same choice or it would look for a tag that is not there.
void CQVProject::WriteDirectories(CDataStream& s, bool endTag) {
  s.OutputTag("[DIRECTORIES]");
  s.OutputKey("AltitudePath", m_strAltitudePath);
  s.OutputKey("RoughnessPath", m_strRoughnessPath);
  s.OutputKey("TurbinePath", m_strTurbinePath);
  s.OutputKey("GeometryPath", m_strGeometryPath);
  s.OutputKey("MapPath", m_strMapPath);
  if (endTag) s.OutputTag("[ENDDIRECTORIES]");
}

void CQVProject::WriteReference(CDataStream& s) {
  s.OutputInt("ReferenceEast", "%ld", m_nReferenceEast);
  s.OutputInt("ReferenceNorth", "%ld", m_nReferenceNorth);
  s.OutputInt("LatitudeDeg", "%ld", m_nLatitudeDeg);
  s.OutputInt("LatitudeMin", "%ld", m_nLatitudeMin);
  s.OutputKey("LatitudeSec", qvdd::Fmt("%.3lf", m_dLatitudeSec));
  s.OutputInt("LongitudeDeg", "%ld", m_nLongitudeDeg);
  s.OutputInt("LongitudeMin", "%ld", m_nLongitudeMin);
  s.OutputKey("LongitudeSec", qvdd::Fmt("%.3lf", m_dLongitudeSec));
  s.OutputKey("TrueDirection", qvdd::Fmt("%.4lf", m_dTrueDirection));
  s.OutputKey("TimeZone", qvdd::Fmt("%.2lf", m_dTimeZone));
}

// Reads in the order of WriteReference and stops at the first field that fails. Fields before that
// one have already been stored, which is why the callers give up the whole read on false.
bool CQVProject::ReadReference(CDataStream& s) {
  using qvfile::FieldKind;
  return s.ReadInt("ReferenceEast", m_nReferenceEast, FieldKind::metres) &&
         s.ReadInt("ReferenceNorth", m_nReferenceNorth, FieldKind::metres) &&
         s.ReadInt("LatitudeDeg", m_nLatitudeDeg, FieldKind::latitude) &&
         s.ReadInt("LatitudeMin", m_nLatitudeMin, FieldKind::arcPart) &&
         s.ReadDouble("LatitudeSec", m_dLatitudeSec, FieldKind::arcPart) &&
         s.ReadInt("LongitudeDeg", m_nLongitudeDeg, FieldKind::longitude) &&
         s.ReadInt("LongitudeMin", m_nLongitudeMin, FieldKind::arcPart) &&
         s.ReadDouble("LongitudeSec", m_dLongitudeSec, FieldKind::arcPart) &&
         s.ReadDouble("TrueDirection", m_dTrueDirection, FieldKind::degrees) &&
         s.ReadDouble("TimeZone", m_dTimeZone, FieldKind::timeZone);
}

bool CQVProject::ReadDirectories(CDataStream& s, bool endTag) {
  return s.InputTag("[DIRECTORIES]") && s.InputString("AltitudePath", m_strAltitudePath) &&
         s.InputString("RoughnessPath", m_strRoughnessPath) &&
         s.InputString("TurbinePath", m_strTurbinePath) &&
         s.InputString("GeometryPath", m_strGeometryPath) &&
         s.InputString("MapPath", m_strMapPath) && (!endTag || s.InputTag("[ENDDIRECTORIES]"));
}

void CQVProject::WriteBody(CDataStream& s, bool format5) {
  m_header.Output(s);
  s.OutputTag("[GENERAL]");
  s.OutputKey("ProjectName", m_strProjectName);
  s.OutputKey("Abbreviation", m_strAbbreviation);
  s.OutputInt("AutoFileNames", "%ld", m_nAutoFileNames);
  s.OutputKey("Prefix", m_strPrefix);
  s.OutputTag("[ENDGENERAL]");

  s.OutputTag("[EARTHCURVATURE]");
  s.OutputInt("EarthCurve", "%ld", m_nEarthCurve);
  s.OutputInt("EarthRefract", "%ld", m_nEarthRefract);
  s.OutputInt("EarthRadiusKM", "%ld", m_nEarthRadiusKM);
  s.OutputKey("EarthRCoeff", qvdd::Fmt("%.4f", m_dEarthRCoeff));
  s.OutputTag("[ENDEARTHCURVATURE]");

  // Derived anew at each save from the reference point, and put into the member as well: 1 as soon
  // as either coordinate is not zero, otherwise 0.
  m_nDefinitionType = (m_nReferenceEast != 0 || m_nReferenceNorth != 0) ? 1 : 0;
  s.OutputTag("[LONGANDLAT]");
  s.OutputInt("DefinitionType", "%ld", m_nDefinitionType);
  WriteReference(s);
  s.OutputTag("[ENDLONGANDLAT]");

  WriteMapRegion(s);

  s.OutputTag("[HEIGHTFILES]");
  s.OutputKey("DefaultHeight", qvdd::Fmt("%10.2lf", m_dDefaultHeight));
  TextOutputFileList(s, m_heightFiles, m_nHeightFileType);
  s.OutputTag("[ENDHEIGHTFILES]");
  s.OutputTag("[ROUGHNESSFILES]");
  s.OutputKey("DefaultRoughness", qvdd::Fmt("%10.5lf", m_dDefaultRoughness));
  TextOutputFileList(s, m_roughnessFiles, m_nRoughnessFileType);
  s.OutputTag("[ENDROUGHNESSFILES]");
  s.OutputTag("[FEATUREFILES]");
  TextOutputFileList(s, m_featureFiles, m_nFeatureFileType);
  s.OutputTag("[ENDFEATUREFILES]");

  auto archive = [&] {
    s.OutputTag("[MAPARCHIVE]");
    s.OutputInt("UseMapArchive", "%d", m_bUseMapArchive ? 1 : 0);
    s.OutputInt("UseMapArchiveSingle", "%d", m_bUseMapArchiveSingle ? 1 : 0);
    s.OutputTag("[ENDMAPARCHIVE]");
  };
  auto background = [&] {
    s.OutputTag("[BACKGROUNDMAPFILE]");
    s.OutputKey("BackgroundMap", Stored(m_strFolder, m_strBackgroundMap));
    s.OutputTag("[ENDBACKGROUNDMAPFILE]");
  };
  // The order matters for format 5. Its reader may take the background map from the first usable
  // map of the groups, and for that it must already know the archive setting and whether a
  // background map was named.
  if (format5) {
    archive();
    background();
    WriteMapGroups(s);
  } else {
    background();
    archive();
    const qv::GlobalVars& g = GetGlobalVars();
    // Format 4 files get their map groups only when the program-wide settings have the archive on
    // and single mode off. The project's own archive values, written just before, play no part in
    // this.
    if (g.UseMapArchive && !g.UseMapArchiveSingle) WriteMapGroups(s);
  }

  m_textBox.TextOutputStyle(s);
  TextOutputLayouts(s, m_layouts);
  WriteDirectories(s, true);
  s.OutputTag("[ENDPROJECT]");
}

bool CQVProject::TextOutputRel5(CDataStream& s) {
  s.OutputFirstLine("[PROJECT]", 5, 0);
  WriteBody(s, true);
  return true;
}

bool CQVProject::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine("[PROJECT]", 4, 0);
  WriteBody(s, false);
  return true;
}

// ---- reading, formats 5 and 4 ----

bool CQVProject::InputHeader(CDataStream& s) {
  // Accepts a header with or without its own tag; without the tag its fields are read straight
  // from the current position.
  return s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s);
}

bool CQVProject::TextInputFileList(CDataStream& s, std::vector<std::string>& list,
                                   int32_t& fileType) {
  // List and type are emptied before reading, so a second section of the same kind replaces the
  // first, and a failure halfway leaves just the names read so far.
  list.clear();
  fileType = 0;
  int32_t count = 0;
  if (!s.ReadInt("FileCount", count, qvfile::FieldKind::count)) return false;
  if (count <= 0) return true;
  if (!s.ReadInt("FileType", fileType, qvfile::FieldKind::code)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::string f;
    if (!s.InputString("File", f)) return false;
    list.push_back(f);
  }
  return true;
}

bool CQVProject::TextInputMapRegions(CDataStream& s) {
  std::string title;
  double spacing = 0;
  int32_t o[2] = {0, 0}, r[4] = {0, 0, 0, 0};
  // Title, origin, corners and spacing go into locals first, so a section that fails leaves the
  // map region as it was; only the two counts may have changed.
  if (!s.InputTag("[MAPREGIONS]") || !s.ReadInt("NoOfMapRegions", m_nNoOfMapRegions, qvfile::FieldKind::code) ||
      !s.ReadInt("ActiveMapRegion", m_nActiveMapRegion, qvfile::FieldKind::code) || !s.InputTag("[MAPREGION]") ||
      !s.InputString("Title", title) || qvdd::ReadLongs(s, "Origin", o, 2, qvfile::FieldKind::metres) < 0 ||
      qvdd::ReadLongs(s, "Region", r, 4, qvfile::FieldKind::metres) < 0 ||
      !s.ReadDouble("Spacing", spacing, qvfile::FieldKind::metres) ||
      !s.InputTag("[ENDMAPREGION]") || !s.InputTag("[ENDMAPREGIONS]"))
    return false;
  // One region is read and kept whatever counts the file gives, so both numbers are set to match
  // it.
  m_nNoOfMapRegions = m_nActiveMapRegion = 1;
  // Keeps the region at least one grid spacing wide and high: corners 0 and 20 with a spacing of
  // 50 give 0 and 50, while 0 and 2000 stay. The sum is made as a double and brought into the
  // 32-bit range only if it is used.
  auto widen = [&](int32_t lo, int32_t hi) {
    const double min = lo + spacing;
    return min > hi ? SaturateToInt32(min) : hi;
  };
  // Origin and region come from the file: sums beyond the 32-bit range stop at its ends.
  m_mapRegion.SetTitle(title);
  m_mapRegion.SetRegion(SaturatingAdd(r[0], o[0]), SaturatingAdd(r[1], o[1]),
                        SaturatingAdd(o[0], widen(r[0], r[2])),
                        SaturatingAdd(o[1], widen(r[1], r[3])));
  m_mapRegion.SetOrigin(o[0], o[1]);
  m_mapRegion.SetGridSpacing(spacing);
  return true;
}

// The earlier background list goes first, and the new one is kept only if its map could be added.
// On failure there is no background list, while m_strBackgroundMap is left alone.
void CQVProject::SetBackgroundMapList(const std::string& fullPath) {
  MapListRef list = new qvma::MapList("Background map", 1, 1, 50000, 0);
  RemoveBackgroundMaps();
  if (list->AddMaps(std::vector<std::string>{fullPath}, false)) m_backgroundMaps.push_back(list);
}

bool CQVProject::ReadMapGroups(CDataStream& s, bool format5) {
  const char* where = format5 ? "CQVProject::TextInputRel5()" : "CQVProject::TextInputRel4()";
  int32_t groups = 0;
  if (!s.InputTag("[MAPGROUPS]") || !s.ReadInt("NoOfGroups", groups, qvfile::FieldKind::count)) return false;
  // Format 5 replaces the groups, format 4 adds to those present, which are none after the reset
  // in OnOpenDocument.
  if (format5) RemoveMapGroups();
  for (int32_t gi = 0; gi < groups; ++gi) {
    std::string name;
    int32_t displayed = 0, mode = 0, scale = 0, maxScale = 0, maps = 0;
    if (!s.InputTag("[MAPGROUP]") || !s.InputString("Name", name) ||
        !s.ReadInt("Displayed", displayed, qvfile::FieldKind::code) || !s.ReadInt("DisplayMode", mode, qvfile::FieldKind::code) ||
        !s.ReadInt("Scale", scale, qvfile::FieldKind::code) || !s.ReadInt("MaxScale", maxScale, qvfile::FieldKind::code) ||
        !s.ReadInt("NoOfMaps", maps, qvfile::FieldKind::count))
      return false;
    std::vector<std::string> files;
    for (int32_t i = 0; i < maps; ++i) {
      std::string value;
      if (!s.InputString("Map", value)) return false;
      // An empty name or a path that is not a plain file is reported and passed over, and the read
      // goes on, so one lost map does not make the project unreadable.
      if (value.empty()) {
        ShowErrorNumber(10021, "when inputting maps", where);
        continue;
      }
      const std::string full = qvdd::FullPath(m_strFolder, value);
      if (!plat::IsPlainFile(full)) {
        ShowErrorNumber(10002, full, where);
        continue;
      }
      // In single-archive mode with no background map named, the first usable map takes that role.
      // Setting the path makes the test false for the maps after it, so this happens once; the map
      // stays in its group too.
      if (format5 && m_bUseMapArchiveSingle && m_strBackgroundMap.empty()) {
        m_strBackgroundMap = full;
        SetBackgroundMapList(full);
      }
      files.push_back(full);
    }
    if (!s.InputTag("[ENDMAPGROUP]")) return false;
    // A group that has lost all its maps is dropped without a message, so fewer groups may remain
    // than the file's count says.
    if (files.empty()) continue;
    MapListRef list = new qvma::MapList(name, displayed == 1 ? 1 : 0, mode, scale, maxScale);
    // Unlike a missing file, maps that cannot be added to the list end the whole read, after the
    // list's own error text has been shown.
    if (!list->AddMaps(files, false)) {
      plat::MessageBox(list->m_error.GetError() != 0
                           ? GetErrorBaseText(list->m_error)
                           : std::string("There is no error number set in qvma::MapList"));
      return false;
    }
    m_mapGroups.push_back(list);
  }
  return s.InputTag("[ENDMAPGROUPS]");
}

// Header and general section must come first and be complete. After them the sections are
// recognised by tag in whatever order they stand; unknown ones are skipped, but a known one that
// cannot be read makes the project fail.
bool CQVProject::ReadSectionsRel45(CDataStream& s, bool format5) {
  if (!InputHeader(s)) return false;
  std::string prefix;
  if (!s.InputTag("[GENERAL]") || !s.InputString("ProjectName", m_strProjectName) ||
      !s.InputString("Abbreviation", m_strAbbreviation) ||
      !s.ReadInt("AutoFileNames", m_nAutoFileNames, qvfile::FieldKind::code) || !s.InputString("Prefix", prefix) ||
      !s.InputTag("[ENDGENERAL]"))
    return false;
  SetFilePrefix(prefix);
  bool archiveRead = false;
  for (;;) {
    // The end of the data is accepted in place of the closing project tag, so a file without that
    // tag still loads.
    if (AtEnd(s)) break;
    if (s.IsNextKey("[ENDPROJECT]")) {
      s.InputTag("[ENDPROJECT]");
      break;
    }
    if (s.IsNextKey("[HEIGHTFILES]")) {
      s.InputTag("[HEIGHTFILES]");
      if (!s.ReadDouble("DefaultHeight", m_dDefaultHeight, qvfile::FieldKind::metres) ||
          !TextInputFileList(s, m_heightFiles, m_nHeightFileType) || !s.InputTag("[ENDHEIGHTFILES]"))
        return false;
    } else if (s.IsNextKey("[ROUGHNESSFILES]")) {
      s.InputTag("[ROUGHNESSFILES]");
      if (!s.ReadDouble("DefaultRoughness", m_dDefaultRoughness, qvfile::FieldKind::metres) ||
          !TextInputFileList(s, m_roughnessFiles, m_nRoughnessFileType) ||
          !s.InputTag("[ENDROUGHNESSFILES]"))
        return false;
    } else if (s.IsNextKey("[FEATUREFILES]")) {
      s.InputTag("[FEATUREFILES]");
      if (!TextInputFileList(s, m_featureFiles, m_nFeatureFileType) ||
          !s.InputTag("[ENDFEATUREFILES]"))
        return false;
    } else if (s.IsNextKey("[MAPREGIONS]")) {
      if (!TextInputMapRegions(s)) return false;
    } else if (s.IsNextKey("[EARTHCURVATURE]")) {
      s.InputTag("[EARTHCURVATURE]");
      if (!s.ReadInt("EarthCurve", m_nEarthCurve, qvfile::FieldKind::code) || !s.ReadInt("EarthRefract", m_nEarthRefract, qvfile::FieldKind::code) ||
          !s.ReadInt("EarthRadiusKM", m_nEarthRadiusKM, qvfile::FieldKind::metres) ||
          !s.ReadDouble("EarthRCoeff", m_dEarthRCoeff, qvfile::FieldKind::fraction) || !s.InputTag("[ENDEARTHCURVATURE]"))
        return false;
    } else if (s.IsNextKey("[LONGANDLAT]")) {
      s.InputTag("[LONGANDLAT]");
      int32_t type = 0;
      if (!s.ReadInt("DefinitionType", type, qvfile::FieldKind::code)) return false;
      // The type in the file only decides whether the fields are read; the member is then derived
      // from the reference point, by the rule used in WriteBody.
      if (type == 0 || type == 1) {
        if (!ReadReference(s) || !s.InputTag("[ENDLONGANDLAT]"))
          return false;
        m_nDefinitionType = (m_nReferenceEast != 0 || m_nReferenceNorth != 0) ? 1 : 0;
      } else {
        // For another type the fields are skipped and the reference keeps its earlier values, from
        // which the decimal angles are still worked out below.
        s.SkipToNextTag();
      }
      UpdateLatLong();
    } else if (s.IsNextKey("[MAPARCHIVE]")) {
      s.InputTag("[MAPARCHIVE]");
      if (!s.ReadInt("UseMapArchive", m_bUseMapArchive, qvfile::FieldKind::code) ||
          !s.ReadInt("UseMapArchiveSingle", m_bUseMapArchiveSingle, qvfile::FieldKind::code) ||
          !s.InputTag("[ENDMAPARCHIVE]"))
        return false;
      archiveRead = true;
    } else if (s.IsNextKey("[BACKGROUNDMAPFILE]")) {
      s.InputTag("[BACKGROUNDMAPFILE]");
      if (!s.InputString("BackgroundMap", m_strBackgroundMap) ||
          !s.InputTag("[ENDBACKGROUNDMAPFILE]"))
        return false;
      if (!m_strBackgroundMap.empty())
        SetBackgroundMapList(qvdd::FullPath(m_strFolder, m_strBackgroundMap));
    } else if (s.IsNextKey("[MAPGROUPS]")) {
      if (!ReadMapGroups(s, format5)) return false;
    } else if (s.IsNextKey("[TEXTBOX]")) {
      if (!m_textBox.TextInputStyle(s)) return false;
    } else if (s.IsNextKey("[LAYOUTS]")) {
      if (!TextInputLayouts(s, m_layouts, m_strFolder)) return false;
    } else if (s.IsNextKey("[DIRECTORIES]")) {
      if (!ReadDirectories(s, true)) return false;
    } else if (!s.SkipToNextTag()) {
      break;
    }
  }
  // A project without an archive section follows the program-wide settings, where single mode
  // counts only together with the archive itself. The flag is needed because values of 0 may also
  // have been read from the file.
  if (!archiveRead) {
    const qv::GlobalVars& g = GetGlobalVars();
    m_bUseMapArchive = g.UseMapArchive ? 1 : 0;
    m_bUseMapArchiveSingle = (g.UseMapArchive && g.UseMapArchiveSingle) ? 1 : 0;
  }
  FinishRead();
  return true;
}

// Last step of all the readers. It comes after the section loop because the default folders may
// stand at the end of the file, and the lists can be repaired only once those are known.
void CQVProject::FinishRead() {
  m_nMissingFileState = 0;
  if (EndsWithNoCase(m_strFileName, "QVP")) {
    ReplaceMissingFile(m_heightFiles, m_strAltitudePath);
    ReplaceMissingFile(m_roughnessFiles, m_strRoughnessPath);
    ReplaceMissingFile(m_featureFiles, m_strMapPath);
    if (!m_strBackgroundMap.empty()) {
      // The background map borrows the list repair as a list of one. It is given no default
      // folder, so a missing file is reported but no replacement is offered.
      std::vector<std::string> one{m_strBackgroundMap};
      ReplaceMissingFile(one, std::string());
      m_strBackgroundMap = one.front();
    }
  }
  ReportDroppedObjects(m_strPathName, m_layouts);
}

bool CQVProject::TextInputRel5(CDataStream& s) { return ReadSectionsRel45(s, true); }
bool CQVProject::TextInputRel4(CDataStream& s) { return ReadSectionsRel45(s, false); }

// ---- format 3 ----

bool CQVProject::TextOutputRel3(CDataStream& s) {
  // The minor number -1 has no effect on reading here, since TextInput looks only at the major
  // number for format 3.
  s.OutputFirstLine("[PROJECT]", 3, -1);
  m_header.Output(s);
  s.OutputTag("[GENERAL]");
  s.OutputKey("ProjectName", m_strProjectName);
  s.OutputKey("Abbreviation", m_strAbbreviation);
  s.OutputInt("AutoFileNames", "%ld", m_nAutoFileNames);
  // Left out when there is no prefix of its own; the reader then keeps the sixteen stars set by
  // ResetData.
  if (m_strPrefix != kAllStars) {
    s.OutputTag("[PREFIX]");
    s.OutputKey("Prefix", m_strPrefix);
  }
  const CMapRegion& r = m_mapRegion;
  const int32_t e0 = r.GetOriginX(), n0 = r.GetOriginY();
  s.OutputTag("[MAPREGION]");
  s.OutputKey("SiteOrigin", qvdd::Fmt("%ld %ld", (long)e0, (long)n0));
  s.OutputKey("SiteRegion", qvdd::Fmt("%ld %ld %ld %ld", (long)r.GetXMin() - e0,
                                      (long)r.GetYMin() - n0, (long)r.GetXMax() - e0,
                                      (long)r.GetYMax() - n0));
  s.OutputInt("SiteSpacing", "%ld", r.GetSpacing());
  // Fixed values that carry nothing of the project. TextInputSiteRegion expects the region and
  // spacing keys once it has met the origin key, so the three are written together.
  s.OutputKey("ProjOrigin", "0 0");
  s.OutputKey("ProjRegion", "0 0 2000 2000");
  s.OutputKey("ProjSpacing", "50");
  s.OutputTag("[LONGANDLAT]");
  WriteReference(s);
  s.OutputTag("[HEIGHTFILES]");
  s.OutputKey("DefaultHeight", qvdd::Fmt("%10.2lf", m_dDefaultHeight));
  TextOutputFileList(s, m_heightFiles, m_nHeightFileType);
  s.OutputTag("[ROUGHNESSFILES]");
  s.OutputKey("DefaultRoughness", qvdd::Fmt("%10.5lf", m_dDefaultRoughness));
  TextOutputFileList(s, m_roughnessFiles, m_nRoughnessFileType);
  s.OutputTag("[MAPFILES]");
  TextOutputFileList(s, m_featureFiles, m_nFeatureFileType);
  s.OutputTag("[BACKGROUNDMAPFILE]");
  s.OutputKey("BackgroundMap", m_strBackgroundMap);
  WriteDirectories(s, false);
  return true;
}

bool CQVProject::TextInputSiteRegion(CDataStream& s) {
  int32_t spacing = 0;
  int32_t o[2] = {0, 0}, r[4] = {0, 0, 0, 0};
  if (!s.InputTag("[MAPREGION]") || qvdd::ReadLongs(s, "SiteOrigin", o, 2, qvfile::FieldKind::metres) < 0 ||
      qvdd::ReadLongs(s, "SiteRegion", r, 4, qvfile::FieldKind::metres) < 0 ||
      !s.InputValue("SiteSpacing", "%ld", &spacing, qvfile::FieldKind::metres))
    return false;
  // Both corners are moved by the origin, stopping at the ends of the 32-bit range. Unlike the
  // newer formats, a region narrower than the spacing is not widened here.
  m_mapRegion.SetRegion(SaturatingAdd(r[0], o[0]), SaturatingAdd(r[1], o[1]),
                        SaturatingAdd(r[2], o[0]), SaturatingAdd(r[3], o[1]));
  m_mapRegion.SetOrigin(o[0], o[1]);
  // A spacing of 0 or less is ignored and the grid keeps the one it has.
  if (spacing > 0) m_mapRegion.SetGridSpacing(spacing);
  // These three keys are optional as a group. Their values are read only to move past them and are
  // then dropped, but a damaged one still fails the section.
  if (s.IsNextKey("ProjOrigin")) {
    int32_t unused[4] = {};
    if (qvdd::ReadLongs(s, "ProjOrigin", unused, 2, qvfile::FieldKind::metres) < 0 ||
        qvdd::ReadLongs(s, "ProjRegion", unused, 4, qvfile::FieldKind::metres) < 0 ||
        qvdd::ReadLongs(s, "ProjSpacing", unused, 1, qvfile::FieldKind::metres) < 0)
      return false;
  }
  return true;
}

bool CQVProject::TextInputRel3(CDataStream& s) {
  if (!InputHeader(s)) return false;
  if (!s.InputTag("[GENERAL]") || !s.InputString("ProjectName", m_strProjectName) ||
      !s.InputString("Abbreviation", m_strAbbreviation) ||
      !s.ReadInt("AutoFileNames", m_nAutoFileNames, qvfile::FieldKind::code))
    return false;
  // Format 3 sections have no end tags: each branch stops after its last key, and the next round
  // finds the following tag. Layouts, text box style, earth curvature and archive settings have no
  // branch here and keep the values they had.
  for (;;) {
    if (AtEnd(s)) break;
    if (s.IsNextKey("[HEIGHTFILES]")) {
      s.InputTag("[HEIGHTFILES]");
      if (!s.ReadDouble("DefaultHeight", m_dDefaultHeight, qvfile::FieldKind::metres) ||
          !TextInputFileList(s, m_heightFiles, m_nHeightFileType))
        return false;
    } else if (s.IsNextKey("[ROUGHNESSFILES]")) {
      s.InputTag("[ROUGHNESSFILES]");
      if (!s.ReadDouble("DefaultRoughness", m_dDefaultRoughness, qvfile::FieldKind::metres) ||
          !TextInputFileList(s, m_roughnessFiles, m_nRoughnessFileType))
        return false;
    } else if (s.IsNextKey("[MAPFILES]")) {
      s.InputTag("[MAPFILES]");
      if (!TextInputFileList(s, m_featureFiles, m_nFeatureFileType)) return false;
    } else if (s.IsNextKey("[MAPREGION]")) {
      if (!TextInputSiteRegion(s)) return false;
    } else if (s.IsNextKey("[LONGANDLAT]")) {
      s.InputTag("[LONGANDLAT]");
      if (!ReadReference(s))
        return false;
      UpdateLatLong();
      m_nDefinitionType = (m_nReferenceEast != 0 || m_nReferenceNorth != 0) ? 1 : 0;
    } else if (s.IsNextKey("[BACKGROUNDMAPFILE]")) {
      s.InputTag("[BACKGROUNDMAPFILE]");
      if (!s.InputString("BackgroundMap", m_strBackgroundMap)) return false;
      MapListRef list = new qvma::MapList("Background map", 1, 1, 50000, 0);
      // Format 3 has no section for map groups, so its background map is made into the one group
      // of the project. The old groups are already gone if adding the map fails, and the read then
      // ends with false.
      RemoveMapGroups();
      std::vector<std::string> files;
      if (!m_strBackgroundMap.empty()) files.push_back(qvdd::FullPath(m_strFolder, m_strBackgroundMap));
      if (!list->AddMaps(files, false)) return false;
      m_mapGroups.push_back(list);
    } else if (s.IsNextKey("[DIRECTORIES]")) {
      if (!ReadDirectories(s, false)) return false;
    } else if (s.IsNextKey("[PREFIX]")) {
      s.InputTag("[PREFIX]");
      std::string prefix;
      if (!s.InputString("Prefix", prefix)) return false;
      SetFilePrefix(prefix);
    } else if (!s.SkipToNextTag()) {
      break;
    }
  }
  FinishRead();
  return true;
}

// ---- resource file repair ----

void CQVProject::ReplaceMissingFile(std::vector<std::string>& list,
                                    const std::string& defaultFolder) {
  // Goes through the list in place: an entry is left, replaced by the file found in the default
  // folder, or reported. m_nMissingFileState keeps the last problem met, 1 for a file not found
  // and 2 for a replacement declined, and is set back to 0 only at the start of FinishRead.
  for (auto& entry : list) {
    if (plat::PathExists(qvdd::FullPath(m_strFolder, entry))) continue;
    auto notFound = [&] {
      plat::MessageBox("Could not find the resource file\n\n" + entry +
                           "\n\nPlease edit the project to replace the file",
                       {}, plat::Buttons::Ok, plat::Icon::Exclamation);
      m_nMissingFileState = 1;
    };
    // Without a default folder there is nothing to offer, so the message comes at once.
    if (defaultFolder.empty()) {
      notFound();
      continue;
    }
    int code = -1;
    const std::string found = LocateResourceFile(entry, defaultFolder, &code);
    // The path exists as it stands, though not when completed with the project folder, so the
    // entry is kept unchanged.
    if (code == 0) continue;
    // Only a file found in the default folder is offered, and the entry changes only when the user
    // agrees, since an equal name does not prove equal contents.
    if (code == 2) {
      auto a = plat::MessageBox("Replace the specified resource file\n\n" + entry +
                                    "\n\nwhich could not be found, with\n\n" + found +
                                    " in the default folder",
                                {}, plat::Buttons::YesNo, plat::Icon::Question);
      if (a == plat::IdYes) entry = found;
      else m_nMissingFileState = 2;
      continue;
    }
    // The remaining codes, 1 and -1, are both reported as not found, and the entry keeps its old
    // text so that the user can see what to replace.
    notFound();
  }
}
