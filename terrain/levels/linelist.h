#pragma once
// Default line styles of feature codes: a table of 21 line types (pen style, width and
// colour) looked up by the feature code modulo 100.
#include <cstdint>
#include <memory>
#include <vector>

class CLine {
 public:
  CLine(int32_t type, int32_t penStyle, int32_t width, int32_t red, int32_t green, int32_t blue)
      : m_nType(type),
        m_nPenStyle(penStyle),
        m_nWidth(width),
        m_nRed(red),
        m_nBlue(blue),
        m_nGreen(green) {}
  virtual ~CLine() = default;
  // 0x00BBGGRR, the form pens are made with.
  uint32_t GetColour() const {
    return static_cast<uint32_t>(m_nRed) | (static_cast<uint32_t>(m_nGreen) << 8) |
           (static_cast<uint32_t>(m_nBlue) << 16);
  }

  enum PenStyle : int32_t { solid = 0, dash = 1, dot = 2, dashDot = 3, dashDotDot = 4, noLine = 5 };
  int32_t m_nType;
  int32_t m_nPenStyle;
  int32_t m_nWidth;
  int32_t m_nRed;
  int32_t m_nBlue;
  int32_t m_nGreen;
};

class CLineList {
 public:
  CLineList();
  virtual ~CLineList();
  // Appends the 21 default lines.
  void SetDefaults();
  // The line of type (n modulo 100, sign of n kept); null for a negative remainder, one
  // beyond the table or a type the table lacks.
  const CLine* FindLine(int32_t n) const;
  int32_t GetCount() const { return m_nCount; }
  const CLine* GetLine(int32_t index) const;

 private:
  int32_t m_nCount = 0;
  std::vector<std::unique_ptr<CLine>> m_Lines;
};
