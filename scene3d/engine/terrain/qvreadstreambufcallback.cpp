/*
 * Passes a limited number of bytes from another stream buffer, XORing them with a repeating key
 * when one is set. SetKey fixes the key and start position, then init must run before each member
 * to set the source, the byte count and the key position. Single and block reads advance the same
 * count and position, so a caller can mix them.
 */
#include "scene3d/engine/terrain/qvreadstreambufcallback.h"

#include <algorithm>
#include <cstring>

// Unsigned arithmetic wraps modulo 2^32, so each build yields the same bytes. Changing a constant
// would make members scrambled with the old key unreadable.
std::array<uint8_t, kTerrainKeyLength> BuildTerrainKey() {
  // A fixed multiplicative sequence over the program's seed words; never all zero bytes.
  static constexpr uint32_t kSeed = 0x51A7E3D5u, kStep = 0x9E3779B1u;
  std::array<uint8_t, kTerrainKeyLength> key{};
  uint32_t s = kSeed;
  for (int i = 0; i < kTerrainKeyLength; ++i) {
    s = s * 1664525u + 1013904223u + kStep * static_cast<uint32_t>(i);
    key[i] = static_cast<uint8_t>((s >> 13) ^ (s >> 24) ^ 0x5Au);
  }
  return key;
}

QVReadStreambufCallback::~QVReadStreambufCallback() { delete[] m_pKey; }

void QVReadStreambufCallback::SetKey(const uint8_t* key, int32_t start) {
  delete[] m_pKey;
  m_pKey = nullptr;
  m_nKeyLength = 0;
  if (key) {
    m_pKey = new uint8_t[kTerrainKeyLength];
    std::memcpy(m_pKey, key, kTerrainKeyLength);
    m_nKeyLength = kTerrainKeyLength;
  }
  m_nStart = start > 0 ? start % kTerrainKeyLength : 0;
  m_nPos = m_nStart;
}

void QVReadStreambufCallback::init(std::streambuf* buffer, uint64_t count) {
  // Each member starts at the same key position, however far the last one was read.
  m_nPos = m_nStart;
  m_pBuffer = buffer;
  m_nLeft = count;
  setg(&m_chGet, &m_chGet + 1, &m_chGet + 1);  // empty get area
}

QVReadStreambufCallback::int_type QVReadStreambufCallback::underflow() {
  if (gptr() && gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (m_nLeft == 0 || !m_pBuffer) return traits_type::eof();
  --m_nLeft;
  const int_type c = m_pBuffer->sbumpc();
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    // A source that ends early sets the count to 0, so later reads report the end as well.
    m_nLeft = 0;
    return traits_type::eof();
  }
  uint8_t b = static_cast<uint8_t>(traits_type::to_char_type(c));
  if (m_pKey) {
    b ^= m_pKey[m_nPos];
    if (++m_nPos >= m_nKeyLength) m_nPos = 0;
  }
  m_chGet = static_cast<char>(b);
  setg(&m_chGet, &m_chGet, &m_chGet + 1);
  return traits_type::to_int_type(m_chGet);
}

std::streamsize QVReadStreambufCallback::xsgetn(char* s, std::streamsize n) {
  // The same bytes as one underflow after another, read from the file in one go.
  std::streamsize done = 0;
  // A byte left by underflow is already unscrambled and counted, so it is copied without a key
  // step.
  if (n > 0 && gptr() && gptr() < egptr()) {
    *s = *gptr();
    gbump(1);
    done = 1;
  }
  if (done >= n || m_nLeft == 0 || !m_pBuffer) return done;
  const std::streamsize want = static_cast<std::streamsize>(
      std::min<uint64_t>(m_nLeft, static_cast<uint64_t>(n - done)));
  const std::streamsize got = m_pBuffer->sgetn(s + done, want);
  if (got < want) m_nLeft = 0;
  else m_nLeft -= static_cast<uint64_t>(got);
  if (m_pKey) {
    for (std::streamsize i = 0; i < got; ++i) {
      s[done + i] = static_cast<char>(static_cast<uint8_t>(s[done + i]) ^ m_pKey[m_nPos]);
      if (++m_nPos >= m_nKeyLength) m_nPos = 0;
    }
  }
  return done + std::max<std::streamsize>(got, 0);
}
