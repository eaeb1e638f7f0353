/*
 * Holds one photomontage run in memory and converts it to and from the tagged text of releases 5,
 * 4 and 3. Releases 5 and 4 share a reader that takes sections by tag in whatever order they come;
 * release 3 is read in one fixed sequence, and the writers emit keys in the order the readers ask
 * for them. The viewpoint set is a separate object owned by the run, written and read through the
 * same stream, and it must carry the same release and project names as the run. Wind direction and
 * sun are stored as file values and turned into yaw or a unit vector on request. A reset has to
 * clear the lists and the viewpoint set besides restoring the scalar defaults, since the readers
 * leave a field alone when its section or optional key is absent.
 */
#include "photomontage/data/qvmontagedata.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "photomontage/data/keyedtext.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/sun/sunposition.h"
#include "platform/messagebox.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Radians in one degree: multiplying by it gives radians, dividing by it gives degrees.
constexpr double kDeg = kPi / 180.0;

using qvpm::F2;
using qvpm::Ld;

// Half up, as the zone values and points are stored.
long RoundHalfUp(double v) { return static_cast<long>(v + 0.5); }

// Into [0, 360); a direction that is no number (only a damaged file holds one) is north.
double IntoTurn(double a) {
  if (!std::isfinite(a)) return 0.0;
  // fmod keeps the sign of its argument, so -450 gives -90 here and 270 after the next line.
  a = std::fmod(a, 360.0);
  if (a < 0.0) a += 360.0;
  // A tiny negative such as -1e-20 becomes exactly 360.0 when 360 is added, because the difference
  // is lost in rounding; this test turns it into 0 and keeps the upper bound open.
  return a >= 360.0 ? 0.0 : a;
}

// A date and clock time the sun can be placed for.
bool IsCalendarTime(int32_t month, int32_t day, int32_t hour, int32_t minute) {
  // The day is checked against 31 whatever the month, and hour 24 is accepted as the end of the
  // day.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 24 &&
         minute >= 0 && minute <= 59;
}

// Expects a unit vector of east, north and up. The clamp keeps a z such as 1.0000000000000002, a
// mere rounding error, from making asin return NaN. East is the first argument of atan2, so the
// angle runs clockwise from north: (1, 0) gives 90, and (-1, 0) gives -90, which becomes 270.
void AzimuthAndElevation(double x, double y, double z, double& azimuth, double& elevation) {
  elevation = std::asin(std::fmax(-1.0, std::fmin(1.0, z))) / kDeg;
  azimuth = std::atan2(x, y) / kDeg;
  if (azimuth < 0.0) azimuth += 360.0;
}

}  // namespace

CQvMontageData::CQvMontageData(CQVProject* project)
    : CQVData("photomontage", "[QVMONTAGEDATA]", 5, 0, project) {
  if (!project)
    plat::MessageBox("CQvMontageData : the open project must be specified for this class.");
  // Must come before SetOutputRelease, which writes through this pointer. The other methods use it
  // without a null test, so the set has to live as long as the run.
  m_pWireData = std::make_unique<CQvWireData>(project);
  SetOutputRelease(5);
  ApplyDefaults();
}

// Defined here and not in the header because the unique_ptr needs the complete CQvWireData to
// delete it, and the header only declares that class.
CQvMontageData::~CQvMontageData() = default;

// Keeps the two formats in step. The writers set the viewpoint set's format once more just before
// they write it.
void CQvMontageData::SetOutputRelease(int32_t release) {
  m_nOutputFormat = release;
  m_pWireData->m_nOutputFormat = release;
}

// Repeats the initialisers of the header so that an object can be used again, so a default changed
// in one place has to be changed in the other. The label font gets its values only here. Locator
// lists, zones and viewpoints are not touched; ResetData clears those.
void CQvMontageData::ApplyDefaults() {
  PhotoFile.clear();
  LayoutFile.clear();
  TurbineFile.clear();
  UseTurbineFile = 0;
  PhotoAngle = 0.0f;
  IncludedPixels = UseTiledPhoto = 0;
  BladeAngle = 20.0f;
  WindDirection = PitchAngle = 0.0f;
  BladeRandom = 1;
  BladeRandomQV = BladeRandomLoc = 0;
  DirectionType = 0;
  Year = 2000, Month = 1, Day = 1, Hour = 12, Minute = 0;
  // Used while no valid date is chosen. Only the direction counts, not the length: (1000, -1000,
  // 1000) is a sun at azimuth 135 and elevation about 35.3 degrees.
  XSun = 1000, YSun = -1000, ZSun = 1000;
  Ambient = 70, AmbientVar = 20, Diffuse = 30, Specular = 100, SunType = 1;
  m_dSiteLongitude = m_dSiteLatitude = m_dSiteTimeZone = m_dNorthOffset = 0.0;
  BrightShift = RedShift = GreenShift = BlueShift = BlurLevel = 0;
  m_nFogModel = m_nFogColourSource = 0;
  Density = 0.0001;
  Start = 0.0;
  End = 10000.0;
  AVLights = 1;
  FogColour = 0xC0C0C0FF;
  NoOfExcZones = 0;
  ShowLabel = ShowLegend = 1;
  Left = 100000;
  Top = 0;
  Title.clear();
  m_LabelFont = qv::MakeLogFont("Arial", -35, 700, 0x22);
  FixedSize = 1;
  m_nLabelColour = 0;
  m_bConverted = false;
}

void CQvMontageData::ResetData() {
  CQVData::ResetData();
  // Nothing of an earlier run's viewpoints stays behind a file that lacks them.
  m_pWireData->ResetData();
  // The readers clear the locators and zones only when they meet such a section, so without these
  // two calls a file that has none would keep those of the run before it.
  ClearLocators();
  m_ExcZones.Clear();
  ApplyDefaults();
}

bool CQvMontageData::ValidateInput() {
  PassProjectToViewpoints();
  return true;
}

// ---- Locators, zones and the view ----

void CQvMontageData::AddLocator(int32_t easting, int32_t northing) {
  // The five lists run in parallel, one entry per locator at the same index, so a change to one
  // list must be made to the others too. The release 5 reader relies on the new entry being the
  // last and fills in heights and label through back().
  Easting.push_back(easting);
  Northing.push_back(northing);
  LabelHeight.push_back(0.0);
  MarkerHeight.push_back(0.0);
  Label.emplace_back();
  // Numbers count from 1, so the new count is also the number of the new locator, which becomes
  // the current one.
  m_nCurrentLocator = GetLocatorCount();
}

void CQvMontageData::ClearLocators() {
  Easting.clear();
  Northing.clear();
  LabelHeight.clear();
  MarkerHeight.clear();
  Label.clear();
  // 0 stands for no current locator, as numbers start at 1.
  m_nCurrentLocator = 0;
}

void CQvMontageData::DeleteLocator(int32_t n) {
  if (n < 1 || n > GetLocatorCount()) return;
  const size_t i = static_cast<size_t>(n - 1);
  Easting.erase(Easting.begin() + i);
  Northing.erase(Northing.begin() + i);
  LabelHeight.erase(LabelHeight.begin() + i);
  MarkerHeight.erase(MarkerHeight.begin() + i);
  Label.erase(Label.begin() + i);
  // The current number is pulled back only when it lies beyond the new end: with three locators
  // and the third current, deleting one leaves 2, and deleting the last remaining one leaves 0.
  if (m_nCurrentLocator > GetLocatorCount()) m_nCurrentLocator = GetLocatorCount();
}

void CQvMontageData::MoveLocator(int32_t n, int32_t easting, int32_t northing) {
  if (n < 1 || n > GetLocatorCount()) return;
  Easting[static_cast<size_t>(n - 1)] = easting;
  Northing[static_cast<size_t>(n - 1)] = northing;
}

// Deletes the locator and adds it again, so the ones behind it move up by one: A, B, C with n = 1
// becomes B, C, A, and A is now the current locator, number 3.
void CQvMontageData::MoveLocatorToEnd(int32_t n) {
  if (n < 1 || n > GetLocatorCount()) return;
  const size_t i = static_cast<size_t>(n - 1);
  // Copies are taken before DeleteLocator erases the entries. AddLocator takes only the position
  // and sets zero heights and an empty label, so the saved values are put back afterwards.
  const int32_t e = Easting[i], no = Northing[i];
  const double lh = LabelHeight[i], mh = MarkerHeight[i];
  const std::string label = Label[i];
  DeleteLocator(n);
  AddLocator(e, no);
  LabelHeight.back() = lh;
  MarkerHeight.back() = mh;
  Label.back() = label;
}

// Must run after zones or their points change, since neither the count nor the extents follow by
// themselves. The zone writers and InputZones call it for that reason.
void CQvMontageData::UpdateZoneExtents() {
  NoOfExcZones = m_ExcZones.GetCount();
  for (int i = 0; i < m_ExcZones.GetCount(); ++i) {
    CMapContour* z = m_ExcZones.GetContour(static_cast<size_t>(i));
    // The limits start inside out so that the first point replaces both. A zone without points
    // keeps them that way, with its minimum above its maximum.
    z->m_dMinEasting = z->m_dMinNorthing = 1e20;
    z->m_dMaxEasting = z->m_dMaxNorthing = -1e20;
    // Stops at the shorter of the two lists, so a zone with unequal lists is not read past its
    // end.
    for (size_t k = 0; k < z->m_Eastings.size() && k < z->m_Northings.size(); ++k) {
      z->m_dMinEasting = std::fmin(z->m_dMinEasting, z->m_Eastings[k]);
      z->m_dMaxEasting = std::fmax(z->m_dMaxEasting, z->m_Eastings[k]);
      z->m_dMinNorthing = std::fmin(z->m_dMinNorthing, z->m_Northings[k]);
      z->m_dMaxNorthing = std::fmax(z->m_dMaxNorthing, z->m_Northings[k]);
    }
  }
}

// Called once the nested set has been read and again from ValidateInput, so that the viewpoints
// follow the project names the run ends up with.
void CQvMontageData::PassProjectToViewpoints() {
  CQvWireData& w = *m_pWireData;
  w.SetProjectName(m_strProjectName);
  w.SetProjectPathName(m_strProjectPath);
  w.SetPathName(m_strPathName);
}

// The inverse of GetYawToView: a yaw of 0 puts the wind direction half a turn from the view. With
// the view at 90 and an angle of 30 the result is 90 + 30 + 180 = 300. Without a current viewpoint
// the view counts as 0, north.
void CQvMontageData::SetWindDirectionFromView(double angle) {
  const CViewPoint* v = m_pWireData->GetCurrentViewpoint();
  const double view = v ? v->ViewDirection : 0.0;
  WindDirection = static_cast<float>(IntoTurn(view + angle + 180.0));
  // Just below a turn may round up to one in single precision.
  if (WindDirection >= 360.0f) WindDirection = 0.0f;
}

double CQvMontageData::GetYawToView() const {
  const CViewPoint* v = m_pWireData->GetCurrentViewpoint();
  // Into (-180, 180].
  const double yaw = IntoTurn(WindDirection - (v ? v->ViewDirection : 0.0) - 180.0);
  // IntoTurn gives 0 up to but not including 360, so only the upper half has to be shifted: 330
  // becomes -30, while 180 stays as it is. For wind 300 and view 90 the yaw is 30.
  return yaw > 180.0 ? yaw - 360.0 : yaw;
}

// Picks one of three sources: the full solar calculation for a date with a year, a simple formula
// for a date whose Year is 0, and the stored vector otherwise. The first yields angles and derives
// the vector from them; the other two yield a vector, which is scaled to length 1 before the
// angles are taken from it.
void CQvMontageData::GetSunDirection(double& x, double& y, double& z, double& azimuth,
                                     double& elevation) const {
  // A date or time outside the calendar (only a damaged file holds one) takes the vector.
  const bool dated = DirectionType == 1 && IsCalendarTime(Month, Day, Hour, Minute);
  if (dated && Year != 0) {
    CSunPosition sun;
    sun.m_nYear = Year;
    sun.m_nMonth = Month;
    sun.m_dDay = Day;
    sun.InitDate();
    sun.m_dTimeZone = m_dSiteTimeZone;
    sun.m_dDaylightSaving = 0.0;
    sun.SetLocation(m_dSiteLongitude, m_dSiteLatitude);
    sun.SetLocalTime(Hour + Minute / 60.0);
    sun.CalcSunPosition();
    // The offset is added before x and y are worked out, so the vector and the returned azimuth
    // agree. It turns the sun about the vertical and leaves the elevation alone.
    azimuth = IntoTurn(sun.m_Azimuth.Get() + m_dNorthOffset);
    elevation = sun.m_Elevation.Get();
    // Azimuth runs clockwise from north, so sine belongs to east and cosine to north: azimuth 90
    // at elevation 0 gives (1, 0, 0). The result has length 1 by construction, so this branch can
    // return without scaling.
    x = std::sin(azimuth * kDeg) * std::cos(elevation * kDeg);
    y = std::cos(azimuth * kDeg) * std::cos(elevation * kDeg);
    z = std::sin(elevation * kDeg);
    return;
  }
  if (dated) {
    // A date without a year: a simple declination and hour angle, no leap years.
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int n = Day;
    // Adds the lengths of the months before this one to get the day of the year: 1 March is 31 +
    // 28 + 1 = 60.
    for (int m = 1; m < Month && m <= 12; ++m) n += kDays[m - 1];
    // Day 80, 21 March, gives a declination of 0. The sine peaks a quarter of a year later, near
    // day 171, at 23.5 degrees, and is negative in winter.
    const double delta = 23.5 * kDeg * std::sin(2.0 * kPi * (n - 80) / 365.0);
    // The hour angle is 15 degrees for each hour before solar noon, so it is positive in the
    // morning and x then points east. Longitude and time zone correct clock time to solar time:
    // longitude 15 in zone 1 cancels out. At 10:00 on longitude 0 in zone 0 the angle is 30
    // degrees.
    const double h =
        (15.0 * (12.0 - (Hour + Minute / 60.0)) - m_dSiteLongitude + 15.0 * m_dSiteTimeZone) * kDeg;
    const double phi = m_dSiteLatitude * kDeg;
    // Turns declination, hour angle and latitude into east, north and up. At noon on day 80 at
    // latitude 50 this gives x = 0, y = -0.766 and z = 0.643: the sun due south, 40 degrees high.
    x = std::sin(h) * std::cos(delta);
    y = std::sin(delta) * std::cos(phi) - std::cos(h) * std::cos(delta) * std::sin(phi);
    z = std::cos(h) * std::cos(delta) * std::cos(phi) + std::sin(delta) * std::sin(phi);
  } else {
    x = XSun, y = YSun, z = ZSun;
  }
  // The stored vector may have whatever length the file gave it, while the elevation is taken as
  // the arcsine of z and needs a unit vector. The zero case must be caught first, as dividing by
  // it would give NaN.
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length > 0.0) {
    x /= length, y /= length, z /= length;
  } else {
    // No direction at all: the sun straight overhead.
    x = y = 0.0, z = 1.0;
  }
  AzimuthAndElevation(x, y, z, azimuth, elevation);
}

std::string CQvMontageData::GetLayoutPath() const { return MakeProjectFilePath(LayoutFile); }
std::string CQvMontageData::GetTurbinePath() const { return MakeProjectFilePath(TurbineFile); }

void CQvMontageData::TextOutputFont(CDataStream& s, const qv::LogFont& font, int32_t fixedSize,
                                    int32_t colour) {
  TextOutputFontSection(s, font, fixedSize, static_cast<uint32_t>(colour));
}

bool CQvMontageData::TextInputFont(CDataStream& s, qv::LogFont& font, int32_t& fixedSize,
                                   int32_t& colour) {
  // The section reader takes an unsigned colour, so the value passes through a copy. The copy
  // starts from the caller's colour and is written back even when the read fails, so the result
  // has to be checked before the colour is used.
  uint32_t c = static_cast<uint32_t>(colour);
  const bool ok = TextInputFontSection(s, font, fixedSize, c);
  colour = static_cast<int32_t>(c);
  return ok;
}

// ---- Writing ----

void CQvMontageData::OutputSunDateTime(CDataStream& s) {
  s.OutputTag("[SUNDATETIME]");
  // The reader asks for these six keys in exactly this order, so the order of the table is part of
  // the file format.
  const std::pair<const char*, int32_t> sun[] = {{"DirectionType", DirectionType}, {"Year", Year},
                                                 {"Month", Month}, {"Day", Day},
                                                 {"Hour", Hour}, {"Minute", Minute}};
  for (const auto& [key, v] : sun) s.OutputKey(key, qvdd::Fmt("%d", v));
  s.OutputTag("[ENDSUNDATETIME]");
}

// "[LIGHTING]" and its thirteen keys, alike in every release.
void CQvMontageData::OutputLighting(CDataStream& s) {
  const std::pair<const char*, int32_t> lighting[] = {
      {"XSun", XSun},           {"YSun", YSun},         {"ZSun", ZSun},
      {"Ambient", Ambient},     {"AmbientVar", AmbientVar}, {"Diffuse", Diffuse},
      {"Specular", Specular},   {"SunType", SunType},   {"BrightShift", BrightShift},
      {"RedShift", RedShift},   {"GreenShift", GreenShift}, {"BlueShift", BlueShift},
      {"BlurLevel", BlurLevel}};
  // The closing tag is left to the caller, because releases 4 and 5 write [ENDLIGHTING] and
  // release 3 has no end tags. The order of the keys must match the readers.
  s.OutputTag("[LIGHTING]");
  for (const auto& [key, v] : lighting) s.OutputKey(key, Ld(v));
}

void CQvMontageData::OutputZones(CDataStream& s, const char* pointFormat) {
  // Comes before the early return so that NoOfExcZones is brought up to date even when there is
  // nothing to write. With no zones the whole section is left out, which the readers accept.
  UpdateZoneExtents();
  if (m_ExcZones.GetCount() == 0) return;
  s.OutputTag("[EXCLUSIONZONES]");
  s.OutputKey("NoOfExcZones", Ld(m_ExcZones.GetCount()));
  for (int i = 0; i < m_ExcZones.GetCount(); ++i) {
    const CMapContour* z = m_ExcZones.GetContour(static_cast<size_t>(i));
    // The count written and the number of Point lines both come from this value, so they agree
    // even if the two lists differ in length. The reader depends on that agreement.
    const size_t n = std::min(z->m_Eastings.size(), z->m_Northings.size());
    s.OutputTag("[XZONE]");
    s.OutputKey("Type", qvdd::Fmt("%ld", RoundHalfUp(z->m_dValue)));
    s.OutputKey("NoOfPoints", Ld(static_cast<int32_t>(n)));
    // The pointFormat string must hold exactly two %ld conversions, as both arguments are of type
    // long.
    for (size_t k = 0; k < n; ++k)
      s.OutputKey("Point", qvdd::Fmt(pointFormat, RoundHalfUp(z->m_Eastings[k]),
                                     RoundHalfUp(z->m_Northings[k])));
    s.OutputTag("[ENDXZONE]");
  }
  s.OutputTag("[ENDEXCLUSIONZONES]");
}

// Fails only when the header or the nested viewpoint set fails. The sections could be read back in
// another order, but the keys within a section could not.
bool CQvMontageData::TextOutputRel5(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 5, 0);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputKey("PhotoFile", PhotoFile);
  s.OutputKey("LayoutFile", LayoutFile);
  s.OutputKey("TurbineFile", TurbineFile);
  s.OutputKey("UseTurbineFile", Ld(UseTurbineFile));
  s.OutputKey("PhotoAngle", F2(PhotoAngle));
  s.OutputKey("IncludedPixels", Ld(IncludedPixels));
  s.OutputKey("UseTiledPhoto", Ld(UseTiledPhoto));
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[TURBINE]");
  s.OutputKey("BladeRandom", Ld(BladeRandom));
  s.OutputKey("BladeRandomQV", Ld(BladeRandomQV));
  s.OutputKey("BladeRandomLoc", Ld(BladeRandomLoc));
  s.OutputKey("BladeAngle", F2(BladeAngle));
  s.OutputKey("WindDirection", F2(WindDirection));
  s.OutputKey("PitchAngle", F2(PitchAngle));
  s.OutputTag("[ENDTURBINE]");
  OutputSunDateTime(s);
  OutputLighting(s);
  s.OutputTag("[ENDLIGHTING]");
  s.OutputTag("[FOG]");
  // Packs two values into one number, with the model in the units and the colour source in the
  // tens: source 2 and model 1 give 21, which the release 5 reader splits again. The model must
  // therefore stay within 0 to 9.
  s.OutputKey("Mode", qvdd::Fmt("%d", m_nFogModel + 10 * m_nFogColourSource));
  s.OutputKey("Start", F2(Start));
  s.OutputKey("End", F2(End));
  // Written with six decimals because the values are small: the default of 0.0001 would become
  // 0.00 with two.
  s.OutputKey("Density", qvdd::Fmt("%.6f", Density));
  s.OutputKey("AVLights", qvdd::Fmt("%d", AVLights));
  s.OutputKey("Colour", qvdd::Fmt("%08x", FogColour));
  s.OutputTag("[ENDFOG]");
  s.OutputTag("[LOCATORS]");
  s.OutputKey("NoOfLocators", Ld(GetLocatorCount()));
  for (size_t i = 0; i < Easting.size(); ++i) {
    s.OutputTag("[LOCATOR]");
    s.OutputKey("Easting", Ld(Easting[i]));
    s.OutputKey("Northing", Ld(Northing[i]));
    s.OutputKey("LabelHeight", F2(LabelHeight[i]));
    s.OutputKey("MarkerHeight", F2(MarkerHeight[i]));
    s.OutputKey("Label", Label[i]);
    s.OutputTag("[ENDLOCATOR]");
  }
  s.OutputTag("[ENDLOCATORS]");
  return OutputZonesLabelAndViewpoints(s, 5);
}

// The end of a release 4 or 5 run: exclusion zones, the label and the nested viewpoint set.
bool CQvMontageData::OutputZonesLabelAndViewpoints(CDataStream& s, int32_t format) {
  OutputZones(s, "%10ld %9ld");
  s.OutputTag("[LABEL]");
  s.OutputKey("ShowLabel", Ld(ShowLabel));
  s.OutputKey("ShowLegend", Ld(ShowLegend));
  s.OutputKey("Left", Ld(Left));
  s.OutputKey("Top", Ld(Top));
  s.OutputKey("Title", Title);
  TextOutputFont(s, m_LabelFont, FixedSize, m_nLabelColour);
  s.OutputTag("[ENDLABEL]");
  // Both settings must be made before SerializeNested. The format is set here even if
  // SetOutputRelease chose another, so the viewpoints match the release being written around them.
  m_pWireData->m_bNested = 1;
  m_pWireData->m_nOutputFormat = format;
  if (!m_pWireData->SerializeNested(s)) return false;
  s.OutputTag("[ENDQVMONTAGEDATA]");
  return true;
}

// Leaves out what this release has no keys for: included pixels, the tiled photograph switch, two
// of the blade switches, the fog colour source, AVLights, and the locators' heights and labels.
// Writing a run this way and reading it back after a reset gives those fields their defaults.
bool CQvMontageData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 0);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputKey("PhotoFile", PhotoFile);
  s.OutputKey("LayoutFile", LayoutFile);
  s.OutputKey("TurbineFile", TurbineFile);
  s.OutputKey("UseTurbineFile", Ld(UseTurbineFile));
  s.OutputKey("PhotoAngle", F2(PhotoAngle));
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[TURBINE]");
  s.OutputKey("BladeRandom", Ld(BladeRandom));
  s.OutputKey("BladeAngle", F2(BladeAngle));
  s.OutputKey("WindDirection", F2(WindDirection));
  s.OutputKey("PitchAngle", F2(PitchAngle));
  s.OutputTag("[ENDTURBINE]");
  OutputSunDateTime(s);
  OutputLighting(s);
  s.OutputTag("[ENDLIGHTING]");
  s.OutputTag("[FOG]");
  s.OutputKey("Mode", qvdd::Fmt("%d", m_nFogModel));
  s.OutputKey("Start", F2(Start));
  s.OutputKey("End", F2(End));
  s.OutputKey("Density", qvdd::Fmt("%.6f", Density));
  s.OutputKey("Colour", qvdd::Fmt("%08x", FogColour));
  s.OutputTag("[ENDFOG]");
  s.OutputTag("[LOCATORS]");
  s.OutputKey("NoOfLocators", Ld(GetLocatorCount()));
  for (size_t i = 0; i < Easting.size(); ++i) {
    s.OutputTag("[LOCATOR]");
    s.OutputKey("Easting", Ld(Easting[i]));
    s.OutputKey("Northing", Ld(Northing[i]));
    s.OutputTag("[ENDLOCATOR]");
  }
  s.OutputTag("[ENDLOCATORS]");
  return OutputZonesLabelAndViewpoints(s, 4);
}

// No section has an end tag here, so the reader follows the fixed order of sections and the
// counts. Fog, sun date and label are not written, and a locator shrinks to one Point line with
// its easting and northing.
bool CQvMontageData::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputKey("PhotoFile", PhotoFile);
  s.OutputKey("LayoutFile", LayoutFile);
  s.OutputKey("TurbineFile", TurbineFile);
  s.OutputKey("UseTurbineFile", Ld(UseTurbineFile));
  // The switch belongs to the viewpoint set but is stored in the run's general section in this
  // release. InputNested hands it back to the set on reading.
  s.OutputKey("EarthCurve", Ld(m_pWireData->UseCurvature));
  s.OutputKey("PhotoAngle", F2(PhotoAngle));
  s.OutputTag("[TURBINE]");
  s.OutputKey("BladeRandom", Ld(BladeRandom));
  s.OutputKey("BladeAngle", F2(BladeAngle));
  // This release stores the yaw, half a turn from the wind direction: 270 is written as 90 and 90
  // as 270. Choosing between adding and subtracting keeps the result from 0 to below 360; the
  // reader adds the 180 back.
  s.OutputKey("YawAngle", F2(WindDirection >= 180.0f ? WindDirection - 180.0 : WindDirection + 180.0));
  s.OutputKey("PitchAngle", F2(PitchAngle));
  OutputLighting(s);
  s.OutputTag("[LOCATORS]");
  s.OutputKey("NoOfLocators", Ld(GetLocatorCount()));
  for (size_t i = 0; i < Easting.size(); ++i)
    s.OutputKey("Point", qvdd::Fmt("%ld %ld", static_cast<long>(Easting[i]),
                                   static_cast<long>(Northing[i])));
  // The zones are written here and not through OutputZones, because that method adds end tags
  // which the release 3 reader does not expect.
  UpdateZoneExtents();
  if (m_ExcZones.GetCount() > 0) {
    s.OutputTag("[EXCLUSIONZONES]");
    s.OutputKey("NoOfExcZones", Ld(m_ExcZones.GetCount()));
    for (int i = 0; i < m_ExcZones.GetCount(); ++i) {
      const CMapContour* z = m_ExcZones.GetContour(static_cast<size_t>(i));
      const size_t n = std::min(z->m_Eastings.size(), z->m_Northings.size());
      s.OutputTag("[XZONE]");
      s.OutputKey("Type", qvdd::Fmt("%ld", RoundHalfUp(z->m_dValue)));
      s.OutputKey("NoOfPoints", Ld(static_cast<int32_t>(n)));
      for (size_t k = 0; k < n; ++k)
        s.OutputKey("Point", qvdd::Fmt(" %7ld %7ld", RoundHalfUp(z->m_Eastings[k]),
                                       RoundHalfUp(z->m_Northings[k])));
    }
  }
  m_pWireData->m_bNested = 1;
  m_pWireData->m_nOutputFormat = 3;
  // The run has no closing tag in this release, so the viewpoint set is the last thing in the file
  // and its result is the result of the whole.
  return m_pWireData->SerializeNested(s);
}

// ---- Reading ----

bool CQvMontageData::InputZones(CDataStream& s, bool release3) {
  // Old zones go first, so the section replaces them. If the read fails later, the zones completed
  // up to then remain in the set. With release3 true no end tags are asked for, and RecordFollows
  // is given none to look out for.
  m_ExcZones.Clear();
  int32_t zones = 0;
  if (!s.InputTag("[EXCLUSIONZONES]") || !s.ReadInt("NoOfExcZones", zones, qvfile::FieldKind::count)) return false;
  if (zones < 0) return s.RefuseValue();
  // Kept now because the reads that follow replace the stream's last line, and a count that proves
  // too high has to be reported with its own line.
  const std::string zonesLine = s.GetLastLine();
  // Zones and points are added as their lines are read: a count beyond them is refused at
  // its line once they run out, instead of sizing anything.
  for (int32_t i = 0; i < zones; ++i) {
    int32_t type = 0, points = 0;
    if (!s.RecordFollows("[XZONE]", release3 ? nullptr : "[ENDEXCLUSIONZONES]", zonesLine) ||
        !s.InputTag("[XZONE]") || !s.ReadInt("Type", type, qvfile::FieldKind::code) || !s.ReadInt("NoOfPoints", points, qvfile::FieldKind::count))
      return false;
    if (points < 0) return s.RefuseValue();
    const std::string pointsLine = s.GetLastLine();
    auto zone = std::make_unique<CMapContour>(0.0, type, 0, CMapConList::ctRegion);
    // OutputZones writes the zone's Type from this field, so it must hold the type for the zone to
    // survive a save.
    zone->m_dValue = type;
    zone->m_dValue2 = 0.0;
    for (int32_t k = 0; k < points; ++k) {
      std::string value;
      if (!s.RecordFollows("Point", release3 ? nullptr : "[ENDXZONE]", pointsLine) ||
          !s.InputString("Point", value) ||
          !qvdd::TakeLeading(s, value, qvfile::FieldKind::metres, 2))
        return false;
      long x = 0, y = 0;
      std::sscanf(value.c_str(), "%ld %ld", &x, &y);
      zone->m_Eastings.push_back(static_cast<double>(x));
      zone->m_Northings.push_back(static_cast<double>(y));
    }
    // Closes an open outline by repeating its first point: (0,0), (10,0), (10,10) gets a fourth
    // point (0,0). An outline that is already closed is left alone, so saving and reading again
    // does not lengthen it. The exact comparison works because the coordinates were read as whole
    // numbers. A zone without points is skipped, as front() needs an entry.
    if (points > 0 && (zone->m_Eastings.front() != zone->m_Eastings.back() ||
                       zone->m_Northings.front() != zone->m_Northings.back())) {
      zone->m_Eastings.push_back(zone->m_Eastings.front());
      zone->m_Northings.push_back(zone->m_Northings.front());
    }
    // Set after the closing point is added, so it can be one more than the NoOfPoints in the file.
    zone->m_nPoints = static_cast<int32_t>(zone->m_Eastings.size());
    if (!release3 && !s.InputTag("[ENDXZONE]")) return false;
    m_ExcZones.AddContour(std::move(zone));
  }
  if (!release3 && !s.InputTag("[ENDEXCLUSIONZONES]")) return false;
  UpdateZoneExtents();
  return true;
}

bool CQvMontageData::InputNested(CDataStream& s) {
  CQvWireData& w = *m_pWireData;
  // Curvature from the run's own general section, for a set that carries none.
  const int32_t curve = w.UseCurvature, refract = w.UseRefraction, radius = w.RadiusKM;
  const double coeff = w.RefractCoeff;
  // A fault in the set fails the run at the fault's line, with the one message that names
  // the file. A default viewpoint in its place would be saved over the run's own.
  if (!w.ReadNested(s)) return false;
  // When the set brings no curvature of its own, the four values saved above are put back, so an
  // EarthCurve read earlier from the general section holds whatever ReadNested left in them.
  if (!w.m_bCurvatureRead) {
    w.UseCurvature = curve, w.UseRefraction = refract, w.RadiusKM = radius, w.RefractCoeff = coeff;
  }
  PassProjectToViewpoints();
  return true;
}

// Looks at the next tag without consuming it and lets the matching branch read the section. Fields
// of sections that are absent keep the values they had before, which is why a run is reset before
// it is read anew. The flag release5 admits the keys that release 4 lacks and decides how the fog
// mode is understood.
bool CQvMontageData::InputRel45(CDataStream& s, bool release5) {
  // The header may come with its [HEADER] tag or as bare fields, so the next key decides which
  // form is read.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  CQvWireData& w = *m_pWireData;
  bool viewpoints = false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    if (tag == "[ENDQVMONTAGEDATA]") {
      s.InputTag(tag.c_str());
      break;
    } else if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      ok = InputProjectKeys(s) && s.InputString("PhotoFile", PhotoFile) &&
           s.InputString("LayoutFile", LayoutFile) && s.InputString("TurbineFile", TurbineFile) &&
           s.ReadInt("UseTurbineFile", UseTurbineFile, qvfile::FieldKind::code);
      // An older key that holds only the switch, so the remaining curvature values are fixed here:
      // no refraction, a radius of 6370 and a coefficient of 0.075. They count only if the
      // viewpoint set that follows has no curvature of its own.
      if (ok && s.IsNextKey("EarthCurve")) {
        ok = s.ReadInt("EarthCurve", w.UseCurvature, qvfile::FieldKind::code);
        w.UseRefraction = 0, w.RadiusKM = 6370, w.RefractCoeff = 0.075;
      }
      ok = ok && s.ReadFloat("PhotoAngle", PhotoAngle, qvfile::FieldKind::degrees);
      // Optional keys are looked at before they are read, since asking for a key that is not there
      // would fail the whole run.
      if (ok && s.IsNextKey("IncludedPixels")) ok = s.ReadInt("IncludedPixels", IncludedPixels, qvfile::FieldKind::pixels);
      if (ok && s.IsNextKey("UseTiledPhoto")) ok = s.ReadInt("UseTiledPhoto", UseTiledPhoto, qvfile::FieldKind::code);
      ok = ok && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[TURBINE]") {
      s.InputTag(tag.c_str());
      ok = s.ReadInt("BladeRandom", BladeRandom, qvfile::FieldKind::code);
      if (ok && release5 && s.IsNextKey("BladeRandomQV")) ok = s.ReadInt("BladeRandomQV", BladeRandomQV, qvfile::FieldKind::code);
      if (ok && release5 && s.IsNextKey("BladeRandomLoc"))
        ok = s.ReadInt("BladeRandomLoc", BladeRandomLoc, qvfile::FieldKind::code);
      ok = ok && s.ReadFloat("BladeAngle", BladeAngle, qvfile::FieldKind::degrees);
      // The file gives either a yaw or a wind direction in this place. A yaw is turned by 180
      // degrees and brought into one turn: 30 becomes 210 and 200 becomes 20.
      if (ok && s.IsNextKey("YawAngle")) {
        float yaw = 0.0f;
        ok = s.ReadFloat("YawAngle", yaw, qvfile::FieldKind::degrees);
        WindDirection = static_cast<float>(IntoTurn(yaw + 180.0));
      } else if (ok) {
        ok = s.ReadFloat("WindDirection", WindDirection, qvfile::FieldKind::degrees);
      }
      ok = ok && s.ReadFloat("PitchAngle", PitchAngle, qvfile::FieldKind::degrees) && s.InputTag("[ENDTURBINE]");
    } else if (tag == "[SUNDATETIME]") {
      s.InputTag(tag.c_str());
      // The values are not checked against the calendar here; GetSunDirection does that and falls
      // back to the stored vector, so an odd date does not stop the run from loading.
      ok = s.ReadInt("DirectionType", DirectionType, qvfile::FieldKind::code) && s.ReadInt("Year", Year, qvfile::FieldKind::time) &&
           s.ReadInt("Month", Month, qvfile::FieldKind::time) && s.ReadInt("Day", Day, qvfile::FieldKind::time) && s.ReadInt("Hour", Hour, qvfile::FieldKind::time) &&
           s.ReadInt("Minute", Minute, qvfile::FieldKind::time) && s.InputTag("[ENDSUNDATETIME]");
    } else if (tag == "[LIGHTING]") {
      s.InputTag(tag.c_str());
      ok = qvdd::RL(s, "XSun", XSun, qvfile::FieldKind::metres) && qvdd::RL(s, "YSun", YSun, qvfile::FieldKind::metres) && qvdd::RL(s, "ZSun", ZSun, qvfile::FieldKind::metres) &&
           qvdd::RL(s, "Ambient", Ambient, qvfile::FieldKind::percent) && qvdd::RL(s, "AmbientVar", AmbientVar, qvfile::FieldKind::percent) &&
           qvdd::RL(s, "Diffuse", Diffuse, qvfile::FieldKind::percent) && qvdd::RL(s, "Specular", Specular, qvfile::FieldKind::percent) &&
           qvdd::RL(s, "SunType", SunType, qvfile::FieldKind::code) && qvdd::RL(s, "BrightShift", BrightShift, qvfile::FieldKind::percent) &&
           qvdd::RL(s, "RedShift", RedShift, qvfile::FieldKind::percent) && qvdd::RL(s, "GreenShift", GreenShift, qvfile::FieldKind::percent) &&
           qvdd::RL(s, "BlueShift", BlueShift, qvfile::FieldKind::percent) && qvdd::RL(s, "BlurLevel", BlurLevel, qvfile::FieldKind::code) &&
           s.InputTag("[ENDLIGHTING]");
    } else if (tag == "[FOG]") {
      s.InputTag(tag.c_str());
      int32_t mode = 0;
      ok = s.ReadInt("Mode", mode, qvfile::FieldKind::code) && s.ReadDouble("Start", Start, qvfile::FieldKind::code) && s.ReadDouble("End", End, qvfile::FieldKind::code) &&
           s.ReadDouble("Density", Density, qvfile::FieldKind::factor);
      if (ok && s.IsNextKey("AVLights")) ok = s.ReadInt("AVLights", AVLights, qvfile::FieldKind::count);
      ok = ok && s.ReadHex("Colour", FogColour) && s.InputTag("[ENDFOG]");
      // In release 5 a mode of 21 means colour source 2 and model 1. Release 4 writes the model
      // alone, so there the whole number is the model and the colour source keeps its earlier
      // value.
      if (release5) {
        m_nFogColourSource = mode / 10;
        m_nFogModel = mode % 10;
      } else {
        m_nFogModel = mode;
      }
    } else if (tag == "[LOCATORS]") {
      s.InputTag(tag.c_str());
      // A second section of this kind in one file replaces the first instead of adding to it.
      ClearLocators();
      int32_t n = 0;
      // A negative count is refused at once; zero is accepted and leaves the list empty.
      ok = s.ReadInt("NoOfLocators", n, qvfile::FieldKind::count) && (n >= 0 || s.RefuseValue());
      const std::string countLine = s.GetLastLine();
      for (int32_t i = 0; ok && i < n; ++i) {
        int32_t e = 0, no = 0;
        ok = s.RecordFollows("[LOCATOR]", "[ENDLOCATORS]", countLine) && s.InputTag("[LOCATOR]") &&
             s.ReadInt("Easting", e, qvfile::FieldKind::metres) && s.ReadInt("Northing", no, qvfile::FieldKind::metres);
        if (!ok) break;
        // The entry is added before its optional fields are read, because these are read straight
        // into the last elements of the lists.
        AddLocator(e, no);
        if (release5 && s.IsNextKey("LabelHeight")) {
          ok = s.ReadDouble("LabelHeight", LabelHeight.back(), qvfile::FieldKind::metres) &&
               s.ReadDouble("MarkerHeight", MarkerHeight.back(), qvfile::FieldKind::metres) &&
               s.InputString("Label", Label.back());
        } else {
          // A locator without heights and label comes from an older layout. It keeps heights of 0
          // and an empty label, and the run is marked as converted.
          m_bConverted = true;
        }
        ok = ok && s.InputTag("[ENDLOCATOR]");
      }
      ok = ok && s.InputTag("[ENDLOCATORS]");
    } else if (tag == "[EXCLUSIONZONES]") {
      ok = InputZones(s, false);
    } else if (tag == "[LABEL]") {
      s.InputTag(tag.c_str());
      ok = qvdd::RL(s, "ShowLabel", ShowLabel, qvfile::FieldKind::code) && qvdd::RL(s, "ShowLegend", ShowLegend, qvfile::FieldKind::code) &&
           qvdd::RL(s, "Left", Left, qvfile::FieldKind::code) && qvdd::RL(s, "Top", Top, qvfile::FieldKind::code) && s.InputString("Title", Title) &&
           TextInputFont(s, m_LabelFont, FixedSize, m_nLabelColour) && s.InputTag("[ENDLABEL]");
    } else if (tag == "[PROFILEDESC]" || tag == "[PROFILE]" || tag == "[EARTHCURVATURE]" ||
               tag == "[QUORVANES]") {
      // The tag has only been looked at and is still in the stream, as the nested reader begins
      // with it. Four tags lead here because the set can open with different sections.
      ok = InputNested(s);
      viewpoints = ok;
      if (ok && w.m_bConverted) m_bConverted = true;
    } else {
      // An unknown section is passed over, so a file with additional sections can still be read.
      // When no further tag is found the loop ends, and the check for the viewpoint set below
      // decides the result.
      if (!s.SkipToNextTag()) break;
      continue;
    }
    if (!ok) return false;
  }
  // A run holds its viewpoint, as a viewpoints file does: without its set it is refused
  // where the set was to come, and no run is written that cannot be read back.
  if (!viewpoints) return false;
  // A release 4 file always counts as converted, even if it holds no locators to set the mark
  // above.
  if (!release5) m_bConverted = true;
  return true;
}

bool CQvMontageData::TextInputRel5(CDataStream& s) { return InputRel45(s, true); }
bool CQvMontageData::TextInputRel4(CDataStream& s) { return InputRel45(s, false); }

// Reads one fixed sequence, as this release has no end tags to search for. Only PhotoAngle,
// BlurLevel, the locators and the exclusion zones may be missing; anything else absent or out of
// order fails the read.
bool CQvMontageData::TextInputRel3(CDataStream& s) {
  CQvWireData& w = *m_pWireData;
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  // Only the project's name is read in this release, so the path and folder of an earlier project
  // are emptied and do not stay beside the new name.
  m_strProjectPath.clear();
  m_strProjectFolder.clear();
  if (!(s.InputString("PhotoFile", PhotoFile) && s.InputString("LayoutFile", LayoutFile) &&
        s.InputString("TurbineFile", TurbineFile) && s.ReadInt("UseTurbineFile", UseTurbineFile, qvfile::FieldKind::code) &&
        s.ReadInt("EarthCurve", w.UseCurvature, qvfile::FieldKind::code)))
    return false;
  // Fixed companions of the EarthCurve switch, the same as in the release 4 and 5 reader.
  // InputNested passes them on if the set has no curvature of its own.
  w.UseRefraction = 0, w.RadiusKM = 6370, w.RefractCoeff = 0.075;
  // The key is optional, so the angle is set to 0 first and does not keep an earlier value when
  // the key is missing.
  PhotoAngle = 0.0f;
  if (s.IsNextKey("PhotoAngle") && !s.ReadFloat("PhotoAngle", PhotoAngle, qvfile::FieldKind::degrees)) return false;
  float yaw = 0.0f;
  if (!(s.InputTag("[TURBINE]") && s.ReadInt("BladeRandom", BladeRandom, qvfile::FieldKind::code) &&
        s.ReadFloat("BladeAngle", BladeAngle, qvfile::FieldKind::degrees) && s.ReadFloat("YawAngle", yaw, qvfile::FieldKind::degrees) &&
        s.ReadFloat("PitchAngle", PitchAngle, qvfile::FieldKind::degrees)))
    return false;
  // Undoes the half turn of the release 3 writer: a stored yaw of 90 gives a wind direction of
  // 270, and 270 gives 90.
  WindDirection = static_cast<float>(IntoTurn(yaw + 180.0));
  if (!(s.InputTag("[LIGHTING]") && qvdd::RL(s, "XSun", XSun, qvfile::FieldKind::metres) && qvdd::RL(s, "YSun", YSun, qvfile::FieldKind::metres) &&
        qvdd::RL(s, "ZSun", ZSun, qvfile::FieldKind::metres) && qvdd::RL(s, "Ambient", Ambient, qvfile::FieldKind::percent) &&
        qvdd::RL(s, "AmbientVar", AmbientVar, qvfile::FieldKind::percent) && qvdd::RL(s, "Diffuse", Diffuse, qvfile::FieldKind::percent) &&
        qvdd::RL(s, "Specular", Specular, qvfile::FieldKind::percent) && qvdd::RL(s, "SunType", SunType, qvfile::FieldKind::code) &&
        qvdd::RL(s, "BrightShift", BrightShift, qvfile::FieldKind::percent) && qvdd::RL(s, "RedShift", RedShift, qvfile::FieldKind::percent) &&
        qvdd::RL(s, "GreenShift", GreenShift, qvfile::FieldKind::percent) && qvdd::RL(s, "BlueShift", BlueShift, qvfile::FieldKind::percent)))
    return false;
  if (s.IsNextKey("BlurLevel") && !qvdd::RL(s, "BlurLevel", BlurLevel, qvfile::FieldKind::code)) return false;
  if (s.IsNextKey("[LOCATORS]")) {
    s.InputTag("[LOCATORS]");
    int32_t n = 0;
    if (!s.ReadInt("NoOfLocators", n, qvfile::FieldKind::count)) return false;
    if (n < 0) return s.RefuseValue();
    const std::string countLine = s.GetLastLine();
    for (int32_t i = 0; i < n; ++i) {
      std::string value;
      // Without an end tag to compare with, the null argument leaves only the next Point line as
      // proof that the record exists. A count higher than the number of points is refused at the
      // count's own line.
      if (!s.RecordFollows("Point", nullptr, countLine) || !s.InputString("Point", value) ||
          !qvdd::TakeLeading(s, value, qvfile::FieldKind::metres, 2))
        return false;
      long e = 0, no = 0;
      std::sscanf(value.c_str(), "%ld %ld", &e, &no);
      AddLocator(static_cast<int32_t>(e), static_cast<int32_t>(no));
    }
  }
  if (s.IsNextKey("[EXCLUSIONZONES]") && !InputZones(s, true)) return false;
  if (!InputNested(s)) return false;
  // Set only once the whole file has been read, so a failed read does not reach it.
  m_bConverted = true;
  return true;
}
