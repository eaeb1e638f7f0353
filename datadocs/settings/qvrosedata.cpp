/*
 * Holds a wind rose, or a series of wind steps, and turns it into text, height factors, hours per
 * speed bin and overall Weibull values. The data comes from a text stream or from parameters, and
 * both ways go through AllocSectors, which sizes the per-sector arrays that the other methods
 * index. A step series uses the same arrays with one entry per step and keeps its speeds in the
 * bin speeds. DistributionType decides where speeds come from: 1 the mean speed, 2 the Weibull
 * scale and shape, 3 the frequency table. Turbulence and frequency are fractions in memory but
 * percentages in the text; the table holds hours.
 */
#include "datadocs/settings/qvrosedata.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/weibull.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>

using qvdd::Fmt;
using qvdd::RL;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A value in its field of eight characters. A value too wide for the field keeps a blank
// before it, so that the values of a line stay apart for every reader.
std::string Field(const char* format, double v) {
  // The width in the format is a minimum, so 12345.678 under "%8.3f" comes out nine characters
  // long and gets the extra blank.
  std::string f = Fmt(format, v);
  return f.size() > 8 ? " " + f : f;
}


}  // namespace

CQVRoseData::CQVRoseData(CQVProject* project)
    : CQVData("wind rose data", "[WINDROSE]", 4, 2, project) {
  // Set before ResetData, which leaves the hours alone. 8766 is 365.25 days of 24 hours.
  HoursInYear = 8766;
  ResetData();
}

CQVRoseData::~CQVRoseData() = default;

// Switches flag, description and tag together. The readers and writers branch on the flag, so it
// has to agree with the tag.
void CQVRoseData::SetStepKind(bool step) {
  m_nStep = step ? 1 : 0;
  m_strDescription = step ? "wind step data" : "wind rose data";
  m_strTag = step ? "[WINDSTEP]" : "[WINDROSE]";
}

// Saves what must survive, lets the base class reset, then puts it back. The step flag is cleared
// here, so a caller that wants a step series calls SetStepKind afterwards.
void CQVRoseData::ResetData() {
  // The rose layout (the header's Format), the hours and the user strings stay.
  const CDataHeader header = m_header;
  const auto user = m_userStrings;
  CQVData::ResetData();
  m_header = header;
  m_userStrings = user;
  m_nStep = 0;
  BinPosition = 1;
  NoOfSectors = 0;
  NoOfWindSpeeds = 0;
  ProfileType = 1;
  DistributionType = 1;
  ReferenceHeight = 40.0f;
  CensorSpeed = 4.0f;
  for (auto* v : {&m_sectorStart, &m_sectorEnd, &m_turbulence, &m_exponent, &m_z0, &m_frequency,
                  &m_meanSpeed, &m_weibullScale, &m_weibullShape, &m_table, &m_binSpeed})
    v->clear();
}

// Sizes the arrays that have one value per sector and zeroes them, so earlier sector values are
// lost. The bin speeds and the table are not touched; callers size those themselves.
void CQVRoseData::AllocSectors(int32_t n) {
  const size_t k = static_cast<size_t>(std::max(n, 0));
  for (auto* v : {&m_sectorStart, &m_sectorEnd, &m_turbulence, &m_exponent, &m_z0, &m_frequency,
                  &m_meanSpeed, &m_weibullScale, &m_weibullShape})
    v->assign(k, 0.0f);
  NoOfSectors = n;
}

float CQVRoseData::GetProfileValue(int32_t s) const {
  return ProfileType == 2 ? m_z0[static_cast<size_t>(s)] : m_exponent[static_cast<size_t>(s)];
}

// Gives the ratio of the wind speed at height z to the speed at the reference height, for one
// sector. Profile type 2 is the logarithmic law with a roughness, type 3 the power law with an
// exponent; other types mean no change with height. The sector index is not checked here.
float CQVRoseData::GetProfileFactor(float z, int32_t sector) const {
  const float zr = ReferenceHeight;
  const size_t i = static_cast<size_t>(sector);
  if (ProfileType == 2) {
    if (zr <= 0) return 1.0f;
    const float z0 = m_z0[i];
    // At or below the roughness height the logarithmic law gives no positive speed, so the factor
    // stops at 0.
    if (z <= z0) return 0.0f;
    const float lz = static_cast<float>(std::log10(z)), lz0 = static_cast<float>(std::log10(z0)),
                lzr = static_cast<float>(std::log10(zr));
    // The base of the logarithm cancels out. With z0 = 0.1, a reference height of 10 and z = 100
    // this is (2 + 1) / (1 + 1) = 1.5.
    return static_cast<float>((static_cast<double>(lz) - lz0) / (static_cast<double>(lzr) - lz0));
  }
  if (ProfileType == 3) {
    if (zr <= 0) return 1.0f;
    // Four times the reference height with an exponent of 0.5 gives a factor of 2.
    return static_cast<float>(std::pow(static_cast<double>(z) / zr, m_exponent[i]));
  }
  return 1.0f;
}

// Averages the cube of the speed, not the speed, because wind power grows with the cube. A table
// is summed bin by bin, weighted by its hours; the other distributions have a closed form.
float CQVRoseData::GetMeanCubedSpeed(int32_t sector) const {
  const size_t i = static_cast<size_t>(sector);
  if (DistributionType == 3) {
    const int32_t n = NoOfWindSpeeds;
    // The table is stored sector after sector with n values each, so this sector needs (i + 1) * n
    // values to be present. Otherwise the result is 0.
    if (n < 1 || m_binSpeed.size() < static_cast<size_t>(n) ||
        m_table.size() < (i + 1) * static_cast<size_t>(n))
      return 0.0f;
    const float* v = m_binSpeed.data();
    double cubes = 0, total = 0;
    for (int32_t j = 0; j < n; ++j) {
      // The cube is taken at the bin's centre, which depends on BinPosition: 1 gives centres, 2
      // bin starts, 3 bin ends. The last bin given by its start borrows the width of the one
      // before: starts 10 and 12 put its centre at 1.5 * 12 - 0.5 * 10 = 13.
      float u = v[j];
      // One bin has no neighbour to take its edges from: it keeps its own speed.
      if (BinPosition == 2 && n > 1)
        u = j + 1 < n ? (v[j] + v[j + 1]) / 2 : 1.5f * v[j] - 0.5f * v[j - 1];
      else if (BinPosition == 3)
        u = j > 0 ? (v[j - 1] + v[j]) / 2 : v[0] / 2;
      const float f = TableValue(sector, j);
      cubes += u * u * u * f;
      total += f;
    }
    return total > 0 ? static_cast<float>(cubes / total) : 0.0f;
  }
  // Type 1 is a Weibull distribution with shape 2, whose mean is A * Gamma(1.5). A mean of 8
  // therefore gives a scale of about 9.03.
  double A = 0, k = 2;
  if (DistributionType == 1) {
    A = m_meanSpeed[i] / GammaFunction(1.5);
  } else {
    A = m_weibullScale[i];
    k = m_weibullShape[i];
  }
  // The third moment of a Weibull distribution is A cubed times Gamma(1 + 3 / k). For shape 2 that
  // is about 1.91 times the cube of the mean.
  return static_cast<float>(GammaFunction(1.0 + 3.0 / k) * A * A * A);
}

// ---- writing ----

bool CQVRoseData::TextOutputRel5(CDataStream& s) {
  // Format 5 shares its writers with format 3. Layout 101 goes to the step writer even if the step
  // flag is not set.
  if (m_nStep || GetRoseLayout() == 101) return TextOutputStep(s);
  return TextOutputRel3(s);
}

// Layout 1 writes one line per sector with eight columns. The other layouts write one line per
// quantity with a column per sector, and layout 3 adds the frequency table. TextInputRel3 reads
// the keys in this same order, so the two must change together.
bool CQVRoseData::TextOutputRel3(CDataStream& s) {
  if (m_nStep || GetRoseLayout() == 101) return TextOutputStep(s);
  const int32_t layout = GetRoseLayout();
  s.OutputFirstLine("[WINDROSE]", 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputKey("ReferenceHeight", Fmt("%.2f", ReferenceHeight));
  s.OutputInt("DistributionType", "%ld", DistributionType);
  s.OutputInt("ProfileType", "%ld", ProfileType);
  s.OutputInt("HoursInYear", "%ld", HoursInYear);
  s.OutputTag("[SECTORDATA]");
  s.OutputInt("NoOfSectors", "%ld", NoOfSectors);
  const size_t n = static_cast<size_t>(NoOfSectors);
  if (layout == 1) {
    // Roughness lengths can be far smaller than exponents, so they get one more decimal.
    const char* profileFormat = ProfileType == 2 ? "%8.5f" : "%8.4f";
    for (size_t i = 0; i < n; ++i)
      s.OutputKey("Sector", Field("%8.3f", m_sectorStart[i]) + Field("%8.3f", m_sectorEnd[i]) +
                                Field("%8.3f", m_turbulence[i] * 100.0) +
                                Field(profileFormat, GetProfileValue(static_cast<int32_t>(i))) +
                                Field("%8.3f", m_frequency[i] * 100.0) +
                                Field("%8.3f", m_meanSpeed[i]) + Field("%8.3f", m_weibullScale[i]) +
                                Field("%8.3f", m_weibullShape[i]));
    return true;
  }
  auto line = [&](const char* key, const std::vector<float>& v, const char* format, double k) {
    // The blank first field keeps the sector columns in line with the WindSpeed lines, where that
    // place holds the bin speed.
    std::string text(8, ' ');
    for (size_t i = 0; i < n; ++i) text += Field(format, v[i] * k);
    s.OutputKey(key, text);
  };
  line("SectorStart", m_sectorStart, "%8.3f", 1);
  line("SectorEnd", m_sectorEnd, "%8.3f", 1);
  line("Turbulence", m_turbulence, "%8.3f", 100);
  if (ProfileType == 2) {
    line("Z0", m_z0, "%8.5f", 1);
  } else {
    // GetProfileFactor uses no exponent under profile type 1, so zeros are written. The fill
    // changes the stored exponents too, not just the text.
    if (ProfileType == 1) std::fill(m_exponent.begin(), m_exponent.end(), 0.0f);
    line("Exponent", m_exponent, "%8.4f", 1);
  }
  line("Frequency", m_frequency, "%8.3f", 100);
  line("MeanWindSpeed", m_meanSpeed, "%8.3f", 1);
  line("WeibullScale", m_weibullScale, "%8.3f", 1);
  line("WeibullShape", m_weibullShape, "%8.3f", 1);
  if (layout == 3) {
    s.OutputTag("[WINDSPEEDDATA]");
    s.OutputInt("NoOfWindSpeeds", "%ld", NoOfWindSpeeds);
    s.OutputInt("BinPosition", "%ld", BinPosition);
    s.OutputKey("CensorSpeed", Fmt("%.3f", CensorSpeed));
    // Each line is one speed bin across all sectors, while the table in memory is grouped by
    // sector.
    for (int32_t b = 0; b < NoOfWindSpeeds; ++b) {
      std::string text = Field("%8.4f", m_binSpeed[static_cast<size_t>(b)]);
      for (int32_t sec = 0; sec < NoOfSectors; ++sec) text += Field("%8.2f", TableValue(sec, b));
      s.OutputKey("WindSpeed", text);
    }
  }
  return true;
}

// Writes one line per step: direction, speed, turbulence in percent and the profile value.
// Directions come from the sector starts and NoOfSectors is the number of steps.
bool CQVRoseData::TextOutputStep(CDataStream& s) {
  s.OutputFirstLine("[WINDSTEP]", 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputColumns("Project=", m_strProjectName);
  s.OutputColumns("ReferenceHeight=", Fmt("%.2f", ReferenceHeight));
  s.OutputColumns("ProfileType=", Fmt("%ld", static_cast<long>(ProfileType)));
  s.OutputTag("[STEPDATA]");
  s.OutputColumns("NoOfSteps=", Fmt("%ld", static_cast<long>(NoOfSectors)));
  const char* profileFormat = ProfileType == 2 ? "%8.5f" : "%8.4f";
  for (size_t i = 0; i < static_cast<size_t>(NoOfSectors); ++i) {
    // A rose switched to layout 101 may have fewer bin speeds than sectors; the missing ones are
    // written as 0.
    const float speed = i < m_binSpeed.size() ? m_binSpeed[i] : 0.0f;
    s.OutputColumns("Step=", Field("%8.3f", m_sectorStart[i]) + Field("%8.3f", speed) +
                                 Field("%8.2f", m_turbulence[i] * 100.0) +
                                 Field(profileFormat, GetProfileValue(static_cast<int32_t>(i))));
  }
  return true;
}

// ---- reading ----

bool CQVRoseData::TextInput(CDataStream& s) {
  // The tag is looked at first because the kind decides which reader TextInputRel3 and
  // TextInputRel5 choose. Any tag other than "[WINDSTEP]" is taken as a rose.
  std::string tag;
  qvdd::PeekTag(s, tag);
  SetStepKind(tag == "[WINDSTEP]");
  return CQVData::TextInput(s);
}

bool CQVRoseData::TextInputRel5(CDataStream& s) {
  return m_nStep ? TextInputStep(s) : TextInputRel3(s);
}

bool CQVRoseData::TextInputRel3(CDataStream& s) {
  if (m_nStep) return TextInputStep(s);
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  // The layout lives in the header, so it can be asked for only after the header has been read.
  const int32_t layout = GetRoseLayout();
  int32_t n = 0;
  // The conditions run in file order and stop at the first failure. The height test is written as
  // a negation so that a NaN is refused as well as zero and negative values. Layout 3 carries a
  // table and is accepted only with distribution type 3.
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName) ||
      !s.ReadFloat("ReferenceHeight", ReferenceHeight, qvfile::FieldKind::metres) || !(ReferenceHeight > 0) ||
      !RL(s, "DistributionType", DistributionType, qvfile::FieldKind::code) || (layout == 3 && DistributionType != 3) ||
      !RL(s, "ProfileType", ProfileType, qvfile::FieldKind::code) || !RL(s, "HoursInYear", HoursInYear, qvfile::FieldKind::time) ||
      !s.InputTag("[SECTORDATA]") || !qvdd::ReadCount(s, "NoOfSectors", kMaxSectors, n))
    return false;
  AllocSectors(n);
  const size_t k = static_cast<size_t>(n);
  if (layout == 1) {
    // Under other profile types the rows give no roughness. A small positive value keeps the
    // logarithm in GetProfileFactor finite if the roughness is used later.
    std::fill(m_z0.begin(), m_z0.end(), 0.0001f);
    for (size_t i = 0; i < k; ++i) {
      float f[8];
      // The eight columns are of different kinds, so the line is read as plain factors first.
      // Angles, percentages and speeds are then passed on under their own kinds, still in the
      // units of the file, and a refusal ends the read.
      if (qvdd::ReadFloats(s, "Sector", f, 8, qvfile::FieldKind::factor) < 0 ||
          !s.TakeNumbers(qvfile::FieldKind::degrees, {f[0], f[1]}) ||
          !s.TakeNumbers(qvfile::FieldKind::percent, {f[2], f[4]}) ||
          !s.TakeNumbers(qvfile::FieldKind::windSpeed, {f[5], f[6]}))
        return false;
      m_sectorStart[i] = f[0];
      m_sectorEnd[i] = f[1];
      m_turbulence[i] = f[2] / 100;
      if (ProfileType == 2)
        m_z0[i] = f[3];
      else if (ProfileType == 1 || ProfileType == 3)
        m_exponent[i] = f[3];
      m_frequency[i] = f[4] / 100;
      m_meanSpeed[i] = f[5];
      m_weibullScale[i] = f[6];
      m_weibullShape[i] = f[7];
    }
    return true;
  }
  // Reads one value per sector from a single line. The kind applies to the numbers as written, and
  // the division to fractions follows.
  auto line = [&](const char* key, std::vector<float>& out, float divide,
                  const qvfile::FieldKind& kind) {
    if (qvdd::ReadFloats(s, key, out.data(), n, kind) < 0) return false;
    if (divide != 1)
      for (auto& x : out) x /= divide;
    return true;
  };
  if (!line("SectorStart", m_sectorStart, 1, qvfile::FieldKind::degrees) ||
      !line("SectorEnd", m_sectorEnd, 1, qvfile::FieldKind::degrees) ||
      !line("Turbulence", m_turbulence, 100, qvfile::FieldKind::percent) ||
      !(ProfileType == 2 ? line("Z0", m_z0, 1, qvfile::FieldKind::roughness)
                         : line("Exponent", m_exponent, 1, qvfile::FieldKind::factor)) ||
      !line("Frequency", m_frequency, 100, qvfile::FieldKind::percent) ||
      !line("MeanWindSpeed", m_meanSpeed, 1, qvfile::FieldKind::windSpeed) ||
      !line("WeibullScale", m_weibullScale, 1, qvfile::FieldKind::windSpeed) ||
      !line("WeibullShape", m_weibullShape, 1, qvfile::FieldKind::factor))
    return false;
  if (layout != 3) return true;
  int32_t bins = 0;
  if (!s.InputTag("[WINDSPEEDDATA]") || !qvdd::ReadCount(s, "NoOfWindSpeeds", kMaxWindSpeeds, bins) ||
      !RL(s, "BinPosition", BinPosition, qvfile::FieldKind::code))
    return false;
  if (bins == 1 && BinPosition == 2) {
    // A bin given by its start needs the next bin for its end.
    plat::MessageBox("A frequency table whose speeds are bin starts needs at least two bins.", {},
                     plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  // The key is optional; a file without it gets 4.
  CensorSpeed = 4.0f;
  if (s.IsNextKey("CensorSpeed")) s.ReadFloat("CensorSpeed", CensorSpeed, qvfile::FieldKind::windSpeed);
  NoOfWindSpeeds = bins;
  m_table.assign(k * static_cast<size_t>(bins), 0.0f);
  m_binSpeed.assign(static_cast<size_t>(bins), 0.0f);
  // One more than the sectors, because each line starts with the speed of its bin.
  std::vector<float> values(k + 1);
  for (int32_t b = 0; b < bins; ++b) {
    if (qvdd::ReadFloats(s, "WindSpeed", values.data(), n + 1, qvfile::FieldKind::factor) < 0 ||
        !s.TakeNumbers(qvfile::FieldKind::windSpeed, {values[0]}))
      return false;
    m_binSpeed[static_cast<size_t>(b)] = values[0];
    // Turns the file's rows of bins into rows of sectors. With 25 bins, sector 2 and bin 3 land at
    // 2 * 25 + 3 = 53.
    for (size_t sec = 0; sec < k; ++sec) m_table[sec * bins + b] = values[sec + 1];
  }
  return true;
}

// Reads what TextOutputStep writes. The text has no hours and no distribution type, so those
// members keep their values.
bool CQVRoseData::TextInputStep(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  int32_t n = 0;
  if (!s.InputTag("[GENERAL]") || !s.InputString("PROJECT", m_strProjectName) ||
      !s.ReadFloat("REFERENCEHEIGHT", ReferenceHeight, qvfile::FieldKind::metres) || !RL(s, "PROFILETYPE", ProfileType, qvfile::FieldKind::code) ||
      !s.InputTag("[STEPDATA]") || !qvdd::ReadCount(s, "NOOFSTEPS", kMaxSectors, n))
    return false;
  AllocSectors(n);
  m_binSpeed.assign(static_cast<size_t>(n), 0.0f);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    float f[4];
    if (qvdd::ReadFloats(s, "STEP", f, 4, qvfile::FieldKind::factor) < 0 ||
        !s.TakeNumbers(qvfile::FieldKind::degrees, {f[0]}) ||
        !s.TakeNumbers(qvfile::FieldKind::windSpeed, {f[1]}) ||
        !s.TakeNumbers(qvfile::FieldKind::percent, {f[2]}))
      return false;
    m_sectorStart[i] = f[0];
    m_binSpeed[i] = f[1];
    m_turbulence[i] = f[2] / 100;
    if (ProfileType == 2)
      m_z0[i] = f[3];
    else if (ProfileType == 1 || ProfileType == 3)
      m_exponent[i] = f[3];
  }
  return true;
}

// ---- distributions ----

double CQVRoseData::BinProbability(int32_t type, double lower, double upper, double mean,
                                   double A, double k) const {
  // The probability of a speed between two limits is the difference of two exponentials. With a
  // mean of 8, the bin from 7.5 to 8.5 gives 0.501 - 0.412 = 0.089.
  if (type == 1) {
    const double H = (upper / mean) * (upper / mean);
    // Written as a negation so that infinity and NaN also end here: a mean of 0 gives probability
    // 0 and not NaN.
    if (!(H < 80)) return 0;
    return std::exp(-(kPi / 4) * (lower / mean) * (lower / mean)) - std::exp(-(kPi / 4) * H);
  }
  if (type == 2) {
    const double H = std::pow(upper / A, k);
    if (!(H < 80)) return 0;
    return std::exp(-std::pow(lower / A, k)) - std::exp(-H);
  }
  return 0;
}

// Gives the hours per year that the wind blows from sector s with a speed in the bin of width w
// centred on v. For 8766 hours, a frequency of 1/12 and a probability of 0.0894 that is about 65
// hours. An unknown sector gives 0.
float CQVRoseData::GetSpeedBinFrequency(float v, float w, int32_t s) const {
  if (s < 0 || s >= NoOfSectors) return 0;
  if (DistributionType == 3) return GetTableBinFrequency(v, w, s);
  const double upper = double(v) + double(w) / 2;
  // Speeds cannot be negative, so a bin reaching below 0 is cut off there.
  const double lower = std::max(double(v) - double(w) / 2, 0.0);
  const size_t i = static_cast<size_t>(s);
  const double p = BinProbability(DistributionType, lower, upper, m_meanSpeed[i],
                                  m_weibullScale[i], m_weibullShape[i]);
  return static_cast<float>(HoursInYear * double(m_frequency[i]) * p);
}

// Collects the hours of a requested bin from table bins that need not match it. Hours are taken as
// evenly spread within a table bin, so one from 4 to 6 with 100 hours gives 50 to a request from 5
// to 6.
float CQVRoseData::GetTableBinFrequency(float v, float w, int32_t s) const {
  const int32_t n = NoOfWindSpeeds;
  if (s < 0 || s >= NoOfSectors || n < 1 || (n == 1 && BinPosition == 2)) return 0;
  const double lower = double(v) - double(w) / 2, upper = double(v) + double(w) / 2;
  const float* sp = m_binSpeed.data();
  double sum = 0, prevEnd = 0;
  for (int32_t i = 0; i < n; ++i) {
    double e = 0, g = 0;
    const bool last = i == n - 1;
    switch (BinPosition) {
      case 1:
        // Centres give no edges, so each bin starts where the last one ended and ends halfway to
        // the next centre. The last bin is made symmetric about its centre: centres 0.5 and 1.5
        // give 0 to 1 and 1 to 2.
        e = prevEnd;
        g = last ? 2.0 * sp[i] - e : (double(sp[i]) + sp[i + 1]) / 2;
        break;
      case 2:
        e = sp[i];
        // The last bin has no following start and takes the width of the bin before it. This is
        // why a single bin was turned away above.
        g = last ? 2.0 * sp[i] - sp[i - 1] : sp[i + 1];
        break;
      case 3:
        e = i == 0 ? 0.0 : sp[i - 1];
        g = sp[i];
        break;
      default:
        return 0;
    }
    prevEnd = g;
    // Bins of no width are passed over, which also avoids a division by zero. The loop may stop at
    // the first bin starting at or beyond the upper limit because the speeds are expected in
    // rising order.
    if (g != e && upper > e && g > lower)
      sum += (std::min(upper, g) - std::max(lower, e)) / (g - e) * TableValue(s, i);
    else if (e >= upper)
      break;
  }
  return static_cast<float>(sum);
}

// Works out the overall mean, scale and shape by adding the hours of the sectors in 50 bins of
// width 1 and fitting a Weibull curve to the sums. With a table it also rewrites the mean,
// frequency and Weibull values of each sector.
void CQVRoseData::CalcSpeedDistribution() {
  if (DistributionType == 3) {
    PrepareFrequencyTable();
    return;
  }
  float centre[50], f[50];
  double sum = 0, moment = 0;
  for (int i = 0; i < 50; ++i) {
    centre[i] = i + 0.5f;
    double h = 0;
    for (int32_t s = 0; s < NoOfSectors; ++s) h += GetSpeedBinFrequency(centre[i], 1.0f, s);
    f[i] = static_cast<float>(h);
    sum += h;
    moment += h * centre[i];
  }
  if (sum > 0) {
    float k = 0, A = 0;
    FitWeibull(1, 50, CensorSpeed, centre, f, &k, &A);
    // Type 1 has shape 2 by definition, and a fit without a usable shape falls back to the same.
    // The mean then comes from the hours themselves and the scale follows from the mean.
    if (DistributionType == 1 || k <= 0) {
      m_fOverallShape = 2;
      m_fOverallMean = static_cast<float>(moment / HoursInYear);
      m_fOverallScale = static_cast<float>(m_fOverallMean / GammaFunction(1.5));
    } else {
      m_fOverallShape = k;
      m_fOverallScale = A;
      m_fOverallMean = static_cast<float>(GammaFunction(1 + 1.0 / k) * A);
    }
  } else {
    m_fOverallMean = m_fOverallScale = 0;
    m_fOverallShape = 2;
  }
}

// Unlike CalcSpeedDistribution, this leaves the values of the sectors as they are when there is a
// table.
void CQVRoseData::CalcOverallDistribution() {
  if (DistributionType == 3)
    FromFrequencyTable(false);
  else
    CalcSpeedDistribution();
}

void CQVRoseData::PrepareFrequencyTable() { FromFrequencyTable(true); }

// Derives the overall values from the table, and with sectors set also those of each sector.
// Without usable bins nothing changes.
void CQVRoseData::FromFrequencyTable(bool sectors) {
  const int32_t n = NoOfWindSpeeds;
  if (n < 1 || (n == 1 && BinPosition == 2)) return;
  const float* sp = m_binSpeed.data();
  std::vector<float> a(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    double v = sp[i];
    if (BinPosition == 2)
      v = i == n - 1 ? 1.5 * sp[i] - 0.5 * sp[i - 1] : (double(sp[i]) + sp[i + 1]) / 2;
    else if (BinPosition == 3)
      v = i == 0 ? sp[0] / 2.0 : (double(sp[i - 1]) + sp[i]) / 2;
    a[static_cast<size_t>(i)] = static_cast<float>(std::max(v, 0.0));
  }
  std::vector<double> binHundredths(static_cast<size_t>(n), 0.0);
  for (int32_t s = 0; s < NoOfSectors; ++s) {
    double hours = 0, moment = 0;
    std::vector<float> row(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      // Hours are summed as whole hundredths, the two decimals TextOutputRel3 writes: 12.347
      // counts as 1235. The fit below gets the unrounded values.
      const double e = std::floor(double(TableValue(s, i)) * 100 + 0.5);
      hours += e;
      moment += a[static_cast<size_t>(i)] * e;
      binHundredths[static_cast<size_t>(i)] += e;
      row[static_cast<size_t>(i)] = TableValue(s, i);
    }
    // The bin totals are already added at this point, so the overall values come out the same with
    // or without the sector part.
    if (!sectors) continue;
    hours /= 100;
    moment /= 100;
    const size_t k = static_cast<size_t>(s);
    // The sector mean is over the sector's own hours, while its frequency is its share of the
    // year: 730.5 of 8766 hours is 1/12.
    m_meanSpeed[k] = hours > 0 ? static_cast<float>(moment / hours) : 0.0f;
    m_frequency[k] = static_cast<float>(hours / HoursInYear);
    float shape = 0, scale = 0;
    FitWeibull(BinPosition, n, CensorSpeed, sp, row.data(), &shape, &scale);
    if (shape <= 0) shape = 2;
    m_weibullShape[k] = shape;
    // The scale is taken from the table's mean and the fitted shape, not from the fit, so that
    // scale and shape together give back exactly that mean.
    m_weibullScale[k] = static_cast<float>(m_meanSpeed[k] / GammaFunction(1 + 1.0 / shape));
  }
  double sum = 0, moment = 0;
  std::vector<float> totals(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const double t = binHundredths[static_cast<size_t>(i)] / 100;
    totals[static_cast<size_t>(i)] = static_cast<float>(t);
    sum += t;
    moment += t * a[static_cast<size_t>(i)];
  }
  // Divided by the hours of the year and not by the table's sum, so hours missing from the table
  // count as speed 0.
  m_fOverallMean = sum > 0 ? static_cast<float>(moment / HoursInYear) : 0.0f;
  float shape = 0, scale = 0;
  FitWeibull(BinPosition, n, CensorSpeed, sp, totals.data(), &shape, &scale);
  if (shape <= 0) shape = 2;
  m_fOverallShape = shape;
  m_fOverallScale = static_cast<float>(m_fOverallMean / GammaFunction(1 + 1.0 / shape));
}

// ---- creation ----

bool CQVRoseData::CreateFromParameters(int32_t layout, int32_t type, int32_t hours, int32_t n,
                                       float turbulence, int32_t profileType, float profileValue,
                                       float mean, float A, float k, int32_t m) {
  // Checked before the reset, so a refused call leaves the present data untouched.
  if (n < 1 || n > kMaxSectors || m < 0 || m > kMaxWindSpeeds) return false;
  ResetData();
  SetStepKind(false);
  SetRoseLayout(layout);
  // A table layout is always type 3; the type passed in still shapes the table below.
  DistributionType = layout == 3 ? 3 : type;
  HoursInYear = hours;
  ProfileType = profileType;
  AllocSectors(n);
  NoOfWindSpeeds = 0;
  const float width = 360.0f / n;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    // The first sector is centred on 0 degrees. Twelve sectors are 30 wide, so it runs from -15 to
    // 15 and the next from 15 to 45.
    m_sectorStart[i] = -width / 2 + static_cast<float>(i) * width;
    m_sectorEnd[i] = m_sectorStart[i] + width;
    m_turbulence[i] = turbulence;
    if (profileType == 2)
      m_z0[i] = profileValue;
    else
      m_exponent[i] = profileValue;
    m_meanSpeed[i] = mean;
    m_weibullScale[i] = A;
    m_weibullShape[i] = k;
    m_frequency[i] = 1.0f / n;
  }
  if (layout == 3) {
    NoOfWindSpeeds = m;
    m_binSpeed.resize(static_cast<size_t>(m));
    m_table.assign(static_cast<size_t>(n) * static_cast<size_t>(m), 0.0f);
    for (int j = 0; j < m; ++j) {
      // The speeds are centres of bins of width 1, which matches the BinPosition of 1 left by
      // ResetData.
      m_binSpeed[static_cast<size_t>(j)] = j + 0.5f;
      // Every sector gets the same share, hours / n * p, so the probability is worked out once per
      // bin.
      const double p = BinProbability(type, j, j + 1.0, mean, A, k);
      for (int32_t s = 0; s < n; ++s)
        m_table[static_cast<size_t>(s) * static_cast<size_t>(m) + static_cast<size_t>(j)] =
            static_cast<float>(hours * (1.0 / n) * p);
    }
  }
  m_bEmpty = false;
  return true;
}

// Builds a series in which direction, speed, turbulence and profile value each run evenly from a
// first to a last value. A step count out of range returns false and changes nothing.
bool CQVRoseData::CreateStepFromParameters(float d0, int32_t steps, float d1, float v0, float v1,
                                           float t0, float t1, int32_t profileType, float p0,
                                           float p1) {
  if (steps < 1 || steps > kMaxSectors) return false;
  ResetData();
  // Has to follow ResetData, which clears the step flag.
  SetStepKind(true);
  SetRoseLayout(101);
  HoursInYear = 8760;
  NoOfWindSpeeds = 0;
  ProfileType = profileType;
  AllocSectors(steps);
  m_binSpeed.assign(static_cast<size_t>(steps), 0.0f);
  auto at = [steps](float first, float last, int32_t i) {
    // Both ends are included: 0 to 90 in four steps gives 0, 30, 60 and 90. A single step takes
    // the first value, since steps - 1 would be a division by zero.
    return steps == 1 ? first : first + i * (last - first) / (steps - 1);
  };
  for (int32_t i = 0; i < steps; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_sectorStart[k] = at(d0, d1, i);
    m_binSpeed[k] = at(v0, v1, i);
    m_turbulence[k] = at(t0, t1, i);
    if (profileType == 2)
      m_z0[k] = at(p0, p1, i);
    else
      m_exponent[k] = at(p0, p1, i);
  }
  m_bEmpty = false;
  return true;
}
