#pragma once
// The photomontage view's option dialogs behind the view's dialog interface: each call
// fills its dialog with the view's values, shows it and hands back the values after OK.
#include "photomontage/ui/qvmontageseams.h"

class QWidget;

class CQvMontageViewDialogs : public IQvMontageViewDialogs {
 public:
  explicit CQvMontageViewDialogs(QWidget* parent = nullptr) : m_pParent(parent) {}
  bool HasDialog(Dialog) const override { return true; }
  bool Legend(CMontageLegendChoice& c) override;
  bool Borders(CMontageBorderMasks& m) override;
  bool LineWidths(std::array<int32_t, 9>& widths) override;
  bool EarthCurvature(CMontageCurvature& c, const CQVProject* project) override;
  bool ViewpointProfile(CMontageViewpointProfile& p) override;
  bool AnimationPanning(CMontagePanning& p) override;
  bool Animate(CMontageAnimationChoice& c) override;
  bool ExportBlock(CMontageBlockExport& e) override;
  bool TiledPhoto(CMontageTiling& t) override;
  bool TurbineSettings(CMontageTurbineSettings& t) override;
  bool Schematic(CMontageSchematic& s) override;
  bool Markers(CMontageMarkers& m) override;
  bool Colours(CMontageColours& c) override;
  bool AdaptiveGrid(CMontageAdaptiveGrid& g) override;
  bool RidgeLine(CMontageRidgeLine& r) override;
  bool VectorOutput(CMontageVectorOutput& v) override;
  bool ExportImage(CMontageImageExport& e) override;
  bool ExportWire(CMontageWireExport& e) override;
  bool ExportBatch(CMontageBatchExport& e) override;

 private:
  QWidget* m_pParent;
};
