#pragma once
// One photomontage viewpoint: the camera's place, target and view angles and the turbine
// geometry it shows. The photomontage program keeps its viewpoints in viewpoint sets and
// the designer shows them; a record travels between the two programs as one text line of
// sixteen fields, the viewpoint's number in that program's list followed by fifteen of the
// record's values.
#include <cstdint>
#include <string>

class CViewPoint {
 public:
  // Names are single words held in 80 characters: longer ones are cut to this length.
  static constexpr size_t kMaxName = 79;

  CViewPoint() = default;
  virtual ~CViewPoint() = default;

  // Fills the record from a received text and returns the viewpoint's number. Every
  // field starts at 0 (the name empty), so missing fields at the end read as 0; the name
  // is the first word after the fifteen numbers. A number of 0 or less (the answer "0")
  // means no such viewpoint: the caller drops the record.
  int32_t Parse(const std::string& text);
  // The text the photomontage program sends for viewpoint n: the fifteen numbers with
  // single blanks and, when there is a name, one more blank and the name.
  std::string Format(int32_t n) const;
  // A received record whose name is its identifier in decimal is shown without a name.
  void ClearNameEqualToIdent();

  std::string ViewID;
  int32_t Ident = 0;
  double ViewEyeHeight = 0.0;
  int32_t ViewEasting = 0;
  int32_t ViewNorthing = 0;
  int32_t UseTarget = 0;
  int32_t TargetEasting = 0;
  int32_t TargetNorthing = 0;
  float ViewIncAngle = 0.0f;
  float ViewDirection = 0.0f;
  float ViewPitch = 0.0f;
  float ViewBank = 0.0f;
  float TurbineHuhHeight = 0.0f;
  float TurbineDiameter = 0.0f;
  int32_t UseSpecGeom = 0;
  // Not carried by the text form; they keep their initial values here.
  int32_t Projection = 0;
  int32_t TitleLeft = 0;
  int32_t TitleTop = 0;
  std::string Title;
  // 1 when the position lies on the project's map region; the viewpoint set refreshes it.
  int32_t OnRegion = 0;
};
