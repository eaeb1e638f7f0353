/*
 * Keeps the colour scales in a vector that owns them, with m_pCurrent pointing at the selected
 * one. Load builds the list from the built-in scales and then the files of the folder, and
 * look-ups reach it through LoadIfEmpty. Pointers handed out hold until the next Clear or Load,
 * since a growing vector moves its unique_ptrs and not the scales.
 */
#include "terrain/levels/colourscalelist.h"

#include "foundation/globalvars.h"
#include "platform/paths.h"
#include "terrain/levels/colourscale.h"
#include "terrain/levels/keyedfile.h"

#include <algorithm>

CColourScaleList::CColourScaleList() = default;

CColourScaleList::~CColourScaleList() { Clear(); }

void CColourScaleList::Clear() {
  m_Scales.clear();
  m_pCurrent = nullptr;
}

void CColourScaleList::Load() {
  Clear();
  if (m_strFolder.empty()) {
    // The user's setting goes before the machine's, and the folder found is kept for later loads.
    m_strFolder = ReadRegistryString(plat::RegRoot::CurrentUser, "PathApp");
    if (m_strFolder.empty())
      m_strFolder = ReadRegistryString(plat::RegRoot::LocalMachine, "PathApp");
  }
  CColourScaleDefault defaults;
  for (int32_t n = 1; n <= defaults.GetCount(); ++n) {
    auto scale = std::make_unique<CColourScale>();
    defaults.MakeScale(n, *scale);
    if (m_bWriteBuiltIns && !m_strFolder.empty())
      scale->OnSaveDocument(plat::JoinPath(m_strFolder, scale->Name + ".CSC"));
    // Taken before the move below, which leaves scale null.
    m_pCurrent = scale.get();
    m_Scales.push_back(std::move(scale));
  }
  if (m_strFolder.empty()) return;
  std::vector<std::string> names;
  for (const plat::DirEntry& e : plat::ListFolder(m_strFolder, "*.CSC"))
    if (!e.isFolder && !e.isHidden) names.push_back(e.name);
  // In name order, upper and lower case alike, as the files are listed on Windows.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Upper case puts a.CSC before B.CSC, where plain bytes would not; names differing in case
    // alone fall back to the byte order.
    const std::string ua = qvterrain::Upper(a), ub = qvterrain::Upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  for (const std::string& name : names) {
    auto scale = std::make_unique<CColourScale>();
    if (!scale->OpenDocument(plat::JoinPath(m_strFolder, name))) continue;
    m_pCurrent = scale.get();
    m_Scales.push_back(std::move(scale));
  }
}

CColourScale* CColourScaleList::Add(std::unique_ptr<CColourScale> scale) {
  // Loaded first, because LoadIfEmpty does nothing once the list holds a scale and the built-ins
  // would stay out.
  LoadIfEmpty();
  m_pCurrent = scale.get();
  m_Scales.push_back(std::move(scale));
  return m_pCurrent;
}

void CColourScaleList::LoadIfEmpty() {
  if (m_Scales.empty()) Load();
}

CColourScale* CColourScaleList::GetScale(int32_t index) {
  LoadIfEmpty();
  if (m_Scales.empty()) return nullptr;
  int32_t last = GetCount() - 1;
  if (index <= 0) index = 0;
  if (index >= last) index = last;
  m_pCurrent = m_Scales[static_cast<size_t>(index)].get();
  return m_pCurrent;
}

int32_t CColourScaleList::FindScale(const std::string& name) {
  LoadIfEmpty();
  for (size_t i = 0; i < m_Scales.size(); ++i)
    if (m_Scales[i]->Name == name) return static_cast<int32_t>(i);
  return -1;
}

int32_t CColourScaleList::GetCurrentIndex() {
  LoadIfEmpty();
  if (m_Scales.empty()) return -1;
  for (size_t i = 0; i < m_Scales.size(); ++i)
    if (m_Scales[i].get() == m_pCurrent) return static_cast<int32_t>(i);
  m_pCurrent = m_Scales.front().get();
  return 0;
}

std::string CColourScaleList::GetCurrentName() {
  // GetCurrentIndex runs first: it makes m_pCurrent point at an entry of the list before it is
  // read.
  return GetCurrentIndex() < 0 ? std::string() : m_pCurrent->Name;
}

std::string CColourScaleList::GetCurrentPath() {
  return GetCurrentIndex() < 0 ? std::string() : m_pCurrent->GetPathName();
}
