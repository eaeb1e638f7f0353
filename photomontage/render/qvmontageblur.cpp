/*
 * Streams a turbine image file row by row through a sliding window of five rows, with optional
 * colour shifts and blur. Init checks the header against the file's length and preloads two rows;
 * each NextRow or SkipRows step then moves the window down by one through Advance. m_nOffset maps
 * the window's rows, top to bottom, to places in the plane buffers, so moving it copies no pixels.
 * The blur level and shifts must be set after Init and before the first step, because rows are
 * shifted once, as they enter the window.
 */
#include "photomontage/render/qvmontageblur.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <cstring>

namespace {

// One line a level. Each line's weights add up to the divisor of the same level below, which keeps
// a flat area unchanged: at level 4, 200 gives (200 * 233 + 116) / 233 = 200. Change both tables
// together.
constexpr int32_t kKernels[7][25] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 2, 8, 2, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 2, 4, 2, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {1, 4, 7, 4, 1, 4, 12, 21, 12, 4, 7, 21, 37, 21, 7, 4, 12, 21, 12, 4, 1, 4, 7, 4, 1},
    {2, 5, 7, 5, 2, 5, 12, 16, 12, 5, 7, 16, 21, 16, 7, 5, 12, 16, 12, 5, 2, 5, 7, 5, 2},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};
constexpr int32_t kDivisors[7] = {1, 20, 16, 9, 233, 209, 25};

int32_t Le32(const unsigned char* p) {
  // Widened to unsigned before shifting, so a top byte of 128 or more does not shift into a sign
  // bit. Four bytes of 255 give -1.
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(p[3]) << 24);
}

uint8_t Shifted(int32_t value, int32_t shift) {
  // The floor is 1, not 0, so a shifted pixel stays distinct from the 0 that ReadRow gives to
  // pixels with mask 255.
  return static_cast<uint8_t>(std::clamp(shift + value, 1, 255));
}

}  // namespace

const int32_t* CQvMontageBlur::Kernel(int32_t level) { return kKernels[std::clamp(level, 0, 6)]; }
int32_t CQvMontageBlur::Divisor(int32_t level) { return kDivisors[std::clamp(level, 0, 6)]; }

CQvMontageBlur::~CQvMontageBlur() { Close(); }

// May be called again on an open reader, as it closes that first. On failure the two sizes are set
// to 0.
bool CQvMontageBlur::Init(const std::string& fileName, bool showMessage) {
  Close();
  // One attempt: nothing on Linux holds a finished file, and a missing file stays missing.
  m_File.open(fileName, std::ios::binary);
  bool ok = m_File.is_open();
  unsigned char header[24];
  if (ok) ok = static_cast<bool>(m_File.read(reinterpret_cast<char*>(header), sizeof header));
  if (ok) {
    m_nVMid = Le32(header), m_nHMin = Le32(header + 4), m_nVMin = Le32(header + 8);
    m_nHSize = Le32(header + 12), m_nVSize = Le32(header + 16), m_nComponents = Le32(header + 20);
    // No picture is 2^28 pixels across: a placement beyond that is damage, and would
    // overflow the compositor's arithmetic.
    constexpr int32_t kFar = 1 << 28;
    auto near = [](int32_t v) { return v > -kFar && v < kFar; };
    ok = m_nHSize >= 1 && m_nVSize >= 1 && m_nComponents >= 0 && m_nComponents <= 256 &&
         near(m_nHMin) && near(m_nVMin) && near(m_nVMid);
  }
  if (ok) {
    // The length the header promises, before anything is sized by it.
    const uint64_t expected = 24 + 16ull * m_nComponents + 5ull * m_nHSize * m_nVSize;
    m_File.seekg(0, std::ios::end);
    ok = static_cast<uint64_t>(m_File.tellg()) == expected;
    m_File.seekg(24 + 16 * static_cast<std::streamoff>(m_nComponents), std::ios::beg);
  }
  if (!ok) {
    m_File.close();
    // Comes after close, which itself sets the fail bit on a file that was not open.
    m_File.clear();
    m_nHSize = m_nVSize = 0;
    if (showMessage)
      plat::MessageBox("CQvMontageBlur::Init() - could not open turbine render file.\n\n" + fileName);
    return false;
  }
  m_bOpen = true;
  m_strFileName = fileName;
  m_nRowsRead = 0;
  m_nCalls = 0;
  // Each row has two spare columns on either side, which keep colour 0 and mask 255 and let the
  // filter read past the edges. For a width of 100 the offsets are 2, 106, 210, 314 and 418 in 520
  // bytes.
  const size_t size = 5 * (static_cast<size_t>(m_nHSize) + 4);
  m_Red.assign(size, 0), m_Green.assign(size, 0), m_Blue.assign(size, 0), m_Mask.assign(size, 255);
  m_Planes.resize(5 * static_cast<size_t>(m_nHSize));
  for (int i = 0; i < 5; ++i) m_nOffset[i] = 2 + i * (m_nHSize + 4);
  // The first two file rows go into the lower two places. The first Advance moves row 0 to the
  // centre, with two blank rows above it.
  ReadRow(m_nOffset[3]);
  ReadRow(m_nOffset[4]);
  return true;
}

void CQvMontageBlur::ReadRow(int32_t offset) {
  const size_t w = static_cast<size_t>(m_nHSize);
  uint8_t* r = &m_Red[offset];
  uint8_t* g = &m_Green[offset];
  uint8_t* b = &m_Blue[offset];
  uint8_t* m = &m_Mask[offset];
  // Below the last file row the window is filled with blank rows, so the last two output rows can
  // still be filtered. A failed read gives a blank row too.
  if (m_nRowsRead >= m_nVSize || !m_File.read(reinterpret_cast<char*>(m_Planes.data()), 5 * w)) {
    std::memset(r, 0, w), std::memset(g, 0, w), std::memset(b, 0, w), std::memset(m, 255, w);
    return;
  }
  ++m_nRowsRead;
  // A file row holds its planes one after the other; the first w bytes are not used here.
  const uint8_t* pm = &m_Planes[w];
  const uint8_t* pr = &m_Planes[2 * w];
  const uint8_t* pg = &m_Planes[3 * w];
  const uint8_t* pb = &m_Planes[4 * w];
  for (size_t i = 0; i < w; ++i) {
    m[i] = pm[i];
    // Whatever colour the file has under mask 255 is dropped, or the blur would draw it into
    // neighbouring pixels.
    if (pm[i] == 255)
      r[i] = g[i] = b[i] = 0;
    else
      r[i] = pr[i], g[i] = pg[i], b[i] = pb[i];
  }
}

void CQvMontageBlur::ApplyShift(int32_t offset) {
  // More than a shortcut: Shifted turns 0 into 1 even for a shift of 0.
  if (!(m_nBrightShift || m_nRedShift || m_nGreenShift || m_nBlueShift)) return;
  // Shifts are percentages of 255, each cut to a whole number before adding: brightness 10 and red
  // 20 give 25 + 51 = 76.
  const int32_t bright = m_nBrightShift * 255 / 100;
  const int32_t sr = bright + m_nRedShift * 255 / 100, sg = bright + m_nGreenShift * 255 / 100,
                sb = bright + m_nBlueShift * 255 / 100;
  uint8_t* r = &m_Red[offset];
  uint8_t* g = &m_Green[offset];
  uint8_t* b = &m_Blue[offset];
  const uint8_t* m = &m_Mask[offset];
  for (int32_t i = 0; i < m_nHSize; ++i)
    if (m[i] != 255) r[i] = Shifted(r[i], sr), g[i] = Shifted(g[i], sg), b[i] = Shifted(b[i], sb);
}

void CQvMontageBlur::Filter(const std::vector<uint8_t>& buf, uint8_t* out) const {
  const int32_t level = std::clamp(m_nBlurLevel, 0, 6);
  if (level == 0) {
    // Level 0 copies the window's middle row, which is also the row the kernels centre on.
    std::memcpy(out, &buf[m_nOffset[2]], m_nHSize);
    return;
  }
  const int32_t* k = kKernels[level];
  const int32_t div = kDivisors[level];
  for (int32_t i = 0; i < m_nHSize; ++i) {
    int32_t sum = 0;
    for (int row = 0; row < 5; ++row) {
      const uint8_t* p = &buf[m_nOffset[row] + i - 2];
      const int32_t* kr = k + row * 5;
      sum += kr[0] * p[0] + kr[1] * p[1] + kr[2] * p[2] + kr[3] * p[3] + kr[4] * p[4];
    }
    // Half the divisor is added to round to nearest: a lone 255 among zeros at level 3 gives (255
    // + 4) / 9 = 28.
    out[i] = static_cast<uint8_t>(std::clamp((sum + div / 2) / div, 0, 255));
  }
}

void CQvMontageBlur::Advance() {
  // The shifts are set after Init has read the first two rows.
  if (m_nCalls++ == 0) ApplyShift(m_nOffset[3]), ApplyShift(m_nOffset[4]);
  const int32_t oldest = m_nOffset[0];
  // The places turn round by one and the oldest row's memory takes the new row: 2, 106, 210, 314,
  // 418 becomes 106, 210, 314, 418, 2.
  for (int i = 0; i < 4; ++i) m_nOffset[i] = m_nOffset[i + 1];
  m_nOffset[4] = oldest;
  ReadRow(m_nOffset[4]);
  ApplyShift(m_nOffset[4]);
}

void CQvMontageBlur::SkipRows(int32_t count) {
  if (!m_bOpen) return;
  // Seeking in the file instead would leave the wrong neighbours in the window and miss the first
  // call's shifts. After skipping 10 rows, file row 9 is at the centre and NextRow gives row 10.
  for (int32_t k = 0; k < count; ++k) Advance();
}

void CQvMontageBlur::NextRow(uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* mask) {
  // On a closed reader the four output buffers are left as they were.
  if (!m_bOpen) return;
  Advance();
  Filter(m_Red, red);
  Filter(m_Green, green);
  Filter(m_Blue, blue);
  Filter(m_Mask, mask);
}

// May be called repeatedly. The placement and size fields keep their values.
void CQvMontageBlur::Close() {
  m_bOpen = false;
  if (m_File.is_open()) m_File.close();
  m_File.clear();
  m_Red.clear(), m_Green.clear(), m_Blue.clear(), m_Mask.clear(), m_Planes.clear();
  m_Red.shrink_to_fit(), m_Green.shrink_to_fit(), m_Blue.shrink_to_fit(), m_Mask.shrink_to_fit();
}
