// The yield dump file (*.YDU) of CQVYieldCalc: a direct-access file with a 128-byte
// header and one record of a float per speed bin for each of six items per turbine and
// direction step (format 4, "IIDAYD02YDU1"); the check of an existing file also accepts
// the earlier format 3 ("IIDAYD01YDU1": the window hours once per step).
#include "datadocs/keyio.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cstring>

namespace {

constexpr uint32_t kDumpHeader = 128;
constexpr char kDumpTag4[] = "IIDAYD02YDU1";
constexpr char kDumpTag3[] = "IIDAYD01YDU1";
constexpr size_t kDumpNameField = 79;  // bytes 16 to 95 hold the name and its terminator

void PutDumpInt(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string DumpDateOf(const uint8_t* header) {
  return std::string(reinterpret_cast<const char*>(header) + 96, 20);
}

}  // namespace

std::string CQVYieldCalc::DumpPath(const CQVYieldData& settings, bool writing) {
  const std::string& path = settings.GetPathName();
  const size_t sep = plat::LastSeparator(path);
  std::string folder =
      sep == std::string::npos ? std::string() : path.substr(0, sep == 0 ? 1 : sep);
  std::string title = sep == std::string::npos ? path : path.substr(sep + 1);
  const size_t dot = title.rfind('.');
  if (dot != std::string::npos) title.erase(dot);
  std::string name = title;
  if (writing && settings.m_nMultiAnemometer)
    name += qvdd::Fmt("%03d.YDU", settings.m_nCurrentAnemometer);
  else
    name += ".YDU";
  return plat::JoinPath(plat::JoinPath(folder, "Dump"), name);
}

bool CQVYieldCalc::PrepareDump() {
  m_strDumpPath = DumpPath(*m_pSettings, m_nWriteDump != 0);
  return m_nWriteDump ? CreateDump() : OpenAndCheckDump();
}

bool CQVYieldCalc::CreateDump() {
  const uint64_t count = uint64_t(6) * uint64_t(m_nTurbines) * uint64_t(m_nSteps);
  const uint32_t length = 4 * static_cast<uint32_t>(m_nBins);
  // A count beyond the field is passed as 0, which the file refuses as an invalid size.
  const uint32_t records = count <= 0xFFFFFFFFull ? static_cast<uint32_t>(count) : 0;
  if (!m_dump.CreateFile(m_strDumpPath, kDumpHeader, length, records)) {
    plat::MessageBox(
        "Unable to create the dump file.\n\n" +
        GetErrorNumberText(m_dump.GetDAError(), m_strDumpPath, "CQVYieldCalc::InitRun()"));
    return false;
  }
  uint8_t header[kDumpHeader] = {};
  std::memcpy(header, kDumpTag4, 12);
  // A longer name keeps its first 79 characters here; the file itself has its full name.
  const std::string name = plat::FileNamePart(m_strDumpPath);
  std::memcpy(header + 16, name.data(), std::min(name.size(), kDumpNameField));
  PutDumpInt(header + 116, kDumpHeader);
  PutDumpInt(header + 120, length);
  PutDumpInt(header + 124, records);
  if (!m_dump.WriteHeaderBlock(header)) {
    plat::MessageBox(
        "Unable to create the dump file.\n\n" +
        GetErrorNumberText(m_dump.GetDAError(), m_strDumpPath, "CQVYieldCalc::InitRun()"));
    m_dump.CloseFile();
    return false;
  }
  m_nDump = 4;
  return true;
}

bool CQVYieldCalc::OpenAndCheckDump() {
  if (!m_dump.OpenFile(m_strDumpPath, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    plat::MessageBox(
        "Unable to open the dump file.\n\n" +
        GetErrorNumberText(m_dump.GetDAError(), m_strDumpPath, "CQVYieldCalc::InitRun()"));
    return false;
  }
  const uint64_t T = uint64_t(m_nTurbines), S = uint64_t(m_nSteps);
  const uint64_t count3 = (5 * T + 1) * S, count4 = 6 * T * S;
  const uint64_t count = m_dump.GetRecordCount();
  if (m_dump.GetRecordLength() != 4 * uint64_t(m_nBins) || (count != count3 && count != count4)) {
    m_dump.CloseFile();
    plat::MessageBox(
        "Stored run data does not match run files.\n\n"
        "The run will have to be re-calculated.");
    return false;
  }
  std::vector<uint8_t> header(m_dump.GetHeaderLength(), 0);
  m_dump.ReadHeaderBlock(header.data());
  if (count == count3 && std::memcmp(header.data(), kDumpTag3, 12) == 0) {
    m_nDump = 3;
  } else if (count == count4 && std::memcmp(header.data(), kDumpTag4, 12) == 0) {
    m_nDump = 4;
  } else {
    m_dump.CloseFile();
    plat::MessageBox("Run file record length does not match stored data header for:\n" +
                     m_strDumpPath + "\n\n" + "The run will have to be re-calculated.");
    return false;
  }
  m_strDumpDate = DumpDateOf(header.data());
  return true;
}

void CQVYieldCalc::WriteDumpStep(int32_t h, const DumpTables& tables) {
  const size_t B = static_cast<size_t>(m_nBins);
  std::vector<uint8_t> record(4 * B);
  auto put = [&](const float* values) {
    for (size_t b = 0; b < B; ++b) {
      uint32_t bits;
      std::memcpy(&bits, &values[b], 4);
      PutDumpInt(&record[4 * b], bits);
    }
  };
  const uint32_t T = static_cast<uint32_t>(m_nTurbines);
  const uint32_t first = static_cast<uint32_t>(h - 1) * 6 * T;
  for (uint32_t n = 0; n < T; ++n) {
    const float* items[6] = {tables.hours.data(), &tables.energy[n * B], &tables.noWake[n * B],
                             &tables.base[n * B], &tables.speed[n * B],  &tables.turbulence[n * B]};
    for (uint32_t i = 0; i < 6; ++i) {
      put(items[i]);
      // A failure stays in the file's error number; the run goes on.
      m_dump.WriteRecord(first + 6 * n + i + 1, record.data());
    }
  }
}

void CQVYieldCalc::FinishDump() {
  if (!m_dump.IsOpen()) return;
  std::vector<uint8_t> header(m_dump.GetHeaderLength(), 0);
  if (m_dump.ReadHeaderBlock(header.data()) >= 116) m_strDumpDate = DumpDateOf(header.data());
  const bool written = m_dump.IsWritable();
  if (!m_dump.CloseFile() && written)
    plat::MessageBox(
        "Unable to write the dump file.\n\n" +
        GetErrorNumberText(m_dump.GetDAError(), m_strDumpPath, "CQVYieldCalc::Calculate()"));
}
