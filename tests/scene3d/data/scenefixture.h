#pragma once
// A project folder with a TreeData folder holding one tree image, set as the program's
// folders for the 3D files' tests, and the error list cleared; and the sample's copy there.
#include "datadocs/project/qvproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "tests/datadocs/streamio.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace s3dtest {

class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Trees");
    dir.Write("Trees/oak.png", "png");
    GetGlobalVars().SetFolder("Project", dir.Path());
    GetGlobalVars().SetFolder("TreeData", dir / "Trees");
    GetGlobalVars().SetFolder("Data", dir.Path());
    GetErrorList().ClearError();
  }
  int32_t Error() const { return GetErrorList().GetError(); }
  std::string Subject() const { return GetErrorList().GetSubject(); }

  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
};

// The sample's copy with the program's folders: Data above the project, the tree image in
// a TreeData folder of its own.
class SampleRun : public SceneFiles {
 protected:
  void SetUp() override {
    SceneFiles::SetUp();
    qvtest::CopySamples(dir);
    GetGlobalVars().SetFolder("Project", dir / "Sample");
    dir.Write("Trees/Oak.png", "png");
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  }
  std::string RunPath() const { return dir / "Sample/Quorvane3D/3SMP001.qv3"; }
  CQVProject project;
};

// The bytes without the lines that change from one save to the next (stamps, revision).
inline std::string Stable(const std::string& bytes) {
  std::string out;
  for (const std::string& l : ddtest::Lines(ddtest::WithoutTimeLines(bytes)))
    if (l.rfind("Version", 0) != 0) out += l + "\n";
  return out;
}

// A key line as the keyed text writer lays it out, without its line end.
inline std::string Key(const std::string& key, const std::string& value) {
  return key + "=" + std::string(key.size() < 24 ? 24 - key.size() : 0, ' ') + value;
}

}  // namespace s3dtest
