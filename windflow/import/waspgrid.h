#pragma once
// WAsP resource grids (*.WRG, and the older *.RSF): a header line with the point counts,
// origin and spacing, then one record per point with its Weibull parameters per direction
// sector. The reader delivers one sector at a time as a plane of mean wind speeds.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

// The parsed sector values of every record, kept between the passes over a file: in
// memory while they fit the limit, else in a work file of the process's private
// temporary folder that is removed with the cache.
class CQVWaspSectorCache {
 public:
  static constexpr int64_t kMemoryLimit = int64_t{512} << 20;
  CQVWaspSectorCache() = default;
  ~CQVWaspSectorCache();
  CQVWaspSectorCache(const CQVWaspSectorCache&) = delete;
  CQVWaspSectorCache& operator=(const CQVWaspSectorCache&) = delete;

  // Room for records of n sectors (three 8-byte values each). 0, or the file cause of a
  // work file that could not be made.
  int32_t Begin(int64_t records, int32_t sectors, int64_t memoryLimit = kMemoryLimit);
  // Empties the cache for the first pass over another file.
  void Clear();
  // The n frequencies, A and k values of the next record: 0 or a file cause.
  int32_t Append(const double* freq, const double* a, const double* k);
  void Rewind();
  // 0, 15192 when fewer values are kept than asked, or a file cause.
  int32_t Read(double* freq, double* a, double* k);
  bool InMemory() const { return m_file == nullptr; }
  const std::string& WorkPath() const { return m_path; }

 private:
  void Close();
  int32_t m_nSectors = 0;
  std::vector<double> m_values;
  size_t m_nRead = 0;
  std::FILE* m_file = nullptr;
  std::string m_path;
};

class CQVWaspRSFGrid {
 public:
  static constexpr int32_t kMaxSectors = 36;
  enum : int32_t {
    errEndOfFile = 15012,
    errHeader = 15181,
    errFewColumns = 15183,
    errFewRows = 15184,
    errSpacing = 15185,
    errFirstRecord = 15186,
    errOrigin = 15187,
    errSecondRecord = 15188,
    errStep = 15189,
    errShortRecord = 15190,
    errSectors = 15191,
    errShortCache = 15192,
    errNoFile = 15243,
    errTooLarge = 15251,
    errDeclined = -1
  };

  CQVWaspRSFGrid();
  // Reads the header line and the first two records from the start of the file; with
  // confirm set, shows the layout and asks whether to go on (No: -1). 0 or an error.
  int32_t ReadHeader(std::istream* file, bool confirm);
  // Mean speeds of sector s (1-based) into plane (nx * ny, row * nx + column, row 0 the
  // southern one). The pass over sector 1, or any pass without a cache, parses the text;
  // with a cache the others read it back. 0 without a header read, else 0 or an error.
  int32_t ReadSector(std::istream* file, CQVWaspSectorCache* cache, float* plane, int32_t s);
  // "Sector    Number of zero velocity points" and a line per sector that has any; empty
  // when none has.
  std::string ZeroVelocityReport() const;
  // Mean speed A * Gamma(1 + 1/k), the argument in single precision; k <= 0.01 takes 1.5.
  static double MeanSpeed(double a, double k);

  bool m_bFixedFormat = true;
  bool m_bAlongRows = true;
  bool m_bHeaderRead = false;
  int32_t m_nError = 0;
  std::string m_strTitle;
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  int32_t m_nx = 0, m_ny = 0, m_nSpacing = 0, m_nSectors = 0;
  float m_fRefHeight = 0.0f;

  // The sector values of the four points around the anemometer, captured in file order
  // from the south-west corner point (m_nCaptureColumn, m_nCaptureRow).
  bool m_bCapture = false;
  int32_t m_nCaptureColumn = 0, m_nCaptureRow = 0, m_nCaptured = 0;
  double m_capFreq[kMaxSectors][4] = {};
  double m_capA[kMaxSectors][4] = {};
  double m_capK[kMaxSectors][4] = {};
  int64_t m_nZero[kMaxSectors + 1] = {};

 private:
  int32_t Fail(int32_t number) { return m_nError = number; }
  // The sector triples of one record line into the three arrays.
  int32_t ParseRecord(const std::string& line, double* freq, double* a, double* k) const;
};
