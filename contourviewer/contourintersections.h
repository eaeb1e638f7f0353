#pragma once
// The intersection check of height contours: which pairs of contours of a data set have
// segments that meet (touching ends and collinear overlaps count; a contour is not
// tested against itself). The plain loop tests every segment pair of every contour pair;
// the indexed check files the segments in a uniform grid of cells about the median
// segment length and tests only segments that share a cell, with the same exact test,
// so that both give the same pairs in the same order (i rising, then j).
#include <cstdint>
#include <vector>

class CMapConList;
class CMapContour;

// Two list positions, first < second.
struct ContourPair {
  int32_t first = 0;
  int32_t second = 0;
  bool operator==(const ContourPair& o) const { return first == o.first && second == o.second; }
};

// Whether a segment of A meets a segment of B. Zero-length segments of A are skipped;
// those of B are tested as points. False when either is missing or has no points.
bool ContoursIntersect(const CMapContour* a, const CMapContour* b);

// Every intersecting pair, by testing every pair of contours.
std::vector<ContourPair> FindIntersectionsAllPairs(const CMapConList& set);
// The same pairs through the grid index of segments (the plain loop for data the index
// cannot hold, such as coordinates that are not finite).
std::vector<ContourPair> FindIntersections(const CMapConList& set);

// Options > Check for Intersections with its messages: "Only height data can be checked."
// for other data; at each pair the question whether to go on; No selects the first
// contour of the pair. Returns its list position, or -1 (nothing to select: no
// intersection, every pair passed, or not height data).
int32_t CheckIntersections(const CMapConList& set);
