/*
 * Solves the centre-line deficits for a grid of turbulences, thrust coefficients and distances and
 * packs them behind a text description into a file of fixed size. BuildWakeTable shares the rows
 * among threads, WakeTableFile turns the values into bytes, and WriteWakeTable runs both between
 * opening and committing the output. Part of the description is computed from the solver steps, so
 * WakeTableFile has to get the same steps the table was built with.
 */
#include "designer/wake/waketablegen.h"

#include "mapdata/archive/lebytes.h"
#include "foundation/threading/parallelfor.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace qvwake {

std::vector<float> BuildWakeTable(unsigned threads, const WakeSolverSteps& steps,
                                  const WakeRowObserver& observer) {
  std::vector<float> table(kWakeTableEntries, 0.0f);
  const size_t rows = size_t(kWakeTableTurbulences) * kWakeTableThrusts;
  // Each row writes only its own hundred entries.
  qvma::ParallelFor(
      rows,
      [&](size_t row) {
        // Row 23 gives k = 3 and c = 2, that is turbulence 0.15 and thrust coefficient 0.4, and
        // fills entries 2300 to 2399.
        const int k = static_cast<int>(row / kWakeTableThrusts);
        const int c = static_cast<int>(row % kWakeTableThrusts);
        WakeObserver rowObserver;
        // The wrapper refers to this row's k and c, so it must not be kept after WakeCentreLine
        // returns.
        if (observer) rowObserver = [&](const EddyViscosityWake& w) { observer(k, c, w); };
        const std::vector<double> line =
            WakeCentreLine(WakeTableThrust(c), WakeTableTurbulence(k), steps, rowObserver);
        // The line is read by index up to 99, so WakeCentreLine must return at least 100 values,
        // the first for 1 D.
        for (int i = 0; i < kWakeTableDistances; ++i)
          table[WakeTableIndex(k, c, i)] = static_cast<float>(line[i]);
      },
      threads);
  return table;
}

namespace {

void AppendWakeLine(std::string& text, const char* line) {
  text += line;
  text += "\r\n";
}

// The downstream steps, so that a reader of the file can redo them.
std::string WakeStepText(const EddyViscosityWake& probe, const WakeSolverSteps& steps) {
  std::string text = "dx";
  char buf[120];
  // Runs of equal steps up to where the step starts to grow with the distance.
  const int last = steps.growFrom > 0 ? std::min(steps.growFrom + 1, 100) : 100;
  // A run is written when the step count changes or last is reached. With 20 steps per diameter at
  // 2 to 4 D, 10 from 5 D on and growFrom 10, last is 11 and the runs are 0.05 D from 2 to 5 D and
  // 0.1 D from 5 to 11 D.
  int from = 2;
  for (int d = 3; d <= last; ++d) {
    if (d < last && probe.StepsPerDiameter(d) == probe.StepsPerDiameter(from)) continue;
    std::snprintf(buf, sizeof buf, " %.6g D from %d to %d D,", 1.0 / probe.StepsPerDiameter(from),
                  from, d);
    text += buf;
    from = d;
  }
  if (last < 100) {
    std::snprintf(buf, sizeof buf, " then 1 / ceil(%d / d) D from d to d + 1 D.",
                  probe.StepsPerDiameter(steps.growFrom) * steps.growFrom);
    text += buf;
  } else {
    // Each run ends in a comma; with no growing part to follow, the last one becomes the full
    // stop.
    text.back() = '.';
  }
  return text;
}

}  // namespace

std::string WakeTableDescription(const WakeSolverSteps& steps) {
  // Thrust and turbulence are zero because only the radial spacing and the step counts are read
  // from the probe.
  const EddyViscosityWake probe(0.0, 0.0, steps);
  std::string text;
  char buf[400];
  std::snprintf(buf, sizeof buf, "Quorvane wake table wake.dat, generator wakegen %s",
                kWakeTableGeneratorVersion);
  AppendWakeLine(text, buf);
  AppendWakeLine(text,
                 "Centre-line velocity deficits 1 - U of an axisymmetric eddy-viscosity wake "
                 "(Ainslie 1988);");
  AppendWakeLine(text, "lengths in rotor diameters D, speeds U, V in units of the free speed.");
  AppendWakeLine(text,
                 "Equations: U dU/dx + V dU/dr = (1/r) d/dr (eps r dU/dr), "
                 "dU/dx + (1/r) d(r V)/dr = 0.");
  AppendWakeLine(text,
                 "Eddy viscosity: eps = F(x) (0.015 b Dc + 0.4^2 I), uniform across the wake, "
                 "Dc = 1 - U on the axis,");
  AppendWakeLine(text,
                 "b = sqrt(3.56 Ct / (8 Dc (1 - Dc/2))), F = 1 from 5.5 D on, "
                 "0.65 + cbrt((x - 4.5) / 23.32) before.");
  AppendWakeLine(text,
                 "Start at 2 D: U = 1 - Dm exp(-3.56 r^2 / b^2), "
                 "Dm = Ct - 0.05 - (16 Ct - 0.5) I / 10, at most 0.95,");
  AppendWakeLine(text, "b from Ct and Dm; Dm <= 0 gives a row of zeros.");
  AppendWakeLine(text, "Boundaries: dU/dr = 0 and V = 0 on the axis, U = 1 at r = 30 D.");
  AppendWakeLine(text,
                 "Solver: marched from 2 to 100 D, implicit in r, one tridiagonal solve a step "
                 "with the previous step's");
  // Besides the version, only dr and the step text are computed; the other lines are literals that
  // must be changed by hand along with the solver or the table axes.
  std::snprintf(buf, sizeof buf, "U, V and eps (backward Euler), V from continuity; dr %.6g D;",
                probe.Dr());
  AppendWakeLine(text, buf);
  AppendWakeLine(text, WakeStepText(probe, steps).c_str());
  AppendWakeLine(text,
                 "Table: 63 blocks of 100 little-endian float32 from byte 1600, block 7 k + c "
                 "for I = 0.05 k (k 0 to 8)");
  AppendWakeLine(text,
                 "and Ct = 0.2 c (c 0 to 6), entry i at i + 1 D (i 0 to 99); the 1 D entry "
                 "repeats 2 D.");
  AppendWakeLine(text, "No wake meandering: the wake model applies it at run time.");
  return text;
}

std::string WakeTableFile(const std::vector<float>& table, const WakeSolverSteps& steps) {
  if (table.size() != kWakeTableEntries) return {};
  std::string bytes(kWakeTableFileBytes, '\0');
  std::string text = WakeTableDescription(steps);
  // At least one zero byte ends the description.
  if (text.size() >= kWakeTableHeaderBytes) text.resize(kWakeTableHeaderBytes - 1);
  std::memcpy(bytes.data(), text.data(), text.size());
  auto* p = reinterpret_cast<uint8_t*>(bytes.data()) + kWakeTableHeaderBytes;
  for (size_t i = 0; i < table.size(); ++i) {
    // Going through an integer of the same size keeps the file's byte order independent of the
    // machine. Entry 2300 lands at byte 1600 + 9200 = 10800.
    uint32_t bits;
    std::memcpy(&bits, &table[i], 4);
    qvma::le::Put32(p + 4 * i, bits);
  }
  return bytes;
}

bool WriteWakeTable(const std::string& path, unsigned threads, std::string* error) {
  plat::AtomicWriter out;
  int cause = plat::CauseNone;
  // The target is checked before the table is solved for it.
  if (!out.Begin(path)) {
    cause = out.Cause();
  } else if (const std::string bytes = WakeTableFile(BuildWakeTable(threads));
             std::fwrite(bytes.data(), 1, bytes.size(), out.Stream()) != bytes.size()) {
    out.Abandon();
    cause = plat::CauseHardIO;
  } else if (out.Commit()) {
    // A full count from fwrite may mean only that the bytes were buffered, so success is reported
    // only after Commit.
    return true;
  } else {
    cause = out.Cause();
  }
  // Keeps the reported number from being 10000, which would read as no error.
  if (cause == plat::CauseNone) cause = plat::CauseGeneric;
  if (error) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " (file error %d)", 10000 + cause);
    *error = "Cannot write the wake table " + path + buf;
  }
  return false;
}

}  // namespace qvwake
