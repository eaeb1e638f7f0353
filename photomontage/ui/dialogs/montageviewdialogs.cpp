/*
 * Shows the photomontage view's dialogs one at a time and carries settings between plain structs
 * and the dialogs' members. Each method builds a dialog on the stack with m_pParent as parent,
 * copies the settings in, runs it modally and copies the results out. Anything but OK returns
 * false before the copy out, so the caller's struct is then unchanged. Some fields travel one way
 * only: inputs the dialog just needs to know, and results it works out. A setting meant to be
 * edited needs a line on both sides of DoModal.
 */
#include "photomontage/ui/dialogs/montageviewdialogs.h"

#include "photomontage/ui/dialogs/colourdialogph.h"
#include "photomontage/ui/dialogs/markerandidentdlg.h"
#include "photomontage/ui/dialogs/montageoptiondlgs.h"
#include "photomontage/ui/dialogs/exportbatchdlg.h"
#include "photomontage/ui/dialogs/montageoutputdlgs.h"
#include "photomontage/ui/dialogs/smalloptiondlgs.h"
#include "photomontage/ui/qvmontageanimatedlg.h"
#include "photomontage/ui/viewpoints/montagedlgs.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"

bool CQvMontageViewDialogs::Legend(CMontageLegendChoice& c) {
  CLegendVisibleDlg dlg(m_pParent);
  dlg.m_bShowLegend = c.show;
  dlg.m_bShowAllLegends = c.showAll;
  if (dlg.DoModal() != plat::IdOk) return false;
  c.show = dlg.m_bShowLegend;
  c.showAll = dlg.m_bShowAllLegends;
  return true;
}

// The masks must be in place before DoModal, as the dialog unpacks them into its boxes when it
// opens. A mask of 5, for example, has bits 0 and 2 set and means screen and print but not export.
bool CQvMontageViewDialogs::Borders(CMontageBorderMasks& m) {
  CQVBordersDlg dlg(m_pParent);
  dlg.m_nWireMask = m.wire;
  dlg.m_nPhotoMask = m.photo;
  if (dlg.DoModal() != plat::IdOk) return false;
  m.wire = dlg.m_nWireMask;
  m.photo = dlg.m_nPhotoMask;
  return true;
}

// The nine values are three groups of three: wire frame, turbines, markers, each for screen,
// export and print. Index 4 is therefore the turbine width for export.
bool CQvMontageViewDialogs::LineWidths(std::array<int32_t, 9>& widths) {
  CQVLineWidthsDlg dlg(m_pParent);
  dlg.m_nWidths = widths;
  if (dlg.DoModal() != plat::IdOk) return false;
  widths = dlg.m_nWidths;
  return true;
}

// The project serves only the reset to project defaults and may be null, in which case that button
// does nothing.
bool CQvMontageViewDialogs::EarthCurvature(CMontageCurvature& c, const CQVProject* project) {
  CQVEarthCurvDlg dlg(project, m_pParent);
  dlg.m_bUseCurvature = c.useCurvature;
  dlg.m_bUseRefraction = c.useRefraction;
  dlg.m_nRadiusKM = c.radiusKM;
  dlg.m_dRefractCoeff = c.refractCoeff;
  if (dlg.DoModal() != plat::IdOk) return false;
  // Filled by position, so the order has to match the members of CMontageCurvature; reordering
  // that struct could swap the two flags without a compile error.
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

// The time is in seconds for a pan from one side to the other.
bool CQvMontageViewDialogs::AnimationPanning(CMontagePanning& p) {
  CQVPanAnimationDlg dlg(m_pParent);
  dlg.m_bPan = p.pan;
  dlg.m_nPanTime = p.panTime;
  if (dlg.DoModal() != plat::IdOk) return false;
  p.pan = dlg.m_bPan;
  p.panTime = dlg.m_nPanTime;
  return true;
}

// The flag for a missing animation, the speeds, blades and light cycles are inputs only and are
// not copied back.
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
  // The cycle and frame count are results: they are not handed to the dialog, and whatever the
  // struct held before is replaced on OK.
  c.cycle = dlg.m_dCycle;
  c.frames = dlg.m_nFrames;
  return true;
}

// The image type is an index: 0 PNG, 1 BMP, 2 JPEG.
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
  // Any non-zero flag selects choice 1. On the way back only 1 counts as tiled, so the flag
  // returns as exactly 0 or 1.
  dlg.m_nTiling = t.useTiles ? 1 : 0;
  dlg.m_nThresholdMB = t.sizeLimitMB;
  dlg.m_nTileSize = t.tileSize;
  if (dlg.DoModal() != plat::IdOk) return false;
  // Also filled by position: flag, size limit in megabytes, tile size. The last two are both plain
  // numbers, so a swapped order would be easy to miss.
  t = {dlg.m_nTiling == 1 ? 1 : 0, dlg.m_nThresholdMB, dlg.m_nTileSize};
  return true;
}

bool CQvMontageViewDialogs::TurbineSettings(CMontageTurbineSettings& t) {
  CTurbineScaleDlg dlg(m_pParent);
  dlg.m_fBottomRadius = t.bottomRadius, dlg.m_fTopRadius = t.topRadius, dlg.m_fChord = t.chord;
  dlg.m_fBladeAngle = t.bladeAngle, dlg.m_fYaw = t.yaw, dlg.m_nBlades = t.blades;
  dlg.m_bRandomRendered = t.randomRendered, dlg.m_bRandomSchematic = t.randomSchematic;
  dlg.m_bRandomLocation = t.randomLocation, dlg.m_bTipCircle = t.tipCircle;
  dlg.m_bHorizonLine = t.horizonLine, dlg.m_bSpecGeometry = t.specGeometry;
  // Goes in only. The dialog is told the mode, but OK does not change it in the struct.
  dlg.m_bWindDirectionMode = t.windDirectionMode;
  if (dlg.DoModal() != plat::IdOk) return false;
  t.bottomRadius = dlg.m_fBottomRadius, t.topRadius = dlg.m_fTopRadius, t.chord = dlg.m_fChord;
  t.bladeAngle = dlg.m_fBladeAngle, t.yaw = dlg.m_fYaw, t.blades = dlg.m_nBlades;
  t.randomRendered = dlg.m_bRandomRendered, t.randomSchematic = dlg.m_bRandomSchematic;
  t.randomLocation = dlg.m_bRandomLocation, t.tipCircle = dlg.m_bTipCircle;
  t.horizonLine = dlg.m_bHorizonLine, t.specGeometry = dlg.m_bSpecGeometry;
  return true;
}

bool CQvMontageViewDialogs::Schematic(CMontageSchematic& s) {
  CWTSchematicDlg dlg(m_pParent);
  dlg.m_nSchematicType = s.type;
  dlg.m_bSimpleNacelle = s.simpleNacelle;
  if (dlg.DoModal() != plat::IdOk) return false;
  s.type = dlg.m_nSchematicType;
  s.simpleNacelle = dlg.m_bSimpleNacelle;
  return true;
}

// Every field here goes both ways. One added to the second half alone would let OK overwrite the
// caller's setting with the dialog's own default; one added to the first half alone would lose the
// user's edit.
bool CQvMontageViewDialogs::Markers(CMontageMarkers& m) {
  CMarkerAndIdentDlg dlg(m_pParent);
  // The umbrella choice and its two base flags sit together in the dialog's m_Modes, where the
  // choice is called type.
  dlg.m_Modes.type = m.umbrellas, dlg.m_Modes.startBase = m.startBase, dlg.m_Modes.endBase = m.endBase;
  dlg.m_bOutlineMarkers = m.outlineMarkers, dlg.m_bOutlineIdents = m.outlineIdents;
  dlg.m_bShowMarkers = m.showMarkers, dlg.m_bMarkersHidden = m.markersHidden;
  dlg.m_bShowIdents = m.showIdents, dlg.m_bIdentsHidden = m.identsHidden;
  dlg.m_bDesignerLabels = m.designerLabels, dlg.m_bOverlap = m.overlap;
  dlg.m_bUmbrellaEnds = m.umbrellaEnds, dlg.m_bMainOther = m.mainOther, dlg.m_bOnTop = m.onTop;
  dlg.m_bAutoAdjust = m.autoAdjust, dlg.m_bUseBack = m.useBack, dlg.m_crBack = m.back;
  dlg.m_nStartValue = m.startValue, dlg.m_nEndValue = m.endValue;
  dlg.m_nGap = m.gap, dlg.m_nSpacing = m.spacing;
  dlg.m_IdentFont = m.font, dlg.m_crIdentColour = m.fontColour;
  if (dlg.DoModal() != plat::IdOk) return false;
  m.umbrellas = dlg.m_Modes.type, m.startBase = dlg.m_Modes.startBase, m.endBase = dlg.m_Modes.endBase;
  m.outlineMarkers = dlg.m_bOutlineMarkers, m.outlineIdents = dlg.m_bOutlineIdents;
  m.showMarkers = dlg.m_bShowMarkers, m.markersHidden = dlg.m_bMarkersHidden;
  m.showIdents = dlg.m_bShowIdents, m.identsHidden = dlg.m_bIdentsHidden;
  m.designerLabels = dlg.m_bDesignerLabels, m.overlap = dlg.m_bOverlap;
  m.umbrellaEnds = dlg.m_bUmbrellaEnds, m.mainOther = dlg.m_bMainOther, m.onTop = dlg.m_bOnTop;
  m.autoAdjust = dlg.m_bAutoAdjust, m.useBack = dlg.m_bUseBack, m.back = dlg.m_crBack;
  m.startValue = dlg.m_nStartValue, m.endValue = dlg.m_nEndValue;
  m.gap = dlg.m_nGap, m.spacing = dlg.m_nSpacing;
  m.font = dlg.m_IdentFont, m.fontColour = dlg.m_crIdentColour;
  return true;
}

bool CQvMontageViewDialogs::Colours(CMontageColours& c) {
  CColourDialogPh dlg(m_pParent);
  // The two colour tables may differ in length, so both loops stop at the shorter one. With 10
  // colours in the struct and 8 in the dialog, indices 0 to 7 would be exchanged and 8 and 9 keep
  // their values.
  for (size_t i = 0; i < c.colours.size() && i < dlg.m_crColours.size(); ++i) dlg.m_crColours[i] = c.colours[i];
  dlg.m_nFirst = c.first, dlg.m_nLast = c.last, dlg.m_bUseGroups = c.useGroups;
  if (dlg.DoModal() != plat::IdOk) return false;
  for (size_t i = 0; i < c.colours.size() && i < dlg.m_crColours.size(); ++i) c.colours[i] = dlg.m_crColours[i];
  c.first = dlg.m_nFirst, c.last = dlg.m_nLast, c.useGroups = dlg.m_bUseGroups;
  return true;
}

// The step is copied both ways whether or not the grid is in use.
bool CQvMontageViewDialogs::AdaptiveGrid(CMontageAdaptiveGrid& g) {
  CQVAdaptiveGridDlg dlg(m_pParent);
  dlg.m_bAdaptiveGrid = g.use;
  dlg.m_nGridStep = g.step;
  if (dlg.DoModal() != plat::IdOk) return false;
  g.use = dlg.m_bAdaptiveGrid;
  g.step = dlg.m_nGridStep;
  return true;
}

// Both values pass through as they are, with no conversion or range check at this level.
bool CQvMontageViewDialogs::RidgeLine(CMontageRidgeLine& r) {
  CQVRidgeLineDlg dlg(m_pParent);
  dlg.m_nRidgeAng = r.angle;
  dlg.m_nRidgeVis = r.visible;
  if (dlg.DoModal() != plat::IdOk) return false;
  r.angle = dlg.m_nRidgeAng;
  r.visible = dlg.m_nRidgeVis;
  return true;
}

// The kind is an input only; it decides whether the dialog offers HP-GL or SVG. Format and direct
// print can come back changed even if the user touched neither, because the dialog adjusts them to
// the kind as it opens.
bool CQvMontageViewDialogs::VectorOutput(CMontageVectorOutput& v) {
  CQVHPGLOutputDlg dlg(m_pParent);
  dlg.m_nKind = v.kind;
  dlg.m_strPath = v.path;
  // The struct counts from 1 (1 portrait, 2 landscape), the dialog's radio buttons from 0. Any
  // value other than 1 shows as landscape, so a 0 in the struct comes back as 2 after OK.
  dlg.m_nOrientation = v.orientation == 1 ? 0 : 1;
  dlg.m_nFormat = v.format;
  dlg.m_dHAdjust = v.hAdjust, dlg.m_dVAdjust = v.vAdjust, dlg.m_dRatio = v.ratio;
  dlg.m_nWireLW = v.wireLW, dlg.m_nTurbineLW = v.turbineLW, dlg.m_nMarkerLW = v.markerLW;
  dlg.m_bSolidFill = v.solidFill;
  dlg.m_bDirectPrint = v.directPrint;
  dlg.m_nPage = v.pageIndex;
  if (dlg.DoModal() != plat::IdOk) return false;
  v.path = dlg.m_strPath;
  // The reverse mapping: button 0 gives 1 and button 1 gives 2.
  v.orientation = dlg.m_nOrientation == 0 ? 1 : 2;
  v.format = dlg.m_nFormat;
  v.hAdjust = dlg.m_dHAdjust, v.vAdjust = dlg.m_dVAdjust, v.ratio = dlg.m_dRatio;
  v.wireLW = dlg.m_nWireLW, v.turbineLW = dlg.m_nTurbineLW, v.markerLW = dlg.m_nMarkerLW;
  v.solidFill = dlg.m_bSolidFill;
  v.directPrint = dlg.m_bDirectPrint;
  v.pageIndex = dlg.m_nPage;
  return true;
}

// Width and height are centimetres in both directions, whatever unit the user picks; the unit
// itself is returned separately. The dialog derives the height from the width and the pixel size,
// so the height passed in normally does not survive: 40 wide at 3000 x 2000 pixels opens with
// 26.667.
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
  // A result only. It follows from the file name whether or not the label box is ticked, so it has
  // to be read together with exportLabel.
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
  // Must come before DoModal, since the aspect is taken from these pixels. The background box
  // stays hidden, as the constructor's setting is not changed here, and no background choice is
  // returned.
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
  // The file list is a result only and replaces the one in the struct as a whole; the remaining
  // fields go both ways.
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
