/*
 * Keeps named sets of display settings in a keyed text file and exchanges them with a photomontage
 * view. CQvMontageProfileData owns the list: opening clears it, TextInput checks tag and format,
 * and InputProfile fills one profile section by section through PrfReadSection and PrfReader,
 * while saving runs TextOutput through the same SerializeText. CQvMontageProfileCopy sits above
 * it, using the global file for a profile named by the viewpoint and the local file for one named
 * after the run. It loads the file afresh for each operation, so profiles are found by name and
 * not held between calls.
 */
#include "photomontage/data/qvmontageprofile.h"

#include "datadocs/docsave.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/fieldkind.h"
#include "foundation/files/stdiofile.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace {

const char* kProfileTag = "[QVMONTAGEPROFILE]";

// toupper is undefined for a negative char, hence the step through unsigned char.
std::string PrfUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Case does not tell profiles apart: "Site A" and "SITE A" are the same one.
bool PrfSameName(const std::string& a, const std::string& b) { return PrfUpper(a) == PrfUpper(b); }

std::string PrfInt(int64_t v) { return std::to_string(v); }
// Written unsigned, 0xFFFFFF as 16777215, and read back with %lu; the program profile uses a
// signed form instead.
std::string PrfColour(uint32_t v) { return std::to_string(v); }
// One decimal is kept, so 2.46 comes back as 2.5 after a save and a load.
std::string PrfReal(float v) {
  char t[48];
  std::snprintf(t, sizeof t, "%.1f", v);
  return t;
}

// The key lines of one section, by upper-cased key, up to its end line.
using PrfSection = std::map<std::string, std::string>;

// Collects lines until end, which must be passed in upper case because the key is upper-cased
// before the comparison. False means that the input ended or another bracketed line came first, so
// an unclosed section cannot swallow the next one.
bool PrfReadSection(CDataStream& ds, const std::string& end, PrfSection& out) {
  for (;;) {
    std::string key;
    const char* v = ds.InputLine(key);
    if (!v) return false;
    key = PrfUpper(key);
    if (key == end) return true;
    if (!key.empty() && key[0] == '[') return false;
    // A key given twice keeps its last value.
    out[key] = v;
  }
}

// Picks values out of one section by key. A missing key clears ok, which makes InputProfile refuse
// the file, while a present but unsuitable value only leaves the target unchanged. Optional keys
// therefore have to be tested with Has before they are read.
struct PrfReader {
  // Held by reference, and Get returns pointers into it, so the section must outlive the reader
  // and stay unmodified.
  const PrfSection& s;
  bool ok = true;
  bool Has(const char* key) const { return s.count(PrfUpper(key)) != 0; }
  const char* Get(const char* key) {
    auto it = s.find(PrfUpper(key));
    if (it == s.end()) {
      ok = false;
      return nullptr;
    }
    return it->second.c_str();
  }
  // A preference of no value its kind holds keeps its default, as one that does not scan.
  static bool OfKind(const char* v, const qvfile::FieldKind& kind) {
    // Scanned as a double first, so that the check sees the number before it is narrowed to the
    // target's type.
    double d = 0;
    return std::sscanf(v, "%lf", &d) == 1 && qvfile::FieldHolds(kind, d);
  }
  void Int(const char* key, int32_t& target, const qvfile::FieldKind& kind) {
    if (const char* v = Get(key)) {
      int x;
      if (OfKind(v, kind) && std::sscanf(v, "%d", &x) == 1) target = x;
    }
  }
  void Colour(const char* key, uint32_t& target) {
    if (const char* v = Get(key)) {
      unsigned long x;
      if (OfKind(v, qvfile::FieldKind::colour) && std::sscanf(v, "%lu", &x) == 1)
        target = static_cast<uint32_t>(x);
    }
  }
  void Real(const char* key, float& target, const qvfile::FieldKind& kind) {
    if (const char* v = Get(key)) {
      float x;
      if (OfKind(v, kind) && std::sscanf(v, "%f", &x) == 1) target = x;
    }
  }
};

}  // namespace

CQvMontageProfile::CQvMontageProfile() { SetDefaults(); }

// A null source gives the defaults with an empty name.
CQvMontageProfile::CQvMontageProfile(const CQvMontageProfile* source) {
  SetDefaults();
  if (source)
    CopyFrom(*source);
  else
    Description.clear();
}

void CQvMontageProfile::SetDefaults() {
  Settings = CQvMontageDisplaySettings();
  // A profile's marker defaults differ from the program profile's.
  Settings.DrawMarkerTurbColour = 0, Settings.DrawIdentTurbColour = 0;
  Settings.PercentStart = 120, Settings.PercentSpace = 110;
  RidgeLines = 0, Transparent = 0;
}

void CQvMontageProfile::CopyFrom(const CQvMontageProfile& source) {
  Description = source.Description;
  Settings = source.Settings;
  RidgeLines = source.RidgeLines, Transparent = source.Transparent;
}

// m_bReadFailed is 1 from here until OnOpenDocument succeeds. Pointers handed out earlier are
// invalid afterwards, since the list owns the profiles.
void CQvMontageProfileData::Clear() {
  m_header.Clear();
  m_strPath.clear();
  m_bNeedsUpdate = 0;
  m_bReadFailed = 1;
  m_Profiles.clear();
}

CQvMontageProfile* CQvMontageProfileData::GetProfileAt(int32_t i) const {
  return i >= 0 && i < GetCount() ? m_Profiles[i].get() : nullptr;
}

// The first match wins; null when there is none. The list keeps ownership of what is returned.
CQvMontageProfile* CQvMontageProfileData::FindProfile(const std::string& name) const {
  for (const auto& p : m_Profiles)
    if (PrfSameName(p->Description, name)) return p.get();
  return nullptr;
}

void CQvMontageProfileData::DeleteProfileAt(int32_t i) {
  if (i >= 0 && i < GetCount()) m_Profiles.erase(m_Profiles.begin() + i);
}

// The pointer stays valid when more profiles are added, because the vector moves the unique_ptr
// and not the profile it holds.
CQvMontageProfile* CQvMontageProfileData::AddProfile() {
  m_Profiles.push_back(std::make_unique<CQvMontageProfile>());
  return m_Profiles.back().get();
}

std::string CQvMontageProfileData::LocalPath(const std::string& projectFolder) {
  return plat::ResolvePath(plat::JoinPath(projectFolder, "Photomontage/Profiles/LocalProfiles.prf"));
}

std::string CQvMontageProfileData::GlobalPath(const std::string& dataFolder) {
  return plat::ResolvePath(plat::JoinPath(dataFolder, "Profile/Photomontage/QvMontageProfiles.prf"));
}

// The old list is gone even when the open fails, as Clear runs before anything is checked. Path
// errors go to the error list, while format errors are shown as messages by SerializeText.
bool CQvMontageProfileData::OnOpenDocument(const std::string& path) {
  Clear();
  const char* where = "CQvMontageProfileData::OnOpenDocument()";
  if (path.empty()) {
    GetErrorList().SetError(qvio::StdioFile::errNoFileName, nullptr, where);
    return false;
  }
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) {
    GetErrorList().SetError(qvio::StdioFile::errCannotOpen, path.c_str(), where);
    return false;
  }
  // Set before reading because SerializeText carries the path across its own Clear when the
  // contents are refused.
  m_strPath = path;
  CDataStream ds(file, CDataStream::load);
  const bool ok = SerializeText(ds);
  m_bReadFailed = ok ? 0 : 1;
  if (ok) m_strPath = path;
  return ok;
}

bool CQvMontageProfileData::OnSaveDocument(const std::string& path) {
  if (path.empty()) {
    plat::MessageBox("No file name has been specified");
    return false;
  }
  if (!m_header.ConfirmReadOnlyOverwrite(path)) return false;
  m_strPath = path;
  return SaveKeyedText(path, "CQvMontageProfileData::OnSaveDocument()",
                       [this](CDataStream& ds) { return SerializeText(ds); });
}

// Writes or reads the whole document, as the stream decides. After a failed read the list is empty
// but m_strPath is kept, and at least one message has been shown.
bool CQvMontageProfileData::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) {
    if (m_nOutputRelease != 5) {
      plat::MessageBox("Output release number not set - please contact Kelmor");
      return false;
    }
    return TextOutput(ds);
  }
  // TextInput reports some refusals itself; comparing the message count before and after tells
  // whether the user has already been told.
  const uint64_t before = plat::MessagesShown();
  // Reaching the end tag is not enough: a value the stream refused on the way also fails the
  // document.
  if (TextInput(ds) && !ds.IsValueRefused()) return true;
  // A format the reader has already said it refuses gets no second message.
  if (plat::MessagesShown() == before) {
    if (ds.m_nFormatMajor > 5 || (ds.m_nFormatMajor == 5 && ds.m_nFormatMinor > 0))
      plat::MessageBox("The file format is from a later release of Quorvane\nand cannot be used by this release.");
    else
      plat::MessageBox(std::string("This is not a QvMontage profile file or it has been corrupted.") +
                           "\n\nFailure caused by line:\n" + ds.GetLastLine(),
                       {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  // Clear empties m_strPath, so it is put back afterwards; profiles read before the failure are
  // dropped.
  const std::string path = m_strPath;
  Clear();
  m_strPath = path;
  return false;
}

// Checks tag, release, header, the empty [GENERAL] pair, profiles and end tag in that order.
// Release 4 and 5.0 are accepted; a later one returns without a message so that SerializeText can
// give its own.
bool CQvMontageProfileData::TextInput(CDataStream& ds) {
  if (!ds.InputFirstLine(kProfileTag)) return false;
  const int32_t major = ds.m_nFormatMajor;
  if (major > 5 || (major == 5 && ds.m_nFormatMinor > 0)) return false;
  if (major == 3) {
    plat::MessageBox("There is no release 3 profile format.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    return false;
  }
  if (major != 4 && major != 5) {
    plat::MessageBox("The input profile format was not recognised.");
    return false;
  }
  // The header may lack its [HEADER] tag, in which case InputFields takes over.
  if (!(ds.IsNextKey("[HEADER]") ? m_header.Input(ds) : m_header.InputFields(ds))) return false;
  if (!ds.InputTag("[GENERAL]") || !ds.InputTag("[ENDGENERAL]")) return false;
  bool newer = false;
  while (ds.IsNextKey("[PROFILE]"))
    if (!InputProfile(ds, newer)) return false;
  if (!ds.InputTag("[ENDQVMONTAGEPROFILE]")) return false;
  // newer turns true when a [MARKERS] section holds one of six particular keys. A file with none
  // of them, or with no profiles, is flagged for update, though LoadProfilesLocal and
  // LoadProfilesGlobal clear the flag after a successful read.
  m_bNeedsUpdate = newer ? 0 : 1;
  return true;
}

// Reads one profile. Its sections may come in any order or be absent, in which case their settings
// keep what the profile had. False refuses the whole file, and SerializeText then throws away what
// was already stored.
bool CQvMontageProfileData::InputProfile(CDataStream& ds, bool& newer) {
  std::string name;
  if (!ds.InputTag("[PROFILE]") || !ds.InputString("Description", name)) return false;
  // A name met before, in whatever case, is filled again rather than added, so later sections
  // overwrite earlier ones and reading does not produce two profiles of one name.
  CQvMontageProfile* p = FindProfile(name);
  if (!p) p = AddProfile();
  p->Description = name;
  CQvMontageDisplaySettings& s = p->Settings;
  for (;;) {
    std::string key;
    if (!ds.InputLine(key)) return true;  // the end of the file ends the profile
    key = PrfUpper(key);
    if (key == "[ENDPROFILE]") return true;
    // Skips stray lines; the plain key lines of an unrecognised section are passed over here one
    // by one as well.
    if (key.size() < 3 || key[0] != '[') continue;
    // "[COLOURS]" gives "[ENDCOLOURS]", in upper case as PrfReadSection needs it.
    const std::string end = "[END" + key.substr(1);
    PrfSection sec;
    if (key == "[WIREFRAME]" || key == "[COLOURS]" || key == "[TURBINE]" || key == "[BORDERS]" ||
        key == "[LINEWIDTHS]" || key == "[MARKERS]") {
      if (!PrfReadSection(ds, end, sec)) return false;
    } else {
      continue;
    }
    PrfReader r{sec};
    if (key == "[WIREFRAME]") {
      r.Int("WireFrame", s.ViewWireFrame, qvfile::FieldKind::code), r.Int("Horizon", s.ViewHorizon, qvfile::FieldKind::code);
      r.Int("RidgeLines", p->RidgeLines, qvfile::FieldKind::code), r.Int("Transparent", p->Transparent, qvfile::FieldKind::code);
      r.Int("GridAdapt", s.AdaptiveGrid, qvfile::FieldKind::code), r.Int("GridStep", s.GridStep, qvfile::FieldKind::pixels);
    } else if (key == "[COLOURS]") {
      r.Colour("Turbine", s.Turbine), r.Colour("TurbineFill", s.TurbineFill);
      r.Colour("TurbSelected", s.TurbSelected), r.Colour("TurbSelectedFill", s.TurbSelectedFill);
      r.Colour("WireFrame", s.WireFrame), r.Colour("Locator", s.Locator);
      r.Colour("Background", s.Background), r.Colour("Border", s.Border);
      r.Colour("Marker", s.Marker);
      for (int g = 0; g < 8; ++g) {
        char k[16];
        std::snprintf(k, sizeof k, "Group%d", g + 1);
        long v[4];
        const char* text = r.Get(k);
        double d[4];
        // The four numbers are checked as doubles against the colour kind, then scanned as
        // integers, and the group changes only when all four pass. A missing key leaves text null
        // and ok cleared, which refuses the file.
        if (text && std::sscanf(text, "%lf %lf %lf %lf", &d[0], &d[1], &d[2], &d[3]) == 4 &&
            std::all_of(d, d + 4, [](double c) { return qvfile::FieldHolds(qvfile::FieldKind::colour, c); }) &&
            std::sscanf(text, "%ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3]) == 4)
          for (int i = 0; i < 4; ++i) s.Groups[g][i] = static_cast<uint32_t>(v[i]);
      }
    } else if (key == "[TURBINE]") {
      r.Real("TowerTopRad", s.TowerTopRad, qvfile::FieldKind::metres), r.Real("TowerBottomRad", s.TowerBottomRad, qvfile::FieldKind::metres);
      r.Real("BladeChord", s.BladeChord, qvfile::FieldKind::metres), r.Real("BladeAngle", s.BladeAngle, qvfile::FieldKind::degrees);
      r.Int("NumBlades", s.NumBlades, qvfile::FieldKind::count);
      // TextOutput writes YawSchematic, but YawAngle is read as well. With both present
      // YawSchematic is used; with neither the file is refused.
      r.Real(r.Has("YawSchematic") ? "YawSchematic" : "YawAngle", s.YawAngle, qvfile::FieldKind::degrees);
      r.Real("PitchAngle", s.PitchAngle, qvfile::FieldKind::degrees), r.Int("BladeRandom", s.BladeRandom, qvfile::FieldKind::code);
      r.Int("BladeRandomQV", s.BladeRandomQV, qvfile::FieldKind::code);
      if (r.Has("BladeRandomLoc")) r.Int("BladeRandomLoc", s.BladeRandomLoc, qvfile::FieldKind::code);
      r.Int("TipCircle", s.TipCircle, qvfile::FieldKind::code), r.Int("MarkTurbineHidden", s.MarkTurbineHidden, qvfile::FieldKind::code);
      // The two come as a pair: once SchematicType is present, SchematicSimp is required.
      if (r.Has("SchematicType")) r.Int("SchematicType", s.SchematicType, qvfile::FieldKind::code), r.Int("SchematicSimp", s.SchematicSimp, qvfile::FieldKind::code);
    } else if (key == "[BORDERS]") {
      r.Int("QvMontageBorder", s.QvMontageBorder, qvfile::FieldKind::code), r.Int("WireBorder", s.WireBorder, qvfile::FieldKind::code);
    } else if (key == "[LINEWIDTHS]") {
      r.Int("WireScreen", s.WireScreen, qvfile::FieldKind::code), r.Int("WireExport", s.WireExport, qvfile::FieldKind::code), r.Int("WirePrint", s.WirePrint, qvfile::FieldKind::code);
      r.Int("TurbScreen", s.TurbScreen, qvfile::FieldKind::code), r.Int("TurbExport", s.TurbExport, qvfile::FieldKind::code), r.Int("TurbPrint", s.TurbPrint, qvfile::FieldKind::code);
      r.Int("MarkScreen", s.MarkScreen, qvfile::FieldKind::code), r.Int("MarkExport", s.MarkExport, qvfile::FieldKind::code), r.Int("MarkPrint", s.MarkPrint, qvfile::FieldKind::code);
    } else {  // [MARKERS]
      // One of these keys in one profile marks the whole file as newer. Each of them is optional
      // below.
      for (const char* k : {"ShowUmbrellaEnd", "MarkerGap", "SwitchMainMarker", "ShowIdentLabel",
                            "UmbrellaAllLevel", "LabelAdjust"})
        newer = newer || r.Has(k);
      r.Int("ShowUmbrella", s.ShowUmbrella, qvfile::FieldKind::code);
      if (r.Has("ShowUmbrellaEnd")) r.Int("ShowUmbrellaEnd", s.ShowUmbrellaEnd, qvfile::FieldKind::code);
      r.Int("ShowMarker", s.ShowMarker, qvfile::FieldKind::code), r.Int("ShowIdent", s.ShowIdent, qvfile::FieldKind::code);
      r.Int("ShowMarkerNotVis", s.ShowMarkerNotVis, qvfile::FieldKind::code), r.Int("ShowIdentNotVis", s.ShowIdentNotVis, qvfile::FieldKind::code);
      r.Int("DrawMarkerTurbColour", s.DrawMarkerTurbColour, qvfile::FieldKind::colour);
      r.Int("DrawIdentTurbColour", s.DrawIdentTurbColour, qvfile::FieldKind::colour), r.Int("AllowOverlap", s.AllowOverlap, qvfile::FieldKind::code);
      r.Int("PercentStart", s.PercentStart, qvfile::FieldKind::percent), r.Int("PercentEnd", s.PercentEnd, qvfile::FieldKind::percent);
      r.Int("MarkerStart", s.MarkerStart, qvfile::FieldKind::pixels), r.Int("MarkerEnd", s.MarkerEnd, qvfile::FieldKind::pixels);
      r.Int("PercentSpace", s.PercentSpace, qvfile::FieldKind::percent);
      if (r.Has("MarkerGap")) r.Int("MarkerGap", s.MarkerGap, qvfile::FieldKind::pixels);
      if (r.Has("SwitchMainMarker")) r.Int("SwitchMainMarker", s.SwitchMainMarker, qvfile::FieldKind::code);
      if (r.Has("ShowIdentLabel")) r.Int("ShowIdentLabel", s.ShowIdentLabel, qvfile::FieldKind::code);
      // This key is the sign that LabelOnTop is there too, which is then required. Its own value
      // is not read.
      if (r.Has("UmbrellaAllLevel")) {
        r.Int("LabelOnTop", s.LabelOnTop, qvfile::FieldKind::code);
        s.UmbrellaAllLevel = 0;  // never kept on
      }
      // LabelAdjust likewise announces PercentLabel, SpecTextBackColour and TextBackColour; a file
      // with the first but without the others is refused.
      if (r.Has("LabelAdjust")) {
        r.Int("LabelAdjust", s.LabelAdjust, qvfile::FieldKind::code), r.Int("PercentLabel", s.PercentLabel, qvfile::FieldKind::percent);
        r.Int("SpecTextBackColour", s.SpecTextBackColour, qvfile::FieldKind::colour);
        r.Colour("TextBackColour", s.TextBackColour);
      }
      // The font is replaced only when its thirteen numbers parse. A missing IdentFace is passed
      // on as an empty name and does not refuse the file.
      if (r.Has("IdentFont")) {
        plat::LogFont f = CQvMontageDisplaySettings::DefaultIdentFont();
        if (CQvMontageDisplaySettings::ParseFont(r.Get("IdentFont"), f)) {
          plat::SetFaceName(f, r.Has("IdentFace") ? r.Get("IdentFace") : "");
          s.IdentFont = f;
        }
      }
      r.Colour("FontColour", s.FontColour);
    }
    // One test serves every branch above, because ok stays false once a required key was missing.
    if (!r.ok) return false;
  }
}

// Writes release 5.0. Each key that InputProfile requires has to appear here, or the next read
// refuses the file. Order within a section is free, since the reader looks keys up by name, but
// Description must follow [PROFILE] because it is read before the section loop.
bool CQvMontageProfileData::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine(kProfileTag, 5, 0);
  m_header.Output(ds);
  ds.OutputTag("[GENERAL]");
  ds.OutputTag("[ENDGENERAL]");
  for (const auto& p : m_Profiles) {
    const CQvMontageDisplaySettings& s = p->Settings;
    ds.OutputTag("[PROFILE]");
    ds.OutputKey("Description", p->Description);
    ds.OutputTag("[WIREFRAME]");
    ds.OutputKey("WireFrame", PrfInt(s.ViewWireFrame));
    ds.OutputKey("Horizon", PrfInt(s.ViewHorizon));
    ds.OutputKey("RidgeLines", PrfInt(p->RidgeLines));
    ds.OutputKey("Transparent", PrfInt(p->Transparent));
    ds.OutputKey("GridAdapt", PrfInt(s.AdaptiveGrid));
    ds.OutputKey("GridStep", PrfInt(s.GridStep));
    ds.OutputTag("[ENDWIREFRAME]");
    ds.OutputTag("[COLOURS]");
    ds.OutputKey("Turbine", PrfColour(s.Turbine));
    ds.OutputKey("TurbineFill", PrfColour(s.TurbineFill));
    ds.OutputKey("TurbSelected", PrfColour(s.TurbSelected));
    ds.OutputKey("TurbSelectedFill", PrfColour(s.TurbSelectedFill));
    ds.OutputKey("WireFrame", PrfColour(s.WireFrame));
    ds.OutputKey("Locator", PrfColour(s.Locator));
    ds.OutputKey("Background", PrfColour(s.Background));
    ds.OutputKey("Border", PrfColour(s.Border));
    ds.OutputKey("Marker", PrfColour(s.Marker));
    for (int g = 0; g < 8; ++g) {
      char k[16], v[80];
      std::snprintf(k, sizeof k, "Group%d", g + 1);
      std::snprintf(v, sizeof v, "%ld %ld %ld %ld", static_cast<long>(s.Groups[g][0]),
                    static_cast<long>(s.Groups[g][1]), static_cast<long>(s.Groups[g][2]),
                    static_cast<long>(s.Groups[g][3]));
      ds.OutputKey(k, v);
    }
    ds.OutputTag("[ENDCOLOURS]");
    ds.OutputTag("[TURBINE]");
    ds.OutputKey("TowerTopRad", PrfReal(s.TowerTopRad));
    ds.OutputKey("TowerBottomRad", PrfReal(s.TowerBottomRad));
    ds.OutputKey("BladeChord", PrfReal(s.BladeChord));
    ds.OutputKey("BladeAngle", PrfReal(s.BladeAngle));
    ds.OutputKey("NumBlades", PrfInt(s.NumBlades));
    ds.OutputKey("YawSchematic", PrfReal(s.YawAngle));
    ds.OutputKey("PitchAngle", PrfReal(s.PitchAngle));
    ds.OutputKey("BladeRandom", PrfInt(s.BladeRandom));
    ds.OutputKey("BladeRandomQV", PrfInt(s.BladeRandomQV));
    ds.OutputKey("BladeRandomLoc", PrfInt(s.BladeRandomLoc));
    ds.OutputKey("TipCircle", PrfInt(s.TipCircle));
    ds.OutputKey("MarkTurbineHidden", PrfInt(s.MarkTurbineHidden));
    ds.OutputKey("SchematicType", PrfInt(s.SchematicType));
    ds.OutputKey("SchematicSimp", PrfInt(s.SchematicSimp));
    ds.OutputTag("[ENDTURBINE]");
    ds.OutputTag("[BORDERS]");
    ds.OutputKey("QvMontageBorder", PrfInt(s.QvMontageBorder));
    ds.OutputKey("WireBorder", PrfInt(s.WireBorder));
    ds.OutputTag("[ENDBORDERS]");
    ds.OutputTag("[LINEWIDTHS]");
    const std::pair<const char*, int32_t> widths[] = {
        {"WireScreen", s.WireScreen}, {"WireExport", s.WireExport}, {"WirePrint", s.WirePrint},
        {"TurbScreen", s.TurbScreen}, {"TurbExport", s.TurbExport}, {"TurbPrint", s.TurbPrint},
        {"MarkScreen", s.MarkScreen}, {"MarkExport", s.MarkExport}, {"MarkPrint", s.MarkPrint}};
    for (const auto& [k, v] : widths) ds.OutputKey(k, PrfInt(v));
    ds.OutputTag("[ENDLINEWIDTHS]");
    ds.OutputTag("[MARKERS]");
    // UmbrellaAllLevel is written as it stands although reading sets it to 0; its presence is what
    // lets LabelOnTop be read back.
    const std::pair<const char*, int32_t> markers[] = {
        {"ShowUmbrella", s.ShowUmbrella}, {"ShowUmbrellaEnd", s.ShowUmbrellaEnd},
        {"ShowMarker", s.ShowMarker}, {"ShowIdent", s.ShowIdent},
        {"ShowMarkerNotVis", s.ShowMarkerNotVis}, {"ShowIdentNotVis", s.ShowIdentNotVis},
        {"DrawMarkerTurbColour", s.DrawMarkerTurbColour}, {"DrawIdentTurbColour", s.DrawIdentTurbColour},
        {"AllowOverlap", s.AllowOverlap}, {"PercentStart", s.PercentStart},
        {"PercentEnd", s.PercentEnd}, {"MarkerStart", s.MarkerStart}, {"MarkerEnd", s.MarkerEnd},
        {"PercentSpace", s.PercentSpace}, {"MarkerGap", s.MarkerGap},
        {"SwitchMainMarker", s.SwitchMainMarker}, {"ShowIdentLabel", s.ShowIdentLabel},
        {"UmbrellaAllLevel", s.UmbrellaAllLevel}, {"LabelOnTop", s.LabelOnTop},
        {"LabelAdjust", s.LabelAdjust}, {"PercentLabel", s.PercentLabel},
        {"SpecTextBackColour", s.SpecTextBackColour}};
    for (const auto& [k, v] : markers) ds.OutputKey(k, PrfInt(v));
    ds.OutputKey("TextBackColour", PrfColour(s.TextBackColour));
    ds.OutputKey("IdentFont", CQvMontageDisplaySettings::FormatFont(s.IdentFont));
    ds.OutputKey("IdentFace", s.IdentFont.lfFaceName);
    ds.OutputKey("FontColour", PrfColour(s.FontColour));
    ds.OutputTag("[ENDMARKERS]");
    ds.OutputTag("[ENDPROFILE]");
  }
  ds.OutputTag("[ENDQVMONTAGEPROFILE]");
  m_bNeedsUpdate = 0;
  return !ds.WriteFailed();
}

// Discards the present list, so the file holds a single profile with the built-in settings.
bool CQvMontageProfileData::CreateDefaultFile(const std::string& path) {
  Clear();
  AddProfile();
  return OnSaveDocument(path);
}

// Opens the project's own file or creates it. A created file holds no profiles, which SetProfile
// recognises by a count of 0 and answers by saving the view's settings.
bool CQvMontageProfileData::LoadProfilesLocal(const std::string& projectFolder) {
  const std::string path = LocalPath(projectFolder);
  bool ok;
  if (!plat::PathExists(path)) {
    // The list must be emptied before saving, or profiles from an earlier load would be written
    // into the new file.
    Clear();
    plat::CreateFolders(plat::FolderPart(path));
    ok = OnSaveDocument(path);
    if (!ok) plat::MessageBox("Could not create local photomontage profile file:\n\n" + path);
  } else {
    ok = OnOpenDocument(path);
    if (!ok) plat::MessageBox("Failure reading local photomontage profile file:\n\n" + path);
  }
  if (ok) m_bNeedsUpdate = 0;
  return ok;
}

// Unlike the local file, a missing global file is created with one default profile in it.
bool CQvMontageProfileData::LoadProfilesGlobal(const std::string& dataFolder) {
  if (dataFolder.empty()) {
    plat::MessageBox("Quorvane data folder does not exist.\n\nCQvMontageProfileData::LoadProfilesGlobal()");
    return false;
  }
  const std::string path = GlobalPath(dataFolder);
  bool ok;
  if (plat::PathExists(path)) {
    ok = OnOpenDocument(path);
    if (!ok) plat::MessageBox("Failure reading global photomontage profile file:\n\n" + path);
  } else {
    const std::string folder = plat::FolderPart(path);
    if (!plat::CreateFolders(folder)) {
      plat::MessageBox("Could not create new folder\n" + folder, {}, plat::Buttons::Ok,
                       plat::Icon::Exclamation);
      return false;
    }
    ok = CreateDefaultFile(path);
    if (!ok) plat::MessageBox("Could not create global photomontage profile file:\n\n" + path);
  }
  // Cleared because TextInput may have set it for a file without the newer marker keys.
  if (ok) m_bNeedsUpdate = 0;
  return ok;
}

// The callbacks are taken by value and moved into place. take receives a profile it can change,
// apply one it can only read.
CQvMontageProfileCopy::CQvMontageProfileCopy(std::function<void(CQvMontageProfile&)> take,
                                             std::function<void(const CQvMontageProfile&)> apply)
    : m_Take(std::move(take)), m_Apply(std::move(apply)) {}

// Looks the viewpoint's profile up in the global file. An empty name gives null silently; a file
// that cannot be loaded or a name that is not found gives null after a message.
std::unique_ptr<CQvMontageProfile> CQvMontageProfileCopy::LoadViewpointProfile(const CQvWireData& set) {
  if (set.ProfileDesc.empty()) return nullptr;
  CQvMontageProfileData data;
  if (!data.LoadProfilesGlobal(m_strDataFolder)) return nullptr;
  // Copied because data owns the profile and is destroyed on return.
  if (const CQvMontageProfile* p = data.FindProfile(set.ProfileDesc))
    return std::make_unique<CQvMontageProfile>(p);
  plat::MessageBox("Could not find profile specified:\n\n" + set.ProfileDesc +
                   "\n\nEdit the run data to re-select a profile.");
  return nullptr;
}

namespace {
// A run file's name without its folder (either separator).
std::string PrfLastPart(const std::string& name) {
  // The last separator of either kind counts, so "runs\a/b" gives "b". A name that ends in a
  // separator gives an empty string.
  const size_t at = name.find_last_of("\\/");
  return at == std::string::npos ? name : name.substr(at + 1);
}
}  // namespace

// Chooses the profile for a run. The viewpoint's profile comes first; if it cannot be had, control
// falls through to the local profile named after the run file. When the local file has profiles
// but not that one, nothing is applied.
void CQvMontageProfileCopy::SetProfile(const std::string& name, const CQvWireData* set) {
  if (set && set->UseProfileDesc) {
    if (std::unique_ptr<CQvMontageProfile> p = LoadViewpointProfile(*set)) {
      ApplyToView(*p);
      return;
    }
  }
  if (name.empty()) {
    plat::MessageBox("Blank file name or NULL passed to\n\nCQvMontageProfileCopy::SetProfile()");
    return;
  }
  const std::string own = PrfLastPart(name);
  CQvMontageProfileData data;
  if (!data.LoadProfilesLocal(m_strProjectFolder)) return;
  // An empty local file, such as one just created, gets the view's present settings as its first
  // profile, under this run's name. SaveProfile loads the file again into a list of its own.
  if (data.GetCount() == 0) {
    SaveProfile(own);
    return;
  }
  if (const CQvMontageProfile* p = data.FindProfile(own)) ApplyToView(*p);
}

// Stores the view's settings under the run file's name without its folder, so runs of the same
// name in different folders of one project share a profile.
bool CQvMontageProfileCopy::SaveProfile(const std::string& name) {
  if (name.empty()) {
    plat::MessageBox("Blank file name or NULL passed to\n\nCQvMontageProfileCopy::SaveProfile()");
    return false;
  }
  // The file is read first because saving rewrites it whole; the other profiles would otherwise be
  // lost.
  CQvMontageProfileData data;
  if (!data.LoadProfilesLocal(m_strProjectFolder)) return false;
  const std::string own = PrfLastPart(name);
  CQvMontageProfile* p = data.FindProfile(own);
  // An existing entry is updated in place and keeps its position in the list.
  if (!p) p = data.AddProfile();
  p->Description = own;
  TakeFromView(*p);
  return data.OnSaveDocument(data.m_strPath.empty() ? CQvMontageProfileData::LocalPath(m_strProjectFolder)
                                                    : data.m_strPath);
}
