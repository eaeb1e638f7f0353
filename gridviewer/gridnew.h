#pragma once
// A new height or roughness grid for a chosen rectangle and spacing, built from grid files
// of one kind: the model of the New Grid dialog (its fields, Initialise, the checks on
// OK) and of the document's build step (size check, coverage count, build).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMapRegion;
class CQVMapCover;

class CQVGridNew {
 public:
  enum : int {
    idFileName = 2020,
    idWest = 2022,
    idSouth = 2023,
    idEast = 2024,
    idNorth = 2025,
    idBrowseFiles = 2026,
    idFiles = 2027,
    idInitialise = 2028,
    idSpacing = 2029,
    idTitle = 2030,
    idDefault = 2031,
    idSetMissing = 2032,
    idMinimum = 2033,
    idSetMinimum = 2034,
    idBrowseOutput = 2021,
  };
  // The largest east or north a map region holds in 32-bit centimetres.
  static constexpr double kMaxCoordinate = 21474836.0;

  // Opens every based-on file in order: the type code of the first, the union of their
  // extents, the smallest column spacing, each rounded to 0.01 m, then East and North cut
  // back to whole spacings from West and South (with the message saying so). False, with
  // the message shown and the fields unchanged, when a file cannot be opened or is of
  // another kind than the first. Without files: 0, 0, 1000, 1000 and 50.
  bool OnInitMapRegion();
  // The first failing check on OK with its message shown: the id of the field that takes
  // the focus, or 0 when all pass.
  int ValidateOK() const;
  bool CanInitialise() const { return !m_Files.empty(); }
  bool CanOK() const { return !m_Files.empty() && m_dSpacing > 0; }
  // The output's save filter and extension by the based-on files' kind.
  std::string OutputFilter() const;
  std::string OutputExtension() const { return m_bRoughness ? "GTR" : "GTH"; }

  // The build: the region from the fields, a refusal of a grid the file format cannot
  // hold, the coverage count (with the warning and the regions shown through
  // showRegions when points are not covered) and the merge of the based-on files into
  // m_strFileName. False with the message shown on any failure; no output stays.
  bool BuildGrid(const std::function<void(const CQVMapCover&, const CMapRegion&)>& showRegions);
  // The build's region: corners and spacing in whole centimetres (half away from zero).
  void MakeRegion(CMapRegion& region) const;

  std::string m_strFileName;
  std::string m_strTitle;
  std::vector<std::string> m_Files;
  double m_dEast = 0, m_dNorth = 0, m_dSouth = 0, m_dWest = 0;
  double m_dSpacing = 0;
  double m_dDefault = 0;
  double m_dMinimum = 0;
  int32_t m_bSetMissing = 1;
  int32_t m_bSetMinimum = 0;
  int32_t m_nDataScale = 1;
  int32_t m_nLargestScale = 1;  // the based-on files' largest value scale
  int32_t m_nFilterIndex = 1;
  bool m_bRoughness = false;
  std::string m_strTypeCode;
};
