#pragma once
// The schematic with which the horizon view draws a turbine: a flat tower outline that
// always faces the viewer and a panel model of nacelle, hub and blades turned to the yaw.
// Model axes: x to the right of the view direction, y along it (away from the viewer), z
// up, in multiples of the rotor radius. The fixed schematic has one size; the scaled one
// sizes nacelle and hub for the rotor and thins the tower for tall hubs.
#include <cstdint>

class CWTurbGeom;

class CTurbineSchematic {
 public:
  static constexpr int32_t kMaxVertices = 2000, kMaxPanels = 500, kMaxParts = 256;

  // Settings (the TURBINE section of the program's profile).
  float TowerBottomRad = 4.5f;  // percent of hub height
  float TowerTopRad = 2.5f;     // percent of rotor diameter
  float BladeChord = 7.5f;      // percent of rotor radius
  float BladeAngle = 10.0f;     // degrees
  int32_t NumBlades = 3;
  float YawAngle = -10.0f;  // relative to the view direction, degrees
  float PitchAngle = 0.0f;
  int32_t TipCircle = 0;
  int32_t SchematicType = 1;  // 0 fixed, 1 scaled, 2 outline
  int32_t SchematicSimp = 0;
  int32_t PercentStart = 120, PercentEnd = 10;

  // The model.
  int32_t m_nVertices = 0;
  float m_X[kMaxVertices] = {}, m_Y[kMaxVertices] = {}, m_Z[kMaxVertices] = {};
  int32_t m_PX[kMaxVertices] = {}, m_PY[kMaxVertices] = {};  // projected
  int32_t m_nParts = 0;
  int32_t m_PartFirstVertex[kMaxParts] = {}, m_PartLastVertex[kMaxParts] = {};
  int32_t m_PartRing[kMaxParts] = {}, m_PartFirstPanel[kMaxParts] = {}, m_PartLastPanel[kMaxParts] = {};
  int32_t m_PartOrder[kMaxParts] = {};
  // Per part: its centre in the turbine's frame before the yaw (its horizontal part is the
  // direction it faces from the tower), its order keys (left-right, front-back,
  // bottom-top; a bottom-top key of 0 stands beside the tower) and its facing this drawing
  // (+1 in front of the tower, -1 behind it, 0 none).
  float m_PartCentre[kMaxParts][3] = {};
  int32_t m_PartKeys[kMaxParts][3] = {};
  int32_t m_PartFacing[kMaxParts] = {};
  int32_t m_nFacedParts = 0;
  int32_t m_nLastTower = 0, m_nLastPanelled = 0, m_nLastHubDisc = 0, m_nNoseSplit = 0;
  int32_t m_nBeforeBlade = 0, m_nHubCapStart = 0, m_nLastBlade = 0, m_nPerBlade = 0;
  int32_t m_nPanels = 0, m_nVisibleCount = 0;
  int32_t m_nBlades = 0;  // blades the model holds
  int32_t m_Visible[kMaxPanels + 1] = {}, m_EdgeMask[kMaxPanels + 1] = {};
  double m_NX[kMaxPanels + 1] = {}, m_NY[kMaxPanels + 1] = {}, m_NZ[kMaxPanels + 1] = {};

  // "Zero panel in schematic" for a panel without area; its normal becomes (0, 0, 1).
  void BuildSchematic();
  // The same structure sized for rotor radius r and hub height h ("Zero panel in scaled
  // schematic").
  void BuildScaledSchematic(double radius, double hubHeight);
  // Type 0 the fixed schematic; type 2 with a geometry the outline model, falling back
  // to the scaled one (and type 1) when it cannot be built; otherwise the scaled one.
  void SelectSchematic(double radius, double hubHeight, const CWTurbGeom* geometry = nullptr);
  // The outline model of a turbine type's geometry (through CWTOutline); false when it
  // does not fit the arrays (the message has been shown).
  bool BuildOutlineSchematic(const CWTurbGeom& geometry);
  // The geometry of the outline model in use; null for the built-in models.
  const CWTurbGeom* m_pOutlineGeometry = nullptr;
  bool IsOutline() const { return m_pOutlineGeometry != nullptr; }

  int32_t FirstTipVertex() const { return m_nLastBlade + 1; }

  // The parts' drawing order for a row of the drawing table (0-based): by bottom-top,
  // front-back and left-right key, largest first, the keys turned where the hub lies below
  // the eye, the rotor faces away or the yaw is not negative.
  void OrderParts(int32_t row, bool hubBelowEye);
  // Which of the parts beside the tower stand in front of it at this yaw (degrees).
  void FaceParts(double yaw);

 private:
  void Build(bool scaled, double radius, double hubHeight);
};
