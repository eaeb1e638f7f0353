#pragma once
// The fields of a binary file held whole in memory, in the machine's (little-endian) order.
// Past the end every read fails and the reader stays failed, so a caller checks once after
// a block; counts are checked against Left() before they size anything.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qv {

class ByteReader {
 public:
  explicit ByteReader(const std::string& in) : m_in(in) {}
  bool Bytes(void* p, size_t n) {
    if (!m_ok || m_in.size() - m_pos < n) return m_ok = false;
    std::memcpy(p, m_in.data() + m_pos, n);
    m_pos += n;
    return true;
  }
  bool Skip(size_t n) {
    if (!m_ok || m_in.size() - m_pos < n) return m_ok = false;
    m_pos += n;
    return true;
  }
  int32_t Int() {
    int32_t v = 0;
    Bytes(&v, 4);
    return v;
  }
  float Float() {
    float v = 0;
    Bytes(&v, 4);
    return v;
  }
  double Double() {
    double v = 0;
    Bytes(&v, 8);
    return v;
  }
  size_t Left() const { return m_in.size() - m_pos; }
  bool AtEnd() const { return m_pos == m_in.size(); }
  bool m_ok = true;

 protected:
  const std::string& m_in;
  size_t m_pos = 0;
};

}  // namespace qv
