/*
 * Reads DXF groups one by one and gathers the vertices and height of a single entity from them.
 * ReadGroup leaves each group in shared members (text, real or integer value), so a value has to
 * be used before the next read. The entity readers start after the entity's name was read and fill
 * one point buffer, which the next entity overwrites. A rejected entity leaves no points but is
 * not an error; a broken one sets m_nError.
 */
#include "mapdata/formats/dxformat.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

bool IsRealCode(int32_t c) {
  return (c >= 10 && c <= 59) || (c >= 140 && c <= 147) || (c >= 210 && c <= 239) ||
         (c >= 1010 && c <= 1059);
}

bool IsIntegerCode(int32_t c) {
  return (c >= 60 && c <= 79) || (c >= 90 && c <= 99) || (c >= 170 && c <= 175) ||
         (c >= 280 && c <= 289) || (c >= 1060 && c <= 1071);
}

bool IsPointCode(int32_t c) { return c >= 10 && c <= 18; }

}  // namespace

CDXFormat::CDXFormat() { Clear(); }

CDXFormat::~CDXFormat() = default;

void CDXFormat::Clear() {
  m_strValue.clear();
  m_nError = 0;
  m_bPushedBack = false;
  m_pFile = nullptr;
  m_Points.clear();
  m_Points.shrink_to_fit();
  m_nPoints = 0;
  m_dDataXMin = m_dDataYMin = 1e300;
  m_dDataXMax = m_dDataYMax = -1e300;
}

int32_t CDXFormat::ReadGroup() {
  if (m_bPushedBack) {
    // Only the code is returned again; text and numbers still stand from the first reading, as
    // nothing is read in between.
    m_bPushedBack = false;
    return m_nGroupCode;
  }
  if (!m_pFile) {
    m_nError = errNoFile;
    return -1;
  }
  int64_t code = 0;
  if (!qvfmt::ReadTextLine(*m_pFile, m_strLine) || !qvfmt::ParseLong(m_strLine.c_str(), code) ||
      !qvfmt::ReadTextLine(*m_pFile, m_strLine)) {
    m_nError = errEndOfFile;
    return -1;
  }
  // Callers take a negative code as a failed read: a file's own negative code is one,
  // with the error set like any other.
  if (code < 0) {
    m_nError = errEndOfFile;
    return -1;
  }
  m_nGroupCode = qvfmt::ClampToInt32(code);
  ++m_nGroupCount;
  size_t pos = 0;
  // Just the first token is kept: a value line "Solid line" gives "Solid". Names such as SEQEND
  // are thus compared without leading blanks.
  qvfmt::NextLineToken(m_strLine, pos, m_strValue);
  while (!m_strValue.empty() && m_strValue.back() == ' ') m_strValue.pop_back();
  if (IsRealCode(m_nGroupCode)) {
    double v = 0.0;
    if (qvfmt::ParseDouble(m_strLine.c_str(), v)) m_dValue = v;
  } else if (IsIntegerCode(m_nGroupCode)) {
    int64_t v = 0;
    if (qvfmt::ParseLong(m_strLine.c_str(), v)) m_nValue = qvfmt::ClampToInt32(v);
  }
  return m_nGroupCode;
}

int32_t CDXFormat::ReadPoint(double& x, double& y, double& z, bool& hasZ) {
  int32_t code = ReadGroup();
  if (code < 0) return m_nError;
  if (!IsPointCode(code)) return m_nError = errBadPoint;
  return ReadPointAfter(x, y, z, hasZ);
}

int32_t CDXFormat::ReadPointAfter(double& x, double& y, double& z, bool& hasZ) {
  x = m_dValue;
  y = z = 0.0;
  hasZ = false;
  int32_t code = ReadGroup();
  if (code < 0) return m_nError;
  if (code < 20 || code > 28) return m_nError = errBadPoint;
  y = m_dValue;
  code = ReadGroup();
  if (code < 0) return m_nError;
  if (code >= 30 && code <= 38) {
    z = m_dValue;
    hasZ = true;
  } else {
    // The group after y belongs to the caller, and it may be the code 0 that ends the entity;
    // swallowing it would run this entity into the next.
    PushBack();
    z = 0.0;
    hasZ = false;
  }
  return 0;
}

void CDXFormat::StorePoint(double x, double y) {
  x += m_dUcsX;
  y += m_dUcsY;
  size_t need = 2 * static_cast<size_t>(m_nPoints) + 2;
  // Sizes count doubles, two per point: room for 500 points at first, then twice as much. The
  // 501st point needs 1002 and gets 2000.
  if (m_Points.size() < need) m_Points.resize(std::max<size_t>(1000, 2 * m_Points.size()));
  m_Points[need - 2] = x;
  m_Points[need - 1] = y;
  ++m_nPoints;
}

void CDXFormat::WidenDataExtent() {
  for (int32_t i = 0; i < m_nPoints; ++i) {
    double x = m_Points[2 * i], y = m_Points[2 * i + 1];
    if (x < m_dDataXMin) m_dDataXMin = x;
    if (x > m_dDataXMax) m_dDataXMax = x;
    if (y < m_dDataYMin) m_dDataYMin = y;
    if (y > m_dDataYMax) m_dDataYMax = y;
  }
}

bool CDXFormat::Rejected(double height) const {
  if (!m_bAcceptTwoPoint && m_nPoints < 3) return true;
  return m_bRejectZeroHeights && std::fabs(height) < kEpsilon;
}

void CDXFormat::ClosePoints() {
  if (m_nPoints < 3) return;
  double x0 = m_Points[0], y0 = m_Points[1];
  double xl = m_Points[2 * m_nPoints - 2], yl = m_Points[2 * m_nPoints - 1];
  if (std::fabs(xl - x0) > kEpsilon || std::fabs(yl - y0) > kEpsilon) {
    // Already shifted by the UCS offset: store directly.
    size_t need = 2 * static_cast<size_t>(m_nPoints) + 2;
    if (m_Points.size() < need) m_Points.resize(2 * m_Points.size());
    m_Points[need - 2] = x0;
    m_Points[need - 1] = y0;
    ++m_nPoints;
  }
}

int32_t CDXFormat::ReadLine() {
  ClearPoints();
  m_dHeight = 0.0;
  double secondHeight = 0.0;
  int stored = 0;
  for (;;) {
    int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code == 0) {
      PushBack();
      break;
    }
    if (code == 38) {
      m_dHeight = m_dValue;
    } else if (IsPointCode(code)) {
      double x, y, z;
      bool hasZ;
      if (ReadPointAfter(x, y, z, hasZ) != 0) return m_nError;
      StorePoint(x, y);
      if (stored == 0) m_dHeight = z;
      if (stored == 1) secondHeight = z;
      ++stored;
    }
  }
  // A LINE of two points passes only with m_bAcceptTwoPoint set. Its ends must also match exactly
  // in height while m_bCheckVertexHeights is on, since a sloping line is no contour.
  if (Rejected(m_dHeight) || (m_bCheckVertexHeights && secondHeight != m_dHeight)) ClearPoints();
  return 0;
}

int32_t CDXFormat::ReadLwPolyline() {
  ClearPoints();
  m_nFlags = 0;
  m_dHeight = 0.0;
  int32_t declared = 0;
  for (;;) {
    int32_t code = ReadGroup();
    if (code < 0) return m_nError;
    if (code == 0) {
      PushBack();
      break;
    }
    if (code == 90) {
      declared = m_nValue;
    } else if (code == 38) {
      m_dHeight = m_dValue;
    } else if (code == 70) {
      m_nFlags = m_nValue;
    } else if (IsPointCode(code)) {
      double x, y, z;
      bool hasZ;
      if (ReadPointAfter(x, y, z, hasZ) != 0) return m_nError;
      StorePoint(x, y);
    }
  }
  // Rejection comes before the count check, so an entity that is not wanted cannot stop the
  // reading with errVertexCount.
  if (Rejected(m_dHeight)) {
    ClearPoints();
    return 0;
  }
  if (declared != m_nPoints) {
    ClearPoints();
    return m_nError = errVertexCount;
  }
  // Closing may add a point, so it has to follow the count check: an open square declares 4,
  // stores 4 and leaves here with 5.
  if (m_nFlags & 1) ClosePoints();
  return 0;
}

int32_t CDXFormat::ReadPolyline() {
  ClearPoints();
  m_nFlags = 0;
  m_dHeight = 0.0;
  // State 0 is the start, 1 means flags were read, 2 that the height is settled, 3 that the
  // polyline is refused. While vertex heights are checked, an elevation in the POLYLINE groups
  // does not settle the height, so the first plain vertex with a z does: an elevation of 0 and
  // vertices at 50, 50 and 60 give height 50, then state 3 at the last.
  int state = 0;
  auto setHeight = [&](double z) {
    m_dHeight = z;
    if (!m_bCheckVertexHeights) state = 2;
  };
  // Groups of the POLYLINE itself, and of any entity between it and its SEQEND other
  // than a VERTEX, up to the next code 0.
  auto readOwnGroups = [&]() -> int32_t {
    for (;;) {
      int32_t code = ReadGroup();
      if (code < 0) return m_nError;
      if (code == 0) return 0;
      if (code == 70) {
        m_nFlags = m_nValue;
        if (state == 0) state = 1;
      } else if (code >= 30 && code <= 38) {
        setHeight(m_dValue);
      } else if (IsPointCode(code)) {
        double x, y, z;
        bool hasZ;
        if (ReadPointAfter(x, y, z, hasZ) != 0) return m_nError;
        if (hasZ) setHeight(z);
      }
    }
  };
  if (readOwnGroups() != 0) return m_nError;
  for (;;) {
    // The group last read has code 0.
    if (m_strValue == "SEQEND") {
      if (state == 3 || Rejected(m_dHeight))
        ClearPoints();
      else if (m_nFlags & 1)
        ClosePoints();
      return 0;
    }
    if (m_strValue != "VERTEX") {
      // ReadNextContour has to meet EOF itself to finish; without the push back it would read on
      // past the end and fail with errEndOfFile.
      if (m_strValue == "EOF") {
        // A polyline cut short by the end of the drawing: nothing to hand out.
        PushBack();
        ClearPoints();
        return 0;
      }
      if (readOwnGroups() != 0) return m_nError;
      continue;
    }
    double x = 0.0, y = 0.0, z = 0.0;
    bool hasZ = false, hasPoint = false;
    int32_t vertexFlags = 0;
    for (;;) {
      int32_t code = ReadGroup();
      if (code < 0) return m_nError;
      // This group already names the next entity, so the outer loop looks at it without another
      // read.
      if (code == 0) break;
      if (code == 70) {
        vertexFlags = m_nValue;
      } else if (IsPointCode(code)) {
        if (ReadPointAfter(x, y, z, hasZ) != 0) return m_nError;
        hasPoint = true;
      } else if (code >= 30 && code <= 38) {
        z = m_dValue;
        hasZ = true;
      }
    }
    (void)hasPoint;
    bool compared = false;  // face records and plain mesh vertices carry no contour height
    if (vertexFlags & 64) {
      StorePoint(x, y);
      if (m_nFlags & 64) {
        // A polyface mesh is refused as a whole by default, yet its vertices are still read so
        // that the stream arrives at SEQEND.
        if (!m_bAcceptPolyface) state = 3;
        if (hasZ && state == 1) {
          m_dHeight = z;
          state = 2;
        }
        compared = true;
      }
    } else if (!(vertexFlags & 128)) {
      StorePoint(x, y);
      if (hasZ && state < 2) {
        m_dHeight = z;
        state = 2;
      }
      compared = true;
    }
    if (compared && state == 2 && m_bCheckVertexHeights && hasZ && z != m_dHeight) state = 3;
  }
}
