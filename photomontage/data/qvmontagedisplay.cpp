/*
 * Moves one record of display settings between its built-in defaults, the program profile and a
 * CHorizonModel. Static tables pair profile keys with pointers to members, so Load and Save walk
 * the same rows; colours, fonts and other values with a text form of their own are handled beside
 * them. A record is built, loaded, handed to the view with ApplyTo, and refreshed with TakeFrom
 * before Save stores it. The adaptive grid and ridge lines are loaded and applied but neither
 * taken back nor saved.
 */
#include "photomontage/data/qvmontagedisplay.h"

#include "photomontage/horizon/horizonmodel.h"
#include "platform/registry.h"

#include <cstdio>
#include <sstream>

namespace {

// Pen colours of the eight groups, with red in the low byte: the first, 0x0000FF, is red and the
// sixth, 0x008000, a dark green.
constexpr uint32_t kGroupColours[8] = {0x0000FF, 0x00C000, 0xC000C0, 0xE0C000,
                                       0x00E8E8, 0x008000, 0x0080FF, 0x000000};

// One integer of the record and where the profile keeps it. The member must be an int32_t, so the
// uint32_t colours need code of their own.
struct IntEntry {
  const char* section;
  const char* key;
  int32_t CQvMontageDisplaySettings::*member;
};

// The integer entries in profile order, by section.
const IntEntry kBorders[] = {
    {"BORDERS", "QvMontageBorder", &CQvMontageDisplaySettings::QvMontageBorder},
    {"BORDERS", "WireBorder", &CQvMontageDisplaySettings::WireBorder},
    {"LINEWIDTHS", "WireScreen", &CQvMontageDisplaySettings::WireScreen},
    {"LINEWIDTHS", "WireExport", &CQvMontageDisplaySettings::WireExport},
    {"LINEWIDTHS", "WirePrint", &CQvMontageDisplaySettings::WirePrint},
    {"LINEWIDTHS", "TurbScreen", &CQvMontageDisplaySettings::TurbScreen},
    {"LINEWIDTHS", "TurbExport", &CQvMontageDisplaySettings::TurbExport},
    {"LINEWIDTHS", "TurbPrint", &CQvMontageDisplaySettings::TurbPrint},
    {"LINEWIDTHS", "MarkScreen", &CQvMontageDisplaySettings::MarkScreen},
    {"LINEWIDTHS", "MarkExport", &CQvMontageDisplaySettings::MarkExport},
    {"LINEWIDTHS", "MarkPrint", &CQvMontageDisplaySettings::MarkPrint},
};
const IntEntry kMarkers[] = {
    {"MARKERS", "ShowUmbrella", &CQvMontageDisplaySettings::ShowUmbrella},
    {"MARKERS", "ShowUmbrellaEnd", &CQvMontageDisplaySettings::ShowUmbrellaEnd},
    {"MARKERS", "ShowMarker", &CQvMontageDisplaySettings::ShowMarker},
    {"MARKERS", "ShowIdent", &CQvMontageDisplaySettings::ShowIdent},
    {"MARKERS", "ShowIdentLabel", &CQvMontageDisplaySettings::ShowIdentLabel},
    {"MARKERS", "ShowMarkerNotVis", &CQvMontageDisplaySettings::ShowMarkerNotVis},
    {"MARKERS", "ShowIdentNotVis", &CQvMontageDisplaySettings::ShowIdentNotVis},
    {"MARKERS", "DrawMarkerTurbColour", &CQvMontageDisplaySettings::DrawMarkerTurbColour},
    {"MARKERS", "DrawIdentTurbColour", &CQvMontageDisplaySettings::DrawIdentTurbColour},
    {"MARKERS", "AllowOverlap", &CQvMontageDisplaySettings::AllowOverlap},
    {"MARKERS", "LabelOnTop", &CQvMontageDisplaySettings::LabelOnTop},
    {"MARKERS", "SwitchMainMarker", &CQvMontageDisplaySettings::SwitchMainMarker},
    {"MARKERS", "UmbrellaAllLevel", &CQvMontageDisplaySettings::UmbrellaAllLevel},
    {"MARKERS", "LabelAdjust", &CQvMontageDisplaySettings::LabelAdjust},
    {"MARKERS", "PercentStart", &CQvMontageDisplaySettings::PercentStart},
    {"MARKERS", "PercentEnd", &CQvMontageDisplaySettings::PercentEnd},
    {"MARKERS", "MarkerStart", &CQvMontageDisplaySettings::MarkerStart},
    {"MARKERS", "MarkerEnd", &CQvMontageDisplaySettings::MarkerEnd},
    {"MARKERS", "MarkerGap", &CQvMontageDisplaySettings::MarkerGap},
    {"MARKERS", "PercentSpace", &CQvMontageDisplaySettings::PercentSpace},
    {"MARKERS", "PercentLabel", &CQvMontageDisplaySettings::PercentLabel},
    {"MARKERS", "SpecTextBackColour", &CQvMontageDisplaySettings::SpecTextBackColour},
};
// The key TurbineFill belongs to DeviceTurbineFill here, while the same key under COLOURS belongs
// to the colour TurbineFill; only the section keeps them apart.
const IntEntry kDevice[] = {
    {"GDEVICE", "FileType", &CQvMontageDisplaySettings::FileType},
    {"GDEVICE", "DirectPrint", &CQvMontageDisplaySettings::DirectPrint},
    {"GDEVICE", "WFrameLW", &CQvMontageDisplaySettings::WFrameLW},
    {"GDEVICE", "MarkerLW", &CQvMontageDisplaySettings::MarkerLW},
    {"GDEVICE", "TurbineLW", &CQvMontageDisplaySettings::TurbineLW},
    {"GDEVICE", "TurbineFill", &CQvMontageDisplaySettings::DeviceTurbineFill},
    {"GDEVICE", "PageSize", &CQvMontageDisplaySettings::PageSize},
};
const IntEntry kView[] = {
    {"VIEW", "ViewWireFrame", &CQvMontageDisplaySettings::ViewWireFrame},
    {"VIEW", "ViewHorizon", &CQvMontageDisplaySettings::ViewHorizon},
};
const IntEntry kTiled[] = {
    {"TILEDPHOTO", "UsePhotoArchive", &CQvMontageDisplaySettings::UsePhotoArchive},
    {"TILEDPHOTO", "MinPhotoArchive", &CQvMontageDisplaySettings::MinPhotoArchive},
    {"TILEDPHOTO", "MaxTileSize", &CQvMontageDisplaySettings::MaxTileSize},
};

// A colour kept under COLOURS as decimal text; ScanColour reads it and Long writes it.
struct ColourEntry {
  const char* key;
  uint32_t CQvMontageDisplaySettings::*member;
};
const ColourEntry kColours[] = {
    {"Turbine", &CQvMontageDisplaySettings::Turbine},
    {"TurbineFill", &CQvMontageDisplaySettings::TurbineFill},
    {"TurbSelected", &CQvMontageDisplaySettings::TurbSelected},
    {"TurbSelectedFill", &CQvMontageDisplaySettings::TurbSelectedFill},
    {"WireFrame", &CQvMontageDisplaySettings::WireFrame},
    {"Locator", &CQvMontageDisplaySettings::Locator},
    {"Background", &CQvMontageDisplaySettings::Background},
    {"Border", &CQvMontageDisplaySettings::Border},
};

// TURBINE in profile order: reals and integers interleaved.
struct TurbineEntry {
  const char* key;
  // Exactly one of the two pointers is set in every row of kTurbine. Load and Save test real and
  // otherwise use whole, so a row with neither would dereference a null member pointer.
  float CQvMontageDisplaySettings::*real;
  int32_t CQvMontageDisplaySettings::*whole;
};
const TurbineEntry kTurbine[] = {
    {"TowerTopRad", &CQvMontageDisplaySettings::TowerTopRad, nullptr},
    {"TowerBottomRad", &CQvMontageDisplaySettings::TowerBottomRad, nullptr},
    {"BladeChord", &CQvMontageDisplaySettings::BladeChord, nullptr},
    {"BladeAngle", &CQvMontageDisplaySettings::BladeAngle, nullptr},
    {"NumBlades", nullptr, &CQvMontageDisplaySettings::NumBlades},
    {"YawAngle", &CQvMontageDisplaySettings::YawAngle, nullptr},
    {"PitchAngle", &CQvMontageDisplaySettings::PitchAngle, nullptr},
    {"BladeRandom", nullptr, &CQvMontageDisplaySettings::BladeRandom},
    {"BladeRandomQV", nullptr, &CQvMontageDisplaySettings::BladeRandomQV},
    {"BladeRandomLoc", nullptr, &CQvMontageDisplaySettings::BladeRandomLoc},
    {"TipCircle", nullptr, &CQvMontageDisplaySettings::TipCircle},
    {"MarkTurbineHidden", nullptr, &CQvMontageDisplaySettings::MarkTurbineHidden},
    {"SchematicType", nullptr, &CQvMontageDisplaySettings::SchematicType},
    {"SchematicSimp", nullptr, &CQvMontageDisplaySettings::SchematicSimp},
};

template <size_t N>
void LoadInts(CQvMontageDisplaySettings& s, const IntEntry (&table)[N]) {
  // The member's present value is passed as the fallback, which is how a missing entry keeps its
  // default.
  for (const IntEntry& e : table) s.*e.member = plat::GetProfileInt(e.section, e.key, s.*e.member);
}
template <size_t N>
void SaveInts(const CQvMontageDisplaySettings& s, const IntEntry (&table)[N]) {
  for (const IntEntry& e : table) plat::WriteProfileInt(e.section, e.key, s.*e.member);
}

// A text entry scanned with the format; the target stays when it is missing or not a number.
template <typename T>
void Scan(const char* section, const char* key, const char* format, T& target) {
  const std::string text = plat::GetProfileString(section, key);
  // Scanned into a local so that a failed scan cannot disturb target. The format must match T: %f
  // for float, %lf for double, %d for int32_t. Only the leading number counts, so "12 mm" gives
  // 12.
  T value{};
  if (!text.empty() && std::sscanf(text.c_str(), format, &value) == 1) target = value;
}

// Reads a signed decimal and keeps its low 32 bits, so 255 becomes 0x0000FF and -1 becomes
// 0xFFFFFFFF. This is the inverse of Long.
void ScanColour(const char* key, uint32_t& target) {
  long value = 0;
  const std::string text = plat::GetProfileString("COLOURS", key);
  if (!text.empty() && std::sscanf(text.c_str(), "%ld", &value) == 1)
    target = static_cast<uint32_t>(value);
}

// Goes through int32_t so that the text fits a 32-bit long when it is scanned again: 0xFF0000 is
// written as 16711680, and a value with the top bit set as a negative number.
std::string Long(uint32_t v) { return std::to_string(static_cast<long>(static_cast<int32_t>(v))); }

// Keeps one decimal, so 2.46 is stored and comes back as 2.5. The widest float needs 42 characters
// and the terminator, within the 48.
std::string Real1(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

// The other defaults stand at the member declarations. Each group starts as its pen colour, a
// white fill and two zeros, so the first is 0x0000FF, 0xFFFFFF, 0, 0.
CQvMontageDisplaySettings::CQvMontageDisplaySettings() : IdentFont(DefaultIdentFont()) {
  for (int g = 0; g < 8; ++g) Groups[g][0] = kGroupColours[g], Groups[g][1] = 0xFFFFFF;
}

// Also the starting point when a stored font is parsed, so that what the thirteen numbers do not
// cover, such as the face name, has a value.
plat::LogFont CQvMontageDisplaySettings::DefaultIdentFont() {
  plat::LogFont f;
  f.lfHeight = -40, f.lfWeight = 700, f.lfOutPrecision = 1, f.lfClipPrecision = 2;
  f.lfQuality = 2, f.lfPitchAndFamily = 0x22, f.lfFaceName = "Arial";
  return f;
}

// Writes the numbers in the order ParseFont reads them; the face name is stored under a key of its
// own. Thirteen numbers of at most 11 characters, 12 blanks and the terminator make 156, within
// the 160.
std::string CQvMontageDisplaySettings::FormatFont(const plat::LogFont& f) {
  char text[160];
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d %d %d %d %d %d", f.lfHeight,
                f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfItalic, f.lfUnderline,
                f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                f.lfPitchAndFamily);
  return text;
}

// Fills f only after all thirteen numbers have scanned, so a false result leaves the caller's font
// as it was. The face name is not touched.
bool CQvMontageDisplaySettings::ParseFont(const std::string& text, plat::LogFont& f) {
  int v[13];
  if (std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2],
                  &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12]) != 13)
    return false;
  f.lfHeight = v[0], f.lfWidth = v[1], f.lfEscapement = v[2], f.lfOrientation = v[3];
  f.lfWeight = v[4];
  // The last eight numbers, v[5] to v[12], go to byte fields in this order; the cast keeps the low
  // eight bits, so 256 would become 0.
  uint8_t* bytes[8] = {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet,
                       &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily};
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<uint8_t>(v[5 + i]);
  return true;
}

// Works on top of the present values, so a freshly built record ends as defaults overlaid with the
// profile. Save has to use the same keys and text forms, or settings would not survive a restart.
void CQvMontageDisplaySettings::Load() {
  for (const ColourEntry& e : kColours) ScanColour(e.key, this->*e.member);
  LoadInts(*this, kBorders);
  ScanColour("Marker", Marker);
  for (int g = 0; g < 8; ++g) {
    char key[16];
    // Groups count from 0 in memory and from 1 in the profile: Groups[0] is Group1 and Groups[7]
    // is Group8.
    std::snprintf(key, sizeof key, "Group%d", g + 1);
    long v[4];
    const std::string text = plat::GetProfileString("COLOURS", key);
    // All four numbers have to scan before any is stored, so a short entry such as "255 0", or an
    // empty one, leaves the whole group unchanged.
    if (std::sscanf(text.c_str(), "%ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3]) == 4)
      for (int i = 0; i < 4; ++i) Groups[g][i] = static_cast<uint32_t>(v[i]);
  }
  LoadInts(*this, kMarkers);
  UmbrellaAllLevel = 0;  // read, but every view starts without it
  TextBackColour = static_cast<uint32_t>(
      plat::GetProfileInt("MARKERS", "TextBackColour", static_cast<int32_t>(TextBackColour)));
  FontColour = static_cast<uint32_t>(
      plat::GetProfileInt("MARKERS", "FontColour", static_cast<int32_t>(FontColour)));
  const std::string font = plat::GetProfileString("MARKERS", "IdentFont");
  // Parsed into a copy, so IdentFont is replaced only when the numbers are good. The face is
  // looked up only then; an IdentFace entry alone has no effect.
  plat::LogFont f = DefaultIdentFont();
  if (!font.empty() && ParseFont(font, f)) {
    plat::SetFaceName(f, plat::GetProfileString("MARKERS", "IdentFace"));
    IdentFont = f;
  }
  for (const TurbineEntry& e : kTurbine) {
    if (e.real)
      Scan("TURBINE", e.key, "%f", this->*e.real);
    else
      Scan("TURBINE", e.key, "%d", this->*e.whole);
  }
  LoadInts(*this, kDevice);
  Scan("GDEVICE", "HorzAdjust", "%lf", HorzAdjust);
  Scan("GDEVICE", "VertAdjust", "%lf", VertAdjust);
  Scan("GDEVICE", "PropSize", "%lf", PropSize);
  LoadInts(*this, kView);
  AdaptiveGrid = plat::GetProfileInt("ADAPTGRID", "AdaptiveGrid", AdaptiveGrid);
  GridStep = plat::GetProfileInt("ADAPTGRID", "GridStep", GridStep);
  // 5 becomes 5000 and 99 becomes 99000, while 100 and above are taken as metres. The write-back
  // is needed because Save leaves GridStep out, so the old figure would otherwise be converted at
  // each load.
  if (GridStep < 100) {  // kilometres in the profile of an older release
    GridStep *= 1000;
    plat::WriteProfileInt("ADAPTGRID", "GridStep", GridStep);
  }
  RidgeAng = plat::GetProfileInt("RIDGELINE", "RidgeAng", RidgeAng);
  RidgeVis = plat::GetProfileInt("RIDGELINE", "RidgeVis", RidgeVis);
  LoadInts(*this, kTiled);
}

void CQvMontageDisplaySettings::Save() const {
  for (const ColourEntry& e : kColours) plat::WriteProfileString("COLOURS", e.key, Long(this->*e.member));
  SaveInts(*this, kBorders);
  plat::WriteProfileString("COLOURS", "Marker", Long(Marker));
  for (int g = 0; g < 8; ++g) {
    char key[16], value[64];
    std::snprintf(key, sizeof key, "Group%d", g + 1);
    // The cast through int32_t gives the same signed form as Long. Four numbers of at most 11
    // characters, three blanks and the terminator need 48 of the 64 bytes.
    std::snprintf(value, sizeof value, "%ld %ld %ld %ld", static_cast<long>(static_cast<int32_t>(Groups[g][0])),
                  static_cast<long>(static_cast<int32_t>(Groups[g][1])),
                  static_cast<long>(static_cast<int32_t>(Groups[g][2])),
                  static_cast<long>(static_cast<int32_t>(Groups[g][3])));
    plat::WriteProfileString("COLOURS", key, value);
  }
  SaveInts(*this, kMarkers);
  plat::WriteProfileInt("MARKERS", "TextBackColour", static_cast<int32_t>(TextBackColour));
  plat::WriteProfileInt("MARKERS", "FontColour", static_cast<int32_t>(FontColour));
  plat::WriteProfileString("MARKERS", "IdentFont", FormatFont(IdentFont));
  plat::WriteProfileString("MARKERS", "IdentFace", IdentFont.lfFaceName);
  for (const TurbineEntry& e : kTurbine)
    plat::WriteProfileString("TURBINE", e.key,
                             e.real ? Real1(this->*e.real) : std::to_string(this->*e.whole));
  SaveInts(*this, kDevice);
  char text[64];
  for (const auto& [key, value] : {std::pair{"HorzAdjust", HorzAdjust}, std::pair{"VertAdjust", VertAdjust},
                                   std::pair{"PropSize", PropSize}}) {
    std::snprintf(text, sizeof text, "%f", value);
    plat::WriteProfileString("GDEVICE", key, text);
  }
  SaveInts(*this, kView);
  SaveInts(*this, kTiled);
}

// Copies values into the view and its m_Schematic. Some settings are not passed on here, among
// them the LINEWIDTHS values, Locator, Background and IdentFont.
void CQvMontageDisplaySettings::ApplyTo(CHorizonModel& v) const {
  v.TurbinePen = Turbine, v.TurbineFill = TurbineFill;
  v.TurbSelected = TurbSelected, v.TurbSelectedFill = TurbSelectedFill;
  v.WireFrame = WireFrame, v.Marker = Marker, v.FontColour = FontColour, v.Border = Border;
  // Only the first two values of a group reach the view. The third and fourth stay in the record
  // and TakeFrom leaves them alone, so they survive the round trip.
  for (int g = 0; g < 8; ++g) v.m_Classes[g].pen = Groups[g][0], v.m_Classes[g].fill = Groups[g][1];
  v.ShowUmbrella = ShowUmbrella, v.ShowUmbrellaEnd = ShowUmbrellaEnd, v.ShowMarker = ShowMarker;
  v.ShowIdent = ShowIdent, v.ShowIdentLabel = ShowIdentLabel, v.ShowMarkerNotVis = ShowMarkerNotVis;
  v.ShowIdentNotVis = ShowIdentNotVis, v.DrawMarkerTurbColour = DrawMarkerTurbColour;
  v.DrawIdentTurbColour = DrawIdentTurbColour, v.AllowOverlap = AllowOverlap;
  v.LabelOnTop = LabelOnTop, v.SwitchMainMarker = SwitchMainMarker;
  v.UmbrellaAllLevel = UmbrellaAllLevel, v.LabelAdjust = LabelAdjust;
  v.MarkerStart = MarkerStart, v.MarkerEnd = MarkerEnd, v.MarkerGap = MarkerGap;
  v.PercentSpace = PercentSpace;
  v.SpecTextBackColour = SpecTextBackColour, v.TextBackColour = TextBackColour;
  CTurbineSchematic& s = v.m_Schematic;
  s.TowerTopRad = TowerTopRad, s.TowerBottomRad = TowerBottomRad, s.BladeChord = BladeChord;
  s.BladeAngle = BladeAngle, s.NumBlades = NumBlades, s.YawAngle = YawAngle;
  s.PitchAngle = PitchAngle, s.TipCircle = TipCircle, s.SchematicType = SchematicType;
  s.SchematicSimp = SchematicSimp, s.PercentStart = PercentStart, s.PercentEnd = PercentEnd;
  v.MarkTurbineHidden = MarkTurbineHidden;
  v.ViewWireFrame = ViewWireFrame, v.ViewHorizon = ViewHorizon;
  // The grid and ridge values go one way only: TakeFrom does not bring them back, in line with
  // Save leaving them out.
  v.m_bAdaptiveGrid = AdaptiveGrid, v.m_nAdaptiveDistance = GridStep;
  v.m_nRidgeDef[0] = RidgeAng, v.m_nRidgeDef[1] = RidgeVis;
  v.WFrameLW = WFrameLW, v.TurbineLW = TurbineLW, v.DeviceTurbineFill = DeviceTurbineFill;
}

// Overwrites only the members the view gives back; the rest, such as IdentFont, keep their values.
// A setting added to ApplyTo that the view can change needs its mirror here, or Save stores the
// old value.
void CQvMontageDisplaySettings::TakeFrom(const CHorizonModel& v) {
  Turbine = v.TurbinePen, TurbineFill = v.TurbineFill;
  TurbSelected = v.TurbSelected, TurbSelectedFill = v.TurbSelectedFill;
  WireFrame = v.WireFrame, Marker = v.Marker, FontColour = v.FontColour, Border = v.Border;
  for (int g = 0; g < 8; ++g) Groups[g][0] = v.m_Classes[g].pen, Groups[g][1] = v.m_Classes[g].fill;
  ShowUmbrella = v.ShowUmbrella, ShowUmbrellaEnd = v.ShowUmbrellaEnd, ShowMarker = v.ShowMarker;
  ShowIdent = v.ShowIdent, ShowIdentLabel = v.ShowIdentLabel, ShowMarkerNotVis = v.ShowMarkerNotVis;
  ShowIdentNotVis = v.ShowIdentNotVis, DrawMarkerTurbColour = v.DrawMarkerTurbColour;
  DrawIdentTurbColour = v.DrawIdentTurbColour, AllowOverlap = v.AllowOverlap;
  LabelOnTop = v.LabelOnTop, SwitchMainMarker = v.SwitchMainMarker;
  UmbrellaAllLevel = v.UmbrellaAllLevel, LabelAdjust = v.LabelAdjust;
  MarkerStart = v.MarkerStart, MarkerEnd = v.MarkerEnd, MarkerGap = v.MarkerGap;
  PercentSpace = v.PercentSpace;
  SpecTextBackColour = v.SpecTextBackColour, TextBackColour = v.TextBackColour;
  const CTurbineSchematic& s = v.m_Schematic;
  TowerTopRad = s.TowerTopRad, TowerBottomRad = s.TowerBottomRad, BladeChord = s.BladeChord;
  BladeAngle = s.BladeAngle, NumBlades = s.NumBlades, YawAngle = s.YawAngle;
  PitchAngle = s.PitchAngle, TipCircle = s.TipCircle, SchematicType = s.SchematicType;
  SchematicSimp = s.SchematicSimp, PercentStart = s.PercentStart, PercentEnd = s.PercentEnd;
  MarkTurbineHidden = v.MarkTurbineHidden;
  ViewWireFrame = v.ViewWireFrame, ViewHorizon = v.ViewHorizon;
  WFrameLW = v.WFrameLW, TurbineLW = v.TurbineLW, DeviceTurbineFill = v.DeviceTurbineFill;
}
