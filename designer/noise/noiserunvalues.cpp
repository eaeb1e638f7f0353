/*
 * Moves a noise run's settings between the run document and the page values, and applies the rules
 * that keep those values consistent. ReadFrom fills the pages, the wind, turbine file, model and
 * attenuation methods adjust or check them, and WriteTo copies them back. The wind choice rests on
 * shared state: FindCommonSpeeds fills the speed list and the reference height, FillSpeedList
 * picks an index and a speed from that list, and SelectInTurbines and WriteTo use the pick.
 * Refusals and warnings appear as message boxes.
 */
#include "designer/noise/noiserunvalues.h"

#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/isoattenuation.h"
#include "foundation/files/pathutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
constexpr const char* kNoCommonSpeeds =
    "No common reference wind speeds have been found in the turbines in the layout.\n\n"
    "Please specify the wind speed to be used, which will be interpolated as necessary.";

// The two decimals matter beyond display, because FillSpeedList finds its entries by comparing the
// start of these texts.
std::string FormatTwo(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}
bool StartsWith(const std::string& s, const std::string& p) {
  // A text shorter than the prefix compares as unequal, so no length test is needed first.
  return s.compare(0, p.size(), p) == 0;
}
}  // namespace

// --- wind ---

bool CNoiseWindValues::FindCommonSpeeds(const CWTurbList* list) {
  m_fRefHeight = 10.0f;
  m_commonSpeeds.clear();
  if (!list || list->GetTypeCount() < 1 || !list->GetTypeData(1)) return false;
  const CWTurbData* first = list->GetTypeData(1);
  // The stored count is clamped before it forms an iterator: a count of 12 takes eight speeds, a
  // negative one takes none.
  std::vector<float> candidates(
      first->m_noiseSpeed.begin(),
      first->m_noiseSpeed.begin() + std::clamp(first->m_nNoiseSpeeds, 0, kMaxSpeeds));
  m_fRefHeight = first->m_fNoiseRefHeight;
  if (candidates.empty()) {
    plat::MessageBox("No reference wind speeds have been found in the turbine file\n\n" +
                     list->GetTypeFile(1));
    m_fRefHeight = 10.0f;
    return false;
  }
  // Each further type narrows the candidates to the speeds it also tabulates: 6, 8, 10 against a
  // type with 8, 10, 12 leaves 8, 10. A type without data is passed over and removes nothing.
  for (int t = 2; t <= list->GetTypeCount(); ++t) {
    const CWTurbData* d = list->GetTypeData(t);
    if (!d) continue;
    // Speeds can only be matched when they refer to the same height, so a single differing type
    // ends the search and discards the candidates.
    if (std::fabs(d->m_fNoiseRefHeight - first->m_fNoiseRefHeight) > 0.01f) {
      char buf[512];
      std::snprintf(buf, sizeof buf, "%s %.2f\n%s %.2f.\n\n",
                    "At least one turbine has a different reference height of",
                    static_cast<double>(d->m_fNoiseRefHeight),
                    "to the first turbine, which has a reference height of",
                    static_cast<double>(first->m_fNoiseRefHeight));
      plat::MessageBox(std::string(buf) +
                       "Please specify the wind speed and height, which will be interpolated "
                       "as necessary.");
      m_fRefHeight = 10.0f;
      m_commonSpeeds.clear();
      return false;
    }
    std::vector<float> kept;
    for (float c : candidates) {
      bool found = false;
      for (int32_t i = 0; i < std::min(d->m_nNoiseSpeeds, kMaxSpeeds) && !found; ++i)
        found = std::fabs(d->m_noiseSpeed[static_cast<size_t>(i)] - c) <= 0.01f;
      if (found) kept.push_back(c);
    }
    candidates.swap(kept);
  }
  if (candidates.empty()) {
    plat::MessageBox(kNoCommonSpeeds);
    return false;
  }
  m_commonSpeeds = candidates;
  return true;
}

std::vector<std::string> CNoiseWindValues::SpeedTexts() const {
  std::vector<std::string> out;
  for (float s : m_commonSpeeds) out.push_back(FormatTwo(s));
  return out;
}

std::string CNoiseWindValues::SpeedLabel() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "m/s  at %.2fm height", static_cast<double>(m_fRefHeight));
  return buf;
}

void CNoiseWindValues::FillSpeedList(const CWTurbList* list, bool reset, bool rememberedToo) {
  if (!FindCommonSpeeds(list)) m_nWindMode = 1;
  if (reset) m_nSelIndex = -1;
  const std::vector<std::string> texts = SpeedTexts();
  if (texts.empty()) {
    m_nSelIndex = -1;
  } else if (m_nSelIndex < 0 || m_nSelIndex >= static_cast<int32_t>(texts.size())) {
    m_nSelIndex = -1;
    auto findPrefix = [&](const std::string& p) {
      for (size_t i = 0; i < texts.size(); ++i)
        if (StartsWith(texts[i], p)) return static_cast<int32_t>(i);
      return -1;
    };
    // The search compares texts: a remembered speed of 8 becomes "8.0", which is the start of
    // "8.00" but not of "18.00". With entries 6.00, 8.00 and 10.00 it gives index 1.
    if (rememberedToo && m_fRefSpeed > 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(m_fRefSpeed));
      m_nSelIndex = findPrefix(buf);
    }
    if (m_nSelIndex < 0) m_nSelIndex = findPrefix("8.0");
    if (m_nSelIndex < 0) m_nSelIndex = 0;
  }
  // Without a selection the speed becomes 0, which a later call does not take for a remembered
  // speed because it asks for a value above 0.
  m_fRefSpeed = m_nSelIndex >= 0 ? m_commonSpeeds[static_cast<size_t>(m_nSelIndex)] : 0.0f;
  if (m_nWindMode == 0) UseReferenceSpeed();
}

void CNoiseWindValues::SelectInTurbines(CWTurbList* list) const {
  if (!list) return;
  for (int t = 1; t <= list->GetTypeCount(); ++t) {
    CWTurbData* d = list->GetTypeData(t);
    if (!d) continue;
    // The index only tells whether there is a choice; the speed itself is what goes to the
    // turbines. Both must therefore come from the same FillSpeedList call.
    if (m_nSelIndex >= 0)
      d->SelectNoiseWindSpeed(m_fRefSpeed);
    else
      d->m_nNoiseSpeedIndex = 0;
  }
}

bool CNoiseWindValues::UseReferenceSpeed() {
  // An empty list is refused only once m_bNotShown is cleared. Until then reference mode is
  // accepted, since the list may not have been filled yet.
  if (!m_bNotShown && m_commonSpeeds.empty()) {
    plat::MessageBox(kNoCommonSpeeds);
    m_nWindMode = 1;
    return false;
  }
  m_nWindMode = 0;
  return true;
}

// --- calculation page ---

bool CNoiseCalcValues::CheckTurbineFile(const std::string& path) {
  // The tests build on each other: the file must exist before it is read, and be read before its
  // speeds are counted. The octave member changes only after all of them pass, so a refused file
  // leaves its earlier value.
  if (path.empty() || !plat::PathExists(path)) {
    plat::MessageBox("Could not find turbine file\n\n" + path);
    return false;
  }
  CWTurbData data;
  if (!data.OnOpenDocument(path)) {
    plat::MessageBox("Error reading turbine file\n\n" + path);
    return false;
  }
  if (data.m_nNoiseSpeeds < 1) {
    plat::MessageBox("Noise data is not specified in the turbine file\n\n" + path +
                     "\n\nSelect another file.");
    return false;
  }
  m_nNoOctaveType = data.m_nOctaves < 1 ? 1 : 0;
  return true;
}

// --- model page ---

int32_t CNoiseModelValues::Check() const {
  // A value is tested only while its option is on, so a leftover number behind a cleared option
  // does not keep the user on the page. A warning does not end the checks: a base level of 5 warns
  // and goes on, and a distance limit of 0 can still refuse with 4138.
  if (m_bBaseLevel) {
    if (m_fBaseLevel <= 0) {
      plat::MessageBox("Base noise must be greater than zero");
      return 4137;
    }
    if (m_fBaseLevel <= 10) plat::MessageBox("Warning - the base noise level is unusually low.");
  }
  if (m_bDistanceLimit) {
    if (m_nDistanceLimit < 1) {
      plat::MessageBox("The distance limit must be greater than zero");
      return 4138;
    }
    if (m_nDistanceLimit <= 1000)
      plat::MessageBox("Warning - the distance limit is unusually low.");
  }
  return 0;
}

// --- attenuation page ---

void CNoiseAttenValues::SetDefaults() {
  // The constructor runs this too, so a new object starts with the hand-set coefficients instead
  // of the zeros of its member initialiser.
  m_nGround = 0;
  m_nSource = 0;
  m_fSourceFactor = m_fMiddleFactor = m_fReceiverFactor = 0;
  m_fReceiverHeight = 2.0f;
  m_nHumidity = 7;
  m_nTemperature = 6;
  m_bKeepDefault = 0;
  m_bUseReceiverData = 0;
  m_nBands = kBands;
  std::copy(CQVNoiseData::kHandSetDefaults.begin(), CQVNoiseData::kHandSetDefaults.end(),
            m_fCoeff.begin());
}

void CNoiseAttenValues::ApplySource() {
  if (m_nSource == 0) {
    std::copy(CQVNoiseData::kHandSetDefaults.begin(), CQVNoiseData::kHandSetDefaults.end(),
              m_fCoeff.begin());
  } else if (m_nSource == 2) {
    ISOAttenuation table;
    // The look-up fills a temporary array, so a failed one cannot leave m_fCoeff partly
    // overwritten.
    std::array<float, kBands> c{};
    if (table.GetCoefficients(m_nTemperature, m_nHumidity, c.data()))
      m_fCoeff = c;
    else
      plat::MessageBox("CNoiseAttenPage : Error setting attenuation coefficients");
  }
}

void CNoiseAttenValues::Activate(const CNoiseModelValues& model) {
  // The forbidden combinations are removed before ApplySource, because the coefficients follow
  // from the source. A Danish model with source 2 and ground model 1 ends with source 0, no ground
  // model and the default coefficients, while manual source 1 stays. Under ISO 9613, broadband
  // spreading drops ground model 1 only.
  if (model.m_nModel == 0) {
    m_nGround = 0;
    if (m_nSource == 2) m_nSource = 0;
  }
  if (model.m_nSpreading == 0 && m_nGround == 1) m_nGround = 0;
  ApplySource();
}

void CNoiseAttenValues::Reset(const CNoiseModelValues& model) {
  // Narrower than SetDefaults: the ground model, its factors and the receiver height stay as they
  // are, and the source follows the noise model. The humidity and temperature indexes are reset
  // only where the table uses them.
  if (model.m_nModel == 1) {
    m_nSource = 2;
    m_nHumidity = 7;
    m_nTemperature = 6;
  } else {
    m_nSource = 0;
  }
  ApplySource();
}

std::string CNoiseAttenValues::FormatProfile() const {
  std::string out;
  for (int32_t i = 0; i < kBands; ++i) {
    char buf[64];
    // The first field has nine characters and each later one a blank plus nine, so field i starts
    // at character 10 * i, where ReadProfile looks for it. Eight fields make 79 characters. This
    // holds while each number fits its width, up to 999.99999; a wider one would shift the fields
    // after it.
    std::snprintf(buf, sizeof buf, i ? " %9.5f" : "%9.5f", static_cast<double>(m_fCoeff[i]));
    out += buf;
  }
  return out;
}

int32_t CNoiseAttenValues::ReadProfile(const std::string& value) {
  int32_t read = 0;
  for (int32_t i = 0; i < kBands; ++i) {
    const size_t at = static_cast<size_t>(i) * 10;
    // A value of 25 characters yields fields at 0, 10 and 20, the last from five characters;
    // position 30 lies past the end, so the result is 3 and five coefficients stay unchanged.
    if (at >= value.size()) break;
    // The field runs to the next one (or the end); an unreadable field reads as 0, as the
    // designer's profile reader always has.
    const std::string field = value.substr(at, 10);
    m_fCoeff[static_cast<size_t>(i)] = static_cast<float>(std::atof(field.c_str()));
    ++read;
  }
  return read;
}

// --- the run document ---

void CNoiseRunValues::ReadFrom(const CQVNoiseData& d, const std::string& firstTurbineFile) {
  m_calc.m_nTurbineSource = d.UseSpecifiedTurb;
  if (m_calc.m_nTurbineSource == 0 && firstTurbineFile.empty()) m_calc.m_nTurbineSource = 1;
  m_calc.m_strFirstTurbineFile = firstTurbineFile;
  m_calc.m_strTurbineFile = d.TurbineName;
  m_calc.m_bCalcGrid = d.CalculateGrid;
  m_calc.m_bCalcHouses = d.CalculateHouse;

  m_model.m_nModel = d.NoiseModel;
  m_model.m_nSpreading = d.SpreadingModel;
  m_model.m_bLineOfSight = d.LineOfSight;
  m_model.m_bTerrainHeight = d.UseTerrainHeight;
  m_model.m_bTerrainBarrier = d.UseTerrainBarrier;
  m_model.m_fBroadband = d.AttenuationBroad;
  m_model.m_bBaseLevel = d.UseBaseLevel;
  m_model.m_fBaseLevel = d.BaseLevelNoise;
  m_model.m_bDistanceLimit = d.UseDistanceLimit;
  m_model.m_nDistanceLimit = d.DistanceLimit;

  m_atten.m_nSource = d.AttenuationModel;
  m_atten.m_nHumidity = d.Humidity;
  m_atten.m_nTemperature = d.Temperature;
  std::copy(d.OctAttenuation.begin(), d.OctAttenuation.end(), m_atten.m_fCoeff.begin());
  m_atten.m_nGround = d.GroundModel;
  m_atten.m_fSourceFactor = d.PorositySource;
  m_atten.m_fMiddleFactor = d.PorosityMiddle;
  m_atten.m_fReceiverFactor = d.PorosityReceiver;
  m_atten.m_fReceiverHeight = d.HeightReceiver;
  m_atten.m_bUseReceiverData = d.UseReceiverData;

  CNoiseWindValues& w = m_calc.m_wind;
  // The document holds yes/no flags where the page holds choice indexes, and the senses are
  // opposite: UseRefConditions 1 is mode 0, and UseExponent 1 is profile 0. WriteTo turns both
  // back, so the two methods must change together.
  w.m_nWindMode = d.UseRefConditions == 0 ? 1 : 0;
  w.m_fHeight = d.Height;
  w.m_fWindSpeed = d.WindSpeed;
  w.m_nProfile = d.UseExponent == 0 ? 1 : 0;
  w.m_fExponent = d.Exponent;
  w.m_fZ0 = d.Z0;
  // The document has one height and one speed for both modes. In reference mode they also become
  // the reference values, so that FillSpeedList can find the saved speed again when asked to use
  // the remembered one.
  if (d.UseRefConditions) {
    w.m_fRefHeight = d.Height;
    w.m_fRefSpeed = d.WindSpeed;
  }
}

void CNoiseRunValues::WriteTo(CQVNoiseData& d, const std::string& projectFolder) {
  // The page's own copy changes too, so code that opens the file after this call may have to
  // resolve the path against the project folder.
  if (!m_calc.m_strTurbineFile.empty())
    m_calc.m_strTurbineFile = MakeRelativePath(projectFolder, m_calc.m_strTurbineFile);
  d.CalculateGrid = m_calc.m_bCalcGrid;
  d.CalculateHouse = m_calc.m_bCalcHouses;
  d.UseSpecifiedTurb = m_calc.m_nTurbineSource;
  d.TurbineName = m_calc.m_strTurbineFile;

  d.NoiseModel = m_model.m_nModel;
  d.SpreadingModel = m_model.m_nSpreading;
  d.LineOfSight = m_model.m_bLineOfSight;
  d.UseTerrainHeight = m_model.m_bTerrainHeight;
  d.UseTerrainBarrier = m_model.m_bTerrainBarrier;
  d.AttenuationBroad = m_model.m_fBroadband;
  d.UseBaseLevel = m_model.m_bBaseLevel;
  d.BaseLevelNoise = m_model.m_fBaseLevel;
  d.UseDistanceLimit = m_model.m_bDistanceLimit;
  d.DistanceLimit = m_model.m_nDistanceLimit;

  d.AttenuationModel = m_atten.m_nSource;
  d.Humidity = m_atten.m_nHumidity;
  d.Temperature = m_atten.m_nTemperature;
  d.NoOfOctaves = CQVNoiseData::kOctaves;
  std::copy(m_atten.m_fCoeff.begin(), m_atten.m_fCoeff.end(), d.OctAttenuation.begin());
  d.GroundModel = m_atten.m_nGround;
  d.PorositySource = m_atten.m_fSourceFactor;
  d.PorosityMiddle = m_atten.m_fMiddleFactor;
  d.PorosityReceiver = m_atten.m_fReceiverFactor;
  d.HeightReceiver = m_atten.m_fReceiverHeight;
  d.UseReceiverData = m_atten.m_bUseReceiverData;

  const CNoiseWindValues& w = m_calc.m_wind;
  // In reference mode the exponent, roughness length and profile flag are written as fixed values,
  // and the page's own do not reach the document. An exponent of 0.20 therefore reads back as
  // 0.16, with the roughness length profile selected.
  if (w.m_nWindMode == 0) {
    d.UseRefConditions = 1;
    d.Height = w.m_fRefHeight;
    d.WindSpeed = w.m_fRefSpeed;
    d.Exponent = 0.16f;
    d.Z0 = 0.05f;
    d.UseExponent = 0;
  } else {
    d.UseRefConditions = 0;
    d.Height = w.m_fHeight;
    d.WindSpeed = w.m_fWindSpeed;
    d.Exponent = w.m_fExponent;
    d.Z0 = w.m_fZ0;
    d.UseExponent = w.m_nProfile == 0 ? 1 : 0;
  }
}

std::string NoiseRunName(const std::string& runPath) {
  // The name part after the last separator of either kind.
  const size_t slash = runPath.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? runPath : runPath.substr(slash + 1);
  // Four characters are cut whatever they are: "runs/site.abc" gives "site", but "a.html" gives
  // "a.". The length test also keeps the subtraction from wrapping around.
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}
