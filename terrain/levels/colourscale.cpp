/*
 * Holds a colour table with its level settings, moves it to and from a keyed text file, and makes
 * the built-in scales by blending between anchor colours. Opening and saving both pass through
 * SerializeText, which picks TextInput or TextOutput by the direction of the stream and empties
 * the scale after a failed read. AllocateColours has to come before SetColour, which writes only
 * to entries that exist. Setting colours does not make a scale count as filled: m_bEmpty turns 0
 * after a good read or in MakeScale.
 */
#include "terrain/levels/colourscale.h"

#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "terrain/levels/keyedfile.h"

#include <cstdio>

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// A fixed colour at a table index; the entries between two neighbouring anchors are blended from
// them.
struct Anchor {
  int32_t index, red, green, blue;
};

// The title is a printf format that takes the scale number as a long: %02ld turns 1 into 01.
struct BuiltInScale {
  const char* title;
  std::vector<Anchor> anchors;
  int32_t seaColour, levelsSpecified;
  double startLevel, endLevel;
};

// MakeScale needs anchors that start at 0, end at 255 and rise strictly: a gap at either end would
// leave black entries, and two equal indices would give a span of 0 to divide by. Adjacent indices
// make a hard edge, as from water at 0 to green at 1 in the third scale.
const std::vector<BuiltInScale>& BuiltIns() {
  static const std::vector<BuiltInScale> scales = {
      {"Kelmor general scale (Red->Green->Blue) %02ld",
       {{0, 0, 0, 0},
        {16, 0, 0, 255},
        {64, 0, 173, 255},
        {105, 0, 255, 255},
        {128, 0, 255, 0},
        {151, 255, 255, 0},
        {192, 255, 173, 0},
        {226, 255, 0, 0},
        {255, 255, 255, 255}},
       0,
       0,
       0.0,
       255.0},
      {"Kelmor general scale (Green->Brown) %02ld",
       {{0, 64, 192, 64},
        {32, 96, 224, 96},
        {112, 224, 224, 96},
        {160, 232, 232, 128},
        {192, 232, 168, 96},
        {255, 169, 105, 33}},
       0,
       0,
       0.0,
       255.0},
      {"Kelmor height scale (Water,Green->Brown->White) %02ld",
       {{0, 128, 192, 255},
        {1, 66, 194, 66},
        {16, 96, 224, 96},
        {56, 224, 224, 96},
        {80, 232, 232, 128},
        {96, 232, 168, 96},
        {128, 168, 104, 32},
        {255, 255, 255, 255}},
       1,
       1,
       0.0,
       2550.0},
      {"Kelmor height scale (Water,Green->Yellow->White) %02ld",
       {{0, 128, 192, 255},
        {1, 0, 96, 0},
        {55, 0, 255, 0},
        {56, 255, 255, 0},
        {128, 152, 152, 102},
        {255, 255, 255, 255}},
       1,
       1,
       0.0,
       8676.0},
      {"Kelmor roughness scale (Water,Yellow->Brown->Green->Grey) %02ld",
       {{0, 128, 192, 255},
        {14, 128, 192, 255},
        {15, 255, 255, 0},
        {112, 168, 104, 32},
        {153, 96, 224, 96},
        {184, 32, 128, 32},
        {204, 160, 160, 160},
        {255, 96, 96, 96}},
       1,
       1,
       0.0001,
       10.0},
      {"Kelmor general scale (Grey) %02ld", {{0, 0, 0, 0}, {255, 255, 255, 255}}, 0, 0, 0.0, 255.0},
  };
  return scales;
}

// Linear blend at step t of span; the added 0.5 makes the cast, which cuts off the fraction, round
// to the nearest value. From 0 to 255 over a span of 16, step 1 gives 15.94 + 0.5 = 16.44, so 16.
// This holds for values of 0 or above, as the anchors have.
int32_t Channel(int32_t c0, int32_t c1, int32_t t, int32_t span) {
  return static_cast<int32_t>(c0 + static_cast<double>(t) * (c1 - c0) / span + 0.5);
}

}  // namespace

CColourScale::CColourScale() { Reset(); }

CColourScale::~CColourScale() = default;

void CColourScale::Reset() {
  m_Colours.clear();
  Name.clear();
  Type = 1;
  SeaColour = 0;
  LevelsSpecified = 0;
  StartIndex = 0;
  StartLevel = 0.0;
  EndIndex = 255;
  EndLevel = 255.0;
  m_bEmpty = 1;
}

void CColourScale::Clear() {
  m_Header.Clear();
  m_strPathName.clear();
  Project.clear();
  m_bModified = 0;
  Reset();
}

void CColourScale::AllocateColours(int32_t n) {
  m_Colours.clear();
  if (n > 0) m_Colours.assign(static_cast<size_t>(n), kOpaqueBlack);
}

void CColourScale::SetColour(int32_t index, int32_t red, int32_t green, int32_t blue,
                             int32_t alpha) {
  if (index < 0 || index >= GetColourCount()) return;
  // Channels are masked, not clamped, so 256 is stored as 0. Red 169, green 105 and blue 33 with
  // alpha 255 become 0xFFA96921.
  m_Colours[static_cast<size_t>(index)] =
      (static_cast<uint32_t>(alpha & 0xFF) << 24) | (static_cast<uint32_t>(red & 0xFF) << 16) |
      (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

uint32_t CColourScale::GetColour(int32_t index) const {
  // Tested first because clamping into an empty table would end at index -1.
  if (m_Colours.empty()) return kOpaqueBlack;
  if (index < 0) index = 0;
  if (index >= GetColourCount()) index = GetColourCount() - 1;
  return m_Colours[static_cast<size_t>(index)];
}

bool CColourScale::OpenDocument(const std::string& path) {
  // Cleared before the file is tried, so a file that cannot be opened also leaves the scale empty.
  Clear();
  qvio::StdioFile file;
  if (!qvterrain::OpenForReading(file, path, "CColourScale::OpenDocument()")) return false;
  m_strPathName = path;
  CDataStream ds(file, CDataStream::load);
  bool ok = SerializeText(ds);
  m_bEmpty = ok ? 0 : 1;
  return ok;
}

bool CColourScale::OnSaveDocument(const std::string& path) {
  if (path.empty()) {
    qvterrain::ShowNoFileName();
    return false;
  }
  if (!m_Header.ConfirmOverwrite(path)) return false;
  qvio::StdioFile file;
  if (!qvterrain::OpenForSaving(file, path, "CColourScale::OnSaveDocument()")) return false;
  m_strPathName = path;
  CDataStream ds(file, CDataStream::store);
  bool ok = SerializeText(ds);
  // CloseSaved stands before the && so that it runs even when the output failed.
  return qvterrain::CloseSaved(file, ds, path, "CColourScale::OnSaveDocument()") && ok;
}

bool CColourScale::SerializeText(CDataStream& ds) {
  if (ds.IsStoring()) return TextOutput(ds);
  // A refused value fails the read even when TextInput got to its end.
  if (TextInput(ds) && !ds.IsValueRefused()) return true;
  qvterrain::ShowReadFailure(ds, 4, 0, "This is not a colour scale file or it has been corrupted.");
  Clear();
  return false;
}

bool CColourScale::TextOutput(CDataStream& ds) {
  ds.OutputFirstLine("[COLOURSCALE]", 4, 0);
  if (!m_Header.Output(ds)) return false;
  ds.OutputTag("[GENERAL]");
  ds.OutputKey("Project", Project);
  ds.OutputKey("Name", Name);
  qvterrain::OutputLong(ds, "Type", Type);
  qvterrain::OutputLong(ds, "SeaColour", SeaColour);
  qvterrain::OutputLong(ds, "LevelsSpecified", LevelsSpecified);
  qvterrain::OutputLong(ds, "StartIndex", StartIndex);
  ds.OutputDouble("StartLevel", StartLevel, "%lf");
  qvterrain::OutputLong(ds, "EndIndex", EndIndex);
  ds.OutputDouble("EndLevel", EndLevel, "%lf");
  ds.OutputTag("[ENDGENERAL]");
  ds.OutputTag("[COLOURS]");
  qvterrain::OutputLong(ds, "NoOfColours", GetColourCount());
  for (size_t i = 0; i < m_Colours.size(); ++i) {
    uint32_t c = m_Colours[i];
    char text[80];
    // Index first and alpha last, the order TextInput scans. Index 16 of the first built-in scale
    // is written as 16, 0, 0, 255, 255.
    std::snprintf(text, sizeof text, "%3ld %4ld %4ld %4ld %4ld", static_cast<long>(i),
                  static_cast<long>((c >> 16) & 0xFF), static_cast<long>((c >> 8) & 0xFF),
                  static_cast<long>(c & 0xFF), static_cast<long>((c >> 24) & 0xFF));
    ds.OutputKey("Colour", text);
  }
  ds.OutputTag("[ENDCOLOURS]");
  ds.OutputTag("[ENDCOLOURSCALE]");
  return true;
}

// After [ENDGENERAL] the end tag may be missing, as the end of the data also closes the scale. A
// file without [COLOURS] is accepted and leaves no colours, for which GetColour answers opaque
// black.
bool CColourScale::TextInput(CDataStream& ds) {
  if (!ds.InputFirstLine("[COLOURSCALE]")) return false;
  if (qvterrain::FormatTooNew(ds, 4, 0)) return false;
  bool header = ds.IsNextKey("[HEADER]") ? m_Header.Input(ds) : m_Header.InputFields(ds);
  if (!header) return false;
  if (!ds.InputTag("[GENERAL]") || !ds.InputString("Project", Project) ||
      !ds.InputString("Name", Name) || !ds.ReadInt("Type", Type, qvfile::FieldKind::code) ||
      !ds.ReadInt("SeaColour", SeaColour, qvfile::FieldKind::colour) || !ds.ReadInt("LevelsSpecified", LevelsSpecified, qvfile::FieldKind::code) ||
      !ds.ReadInt("StartIndex", StartIndex, qvfile::FieldKind::code) || !ds.ReadDouble("StartLevel", StartLevel, qvfile::FieldKind::code) ||
      !ds.ReadInt("EndIndex", EndIndex, qvfile::FieldKind::code) || !ds.ReadDouble("EndLevel", EndLevel, qvfile::FieldKind::code) ||
      !ds.InputTag("[ENDGENERAL]"))
    return false;
  for (;;) {
    if (ds.IsNextKey("[ENDCOLOURSCALE]")) {
      ds.InputTag("[ENDCOLOURSCALE]");
      break;
    }
    if (ds.IsEndOfData()) break;
    if (ds.IsNextKey("[COLOURS]")) {
      ds.InputTag("[COLOURS]");
      int32_t count = 0;
      if (!ds.ReadInt("NoOfColours", count, qvfile::FieldKind::count) || count < 1 || count > 256) return false;
      // The table is made anew here, so a second [COLOURS] section replaces the first, and entries
      // that no line names stay opaque black.
      AllocateColours(count);
      for (int32_t k = 0; k < count; ++k) {
        std::string value;
        if (!ds.InputString("Colour", value)) return false;
        int index = 0, red = 0, green = 0, blue = 0, alpha = 0;
        if (std::sscanf(value.c_str(), "%d %d %d %d %d", &index, &red, &green, &blue, &alpha) != 5)
          return false;
        // The index in the line decides the place, not the order of the lines; an index outside
        // the count is dropped without failing the read.
        SetColour(index, red, green, blue, alpha);
      }
      if (!ds.InputTag("[ENDCOLOURS]")) return false;
      continue;
    }
    // Another section: passed over up to the next tag line.
    if (!ds.SkipToNextTag()) break;
  }
  m_bModified = 0;
  return true;
}

bool CColourScaleDefault::MakeScale(int32_t number, CColourScale& scale) const {
  if (number < 1 || number > kScaleCount) return false;
  // Numbers count from 1 and the table from 0. The test above uses kScaleCount, so that constant
  // and the number of rows in BuiltIns have to agree.
  const BuiltInScale& b = BuiltIns()[static_cast<size_t>(number - 1)];
  // Reset keeps the header, so of its fields only the Title is replaced below.
  scale.Reset();
  scale.AllocateColours(256);
  for (size_t k = 0; k + 1 < b.anchors.size(); ++k) {
    const Anchor& a0 = b.anchors[k];
    const Anchor& a1 = b.anchors[k + 1];
    int32_t span = a1.index - a0.index;
    // Both ends are included, so an inner anchor is written twice with the same colour, as the
    // last step of one stretch and the first of the next. In scale 1 the stretch from 16 to 64 has
    // span 48; green at index 40 is 173 x 24 / 48 + 0.5 = 87.
    for (int32_t t = 0; t <= span; ++t)
      scale.SetColour(a0.index + t, Channel(a0.red, a1.red, t, span),
                      Channel(a0.green, a1.green, t, span), Channel(a0.blue, a1.blue, t, span),
                      255);
  }
  scale.Type = 1;
  scale.SeaColour = b.seaColour;
  scale.LevelsSpecified = b.levelsSpecified;
  scale.StartIndex = 0;
  scale.StartLevel = b.startLevel;
  scale.EndIndex = 255;
  scale.EndLevel = b.endLevel;
  char text[128];
  std::snprintf(text, sizeof text, b.title, static_cast<long>(number));
  scale.m_Header.Title = text;
  std::snprintf(text, sizeof text, "Kelmor%02ld", static_cast<long>(number));
  scale.Name = text;
  scale.m_strPathName.clear();
  scale.m_bModified = 0;
  scale.m_bEmpty = 0;
  return true;
}

void MakeTwoColourScale(CColourScale& scale, int32_t red1, int32_t green1, int32_t blue1,
                        int32_t red2, int32_t green2, int32_t blue2) {
  // The caller allocates the 256 entries beforehand; only colours change here, not the name,
  // levels or flags.
  if (scale.GetColourCount() != 256) return;
  auto channel = [](int32_t first, int32_t second, int32_t i) {
    // Dividing by 255 rather than 256 lets index 255 reach the second colour exactly. From 0 to
    // 100, index 128 gives 50.2 + 0.5 = 50.7, so 50.
    return static_cast<int32_t>(first + (second - first) / 255.0 * i + 0.5);
  };
  for (int32_t i = 0; i < 256; ++i)
    scale.SetColour(i, channel(red1, red2, i), channel(green1, green2, i), channel(blue1, blue2, i),
                    255);
}
