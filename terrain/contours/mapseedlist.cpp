/*
 * Parses the seed lines and the class table behind them in one forward pass over the stream, then
 * joins the two by class number. Seeds are stored with a roughness of 0, and that 0 doubles as the
 * mark of a class the table did not supply. Every failure goes through a message box and returns
 * -1.
 */
#include "terrain/contours/mapseedlist.h"

#include "foundation/files/saturate.h"
#include "platform/messagebox.h"
#include "terrain/contours/gencontour.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Up to n numbers of a line; missing ones are 0.
void LineNumbers(const std::string& line, double* out, int n) {
  size_t pos = 0;
  std::string token;
  for (int i = 0; i < n; ++i) {
    out[i] = 0.0;
    if (qvfmt::NextLineToken(line, pos, token)) qvfmt::ParseDouble(token.c_str(), out[i]);
  }
}

int32_t Fail(const char* text) {
  plat::MessageBox(text);
  return -1;
}

}  // namespace

CMapSeedList::CMapSeedList() = default;
CMapSeedList::~CMapSeedList() { Clear(); }

void CMapSeedList::Clear() {
  m_Seeds.clear();
  // The pointer refers to a seed owned by m_Seeds, so it must go together with them.
  m_pCurrent = nullptr;
  m_strTitle.clear();
  m_nSeeds = 0;
}

int32_t CMapSeedList::ReadSeeds(std::istream& file) {
  m_nSeeds = 0;
  std::string line;
  bool more = false;
  // more stays true when a negative first number ends the loop and turns false when the input runs
  // out, which the class table check relies on.
  while ((more = ReadNonBlankLine(file, line))) {
    double v[4];
    LineNumbers(line, v, 4);
    if (v[0] < 0) break;
    double e = v[2], n = v[3];
    if (m_Transform.on) {
      e = m_Transform.X(e);
      n = m_Transform.Y(n);
    }
    m_Seeds.push_back(
        std::make_unique<CMapSeed>(RoundToInt32(v[1]), RoundToInt32(e), RoundToInt32(n)));
    m_pCurrent = m_Seeds.back().get();
    ++m_nSeeds;
  }
  if (m_nSeeds == 0) return Fail("No seed values have been defined");
  if (!more || !ReadNonBlankLine(file, line)) return Fail("No roughness values have been defined");
  std::map<int32_t, double> classes;  // the last line of a class counts
  int lines = 0;
  do {
    // Lines are counted, not distinct classes, so repeating a class uses up the limit too.
    if (++lines > maxClasses) return Fail("Too many roughness classes - maximum=100");
    size_t pos = 0;
    std::string token;
    int64_t number = 0;
    double roughness = 0.0;
    if (qvfmt::NextLineToken(line, pos, token)) qvfmt::ParseLong(token.c_str(), number);
    if (qvfmt::NextLineToken(line, pos, token)) qvfmt::ParseDouble(token.c_str(), roughness);
    roughness = m_Transform.Height(roughness);
    if (roughness <= 0.0) return Fail("Roughness class value must be greater than 0");
    classes[qvfmt::ClampToInt32(number)] = roughness;
  } while (ReadNonBlankLine(file, line));
  for (auto& seed : m_Seeds) {
    auto it = classes.find(seed->m_nClass);
    if (it != classes.end()) seed->m_dValue = it->second;
  }
  // Stored roughnesses are all above 0, so a seed still at 0 has a class without a table line.
  for (auto& seed : m_Seeds) {
    if (seed->m_dValue > 0.0) continue;
    char text[80];
    std::snprintf(text, sizeof text, "Roughness not defined for class %d", seed->m_nClass);
    return Fail(text);
  }
  return m_nSeeds;
}
