#pragma once
// The hidden temporaries a save of a file stages beside it, in either form of
// platform/savetemps.h ("." + its name or its stem + "." ...): none once a save is over.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qvtest {

inline std::vector<std::string> StagedBeside(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string name = p.filename().string(), stem = p.stem().string();
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("." + name + ".", 0) == 0 || n.rfind("." + stem + ".", 0) == 0) names.push_back(n);
  }
  return names;
}

}  // namespace qvtest
