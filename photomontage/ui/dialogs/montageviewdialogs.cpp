#include "photomontage/ui/dialogs/montageviewdialogs.h"

#include "photomontage/ui/dialogs/exportbatchdlg.h"
#include "photomontage/ui/dialogs/montageoptiondlgs.h"
#include "photomontage/ui/dialogs/montageoutputdlgs.h"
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

bool CQvMontageViewDialogs::VectorOutput(CMontageVectorOutput& v) {
  CQVHPGLOutputDlg dlg(m_pParent);
  dlg.m_nKind = v.kind;
  dlg.m_strPath = v.path;
  dlg.m_nOrientation = v.orientation == 1 ? 0 : 1;
  dlg.m_nFormat = v.format;
  dlg.m_dHAdjust = v.hAdjust, dlg.m_dVAdjust = v.vAdjust, dlg.m_dRatio = v.ratio;
  dlg.m_nWireLW = v.wireLW, dlg.m_nTurbineLW = v.turbineLW, dlg.m_nMarkerLW = v.markerLW;
  dlg.m_bSolidFill = v.solidFill;
  dlg.m_bDirectPrint = v.directPrint;
  dlg.m_nPage = v.pageIndex;
  if (dlg.DoModal() != plat::IdOk) return false;
  v.path = dlg.m_strPath;
  v.orientation = dlg.m_nOrientation == 0 ? 1 : 2;
  v.format = dlg.m_nFormat;
  v.hAdjust = dlg.m_dHAdjust, v.vAdjust = dlg.m_dVAdjust, v.ratio = dlg.m_dRatio;
  v.wireLW = dlg.m_nWireLW, v.turbineLW = dlg.m_nTurbineLW, v.markerLW = dlg.m_nMarkerLW;
  v.solidFill = dlg.m_bSolidFill;
  v.directPrint = dlg.m_bDirectPrint;
  v.pageIndex = dlg.m_nPage;
  return true;
}

bool CQvMontageViewDialogs::ExportImage(CMontageImageExport& e) {
  CQVExportQvMontageDlg dlg(m_pParent);
  dlg.m_strFileName = e.file;
  dlg.m_dWidth = e.width, dlg.m_dHeight = e.height;
  dlg.m_nUnit = e.units;
  dlg.m_nContent = e.content;
  dlg.m_bExportLabel = e.exportLabel;
  dlg.m_dIncludedAngle = e.includedAngle;
  dlg.m_nPixelWidth = e.pixelWidth, dlg.m_nPixelHeight = e.pixelHeight;
  dlg.m_strStartFolder = e.startFolder;
  if (dlg.DoModal() != plat::IdOk) return false;
  e.file = dlg.m_strFileName;
  e.width = dlg.m_dWidth, e.height = dlg.m_dHeight;
  e.units = dlg.m_nUnit;
  e.content = dlg.m_nContent;
  e.exportLabel = dlg.m_bExportLabel;
  e.labelFile = dlg.m_strLegendName;
  return true;
}

bool CQvMontageViewDialogs::ExportWire(CMontageWireExport& e) {
  CQVExportWireDlg dlg(m_pParent);
  dlg.m_strCaption = "Export Wire Frame Image";
  dlg.m_strFileName = e.file;
  dlg.m_dResolution = e.resolution, dlg.m_dWidth = e.width, dlg.m_dHeight = e.height;
  dlg.m_bMaintainAspect = e.aspect;
  dlg.m_nSizeUnits = e.units, dlg.m_nResolutionUnits = e.resUnits;
  dlg.SetWindowPixels(e.clientWidth, e.clientHeight);
  if (dlg.DoModal() != plat::IdOk) return false;
  e.file = dlg.m_strFileName;
  e.resolution = dlg.m_dResolution, e.width = dlg.m_dWidth, e.height = dlg.m_dHeight;
  e.aspect = dlg.m_bMaintainAspect;
  e.units = dlg.m_nSizeUnits, e.resUnits = dlg.m_nResolutionUnits;
  return true;
}

bool CQvMontageViewDialogs::ExportBatch(CMontageBatchExport& e) {
  CQVExportBatchDlg dlg(m_pParent);
  dlg.m_dWidth = e.width;
  dlg.m_nUnit = e.units;
  dlg.m_nContent = e.content;
  dlg.m_nPlace = e.place;
  dlg.m_bExportLabel = e.exportLabel;
  dlg.m_bViewPhoto = e.viewPhoto;
  dlg.m_strPattern = e.pattern;
  dlg.m_strFolder = e.folder;
  if (dlg.DoModal() != plat::IdOk) return false;
  e.files = dlg.m_Files;
  e.width = dlg.m_dWidth;
  e.units = dlg.m_nUnit;
  e.content = dlg.m_nContent;
  e.place = dlg.m_nPlace;
  e.exportLabel = dlg.m_bExportLabel;
  e.viewPhoto = dlg.m_bViewPhoto;
  e.pattern = dlg.m_strPattern;
  e.folder = dlg.m_strFolder;
  return true;
}
