/*
 * Holds the settings of a turbine layout optimisation run and converts them to and from two text
 * forms, release 4 and release 3. Both readers first restore the defaults, so whatever a file
 * leaves out keeps a known value. The release 4 reader picks its sections by tag, while the
 * release 3 reader expects one fixed order. Boundary points of the whole run share one pair of
 * lists in absolute map coordinates; the files hold them relative to the origin, which therefore
 * has to be read before the points.
 */
#include "designer/rundata/qvoptimdata.h"

#include "datadocs/keyio.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

using qvdd::Fmt;
using qvdd::RF;
using qvdd::RL;

namespace {

// Band centres in hertz. ResetNoise copies them into m_octaveFrequency, and entry i here belongs
// to entry i of the two default tables below, so the three must keep the same order.
constexpr std::array<float, CQVOptimData::kOctaves> kOptOctaveFrequencies = {
    63, 125, 250, 500, 1000, 2000, 4000, 8000};
constexpr std::array<float, CQVOptimData::kOctaves> kOptDefaultOctAttenuation = {
    0.0f, 0.0f, 0.001f, 0.002f, 0.004f, 0.007f, 0.017f, 0.056f};
constexpr std::array<float, CQVOptimData::kOctaves> kOptDefaultOctNoise = {
    79.2f, 87.8f, 92.6f, 95.8f, 91.8f, 90.5f, 89.3f, 81.2f};
// Below this a tonal penalty is rounding noise, not a tone.
constexpr float kOptToneThreshold = 1.1920929e-7f;

// The cast to long matches the %ld conversion, because int32_t need not be a long on the platform.
std::string OptLong(int32_t v) { return Fmt("%ld", static_cast<long>(v)); }

// A point relative to the origin, to the nearest metre.
int32_t OptRelative(float value, int32_t origin) {
  // Adding a half before the floor rounds halves upwards, also below the origin: 1234.5 with
  // origin 1000 gives floor(235.0) = 235, and 997.5 gives floor(-2.0) = -2. The subtraction is
  // done in double so that a large map coordinate loses nothing more on the way.
  return FloorToInt32(static_cast<double>(value) - origin + 0.5);
}

// The whole numbers of a value line, positions on the map; those missing keep their values,
// as a scan would.
bool OptReadLongs(CDataStream& s, const char* key, int32_t* values, int n) {
  // A negative result is the failure; a smaller count than n is accepted. Callers must therefore
  // fill values with something sensible before the call.
  return qvdd::ReadLongs(s, key, values, n, qvfile::FieldKind::metres) >= 0;
}

// East and north are assigned after the read has succeeded, so on failure the caller's values
// stand.
bool OptReadPoint(CDataStream& s, const char* key, float& east, float& north) {
  float en[2];
  if (qvdd::ReadFloats(s, key, en, 2, qvfile::FieldKind::metres) < 0) return false;
  east = en[0];
  north = en[1];
  return true;
}

}  // namespace

// Gives the base class the same tag and the same numbers 4 and 2 that TextOutputRel4 puts on the
// first line. A null project is reported in a message box, but construction goes on and the
// defaults are still set.
CQVOptimData::CQVOptimData(CQVProject* project)
    : CQVData("optimisation", "[QVOPTIMISATION]", 4, 2, project),
      m_pFeatures(std::make_unique<CQVFeatureData>()) {
  if (!project)
    plat::MessageBox("CQVOptimData : the open project must be specified for this class.");
  ResetRunSettings();
  ResetCalculation();
  ResetBoundaries();
  ResetNoise();
}

// Defined here because destroying what m_pFeatures owns needs the complete CQVFeatureData type,
// which this file includes.
CQVOptimData::~CQVOptimData() = default;

// Empties the lists without touching the scalar fields. NoOfBoundaries keeps its old value until
// ResetBoundaries runs, so a caller who wants a consistent object has to follow up with the
// resets, as ResetData does.
void CQVOptimData::ClearLists() {
  ClearRoses();
  m_type.clear();
  m_turbinesInside.clear();
  m_margin.clear();
  m_noOfPoints.clear();
  m_firstPoint.clear();
  m_lastPoint.clear();
  m_pointEast.clear();
  m_pointNorth.clear();
  m_fixedTurbines.clear();
  m_houseSeparation.clear();
  m_houseNoiseLimit.clear();
}

// The defaults come last, after the lists, the features and the base class have been emptied, so
// nothing done by those steps can overwrite them. ResetNoise may also open the noise settings
// file, so this call can read from disk.
void CQVOptimData::ResetData() {
  ClearLists();
  m_pFeatures->RemoveAll();
  CQVData::ResetData();
  ResetRunSettings();
  ResetCalculation();
  ResetBoundaries();
  ResetNoise();
}

// Assigns a freshly built CYieldRunSettings to that base part of the object alone, which leaves
// the optimiser's own fields as they are. The sector count is set after the assignment so that the
// assignment cannot overwrite it.
void CQVOptimData::ResetRunSettings() {
  static_cast<CYieldRunSettings&>(*this) = CYieldRunSettings();
  NoOfTurbSectors = 1;
}

// Covers more than the [CALCULATION] section: fixed turbines, turbine spacing, house separation
// and gradient limits go back to their defaults here too. The spacing default is a circle, both
// axes being 2.0, and individual house distances are off with an empty list to match.
void CQVOptimData::ResetCalculation() {
  OptMode = OptType = CalcLevel = 0;
  Output = 1;
  FixedCost = 10.0f;
  MinimumTurbines = MaximumTurbines = 10;
  NoOfCalcs = 1000;
  NoOfStarts = 60;
  CalcTolerance = RepeatTolerance = 5.0e-6f;
  RandomStart = 150;
  RandomStep = 3;
  MatrixStart = MatrixEnd = 0;
  m_fixedTurbines.clear();
  Shape = 1;
  MinorAxis = MajorAxis = 2.0f;
  MajorDirection = 0.0f;
  SpacingMargin = 0.2f;
  UseDifferentDiams = 1;
  HouseApply = 0;
  HouseMinimum = 500;
  HouseMargin = 20;
  HouseUseIndividual = 0;
  m_houseSeparation.clear();
  GradientApply = 0;
  GradientMaximum = 10.0f;
  GradientMargin = 1.0f;
}

// The seven boundary lists and NoOfBoundaries are cleared together because they describe one
// another. AddBoundary appends to what it finds, so the release 3 reader depends on this having
// run first.
void CQVOptimData::ResetBoundaries() {
  OverallLimit = {0, 0, 1000, 1000};
  OriginEast = OriginNorth = 0;
  NoOfBoundaries = 0;
  m_type.clear();
  m_turbinesInside.clear();
  m_margin.clear();
  m_noOfPoints.clear();
  m_firstPoint.clear();
  m_lastPoint.clear();
  m_pointEast.clear();
  m_pointNorth.clear();
}

// Works in two layers: built-in values first, then those of the noise settings file over them if
// there is one. The noise limits, the turbine's sound data and the receiver data flag are not
// taken from that file and keep the built-in values. Both readers call this before parsing, so
// values in a run file take precedence over both layers.
void CQVOptimData::ResetNoise() {
  NoiseApply = 0;
  NoiseLimit = 30.0f;
  NoiseMargin = 0.0f;
  UseNoiseSpec = 0;
  NoiseUseIndividual = 0;
  m_houseNoiseLimit.clear();
  NoiseModel = 0;
  SpreadingModel = 1;
  LineOfSight = 0;
  UseTerrainHeight = UseTerrainBarrier = 0;
  AttenuationBroad = 0.005f;
  AttenuationModel = 0;
  Humidity = 7;
  NoiseTemperature = 6;
  OctAttenuation = kOptDefaultOctAttenuation;
  GroundModel = 0;
  PorositySource = PorosityMiddle = PorosityReceiver = 0.0f;
  HeightReceiver = 2.0f;
  UseReceiverData = 0;
  UseBaseLevel = 0;
  BaseLevelNoise = 0.0f;
  UseDistanceLimit = 0;
  DistanceLimit = 5000;
  UseRefConditions = 1;
  Height = 10.0f;
  WindSpeed = 8.0f;
  UseTurbineProfile = UseExponent = 0;
  Exponent = 0.16f;
  Z0 = 0.05f;
  SoundPowerLevel = 100.0f;
  ReferenceHeight = 10.0f;
  ReferenceSpeed = 8.0f;
  NoiseGradient = 0.6f;
  TonePenalty = 0.0f;
  OctNoise = kOptDefaultOctNoise;
  NoOfOctaves = kOctaves;
  m_octaveFrequency = kOptOctaveFrequencies;
  m_nTones = 0;

  // An empty name, a missing file or one that will not open leaves the built-in defaults standing.
  // Copying starts after the open has succeeded, so a failed one cannot leave a mixture.
  if (m_strNoiseSettingsFile.empty() || !plat::PathExists(m_strNoiseSettingsFile)) return;
  CQVNoiseData noise(m_pProject);
  if (!noise.OnOpenDocument(m_strNoiseSettingsFile)) return;
  NoiseModel = noise.NoiseModel;
  // The settings file counts spreading models from 0 and a run counts them from 1, so a stored 0
  // becomes 1, the same as the built-in default. Release 3 files without an Apply key use a mode
  // below 1 to mean that noise is off.
  SpreadingModel = noise.SpreadingModel + 1;
  LineOfSight = noise.LineOfSight;
  UseTerrainHeight = noise.UseTerrainHeight;
  UseTerrainBarrier = noise.UseTerrainBarrier;
  AttenuationBroad = noise.AttenuationBroad;
  AttenuationModel = noise.AttenuationModel;
  Humidity = noise.Humidity;
  NoiseTemperature = noise.Temperature;
  // Writes one value for each entry of the source, so the source must not hold more than kOctaves
  // of them.
  std::copy(noise.OctAttenuation.begin(), noise.OctAttenuation.end(), OctAttenuation.begin());
  GroundModel = noise.GroundModel;
  PorositySource = noise.PorositySource;
  PorosityMiddle = noise.PorosityMiddle;
  PorosityReceiver = noise.PorosityReceiver;
  HeightReceiver = noise.HeightReceiver;
  UseBaseLevel = noise.UseBaseLevel;
  BaseLevelNoise = noise.BaseLevelNoise;
  UseDistanceLimit = noise.UseDistanceLimit;
  DistanceLimit = noise.DistanceLimit;
  UseRefConditions = noise.UseRefConditions;
  Height = noise.Height;
  WindSpeed = noise.WindSpeed;
  UseTurbineProfile = noise.UseTurbineProfile;
  UseExponent = noise.UseExponent;
  Exponent = noise.Exponent;
  Z0 = noise.Z0;
}

// Turns the one rose file name of a release 3 run into rose lists with a single entry, in use and
// at full confidence. The name has to be copied into the list before it is cleared. Calling this
// again without setting the name first would replace the entry with an empty one.
void CQVOptimData::SetSingleRose() {
  NoOfRoses = 1;
  m_use = {1};
  m_east = {0};
  m_north = {0};
  m_confidence = {100.0};
  m_roseFiles = {m_strSingleRoseFile};
  m_strSingleRoseFile.clear();
  m_nRosesInUse = 1;
  m_nMultiAnemometer = 0;
}

// Appends a boundary and puts its points at the end of the shared lists. The points must be
// absolute map positions, since both writers subtract the origin again. The per-boundary lists
// grow together, so index b means the same boundary in each of them.
void CQVOptimData::AddBoundary(int32_t type, int32_t turbinesInside, int32_t margin,
                               const std::vector<std::pair<float, float>>& points) {
  // Point numbers start at 1 and the last one is included. With 4 points already stored, a
  // boundary of 3 gets first 5 and last 7. An empty one gets first 5 and last 4, so a loop from
  // first to last does not run.
  const int32_t first = static_cast<int32_t>(m_pointEast.size()) + 1;
  for (const auto& [e, n] : points) {
    m_pointEast.push_back(e);
    m_pointNorth.push_back(n);
  }
  m_type.push_back(type);
  m_turbinesInside.push_back(turbinesInside);
  m_margin.push_back(margin);
  m_noOfPoints.push_back(static_cast<int32_t>(points.size()));
  m_firstPoint.push_back(first);
  m_lastPoint.push_back(first + static_cast<int32_t>(points.size()) - 1);
  // Taken from the list size, not counted up, so it is right again even if it had drifted before.
  NoOfBoundaries = static_cast<int32_t>(m_type.size());
}

// ---------------------------------------------------------------------------- format 4

void CQVOptimData::WriteBody(CDataStream& s) {
  // The keys inside a section must stay in the order in which TextInputRel4 and its helpers ask
  // for them. The sections themselves could move, because that reader finds them by tag.
  WriteRunSections(s, m_strProjectName);

  s.OutputTag("[CALCULATION]");
  s.OutputInt("OptMode", "%ld", OptMode);
  s.OutputInt("OptType", "%ld", OptType);
  s.OutputInt("CalcLevel", "%ld", CalcLevel);
  s.OutputInt("Output", "%ld", Output);
  s.OutputKey("FixedCost", Fmt("%.2f", FixedCost));
  s.OutputInt("MinimumTurbines", "%ld", MinimumTurbines);
  s.OutputInt("MaximumTurbines", "%ld", MaximumTurbines);
  s.OutputInt("NoOfCalcs", "%ld", NoOfCalcs);
  s.OutputInt("NoOfStarts", "%ld", NoOfStarts);
  // Two exponent digits ("5.0e-06"); files of the Windows suite carry three, and both read.
  s.OutputKey("CalcTolerance", Fmt("%.1e", CalcTolerance));
  // Both tolerances keep one decimal in the mantissa, so the default 5.0e-6 survives a round trip,
  // while 1.26e-5 comes back as 1.3e-5.
  s.OutputKey("RepeatTolerance", Fmt("%.1e", RepeatTolerance));
  s.OutputInt("RandomStart", "%ld", RandomStart);
  s.OutputInt("RandomStep", "%ld", RandomStep);
  s.OutputInt("MatrixStart", "%d", MatrixStart);
  s.OutputInt("MatrixEnd", "%d", MatrixEnd);
  s.OutputTag("[ENDCALCULATION]");

  s.OutputTag("[BOUNDARIES]");
  s.OutputKey("OverallLimit",
              Fmt(" %9ld %9ld %9ld %9ld", static_cast<long>(OverallLimit[0]),
                  static_cast<long>(OverallLimit[1]), static_cast<long>(OverallLimit[2]),
                  static_cast<long>(OverallLimit[3])));
  // Has to be written before the points, because ReadBoundaries adds the origin to a point as soon
  // as it has read it.
  s.OutputKey("Origin",
              Fmt(" %9ld %9ld", static_cast<long>(OriginEast), static_cast<long>(OriginNorth)));
  // Takes the shortest of the lists used below, so that no index b can run past the end of one. A
  // negative NoOfBoundaries counts as 0 before the conversion to size_t, which would otherwise
  // make it huge. m_noOfPoints is left out, as the number of points is worked out from the first
  // and last numbers.
  const size_t boundaries =
      std::min({static_cast<size_t>(std::max(NoOfBoundaries, 0)), m_type.size(),
                m_turbinesInside.size(), m_margin.size(), m_firstPoint.size(), m_lastPoint.size()});
  s.OutputInt("NoOfBoundaries", "%ld", static_cast<int32_t>(boundaries));
  const int32_t points = static_cast<int32_t>(std::min(m_pointEast.size(), m_pointNorth.size()));
  for (size_t b = 0; b < boundaries; ++b) {
    // The points from the first to the last number that exist; the count says how many.
    const int32_t first = std::max(m_firstPoint[b], 1);
    // With first 5, last 7 and only 6 points stored, last becomes 6 and NoOfPoints is written as
    // 2. With first 5 and last 4 the count is 0 and the loop writes nothing, so the count and the
    // Point lines agree.
    const int32_t last = std::min(m_lastPoint[b], points);
    s.OutputTag("[BOUNDARY]");
    s.OutputInt("Type", "%ld", m_type[b]);
    s.OutputInt("TurbinesInside", "%ld", m_turbinesInside[b]);
    s.OutputInt("Margin", "%ld", m_margin[b]);
    s.OutputInt("NoOfPoints", "%ld", std::max(last - first + 1, 0));
    // Point numbers count from 1 and the lists from 0, hence p - 1.
    for (int32_t p = first; p <= last; ++p)
      s.OutputKey("Point",
                  Fmt(" %9ld %9ld", static_cast<long>(OptRelative(m_pointEast[p - 1], OriginEast)),
                      static_cast<long>(OptRelative(m_pointNorth[p - 1], OriginNorth))));
    s.OutputTag("[ENDBOUNDARY]");
  }
  s.OutputTag("[ENDBOUNDARIES]");

  s.OutputTag("[TURBINESFIXED]");
  // Written from the list size, because the reader expects exactly this number of Turbine lines
  // before the end tag.
  s.OutputInt("NoOfTurbinesFixed", "%ld", static_cast<int32_t>(m_fixedTurbines.size()));
  for (int32_t t : m_fixedTurbines) s.OutputInt("Turbine", "%ld", t);
  s.OutputTag("[ENDTURBINESFIXED]");

  s.OutputTag("[TURBINESPACING]");
  s.OutputInt("Shape", "%ld", Shape);
  s.OutputKey("MinorAxis", Fmt("%.2f", MinorAxis));
  s.OutputKey("MajorAxis", Fmt("%.2f", MajorAxis));
  s.OutputKey("MajorDirection", Fmt("%.2f", MajorDirection));
  s.OutputKey("Margin", Fmt("%.2f", SpacingMargin));
  s.OutputInt("UseDifferentDiams", "%ld", UseDifferentDiams);
  s.OutputTag("[ENDTURBINESPACING]");

  s.OutputTag("[HOUSESEPARATION]");
  s.OutputInt("Apply", "%ld", HouseApply);
  s.OutputInt("Minimum", "%ld", HouseMinimum);
  s.OutputInt("Margin", "%ld", HouseMargin);
  s.OutputInt("UseIndividual", "%ld", HouseUseIndividual);
  // The list is written whether or not UseIndividual is set, so the distances survive while the
  // option is switched off.
  s.OutputInt("NoOfHouses", "%ld", static_cast<int32_t>(m_houseSeparation.size()));
  for (int32_t h : m_houseSeparation) s.OutputInt("HouseSeparation", "%ld", h);
  s.OutputTag("[ENDHOUSESEPARATION]");

  s.OutputTag("[GRADIENT]");
  s.OutputInt("Apply", "%ld", GradientApply);
  s.OutputKey("Maximum", Fmt("%.4f", GradientMaximum));
  s.OutputKey("Margin", Fmt("%.4f", GradientMargin));
  s.OutputTag("[ENDGRADIENT]");

  s.OutputTag("[NOISELIMIT]");
  s.OutputInt("Apply", "%ld", NoiseApply);
  s.OutputKey("NoiseLimit", Fmt("%.2f", NoiseLimit));
  s.OutputKey("Margin", Fmt("%.2f", NoiseMargin));
  s.OutputInt("UseNoiseSpec", "%ld", UseNoiseSpec);
  s.OutputInt("UseIndividual", "%ld", NoiseUseIndividual);
  s.OutputInt("NoOfHouseLimits", "%ld", static_cast<int32_t>(m_houseNoiseLimit.size()));
  for (float h : m_houseNoiseLimit) s.OutputKey("HouseNoiseLimit", Fmt("%.2f", h));
  s.OutputTag("[ENDNOISELIMIT]");

  s.OutputTag("[NOISEMODEL]");
  s.OutputInt("NoiseModel", "%ld", NoiseModel);
  s.OutputInt("SpreadingModel", "%ld", SpreadingModel);
  s.OutputInt("LineOfSight", "%ld", LineOfSight);
  s.OutputInt("UseTerrainHeight", "%ld", UseTerrainHeight);
  s.OutputInt("UseTerrainBarrier", "%ld", UseTerrainBarrier);
  s.OutputTag("[ENDNOISEMODEL]");

  s.OutputTag("[NOISEATMOSATTENUATION]");
  s.OutputKey("AttenuationBroad", Fmt("%.5f", AttenuationBroad));
  s.OutputInt("AttenuationModel", "%ld", AttenuationModel);
  s.OutputInt("Humidity", "%ld", Humidity);
  s.OutputInt("Temperature", "%ld", NoiseTemperature);
  // One line for each band, lowest frequency first, with no count in front. ReadOctaveList relies
  // on there being exactly kOctaves of them.
  for (float a : OctAttenuation) s.OutputKey("OctAttenuation", Fmt("%.5f", a));
  s.OutputTag("[ENDNOISEATMOSATTENUATION]");

  s.OutputTag("[NOISEGROUNDATTENUATION]");
  s.OutputInt("GroundModel", "%ld", GroundModel);
  s.OutputKey("PorositySource", Fmt("%.3f", PorositySource));
  s.OutputKey("PorosityMiddle", Fmt("%.3f", PorosityMiddle));
  s.OutputKey("PorosityReceiver", Fmt("%.3f", PorosityReceiver));
  s.OutputKey("HeightReceiver", Fmt("%.2f", HeightReceiver));
  s.OutputInt("UseReceiverData", "%ld", UseReceiverData);
  s.OutputTag("[ENDNOISEGROUNDATTENUATION]");

  s.OutputTag("[NOISEBASELEVEL]");
  s.OutputInt("UseBaseLevel", "%ld", UseBaseLevel);
  s.OutputKey("BaseLevelNoise", Fmt("%.2f", BaseLevelNoise));
  s.OutputTag("[ENDNOISEBASELEVEL]");

  s.OutputTag("[NOISEDISTANCELIMIT]");
  s.OutputInt("UseDistanceLimit", "%ld", UseDistanceLimit);
  s.OutputInt("DistanceLimit", "%ld", DistanceLimit);
  s.OutputTag("[ENDNOISEDISTANCELIMIT]");

  s.OutputTag("[NOISEWIND]");
  s.OutputInt("UseRefConditions", "%ld", UseRefConditions);
  s.OutputKey("Height", Fmt("%.3f", Height));
  s.OutputKey("WindSpeed", Fmt("%.3f", WindSpeed));
  s.OutputInt("UseTurbineProfile", "%ld", UseTurbineProfile);
  s.OutputInt("UseExponent", "%ld", UseExponent);
  s.OutputKey("Exponent", Fmt("%.4f", Exponent));
  s.OutputKey("Z0", Fmt("%.4f", Z0));
  s.OutputTag("[ENDNOISEWIND]");

  s.OutputTag("[NOISETURBINE]");
  s.OutputKey("SoundPowerLevel", Fmt("%.2f", SoundPowerLevel));
  s.OutputKey("ReferenceHeight", Fmt("%.2f", ReferenceHeight));
  s.OutputKey("ReferenceSpeed", Fmt("%.2f", ReferenceSpeed));
  s.OutputKey("NoiseGradient", Fmt("%.4f", NoiseGradient));
  s.OutputKey("TonePenalty", Fmt("%.2f", TonePenalty));
  for (float n : OctNoise) s.OutputKey("OctNoise", Fmt("%.2f", n));
  s.OutputTag("[ENDNOISETURBINE]");

  // TextInputRel4 stops at this tag, so a section written after it would not be read.
  s.OutputTag("[ENDQVOPTIMISATION]");
}

// Fails if the header cannot be written; the body reports no result, so true does not vouch for
// its lines.
bool CQVOptimData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 2);
  if (!m_header.Output(s)) return false;
  WriteBody(s);
  return true;
}

// Reads the section after the caller has taken its opening tag. It replaces the lists instead of
// appending to them, so a second [BOUNDARIES] section would supersede the first.
bool CQVOptimData::ReadBoundaries(CDataStream& s) {
  int32_t n = 0;
  if (!OptReadLongs(s, "OverallLimit", OverallLimit.data(), 4)) return false;
  // Seeded with the present origin, so that a line with one number changes the east value and
  // leaves the north as it was.
  int32_t origin[2] = {OriginEast, OriginNorth};
  if (!OptReadLongs(s, "Origin", origin, 2)) return false;
  OriginEast = origin[0];
  OriginNorth = origin[1];
  if (!qvdd::ReadCount(s, "NoOfBoundaries", kMaxBoundaries, n)) return false;
  NoOfBoundaries = n;
  const size_t count = static_cast<size_t>(n);
  // The lists get their full size up front and are filled in place. If a read fails halfway, the
  // remaining boundaries hold zeros for first and last, which the writers turn into first 1 and
  // last 0, that is, no points.
  m_type.assign(count, 0);
  m_turbinesInside.assign(count, 0);
  m_margin.assign(count, 0);
  m_noOfPoints.assign(count, 0);
  m_firstPoint.assign(count, 0);
  m_lastPoint.assign(count, 0);
  m_pointEast.clear();
  m_pointNorth.clear();
  for (size_t b = 0; b < count; ++b) {
    // The number of points stored before this boundary. It fixes where the boundary's numbering
    // starts, and it is taken from kMaxPoints so that the limit applies to the run as a whole, not
    // to one boundary.
    const int32_t total = static_cast<int32_t>(m_pointEast.size());
    int32_t points = 0;
    if (!s.InputTag("[BOUNDARY]") || !RL(s, "Type", m_type[b], qvfile::FieldKind::code) ||
        !RL(s, "TurbinesInside", m_turbinesInside[b], qvfile::FieldKind::count) || !RL(s, "Margin", m_margin[b], qvfile::FieldKind::metres) ||
        !qvdd::ReadCount(s, "NoOfPoints", kMaxPoints - total, points))
      return false;
    m_noOfPoints[b] = points;
    // The same numbering as in AddBoundary: after 4 stored points, a boundary of 3 gets 5 to 7,
    // and an empty one 5 to 4.
    m_firstPoint[b] = total + 1;
    m_lastPoint[b] = total + points;
    for (int32_t p = 0; p < points; ++p) {
      float e = 0.0f, north = 0.0f;
      if (!OptReadPoint(s, "Point", e, north)) return false;
      // Turns the file's offset into a map position. With the origin at 1000, an offset of 235 is
      // stored as 1235, and OptRelative gives 235 again on writing.
      m_pointEast.push_back(e + static_cast<float>(OriginEast));
      m_pointNorth.push_back(north + static_cast<float>(OriginNorth));
    }
    if (!s.InputTag("[ENDBOUNDARY]")) return false;
  }
  return s.InputTag("[ENDBOUNDARIES]");
}

bool CQVOptimData::ReadHouseSeparation(CDataStream& s) {
  if (!RL(s, "Apply", HouseApply, qvfile::FieldKind::code) || !RL(s, "Minimum", HouseMinimum, qvfile::FieldKind::factor) ||
      !RL(s, "Margin", HouseMargin, qvfile::FieldKind::metres))
    return false;
  // The individual distances are optional. Where they are left out, the flag and the list keep
  // what ResetCalculation gave them, off and empty. Once UseIndividual is there, the count and its
  // lines must follow.
  if (s.IsNextKey("UseIndividual")) {
    int32_t n = 0;
    if (!RL(s, "UseIndividual", HouseUseIndividual, qvfile::FieldKind::code) ||
        !qvdd::ReadCount(s, "NoOfHouses", kMaxListEntries, n))
      return false;
    m_houseSeparation.assign(static_cast<size_t>(n), 0);
    for (auto& h : m_houseSeparation)
      if (!RL(s, "HouseSeparation", h, qvfile::FieldKind::metres)) return false;
  }
  return s.InputTag("[ENDHOUSESEPARATION]");
}

// Unlike the house separations, the individual limits are required here: a section without
// UseIndividual and NoOfHouseLimits fails the read, even if the count is 0.
bool CQVOptimData::ReadNoiseLimit(CDataStream& s) {
  int32_t n = 0;
  if (!RL(s, "Apply", NoiseApply, qvfile::FieldKind::code) || !RF(s, "NoiseLimit", NoiseLimit, qvfile::FieldKind::decibels) ||
      !RF(s, "Margin", NoiseMargin, qvfile::FieldKind::metres) || !RL(s, "UseNoiseSpec", UseNoiseSpec, qvfile::FieldKind::code) ||
      !RL(s, "UseIndividual", NoiseUseIndividual, qvfile::FieldKind::code) ||
      !qvdd::ReadCount(s, "NoOfHouseLimits", kMaxListEntries, n))
    return false;
  m_houseNoiseLimit.assign(static_cast<size_t>(n), 0.0f);
  for (auto& h : m_houseNoiseLimit)
    if (!RF(s, "HouseNoiseLimit", h, qvfile::FieldKind::decibels)) return false;
  return s.InputTag("[ENDNOISELIMIT]");
}

// Reads kOctaves lines that carry the same key, so the position of a line is what ties it to its
// band. A missing line fails the read, with the bands before it already changed.
bool CQVOptimData::ReadOctaveList(CDataStream& s, const char* key,
                                  std::array<float, kOctaves>& values) {
  for (float& v : values)
    if (!RF(s, key, v, qvfile::FieldKind::decibels)) return false;
  return true;
}

// Release 4 files store the penalty but no number of tones, so m_nTones is derived from it. A
// penalty of 5.0 gives one tone; 0.00, a negative value or a NaN gives none, and the penalty is
// then set to exactly 0. It runs once the sections are read, since the penalty may come from any
// point in the file.
void CQVOptimData::FinishTones() {
  if (TonePenalty > kOptToneThreshold) {
    m_nTones = 1;
  } else {
    m_nTones = 0;
    TonePenalty = 0.0f;
  }
}

// Reads sections in whatever order they come. One that is missing keeps its defaults, and one that
// comes twice is read twice, with the later values winning. On failure the object is left partly
// filled, so the caller should not go on using it as a complete run.
bool CQVOptimData::TextInputRel4(CDataStream& s) {
  ResetRunSettings();
  ResetCalculation();
  ResetBoundaries();
  ResetNoise();
  // The [HEADER] tag may be absent, in which case the header's fields follow directly.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  bool ok = true;
  // Running out of tags ends the loop just as the end tag does, and neither counts as a failure.
  while (ok && qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDQVOPTIMISATION]") {
      s.InputTag(tag.c_str());
      break;
    }
    bool handled = false;
    std::optional<std::string> projectFile;
    // The tag has only been peeked at so far, because ReadRunSection has to meet it still in the
    // stream. A section that it does not handle is left for the code below, which takes the tag
    // itself.
    ok = ReadRunSection(s, tag, false, m_strProjectName, projectFile, handled);
    // The optional is filled only if the section named a project file, so otherwise the present
    // project path stays.
    if (projectFile) SetProjectPathName(*projectFile);
    if (handled) {
      // A lone rose is the run's rose, whatever its flags say.
      if (ok && tag == "[ROSES]" && NoOfRoses == 1) {
        // Index 0 needs an entry in both lists, which is why a failed read or a rose count other
        // than 1 is ruled out first. The loop's own check then deals with the failure.
        m_use[0] = 1;
        m_confidence[0] = 100.0;
        m_nRosesInUse = 1;
      }
      continue;
    }
    // This list and the branches below must name the same tags. A tag with a branch but missing
    // here would have its section skipped; one listed here without a branch would lose its tag and
    // leave its lines unread.
    const bool known =
        tag == "[CALCULATION]" || tag == "[BOUNDARIES]" || tag == "[TURBINESFIXED]" ||
        tag == "[TURBINESPACING]" || tag == "[TURBINESEPARATION]" || tag == "[HOUSESEPARATION]" ||
        tag == "[GRADIENT]" || tag == "[NOISELIMIT]" || tag == "[NOISEMODEL]" ||
        tag == "[NOISEATMOSATTENUATION]" || tag == "[NOISEGROUNDATTENUATION]" ||
        tag == "[NOISEBASELEVEL]" || tag == "[NOISEDISTANCELIMIT]" || tag == "[NOISEWIND]" ||
        tag == "[NOISETURBINE]";
    s.InputTag(tag.c_str());
    // Sections that are not recognised are passed over, so a file with additional ones still
    // loads. If no further tag follows, reading ends without an error.
    if (!known) {
      if (!s.SkipToNextTag()) break;
      continue;
    }
    if (tag == "[CALCULATION]") {
      // The chain stops at the first key that fails, so the fields after it keep their defaults.
      // The order is that of WriteBody, because the keys are asked for one after another.
      ok = RL(s, "OptMode", OptMode, qvfile::FieldKind::code) && RL(s, "OptType", OptType, qvfile::FieldKind::code) &&
           RL(s, "CalcLevel", CalcLevel, qvfile::FieldKind::code) && RL(s, "Output", Output, qvfile::FieldKind::code) &&
           RF(s, "FixedCost", FixedCost, qvfile::FieldKind::factor) && RL(s, "MinimumTurbines", MinimumTurbines, qvfile::FieldKind::count) &&
           RL(s, "MaximumTurbines", MaximumTurbines, qvfile::FieldKind::count) && RL(s, "NoOfCalcs", NoOfCalcs, qvfile::FieldKind::count) &&
           RL(s, "NoOfStarts", NoOfStarts, qvfile::FieldKind::count) && RF(s, "CalcTolerance", CalcTolerance, qvfile::FieldKind::factor) &&
           RF(s, "RepeatTolerance", RepeatTolerance, qvfile::FieldKind::factor) && RL(s, "RandomStart", RandomStart, qvfile::FieldKind::code) &&
           RL(s, "RandomStep", RandomStep, qvfile::FieldKind::metres) && s.ReadInt("MatrixStart", MatrixStart, qvfile::FieldKind::code) &&
           s.ReadInt("MatrixEnd", MatrixEnd, qvfile::FieldKind::code) && s.InputTag("[ENDCALCULATION]");
    } else if (tag == "[BOUNDARIES]") {
      ok = ReadBoundaries(s);
    } else if (tag == "[TURBINESFIXED]") {
      int32_t n = 0;
      ok = qvdd::ReadCount(s, "NoOfTurbinesFixed", kMaxListEntries, n);
      // Sized only after the count has been accepted. The loop tests ok as well, so a failed count
      // reads no lines, and the first bad line ends it.
      if (ok) m_fixedTurbines.assign(static_cast<size_t>(n), 0);
      for (size_t i = 0; ok && i < m_fixedTurbines.size(); ++i)
        ok = RL(s, "Turbine", m_fixedTurbines[i], qvfile::FieldKind::code);
      ok = ok && s.InputTag("[ENDTURBINESFIXED]");
    } else if (tag == "[TURBINESPACING]") {
      ok = RL(s, "Shape", Shape, qvfile::FieldKind::code) && RF(s, "MinorAxis", MinorAxis, qvfile::FieldKind::metres) &&
           RF(s, "MajorAxis", MajorAxis, qvfile::FieldKind::metres) && RF(s, "MajorDirection", MajorDirection, qvfile::FieldKind::degrees) &&
           RF(s, "Margin", SpacingMargin, qvfile::FieldKind::metres) && RL(s, "UseDifferentDiams", UseDifferentDiams, qvfile::FieldKind::code) &&
           s.InputTag("[ENDTURBINESPACING]");
    } else if (tag == "[TURBINESEPARATION]") {
      // Earlier files kept a circle of one diameter count.
      float minimum = MinorAxis;
      // The value is seeded with the present MinorAxis, 2.0 after a reset, and goes through a
      // local because it sets both axes below.
      ok = RF(s, "Minimum", minimum, qvfile::FieldKind::factor) && RF(s, "Margin", SpacingMargin, qvfile::FieldKind::metres) &&
           s.InputTag("[ENDTURBINESEPARATION]");
      // Equal axes make the direction meaningless, so it is set to 0. A minimum of 3 gives axes of
      // 3 and 3. Different diameters are switched off explicitly, as the reset had switched them
      // on.
      Shape = 1;
      MinorAxis = MajorAxis = minimum;
      MajorDirection = 0.0f;
      UseDifferentDiams = 0;
    } else if (tag == "[HOUSESEPARATION]") {
      ok = ReadHouseSeparation(s);
    } else if (tag == "[GRADIENT]") {
      ok = RL(s, "Apply", GradientApply, qvfile::FieldKind::code) && RF(s, "Maximum", GradientMaximum, qvfile::FieldKind::factor) &&
           RF(s, "Margin", GradientMargin, qvfile::FieldKind::metres) && s.InputTag("[ENDGRADIENT]");
    } else if (tag == "[NOISELIMIT]") {
      ok = ReadNoiseLimit(s);
    } else if (tag == "[NOISEMODEL]") {
      ok = RL(s, "NoiseModel", NoiseModel, qvfile::FieldKind::code) && RL(s, "SpreadingModel", SpreadingModel, qvfile::FieldKind::code) &&
           RL(s, "LineOfSight", LineOfSight, qvfile::FieldKind::code) && RL(s, "UseTerrainHeight", UseTerrainHeight, qvfile::FieldKind::code) &&
           RL(s, "UseTerrainBarrier", UseTerrainBarrier, qvfile::FieldKind::code) && s.InputTag("[ENDNOISEMODEL]");
    } else if (tag == "[NOISEATMOSATTENUATION]") {
      // The temperature has a range of its own because it may be below zero.
      ok = RF(s, "AttenuationBroad", AttenuationBroad, qvfile::FieldKind::decibels) &&
           RL(s, "AttenuationModel", AttenuationModel, qvfile::FieldKind::code) && RL(s, "Humidity", Humidity, qvfile::FieldKind::percent) &&
           RL(s, "Temperature", NoiseTemperature, qvfile::FieldKind::Within(-100, 100, "a temperature")) &&
           ReadOctaveList(s, "OctAttenuation", OctAttenuation) &&
           s.InputTag("[ENDNOISEATMOSATTENUATION]");
    } else if (tag == "[NOISEGROUNDATTENUATION]") {
      ok = RL(s, "GroundModel", GroundModel, qvfile::FieldKind::code) && RF(s, "PorositySource", PorositySource, qvfile::FieldKind::fraction) &&
           RF(s, "PorosityMiddle", PorosityMiddle, qvfile::FieldKind::fraction) && RF(s, "PorosityReceiver", PorosityReceiver, qvfile::FieldKind::fraction) &&
           RF(s, "HeightReceiver", HeightReceiver, qvfile::FieldKind::metres);
      // Optional key: a file without it keeps the 0 that ResetNoise set, and the end tag is still
      // required after it.
      if (ok && s.IsNextKey("UseReceiverData")) ok = RL(s, "UseReceiverData", UseReceiverData, qvfile::FieldKind::code);
      ok = ok && s.InputTag("[ENDNOISEGROUNDATTENUATION]");
    } else if (tag == "[NOISEBASELEVEL]") {
      ok = RL(s, "UseBaseLevel", UseBaseLevel, qvfile::FieldKind::code) && RF(s, "BaseLevelNoise", BaseLevelNoise, qvfile::FieldKind::decibels) &&
           s.InputTag("[ENDNOISEBASELEVEL]");
    } else if (tag == "[NOISEDISTANCELIMIT]") {
      ok = RL(s, "UseDistanceLimit", UseDistanceLimit, qvfile::FieldKind::code) && RL(s, "DistanceLimit", DistanceLimit, qvfile::FieldKind::metres) &&
           s.InputTag("[ENDNOISEDISTANCELIMIT]");
    } else if (tag == "[NOISEWIND]") {
      ok = RL(s, "UseRefConditions", UseRefConditions, qvfile::FieldKind::code) && RF(s, "Height", Height, qvfile::FieldKind::metres) &&
           RF(s, "WindSpeed", WindSpeed, qvfile::FieldKind::windSpeed) && RL(s, "UseTurbineProfile", UseTurbineProfile, qvfile::FieldKind::code) &&
           RL(s, "UseExponent", UseExponent, qvfile::FieldKind::code) && RF(s, "Exponent", Exponent, qvfile::FieldKind::factor) && RF(s, "Z0", Z0, qvfile::FieldKind::roughness) &&
           s.InputTag("[ENDNOISEWIND]");
    } else if (tag == "[NOISETURBINE]") {
      ok = RF(s, "SoundPowerLevel", SoundPowerLevel, qvfile::FieldKind::decibels) && RF(s, "ReferenceHeight", ReferenceHeight, qvfile::FieldKind::metres) &&
           RF(s, "ReferenceSpeed", ReferenceSpeed, qvfile::FieldKind::windSpeed) && RF(s, "NoiseGradient", NoiseGradient, qvfile::FieldKind::decibels) &&
           RF(s, "TonePenalty", TonePenalty, qvfile::FieldKind::decibels) && ReadOctaveList(s, "OctNoise", OctNoise) &&
           s.InputTag("[ENDNOISETURBINE]");
    }
  }
  if (!ok) return false;
  FinishTones();
  // Derived after the loop, when the number of roses in use is final: one rose gives 0, two or
  // more give 1.
  m_nMultiAnemometer = m_nRosesInUse > 1 ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------------------- release 3

bool CQVOptimData::TextOutputRel3(CDataStream& s) {
  // The wind-flow program's tag: release-3 optimisation runs were its files.
  s.OutputFirstLine("[ZEDERAZO]", 3, 1);
  // This form has no closing tags, so TextInputRel3 finds its way by order and counts alone;
  // moving a line here makes the file unreadable there. Some settings have no place in it and are
  // lost, among them OptType, the individual house distances and limits, and the ground model.
  if (!m_header.Output(s)) return false;
  WriteRel3RunLines(s, m_strProjectName, m_strSingleRoseFile);
  s.OutputTag("[CALCULATION]");
  s.OutputColumns("OptMode=", OptLong(OptMode));
  s.OutputColumns("CalcLevel=", OptLong(CalcLevel));
  s.OutputColumns("Output=", OptLong(Output));
  s.OutputColumns("FixedCost=", Fmt("%.2f", FixedCost));
  s.OutputColumns("MinimumTurbines=", OptLong(MinimumTurbines));
  s.OutputColumns("MaximumTurbines=", OptLong(MaximumTurbines));
  s.OutputColumns("NoOfCalcs=", OptLong(NoOfCalcs));
  s.OutputColumns("NoOfStarts=", OptLong(NoOfStarts));
  s.OutputColumns("CalcTolerance=", Fmt("%.1e", CalcTolerance));
  s.OutputColumns("RepeatTolerance=", Fmt("%.1e", RepeatTolerance));
  s.OutputColumns("RandomStart=", OptLong(RandomStart));
  s.OutputColumns("RandomStep=", OptLong(RandomStep));
  s.OutputColumns("MatrixStart=", Fmt("%d", MatrixStart));
  s.OutputColumns("MatrixEnd=", Fmt("%d", MatrixEnd));
  s.OutputTag("[TURBINESEPARATION]");
  // The format knows a single distance, so an ellipse is reduced to its minor axis. Axes of 3 and
  // 5 are written as 3.00, and TextInputRel3 makes a circle of 3 from that.
  s.OutputColumns("Minimum=", Fmt("%.2f", MinorAxis));
  s.OutputColumns("Margin=", Fmt("%.2f", SpacingMargin));
  s.OutputTag("[HOUSESEPARATION]");
  s.OutputColumns("Apply=", OptLong(HouseApply));
  s.OutputColumns("Minimum=", OptLong(HouseMinimum));
  s.OutputColumns("Margin=", OptLong(HouseMargin));
  s.OutputTag("[TURBINESFIXED]");
  s.OutputColumns("NoOfTurbinesFixed=", OptLong(static_cast<int32_t>(m_fixedTurbines.size())));
  for (int32_t t : m_fixedTurbines) s.OutputColumns("Turbine=", Fmt(" %3ld", static_cast<long>(t)));
  s.OutputTag("[GRADIENT]");
  s.OutputColumns("Apply=", OptLong(GradientApply));
  s.OutputColumns("Maximum=", Fmt("%.4f", GradientMaximum));
  s.OutputColumns("Margin=", Fmt("%.4f", GradientMargin));
  s.OutputTag("[BOUNDARIES]");
  s.OutputColumns("OverallLimit=",
                  Fmt(" %9ld %9ld %9ld %9ld", static_cast<long>(OverallLimit[0]),
                      static_cast<long>(OverallLimit[1]), static_cast<long>(OverallLimit[2]),
                      static_cast<long>(OverallLimit[3])));
  s.OutputColumns("Origin=", Fmt("       %9ld %9ld", static_cast<long>(OriginEast),
                                 static_cast<long>(OriginNorth)));
  // Bounds the boundaries and their points as WriteBody does, so a stale count or point number
  // cannot index past a list.
  const size_t boundaries =
      std::min({static_cast<size_t>(std::max(NoOfBoundaries, 0)), m_type.size(),
                m_turbinesInside.size(), m_margin.size(), m_firstPoint.size(), m_lastPoint.size()});
  s.OutputColumns("NoOfBoundaries=", OptLong(static_cast<int32_t>(boundaries)));
  const int32_t points = static_cast<int32_t>(std::min(m_pointEast.size(), m_pointNorth.size()));
  for (size_t b = 0; b < boundaries; ++b) {
    const int32_t first = std::max(m_firstPoint[b], 1);
    const int32_t last = std::min(m_lastPoint[b], points);
    s.OutputTag("[BOUNDARY]");
    s.OutputColumns("Type=", OptLong(m_type[b]));
    s.OutputColumns("TurbinesInside=", OptLong(m_turbinesInside[b]));
    s.OutputColumns("Margin=", OptLong(m_margin[b]));
    s.OutputColumns("NoOfPoints=", OptLong(std::max(last - first + 1, 0)));
    for (int32_t p = first; p <= last; ++p)
      s.OutputColumns(
          "Point=",
          Fmt(" %7ld %7ld", static_cast<long>(OptRelative(m_pointEast[p - 1], OriginEast)),
              static_cast<long>(OptRelative(m_pointNorth[p - 1], OriginNorth))));
  }
  s.OutputTag("[NOISE]");
  s.OutputColumns("Apply=", OptLong(NoiseApply));
  // NoiseMode carries the spreading model here and Apply says whether noise counts, so the model
  // is kept even while noise is switched off.
  s.OutputColumns("NoiseMode=", OptLong(SpreadingModel));
  s.OutputColumns("NoiseLimit=", Fmt("%.2f", NoiseLimit));
  s.OutputColumns("Margin=", Fmt("%.2f", NoiseMargin));
  // The file's flag has the opposite sense: UseNoiseSpec 0 is written as 1, any other value as 0.
  // ReadRel3Noise turns it round again.
  s.OutputColumns("UseNoiseFile=", OptLong(UseNoiseSpec == 0 ? 1 : 0));
  s.OutputColumns("NoiseFile=", "");
  s.OutputColumns("TonePenalty=", Fmt("%.2f", TonePenalty));
  s.OutputKey("LineOfSight", OptLong(LineOfSight));
  s.OutputColumns("SoundPowerLevel=", Fmt("%.2f", SoundPowerLevel));
  // Four decimals here against five in release 4, so 0.00526 is written as 0.0053.
  s.OutputColumns("Attenuation=", Fmt("%.4f", AttenuationBroad));
  s.OutputTag("[NOISEREFERENCE]");
  s.OutputColumns("UseReference=", Fmt("%d", UseRefConditions));
  s.OutputColumns("ReferenceHeight=", Fmt("%.2f", ReferenceHeight));
  s.OutputColumns("ReferenceSpeed=", Fmt("%.2f", ReferenceSpeed));
  // A fixed text, as no field holds this distance. The reader takes the line and drops its value,
  // but the line has to be there.
  s.OutputColumns("ReferenceDist=", "50.0");
  s.OutputColumns("NoiseGradient=", Fmt("%.4f", NoiseGradient));
  s.OutputTag("[NOISEALTERNATE]");
  // The wind conditions of the release 4 [NOISEWIND] section go out under the alternate names,
  // while the turbine's own reference height and speed stand in the section above.
  s.OutputColumns("AlternateHeight=", Fmt("%.2f", Height));
  s.OutputColumns("AlternateSpeed=", Fmt("%.2f", WindSpeed));
  s.OutputColumns("UseExponent=", Fmt("%d", UseExponent));
  s.OutputColumns("Exponent=", Fmt("%.4f", Exponent));
  s.OutputColumns("Z0=", Fmt("%.5f", Z0));
  s.OutputTag("[NOISEOCTAVES]");
  s.OutputColumns("NoOfOctaves=", OptLong(kOctaves));
  // Frequency, level and attenuation share one line, and padding alone separates them: the first
  // default band gives 63.0, 79.20 and 0.0000 in widths of 9, 8 and 8. A value that filled its
  // width would run into its neighbour.
  for (int i = 0; i < kOctaves; ++i)
    s.OutputColumns("Noise=",
                    Fmt("%9.1f%8.2f%8.4f", m_octaveFrequency[i], OctNoise[i], OctAttenuation[i]));
  return true;
}

// Appends through AddBoundary, which also sets NoOfBoundaries, so the lists must be empty
// beforehand. There are no end tags; a boundary ends when its counted points have been read.
bool CQVOptimData::ReadRel3Boundaries(CDataStream& s) {
  int32_t n = 0;
  int32_t origin[2] = {OriginEast, OriginNorth};
  if (!s.InputTag("[BOUNDARIES]") || !OptReadLongs(s, "OVERALLLIMIT", OverallLimit.data(), 4) ||
      !OptReadLongs(s, "ORIGIN", origin, 2) ||
      !qvdd::ReadCount(s, "NOOFBOUNDARIES", kMaxBoundaries, n))
    return false;
  OriginEast = origin[0];
  OriginNorth = origin[1];
  for (int32_t b = 0; b < n; ++b) {
    int32_t type = 0, inside = 0, margin = 0, count = 0;
    // Points already stored count against kMaxPoints, so the limit holds for the boundaries
    // together.
    const int32_t total = static_cast<int32_t>(m_pointEast.size());
    if (!s.InputTag("[BOUNDARY]") || !RL(s, "TYPE", type, qvfile::FieldKind::code) || !RL(s, "TURBINESINSIDE", inside, qvfile::FieldKind::count) ||
        !RL(s, "MARGIN", margin, qvfile::FieldKind::metres) || !qvdd::ReadCount(s, "NOOFPOINTS", kMaxPoints - total, count))
      return false;
    // Collected apart from the shared lists, so a bad point fails the read without leaving half a
    // boundary behind. Boundaries added before it stay.
    std::vector<std::pair<float, float>> points;
    for (int32_t p = 0; p < count; ++p) {
      float e = 0.0f, north = 0.0f;
      if (!OptReadPoint(s, "POINT", e, north)) return false;
      points.emplace_back(e + static_cast<float>(OriginEast),
                          north + static_cast<float>(OriginNorth));
    }
    AddBoundary(type, inside, margin, points);
  }
  return true;
}

// Accepts two forms of the section. With APPLY present, the switch and the spreading model are
// separate values. Without it, NOISEMODE carries both: 0 means noise off with model 1, and 2 means
// noise on with model 2.
bool CQVOptimData::ReadRel3Noise(CDataStream& s) {
  if (!s.InputTag("[NOISE]")) return false;
  int32_t mode = 0;
  if (s.IsNextKey("APPLY")) {
    if (!RL(s, "APPLY", NoiseApply, qvfile::FieldKind::code) || !RL(s, "NOISEMODE", SpreadingModel, qvfile::FieldKind::code)) return false;
  } else {
    if (!RL(s, "NOISEMODE", mode, qvfile::FieldKind::code)) return false;
    if (mode < 1) {
      SpreadingModel = 1;
      NoiseApply = 0;
    } else {
      SpreadingModel = mode;
      NoiseApply = 1;
    }
  }
  int32_t useFile = 0;
  std::string ignored;
  if (!RF(s, "NOISELIMIT", NoiseLimit, qvfile::FieldKind::decibels) || !RF(s, "MARGIN", NoiseMargin, qvfile::FieldKind::metres) ||
      !RL(s, "USENOISEFILE", useFile, qvfile::FieldKind::code) || !s.InputString("NOISEFILE", ignored))
    return false;
  // Reverses the sense of the flag, as the writer does: 0 gives 1, anything else gives 0. The name
  // of the noise file is read only to get past its line.
  UseNoiseSpec = useFile == 0 ? 1 : 0;
  std::string key;
  // The next key can be one of two, so the line is taken whole and the key examined afterwards.
  // Another key fails the read, since the line is already used up.
  const char* value = s.InputLine(key);
  if (!value || key.rfind("TONE", 0) != 0) return false;
  // This form says only whether there are tones, so a nonzero flag is given a penalty of 5.0. If
  // the value holds no number, exist stays 0 and there is no tone.
  if (key.rfind("TONESEXIST", 0) == 0) {
    int32_t exist = 0;
    std::sscanf(value, "%d", &exist);
    m_nTones = exist != 0 ? 1 : 0;
    TonePenalty = m_nTones ? 5.0f : 0.0f;
  } else if (key.rfind("TONEPENALTY", 0) == 0) {
    // Stays 0 if the value holds no number, which then means no tone; a negative penalty is
    // likewise stored as 0. The tone count is settled here because FinishTones is called from the
    // release 4 reader alone.
    float penalty = 0.0f;
    std::sscanf(value, "%f", &penalty);
    m_nTones = penalty > 0.0f ? 1 : 0;
    TonePenalty = m_nTones ? penalty : 0.0f;
  } else {
    return false;
  }
  // Optional key; without it the value from ResetNoise stays, which may come from the noise
  // settings file.
  if (s.IsNextKey("LINEOFSIGHT") && !RL(s, "LINEOFSIGHT", LineOfSight, qvfile::FieldKind::code)) return false;
  if (!RF(s, "SOUNDPOWERLEVEL", SoundPowerLevel, qvfile::FieldKind::decibels) || !RF(s, "ATTENUATION", AttenuationBroad, qvfile::FieldKind::decibels))
    return false;
  if (!s.InputTag("[NOISEREFERENCE]") || !s.ReadInt("USEREFERENCE", UseRefConditions, qvfile::FieldKind::code) ||
      !RF(s, "REFERENCEHEIGHT", ReferenceHeight, qvfile::FieldKind::metres) || !RF(s, "REFERENCESPEED", ReferenceSpeed, qvfile::FieldKind::windSpeed) ||
      !s.InputString("REFERENCEDIST", ignored) || !RF(s, "NOISEGRADIENT", NoiseGradient, qvfile::FieldKind::decibels))
    return false;
  if (!s.InputTag("[NOISEALTERNATE]") || !RF(s, "ALTERNATEHEIGHT", Height, qvfile::FieldKind::metres) ||
      !RF(s, "ALTERNATESPEED", WindSpeed, qvfile::FieldKind::windSpeed) || !s.ReadInt("USEEXPONENT", UseExponent, qvfile::FieldKind::code) ||
      !RF(s, "EXPONENT", Exponent, qvfile::FieldKind::factor) || !RF(s, "Z0", Z0, qvfile::FieldKind::roughness))
    return false;
  // The count in the file may differ from kOctaves. With 10 lines the first 8 are stored and the
  // other 2 read and dropped; with 6, the last two bands keep the values from ResetNoise.
  int32_t octaves = 0;
  if (!s.InputTag("[NOISEOCTAVES]") || !RL(s, "NOOFOCTAVES", octaves, qvfile::FieldKind::count)) return false;
  // Lines past the eighth band are read over; nothing is sized by the count.
  for (int32_t i = 0; i < octaves; ++i) {
    float fla[3];
    // The three numbers of a line are read as one kind, but level and attenuation are decibels, so
    // these two are put to TakeNumbers as such, and a refusal fails the read.
    if (qvdd::ReadFloats(s, "NOISE", fla, 3, qvfile::FieldKind::factor) < 0 ||
        !s.TakeNumbers(qvfile::FieldKind::decibels, {fla[1], fla[2]}))
      return false;
    const float f = fla[0], level = fla[1], attenuation = fla[2];
    if (i < kOctaves) {
      m_octaveFrequency[i] = f;
      OctNoise[i] = level;
      OctAttenuation[i] = attenuation;
    }
  }
  // Set to the full number of bands whatever the file's count was, because the arrays are filled
  // to that length by the reset and the lines together.
  NoOfOctaves = kOctaves;
  return true;
}

// Expects the sections in the order in which TextOutputRel3 writes them, and fails at the first
// that is missing or out of place. OptType is not part of this form and keeps the 0 from
// ResetCalculation.
bool CQVOptimData::TextInputRel3(CDataStream& s) {
  ResetRunSettings();
  ResetCalculation();
  ResetBoundaries();
  ResetNoise();
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  // Fills m_strSingleRoseFile, which SetSingleRose moves into the rose list at the end.
  if (!ReadRel3RunLines(s, m_strProjectName, m_strSingleRoseFile)) return false;
  if (!s.InputTag("[CALCULATION]") || !RL(s, "OPTMODE", OptMode, qvfile::FieldKind::code) ||
      !RL(s, "CALCLEVEL", CalcLevel, qvfile::FieldKind::code) || !RL(s, "OUTPUT", Output, qvfile::FieldKind::code) ||
      !RF(s, "FIXEDCOST", FixedCost, qvfile::FieldKind::factor) || !RL(s, "MINIMUMTURBINES", MinimumTurbines, qvfile::FieldKind::count) ||
      !RL(s, "MAXIMUMTURBINES", MaximumTurbines, qvfile::FieldKind::count) || !RL(s, "NOOFCALCS", NoOfCalcs, qvfile::FieldKind::count) ||
      !RL(s, "NOOFSTARTS", NoOfStarts, qvfile::FieldKind::count) || !RF(s, "CALCTOLERANCE", CalcTolerance, qvfile::FieldKind::factor) ||
      !RF(s, "REPEATTOLERANCE", RepeatTolerance, qvfile::FieldKind::factor) || !RL(s, "RANDOMSTART", RandomStart, qvfile::FieldKind::code) ||
      !RL(s, "RANDOMSTEP", RandomStep, qvfile::FieldKind::metres))
    return false;
  // The two matrix keys may be missing, which shows when the next section follows straight after
  // RANDOMSTEP. Both then become 1, not the 0 that ResetCalculation had set. If the section has
  // not begun, both keys are required.
  if (s.IsNextKey("[TURBINESEPARATION]")) {
    MatrixStart = MatrixEnd = 1;
  } else if (!RL(s, "MATRIXSTART", MatrixStart, qvfile::FieldKind::code) || !RL(s, "MATRIXEND", MatrixEnd, qvfile::FieldKind::code)) {
    return false;
  }
  float minimum = MinorAxis;
  if (!s.InputTag("[TURBINESEPARATION]") || !RF(s, "MINIMUM", minimum, qvfile::FieldKind::factor) ||
      !RF(s, "MARGIN", SpacingMargin, qvfile::FieldKind::metres))
    return false;
  // The single distance becomes a circle, just as the release 4 reader does for its own
  // [TURBINESEPARATION] section.
  Shape = 1;
  MinorAxis = MajorAxis = minimum;
  MajorDirection = 0.0f;
  UseDifferentDiams = 0;
  // This form has no individual distances, so the flag and list stay off and empty from the reset.
  if (!s.InputTag("[HOUSESEPARATION]") || !RL(s, "APPLY", HouseApply, qvfile::FieldKind::code) ||
      !RL(s, "MINIMUM", HouseMinimum, qvfile::FieldKind::factor) || !RL(s, "MARGIN", HouseMargin, qvfile::FieldKind::metres))
    return false;
  int32_t fixed = 0;
  if (!s.InputTag("[TURBINESFIXED]") ||
      !qvdd::ReadCount(s, "NOOFTURBINESFIXED", kMaxListEntries, fixed))
    return false;
  // The list takes its size from the accepted count, and the loop then demands one TURBINE line
  // for each entry.
  m_fixedTurbines.assign(static_cast<size_t>(fixed), 0);
  for (auto& t : m_fixedTurbines)
    if (!RL(s, "TURBINE", t, qvfile::FieldKind::code)) return false;
  if (!s.InputTag("[GRADIENT]") || !RL(s, "APPLY", GradientApply, qvfile::FieldKind::code) ||
      !RF(s, "MAXIMUM", GradientMaximum, qvfile::FieldKind::factor) || !RF(s, "MARGIN", GradientMargin, qvfile::FieldKind::metres))
    return false;
  // The order of the two calls is that of the file, since the stream is read straight through.
  if (!ReadRel3Boundaries(s) || !ReadRel3Noise(s)) return false;
  // Left to the end, so a read that fails earlier does not build the rose lists. It also sets
  // m_nRosesInUse and m_nMultiAnemometer, which the release 4 reader works out from its [ROSES]
  // section.
  SetSingleRose();
  return true;
}
