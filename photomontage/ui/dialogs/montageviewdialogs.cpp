#include "photomontage/ui/dialogs/montageviewdialogs.h"

#include "photomontage/ui/dialogs/montageoptiondlgs.h"
#include "photomontage/ui/qvmontageanimatedlg.h"
#include "photomontage/ui/viewpoints/montagedlgs.h"
#include "platform/ui/dialog.h"

bool CQvMontageViewDialogs::Legend(CMontageLegendChoice& c) {
  CLegendVisibleDlg dlg(m_pParent);
  dlg.m_bShowLegend = c.show;
  dlg.m_bShowAllLegends = c.showAll;
  if (dlg.DoModal() != plat::IdOk) return false;
  c.show = dlg.m_bShowLegend;
  c.showAll = dlg.m_bShowAllLegends;
  return true;
}

bool CQvMontageViewDialogs::Borders(CMontageBorderMasks& m) {
  CQVBordersDlg dlg(m_pParent);
  dlg.m_nWireMask = m.wire;
  dlg.m_nPhotoMask = m.photo;
  if (dlg.DoModal() != plat::IdOk) return false;
  m.wire = dlg.m_nWireMask;
  m.photo = dlg.m_nPhotoMask;
  return true;
}

bool CQvMontageViewDialogs::LineWidths(std::array<int32_t, 9>& widths) {
  CQVLineWidthsDlg dlg(m_pParent);
  dlg.m_nWidths = widths;
  if (dlg.DoModal() != plat::IdOk) return false;
  widths = dlg.m_nWidths;
  return true;
}

bool CQvMontageViewDialogs::EarthCurvature(CMontageCurvature& c, const CQVProject* project) {
  CQVEarthCurvDlg dlg(project, m_pParent);
  dlg.m_bUseCurvature = c.useCurvature;
  dlg.m_bUseRefraction = c.useRefraction;
  dlg.m_nRadiusKM = c.radiusKM;
  dlg.m_dRefractCoeff = c.refractCoeff;
  if (dlg.DoModal() != plat::IdOk) return false;
  c = {dlg.m_bUseCurvature, dlg.m_bUseRefraction, dlg.m_nRadiusKM, dlg.m_dRefractCoeff};
  return true;
}

bool CQvMontageViewDialogs::ViewpointProfile(CMontageViewpointProfile& p) {
  CViewpointProfileDlg dlg(m_pParent);
  dlg.m_strDescription = p.description;
  dlg.m_bUse = p.use;
  if (dlg.DoModal() != plat::IdOk) return false;
  p.description = dlg.m_strDescription;
  p.use = dlg.m_bUse;
  return true;
}

bool CQvMontageViewDialogs::AnimationPanning(CMontagePanning& p) {
  CQVPanAnimationDlg dlg(m_pParent);
  dlg.m_bPan = p.pan;
  dlg.m_nPanTime = p.panTime;
  if (dlg.DoModal() != plat::IdOk) return false;
  p.pan = dlg.m_bPan;
  p.panTime = dlg.m_nPanTime;
  return true;
}

bool CQvMontageViewDialogs::Animate(CMontageAnimationChoice& c) {
  CQvMontageAnimateDlg dlg(m_pParent);
  dlg.m_nFramesPerSecond = c.framesPerSecond;
  dlg.m_dRpmIncrease = c.rpmIncrease;
  dlg.m_bUseExisting = c.useExisting;
  dlg.m_nRpmTolerance = c.rpmTolerance;
  dlg.m_nLightTolerance = c.lightTolerance;
  dlg.m_bNoExistingAnimation = c.noExistingAnimation;
  dlg.m_fSpeeds = c.speeds;
  dlg.m_nBlades = c.blades;
  dlg.m_nLightCycles = c.lightCycles;
  if (dlg.DoModal() != plat::IdOk) return false;
  c.framesPerSecond = dlg.m_nFramesPerSecond;
  c.rpmIncrease = dlg.m_dRpmIncrease;
  c.useExisting = dlg.m_bUseExisting;
  c.rpmTolerance = dlg.m_nRpmTolerance;
  c.lightTolerance = dlg.m_nLightTolerance;
  c.cycle = dlg.m_dCycle;
  c.frames = dlg.m_nFrames;
  return true;
}

bool CQvMontageViewDialogs::ExportBlock(CMontageBlockExport& e) {
  CQVExportBlock dlg(m_pParent);
  dlg.m_strFileName = e.file;
  dlg.m_nImageType = e.imageType;
  if (dlg.DoModal() != plat::IdOk) return false;
  e.file = dlg.m_strFileName;
  e.imageType = dlg.m_nImageType;
  return true;
}

bool CQvMontageViewDialogs::TiledPhoto(CMontageTiling& t) {
  CTilePhotoDlg dlg(m_pParent);
  dlg.m_nTiling = t.useTiles ? 1 : 0;
  dlg.m_nThresholdMB = t.sizeLimitMB;
  dlg.m_nTileSize = t.tileSize;
  if (dlg.DoModal() != plat::IdOk) return false;
  t = {dlg.m_nTiling == 1 ? 1 : 0, dlg.m_nThresholdMB, dlg.m_nTileSize};
  return true;
}
