#pragma once
// Builds a project's height grid over its map region: every resource grid resampled into the
// output in turn, the half-cell margins of cell-centred inputs filled, single-point gaps
// closed, then low values replaced and limits applied. Without resource grids, a flat grid.
#include "terrain/grids/griddata.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class CMapRegion;

class CGridBuild : public CGridData {
 public:
  // Build kind 5 and above makes "GTH2" output, below 5 "GTH1".
  explicit CGridBuild(int32_t buildKind);
  ~CGridBuild() override;

  // Closes the output (writing its header when forced or modified) and frees the inputs;
  // clears the error number and the output-created flag.
  bool CloseGrid(bool force = false) override;
  // The close after a failure: the output is dropped (an existing file of its name stays
  // as it was) and the inputs freed; the error number is kept for GetErrorText.
  void DiscardGrid() override;
  void FreeInputGrids();
  // Reads each input's header. False with 15021 for an empty list, 15121 when roughness and
  // height grids are mixed, or the input's grid error; no inputs are kept then.
  bool OpenInputGrids(const std::vector<std::string>& paths);
  // Output for merging, all no-data. 15123 without inputs, 15122 when the inputs are of
  // another kind than the output (roughness inputs for a height grid, or the reverse).
  bool CreateBlankGrid(const CMapRegion& region, const std::string& path, const std::string& title,
                       int32_t divisor, int32_t dataType, int32_t valueScale);
  // Output without inputs: the default height everywhere with the replace-low flag, else
  // no-data everywhere.
  bool CreateAndLimit(const CMapRegion& region, const std::string& path, const std::string& title,
                      int32_t divisor, int32_t dataType, int32_t valueScale);
  // The output of the kind set (SetOutputKind). Height: "GTH2" from build kind 5 on, else
  // "GTH1". Roughness: "GTR1", 16-bit, missing value -1, value scale 10000 whatever is
  // asked, limits kept within 0.0001 .. 3.2 m with points below 0.0001 m missing.
  bool CreateOutput(const CMapRegion& region, const std::string& path, const std::string& title,
                    int32_t divisor, int32_t dataType, int32_t valueScale);
  // Resamples every input into the output in list order (later inputs win), then the
  // combine, gap-filling and limits passes. 15124 without output or inputs.
  bool MergeInputGrids();
  bool CombineInputs();
  bool FillGapsInt16();
  bool FillGapsInt32();
  bool FillGapsFloat();
  bool FillGapsDouble();
  // One sweep closing single-point gaps; 15115 when a row cannot be read whole.
  bool FillGaps(const void* rawNoData, int valueSize);
  template <typename T>
  static T AverageValues(T a, T b);
  bool ApplyLimits();
  bool ClampRowInt16(int16_t* row);
  bool ClampRowInt32(int32_t* row);
  bool ClampRowFloat(float* row);
  bool ClampRowDouble(double* row);

  using CGridData::GetErrorText;
  std::string GetErrorText() const;
  // Ends a build: with ok the output is closed (moved into place), otherwise dropped.
  // False, with the builder's error text (or the grid's when the close fails) in error.
  bool FinishBuild(bool ok, std::string& error);

  int32_t GetErrorNumber() const { return m_nError; }
  bool IsOutputCreated() const { return m_bOutputCreated; }
  int32_t GetBuildKind() const { return m_nBuildKind; }
  int32_t GetInputKind() const { return m_nInputKind; }
  int32_t GetRawDefault() const { return m_nRawDefault; }
  int32_t GetOutputDataType() const { return m_nDataType; }
  int32_t GetOutputValueScale() const { return m_nValueScale; }
  int32_t GetOutputDivisor() const { return m_nDivisor; }
  int32_t GetCellCentredCount() const { return m_nCellCentred; }
  int16_t GetOutputNoData() const { return m_nNoData; }
  double GetLowerThreshold() const { return m_dLowerThreshold; }
  size_t GetInputCount() const { return m_inputs.size(); }

  void SetDefaultValue(double value) { m_dDefault = value; }
  void SetReplaceLow(bool on) { m_bReplaceLow = on; }
  void SetMinimum(double value, bool clamp) { m_dMinimum = value, m_bClampMin = clamp; }
  void SetMaximum(double value, bool clamp) { m_dMaximum = value, m_bClampMax = clamp; }
  void SetCombine(bool on) { m_bCombine = on; }
  void SetGapFill(bool on) { m_bGapFill = on; }
  // 1 height (the default), 2 roughness; other values keep the kind.
  void SetOutputKind(int32_t kind) {
    if (kind == 1 || kind == 2) m_nOutputKind = kind;
  }
  int32_t GetOutputKind() const { return m_nOutputKind; }

 private:
  bool Fail(int32_t number);
  template <typename T>
  bool FillGapsT(T noData);
  template <typename T>
  bool ClampRowT(T* row);
  template <typename T>
  bool ApplyLimitsT();

  int32_t m_nBuildKind;
  int32_t m_nError = 0;
  bool m_bOutputCreated = false;
  std::string m_sTypeCode;
  std::vector<std::string> m_inputPaths;
  const CMapRegion* m_region = nullptr;
  std::vector<std::unique_ptr<CGridData>> m_inputs;
  std::vector<bool> m_inputCellCentred;
  int32_t m_nCellCentred = 0;
  int32_t m_nInputKind = 1;
  int32_t m_nOutputKind = 1;
  int32_t m_nRawDefault = 0;
  int32_t m_nDivisor = 1;
  int32_t m_nValueScale = 1;
  int32_t m_nDataType = 2;
  double m_dDefault = 0;
  double m_dMinimum = 0;
  double m_dMaximum = 0;
  double m_dLowerThreshold = -500;
  int16_t m_nNoData = -999;
  bool m_bReplaceLow = false;
  bool m_bClampMin = false;
  bool m_bClampMax = false;
  bool m_bCombine = true;
  bool m_bGapFill = true;
};

template <typename T>
T CGridBuild::AverageValues(T a, T b) {
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>((static_cast<int64_t>(a) + b) / 2);
  else
    return static_cast<T>((a + b) * 0.5);
}
