/*
 * Builds the table of default pens and finds them by feature code or by position. The constructor
 * fills the table and the list owns its lines, so a pointer handed out must not be used after the
 * list is gone.
 */
#include "terrain/levels/linelist.h"

CLineList::CLineList() {
  m_Lines.reserve(21);
  SetDefaults();
}

CLineList::~CLineList() {
  m_Lines.clear();
  m_nCount = 0;
}

void CLineList::SetDefaults() {
  struct Row {
    int32_t type, style, width, red, green, blue;
  };
  static const Row rows[] = {
      {0, 5, 1, 0, 0, 0},         {1, 0, 1, 0, 0, 0},      {2, 2, 1, 0, 0, 0},
      {3, 1, 1, 0, 0, 0},         {4, 3, 1, 0, 0, 0},      {5, 4, 1, 0, 0, 0},
      {6, 0, 1, 255, 0, 0},       {7, 0, 1, 0, 255, 0},    {8, 0, 1, 0, 0, 255},
      {9, 0, 1, 0, 0, 0},         {10, 0, 1, 0, 0, 0},     {11, 0, 16, 0, 0, 192},
      {12, 0, 12, 255, 0, 0},     {13, 0, 8, 255, 128, 0}, {14, 0, 8, 192, 192, 0},
      {15, 1, 1, 0, 0, 0},        {16, 2, 1, 0, 0, 0},     {17, 0, 4, 0, 0, 0},
      {18, 0, 12, 128, 128, 128}, {19, 0, 8, 0, 0, 0},     {20, 0, 4, 0, 0, 255},
  };
  for (const Row& r : rows)
    m_Lines.push_back(std::make_unique<CLine>(r.type, r.style, r.width, r.red, r.green, r.blue));
  // FindLine takes its upper bound from this count, so it has to follow the table's size.
  m_nCount = static_cast<int32_t>(m_Lines.size());
}

const CLine* CLineList::FindLine(int32_t n) const {
  // 2015 gives 15, the dashed black line. With 21 lines held, 1021 gives 21 and is refused, as is
  // -5, which stays -5.
  int32_t t = n % 100;
  if (t < 0 || t > m_nCount - 1) return nullptr;
  // The match is on the stored type, not on the position in the vector.
  for (const auto& line : m_Lines)
    if (line->m_nType == t) return line.get();
  return nullptr;
}

const CLine* CLineList::GetLine(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_Lines.size())) return nullptr;
  return m_Lines[static_cast<size_t>(index)].get();
}
