#pragma once
// The DTM Ireland grid reader: "#" comment lines naming the origin, the grid intervals and
// the point counts, then one node a line (easting, northing, height), the origin first
// and the others in any order, each placed by its own coordinates.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>

class CGridRows;

class CDTMIRGrid : public CGridReaderBase {
 public:
  // Reads the comment lines and the first node, then asks whether to go on with the grid
  // found. 0 on success; 15243 without a file, 15012 when the file ends before a node,
  // 15295 for an east or north interval that is missing or not positive (after its
  // message), 15272 when the first node is not the origin, 15245 / 15251 for counts below
  // two or above 25000, -1 for No.
  int32_t ReadHeader(std::istream* file);
  // Reads on from the first node: each node at its own place. countOut counts the data
  // lines. Nodes outside the extent are listed in a question; No gives 15273.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  int32_t m_nEastInterval = 0, m_nNorthInterval = 0;
  int32_t m_nNodeEast = 0, m_nNodeNorth = 0, m_nNodeHeight = 0;
  bool m_bNodeHeight = true;  // the node line's height is a number
  int32_t m_nPointsEast = 0, m_nPointsNorth = 0, m_nTotal = 0;
};
