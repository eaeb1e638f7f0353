#pragma once
// WAsP map file reader: a title line, a header relating map to metric coordinates and
// scaling the values, then line records carrying a height, a roughness pair or both,
// each followed by its points. Lines of any length are read whole.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <istream>
#include <string>

class CWASPContour {
 public:
  enum : int32_t {
    errNotWasp = 15202,
    errShortHeader = 15203,
    errSamePoints = 15206,
    errBadNumber = 15210
  };

  CWASPContour();
  virtual ~CWASPContour();
  CWASPContour(const CWASPContour&) = delete;
  CWASPContour& operator=(const CWASPContour&) = delete;

  // Reads the title and the header lines. 0, or 15203 without a first line, 15202 for a
  // title not beginning with "+" or a missing header line, 15206 when the two fixed
  // points coincide.
  int32_t ReadHeader(std::istream& file);
  // The next record of the data type (1 heights, 2 roughness; records of the other kind
  // are passed over with their points). Sets the point count (0 at the end of the file)
  // and the converted values. 0, or 15202 for a record of fewer than 2 numbers or with
  // a point count that the rest of the file cannot hold; 0 with
  // nothing set before a successful ReadHeader.
  int32_t ReadLineHeader(std::istream& file, int32_t dataType, int32_t& pointCount, double& value1,
                         double& value2);
  // Reads n points, converted to metric and then through the data set's transform when
  // it is on. 1, or 0 when the file ends first or before ReadHeader.
  int32_t ReadPoints(std::istream& file, int32_t n, double* x, double* y, bool skip);

  bool m_bHeaderRead = false;
  bool m_bTransformOn = false;
  std::string m_strTitle;
  ContourTransform m_Transform;  // the data set's; its flag is m_bTransformOn
  bool m_bConversion = false;
  double m_dXOffset = 0.0, m_dXScale = 1.0, m_dYOffset = 0.0, m_dYScale = 1.0;
  double m_dHeightMultiplier = 1.0, m_dHeightOffset = 0.0;

 private:
  double Convert(double v) const;
};
