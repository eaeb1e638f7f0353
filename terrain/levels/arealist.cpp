/*
 * Fills a fixed table of area styles on construction and answers look-ups by feature code or by
 * position, through pointers to entries that the list goes on owning.
 */
#include "terrain/levels/arealist.h"

CAreaList::CAreaList() {
  m_Areas.reserve(23);
  SetDefaults();
}

CAreaList::~CAreaList() {
  m_Areas.clear();
  m_nCount = 0;
}

void CAreaList::SetDefaults() {
  // Eleven entries share code 100, so FindArea(100) gives the first of them and GetArea alone
  // reaches the other ten; with the twelve rows below they make 23.
  for (int i = 0; i < 11; ++i)
    m_Areas.push_back(std::make_unique<CArea>(100, CArea::noFill, 0, 0, 0));
  struct Row {
    int32_t code, style, red, green, blue;
  };
  static const Row rows[] = {
      {1100, -2, 208, 208, 208}, {1200, -2, 0, 224, 0},   {1300, -2, 0, 224, 0},
      {1400, -2, 0, 224, 0},     {1500, -2, 0, 224, 0},   {1600, 5, 0, 0, 0},
      {1700, 5, 0, 0, 0},        {1800, 5, 0, 0, 0},      {1900, 5, 0, 0, 0},
      {2000, -2, 160, 160, 255}, {2100, -2, 255, 192, 0}, {2200, -2, 192, 192, 128},
  };
  for (const Row& r : rows)
    m_Areas.push_back(std::make_unique<CArea>(r.code, r.style, r.red, r.green, r.blue));
  m_nCount = static_cast<int32_t>(m_Areas.size());
}

const CArea* CAreaList::FindArea(int32_t code) const {
  for (const auto& area : m_Areas)
    if (area->m_nCode == code) return area.get();
  return nullptr;
}

const CArea* CAreaList::GetArea(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_Areas.size())) return nullptr;
  return m_Areas[static_cast<size_t>(index)].get();
}
