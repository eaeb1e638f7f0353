#pragma once
// The colour scales offered to the user: the six built-in scales (always indices 0 to 5)
// followed by the "*.CSC" files of a folder (the program folder unless set) in name order.
// Every look-up loads the list first when it is empty.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CColourScale;

class CColourScaleList {
 public:
  CColourScaleList();
  virtual ~CColourScaleList();
  CColourScaleList(const CColourScaleList&) = delete;
  CColourScaleList& operator=(const CColourScaleList&) = delete;

  // Rebuilds the list; the last scale loaded becomes current. Files that fail to read are
  // left out (their reading has shown why).
  void Load();
  void Clear();
  // The scale at the index (0 or below: the first, at or past the last: the last), made
  // current; null for an empty list.
  CColourScale* GetScale(int32_t index);
  // The index of the first scale of that Name, or -1.
  int32_t FindScale(const std::string& name);
  int32_t GetCurrentIndex();
  std::string GetCurrentName();
  std::string GetCurrentPath();
  CColourScale* GetCurrent() const { return m_pCurrent; }
  // Adds a scale at the end of the list (loaded first when empty) and makes it current.
  CColourScale* Add(std::unique_ptr<CColourScale> scale);
  int32_t GetCount() const { return static_cast<int32_t>(m_Scales.size()); }

  // Where the scale files are; empty means the program folder (PathApp).
  void SetFolder(const std::string& folder) { m_strFolder = folder; }
  const std::string& GetFolder() const { return m_strFolder; }

  int32_t m_bWriteBuiltIns = 0;

 private:
  void LoadIfEmpty();

  std::vector<std::unique_ptr<CColourScale>> m_Scales;
  std::string m_strFolder;
  CColourScale* m_pCurrent = nullptr;
};
