// The faults of outside files that are refused before they size memory or read outside
// it, and the failed conversion that leaves earlier results alone, in one table.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/import/importfixtures.h"
#include "tests/windflow/import/importtest.h"
#include "windflow/import/importconvert.h"

namespace {

// Each case is true when the input was refused as it must be.
bool WrgOfAMillionPointsASide() {
  // The default header "5 4 1000.0 2000.0 25" and its CRLF take 22 characters, so substr(22) keeps
  // the 20 valid records and swaps the header alone.
  std::istringstream in("1e6 1e6 1000 2000 25\r\n" + qvtest::WaspFile({}).substr(22));
  CQVWaspRSFGrid g;
  // The error code is not enough: the size must also stay 0, so no later step can take the refused
  // numbers for a grid.
  return g.ReadHeader(&in, false) == CQVWaspRSFGrid::errTooLarge && !g.m_bHeaderRead && g.m_nx == 0;
}

bool MeteoDyn(const std::string& points) {
  std::istringstream in("X Y Z V D T I\r\n" + points);
  CQVMeteoDyn m;
  return m.ReadField(&in) == qvimport::errBadPoints;
}

// Also requires empty value and axis arrays, which shows that the refusal came before storage was
// sized.
bool MeteoDynNothingAllocated(const std::string& points) {
  std::istringstream in("X Y Z V D T I\r\n" + points);
  CQVMeteoDyn m;
  return m.ReadField(&in) == qvimport::errBadPoints && m.m_pValues.empty() && m.m_pX.empty();
}

bool DtmLogOfOneColumn() {
  // The override states one column while the row count stays at a valid 5, so the column count
  // alone is at fault.
  std::istringstream log(qvtest::SmallWindSim().dtmLog(true, 1));
  CQVWindSimGrid g;
  return g.ReadDtmLog(log).find("antall_elementx and antall_elementy must be at least 2") != std::string::npos &&
         g.m_nx == -1;
}

bool ConversionFailingAtTheThirdFile() {
  qvtest::TempDir dir;
  CQVFieldImport in;
  in.directions = {0, 90, 180};
  in.heights = {50};
  in.west = 1000;
  in.south = 2000;
  in.east = in.west + 80;
  in.north = in.south + 80;
  in.cell = 20;
  in.nx = in.ny = 5;
  in.gridPath = dir / "OLD001.FTV";
  const std::vector<double> xs = {990, 1030, 1070, 1110}, ys = {1990, 2030, 2070, 2110};
  // Directions 0 and 90 are good 4 x 4 fields reaching beyond the output square of 1000 to 1080,
  // so the conversion gets as far as the third file.
  for (int d : {0, 90})
    in.files.push_back(dir.Write(qvtest::MeteoDynName(d, 50), qvtest::MeteoDynField(xs, ys, d, 50)));
  // The file for 180 has a good name but holds a single point, which cannot form a grid.
  in.files.push_back(dir.Write(qvtest::MeteoDynName(180, 50), "X Y Z V D T I\r\n1 5 0 6 0 0 0\r\n"));
  const std::string before = "earlier results";
  // Stand where the new results would go; both must still hold this text after the failure.
  dir.Write("OLD001.FTV", before);
  dir.Write("OLD001.FRF", before);
  CQVMeteoDynSource source;
  importtest::RecordingUI ui;
  const bool converted = ConvertFieldImport(in, MeteoDynImportKind(), source, ui);
  size_t files = 0;
  // Five files are expected: three inputs and the two earlier results. A sixth would be a partial
  // output left behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
  return !converted && ui.messages.size() == 1 && qvtest::ReadAll(dir / "OLD001.FTV") == before &&
         qvtest::ReadAll(dir / "OLD001.FRF") == before && files == 5;
}

TEST(ImportMends, RefusedBeforeTheyDoHarm) {
  plat::ScopedScriptedMessages msgs;
  // Two points on northing 2000. Written twice they make four lines but still one row, so there is
  // no second northing to form a cell.
  const std::string row = "1000 2000 0 6 0 0 0\r\n1010 2000 0 6 0 0 0\r\n";
  struct Case {
    const char* name;
    std::function<bool()> refused;
  } const cases[] = {
      {"WRG header of 1e6 x 1e6 points", WrgOfAMillionPointsASide},
      {"Meteodyn points all on one northing", [&] { return MeteoDynNothingAllocated(row + row); }},
      {"Meteodyn rows of one point",
       [] { return MeteoDynNothingAllocated("1000 2000 0 6 0 0 0\r\n1000 2010 0 6 0 0 0\r\n"); }},
      {"Meteodyn file without points", [] { return MeteoDynNothingAllocated("\r\n"); }},
      {"dtm.log with antall_elementx = 1", DtmLogOfOneColumn},
      {"Meteodyn duplicate point and hole",
       [] { return MeteoDyn("1000 2000 0 6 0 0 0\r\n1010 2000 0 6 0 0 0\r\n1000 2010 0 6 0 0 0\r\n1000 2010 0 7 0 0 0\r\n"); }},
      {"conversion failing at the third file", ConversionFailingAtTheThirdFile},
  };
  // The cases run through one loop with EXPECT, so one failure does not hide the rest, and the
  // name tells which input was accepted.
  for (const Case& c : cases) EXPECT_TRUE(c.refused()) << c.name;
}

}  // namespace
