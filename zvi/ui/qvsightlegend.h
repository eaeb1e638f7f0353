#pragma once
// The legend on the ZVI map: the run's title and a row per count group (a single
// result) or per shown wind-farm group (a cumulative run shown by its wind farms), or the
// circle diagram of two or three wind farms, rendered as the radar's legend is and placed
// at the run's Legend West and North.
#include "radar/ui/map/qvecholegend.h"

#include <cstdint>
#include <functional>
#include <string>

class CMapRegion;
class CZVIData;

class CQvSightLegend : public CQvEchoLegend {
 public:
  CQvSightLegend();
  ~CQvSightLegend() override;

  // Renders the legend for the run over the region: mode 0 the screen, 1 printing, else
  // the pixels per inch of an export. With a file name the legend is also written there
  // (its world file beside it, pixels at the export scale). False when nothing is drawn or
  // the file cannot be written.
  bool Build(CZVIData* run, const CMapRegion* region, int32_t mode,
             const std::string& fileName = {}, int32_t exportScale = 0);
  // Sizes in tenths of a millimetre from the legend font on the context. A circular
  // legend of other than two or three wind farms becomes type 1, with a message.
  void ComputeSize(plat::DC& dc);
  // Rows of a count-group legend and the characters its labels take.
  int32_t CountGroupRows(int32_t* digits) const;
  void DrawCircleLabels(plat::DC& dc, int32_t top);
  bool IsCircleDiagram() const override;

  // The rows' group count, for tests and the size.
  int32_t m_nRows = 0;
  int32_t m_nLabelDigits = 0;
  // How a message raised while the legend is built is shown (a box by default).
  std::function<void(const std::string&)> m_notify;

 private:
  void Render(plat::DC& dc);
  int32_t CircleSizeMm() const;
  std::string CircleLabel(int32_t farm) const;
  std::string GroupText(int32_t group) const;

  CZVIData* m_pData = nullptr;
};
