#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <string>

namespace qvtest {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  // Path of a name inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes to a file inside the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

private:
  std::string path_;
};

// Whole content of a file as bytes; empty when missing.
std::string ReadAll(const std::string& path);
// The folder of the test fixtures (tests/data).
std::string DataPath(const std::string& name = {});
// The staged program folder (QVExe) of the build tree.
std::string ProgramFolder();

}  // namespace qvtest
