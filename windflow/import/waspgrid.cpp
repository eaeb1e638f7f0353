/*
 * Turns a text grid of Weibull values per direction sector into planes of mean speed, one sector
 * per pass. ReadHeader has to succeed first: from the header line and two records it fixes the
 * layout, the record format and the sector count that ReadSector and ParseRecord rely on. With a
 * cache, whose Begin needs that same sector count, the pass over sector 1 parses the text and
 * appends its records, and later passes replay them in file order. Reader errors go through Fail,
 * which keeps the number in m_nError and returns it.
 */
#include "windflow/import/waspgrid.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/files/textutil.h"
#include "foundation/weibull.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/privatetemp.h"
#include "terrain/inputs/formats/gridreader.h"
#include "windflow/import/fieldgrid.h"

// ---- the sector cache ----

CQVWaspSectorCache::~CQVWaspSectorCache() { Close(); }

// Begin runs this too, so a cache can be set up again without leaving its old work file behind.
// The file is closed before it is removed, and shrink_to_fit asks for the memory back, which clear
// alone would keep.
void CQVWaspSectorCache::Close() {
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
    plat::RemoveFile(m_path);
  }
  m_path.clear();
  m_values.clear();
  m_values.shrink_to_fit();
  m_nRead = 0;
}

int32_t CQVWaspSectorCache::Begin(int64_t records, int32_t sectors, int64_t memoryLimit) {
  Close();
  m_nSectors = std::max(sectors, 0);
  // Three doubles of 8 bytes per sector: 1,000,000 records of 12 sectors need 288,000,000 bytes
  // and stay in memory under the default limit of 536,870,912, while 36 sectors need 864,000,000
  // and go to the work file.
  const int64_t bytes = records * m_nSectors * 24;
  if (bytes <= memoryLimit) {
    m_values.reserve(static_cast<size_t>(records) * static_cast<size_t>(m_nSectors) * 3);
    return 0;
  }
  const std::string folder = plat::PrivateTempFolder();
  if (folder.empty()) return plat::CauseBadPath;
  char letters[7];
  MakeRandomLetters(letters);
  m_path = folder + "/" + letters + ".$$$";
  m_file = std::fopen(m_path.c_str(), "w+b");
  if (!m_file) {
    const int32_t cause = plat::CauseFromErrno(errno);
    m_path.clear();
    return cause ? cause : plat::CauseGeneric;
  }
  return 0;
}

void CQVWaspSectorCache::Clear() {
  m_values.clear();
  m_nRead = 0;
  if (m_file) std::rewind(m_file);
}

int32_t CQVWaspSectorCache::Append(const double* freq, const double* a, const double* k) {
  const size_t n = static_cast<size_t>(m_nSectors);
  // A record lies as n frequencies, then n A values, then n k values, in memory as in the file;
  // Read takes them apart in the same order.
  if (!m_file) {
    m_values.insert(m_values.end(), freq, freq + n);
    m_values.insert(m_values.end(), a, a + n);
    m_values.insert(m_values.end(), k, k + n);
    return 0;
  }
  if (std::fwrite(freq, sizeof(double), n, m_file) != n ||
      std::fwrite(a, sizeof(double), n, m_file) != n ||
      std::fwrite(k, sizeof(double), n, m_file) != n)
    return plat::CauseDiskFull;
  return 0;
}

void CQVWaspSectorCache::Rewind() {
  m_nRead = 0;
  if (m_file) {
    std::fflush(m_file);
    std::rewind(m_file);
  }
}

int32_t CQVWaspSectorCache::Read(double* freq, double* a, double* k) {
  const size_t n = static_cast<size_t>(m_nSectors);
  if (!m_file) {
    // m_nRead counts doubles, not records. The test comes before the copy, so a short cache in
    // memory leaves the three arrays untouched.
    if (m_nRead + 3 * n > m_values.size()) return CQVWaspRSFGrid::errShortCache;
    const double* p = m_values.data() + m_nRead;
    std::copy(p, p + n, freq);
    std::copy(p + n, p + 2 * n, a);
    std::copy(p + 2 * n, p + 3 * n, k);
    m_nRead += 3 * n;
    return 0;
  }
  if (std::fread(freq, sizeof(double), n, m_file) != n ||
      std::fread(a, sizeof(double), n, m_file) != n || std::fread(k, sizeof(double), n, m_file) != n)
    return std::ferror(m_file) ? int32_t{plat::CauseHardIO} : int32_t{CQVWaspRSFGrid::errShortCache};
  return 0;
}

// ---- the reader ----

namespace {

constexpr size_t kLineBuffer = 780;

int32_t NextWhole(std::string& text) {
  std::string token;
  if (!NextToken(token, text)) return 0;
  const long v = std::strtol(token.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

std::string Field(const std::string& line, size_t from, size_t count) {
  return from < line.size() ? line.substr(from, count) : std::string();
}

}  // namespace

CQVWaspRSFGrid::CQVWaspRSFGrid() = default;

double CQVWaspRSFGrid::MeanSpeed(double a, double k) {
  // With A = 8 and k = 2 the argument is 1.5 and Gamma 0.886, which gives 7.09. The branch for
  // small k also keeps k = 0 out of the division.
  const double argument = k <= 0.01 ? 1.5 : static_cast<double>(static_cast<float>(1.0 + 1.0 / k));
  return a * GammaFunction(argument);
}

// Starts by resetting the whole object, so capture settings have to be made after this call. The
// layout members are set only once the checks have passed and a requested confirmation was given;
// until then m_bHeaderRead is false and ReadSector does nothing.
int32_t CQVWaspRSFGrid::ReadHeader(std::istream* file, bool confirm) {
  *this = CQVWaspRSFGrid();
  if (!file) return Fail(errNoFile);
  std::string line;
  if (!qvimport::ReadBufferedLine(*file, line, kLineBuffer)) return Fail(errHeader);
  if (line.size() > 100)
    plat::MessageBox("The first line is long - it may not be a header line.\n\nCheck the grid settings.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  const double fnx = NextTokenDouble(line), fny = NextTokenDouble(line);
  const double x0 = NextTokenDouble(line), y0 = NextTokenDouble(line);
  const double spacing = NextTokenDouble(line);
  const int32_t nx = qvgrid::Round(fnx), ny = qvgrid::Round(fny);
  if (!(nx >= 2)) return Fail(errFewColumns);
  if (!(ny >= 2)) return Fail(errFewRows);
  // A spacing below a metre would divide the anemometer's cell by zero.
  if (!(std::fabs(spacing - std::nearbyint(spacing)) <= 0.001) || std::nearbyint(spacing) < 1.0 ||
      spacing > 1e6)
    return Fail(errSpacing);
  if (qvgrid::CheckGridSize(nx, ny) != 0) return Fail(errTooLarge);
  const int32_t d = static_cast<int32_t>(std::nearbyint(spacing));
  if (!std::isfinite(x0) || !std::isfinite(y0) || std::fabs(x0) > 1e9 || std::fabs(y0) > 1e9)
    return Fail(errOrigin);
  const int64_t west = qvgrid::Round(x0), south = qvgrid::Round(y0);
  // The last point lies nx - 1 steps from the first: west 400000 with spacing 200 and 51 columns
  // ends at 410000. The sums are made in 64 bits so that the next test can see a value too large
  // for 32.
  const int64_t east = west + int64_t{d} * (nx - 1), north = south + int64_t{d} * (ny - 1);
  if (east > INT32_MAX || north > INT32_MAX) return Fail(errSpacing);

  if (!qvimport::ReadBufferedLine(*file, line, kLineBuffer)) return Fail(errFirstRecord);
  // The power and the sector count are read twice, from fixed columns and as the seventh and
  // eighth tokens after the first ten characters. Agreement keeps the fixed format; a mismatch
  // makes ParseRecord count tokens instead.
  std::string fixedPower = Field(line, 54, 15), fixedCount = Field(line, 69, 3);
  const double powerFixed = NextTokenDouble(fixedPower);
  const int32_t countFixed = qvgrid::Round(NextTokenDouble(fixedCount));
  std::string tokens = Field(line, 10, std::string::npos);
  const double x1 = NextTokenDouble(tokens), y1 = NextTokenDouble(tokens);
  NextTokenDouble(tokens);
  const double refHeight = NextTokenDouble(tokens);
  NextTokenDouble(tokens);
  NextTokenDouble(tokens);
  const double power = NextTokenDouble(tokens);
  const int32_t sectors = qvgrid::Round(NextTokenDouble(tokens));
  bool fixed = true;
  if (!(std::fabs(powerFixed - power) <= 0.0001) || countFixed != sectors) {
    plat::MessageBox("WAsP file may have format error - switching to free format", {},
                     plat::Buttons::Ok, plat::Icon::Exclamation);
    fixed = false;
  }
  // The first record has to sit on the header's origin within 1, which makes entry 0 the
  // south-west corner. A NaN fails the negated tests too.
  if (!(std::fabs(x0 - x1) <= 1.0) || !(std::fabs(y0 - y1) <= 1.0)) return Fail(errOrigin);
  // A record without sectors has no speeds to give.
  if (sectors > kMaxSectors || sectors < 1) return Fail(errSectors);

  if (!qvimport::ReadBufferedLine(*file, line, kLineBuffer)) return Fail(errSecondRecord);
  tokens = Field(line, 10, std::string::npos);
  const double x2 = NextTokenDouble(tokens), y2 = NextTokenDouble(tokens);
  const double dx = x2 - x1, dy = y2 - y1;
  bool alongRows = true;
  // Records that differ in x alone run along a row, those that differ in y alone run up a column;
  // ReadSector picks its index arithmetic by this.
  if (std::fabs(dy) < 0.001) {
    if (!(std::fabs(spacing - dx) <= 1.0)) return Fail(errStep);
  } else if (std::fabs(dx) < 0.001) {
    alongRows = false;
    if (!(std::fabs(spacing - dy) <= 1.0)) return Fail(errStep);
  }
  if (confirm) {
    const long total = static_cast<long>(nx) * ny;
    const std::string text = qvgrid::Printf(
        "%s%ld%s%ld%s%ld\n\n%s%ld%s%ld%s%ld%s\n\n%s%ld%s\n\n%s", "The RSF data has an origin at easting ",
        static_cast<long>(west), ", northing ", static_cast<long>(south), " with a grid spacing of ",
        static_cast<long>(d), "There are ", static_cast<long>(nx), " x ", static_cast<long>(ny),
        " points, with a total of ", total, alongRows ? " stored along rows." : " stored along columns.",
        "There are ", static_cast<long>(sectors), " sectors for each point.", "Do you wish to continue?");
    if (!qvgrid::AskYes(text)) return Fail(errDeclined);
  }
  m_bFixedFormat = fixed;
  m_bAlongRows = alongRows;
  m_nWest = static_cast<int32_t>(west);
  m_nSouth = static_cast<int32_t>(south);
  m_nEast = static_cast<int32_t>(east);
  m_nNorth = static_cast<int32_t>(north);
  m_nx = nx;
  m_ny = ny;
  m_nSpacing = d;
  m_nSectors = sectors;
  m_fRefHeight = static_cast<float>(refHeight);
  m_strTitle = qvgrid::Printf("WASP WRG DATA W=%ld, S=%ld, E=%ld, N=%ld", static_cast<long>(west),
                              static_cast<long>(south), static_cast<long>(east), static_cast<long>(north));
  m_bHeaderRead = true;
  return 0;
}

int32_t CQVWaspRSFGrid::ParseRecord(const std::string& line, double* freq, double* a,
                                    double* k) const {
  std::string text;
  if (m_bFixedFormat) {
    text = Field(line, 72, std::string::npos);
  } else {
    text = Field(line, 10, std::string::npos);
    // Steps over the same eight tokens that ReadHeader took from the first record, which leaves
    // the sector triples.
    for (int i = 0; i < 8; ++i) NextTokenDouble(text);
  }
  for (int32_t s = 0; s < m_nSectors; ++s) {
    // The file holds scaled whole numbers: 83 72 205 becomes 0.083, 7.2 and 2.05. A zero put in
    // for a missing frequency or A never counts as success, since k is then missing as well and
    // ends the record with an error.
    freq[s] = qvgrid::HasText(text) ? NextWhole(text) * 0.001 : 0.0;
    a[s] = qvgrid::HasText(text) ? NextWhole(text) * 0.1 : 0.0;
    if (!qvgrid::HasText(text)) return errShortRecord;
    k[s] = NextWhole(text) * 0.01;
  }
  return 0;
}

int32_t CQVWaspRSFGrid::ReadSector(std::istream* file, CQVWaspSectorCache* cache, float* plane,
                                   int32_t s) {
  if (!m_bHeaderRead) return 0;
  m_nError = 0;
  if (s < 1 || s > m_nSectors || !plane) return Fail(errSectors);
  m_nZero[s] = 0;
  const bool parse = !cache || s == 1;
  std::string line;
  if (parse) {
    if (!file) return Fail(errNoFile);
    qvgrid::Rewind(*file);
    if (!qvimport::ReadBufferedLine(*file, line, kLineBuffer)) return Fail(errHeader);
    if (cache) cache->Clear();
  } else {
    cache->Rewind();
  }
  double freq[kMaxSectors], a[kMaxSectors], k[kMaxSectors];
  const int64_t records = int64_t{m_nx} * m_ny;
  for (int64_t e = 0; e < records; ++e) {
    // With nx = 5 and ny = 4, entry 7 is column 2, row 1 when stored along rows, and column 1, row
    // 3 when stored along columns.
    const int64_t column = m_bAlongRows ? e % m_nx : e / m_ny;
    const int64_t row = m_bAlongRows ? e / m_nx : e % m_ny;
    if (parse) {
      if (!qvimport::ReadBufferedLine(*file, line, kLineBuffer)) return Fail(errEndOfFile);
      if (line.size() < 82) return Fail(errShortRecord);
      if (const int32_t error = ParseRecord(line, freq, a, k)) return Fail(error);
      if (cache)
        if (const int32_t error = cache->Append(freq, a, k)) return Fail(error);
      // The limit of 4 keeps repeated parsing passes, as happen without a cache, from writing past
      // the capture arrays. For corner column 3, row 5 the points are columns 3 and 4 in rows 5
      // and 6.
      if (m_bCapture && m_nCaptured < 4 && (column == m_nCaptureColumn || column == m_nCaptureColumn + 1) &&
          (row == m_nCaptureRow || row == m_nCaptureRow + 1)) {
        for (int32_t i = 0; i < m_nSectors; ++i) {
          m_capFreq[i][m_nCaptured] = freq[i];
          m_capA[i][m_nCaptured] = a[i];
          m_capK[i][m_nCaptured] = k[i];
        }
        ++m_nCaptured;
      }
    } else if (const int32_t error = cache->Read(freq, a, k)) {
      return Fail(error);
    }
    const float speed = static_cast<float>(MeanSpeed(a[s - 1], k[s - 1]));
    plane[row * m_nx + column] = speed;
    if (speed < 0.01f) ++m_nZero[s];
  }
  return 0;
}

// Counts come from the latest ReadSector pass of each sector; sectors not read since ReadHeader
// stay at 0 and get no line.
std::string CQVWaspRSFGrid::ZeroVelocityReport() const {
  std::string text;
  for (int32_t s = 1; s <= kMaxSectors; ++s)
    if (m_nZero[s] != 0) text += qvgrid::Printf("\n%4ld%20ld", static_cast<long>(s), static_cast<long>(m_nZero[s]));
  return text.empty() ? text : "Sector    Number of zero velocity points" + text;
}
