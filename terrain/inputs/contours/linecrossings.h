#pragma once
// Values of a contour data set along straight lines of grid points: the crossings of one
// line with every contour, the boundary ring that carries values round the gridded
// rectangle, synthetic crest and trough points between equal crossings, and interpolation
// of the crossings along the line (Akima or linear, each with its slope). The rotation of
// the contours and the region look-up of roughness and class areas go with them.
//
// The crossing list and the ring are this object's own, so several of them can work on one
// data set at once (one per worker of a pass). Rotation changes the data set and is the
// calling thread's, between passes.
#include <cstdint>
#include <vector>

class CMapConData;

class CLineCrossings {
 public:
  struct Entry {
    double pos;
    double value;
  };
  struct RingPoint {
    double e;
    double n;
    double value;
  };
  static constexpr double kUnknown = -1.0;
  static constexpr double kNoValue = -999.0;

  explicit CLineCrossings(CMapConData& data) : m_pData(&data) {}

  // Empties the list and fills it with the crossings of the line of constant easting x
  // (positions are northings), and of the ring when asked and no stepped contour spans the
  // line; the number of entries.
  int32_t CrossingsAtEasting(double x, bool useRing);
  // The same for the line of constant northing y (positions are eastings).
  int32_t CrossingsAtNorthing(double y, bool useRing);
  // Sorts the list by position.
  void SortCrossings();
  // Evaluates the list (sorted) at the n ascending positions: -999 and slope 0 wherever it
  // gives nothing. The list is changed (duplicates dropped, crest points added). Between two
  // crossings the values stay within the range of the two.
  void InterpolateCrossings(int32_t n, const double* positions, double* values, double* slopes,
                            bool linear);
  // The ring round the rectangle, anticlockwise from the south-west corner; its point 0
  // repeats its last point. defaultValue goes to corners nothing else settles.
  void BuildBoundaryRing(double west, double south, double east, double north,
                         double defaultValue);
  // Rotates the data set's contours (with their extents) and this ring anticlockwise.
  void RotateContours(double degrees, double centreE, double centreN);
  // The region value and class at a point (0 and 0 unless the set holds regions).
  double RegionValueAt(double e, double n, int32_t& cls) const;

  // Sets the data set's clip rectangle to the rectangle enlarged by percent of its size on
  // each side and switches clipping on; nothing for an empty rectangle or percent below 0.
  static void SetClipMargin(CMapConData& data, int32_t west, int32_t south, int32_t east,
                            int32_t north, int32_t percent);
  // From the sorted list, the value ahead of and behind each of the n ascending positions:
  // the entry at or after it and the one before (both the last entry's beyond the end,
  // -1 for an empty list).
  void SideValuesAt(int32_t n, const double* positions, double* ahead, double* behind) const;
  // Order of entries by position.
  static int CompareCrossings(const Entry& a, const Entry& b);

  std::vector<Entry>& Crossings() { return m_list; }
  const std::vector<Entry>& Crossings() const { return m_list; }
  const std::vector<RingPoint>& Ring() const { return m_ring; }

 private:
  int32_t CrossingsOfLine(double line, bool alongEasting, bool useRing);
  // Clips the sorted list to the edge a .. b (see BuildBoundaryRing).
  void ClipToEdge(double a, double b, int& first, int& last);
  double Interp(const Entry& lo, const Entry& hi, double at) const;
  void AddCrestPoints();
  // Limits the Akima tangents of the K intervals (slopes ms) so that no interval's curve
  // leaves the range of its two knots.
  void KeepBetweenKnots(int K, const double* ms);
  void Add(double pos, double value);

  CMapConData* m_pData;
  std::vector<Entry> m_list;
  std::vector<RingPoint> m_ring;
  std::vector<double> m_knotP, m_knotZ, m_slope, m_tangent;
};
