// The error-number files of every folder are loaded in the file system's order, and a
// number defined twice takes the text of whichever file came last: so no number may
// stand in two files, or a message would change with the listing order.
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

TEST(ErrorNumberFilesTest, EveryStagedNumberIsDefinedOnceWithAText) {
  const std::string folder = qvtest::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  std::map<long, std::string> seen;  // number -> file
  int files = 0;
  for (const auto& entry : plat::ListFolder(folder, "*ErrorNumber.h")) {
    ++files;
    std::ifstream in(folder + "/" + entry.name);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string define, symbol, number;
      if (!(words >> define >> symbol >> number) || define.rfind("#define", 0) != 0) continue;
      char* end = nullptr;
      long n = std::strtol(number.c_str(), &end, 10);
      if (n <= 0 || line.find("//") == std::string::npos) continue;
      auto [it, fresh] = seen.emplace(n, entry.name);
      EXPECT_TRUE(fresh) << n << " is in " << it->second << " and " << entry.name;
      size_t text = line.find("//") + 3;
      EXPECT_LT(text, line.size()) << n << " has no text in " << entry.name;
    }
  }
  EXPECT_GE(files, 1);
  EXPECT_TRUE(seen.count(10022));
  EXPECT_TRUE(seen.count(15017));
}

}  // namespace
