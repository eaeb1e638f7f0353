#pragma once
// Filling the holes of grid files from other grid files of the same kind, in place: the
// model of the fill dialog. The files are checked first (all open with the kind's type
// code, the first with square cells); then each target takes, point by point, the value
// of the first other file in list order that covers one of its missing points. Each
// target is rewritten through a copy, so a failure leaves it as it was (and the targets
// filled before it filled).
#include <cstdint>
#include <string>
#include <vector>

class CGridData;

class CQVGridFill {
 public:
  enum : int32_t { modeFirst = 1, modeAll = 2 };

  // Check pass, then fill pass over the first file or all of them. False, with the
  // message shown, at the first file that cannot be opened or filled, or when the first
  // file's cells are not square.
  bool CrossCheckFiles();
  // Fills the target's missing points (target open read-write) from each source in turn.
  // False, with the source's error text shown, when a source cannot be opened or the
  // target cannot be written.
  bool FillMissing(CGridData& target, const std::vector<std::string>& sources);
  // "GTR1" after the roughness filter, else "GTH1" (three characters are compared).
  std::string RequiredTypeCode() const { return m_bRoughness ? "GTR1" : "GTH1"; }

  std::vector<std::string> m_Files;
  int32_t m_nFilterIndex = 1;
  bool m_bRoughness = false;
  int32_t m_nMode = modeFirst;

 private:
  std::string m_strTarget;  // the target's own path while its copy is filled
};
