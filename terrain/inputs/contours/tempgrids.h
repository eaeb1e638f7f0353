#pragma once
// Temporary grids of a conversion: files of unique names in the process's private folder
// (no other user may read or replace them, and a read-only current folder does not
// matter), all removed when the list goes out of scope.
#include <cstdint>
#include <string>
#include <vector>

namespace qvgrid {

class TempGridList {
 public:
  TempGridList() = default;
  ~TempGridList();
  TempGridList(const TempGridList&) = delete;
  TempGridList& operator=(const TempGridList&) = delete;

  // Makes a new empty file and gives its path; 0, or the file-exception cause (the name
  // is then empty).
  int32_t Make(std::string& path);
  const std::vector<std::string>& Paths() const { return m_paths; }
  // Removes every file made so far.
  void RemoveAll();

 private:
  std::vector<std::string> m_paths;
};

}  // namespace qvgrid
