// The dump file of a wind analysis (generation 3 written; 1, 2 and 3 read): the engine's
// results, the core's settings, sector pairs and matched records, so that the view lists
// and graphs the last analysis without running it again.
#include "foundation/files/bytereader.h"
#include "foundation/files/pathutil.h"
#include "foundation/time.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcpsheetdata.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <system_error>

namespace {

// ReadDump compares these 11 characters and takes the twelfth byte of the file as the generation
// digit, '1' to '3'. WriteDump spells out the same text with its digit, so the two have to change
// together.
constexpr char kMagic[] = "IIARWD01WDU";
constexpr const char* kCorrupted = "The dump file has been corrupted.\n\nPlease re-run the analysis";

// Appends the raw memory of each value, in the machine's own byte order. Values go in one at a
// time, so no structure padding reaches the file and the layout is simply the order of the calls.
class Writer {
 public:
  void Bytes(const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
  void Int(int32_t v) { Bytes(&v, 4); }
  void Float(float v) { Bytes(&v, 4); }
  void Double(double v) { Bytes(&v, 8); }
  std::string out;
};

// Reads within the bytes; generation 1 stored its reals as floats.
class Reader : public qv::ByteReader {
 public:
  using ByteReader::ByteReader;
  double Real(bool wide) { return wide ? Double() : Float(); }
};

// The 29 settings of the core, in their stored order; floats where the core keeps floats.
template <typename Int, typename Real>
void CoreSettings(CMcpCore& c, Int&& i, Real&& f) {
  // WriteDump and ReadDump both walk this one list; their callbacks either write the member or
  // assign to it through the reference. Inserting, removing or swapping an entry shifts every byte
  // that follows, and generation 3 files already on disk would then be misread.
  i(c.m_nMethod);
  i(c.m_nVeer);
  i(c.m_nDeviationModel);
  f(c.m_fSiteFraction);
  f(c.m_fMetFraction);
  i(c.m_nSectors);
  f(c.m_fStartDirection);
  f(c.m_fSectorWidth);
  i(c.m_nSiteUnit);
  i(c.m_nSiteHasSpeed);
  i(c.m_nSiteHasDirection);
  i(c.m_nMetUnit);
  i(c.m_nMetHasSpeed);
  i(c.m_nMetHasDirection);
  i(c.m_nHistUnit);
  i(c.m_nHoursInYear);
  i(c.m_nOutputBins);
  f(c.m_fVelMinimum);
  f(c.m_fVelInterval);
  i(c.m_nPredSectors);
  f(c.m_fPredStart);
  f(c.m_fPredWidth);
  i(c.m_nInputBins);
  f(c.m_fInputStart);
  f(c.m_fInputWidth);
  f(c.m_fCalmHours);
  f(c.m_fNonCalmFraction);
  f(c.m_fBinnedCount);
  i(c.m_nCachedYear);
}

// The per-sector core values after a sector's pairs.
std::array<std::array<double, CMcpCore::kMaxSectors>*, 11> CoreSectorValues(CMcpCore& c) {
  // The pointers refer into c, so they hold only as long as c stays in place. Their order is the
  // file order: the met deviation comes before the site deviation here, the reverse of the
  // per-sector results earlier in the file.
  return {&c.m_metDeviation, &c.m_siteDeviation, &c.m_gradient, &c.m_intercept,
          &c.m_coefficient,  &c.m_standardError, &c.m_meanMet,  &c.m_meanSite,
          &c.m_sxx,          &c.m_syy,           &c.m_sxy};
}

// Fields 4 to 26, common to every generation (generation 1 with floats for 14 to 23).
bool ReadCommon(Reader& r, CMcpResults& x, bool wide) {
  for (int32_t* v : {&x.m_nSiteUnit, &x.m_nSiteHasSpeed, &x.m_nSiteHasDirection, &x.m_nMetUnit,
                     &x.m_nMetHasSpeed, &x.m_nMetHasDirection, &x.m_nHistUnit, &x.m_nHistSectors})
    *v = r.Int();
  x.m_fHistStart = r.Float();
  x.m_nOutputUnit = r.Int();
  // The ratio and the nine means that follow are fields 14 to 23: four bytes each when wide is
  // false, eight otherwise.
  x.m_dUnitRatio = r.Real(wide);
  for (double* v : {&x.m_dMeanSite, &x.m_dMeanMet, &x.m_dMeanHistorical, &x.m_dMeanPredicted,
                    &x.m_dMeanLongTerm, &x.m_dMeanSiteMS, &x.m_dMeanMetMS, &x.m_dMeanHistoricalMS,
                    &x.m_dMeanLongTermMS})
    *v = r.Real(wide);
  x.m_nModified = r.Int();
  x.m_nMatched = r.Int();
  x.m_nSectors = r.Int();
  // The reads above run unchecked and m_ok is looked at once, here. The unit codes must lie in 0
  // to 4 because the unit tables have five entries, and the sector count must fit the 36 places of
  // the core's arrays.
  return r.m_ok && x.m_nSectors >= 0 && x.m_nSectors <= CMcpCore::kMaxSectors &&
         x.m_nMatched >= 0 && x.m_nSiteUnit >= 0 && x.m_nSiteUnit <= 4 && x.m_nMetUnit >= 0 &&
         x.m_nMetUnit <= 4 && x.m_nOutputUnit >= 0 && x.m_nOutputUnit <= 4;
}

bool ReadTables(Reader& r, CMcpResults& x) {
  // Both tables are stored at their full size, whatever number of bins and sectors is in use, so
  // their length in the file doesn't depend on any count read before.
  for (auto& row : x.m_predicted)
    for (float& v : row) v = r.Float();
  for (auto& row : x.m_direction)
    for (float& v : row) v = r.Float();
  return r.m_ok;
}

// The matched count is never more than the records the sectors hold.
bool CountsAgree(const CMcpResults& x) {
  // Summed in 64 bits, since several 32-bit counts together could overflow an int32_t. With sector
  // counts of 10 and 5, a matched count of 12 or 15 is accepted and 16 is refused. A negative
  // count fails at once, before it can lower the sum.
  int64_t sum = 0;
  for (int32_t c : x.m_count) {
    if (c < 0) return false;
    sum += c;
  }
  return x.m_nMatched <= sum;
}

}  // namespace

// "runs/site.run" gives "runs/Dump/site.WDU". Only the text after the last dot goes, so "a.b.run"
// keeps the stem "a.b". A bare file name has an empty folder part, and "." stands in for it.
std::string CQVMcpCalc::GetDumpPath(const std::string& runPath) {
  const std::string name = GetFileNamePart(runPath);
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string folder = runPath.substr(0, runPath.size() - name.size());
  return plat::JoinPath(plat::JoinPath(folder.empty() ? "." : folder, "Dump"), stem + ".WDU");
}

// Builds the whole file in memory and touches no disk; SaveDump does the saving. It also sets
// m_strDumpTime, so the object and the file carry the same time. The order of the writes below has
// to match the generation 3 path of ReadDump exactly.
std::string CQVMcpCalc::WriteDump() {
  m_strDumpTime = qvutil::Time().Format("%d-%b-%Y %X");
  Writer w;
  w.Bytes("IIARWD01WDU3", 12);
  // A time such as "15-Dec-2026 08:30:00" fills all 20 bytes and leaves no terminating zero; a
  // shorter one is padded with zeros.
  char stamp[20] = {};
  std::memcpy(stamp, m_strDumpTime.data(), std::min<size_t>(20, m_strDumpTime.size()));
  w.Bytes(stamp, 20);
  w.Int(m_nUnitsSetting);
  for (int32_t v : {m_nSiteUnit, m_nSiteHasSpeed, m_nSiteHasDirection, m_nMetUnit, m_nMetHasSpeed,
                    m_nMetHasDirection, m_nHistUnit, m_nHistSectors})
    w.Int(v);
  w.Float(m_fHistStart);
  w.Int(m_nOutputUnit);
  for (double v : {m_dUnitRatio, m_dMeanSite, m_dMeanMet, m_dMeanHistorical, m_dMeanPredicted,
                   m_dMeanLongTerm, m_dMeanSiteMS, m_dMeanMetMS, m_dMeanHistoricalMS,
                   m_dMeanLongTermMS})
    w.Double(v);
  w.Int(m_nModified);
  w.Int(m_nMatched);
  w.Int(m_nSectors);
  // Every sector slot is written, not just the m_nSectors in use, so each takes a fixed 4 + 21 x 8
  // = 172 bytes.
  for (size_t s = 0; s < kSectors; ++s) {
    w.Int(m_count[s]);
    for (const SectorValues* v :
         {&m_gradient, &m_intercept, &m_interceptShown, &m_calcGradient, &m_calcIntercept,
          &m_calcInterceptShown, &m_siteDeviation, &m_metDeviation, &m_coefficient,
          &m_standardError, &m_meanMet, &m_meanSite, &m_sxx, &m_syy, &m_sxy,
          &m_standardErrorShown, &m_meanMetShown, &m_meanSiteShown, &m_sxxShown, &m_syyShown,
          &m_sxyShown})
      w.Double((*v)[s]);
  }
  for (const auto& row : m_predicted)
    for (float v : row) w.Float(v);
  for (const auto& row : m_direction)
    for (float v : row) w.Float(v);
  // From here on the file holds the core's state, which ReadDump looks for in generation 3 only.
  CMcpCore& c = m_core;
  for (double v : c.m_unitFactor) w.Double(v);
  CoreSettings(c, [&](int32_t& v) { w.Int(v); }, [&](float& v) { w.Float(v); });
  for (int32_t v : c.m_daysPerMonth) w.Int(v);
  for (double v : {c.m_dMeanSite, c.m_dMeanMet, c.m_dUnitRatio, c.m_dPredictionSum,
                   c.m_dInputTotal, c.m_dLongTermMean})
    w.Double(v);
  w.Int(c.m_nLargestSector);
  // Unlike the results above, the core part holds only the sectors in use. The reader takes their
  // number from the m_nSectors just stored among the settings, and the clamp keeps the loop inside
  // the array.
  const size_t sectors = static_cast<size_t>(std::clamp(c.m_nSectors, 0, CMcpCore::kMaxSectors));
  const auto values = CoreSectorValues(c);
  for (size_t s = 0; s < sectors; ++s) {
    const CMcpCore::Sector& sec = c.m_sector[s];
    // The met speeds decide how many records there are. A companion vector that is shorter
    // supplies zeros, so each record stays 20 bytes long and the reader keeps its place.
    const size_t n = sec.met.size();
    w.Int(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) {
      w.Int(i < sec.keys.size() ? sec.keys[i] : 0);
      w.Float(sec.met[i]);
      w.Float(i < sec.site.size() ? sec.site[i] : 0.0f);
      w.Float(i < sec.metDirection.size() ? sec.metDirection[i] : 0.0f);
      w.Float(i < sec.siteDirection.size() ? sec.siteDirection[i] : 0.0f);
    }
    for (const auto* v : values) w.Double((*v)[s]);
  }
  const size_t matched = static_cast<size_t>(std::max(c.m_nMatched, 0));
  w.Int(static_cast<int32_t>(matched));
  // Gives zero past the end of a vector, so the number of records written always equals the count
  // stored just before them. In these records the key comes last, while in the sector pairs it
  // comes first.
  auto at = [](const auto& v, size_t i) { return i < v.size() ? v[i] : decltype(v[0]){}; };
  for (size_t i = 0; i < matched; ++i) {
    w.Float(at(c.m_matchedMet, i));
    w.Float(at(c.m_matchedSite, i));
    w.Float(at(c.m_matchedMetDirection, i));
    w.Float(at(c.m_matchedSiteDirection, i));
    w.Int(at(c.m_matchedKey, i));
  }
  return w.out;
}

// Fills x and leaves the engine alone. After a false return x may be partly overwritten, so the
// caller must pass a copy it can throw away, as LoadDump does.
bool CQVMcpCalc::ReadDump(std::istream& in, CMcpResults& x) const {
  // The whole stream is held in memory so that r.Left() can tell how many bytes remain when a
  // stored count is checked.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Reader r(bytes);
  char magic[12] = {};
  if (!r.Bytes(magic, 12) || std::memcmp(magic, kMagic, 11) != 0 || magic[11] < '1' ||
      magic[11] > '3')
    return false;
  const int generation = magic[11] - '0';
  // One byte more than the stored field: the last stays zero and ends the string even when all 20
  // characters are used.
  char stamp[21] = {};
  if (!r.Bytes(stamp, 20)) return false;
  x.m_strDumpTime = stamp;
  // Generations 1 and 2 have no such field, and x then keeps the value it came in with.
  if (generation == 3) x.m_nUnitsSetting = r.Int();
  if (!ReadCommon(r, x, generation > 1)) return false;
  for (size_t s = 0; s < kSectors; ++s) {
    x.m_count[s] = r.Int();
    if (generation == 1) {
      // Generation 1 stores seven floats per sector, with the coefficient ahead of the two
      // deviations; the later generations put it after them.
      for (SectorValues* v : {&x.m_gradient, &x.m_intercept, &x.m_calcGradient,
                              &x.m_calcIntercept, &x.m_coefficient, &x.m_siteDeviation,
                              &x.m_metDeviation})
        (*v)[s] = r.Float();
      // These statistics aren't in a generation 1 file. They are zeroed so that x, a copy of the
      // previous analysis, doesn't show old figures beside the loaded ones.
      for (SectorValues* v : {&x.m_standardError, &x.m_meanMet, &x.m_meanSite, &x.m_sxx,
                              &x.m_syy, &x.m_sxy})
        (*v)[s] = 0.0;
    } else if (generation == 2) {
      for (SectorValues* v : {&x.m_gradient, &x.m_intercept, &x.m_calcGradient,
                              &x.m_calcIntercept, &x.m_siteDeviation, &x.m_metDeviation,
                              &x.m_coefficient, &x.m_standardError, &x.m_meanMet, &x.m_meanSite,
                              &x.m_sxx, &x.m_syy, &x.m_sxy})
        (*v)[s] = r.Double();
    } else {
      // The same 21 values in the same order as in WriteDump; a change to one list needs the same
      // change to the other.
      for (SectorValues* v :
           {&x.m_gradient, &x.m_intercept, &x.m_interceptShown, &x.m_calcGradient,
            &x.m_calcIntercept, &x.m_calcInterceptShown, &x.m_siteDeviation, &x.m_metDeviation,
            &x.m_coefficient, &x.m_standardError, &x.m_meanMet, &x.m_meanSite, &x.m_sxx,
            &x.m_syy, &x.m_sxy, &x.m_standardErrorShown, &x.m_meanMetShown, &x.m_meanSiteShown,
            &x.m_sxxShown, &x.m_syyShown, &x.m_sxyShown})
        (*v)[s] = r.Double();
    }
  }
  if (!ReadTables(r, x) || !CountsAgree(x)) return false;
  x.m_nLoadedGeneration = generation;
  if (generation < 3) return true;
  CMcpCore& c = x.m_core;
  // The loop below resizes only the sectors the file holds, so the arrays that came with the
  // copied core are dropped first.
  c.FreeArrays();
  for (double& v : c.m_unitFactor) v = r.Double();
  CoreSettings(c, [&](int32_t& v) { v = r.Int(); }, [&](float& v) { v = r.Float(); });
  for (int32_t& v : c.m_daysPerMonth) v = r.Int();
  for (double* v : {&c.m_dMeanSite, &c.m_dMeanMet, &c.m_dUnitRatio, &c.m_dPredictionSum,
                    &c.m_dInputTotal, &c.m_dLongTermMean})
    *v = r.Double();
  c.m_nLargestSector = r.Int();
  // Checked before the count is used to index c.m_sector, which has kMaxSectors entries.
  if (!r.m_ok || c.m_nSectors < 0 || c.m_nSectors > CMcpCore::kMaxSectors) return false;
  const auto values = CoreSectorValues(c);
  // One record is a 4-byte key and four 4-byte floats. The count checks divide the bytes left by
  // this size instead of multiplying the count: with 19999 bytes left, 19999 / 20 = 999, so a
  // count of 1000 is refused before any vector grows.
  constexpr size_t kPair = 20;
  for (size_t s = 0; s < static_cast<size_t>(c.m_nSectors); ++s) {
    const int32_t n = r.Int();
    // The count must fit in what is left of the file before it sizes anything.
    if (!r.m_ok || n < 0 || static_cast<size_t>(n) > r.Left() / kPair) return false;
    CMcpCore::Sector& sec = c.m_sector[s];
    for (auto* v : {&sec.met, &sec.site, &sec.metDirection, &sec.siteDirection})
      v->resize(static_cast<size_t>(n));
    sec.keys.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      sec.keys[i] = r.Int();
      sec.met[i] = r.Float();
      sec.site[i] = r.Float();
      sec.metDirection[i] = r.Float();
      sec.siteDirection[i] = r.Float();
    }
    for (auto* v : values) (*v)[s] = r.Double();
  }
  // The matched records are 20 bytes as well, so the same limit applies. The results may not claim
  // more matches than the core holds: 500 in the results against 480 records here is refused.
  const int32_t matched = r.Int();
  if (!r.m_ok || matched < 0 || static_cast<size_t>(matched) > r.Left() / kPair ||
      x.m_nMatched > matched)
    return false;
  const size_t n = static_cast<size_t>(matched);
  c.m_nMatched = matched;
  for (auto* v : {&c.m_matchedMet, &c.m_matchedSite, &c.m_matchedMetDirection,
                  &c.m_matchedSiteDirection})
    v->resize(n);
  c.m_matchedKey.resize(n);
  for (size_t i = 0; i < n; ++i) {
    c.m_matchedMet[i] = r.Float();
    c.m_matchedSite[i] = r.Float();
    c.m_matchedMetDirection[i] = r.Float();
    c.m_matchedSiteDirection[i] = r.Float();
    c.m_matchedKey[i] = r.Int();
  }
  return r.m_ok;
}

int32_t CQVMcpCalc::SaveDump() {
  // Zero tells results computed here from loaded ones, for which ReadDump stores 1 to 3.
  m_nLoadedGeneration = 0;
  m_strDumpPath = GetDumpPath(m_strRunPath);
  const std::string bytes = WriteDump();
  plat::AtomicWriter out;
  // The steps run strictly in this order, and Commit is reached only after every byte has been
  // written. Whichever step fails, the writer is abandoned, the one message is shown and 0 is
  // returned.
  if (!out.Begin(m_strDumpPath) ||
      std::fwrite(bytes.data(), 1, bytes.size(), out.Stream()) != bytes.size() || !out.Commit()) {
    out.Abandon();
    plat::MessageBox("Could not open for saving :" + m_strDumpPath);
    return 0;
  }
  return 1;
}

int32_t CQVMcpCalc::LoadDump() {
  m_strDumpPath = GetDumpPath(m_strRunPath);
  plat::File probe;
  std::ifstream in;
  if (probe.Open(m_strDumpPath, plat::OpenMode::Read)) {
    // The path is taken from the open probe, which is then closed before the stream opens that
    // same path in binary mode; text mode could alter the bytes on some platforms.
    const std::string actual = probe.Path();
    probe.Close();
    in.open(actual, std::ios::binary);
  }
  if (!in.is_open() || !in) {
    plat::MessageBox("Could not open " + m_strDumpPath);
    return 0;
  }
  // A damaged dump leaves the last analysis as it was.
  CMcpResults fresh = *this;
  auto rose = std::make_unique<CRawWindData>();
  // The wind distribution file belongs to the loaded state too. Without a sheet the name stays
  // empty, and the test below turns the load down before trying to open a document.
  const std::string output =
      m_pSheet ? MakeFullPath(m_pSheet->Files.BaseFolder, m_pSheet->Output.OutputName) : "";
  if (!ReadDump(in, fresh) || output.empty() || !rose->OnOpenDocument(output)) {
    plat::MessageBox(kCorrupted, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return 0;
  }
  // The file holds no overall values; the graph of all sectors needs them.
  rose->CalcOverallDistribution();
  // Nothing of this object's results changes until the dump and the distribution file have both
  // been read. Assigning through the base class replaces the results alone and leaves the engine's
  // other members, such as the sheet pointer, untouched.
  static_cast<CMcpResults&>(*this) = std::move(fresh);
  // The assignment also replaced m_core with its callback, so it is bound to this engine again.
  // The lambda holds a plain this pointer and must not outlive the engine.
  m_core.m_progress = [this](int32_t position) { Progress(position); };
  m_pRose = std::move(rose);
  return 1;
}
