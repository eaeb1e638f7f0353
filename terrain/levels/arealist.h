#pragma once
// Default area styles of feature codes: 23 entries of fill style and colour, looked up by
// the exact feature code (the first entry of a code is the one found).
#include <cstdint>
#include <memory>
#include <vector>

class CArea {
 public:
  CArea(int32_t code, int32_t fillStyle, int32_t red, int32_t green, int32_t blue)
      : m_nCode(code), m_nFillStyle(fillStyle), m_nRed(red), m_nBlue(blue), m_nGreen(green) {}
  virtual ~CArea() = default;
  uint32_t GetColour() const {
    return static_cast<uint32_t>(m_nRed) | (static_cast<uint32_t>(m_nGreen) << 8) |
           (static_cast<uint32_t>(m_nBlue) << 16);
  }

  // -2 solid fill, 5 no fill, 0 to 4 a hatch (horizontal, vertical, forward diagonal,
  // backward diagonal, cross).
  enum FillStyle : int32_t { solidFill = -2, noFill = 5 };
  int32_t m_nCode;
  int32_t m_nFillStyle;
  int32_t m_nRed;
  int32_t m_nBlue;
  int32_t m_nGreen;
};

class CAreaList {
 public:
  CAreaList();
  virtual ~CAreaList();
  // Appends the 23 default areas.
  void SetDefaults();
  // The first area of exactly that code, or null.
  const CArea* FindArea(int32_t code) const;
  int32_t GetCount() const { return m_nCount; }
  const CArea* GetArea(int32_t index) const;

 private:
  int32_t m_nCount = 0;
  std::vector<std::unique_ptr<CArea>> m_Areas;
};
