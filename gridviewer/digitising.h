#pragma once
// What the digitising views share apart from their windows: the buffer of the contour
// being captured, the settings a digitised contour set takes from the kind of data
// chosen, and the map point of a click.
#include <cstdint>
#include <memory>
#include <vector>

class CMapConList;
class CMapContour;
class CMapRegion;

// Kinds of digitised data, as the new-file dialog offers them.
enum DigitisedKind : int32_t { dkHeight = 0, dkRoughness = 1, dkFeature = 2, dkBoundary = 3 };

// The points (east, north in metres) of the contour being captured. Room for 500 points
// is made on first use and grows by 200 whenever it is full, so a long trace costs few
// copies; nothing is lost on growing.
class CDigitisedPoints {
 public:
  static constexpr int32_t kFirstCapacity = 500;
  static constexpr int32_t kGrowth = 200;

  void Add(double east, double north);
  // Count 0; the room stays.
  void Clear() { m_nPoints = 0; }
  // Drops the last point; false when there is none.
  bool RemoveLast();
  // Makes the first room when there is none yet.
  void Allocate();
  int32_t Count() const { return m_nPoints; }
  int32_t Capacity() const { return static_cast<int32_t>(m_Points.size() / 2); }
  double East(int32_t i) const { return m_Points[static_cast<size_t>(2 * i)]; }
  double North(int32_t i) const { return m_Points[static_cast<size_t>(2 * i + 1)]; }

 private:
  std::vector<double> m_Points;  // east, north pairs; size is the capacity
  int32_t m_nPoints = 0;
};

// Data type, contour type, default type and default value of a digitised set by kind:
// height 1/normal/0 (default at least 0), roughness 2/region/100 (at least 0.0001),
// feature 3/normal/0, boundary 4/region/100. False, with the set unchanged, for a kind
// outside 0 to 3.
bool SetDigitisedKind(CMapConList& set, int32_t kind, double defaultValue);
// The kind of a set's data type: roughness 1, feature 2, boundary 3, any other 0.
int32_t DigitisedKindOf(int32_t dataType);
// The file extension and the save dialog's filter of a kind ("CTH" for any other).
const char* DigitisedExtension(int32_t kind);
const char* DigitisedFilter(int32_t kind);

// A contour of type 1 with the level as its first value, 0 as its second and the
// buffer's points; null for an empty buffer.
std::unique_ptr<CMapContour> MakeDigitisedContour(double level, const CDigitisedPoints& points);

// The map point (whole metres) of a position in the region's logical units: rounded to
// the nearest metre, halves away from zero on both sides of the origin, plus the origin.
void DigitisedPointAt(const CMapRegion& region, int32_t x, int32_t y, double& east,
                      double& north);
