#pragma once
// The photomontage view's display settings as the program profile keeps them: colours,
// borders, line widths, turbine markers and identifiers with their font, the schematic
// turbine, the vector-output device, the wireframe switches, the adaptive grid, ridge
// lines and tiled photographs. Loaded once when the view is made, saved when it goes; the
// horizon view's own members are filled from the record and taken back into it.
#include "platform/logfont.h"

#include <cstdint>
#include <string>

class CHorizonModel;

class CQvMontageDisplaySettings {
 public:
  CQvMontageDisplaySettings();

  // Every entry of the program profile; a missing or unreadable one keeps its default. A
  // GridStep below 100 is kilometres: it becomes metres and is written back at once.
  void Load();
  // Every entry but the adaptive grid and the ridge lines, which only their dialogs write.
  void Save() const;
  // The values the horizon view draws with, and back.
  void ApplyTo(CHorizonModel& view) const;
  void TakeFrom(const CHorizonModel& view);

  // COLOURS (0x00BBGGRR).
  uint32_t Turbine = 0xFF0000, TurbineFill = 0xFFFFFF, TurbSelected = 0x0000FF;
  uint32_t TurbSelectedFill = 0xFFFFFF, WireFrame = 0x000000, Locator = 0xFF0000;
  uint32_t Background = 0xFFFFFF, Border = 0x000000, Marker = 0x000000;
  uint32_t Groups[8][4] = {};
  // BORDERS.
  int32_t QvMontageBorder = 0, WireBorder = 6;
  // LINEWIDTHS, tenths of a millimetre.
  int32_t WireScreen = 0, WireExport = 0, WirePrint = 2;
  int32_t TurbScreen = 2, TurbExport = 2, TurbPrint = 2;
  int32_t MarkScreen = 2, MarkExport = 2, MarkPrint = 2;
  // MARKERS.
  int32_t ShowUmbrella = 0, ShowUmbrellaEnd = 1, ShowMarker = 1, ShowIdent = 1;
  int32_t ShowIdentLabel = 0, ShowMarkerNotVis = 0, ShowIdentNotVis = 0;
  int32_t DrawMarkerTurbColour = 1, DrawIdentTurbColour = 1, AllowOverlap = 0;
  int32_t LabelOnTop = 0, SwitchMainMarker = 0, UmbrellaAllLevel = 0, LabelAdjust = 1;
  int32_t PercentStart = 100, PercentEnd = 10, MarkerStart = 0, MarkerEnd = 1, MarkerGap = 1;
  int32_t PercentSpace = 100, PercentLabel = 50, SpecTextBackColour = 1;
  uint32_t TextBackColour = 0xFFFFFF, FontColour = 0;
  plat::LogFont IdentFont;
  // TURBINE.
  float TowerTopRad = 2.5f, TowerBottomRad = 4.5f, BladeChord = 7.5f, BladeAngle = 10.0f;
  int32_t NumBlades = 3;
  float YawAngle = -10.0f, PitchAngle = 0.0f;
  int32_t BladeRandom = 1, BladeRandomQV = 0, BladeRandomLoc = 0, TipCircle = 0;
  int32_t MarkTurbineHidden = 0, SchematicType = 1, SchematicSimp = 0;
  // GDEVICE.
  int32_t FileType = 0, DirectPrint = 0, WFrameLW = 2, MarkerLW = 4, TurbineLW = 2;
  int32_t DeviceTurbineFill = 0, PageSize = 0;
  double HorzAdjust = 0.0, VertAdjust = 0.0, PropSize = 0.8;
  // VIEW, ADAPTGRID, RIDGELINE.
  int32_t ViewWireFrame = 1, ViewHorizon = 0;
  int32_t AdaptiveGrid = 1, GridStep = 5000;
  int32_t RidgeAng = 2, RidgeVis = 2;
  // TILEDPHOTO.
  int32_t UsePhotoArchive = 0, MinPhotoArchive = 250, MaxTileSize = 800;

  // The bold Arial of the identifiers.
  static plat::LogFont DefaultIdentFont();
  // The thirteen numbers of a font ("%d" each, blank-separated) and back; false when the
  // text does not hold thirteen numbers.
  static std::string FormatFont(const plat::LogFont& font);
  static bool ParseFont(const std::string& text, plat::LogFont& font);
};
