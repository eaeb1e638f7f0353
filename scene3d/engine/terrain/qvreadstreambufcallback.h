#pragma once
// The stream filter through which terrain archive members are read: it delivers exactly
// the member's bytes from the archive file's buffer, unscrambled with the terrain key
// from a start position when a key is set, then end of file.
#include "foundation/referenced.h"

#include <array>
#include <cstdint>
#include <streambuf>

// The key that scrambles terrain archive members, built from the program's constants;
// the archive writer and the reader share it.
constexpr int kTerrainKeyLength = 209;
std::array<uint8_t, kTerrainKeyLength> BuildTerrainKey();

class QVReadStreambufCallback : public std::streambuf, public smrt::Referenced {
 public:
  QVReadStreambufCallback() = default;
  ~QVReadStreambufCallback() override;
  QVReadStreambufCallback(const QVReadStreambufCallback&) = delete;
  QVReadStreambufCallback& operator=(const QVReadStreambufCallback&) = delete;

  // With a key, copies its 209 bytes; the start position is the value modulo 209 when it
  // is above 0, else 0. Without a key the bytes pass unchanged.
  void SetKey(const uint8_t* key, int32_t start);
  // Called before a member is read: the file's buffer at the member and its byte count.
  void init(std::streambuf* buffer, uint64_t count);
  bool HasKey() const { return m_pKey != nullptr; }
  int32_t StartPosition() const { return m_nStart; }

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* s, std::streamsize n) override;

 private:
  char m_chGet = 0;  // the one-character get area
  std::streambuf* m_pBuffer = nullptr;
  uint64_t m_nLeft = 0;
  uint8_t* m_pKey = nullptr;
  int32_t m_nKeyLength = 0;
  int32_t m_nStart = 0;
  int32_t m_nPos = 0;
};
