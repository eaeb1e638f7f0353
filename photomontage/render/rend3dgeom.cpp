// Reading the turbine geometry into the panel model and placing it for one turbine.
#include "photomontage/render/rend3d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>

#include "foundation/errors/errorlist.h"
#include "platform/paths.h"

namespace {

// RendNormCalc and RendNormAve compare this with a squared length, so there it refuses vectors
// shorter than about 3.5e-4. TowerRadiusAt compares it with a plain height difference.
constexpr float kTiny = 1.1920929e-7f;
constexpr float kRadPerDeg = 0.017453292519943295f;

// Case counts and leading blanks are not skipped. A line shorter than the text simply does not
// match, so an empty line matches no tag.
bool Begins(const std::string& line, const char* text) {
  return line.compare(0, std::strlen(text), text) == 0;
}

// Each channel is clamped before it is shifted, otherwise a value above 255 or below 0 would spill
// into its neighbours: (300, -5, 16) gives 0xFF0010.
int32_t Pack(int32_t r, int32_t g, int32_t b) {
  auto c = [](int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Reads back the bits that AsInt stored. The floats travel through the integer counts array this
// way, so such an element is meaningless as a number; memcpy keeps the reinterpretation within the
// language rules.
float AsFloat(int32_t v) {
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}
int32_t AsInt(float f) {
  int32_t v;
  std::memcpy(&v, &f, sizeof v);
  return v;
}

// A vector of length zero is left as it is rather than divided, so callers that need a unit vector
// must test the length first, as RendNormCalc and RendNormAve do.
void Normalise(float* v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0) {
    v[0] /= l;
    v[1] /= l;
    v[2] /= l;
  }
}

// The stored airfoil tables (types 2 to 4), 17 thickness offsets each.
const float kAirfoilX[17] = {1, 0.8f, 0.6f, 0.4f, 0.25f, 0.15f, 0.075f, 0.025f, 0,
                             0.025f, 0.075f, 0.15f, 0.25f, 0.4f, 0.6f, 0.8f, 1};
// The row is the aerofoil type minus 2. The points run from the trailing edge (x = 1) along the
// side with no positive offsets to the leading edge at index 8, then back along the other side.
// Both ends have offset 0, so the outline closes. RendBladeInput scales the offsets by thickness /
// 0.15, so they stand for a profile about 15% thick.
const float kAirfoilY[3][17] = {
    {0, -0.0103f, -0.0214f, -0.0325f, -0.0398f, -0.0418f, -0.0371f, -0.0248f, 0, 0.0417f,
     0.0691f, 0.0927f, 0.1092f, 0.1125f, 0.093f, 0.0555f, 0},
    {0, -0.0329f, -0.0572f, -0.0725f, -0.0745f, -0.06725f, -0.0531f, -0.03325f, 0, 0.03325f,
     0.0531f, 0.06725f, 0.0745f, 0.0725f, 0.0572f, 0.0329f, 0},
    {0, 0, -0.009f, -0.06f, -0.075f, -0.0687f, -0.05355f, -0.0327f, 0, 0.0327f, 0.05355f,
     0.0687f, 0.075f, 0.072f, 0.0555f, 0.03f, 0},
};

}  // namespace

// One line at a time, the value after the first equals sign; key names are not checked.
class CRend3D::Reader {
public:
  // Only references to the stream and the model are kept, so both must outlive the reader. The
  // subject is the name shown in the errors, and RendNacelleInput changes it for a while to name
  // the nacelle part.
  Reader(std::ifstream& in, CRend3D& owner, std::string subject)
      : in_(in), owner_(owner), subject_(std::move(subject)) {}

  void SetSubject(std::string s) { subject_ = std::move(s); }
  const std::string& Subject() const { return subject_; }

  // The next line without its line end, at most 259 characters; false at the end.
  bool Line(std::string& line) {
    // A last line without a line end still counts as a line. An empty line also returns true, with
    // empty text, and that is enough to end the component loop in ReadBody.
    if (!std::getline(in_, line)) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // The rest of an overlong line is dropped, not handed out as the next line, so line counting
    // stays in step.
    if (line.size() > 259) line.resize(259);
    return true;
  }
  // The text of the skipped line is not looked at; the only failure is the end of the file.
  int32_t Skip(const char* where) {
    std::string l;
    return Line(l) ? 0 : owner_.Fail(15523, subject_, where);
  }
  // The text after the first "=" of the next line: 15523 without a line, 15521 without "=".
  int32_t Value(std::string& value, const char* where) {
    std::string l;
    if (!Line(l)) return owner_.Fail(15523, subject_, where);
    return ValueOf(l, value, where);
  }
  int32_t ValueOf(const std::string& line, std::string& value, const char* where) {
    // Only the first "=" splits the line, so later ones stay in the value. An empty value is
    // accepted here, and Scan then turns it into zeros.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return owner_.Fail(15521, subject_, where);
    value = line.substr(eq + 1);
    return 0;
  }
  // Integers and reals of a value text, in order; missing ones stay 0. A real that is no
  // finite number is refused (15521): it would reach the pixel arithmetic.
  int32_t Scan(const std::string& text, const char* where, int nInts, int32_t* ints,
               int nFloats, float* floats, bool floatsFirst = true) {
    // Everything is cleared first because reading stops at the first item that does not parse. The
    // value "12 x 5" read as three integers gives 12, 0, 0 and no error.
    for (int i = 0; i < nInts; ++i) ints[i] = 0;
    for (int i = 0; i < nFloats; ++i) floats[i] = 0;
    const char* p = text.c_str();
    // Reads one number at p and moves p behind it. On failure p and the output stay untouched and
    // the caller's loops stop. Numbers are separated by blanks only, as strtof and strtol skip
    // nothing else.
    auto next = [&](bool isFloat, void* out) {
      char* end = nullptr;
      if (isFloat) {
        const float f = std::strtof(p, &end);
        if (end == p) return false;
        *static_cast<float*>(out) = f;
      } else {
        // The value is clamped to the 32-bit range, because long is wider on some platforms and a
        // plain cast would turn a huge number into an unrelated one.
        const long v = std::strtol(p, &end, 10);
        if (end == p) return false;
        *static_cast<int32_t*>(out) =
            static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
      }
      p = end;
      return true;
    };
    bool ok = true;
    // On lines that mix both kinds the reals come first by default. The order matters, because an
    // integer read from "1.5" takes the 1 and leaves ".5" for the next item.
    if (floatsFirst) {
      for (int i = 0; i < nFloats && ok; ++i) ok = next(true, &floats[i]);
      for (int i = 0; i < nInts && ok; ++i) ok = next(false, &ints[i]);
    } else {
      for (int i = 0; i < nInts && ok; ++i) ok = next(false, &ints[i]);
      for (int i = 0; i < nFloats && ok; ++i) ok = next(true, &floats[i]);
    }
    // strtof accepts words such as "nan" and "inf" and returns infinity on overflow, so a
    // successful parse does not prove that the number is finite.
    for (int i = 0; i < nFloats; ++i)
      if (!std::isfinite(floats[i])) return owner_.Fail(15521, subject_, where);
    return 0;
  }
  // A line that has "=" but no number after it succeeds and gives 0. Only a missing line or a
  // missing "=" is an error.
  int32_t Int(int32_t& v, const char* where) {
    std::string t;
    if (int32_t e = Value(t, where)) return e;
    return Scan(t, where, 1, &v, 0, nullptr);
  }
  int32_t Float(float& v, const char* where) {
    std::string t;
    if (int32_t e = Value(t, where)) return e;
    return Scan(t, where, 0, nullptr, 1, &v);
  }
  int32_t Ints(int32_t* v, int n, const char* where) {
    std::string t;
    if (int32_t e = Value(t, where)) return e;
    return Scan(t, where, n, v, 0, nullptr);
  }
  // The counts select how much of the line is taken. Elements of iv beyond ni are not written, so
  // callers must not read the colour fields when the format does not carry them.
  int32_t Floats(float* v, int nf, int32_t* iv, int ni, const char* where) {
    std::string t;
    if (int32_t e = Value(t, where)) return e;
    return Scan(t, where, ni, iv, nf, v);
  }

private:
  std::ifstream& in_;
  CRend3D& owner_;
  std::string subject_;
};

// Returns the number it was given, so that a failing step can record, report and leave in one
// return statement.
int32_t CRend3D::Fail(int32_t number, const std::string& subject, const char* where) {
  m_nLastError = number;
  GetErrorList().SetError(number, subject.c_str(), where);
  return number;
}

// Needs m_fRadius and m_fHubHeight of the new turbine, so RendGeomInput calls it after reading the
// general values. For the same reason m_nDownwind is not reset here: it has already been read by
// then.
void CRend3D::ResetModel() {
  for (int32_t c = 0; c < kMaxComponents; ++c) {
    // Gloss 2 and specular 20 stay in force for formats up to 40, as ReadMaterial reads these two
    // values only above 40.
    m_materials[c] = {230, 230, 230, 230, 2, 20};
    // With first 0 and last -1 the entry is empty, so loops over its panels do nothing.
    m_components[c] = {0, 0, 0, -1, 0, 0, 0, 0};
  }
  m_nComponents = 0;
  m_nPanels = 0;
  m_nNacelleRows = 0;
  m_nNacelles = 0;
  m_nTowerSections = 0;
  m_nBladeSections = 0;
  m_nBlades = 1;
  m_nAntiClockwise = 0;
  // The bounds start one unit outside the rotor. With diameter 80 and hub height 60 they are x and
  // y from -41 to 41, z from 0 to 101 and lowest tip 19. RendNormCalc later only widens x and z
  // from here.
  m_fXMin = -(m_fRadius + 1);
  m_fXMax = m_fRadius + 1;
  m_fYMin = -(m_fRadius + 1);
  m_fYMax = m_fRadius + 1;
  m_fZMin = 0;
  m_fZMax = m_fHubHeight + m_fRadius + 1;
  m_fTipMin = m_fHubHeight - m_fRadius - 1;
}

// Finds out the format, reads the general values, resets the model and hands the rest to ReadBody.
// The format number steers all the readers: above 40, most sections carry extra lines and the
// profile lines extra colour fields.
int32_t CRend3D::RendGeomInput(const std::string& path, int32_t* counts) {
  static const char* kWhere = "CRend3D::RendGeomInput()";
  // Cleared before the first possible return, so each failure below leaves the model marked as not
  // ready and RendGeomSetup refuses it.
  m_bModelReady = false;
  m_nLastError = 0;
  m_strGeomFile = path;
  const auto found = plat::FindExisting(plat::NormalisePath(path));
  if (!found || !plat::IsPlainFile(*found)) return Fail(10002, path, kWhere);
  // Opened in binary mode, so carriage returns reach the reader on each platform and Line strips
  // them itself.
  std::ifstream in(*found, std::ios::binary);
  if (!in) return Fail(15522, path, kWhere);
  Reader r(in, *this, path);
  std::string line;
  if (!r.Line(line)) return Fail(15523, path, kWhere);

  int32_t format = 0;
  if (Begins(line, "[TURBINEGEOMETRY]")) {
    // A geometry file of its own: Diameter follows its "[GENERAL]" line directly.
    format = 42;
    do {
      if (!r.Line(line)) return Fail(15523, path, kWhere);
    } while (!Begins(line, "[GENERAL]"));
  } else if (Begins(line, "[TURBINEDATA]")) {
    format = 31;
    // The version stands after the second "=" of the first line. One digit is taken on each side
    // of the point: "4.2" gives 42, and "4" alone gives 40. Without a second "=" or a digit the
    // format stays 31.
    const size_t eq1 = line.find('=');
    const size_t eq2 = eq1 == std::string::npos ? eq1 : line.find('=', eq1 + 1);
    if (eq2 != std::string::npos) {
      int major = 0, minor = 0;
      if (std::sscanf(line.c_str() + eq2 + 1, "%1d.%1d", &major, &minor) >= 1)
        format = major * 10 + minor;
    }
    // The tag found decides as well: "[GEOMETRY]" forces format 31 whatever version the first line
    // gave, while "[TURBINEGEOMETRY]" keeps that version.
    for (;;) {
      if (!r.Line(line)) return Fail(15523, path, kWhere);
      if (Begins(line, "[GEOMETRY]")) {
        format = 31;
        break;
      }
      if (Begins(line, "[TURBINEGEOMETRY]")) break;
    }
    // These lines are not used but must be consumed, because values are found by their position in
    // the file and not by their key.
    for (int i = 0; i < 3; ++i)
      if (int32_t e = r.Skip(kWhere)) return e;
    if (format > 40)
      if (int32_t e = r.Skip(kWhere)) return e;
  } else {
    return Fail(15521, path, "CRend3D::RendGeomInput() - not turbine data");
  }

  float general[5];
  // The order is fixed: diameter, hub height, overhang, axis angle, cone angle. The integer after
  // them is the downwind flag.
  for (float& g : general)
    if (int32_t e = r.Float(g, kWhere)) return e;
  if (int32_t e = r.Int(m_nDownwind, kWhere)) return e;
  m_fDiameter = general[0];
  m_fHubHeight = general[1];
  m_fOverhang = general[2];
  m_fAxisAngle = general[3];
  m_fConeAngle = general[4];
  m_fRadius = m_fDiameter / 2;
  counts[2] = AsInt(m_fDiameter);
  if (format > 40)
    if (int32_t e = r.Skip(kWhere)) return e;

  // Must follow the general values, from which it derives the bounds, and precede ReadBody, which
  // appends to the counters it clears.
  ResetModel();
  counts[0] = -1;
  counts[1] = AsInt(0.0f);
  if (int32_t e = ReadBody(r, format, counts)) return e;
  // A wrong count is only reported. The read still succeeds, m_nLastError stays 0 and the model is
  // usable. A declared count of 0, or none at all, is not compared.
  if (counts[0] > 0 && counts[0] != m_nNacelles)
    GetErrorList().SetError(15535, path.c_str(), "CRend3D::RendGeomInput() - number of nacelles");
  m_bModelReady = true;
  return 0;
}

// Reads tagged sections until the first line that is no known tag, which ends the geometry without
// an error. Each reader must therefore consume its section exactly, down to the line before the
// next tag, or the remaining components are silently left out.
int32_t CRend3D::ReadBody(Reader& r, int32_t format, int32_t* counts) {
  static const char* kWhere = "CRend3D::RendGeomInput()";
  // A copy, not a reference, because the reader's subject is replaced while a nacelle part is
  // being read.
  const std::string path = r.Subject();
  std::string line;
  while (r.Line(line)) {
    int32_t type = 0;
    if (Begins(line, "[TOWER]")) type = kTower;
    else if (Begins(line, "[BLADE]")) type = kBladeRead;
    else if (Begins(line, "[HUB]")) type = kHub;
    else if (Begins(line, "[DISC]")) type = kDisc;
    else if (Begins(line, "[NACELLES]")) type = -1;
    else if (Begins(line, "[NACELLE]")) type = kNacelle;
    else break;
    if (m_nComponents >= kMaxComponents)
      return Fail(15521, "Components (at most 256) of " + path, kWhere);
    if (type == kNacelle && m_nNacelles >= kMaxNacelles)
      return Fail(15521, "Nacelle parts (at most 32) of " + path, kWhere);
    // This reference stays on the entry that was current when the section began. The readers may
    // move m_nComponents on through CopyComponent.
    Component& comp = m_components[m_nComponents];
    int32_t e = 0;
    if (type == -1) {
      // The declared count takes a component entry of its own that is never drawn.
      e = r.Int(counts[0], kWhere);
    } else {
      comp.type = type;
      comp.material = m_nComponents;
      comp.first = m_nPanels;
      // The entry starts empty. NewPanel moves last forward with each panel, so a section without
      // panels stays valid.
      comp.last = m_nPanels - 1;
      switch (type) {
        case kTower: e = RendTowerInput(r, format); break;
        case kBladeRead: e = RendBladeInput(r, format); break;
        case kHub: e = RendHubInput(r, format, counts); break;
        case kDisc: e = RendDiscInput(r, format, counts); break;
        default:
          e = RendNacelleInput(r, format, m_nNacelles);
          // Counted only after success, so the index passed in is the part's own slot in the mean
          // and rank tables.
          if (!e) ++m_nNacelles;
          break;
      }
    }
    if (e) {
      GetErrorList().AddError(e, nullptr, kWhere);
      return e;
    }
    // During a section m_nComponents is the entry in use, not the next free one. A blade section
    // with three blades at entry 4 puts the template in 4 and the copies in 5 to 7; this step then
    // moves on to 8.
    ++m_nComponents;
  }
  return 0;
}

// Must run before a reader handles its sections, since it sets m_compColour, which sections of
// colour mode 0 fall back on.
int32_t CRend3D::ReadColours(Reader& r, int32_t format, const char* where) {
  if (int32_t e = r.Int(m_components[m_nComponents].format, where)) return e;
  std::string rgb;
  if (int32_t e = r.Value(rgb, where)) return e;
  return ReadMaterial(r, format, where, rgb);
}

int32_t CRend3D::ReadMaterial(Reader& r, int32_t format, const char* where,
                              const std::string& rgbText) {
  Material& mat = m_materials[m_nComponents];
  int32_t rgb[3];
  if (int32_t e = r.Scan(rgbText, where, 3, rgb, 0, nullptr)) return e;
  mat.red = rgb[0];
  mat.green = rgb[1];
  mat.blue = rgb[2];
  // Summed in 64 bits because Scan lets values up to the 32-bit limit through, and three of them
  // would overflow. The material keeps the channels as read; only the packed colour is clamped.
  mat.grey = static_cast<int32_t>((int64_t{rgb[0]} + rgb[1] + rgb[2]) / 3);
  m_compColour = Pack(rgb[0], rgb[1], rgb[2]);
  if (format > 40) {
    if (int32_t e = r.Int(mat.gloss, where)) return e;
    if (int32_t e = r.Int(mat.specular, where)) return e;
  }
  return 0;
}

// Corners 1 and 2 lie on the band's own section, corners 0 and 3 on the one before. In mode 2 the
// band blends from the earlier section's colour to its own; otherwise the whole band takes its
// own. The first section's colour therefore shows only as the start of a blend.
void CRend3D::SetBandColours(Panel& p, int32_t format, int32_t mode, int32_t colour,
                             int32_t below) {
  if (format <= 40) {
    for (int32_t& c : p.colour) c = m_compColour;
    p.colourMode = 0;
    return;
  }
  p.colour[1] = p.colour[2] = colour;
  p.colour[0] = p.colour[3] = mode == 2 ? below : colour;
  p.colourMode = mode;
}

// Adds a zeroed panel to the component being read and extends its range to it. A component's
// panels must be made in one run, since only first and last are stored. On nullptr the error is
// already recorded, and callers return m_nLastError.
CRend3D::Panel* CRend3D::NewPanel(const char* where, const std::string& subject) {
  if (m_nPanels >= kMaxPanels) {
    Fail(15524, subject, where);
    return nullptr;
  }
  Panel* p = &m_pPanels[m_nPanels++];
  std::memset(p, 0, sizeof *p);
  m_components[m_nComponents].last = m_nPanels - 1;
  return p;
}

// Builds the tower as rings of four-cornered panels between neighbouring sections. The panels are
// final as built: RendGeomSetup does not move them, and there is no template.
int32_t CRend3D::RendTowerInput(Reader& r, int32_t format) {
  static const char* kWhere = "CRend3D::RendTowerInput()";
  const std::string& subject = r.Subject();
  if (int32_t e = ReadColours(r, format, kWhere)) return e;
  int32_t unused = 0;
  if (format > 40)
    if (int32_t e = r.Int(unused, kWhere)) return e;  // Extension
  std::string line, value;
  if (!r.Line(line)) return Fail(15523, subject, kWhere);
  // The "Fix" line is optional. If it is there it is dropped and the next line is taken in its
  // place.
  if (Begins(line, "Fix") && !r.Line(line)) return Fail(15523, subject, kWhere);
  if (int32_t e = r.ValueOf(line, value, kWhere)) return e;
  int32_t panelsFlat = 0, sides = 0, sections = 0;
  if (int32_t e = r.Scan(value, kWhere, 1, &panelsFlat, 0, nullptr)) return e;
  if (int32_t e = r.Int(sides, kWhere)) return e;
  if (int32_t e = r.Int(sections, kWhere)) return e;
  if (sections > kMaxTowerSections) return Fail(15525, subject, kWhere);
  if (sections < 0) sections = 0;

  float z[kMaxTowerSections], rad[kMaxTowerSections];
  int32_t smooth[kMaxTowerSections], mode[kMaxTowerSections], colour[kMaxTowerSections];
  for (int32_t i = 0; i < sections; ++i) {
    float f[2];
    int32_t v[5];
    if (int32_t e = r.Floats(f, 2, v, format > 40 ? 5 : 1, kWhere)) return e;
    z[i] = f[0];
    rad[i] = f[1];
    // Sections at nearly the same height are pulled apart, so 10 and 10 become 10 and 10.011.
    // Without this the slope below would divide by zero, and a step with equal radii would give
    // panels without area, which RendNormCalc refuses.
    if (i > 0 && std::fabs(z[i] - z[i - 1]) < 0.011f) z[i] = z[i - 1] + 0.011f;
    smooth[i] = v[0];
    mode[i] = format > 40 ? v[1] : 0;
    colour[i] = mode[i] == 0 ? m_compColour : Pack(v[2], v[3], v[4]);
  }
  // The profile is kept besides the panels because TowerRadiusAt interpolates in it.
  m_nTowerSections = sections;
  for (int32_t i = 0; i < sections; ++i) {
    m_towerHeight[i] = z[i];
    m_towerRadius[i] = rad[i];
  }

  // Edge angles of the bands' profile; smooth sections share the mean of both bands.
  float lower[kMaxTowerSections] = {}, upper[kMaxTowerSections] = {};
  for (int32_t i = 1; i < sections; ++i) {
    // The angle by which the wall's normal points upwards. A radius falling from 2 to 1.5 over a
    // height of 20 gives atan(0.025), about 1.4 degrees; a tower that widens upwards gives a
    // negative angle.
    lower[i] = upper[i] = std::atan((rad[i - 1] - rad[i]) / (z[i] - z[i - 1]));
    // Smoothing at section i - 1 gives the top edge of the band below and the bottom edge of this
    // band the same angle, so the shading shows no crease. It needs a band below, hence i >= 2.
    if (panelsFlat != 1 && i >= 2 && smooth[i - 1] == 1) {
      const float m = (upper[i - 1] + lower[i]) / 2;
      upper[i - 1] = m;
      lower[i] = m;
    }
  }
  const double step = sides > 0 ? 2 * M_PI / sides : 0;
  for (int32_t i = 1; i < sections; ++i) {
    for (int32_t j = 0; j < sides; ++j) {
      Panel* p = NewPanel(kWhere, subject);
      if (!p) return m_nLastError;
      const float t0 = static_cast<float>(j * step), t1 = static_cast<float>((j + 1) * step);
      const float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
      // The corner order is lower and upper at the first angle, then upper and lower at the
      // second. RendNormCalc's cross product of the diagonals points outwards only with this
      // order.
      const float cr[4][3] = {{rad[i - 1] * c0, rad[i - 1] * s0, z[i - 1]},
                              {rad[i] * c0, rad[i] * s0, z[i]},
                              {rad[i] * c1, rad[i] * s1, z[i]},
                              {rad[i - 1] * c1, rad[i - 1] * s1, z[i - 1]}};
      const float tm = static_cast<float>((j + 0.5) * step);
      for (int k = 0; k < 4; ++k) {
        p->x[k] = cr[k][0];
        p->y[k] = cr[k][1];
        p->z[k] = cr[k][2];
        const float a = (k == 0 || k == 3) ? lower[i] : upper[i];
        // Flat panels use the direction of their middle for all corners. Otherwise each edge uses
        // its own angle, which the neighbouring panel shares, and the tower looks round.
        const float t = panelsFlat == 1 ? tm : (k < 2 ? t0 : t1);
        p->nx[k] = std::cos(a) * std::cos(t);
        p->ny[k] = std::cos(a) * std::sin(t);
        p->nz[k] = std::sin(a);
      }
      SetBandColours(*p, format, mode[i], colour[i], colour[i - 1]);
    }
  }
  if (format > 40) return r.Skip(kWhere);
  return 0;
}

// Appends a copy of the template and makes it the current component. The template keeps the shape
// as read, so RendGeomSetup can place the copy again and again without rounding errors adding up.
int32_t CRend3D::CopyComponent(int32_t templ, int32_t type, const char* where) {
  const Component& t = m_components[templ];
  const int32_t n = t.last - t.first + 1;
  // The copy goes into the entry after the current one, so that index is the one to test. This
  // case is reported with RendGeomInput as the place and not through Fail.
  if (m_nComponents + 1 >= kMaxComponents) {
    GetErrorList().SetError(15521, ("Components (at most 256) of " + m_strGeomFile).c_str(),
                            "CRend3D::RendGeomInput()");
    m_nLastError = 15521;
    return 15521;
  }
  if (m_nPanels + n > kMaxPanels) return Fail(15524, m_strGeomFile, where);
  ++m_nComponents;
  Component& c = m_components[m_nComponents];
  // The whole entry is copied, which also carries the row range and points per row that
  // RendNacelleCorners needs.
  c = t;
  c.type = type;
  // This index does two jobs: it names the material and tells RendGeomSetup which component holds
  // the unplaced panels.
  c.material = templ;
  c.first = m_nPanels;
  c.last = m_nPanels + n - 1;
  for (int32_t i = 0; i < n; ++i) m_pPanels[c.first + i] = m_pPanels[t.first + i];
  m_nPanels += n;
  return 0;
}

// Builds one blade along the z axis as a template, 16 panels per band around the profile, then
// copies it once per blade. Corner normals stay zero here, because RendBladeCorners computes them
// from the placed panels.
int32_t CRend3D::RendBladeInput(Reader& r, int32_t format) {
  static const char* kWhere = "CRend3D::RendBladeInput()";
  const std::string& subject = r.Subject();
  if (int32_t e = ReadColours(r, format, kWhere)) return e;
  int32_t anti = 0, blades = 0, sections = 0;
  if (int32_t e = r.Int(anti, kWhere)) return e;
  if (int32_t e = r.Int(blades, kWhere)) return e;
  if (int32_t e = r.Int(sections, kWhere)) return e;
  if (sections > kMaxBladeSections) return Fail(15526, subject, kWhere);
  if (sections < 0) sections = 0;
  m_nAntiClockwise = anti;
  m_nBlades = blades;

  float pts[kMaxBladeSections][kProfilePoints][3];
  float rpos[kMaxBladeSections];
  int32_t mode[kMaxBladeSections], colour[kMaxBladeSections];
  for (int32_t i = 0; i < sections; ++i) {
    float f[5];
    int32_t v[6];
    if (int32_t e = r.Floats(f, 5, v, format > 40 ? 6 : 2, kWhere)) return e;
    rpos[i] = f[0];
    if (i > 0 && std::fabs(rpos[i] - rpos[i - 1]) < 0.011f) rpos[i] = rpos[i - 1] + 0.011f;
    const float twist = f[1], chord = f[2], thick = f[3], axis = f[4];
    const int32_t type = v[0];
    // Types and smoothing flags are kept in the model because RendBladeCorners needs them at each
    // setup, long after the file is closed.
    m_bladeType[i] = type;
    m_bladeSmooth[i] = v[1];
    mode[i] = format > 40 ? v[2] : 0;
    colour[i] = mode[i] == 0 ? m_compColour : Pack(v[3], v[4], v[5]);

    float X[kProfilePoints], Y[kProfilePoints];
    if (type >= 2 && type <= 4) {
      for (int k = 0; k < kProfilePoints; ++k) {
        X[k] = kAirfoilX[k];
        Y[k] = kAirfoilY[type - 2][k];
      }
      if (type == 4) {
        const float q = std::max(axis, 0.1f);
        // Type 4 moves the point at a quarter of the chord to the blade axis q and stretches both
        // sides to fit. With q = 0.3, x = 0.25 becomes 0.3 and 0.6 becomes about 0.627, while 0
        // and 1 stay put.
        for (float& x : X) x = x <= 0.25f ? 4 * q * x : x - (0.25f - q) * (1 - x) / 0.75f;
      }
    } else {
      // The computed profile; types above 4 have no table and take it too.
      for (int k = 0; k < kProfilePoints; ++k) {
        // The step is pi / 16, so X runs from 1 to 0 at k = 8 and back to 1, in the same order as
        // the tables. The offsets form an ellipse with a half thickness of 0.075.
        X[k] = 1 - std::sin(k * 0.19634955f);
        const float a = 0.25f - (X[k] - 0.5f) * (X[k] - 0.5f);
        // Rounding can make a slightly negative at the two ends, and its square root would then be
        // no number.
        Y[k] = a > 0 ? 0.15f * std::sqrt(a) : 0;
        if (k <= 8) Y[k] = -Y[k];
      }
    }
    // The sign of s mirrors the profile. Anticlockwise and downwind each flip it, so a rotor that
    // is both keeps the original direction.
    float s = chord;
    if (anti == 1) s = -s;
    if (m_nDownwind == 1) s = -s;
    const float w = twist * kRadPerDeg;
    const float sw = anti == 1 ? -std::sin(w) : std::sin(w), cw = std::cos(w);
    for (int k = 0; k < kProfilePoints; ++k) {
      // Mirroring would turn the panels inside out. Walking the profile backwards at the same time
      // keeps their corner order, and with it the side their normals point to.
      const int src = s < 0 ? kProfilePoints - 1 - k : k;
      // Measured from the blade axis, so the profile point at X = axis lies on the line about
      // which twist and pitch turn.
      const float u = (axis - X[src]) * s;
      // The profiles are 0.15 thick, so this makes the thickness a fraction of the chord. Chord 2
      // and thickness 0.3 turn an offset of 0.075 into 0.3, or 0.6 over both sides.
      const float vv = Y[src] * chord * thick / 0.15f;
      pts[i][k][0] = vv * sw + u * cw;
      pts[i][k][1] = vv * cw - u * sw;
      pts[i][k][2] = rpos[i];
    }
  }
  m_nBladeSections = sections;
  // Remembered now because each CopyComponent call below moves m_nComponents on.
  const int32_t templ = m_nComponents;
  m_components[templ].type = kBladeTemplate;
  for (int32_t i = 1; i < sections; ++i) {
    for (int k = 0; k < kProfilePoints - 1; ++k) {
      Panel* p = NewPanel(kWhere, subject);
      if (!p) return m_nLastError;
      const float* c[4] = {pts[i - 1][k], pts[i][k], pts[i][k + 1], pts[i - 1][k + 1]};
      for (int q = 0; q < 4; ++q) {
        p->x[q] = c[q][0];
        p->y[q] = c[q][1];
        p->z[q] = c[q][2];
      }
      SetBandColours(*p, format, mode[i], colour[i], colour[i - 1]);
    }
  }
  // The first blade gets type 6, the second type 7. RendGeomSetup gets the blade's place in the
  // rotor back from this type.
  for (int32_t b = 1; b <= blades; ++b)
    if (int32_t e = CopyComponent(templ, 5 + b, kWhere)) return e;
  if (format > 40) return r.Skip(kWhere);
  return 0;
}

// Builds the hub as rings around the y axis, as a template with one copy. Its normals are known
// from the file's angles and are turned along with the points, so no averaging step follows.
int32_t CRend3D::RendHubInput(Reader& r, int32_t format, int32_t* counts) {
  static const char* kWhere = "CRend3D::RendHubInput()";
  const std::string& subject = r.Subject();
  if (int32_t e = ReadColours(r, format, kWhere)) return e;
  int32_t unused = 0, sides = 0, sections = 0;
  if (format > 40)
    if (int32_t e = r.Int(unused, kWhere)) return e;  // Shape
  if (int32_t e = r.Int(sides, kWhere)) return e;
  if (int32_t e = r.Int(sections, kWhere)) return e;
  if (sections > kMaxHubSections) {
    GetErrorList().SetError(15521, ("Hub sections (at most 50) of " + subject).c_str(),
                            "CRend3D::RendGeomInput()");
    m_nLastError = 15521;
    return 15521;
  }
  if (sections < 0) sections = 0;
  float y[kMaxHubSections], rad[kMaxHubSections], angle[kMaxHubSections];
  int32_t mode[kMaxHubSections], colour[kMaxHubSections];
  for (int32_t i = 0; i < sections; ++i) {
    float f[3];
    int32_t v[4];
    if (int32_t e = r.Floats(f, 3, v, format > 40 ? 4 : 0, kWhere)) return e;
    y[i] = f[0];
    // As with the tower, sections closer than 0.011 are moved apart so that their panels keep an
    // area.
    if (i > 0 && std::fabs(y[i] - y[i - 1]) < 0.011f) y[i] = y[i - 1] + 0.011f;
    rad[i] = f[1];
    angle[i] = f[2] * kRadPerDeg;
    mode[i] = format > 40 ? v[0] : 0;
    colour[i] = mode[i] == 0 ? m_compColour : Pack(v[1], v[2], v[3]);
  }
  const int32_t templ = m_nComponents;
  m_components[templ].type = kHubTemplate;
  const double step = sides > 0 ? 2 * M_PI / sides : 0;
  for (int32_t i = 1; i < sections; ++i) {
    for (int32_t j = 0; j < sides; ++j) {
      Panel* p = NewPanel(kWhere, subject);
      if (!p) return m_nLastError;
      const float t0 = static_cast<float>(j * step), t1 = static_cast<float>((j + 1) * step);
      const int32_t sec[4] = {i - 1, i, i, i - 1};
      const float tt[4] = {t0, t0, t1, t1};
      for (int k = 0; k < 4; ++k) {
        const float st = std::sin(tt[k]), ct = std::cos(tt[k]), a = angle[sec[k]];
        p->x[k] = rad[sec[k]] * st;
        p->y[k] = y[sec[k]];
        p->z[k] = rad[sec[k]] * ct;
        // Angle 0 makes the normal point along negative y, straight ahead of the hub; 90 degrees
        // makes it point outwards from the axis.
        p->nx[k] = std::sin(a) * st;
        p->ny[k] = -std::cos(a);
        p->nz[k] = std::sin(a) * ct;
      }
      SetBandColours(*p, format, mode[i], colour[i], colour[i - 1]);
    }
  }
  // The disc starts here in formats up to 40, so the hub section must come before the disc section
  // in such files. Without a hub the value stays 0.
  if (sections > 0) counts[1] = AsInt(y[sections - 1]);
  if (format > 40)
    if (int32_t e = r.Skip(kWhere)) return e;
  return CopyComponent(templ, kHub, kWhere);
}

int32_t CRend3D::RendDiscInput(Reader& r, int32_t format, const int32_t* counts) {
  static const char* kWhere = "CRend3D::RendDiscInput()";
  const std::string& subject = r.Subject();
  if (int32_t e = ReadColours(r, format, kWhere)) return e;
  int32_t sides = 0;
  // The y of the last hub section is the default; formats above 40 overwrite it with a value of
  // their own.
  float front = AsFloat(counts[1]), radius = 0, width = 0;
  if (int32_t e = r.Int(sides, kWhere)) return e;
  if (format > 40)
    if (int32_t e = r.Float(front, kWhere)) return e;
  if (int32_t e = r.Float(radius, kWhere)) return e;
  if (int32_t e = r.Float(width, kWhere)) return e;
  // The disc is an outline of four points turned around the y axis: front centre, front rim, back
  // rim, back centre.
  float ry[4] = {front, front, front + width, front + width};
  const float rr[4] = {0, radius, radius, 0};
  // Both faces become very flat cones. Front 1 and width 0.3 give y values of 1, 1.011, 1.3 and
  // 1.311. A width near zero gets the same minimum step, so the rim keeps an area.
  for (int k = 1; k < 4; ++k)
    if (std::fabs(ry[k] - ry[k - 1]) < 0.011f) ry[k] = ry[k - 1] + 0.011f;
  const int32_t templ = m_nComponents;
  m_components[templ].type = kDiscTemplate;
  const double step = sides > 0 ? 2 * M_PI / sides : 0;
  for (int ring = 1; ring < 4; ++ring) {
    for (int32_t j = 0; j < sides; ++j) {
      Panel* p = NewPanel(kWhere, subject);
      if (!p) return m_nLastError;
      const float t0 = static_cast<float>(j * step), t1 = static_cast<float>((j + 1) * step);
      const int rg[4] = {ring - 1, ring, ring, ring - 1};
      const float tt[4] = {t0, t0, t1, t1};
      for (int k = 0; k < 4; ++k) {
        const float st = std::sin(tt[k]), ct = std::cos(tt[k]);
        p->x[k] = rr[rg[k]] * st;
        p->y[k] = ry[rg[k]];
        p->z[k] = rr[rg[k]] * ct;
        // Ring 1 is the front face, ring 2 the rim and ring 3 the back face. Each has its own
        // normals, so the edges between them stay sharp. The faces' panels shrink to triangles at
        // the axis, but their diagonals still span an area.
        p->nx[k] = ring == 2 ? st : 0;
        p->ny[k] = ring == 1 ? -1.0f : ring == 3 ? 1.0f : 0;
        p->nz[k] = ring == 2 ? ct : 0;
        p->colour[k] = m_compColour;
      }
      p->colourMode = 0;
    }
  }
  if (format > 40)
    if (int32_t e = r.Skip(kWhere)) return e;
  return CopyComponent(templ, kDisc, kWhere);
}

// Reads one part as rows of points and joins neighbouring rows with panels. The points and their
// smoothing flags stay in tables shared by all parts, because RendNacelleCorners needs the flags
// at each setup.
int32_t CRend3D::RendNacelleInput(Reader& r, int32_t format, int32_t part) {
  static const char* kWhere = "CRend3D::RendNacelleInput()";
  const std::string fileName = r.Subject();
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "Nacelle %d, ", part + 1);
  const std::string subject = prefix + fileName;
  // Puts the plain file name back on each way out, including the many error returns. Otherwise
  // errors in later sections would name this nacelle part.
  struct Restore {
    Reader& r;
    std::string s;
    ~Restore() { r.SetSubject(s); }
  } restore{r, fileName};
  r.SetSubject(subject);

  if (int32_t e = r.Int(m_components[m_nComponents].format, kWhere)) return e;
  std::string line, value;
  if (!r.Line(line)) return Fail(15523, subject, kWhere);
  if (Begins(line, "Nam") && !r.Line(line)) return Fail(15523, subject, kWhere);
  if (int32_t e = r.ValueOf(line, value, kWhere)) return e;
  if (int32_t e = ReadMaterial(r, format, kWhere, value)) return e;
  float origin[3];
  if (int32_t e = r.Floats(origin, 3, nullptr, 0, kWhere)) return e;
  // The "Pos" line is optional, and without it all three ranks are 1.
  int32_t rank[3] = {1, 1, 1};
  if (!r.Line(line)) return Fail(15523, subject, kWhere);
  if (Begins(line, "Pos")) {
    if (int32_t e = r.ValueOf(line, value, kWhere)) return e;
    if (int32_t e = r.Scan(value, kWhere, 3, rank, 0, nullptr)) return e;
    if (!r.Line(line)) return Fail(15523, subject, kWhere);
  }
  // Two more lines follow a line that begins with "Rot". None of them is used, but they must be
  // consumed to reach the point count.
  if (Begins(line, "Rot")) {
    for (int i = 0; i < 2; ++i)
      if (int32_t e = r.Skip(kWhere)) return e;
  }
  int32_t points = 0, rows = 0;
  if (int32_t e = r.Int(points, kWhere)) return e;
  if (int32_t e = r.Int(rows, kWhere)) return e;
  if (points > kMaxNacellePoints) return Fail(15528, subject, kWhere);
  if (points < 0) points = 0;
  if (rows < 0) rows = 0;
  // All parts share one table, so the limit is on what is left: after parts with 100 rows in
  // total, a part may have at most 28.
  if (rows > kMaxNacelleRows - m_nNacelleRows) return Fail(15527, subject, kWhere);

  const int32_t first = m_nNacelleRows;
  int32_t pmode[kMaxNacelleRows][kMaxNacellePoints];
  int32_t pcol[kMaxNacelleRows][kMaxNacellePoints];
  float mean[3] = {0, 0, 0};
  int32_t meanCount = 0;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t k = 0; k < points; ++k) {
      float f[3];
      int32_t v[7];
      if (int32_t e = r.Floats(f, 3, v, format > 40 ? 7 : 3, kWhere)) return e;
      const int32_t R = first + row;
      m_nacX[R][k] = f[0] + origin[0];
      m_nacY[R][k] = f[1] + origin[1];
      m_nacZ[R][k] = f[2] + origin[2];
      for (int q = 0; q < 3; ++q) m_nacFlag[R][k][q] = v[q];
      pmode[R][k] = format > 40 ? v[3] : 0;
      pcol[R][k] = pmode[R][k] == 0 ? m_compColour : Pack(v[4], v[5], v[6]);
      // The first and last rows are left out of the mean. A part with fewer than three rows has no
      // inner row, and its mean is then 0.
      if (row > 0 && row < rows - 1) {
        mean[0] += m_nacX[R][k];
        mean[1] += m_nacY[R][k];
        mean[2] += m_nacZ[R][k];
        ++meanCount;
      }
    }
  }
  m_nNacelleRows += rows;
  for (int q = 0; q < 3; ++q) {
    m_nacMean[part][q] = meanCount > 0 ? mean[q] / meanCount : 0;
    m_nacRank[part][q] = rank[q];
  }
  const int32_t templ = m_nComponents;
  Component& comp = m_components[templ];
  comp.type = kNacelleTemplate;
  comp.firstRow = first;
  comp.lastRow = first + rows - 1;
  comp.pointsPerRow = points;
  // A part with R rows has R - 1 bands, so a single row gives no panels and no error.
  for (int32_t R = first + 1; R < first + rows; ++R) {
    for (int32_t k = 0; k < points; ++k) {
      Panel* p = NewPanel(kWhere, subject);
      if (!p) return m_nLastError;
      // The last point joins back to the first, so each row is a closed ring.
      const int32_t k1 = (k + 1) % points;
      const int32_t pr[4] = {R - 1, R, R, R - 1}, pk[4] = {k, k, k1, k1};
      // Mode and colour come from the point at the far corner, row R and column k + 1. Only mode 2
      // gives each corner the colour of its own point.
      p->colourMode = pmode[R][k1];
      for (int q = 0; q < 4; ++q) {
        p->x[q] = m_nacX[pr[q]][pk[q]];
        p->y[q] = m_nacY[pr[q]][pk[q]];
        p->z[q] = m_nacZ[pr[q]][pk[q]];
        p->colour[q] = p->colourMode == 2 ? pcol[pr[q]][pk[q]] : pcol[R][k1];
      }
    }
  }
  if (format > 40)
    if (int32_t e = r.Skip(kWhere)) return e;
  return CopyComponent(templ, kNacelle, kWhere);
}

// Places each copy from its template, then computes the panel normals and at last the corner
// normals, which are averages of them. It may be called repeatedly on one model, since the
// templates are not changed.
int32_t CRend3D::RendGeomSetup(float bladeAngle, float direction, float pitch) {
  static const char* kWhere = "CRend3D::RendGeomSetup()";
  // Repeats the error of the failed read, or 15523 when no error is recorded.
  if (!m_bModelReady) {
    const int32_t e = m_nLastError ? m_nLastError : 15523;
    return Fail(e, m_strGeomFile, kWhere);
  }
  m_nLastError = 0;
  const float sector = m_nBlades > 0 ? 360.0f / m_nBlades : 360.0f;
  // Blades repeat after one sector, so the angle is reduced to it: with three blades, 130 degrees
  // becomes 10.
  m_fAzimuthOffset = std::fmod(bladeAngle, sector);
  // Direction 200 gives 380, reduced to 20, and so a yaw of -160.
  m_fYaw = std::fmod(direction + 180.0f, 360.0f) - 180.0f;
  m_fPitch = pitch;

  const float C = m_fConeAngle * kRadPerDeg, sC = std::sin(C), cC = std::cos(C);
  const float P = pitch * kRadPerDeg, cP = std::cos(P);
  const float sP = m_nAntiClockwise == 1 ? -std::sin(P) : std::sin(P);
  const float T = m_fAxisAngle * kRadPerDeg, sT = std::sin(T), cT = std::cos(T);
  // A downwind rotor is turned by another half circle, which puts it on the other side of the
  // tower.
  const float Y = (m_fYaw + 180.0f * m_nDownwind) * kRadPerDeg, sY = std::sin(Y),
              cY = std::cos(Y);
  // Tilts about the x axis, so the front (negative y) rises with a positive axis angle. Points are
  // then also moved forward by the overhang and up to the hub height; normals are directions and
  // must not be shifted.
  auto tilt = [&](float& y, float& z, bool shift) {
    const float y1 = z * sT + y * cT - (shift ? m_fOverhang : 0);
    const float z1 = z * cT - y * sT + (shift ? m_fHubHeight : 0);
    y = y1;
    z = z1;
  };
  // A positive yaw turns from +y towards +x. The new values need both old ones, so they are
  // computed before either is stored.
  auto yaw = [&](float& x, float& y) {
    const float x1 = y * sY + x * cY, y1 = y * cY - x * sY;
    x = x1;
    y = y1;
  };

  for (int32_t c = 0; c < m_nComponents; ++c) {
    Component& comp = m_components[c];
    const int32_t type = comp.type;
    const bool blade = type >= kBlade1 && type < kBladeTemplate;
    // Towers and templates stay as read, and so does the entry that only holds the nacelle count.
    if (!blade && type != kHub && type != kDisc && type != kNacelle) continue;
    const Component& templ = m_components[comp.material];
    float A = 0;
    if (blade) {
      // With three blades and an offset of 10 degrees the blades stand at 10, 130 and 250. The
      // sign flips for a downwind rotor, which is seen from its other side after the extra half
      // turn.
      A = sector * (type - kBlade1) + m_fAzimuthOffset;
      if (m_nDownwind == 1) A = -A;
      A *= kRadPerDeg;
    }
    const float sA = std::sin(A), cA = std::cos(A);
    for (int32_t i = 0; i <= comp.last - comp.first; ++i) {
      const Panel& src = m_pPanels[templ.first + i];
      Panel& dst = m_pPanels[comp.first + i];
      for (int k = 0; k < 4; ++k) {
        float x = src.x[k], y = src.y[k], z = src.z[k];
        float nx = src.nx[k], ny = src.ny[k], nz = src.nz[k];
        if (blade) {
          // The order is fixed: cone first, then pitch about the blade's long axis, then the turn
          // within the rotor plane, and after that tilt and yaw. Rotations do not commute, so
          // swapping two of them moves the blades.
          const float y1 = y * cC - z * sC, z1 = y * sC + z * cC;
          const float x2 = x * cP + y1 * sP;
          y = y1 * cP - x * sP;
          x = x2 * cA + z1 * sA;
          z = z1 * cA - x2 * sA;
        }
        // Nacelle parts are only yawed. Their points must already include the height above the
        // tower base, as no hub height is added.
        if (type != kNacelle) {
          tilt(y, z, true);
          tilt(ny, nz, false);
        }
        yaw(x, y);
        yaw(nx, ny);
        dst.x[k] = x;
        dst.y[k] = y;
        dst.z[k] = z;
        // Blade and nacelle normals are left out because the corner steps below compute them
        // afresh from the placed panels.
        if (type == kHub || type == kDisc) {
          dst.nx[k] = nx;
          dst.ny[k] = ny;
          dst.nz[k] = nz;
        }
      }
    }
  }
  // Nacelle lights turn with the nacelle, the others stay in place. The turned position starts
  // from the unturned one each time, so repeated setups do not add up.
  for (Light& l : m_lights) {
    l.xTurned = l.x;
    l.yTurned = l.y;
    if (l.type == 9) yaw(l.xTurned, l.yTurned);
  }
  // Must come after all panels are placed and before the corner steps, which average the panel
  // normals set here.
  if (int32_t e = RendNormCalc()) return e;
  for (int32_t c = 0; c < m_nComponents; ++c) {
    const int32_t type = m_components[c].type;
    int32_t e = 0;
    if (type >= kBlade1 && type <= kBlade1 + 2) e = RendBladeCorners(c);
    else if (type == kNacelle) e = RendNacelleCorners(c);
    if (e) {
      GetErrorList().AddError(e, nullptr, kWhere);
      return e;
    }
  }
  return 0;
}

// Computes the flat normal of each tower, hub, disc, nacelle and blade panel as the cross product
// of its diagonals. This works for triangles with two equal corners too. Templates are not
// included.
int32_t CRend3D::RendNormCalc() {
  static const char* kWhere = "CRend3D::RendNormCalc()";
  for (int32_t c = 0; c < m_nComponents; ++c) {
    const int32_t type = m_components[c].type;
    if (type != kTower && (type < kHub || type > kBlade1 + 2)) continue;
    for (int32_t i = m_components[c].first; i <= m_components[c].last; ++i) {
      Panel& p = m_pPanels[i];
      const float a[3] = {p.x[2] - p.x[0], p.y[2] - p.y[0], p.z[2] - p.z[0]};
      const float b[3] = {p.x[1] - p.x[3], p.y[1] - p.y[3], p.z[1] - p.z[3]};
      float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                    a[0] * b[1] - a[1] * b[0]};
      const float l2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
      // Written as a negated comparison so that a result that is no number also counts as a
      // failure.
      if (!(l2 >= kTiny)) {
        const int32_t e = type == kTower     ? 15530
                          : type >= kBlade1  ? 15531
                          : type == kHub     ? 15532
                          : type == kDisc    ? 15533
                          : type == kNacelle ? 15534
                                             : 15529;
        return Fail(e, m_strGeomFile, kWhere);
      }
      Normalise(n);
      p.pnx = n[0];
      p.pny = n[1];
      p.pnz = n[2];
      // The bounds are only widened, so over several setups of one model they cover all the
      // positions it has been placed in.
      for (int k = 0; k < 4; ++k) {
        m_fXMin = std::min(m_fXMin, p.x[k]);
        m_fXMax = std::max(m_fXMax, p.x[k]);
        m_fZMin = std::min(m_fZMin, p.z[k]);
        m_fZMax = std::max(m_fZMax, p.z[k]);
      }
    }
  }
  return 0;
}

// Sums the unit normals of the listed panels and scales the sum to length 1. A panel listed twice
// counts twice. Returns false and leaves out untouched when the list is empty or the normals
// cancel out, as two opposite ones do.
bool CRend3D::RendNormAve(const int32_t* panels, int n, float* out) const {
  float s[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const Panel& p = m_pPanels[panels[i]];
    s[0] += p.pnx;
    s[1] += p.pny;
    s[2] += p.pnz;
  }
  const float l2 = s[0] * s[0] + s[1] * s[1] + s[2] * s[2];
  if (!(l2 >= kTiny)) return false;
  Normalise(s);
  out[0] = s[0];
  out[1] = s[1];
  out[2] = s[2];
  return true;
}

namespace {
void SetCorner(CRend3D::Panel& p, int k, const float* n) {
  p.nx[k] = n[0];
  p.ny[k] = n[1];
  p.nz[k] = n[2];
}
}  // namespace

// Gives each blade corner the mean normal of the panels that meet there. Along the blade it
// averages across a section only where that section is flagged smooth.
int32_t CRend3D::RendBladeCorners(int32_t comp) {
  static const char* kWhere = "CRend3D::RendBladeCorners()";
  const int32_t steps = kProfilePoints - 1;
  const Component& c = m_components[comp];
  const int32_t bands = (c.last - c.first + 1) / steps;
  // Bands count from 1 and panels from 0, so at(2, 3) is the component's first panel plus 19.
  auto at = [&](int32_t band, int32_t k) { return c.first + (band - 1) * steps + k; };
  auto flag = [&](int32_t section) {
    return section < m_nBladeSections ? m_bladeSmooth[section] : 0;
  };
  auto type = [&](int32_t section) {
    return section < m_nBladeSections ? m_bladeType[section] : 1;
  };
  float n[3];
  auto ave = [&](std::initializer_list<int32_t> list) {
    if (!RendNormAve(list.begin(), static_cast<int>(list.size()), n)) {
      Fail(15529, m_strGeomFile, "CRend3D::RendNormAve()");
      GetErrorList().AddError(15529, nullptr, kWhere);
      return false;
    }
    return true;
  };
  for (int32_t i = 1; i <= bands; ++i) {
    // Band i lies between sections i - 1 and i, so each end follows the flag of its own section.
    // The first and last bands have no neighbour on their outer side.
    const bool hasPrev = flag(i - 1) == 1 && i > 1;
    const bool hasNext = flag(i) == 1 && i + 1 <= bands;
    for (int32_t k = 0; k < steps; ++k) {
      const int32_t self = at(i, k);
      // A missing neighbour is replaced by the panel itself. The lists keep their length and both
      // sides of the edge keep equal weight.
      const int32_t prev = hasPrev ? at(i - 1, k) : self;
      const int32_t next = hasNext ? at(i + 1, k) : self;
      const bool last = k == steps - 1;
      const int32_t cc = last ? self : at(i, k + 1);
      const int32_t cPrev = hasPrev && !last ? at(i - 1, k + 1) : cc;
      const int32_t cNext = hasNext && !last ? at(i + 1, k + 1) : cc;
      Panel& p = m_pPanels[self];
      // Corners 0 and 1 of the first panel lie on the trailing edge and have no panel before them.
      // For later panels the previous step has already filled them in.
      if (k == 0) {
        if (!ave({self, next})) return m_nLastError;
        SetCorner(p, 1, n);
        if (!ave({self, prev})) return m_nLastError;
        SetCorner(p, 0, n);
      }
      if (!ave({self, cc, next, cNext})) return m_nLastError;
      SetCorner(p, 2, n);
      if (!ave({self, cc, prev, cPrev})) return m_nLastError;
      SetCorner(p, 3, n);
      if (!last) {
        Panel& q = m_pPanels[cc];
        q.nx[0] = p.nx[3];
        q.ny[0] = p.ny[3];
        q.nz[0] = p.nz[3];
        q.nx[1] = p.nx[2];
        q.ny[1] = p.ny[2];
        q.nz[1] = p.nz[2];
      } else {
        // The trailing edge closes smoothly only for the computed profile.
        Panel& f = m_pPanels[at(i, 0)];
        // Decided for each end of the band by its own section: corner 3 and the first panel's
        // corner 0 lie on section i - 1, corner 2 and the first panel's corner 1 on section i.
        if (type(i - 1) == 0) {
          if (!ave({self, at(i, 0)})) return m_nLastError;
          SetCorner(p, 3, n);
          SetCorner(f, 0, n);
        }
        if (type(i) == 0) {
          if (!ave({self, at(i, 0)})) return m_nLastError;
          SetCorner(p, 2, n);
          SetCorner(f, 1, n);
        }
      }
    }
  }
  return 0;
}

// Chooses for each corner which of the up to four panels around it share its normal, using the
// flags read with the points, and averages them. Only corner normals are written, so the order of
// the panels does not affect the result.
int32_t CRend3D::RendNacelleCorners(int32_t comp) {
  const Component& c = m_components[comp];
  const int32_t P = c.pointsPerRow;
  if (P <= 0) return 0;
  // A panel is named by its lower row and its first column, which matches the order in which
  // RendNacelleInput made them.
  auto panelAt = [&](int32_t r0, int32_t l) { return c.first + (r0 - c.firstRow) * P + l; };
  auto f = [&](int n, int32_t row, int32_t col) { return m_nacFlag[row][col][n - 1]; };
  for (int32_t R0 = c.firstRow; R0 < c.lastRow; ++R0) {
    const int32_t R1 = R0 + 1;
    // At the first and last band the missing neighbour is replaced by the band itself, so no index
    // leaves the part's rows.
    const int32_t Rm = R0 == c.firstRow ? R0 : R0 - 1;
    const int32_t below = R0 == c.firstRow ? R0 : R0 - 1;
    const int32_t above = R1 == c.lastRow ? R0 : R1;
    for (int32_t l = 0; l < P; ++l) {
      // Adding P before the remainder keeps the index from going negative: with 8 points, column 0
      // has 7 on its left.
      const int32_t lm = (l + P - 1) % P, lp = (l + 1) % P;
      const int32_t self = panelAt(R0, l);
      const int32_t C = f(1, R0, l);
      // A and B are the flags of the two edges meeting at the corner, along the column and along
      // the row. C, D, E and F are the first flags of this panel and its neighbours to the side,
      // above or below, and diagonally. P1, P2 and P3 are those neighbours in the same order.
      for (int corner = 0; corner < 4; ++corner) {
        int32_t A, B, D, E, F, P1, P2, P3;
        switch (corner) {
          case 0:
            A = f(2, R0, l), B = f(3, R0, l), D = f(1, R0, lm), E = f(1, Rm, l),
            F = f(1, Rm, lm);
            P1 = panelAt(R0, lm), P2 = panelAt(below, l), P3 = panelAt(below, lm);
            break;
          case 1:
            A = f(2, R0, l), B = f(3, R1, l), D = f(1, R0, lm), E = f(1, R1, l),
            F = f(1, R1, lm);
            P1 = panelAt(R0, lm), P2 = panelAt(above, l), P3 = panelAt(above, lm);
            break;
          case 2:
            A = f(2, R0, lp), B = f(3, R1, lp), D = f(1, R0, lp), E = f(1, R1, l),
            F = f(1, R1, lp);
            P1 = panelAt(R0, lp), P2 = panelAt(above, l), P3 = panelAt(above, lp);
            break;
          default:
            A = f(2, R0, lp), B = f(3, R0, lp), D = f(1, R0, lp), E = f(1, Rm, l),
            F = f(1, Rm, lp);
            P1 = panelAt(R0, lp), P2 = panelAt(below, l), P3 = panelAt(below, lp);
            break;
        }
        int32_t list[4];
        int n = 0;
        auto use = [&](std::initializer_list<int32_t> ps) {
          for (int32_t p : ps) list[n++] = p;
        };
        // The first matching case wins, so the order of the tests matters. With C, D, E and F 0
        // and both edge flags 1, all four panels are averaged; with both edge flags 0 the panel
        // keeps its own flat normal. If nothing matches, for example when B is 2, the list stays
        // empty and the average fails with 15529.
        if (C == 1 && B == 0) use({self});
        else if (C == 1 && B == 1 && E == 1) use({self, P2});
        else if (C == 1 && B == 1) use({self});
        else if (A == 0 && B == 0) use({self});
        else if (A == 0 && B == 1 && E == 1) use({P2});
        else if (A == 0 && B == 1) use({self, P2});
        else if (A == 1 && B == 0 && D == 1) use({P1});
        else if (A == 1 && B == 0) use({self, P1});
        else if (A == 1 && B == 1 && D != 1 && E == 1) use({P2});
        else if (A == 1 && B == 1 && D != 1 && F == 1) use({P3});
        else if (A == 1 && B == 1 && D != 1) use({self, P1, P2, P3});
        else if (A == 1 && B == 1 && F == 1) use({P1, P3});
        else if (A == 1 && B == 1) use({P1});
        float nn[3];
        if (!RendNormAve(list, n, nn)) {
          Fail(15529, m_strGeomFile, "CRend3D::RendCornAve()");
          GetErrorList().AddError(15529, nullptr, "CRend3D::RendNacelleCorners()");
          return 15529;
        }
        SetCorner(m_pPanels[self], corner, nn);
      }
    }
  }
  return 0;
}

// Interpolates linearly between the two sections around the height. With radius 2 at height 0 and
// 1.4 at 60, height 30 gives 1.7. Heights below the first section get its radius.
float CRend3D::TowerRadiusAt(float h) const {
  if (m_nTowerSections <= 0) return 0;
  if (h <= m_towerHeight[0]) return m_towerRadius[0];
  for (int32_t i = 1; i < m_nTowerSections; ++i) {
    if (h <= m_towerHeight[i]) {
      const float dz = m_towerHeight[i] - m_towerHeight[i - 1];
      // Prevents a division by almost zero between two sections at the same height.
      if (std::fabs(dz) <= kTiny) return m_towerRadius[i - 1];
      return m_towerRadius[i - 1] +
             (m_towerRadius[i] - m_towerRadius[i - 1]) * (h - m_towerHeight[i - 1]) / dz;
    }
  }
  return 0;
}
