#pragma once
// What the photomontage views ask of their document: the aviation lights of a wind farm
// (0 the run's own layout), the run data, the viewpoint set, the terrain, the project
// folder and the layout's turbines, and the document's modified flag and view updates.
// The photomontage document implements it; every call has a harmless answer so that a
// document can give only what it holds.
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/lights/aviationlight.h"
#include "platform/logfont.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CGridData;
class CQVProject;
class CQvMontageData;
class CQvWireData;

class IQvMontageViewDocument {
 public:
  virtual ~IQvMontageViewDocument() = default;
  // Null when the farm has no lights or does not exist.
  virtual const CAviationLightList* GetAviationLights(int32_t farm) const = 0;
  // The open run, or null without a run file.
  virtual CQvMontageData* GetRunData() const { return nullptr; }
  // The open project, or null.
  virtual CQVProject* GetProject() const { return nullptr; }
  // The viewpoint set in use (the run's own when a run file is open), or null.
  virtual CQvWireData* GetWireData() const { return nullptr; }
  virtual CGridData* GetTerrainGrid() const { return nullptr; }
  virtual std::string GetTerrainGridPath() const { return {}; }
  // The project folder that run files name their files from.
  virtual std::string GetProjectFolder() const { return {}; }
  // The layout's turbines (and its added wind farms') in turbine order, and the turbine
  // data file of each turbine that has a type.
  virtual void GetTurbines(std::vector<CHorizonModel::Turbine>& turbines,
                           std::vector<std::string>& turbineFiles) const {
    turbines.clear();
    turbineFiles.clear();
  }
  // The locator display settings while they are in use: the cross size in tenths of a
  // millimetre and the line width in device pixels; false when they are not.
  virtual bool GetLocatorSizes(int32_t& crossTenthMM, int32_t& lineWidthPixels) const {
    (void)crossTenthMM, (void)lineWidthPixels;
    return false;
  }
  // The viewpoint form shows the current viewpoint's values again.
  virtual void RefreshViewpointForm() {}
  // The viewpoint form's controls taken from the user (while zoomed or editing a zone) and
  // given back.
  virtual void EnableViewpointForm(bool) {}
  // A batch export opens each run file as File > Open would; false when it did not open.
  virtual bool OpenRunFile(const std::string& path) {
    (void)path;
    return false;
  }
  virtual void SetModifiedFlag(bool) {}
  virtual void UpdateAllViews(long) {}
};

struct CQvMontageSheetData;

// The run-data sheet over its values: true when confirmed (the values then hold the edits).
class IQvMontageEditSheet {
 public:
  virtual ~IQvMontageEditSheet() = default;
  virtual bool Run(CQvMontageSheetData& data) = 0;
};

// The option dialogs the photomontage view's commands open: one call per dialog, given the
// view's values and returning true with the edited values, false for Cancel. A program
// without a dialog answers Cancel, and HasDialog tells the frame to disable its command.
struct CMontageLegendChoice {
  int32_t show = 0, showAll = 0;
};
struct CMontageBorderMasks {
  int32_t wire = 0, photo = 0;  // bit 0 screen, 1 export, 2 print
};
struct CMontageCurvature {
  int32_t useCurvature = 1, useRefraction = 0, radiusKM = 6370;
  double refractCoeff = 0.075;
};
struct CMontageViewpointProfile {
  std::string description;
  int32_t use = 0;
};
struct CMontagePanning {
  int32_t pan = 0, panTime = 10;
};

// The animation dialog's values: the view's last ones in, the choice and the loop out.
struct CMontageAnimationChoice {
  int32_t framesPerSecond = 10;
  double rpmIncrease = 0.0;
  int32_t rpmTolerance = 5, lightTolerance = 20;
  int32_t useExisting = 0;
  bool noExistingAnimation = true;
  std::vector<float> speeds;  // per turbine, revolutions per minute
  std::vector<int32_t> blades, lightCycles;
  double cycle = 0.0;  // seconds
  int64_t frames = 0;
};
// The photo control's tiling: on (1) for photographs above the size limit (0 tiles every
// one), and the largest tile side in pixels.
struct CMontageTiling {
  int32_t useTiles = 0, sizeLimitMB = 200, tileSize = 1600;
};
// The block export's animation file and image type (0 PNG, 1 BMP, 2 JPEG).
struct CMontageBlockExport {
  std::string file;
  int32_t imageType = 0;
};

// Turbine settings and scale: the schematic's measures (per cent), blades and randomness,
// whether the turbines' own geometry is used, and the wind direction of the run (or the
// view's yaw without one; windDirectionMode says which the dialog labels).
struct CMontageTurbineSettings {
  float bottomRadius = 4.5f, topRadius = 2.5f, chord = 7.5f, bladeAngle = 10.0f, yaw = 0.0f;
  int32_t blades = 3, randomRendered = 0, randomSchematic = 0, randomLocation = 0;
  int32_t tipCircle = 0, horizonLine = 0, specGeometry = 0, windDirectionMode = 0;
};
struct CMontageSchematic {
  int32_t type = 2, simpleNacelle = 0;
};
// Turbine markers and identifiers, or wind-farm umbrellas and labels, with the identifier
// font (height in tenths of a millimetre) and its colour.
struct CMontageMarkers {
  int32_t umbrellas = 0, startBase = 0, endBase = 1;
  int32_t outlineMarkers = 0, outlineIdents = 0, showMarkers = 1, markersHidden = 0;
  int32_t showIdents = 1, identsHidden = 0, designerLabels = 0, overlap = 0;
  int32_t umbrellaEnds = 1, mainOther = 0, onTop = 0, autoAdjust = 1, useBack = 1;
  uint32_t back = 0xFFFFFF;
  int32_t startValue = 100, endValue = 10, gap = 1, spacing = 100;
  plat::LogFont font;
  uint32_t fontColour = 0;
};
// The 25 view colours in the colours dialog's order, the first and last turbine of each
// of the eight colour groups and whether the groups are drawn.
struct CMontageColours {
  std::array<uint32_t, 25> colours{};
  std::array<int32_t, 8> first{}, last{};
  int32_t useGroups = 0;
};
struct CMontageAdaptiveGrid {
  int32_t use = 1, step = 5000;  // metres
};
struct CMontageRidgeLine {
  int32_t angle = 2, visible = 2;  // degrees
};

// The output dialogs' values: the vector output (HP-GL or SVG, to a file or straight to
// the printer), the photomontage image export, the wireframe image export and the batch
// export of run files. Sizes in centimetres.
struct CMontageVectorOutput {
  int32_t kind = 2;  // 2 HP-GL, 3 SVG
  std::string path;
  int32_t orientation = 2;  // 1 portrait, 2 landscape
  int32_t format = 0;       // 0 PCL 5 wrapped, 1 plain HP-GL/2
  double hAdjust = 0.0, vAdjust = 0.0, ratio = 0.8;
  int32_t wireLW = 2, turbineLW = 2, markerLW = 4;  // tenths of a millimetre
  int32_t solidFill = 0, directPrint = 0;
  int32_t pageIndex = 0;  // 1 to 14 in the device's paper table, 0 the default page
};
struct CMontageImageExport {
  std::string file, startFolder;
  double width = 40.0, height = 40.0;
  int32_t units = 0, content = 0, exportLabel = 0;
  std::string labelFile;  // the legend image's name, with the label exported
  double includedAngle = 90.0;
  int32_t pixelWidth = 0, pixelHeight = 0;  // the photograph's
};
struct CMontageWireExport {
  std::string file;
  double resolution = 100.0, width = 25.0, height = 25.0;  // pixels per centimetre, cm
  int32_t aspect = 1, units = 0, resUnits = 0;
  int32_t clientWidth = 0, clientHeight = 0;
};
struct CMontageBatchExport {
  std::vector<std::string> files;  // in list order
  double width = 40.0;
  int32_t units = 0, content = 0, place = 0, exportLabel = 0, viewPhoto = 1;
  std::string pattern, folder;
};

class IQvMontageViewDialogs {
 public:
  enum Dialog : int32_t {
    dlgLegend, dlgBorders, dlgLineWidths, dlgCurvature, dlgViewpointProfile, dlgPanning, dlgAnimate,
    dlgExportBlock,
    dlgTiledPhoto,
    dlgTurbineSettings, dlgSchematic, dlgMarkers, dlgColours, dlgAdaptiveGrid, dlgRidgeLine,
    dlgVectorOutput, dlgExportImage, dlgExportWire, dlgExportBatch
  };
  virtual ~IQvMontageViewDialogs() = default;
  virtual bool HasDialog(Dialog) const { return false; }
  virtual bool Legend(CMontageLegendChoice&) { return false; }
  virtual bool Borders(CMontageBorderMasks&) { return false; }
  // Wire frame, turbines, markers; each screen, export, print (tenths of a millimetre).
  virtual bool LineWidths(std::array<int32_t, 9>&) { return false; }
  // project: the defaults of the dialog's reset button, or null.
  virtual bool EarthCurvature(CMontageCurvature&, const CQVProject* project) {
    (void)project;
    return false;
  }
  virtual bool ViewpointProfile(CMontageViewpointProfile&) { return false; }
  virtual bool AnimationPanning(CMontagePanning&) { return false; }
  virtual bool Animate(CMontageAnimationChoice&) { return false; }
  virtual bool ExportBlock(CMontageBlockExport&) { return false; }
  virtual bool TiledPhoto(CMontageTiling&) { return false; }
  virtual bool TurbineSettings(CMontageTurbineSettings&) { return false; }
  virtual bool Schematic(CMontageSchematic&) { return false; }
  virtual bool Markers(CMontageMarkers&) { return false; }
  virtual bool Colours(CMontageColours&) { return false; }
  virtual bool AdaptiveGrid(CMontageAdaptiveGrid&) { return false; }
  virtual bool RidgeLine(CMontageRidgeLine&) { return false; }
  virtual bool VectorOutput(CMontageVectorOutput&) { return false; }
  virtual bool ExportImage(CMontageImageExport&) { return false; }
  virtual bool ExportWire(CMontageWireExport&) { return false; }
  virtual bool ExportBatch(CMontageBatchExport&) { return false; }
};
