#pragma once
// Wind fields of outside flow models on rectilinear axes (Meteodyn wind-field files and
// WindSim velocity files), the names that give their direction and height, and the
// bilinear resampling of a field onto the whole-metre output grid of a run.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace qvimport {

enum : int32_t {
  errEndOfFile = 15012,
  errNoFile = 15243,
  errBadPoints = 15248,  // no whole rows, no spacing, a hole, or fewer than two points a way
  errTooLarge = 15251,
  errNotASpeed = 15253,  // a value no wind has (not a number, or beyond 1000 m/s)
  errOutsideDeclined = 15273
};

// No field of more points a side is read: its arrays alone would take gigabytes.
constexpr int64_t kMaxPointsPerSide = 25000;

// The interval of an ascending or descending axis of n >= 2 values that holds v, clamped
// to 0 ... n - 2, so that values beyond either end take the interval at that end.
int32_t FindInterval(const double* axis, int32_t n, double v);

// Bilinear resampling of values (index column + nx * row) over the axes onto nCols x nRows
// points from (x0, y0) at steps dx, dy, written row by row from the south; points beyond
// the data are extrapolated from the edge cells. The field needs two points each way.
// Large grids are shared out by rows over every core, with the same values as on one.
void InterpolateToGrid(const double* xs, int32_t nx, const double* ys, int32_t ny,
                       const double* values, int32_t nCols, int32_t nRows, int32_t x0,
                       int32_t y0, int32_t dx, int32_t dy, float* out);

// Direction (360 read as 0) and height from a Meteodyn wind-field file name; false when a
// marker is missing.
bool MeteoDynDirection(const std::string& fileName, int32_t& degrees);
bool MeteoDynHeight(const std::string& fileName, double& metres);
// Direction (360 read as 0) and height from a WindSim velocity file name.
bool WindSimDirection(const std::string& fileName, int32_t& degrees);
bool WindSimHeight(const std::string& fileName, int32_t& metres);

// Reads a line as a C library's fgets into a buffer of max characters: a longer line
// comes back as several. False at the end of the stream.
bool ReadBufferedLine(std::istream& in, std::string& line, size_t max);

}  // namespace qvimport

// One Meteodyn wind-field file (*.DAT): a header line, then one point per line (easting,
// northing, -, speed, -, -, -) forming a complete grid in rows of equal northing, in any
// order.
class CQVMeteoDyn {
 public:
  CQVMeteoDyn() = default;
  void Reset();
  // The row length, row count, extent and spacings, without keeping values. 0 or 15243 (no
  // file), 15012 (no header line), 15248 (no whole rows of two or more points, or no
  // spacing), 15251 (too many points, after a message).
  int32_t ScanGrid(std::istream* file);
  // ScanGrid, then every value placed by its coordinates. Points outside the extent ask
  // whether to go on (No: 15273); a grid node no point reached gives 15248; a speed no wind
  // has gives 15253, with the point in m_strFault.
  int32_t ReadField(std::istream* file);
  void InterpolateToGrid(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0, int32_t dx,
                         int32_t dy, float* out) const;

  int32_t m_nError = 0;
  int32_t m_nWE = 0;
  int32_t m_nSN = 0;
  int32_t m_nPoints = 0;
  std::vector<double> m_pValues;  // column + nWE * row
  std::vector<double> m_pX;       // easting of each column
  std::vector<double> m_pY;       // northing of each row
  double m_dWest = 0, m_dSouth = 0, m_dEast = 0, m_dNorth = 0;
  double m_dWESpacing = 0, m_dSNSpacing = 0;
  // Where the last failure lies, when it lies at one point ("" otherwise).
  std::string m_strFault;

 private:
  int32_t Fail(int32_t number) { return m_nError = number; }
};

// One WindSim velocity file (*.vec): two points a line, three components of twelve
// characters each, in the order of view.geo. The axes are the grid description's.
class CQVWindSim {
 public:
  // Speeds of nx * ny points (the vector lengths); false when the file ends first, or at a
  // component no wind has (not a number, or beyond 1000 m/s: its line in m_strFault). The
  // axes are borrowed and must outlive the use of InterpolateToGrid.
  bool ReadVelocities(std::istream* file, int32_t nx, int32_t ny, const double* eastings,
                      const double* northings);
  void InterpolateToGrid(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0, int32_t dx,
                         int32_t dy, float* out) const;

  int32_t m_nWE = 0;
  int32_t m_nSN = 0;
  int32_t m_nPoints = 0;
  std::vector<double> m_pSpeed;  // column + nx * row, one spare place
  std::string m_strFault;         // the line of a component no wind has
  const double* m_pX = nullptr;
  const double* m_pY = nullptr;
};

// The grid of a WindSim result folder: the region, counts and cell sizes of dtm.log and
// the point axes of view.geo beside it.
class CQVWindSimGrid {
 public:
  // Reads dtm.log; empty on success, else the whole message to show ("Error scanning
  // dtm.log file - cannot proceed:" and the list of faults).
  std::string ReadDtmLog(std::istream& in);
  // Reads view.geo into the axes; empty on success, else the message to show.
  std::string ReadViewGeo(std::istream& in);
  // view.geo in the folder of dtm.log.
  static std::string ViewGeoPath(const std::string& dtmLogPath);

  double m_dWest = -1e40, m_dEast = -1e40, m_dSouth = -1e40, m_dNorth = -1e40;
  double m_dXMin = -1e40, m_dXMax = -1e40, m_dYMin = -1e40, m_dYMax = -1e40;
  int64_t m_nx = -1, m_ny = -1;
  int64_t m_nPoints = 0;
  std::vector<double> m_x;  // easting of each column
  std::vector<double> m_y;  // northing of each row
};
