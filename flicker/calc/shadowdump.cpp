// The dump file of a shadow calculation: the unclipped periods of every window and
// turbine, the values, the day tables and the sun-height method, and after them the tag
// "KDUSUM01" with a digest of the inputs, so that a dump of other inputs is refused.
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "datadocs/layout/qvwindow.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowcalc.h"
#include "foundation/files/bytereader.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "platform/files.h"
#include "platform/messagebox.h"

namespace {

// The first 12 bytes of a dump, written without the closing zero. LoadDump treats the last
// character as a format digit, so changing this tag makes existing dumps unreadable.
constexpr char kTag[] = "IIARKD01KDU5";
constexpr char kDigestTag[] = "KDUSUM01";
constexpr const char* kChanged = "Input data has changed.\n\nPlease repeat the analysis";
// One shadow record on disk: a 4-byte day and five 8-byte doubles, 4 + 5 × 8 = 44. It must change
// together with the fields in DumpWriter::List and DumpReader::List, because the reader uses it
// both to check counts and to skip records.
constexpr size_t kShadowBytes = 44;

// Builds the dump in memory, field by field in the machine's own byte order and without struct
// padding. Nothing in the bytes names a field, so the reader has to take them in exactly this
// order and width.
class DumpWriter {
public:
  void Bytes(const void* p, size_t n) { m_out.append(static_cast<const char*>(p), n); }
  void Int(int32_t v) { Bytes(&v, 4); }
  void Float(float v) { Bytes(&v, 4); }
  void Double(double v) { Bytes(&v, 8); }
  void List(const CShadowList& list) {
    Int(static_cast<int32_t>(list.GetCount()));
    for (const CShadow& s : list) {
      Int(s.m_nDay);
      Double(s.m_dDayNumber);
      Double(s.m_dStart);
      Double(s.m_dEnd);
      Double(s.m_dCover);
      Double(s.m_dFactor);
    }
  }
  // A group block is its count, then 12 four-byte values per group (two day counts and ten
  // floats), then 367 day flags per group, then one merged list per group. DumpReader::Group skips
  // by these same sizes.
  void Group(const CQVShadowGroup& g) {
    Int(g.m_nGroups);
    for (int32_t i = 0; i < g.m_nGroups; ++i) {
      Int(g.m_pMergedDays[i]);
      Int(g.m_pEventDays[i]);
      for (const auto* v : {&g.m_pEventMax, &g.m_pEventTotal, &g.m_pEventReal, &g.m_pEventMean,
                            &g.m_pMergedMaxPeriod, &g.m_pMergedTotal, &g.m_pMergedReal,
                            &g.m_pMergedMeanPeriod, &g.m_pMergedMaxDay, &g.m_pMergedMeanDay})
        Float((*v)[i]);
    }
    for (int32_t i = 0; i < g.m_nGroups; ++i)
      for (int32_t f : g.m_pDayFlags[i]) Int(f);
    for (int32_t i = 0; i < g.m_nGroups; ++i) List(g.m_pMergedLists[i]);
  }
  std::string m_out;
};

// Reads within the bytes, with the dump's shadow lists and group blocks.
class DumpReader : public qv::ByteReader {
public:
  using ByteReader::ByteReader;
  // A list's count is checked against the bytes left before anything is sized.
  bool List(CShadowList* into) {
    // The sign is tested before the cast, since a negative count would become a huge size_t. With
    // 100 bytes left, 100 / 44 allows two records, so a count of 3 is refused before memory is
    // reserved.
    const int32_t n = Int();
    if (!m_ok || n < 0 || size_t(n) > (m_in.size() - m_pos) / kShadowBytes) return m_ok = false;
    // A null target means the caller only wants to get past the list; Group uses this for the
    // merged lists.
    if (!into) return Skip(size_t(n) * kShadowBytes);
    into->m_items.reserve(into->m_items.size() + size_t(n));
    for (int32_t i = 0; i < n; ++i) {
      CShadow s;
      s.m_nDay = Int();
      s.m_dDayNumber = Double();
      s.m_dStart = Double();
      s.m_dEnd = Double();
      s.m_dCover = Double();
      s.m_dFactor = Double();
      // A day outside the year would index past the day tables and flags.
      if (s.m_nDay < 1 || s.m_nDay > 366) m_bad = true;
      into->AddTail(s);
    }
    return m_ok;
  }
  // A group block of the expected count; its values are rebuilt after reading. Returns
  // 0 when the count differs, -1 when the bytes end.
  int Group(int32_t expected) {
    const int32_t n = Int();
    if (!m_ok) return -1;
    if (n != expected) return 0;
    // For three groups this passes 3 × 48 = 144 bytes of values and 3 × 1468 = 4404 bytes of
    // flags. The merged lists vary in length, so they are passed one by one through their own
    // counts.
    if (!Skip(size_t(n) * 12 * 4) || !Skip(size_t(n) * 367 * 4)) return -1;
    for (int32_t i = 0; i < n; ++i)
      if (!List(nullptr)) return -1;
    return 1;
  }
  // A bad record only sets this flag and reading goes on, so the position in the file stays right.
  // LoadDump tests it after the last table, once it knows that the bytes did not run out.
  bool m_bad = false;  // a record no calculation writes
};

// The 64-bit FNV-1a hash: each byte is xored in before the multiplication, which wraps modulo
// 2^64. The result depends on the order of the bytes, so values have to be fed in a fixed
// sequence.
class Fnv1a {
public:
  void Bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      m_h ^= static_cast<const uint8_t*>(p)[i];
      m_h *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(T v) {
    // The raw bytes of the value are hashed, so its type is part of the result: the same number as
    // int32_t and as int64_t gives different digests. This is why some callers name the type.
    Bytes(&v, sizeof v);
  }
  // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" would
  // otherwise hash like "a" then "bc".
  void Text(const std::string& s) {
    Value<uint64_t>(s.size());
    Bytes(s.data(), s.size());
  }
  uint64_t m_h = 14695981039346656037ull;
};

// The result is empty both for a missing and for an empty file; opened tells the two apart.
std::string ReadAllBytes(const std::string& path, bool& opened) {
  std::ifstream f(path, std::ios::binary);
  opened = bool(f);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The run's settings as the format-5 writer writes them.
std::string SettingsText(CFlikData& run) {
  // The process id keeps the temporary names of two running programs apart, and this atomic
  // counter does the same for calls within one process, also from different threads.
  static std::atomic<int> calls{0};
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec) /
                                     ("qvflk_" + std::to_string(getpid()) + "_" +
                                      std::to_string(++calls) + ".txt");
  {
    qvio::StdioFile f;
    if (!f.Open(temp.string(), qvio::StdioFile::modeWrite)) return {};
    CDataStream s(f, CDataStream::store);
    s.OutputFirstLine("[SETTINGS]", 5, 0);
    run.OutputSettings(s);
    // The stream is closed before the file is read back, so that text still held in a buffer
    // reaches the file first.
    f.Close();
  }
  bool opened = false;
  std::string text = ReadAllBytes(temp.string(), opened);
  std::filesystem::remove(temp, ec);
  return text;
}

}  // namespace

// Turbines, houses and height files come from m_Terrain, so the terrain must be set up first.
// Adding, removing, reordering or resizing a hashed value changes every digest, and dumps that
// carry an earlier one are then refused as changed. Without a run or project the hash's start
// value is returned.
uint64_t CQVShadowCalc::InputDigest() const {
  Fnv1a h;
  if (!m_pFlikData || !m_pProject) return h.m_h;
  h.Text(SettingsText(*m_pFlikData));
  // This flag is not part of the run file, so the settings text above does not cover it.
  h.Value<int32_t>(m_bOldBoundaryLimit);
  const CQVProject& p = *m_pProject;
  h.Value<int32_t>(p.m_nReferenceEast);
  h.Value<int32_t>(p.m_nReferenceNorth);
  h.Value(p.m_dLatitude);
  h.Value(p.m_dLongitude);
  h.Value(p.m_dTrueDirection);
  h.Value(p.m_dTimeZone);
  for (const ShadowTurbine& t : m_Terrain.m_Turbines) {
    h.Value(t.easting);
    h.Value(t.northing);
    h.Value(t.hubHeight);
    h.Value(t.diameter);
    h.Value(t.chord);
  }
  for (const ShadowHouse& house : m_Terrain.m_Houses) {
    h.Value(house.easting);
    h.Value(house.northing);
    h.Value(house.windowCount);
    for (int32_t w = 0; w < house.windowCount; ++w) {
      const CQVWindow* win = house.Window(w);
      if (!win) continue;
      h.Value(win->m_nEasting);
      h.Value(win->m_nNorthing);
      h.Value(win->m_fWidth);
      h.Value(win->m_fDepth);
      h.Value(win->m_fHeight);
      h.Value(win->m_fDirection);
      h.Value(win->m_fTilt);
    }
  }
  for (const std::string& file : m_Terrain.m_HeightFiles) {
    h.Text(file);
    std::error_code ec;
    // Size and modification time stand for the contents, so a file merely saved again also counts
    // as changed. The error_code forms do not throw: a file that cannot be examined contributes
    // the largest size value and time 0.
    h.Value<uint64_t>(std::filesystem::file_size(file, ec));
    const auto time = std::filesystem::last_write_time(file, ec);
    h.Value<int64_t>(ec ? 0 : time.time_since_epoch().count());
  }
  return h.m_h;
}

// The extension is added as text, because stem() removes only the last one: a run "a.b.run" gives
// "a.b.KDU", where replacing the extension of "a.b" would lose the "b". Without run data the path
// is empty.
std::string CQVShadowCalc::GetDumpPath() const {
  if (!m_pFlikData) return {};
  const std::filesystem::path run(m_pFlikData->GetPathName());
  return (run.parent_path() / "Dump" / run.stem()).string() + ".KDU";
}

std::string CQVShadowCalc::StoreDump() {
  char time[64] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // In the C locale this is 11 characters of date, a space and 8 of time, which fills the 20-byte
  // stamp exactly and leaves no closing zero. Longer text is cut and shorter text is padded with
  // zeros.
  std::strftime(time, sizeof time, "%d-%b-%Y %X", &local);
  m_strDumpTime = time;
  DumpWriter w;
  w.Bytes(kTag, 12);
  char stamp[20] = {};
  std::memcpy(stamp, m_strDumpTime.data(), std::min<size_t>(20, m_strDumpTime.size()));
  w.Bytes(stamp, 20);
  w.Int(m_nWindows);
  w.Int(m_nTurbines);
  w.Group(m_grpWindows);
  w.Group(m_grpTurbineWindows);
  w.Group(m_grpHouses);
  w.Group(m_grpTurbineHouses);
  for (size_t i = 0; i < m_pDays.size(); ++i) {
    w.Int(m_pDays[i]);
    w.Float(m_pMaxHours[i]);
    w.Float(m_pTotalHours[i]);
    w.Float(m_pRealHours[i]);
    w.Float(m_pMeanHours[i]);
  }
  for (size_t i = 0; i < m_pHouseDays.size(); ++i) {
    w.Int(m_pHouseDays[i]);
    w.Float(m_pHouseMaxHours[i]);
    w.Float(m_pHouseTotalHours[i]);
    w.Float(m_pHouseRealHours[i]);
    w.Float(m_pHouseMeanHours[i]);
  }
  // The unclipped window lists are stored; LoadDump derives the clipped ones from them again.
  for (const CShadowList& l : m_pShadowsAll) w.List(l);
  for (const CShadowList& l : m_pHouseShadows) w.List(l);
  w.Int(m_nDays);
  // There are 366 rows whatever the year, with 0.0 where a table is shorter, so this block has the
  // fixed size 366 × 32 = 11712 bytes.
  for (size_t d = 0; d < 366; ++d) {
    for (const auto* v : {&m_dSunrise, &m_dSunset, &m_dRiseMinHeight, &m_dSetMinHeight})
      w.Double(d < v->size() ? (*v)[d] : 0.0);
  }
  w.Int(m_bRelease4SunHeight ? 4 : 5);
  w.Bytes(kDigestTag, 8);
  // The digest kept in the member is written, not a new one, so the dump is tied to the inputs the
  // calculation started from even if they were edited while it ran.
  w.Bytes(&m_nInputDigest, 8);
  return std::move(w.m_out);
}

// The path is set before StoreDump builds the bytes, and the file counts as written only after
// Commit. A failure to begin, to write in full or to commit abandons the output, shows the message
// and returns 0.
int32_t CQVShadowCalc::WriteDump() {
  m_bDumpLoaded = 0;
  m_strDumpPath = GetDumpPath();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(m_strDumpPath).parent_path(), ec);
  const std::string bytes = StoreDump();
  plat::AtomicWriter out;
  if (!out.Begin(m_strDumpPath) ||
      std::fwrite(bytes.data(), 1, bytes.size(), out.Stream()) != bytes.size() || !out.Commit()) {
    out.Abandon();
    plat::MessageBox("Could not open for saving :" + m_strDumpPath);
    return 0;
  }
  return 1;
}

// Needs an initialised calculation, because LoadDump compares the file with its counts and digest.
// An empty file does open, so it is reported as ending early and not as missing.
int32_t CQVShadowCalc::ReadDump() {
  m_strDumpPath = GetDumpPath();
  bool opened = false;
  const std::string bytes = ReadAllBytes(m_strDumpPath, opened);
  if (!opened) {
    plat::MessageBox("Could not open " + m_strDumpPath);
    return m_bDumpLoaded = 0;
  }
  return m_bDumpLoaded = LoadDump(bytes);
}

int32_t CQVShadowCalc::LoadDump(const std::string& bytes) {
  DumpReader r(bytes);
  auto ended = [&] {
    plat::MessageBox("The dump file ends early.\n\nPlease repeat the analysis");
    return 0;
  };
  char tag[13] = {};
  if (!r.Bytes(tag, 12)) return ended();
  // Eleven characters are compared and the twelfth is taken as a digit: 1 to 4 gives the message
  // about an earlier version, 5 passes, and anything else falls through to the invalid header.
  if (std::memcmp(tag, "IIARKD01KDU", 11) == 0 && tag[11] >= '1' && tag[11] <= '4') {
    plat::MessageBox("This run is from an earlier version.\n\nPlease repeat the analysis");
    return 0;
  }
  if (std::memcmp(tag, kTag, 12) != 0) {
    plat::MessageBox("Dump header invalid.\n\nPlease repeat the analysis");
    return 0;
  }
  char stamp[21] = {};
  if (!r.Bytes(stamp, 20)) return ended();
  const int32_t nw = r.Int(), nt = r.Int();
  if (!r.m_ok) return ended();
  if (nw != m_nWindows || nt != m_nTurbines) {
    plat::MessageBox(kChanged);
    return 0;
  }
  // The groups must be visited in the order StoreDump writes them. Only their counts are compared
  // here; their contents are skipped and computed again at the end.
  for (int32_t n : {m_grpWindows.m_nGroups, m_grpTurbineWindows.m_nGroups, m_grpHouses.m_nGroups,
                    m_grpTurbineHouses.m_nGroups}) {
    const int got = r.Group(n);
    if (got < 0) return ended();
    if (got == 0) {
      plat::MessageBox(kChanged);
      return 0;
    }
  }
  // Read into fresh tables, so a refused dump leaves the calculation as it was.
  CQVShadowResults in;
  // The tables take their sizes from the initialised calculation and not from the file, so the
  // loops below are bounded whatever the file holds.
  in.AllocateResults(m_nWindows, m_nHouses, m_nTurbines);
  for (size_t i = 0; i < in.m_pDays.size(); ++i) {
    in.m_pDays[i] = r.Int();
    // A year has at most 366 days of shadow; more is a damaged file, and the group sums
    // of such counts would overflow.
    if (in.m_pDays[i] < 0 || in.m_pDays[i] > 366) r.m_bad = true;
    in.m_pMaxHours[i] = r.Float();
    in.m_pTotalHours[i] = r.Float();
    in.m_pRealHours[i] = r.Float();
    in.m_pMeanHours[i] = r.Float();
  }
  for (size_t i = 0; i < in.m_pHouseDays.size(); ++i) {
    in.m_pHouseDays[i] = r.Int();
    if (in.m_pHouseDays[i] < 0 || in.m_pHouseDays[i] > 366) r.m_bad = true;
    in.m_pHouseMaxHours[i] = r.Float();
    in.m_pHouseTotalHours[i] = r.Float();
    in.m_pHouseRealHours[i] = r.Float();
    in.m_pHouseMeanHours[i] = r.Float();
  }
  for (CShadowList& l : in.m_pShadowsAll)
    if (!r.List(&l)) return ended();
  for (CShadowList& l : in.m_pHouseShadows)
    if (!r.List(&l)) return ended();
  const int32_t days = r.Int();
  std::vector<double> tables[4];
  for (auto& t : tables) t.assign(366, 0.0);
  for (size_t d = 0; d < 366; ++d)
    for (auto& t : tables) t[d] = r.Double();
  const int32_t method = r.Int();
  // One test serves the whole run of reads above. It comes before the damage test so that a short
  // file is reported as ended, not as damaged.
  if (!r.m_ok) return ended();
  if (r.m_bad || days < 0 || days > 366) {
    plat::MessageBox("The dump file is damaged.\n\nPlease repeat the analysis");
    return 0;
  }
  // Dumps of the Windows suite end here; others carry the digest of their inputs.
  if (!r.AtEnd()) {
    char sum[8];
    uint64_t digest = 0;
    if (!r.Bytes(sum, 8) || std::memcmp(sum, kDigestTag, 8) != 0 || !r.Bytes(&digest, 8))
      return ended();
    if (digest != m_nInputDigest) {
      plat::MessageBox(kChanged);
      return 0;
    }
  }
  m_strDumpTime.assign(stamp, strnlen(stamp, 20));
  m_pDays = std::move(in.m_pDays);
  m_pMaxHours = std::move(in.m_pMaxHours);
  m_pTotalHours = std::move(in.m_pTotalHours);
  m_pRealHours = std::move(in.m_pRealHours);
  m_pMeanHours = std::move(in.m_pMeanHours);
  m_pHouseDays = std::move(in.m_pHouseDays);
  m_pHouseMaxHours = std::move(in.m_pHouseMaxHours);
  m_pHouseTotalHours = std::move(in.m_pHouseTotalHours);
  m_pHouseRealHours = std::move(in.m_pHouseRealHours);
  m_pHouseMeanHours = std::move(in.m_pHouseMeanHours);
  m_pShadowsAll = std::move(in.m_pShadowsAll);
  m_pHouseShadows = std::move(in.m_pHouseShadows);
  m_nDays = days;
  m_dSunrise = std::move(tables[0]);
  m_dSunset = std::move(tables[1]);
  m_dRiseMinHeight = std::move(tables[2]);
  m_dSetMinHeight = std::move(tables[3]);
  // The file holds a single day count, which serves both pairs of tables.
  m_nDaysMinHeight = days;
  m_bUseMinSunHeight = 1;
  m_bRelease4SunHeight = method == 4 ? 1 : 0;
  // The lists and tables must be in place by now, since the working lists are derived from
  // m_pShadowsAll. Method 4 copies them unclipped, any other method clips them, and the summaries
  // come last because they depend on the result.
  CopyShadowLists(m_pShadowsAll, m_pShadows, m_bRelease4SunHeight ? 0 : 1);
  ComputeSummaries();
  return 1;
}
