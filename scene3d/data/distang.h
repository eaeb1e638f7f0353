#pragma once
// The plan view's measuring line: a two-point line object inside a type group that is in
// the run data only while the measuring tool is on, so the plan overlay draws it as it
// draws the run's other objects.
#include "mapdata/objects/geom.h"

#include <cstdint>
#include <string>

class QvSceneData;

namespace qv {

class DistAng : public Geom {
 public:
  // Base 2, type 2007, polyline, a white visible line of kind 1.
  DistAng();
  DistAng(const DistAng& other) : Geom(other) {}
  const char* ClassName() const override { return "DistAng"; }
  Object* Clone() const override { return new DistAng(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const DistAng*>(other) != nullptr;
  }
};

// The status line's text of a measurement between two map points (metres).
std::string DistanceAngleText(double fromEast, double fromNorth, double toEast, double toNorth);

}  // namespace qv

class CDistAngle {
 public:
  explicit CDistAngle(QvSceneData* run) : m_pQvScene(run) {}
  ~CDistAngle();
  CDistAngle(const CDistAngle&) = delete;
  CDistAngle& operator=(const CDistAngle&) = delete;
  // Puts a fresh line from (0, 0) to (1, 1) into the run's measuring group (made when
  // missing, emptied when there).
  void Start();
  // Moves the line's two points; false when the measuring group holds no line.
  bool UpdateLine(double fromEast, double fromNorth, double toEast, double toNorth);
  // The line, or null.
  qv::DistAng* GetLine() const;

  QvSceneData* m_pQvScene;
  int m_nIndex = 0;
  bool m_bAdded = false;
};
