/*
 * Reads and writes a wind analysis run file field by field in one fixed order, so TextInputRel3
 * and TextOutputRel3 have to be changed together. The definition blocks are not interpreted: their
 * lines are kept as text and go back under the same section tags, through one pair of methods for
 * a time series and another for a table. DataType picks the pair for the historical data, which is
 * why it is read before that block. A read sets m_bFilled only at its very end, and OnSaveDocument
 * asks for that flag as well as for whole blocks.
 */
#include "designer/rundata/qvmastfile.h"

#include "datadocs/keyio.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"

#include <algorithm>

using qvdd::Fmt;

namespace {

// Lines of each part of a definition block below its section line.
constexpr size_t kMastHead = 7, kMastDateFixed = 6, kMastDateFree = 10;
constexpr size_t kMastParameters = 7, kMastOther = 9;
// The date part is left out because its length varies: 7 + 7 + 9 = 23 lines, to which a block read
// from a file adds 6 or 10. Below this size WriteSeriesDefinition could not split a list into its
// parts.
constexpr size_t kMastMinimum = kMastHead + kMastParameters + kMastOther;
// The analysis page's bin widths (0.01 to 100 m/s, written with three decimals).
constexpr qvfile::FieldKind kMastBinWidth = qvfile::FieldKind::Within(0.01, 1000, "a speed bin width");
struct MastTablePart {
  const char* tag;
  size_t lines;
};
// The order is that of the file, for reading and writing alike. The line counts must add up to
// kTableLines (7 + 6 + 7 + 3 = 23), or IsComplete would turn down each table that was read.
constexpr MastTablePart kMastTableParts[] = {
    {"[TABLEWINDFREQDIST]", 7}, {"[TABLEFORMAT]", 6}, {"[TABLEORIENTATION]", 7}, {"[OTHER]", 3}};

// One raw line, as read up to a NUL byte (where its text ends when it is written again, and
// where it ended for the Windows suite); false at the end of the data.
bool MastRawLine(CDataStream& s, std::string& line) {
  // InputLine is called to move the stream on; its key goes unused, since a block keeps the whole
  // line.
  std::string key;
  if (!s.InputLine(key)) return false;
  line = s.GetLastLine();
  line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
  return true;
}

// Appends without clearing, so that the parts of a block build up in one list. Lines read before a
// failure stay in it.
bool MastRawLines(CDataStream& s, size_t n, std::vector<std::string>& lines) {
  for (size_t i = 0; i < n; ++i) {
    std::string line;
    if (!MastRawLine(s, line)) return false;
    lines.push_back(line);
  }
  return true;
}

// Writes lines from up to but not including to; the callers make sure that the list reaches that
// far. OutputTag serves here for ready-made lines of any kind.
void MastWriteLines(CDataStream& s, const std::vector<std::string>& lines, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) s.OutputTag(lines[i].c_str());
}

bool MastReadLong(CDataStream& s, const char* key, int32_t& v, const qvfile::FieldKind& kind) {
  return s.ReadInt(key, v, kind);
}
bool MastReadReal(CDataStream& s, const char* key, float& v, const qvfile::FieldKind& kind) {
  return s.ReadFloat(key, v, kind);
}
// The cast makes the argument match %ld where long is wider than 32 bits.
std::string MastLong(int32_t v) { return Fmt("%ld", static_cast<long>(v)); }

}  // namespace

CQvMastFile::CQvMastFile(CQVProject* project)
    : CQVData("wind analysis", "[WINDANALYSIS]", 3, 1, project) {
  if (!project)
    plat::MessageBox("CQvMastFile : the open project must be specified for this class.");
  m_nOutputFormat = 3;
}

CQvMastFile::~CQvMastFile() = default;

void CQvMastFile::ResetData() {
  CQVData::ResetData();
  m_siteDefinition.clear();
  m_metDefinition.clear();
  m_histDefinition.clear();
  m_bFilled = false;
}

// A table has exactly 23 lines, while a series is only held to a minimum because of its varying
// date part. DataType decides which of the two tests the historical block has to pass.
bool CQvMastFile::IsComplete() const {
  const bool table = m_histDefinition.size() == kTableLines;
  const bool series = m_histDefinition.size() >= kMastMinimum;
  return m_siteDefinition.size() >= kMastMinimum && m_metDefinition.size() >= kMastMinimum &&
         (DataType == 1 ? series : table);
}

bool CQvMastFile::OnSaveDocument(const std::string& path, bool force) {
  // Both tests are needed: a read that broke off in [METHOD] leaves three whole blocks, which
  // satisfy IsComplete, but m_bFilled is still false.
  if (!m_bFilled || !IsComplete()) {
    plat::MessageBox(
        "The wind analysis run data has not been read from a file, so it cannot be written.", {},
        plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  return CQVData::OnSaveDocument(path, force);
}

bool CQvMastFile::ReadSeriesDefinition(CDataStream& s, std::vector<std::string>& lines) {
  lines.clear();
  if (!s.InputTag("[TIMESERIESWIND]") || !MastRawLines(s, kMastHead, lines)) return false;
  // The block's first line tells how many date lines follow: 6 when its last character is 1, which
  // makes 29 lines in all, otherwise 10, which makes 33. The reference points into the list, so it
  // must not be used once the next MastRawLines appends, as growing the list can move its strings.
  const std::string& fixedFormat = lines.front();
  const size_t date =
      !fixedFormat.empty() && fixedFormat.back() == '1' ? kMastDateFixed : kMastDateFree;
  return s.InputTag("[DATEANDTIME]") && MastRawLines(s, date, lines) &&
         s.InputTag("[PARAMETERS]") && MastRawLines(s, kMastParameters, lines) &&
         s.InputTag("[OTHER]") && MastRawLines(s, kMastOther, lines);
}

bool CQvMastFile::WriteSeriesDefinition(CDataStream& s, const std::vector<std::string>& lines) {
  const size_t n = lines.size();
  if (n < kMastMinimum) return false;
  // Counting back from the end finds the date part without knowing its form: 29 lines give 13 and
  // 33 give 17, so the dates are entries 7 to 12 or 7 to 16.
  const size_t dateEnd = n - kMastParameters - kMastOther;
  s.OutputTag("[TIMESERIESWIND]");
  MastWriteLines(s, lines, 0, kMastHead);
  s.OutputTag("[DATEANDTIME]");
  MastWriteLines(s, lines, kMastHead, dateEnd);
  s.OutputTag("[PARAMETERS]");
  MastWriteLines(s, lines, dateEnd, dateEnd + kMastParameters);
  s.OutputTag("[OTHER]");
  MastWriteLines(s, lines, dateEnd + kMastParameters, n);
  return true;
}

bool CQvMastFile::ReadTableDefinition(CDataStream& s, std::vector<std::string>& lines) {
  lines.clear();
  for (const MastTablePart& part : kMastTableParts)
    if (!s.InputTag(part.tag) || !MastRawLines(s, part.lines, lines)) return false;
  return true;
}

bool CQvMastFile::WriteTableDefinition(CDataStream& s, const std::vector<std::string>& lines) {
  if (lines.size() != kTableLines) return false;
  // Takes the values 0, 7, 13 and 20, the places where ReadTableDefinition appended each part.
  size_t at = 0;
  for (const MastTablePart& part : kMastTableParts) {
    s.OutputTag(part.tag);
    MastWriteLines(s, lines, at, at + part.lines);
    at += part.lines;
  }
  return true;
}

bool CQvMastFile::TextOutputRel3(CDataStream& s) {
  // Nothing is written unless every block is whole, so a failed save leaves the old file.
  if (!IsComplete()) return false;
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[SITEDATA]");
  s.OutputKey("SiteFileName", SiteFileName);
  // The results of the block writers can be ignored in this method, because IsComplete has already
  // shown each list to be long enough for its writer.
  WriteSeriesDefinition(s, m_siteDefinition);
  s.OutputTag("[METDATA]");
  s.OutputKey("MetFileName", MetFileName);
  WriteSeriesDefinition(s, m_metDefinition);
  s.OutputTag("[HISTDATA]");
  s.OutputKey("HistFileName", HistFileName);
  s.OutputKey("DataType", MastLong(DataType));
  if (DataType == 1)
    WriteSeriesDefinition(s, m_histDefinition);
  else
    WriteTableDefinition(s, m_histDefinition);
  s.OutputTag("[METHOD]");
  s.OutputKey("Method", MastLong(Method));
  s.OutputKey("VeerCorrection", MastLong(VeerCorrection));
  s.OutputKey("Model", MastLong(Model));
  s.OutputKey("NoOfSectors", MastLong(NoOfSectors));
  // Reals are written with fixed decimals, so reading and saving can round a value: 11.256 degrees
  // becomes 11.26.
  s.OutputKey("StartDirection", Fmt("%.2f", StartDirection));
  s.OutputTag("[OUTPUT]");
  s.OutputKey("OutputName", OutputName);
  s.OutputKey("Title", Title);
  s.OutputKey("Turbulence", Fmt("%.2f", Turbulence));
  s.OutputKey("TurbCensor", Fmt("%.3f", TurbCensor));
  s.OutputKey("Profile", MastLong(Profile));
  s.OutputKey("Exponent", Fmt("%.4f", Exponent));
  s.OutputKey("Z0", Fmt("%.4f", Z0));
  s.OutputKey("HoursInYear", MastLong(HoursInYear));
  s.OutputKey("NoOfVels", MastLong(NoOfVels));
  s.OutputKey("VelMinimum", Fmt("%.3f", VelMinimum));
  s.OutputKey("VelMaximum", Fmt("%.3f", VelMaximum));
  s.OutputKey("VelInterval", Fmt("%.3f", VelInterval));
  return true;
}

bool CQvMastFile::TextInputRel3(CDataStream& s) {
  // Cleared before the first field is touched: if a second read into the same document fails
  // half-way, the mixture of old and new fields cannot be saved.
  m_bFilled = false;
  // The header fields are accepted with or without a [HEADER] tag before them.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  SetProjectPathName("");
  if (!s.InputTag("[SITEDATA]") || !s.InputString("SiteFileName", SiteFileName) ||
      !ReadSeriesDefinition(s, m_siteDefinition))
    return false;
  if (!s.InputTag("[METDATA]") || !s.InputString("MetFileName", MetFileName) ||
      !ReadSeriesDefinition(s, m_metDefinition))
    return false;
  if (!s.InputTag("[HISTDATA]") || !s.InputString("HistFileName", HistFileName) ||
      !MastReadLong(s, "DataType", DataType, qvfile::FieldKind::code))
    return false;
  if (!(DataType == 1 ? ReadSeriesDefinition(s, m_histDefinition)
                      : ReadTableDefinition(s, m_histDefinition)))
    return false;
  if (!s.InputTag("[METHOD]") || !MastReadLong(s, "Method", Method, qvfile::FieldKind::code) ||
      !MastReadLong(s, "VeerCorrection", VeerCorrection, qvfile::FieldKind::code) || !MastReadLong(s, "Model", Model, qvfile::FieldKind::code) ||
      !MastReadLong(s, "NoOfSectors", NoOfSectors, qvfile::FieldKind::count) ||
      !MastReadReal(s, "StartDirection", StartDirection, qvfile::FieldKind::degrees))
    return false;
  if (!s.InputTag("[OUTPUT]") || !s.InputString("OutputName", OutputName) ||
      !s.InputString("Title", Title) || !MastReadReal(s, "Turbulence", Turbulence, qvfile::FieldKind::factor))
    return false;
  // The key may be absent from a file. Setting 0 first keeps the value of an earlier read from
  // surviving, and the next save then writes the key as 0.000.
  TurbCensor = 0.0f;
  if (s.IsNextKey("TurbCensor") && !MastReadReal(s, "TurbCensor", TurbCensor, qvfile::FieldKind::windSpeed)) return false;
  if (!MastReadLong(s, "Profile", Profile, qvfile::FieldKind::code) || !MastReadReal(s, "Exponent", Exponent, qvfile::FieldKind::factor) ||
      !MastReadReal(s, "Z0", Z0, qvfile::FieldKind::roughness) || !MastReadLong(s, "HoursInYear", HoursInYear, qvfile::FieldKind::time) ||
      !MastReadLong(s, "NoOfVels", NoOfVels, qvfile::FieldKind::count) || !MastReadReal(s, "VelMinimum", VelMinimum, qvfile::FieldKind::windSpeed) ||
      !MastReadReal(s, "VelMaximum", VelMaximum, qvfile::FieldKind::windSpeed) || !MastReadReal(s, "VelInterval", VelInterval, kMastBinWidth))
    return false;
  m_bFilled = true;
  return true;
}
