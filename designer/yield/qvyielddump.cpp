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
  // A dump cut short would read its missing records as nothing.
  const uint64_t needed = uint64_t(m_dump.GetHeaderLength()) +
                          uint64_t(m_dump.GetRecordLength()) * count;
  if (m_dump.GetRecordLength() != 4 * uint64_t(m_nBins) || (count != count3 && count != count4) ||
      m_dump.GetFileLength() < needed) {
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

bool CQVYieldCalc::ReadDumpStep(int32_t h, std::vector<float>& records) {
  // Turbine-major: six records of a float per bin for each turbine, in record order. A
  // format-3 step holds the window hours once, ahead of five records per turbine.
  const size_t B = static_cast<size_t>(m_nBins), T = static_cast<size_t>(m_nTurbines);
  std::vector<uint8_t> raw(4 * B);
  auto read = [&](uint32_t record, float* out) {
    if (m_dump.ReadRecord(record, raw.data()) != raw.size()) return false;
    for (size_t b = 0; b < B; ++b) {
      uint32_t bits = 0;
      for (int i = 0; i < 4; ++i) bits |= uint32_t(raw[4 * b + i]) << (8 * i);
      std::memcpy(&out[b], &bits, 4);
    }
    return true;
  };
  const uint32_t step = static_cast<uint32_t>(h - 1);
  bool ok = true;
  if (m_nDump == 4) {
    const uint32_t first = step * 6 * uint32_t(T);
    for (uint32_t r = 0; ok && r < 6 * T; ++r) ok = read(first + r + 1, &records[r * B]);
  } else {
    const uint32_t first = step * (5 * uint32_t(T) + 1) + 1;
    ok = read(first, records.data());
    for (size_t n = 0; ok && n < T; ++n) {
      if (n > 0) std::memcpy(&records[6 * B * n], records.data(), 4 * B);
      for (uint32_t k = 2; ok && k <= 6; ++k)
        ok = read(first + uint32_t(n) * 5 + (k - 1), &records[(6 * n + k - 1) * B]);
    }
  }
  if (!ok)
    plat::MessageBox(
        "Stored run data does not match run files.\n\n"
        "The run will have to be re-calculated.");
  return ok;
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

bool CQVYieldCalc::FinishDump(bool keep) {
  if (!m_dump.IsOpen()) return true;
  if (!m_dump.IsWritable()) {
    m_dump.CloseFile();
    return true;
  }
  // A stopped run's dump is dropped so that it is never read as results; the file under
  // the dump's name stays as it was.
  if (!keep) {
    m_dump.DiscardFile();
    return true;
  }
  std::vector<uint8_t> header(m_dump.GetHeaderLength(), 0);
  if (m_dump.ReadHeaderBlock(header.data()) >= 116) m_strDumpDate = DumpDateOf(header.data());
  if (m_dump.CloseFile()) return true;
  m_strDumpDate.clear();
  plat::MessageBox(
      "Unable to write the dump file.\n\n" +
      GetErrorNumberText(m_dump.GetDAError(), m_strDumpPath, "CQVYieldCalc::Calculate()"));
  return false;
}
