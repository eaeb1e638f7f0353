/*
 * Opens the dump, checks its size against the calculation's counts, then reads it step by step and
 * hands each step to the callback in one common layout. Once the file is open, every way out
 * closes it, before any message is shown.
 */
#include "yield/yielddumppass.h"

#include "designer/yield/qvyieldcalc.h"
#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "terrain/grids/dafile.h"

#include <cstring>

namespace {

void Mismatch() {
  plat::MessageBox(
      "Stored run data does not match run files.\n\n"
      "The run will have to be re-calculated.");
}

}  // namespace

bool ReadYieldDumpSteps(const CQVYieldCalc& calc, const std::string& place,
                        const std::function<bool(int32_t, const std::vector<float>&)>& step) {
  const std::string& path = calc.GetDumpPathInUse();
  CDAFile dump;
  if (!dump.OpenFile(path, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    plat::MessageBox("Unable to open the dump file.\n\n" + GetErrorNumberText(dump.GetDAError(), path, place));
    return false;
  }
  // Negative counts become 0 before the conversion, which would otherwise turn them into huge
  // unsigned numbers.
  const uint64_t T = uint64_t(std::max(calc.GetTurbineCount(), 0)), S = uint64_t(std::max(calc.GetStepCount(), 0));
  const uint64_t B = uint64_t(std::max(calc.GetBinCount(), 0));
  const uint64_t count = dump.GetRecordCount();
  const uint64_t needed = uint64_t(dump.GetHeaderLength()) + uint64_t(dump.GetRecordLength()) * count;
  std::vector<uint8_t> header(dump.GetHeaderLength(), 0);
  dump.ReadHeaderBlock(header.data());
  const bool form4 = header.size() >= 12 && std::memcmp(header.data(), "IIDAYD02YDU1", 12) == 0;
  // The older form has one hours record per step and five records per turbine: with 2 turbines
  // that is 11 records, against 12 in the newer form.
  const uint64_t perStep = form4 ? 6 * T : 5 * T + 1;
  if (T == 0 || B == 0 || dump.GetRecordLength() != 4 * B || count != perStep * S || dump.GetFileLength() < needed) {
    dump.CloseFile();
    Mismatch();
    return false;
  }
  std::vector<uint8_t> raw(size_t(perStep * 4 * B));
  std::vector<float> values(size_t(perStep * B)), records(size_t(6 * T * B));
  // With no steps and no records the checks pass, nothing is called back and the result is true.
  for (uint64_t h = 0; h < S; ++h) {
    // A step's records lie together: one read each.
    if (!dump.SeekRecord(uint32_t(h * perStep + 1)) || dump.ReadBytes(raw.data(), raw.size()) != raw.size()) {
      dump.CloseFile();
      Mismatch();
      return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
      uint32_t bits = 0;
      // Bytes are joined lowest first, whatever the machine's own order: 00 00 80 3F gives
      // 0x3F800000, which is 1.0.
      for (int k = 0; k < 4; ++k) bits |= uint32_t(raw[4 * i + size_t(k)]) << (8 * k);
      std::memcpy(&values[i], &bits, 4);
    }
    if (form4) {
      records.swap(values);
    } else {
      // With 3 bins, turbine n = 1 takes its five records from float 18 and puts them at float 21,
      // behind its copy of the hours at 18.
      for (uint64_t n = 0; n < T; ++n) {
        std::memcpy(&records[size_t(6 * n * B)], values.data(), size_t(4 * B));
        std::memcpy(&records[size_t((6 * n + 1) * B)], &values[size_t((1 + 5 * n) * B)], size_t(4 * 5 * B));
      }
    }
    // The buffer is reused for the next step, so a callback must copy whatever it wants to keep.
    const bool ok = step(int32_t(h + 1), records);
    if (form4) records.swap(values);
    if (!ok) {
      dump.CloseFile();
      return false;
    }
  }
  dump.CloseFile();
  return true;
}
