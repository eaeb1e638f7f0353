// Damaged copies of the sample files: every one opens or is refused with a message.
#include "datadocs/qvlayout.h"
#include "datadocs/qvproject.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string SampleFile(const char* name) {
  return qvtest::ReadAll(std::string(QV_SAMPLES_DIR) + "/Sample/" + name);
}

// Truncations at each line end and inside lines, and each line's value replaced by
// numbers that size or index things when trusted.
std::vector<std::string> Damaged(const std::string& bytes) {
  std::vector<std::string> out;
  for (size_t n = 0; n < bytes.size(); n += 61) out.push_back(bytes.substr(0, n));
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(0, end));
    const size_t eq = bytes.find('=', start);
    if (eq != std::string::npos && eq < end) {
      for (const char* v : {"2147483647", "-1"}) {
        out.push_back(bytes.substr(0, eq + 1) + v + bytes.substr(end));
        out.push_back(bytes.substr(0, eq + 1) + v + " " + v + " " + v + " " + v + " " + v +
                      bytes.substr(end));
      }
    }
    start = end + 2;
  }
  return out;
}

}  // namespace

TEST(DamagedFiles, SampleProjectAndLayoutNeverCrash) {
  qvtest::TempDir dir;
  ddtest::ScopedProjectCheck check{false, false, false};
  plat::ScopedScriptedMessages msgs;
  const std::string project = SampleFile("Sample.QVP");
  const std::string layout = SampleFile("Layout1.QVL");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(layout.empty());

  CQVProject owner;
  ASSERT_TRUE(owner.OnOpenDocument(dir.Write("Sample.QVP", project)));
  // The same files in the oldest format, which is read with scans of its own.
  owner.m_nOutputFormat = 3;
  ASSERT_TRUE(owner.OnSaveDocument(dir / "Old.QVP"));
  owner.m_nOutputFormat = 5;
  std::string oldLayout;
  {
    CQVLayout l(&owner);
    ASSERT_TRUE(l.OnOpenDocument(dir.Write("Layout1.QVL", layout)));
    l.m_nOutputFormat = 3;
    ASSERT_TRUE(l.OnSaveDocument(dir / "Old.QVL", true));
    oldLayout = qvtest::ReadAll(dir / "Old.QVL");
  }
  msgs->Clear();

  for (const auto& source : {project, qvtest::ReadAll(dir / "Old.QVP")}) {
    for (const auto& bytes : Damaged(source)) {
      CQVProject p;
      const bool ok = p.OnOpenDocument(dir.Write("P.QVP", bytes));
      if (!ok) {
        EXPECT_FALSE(msgs->Texts().empty()) << bytes;
      }
      msgs->Clear();
    }
  }
  for (const auto& source : {layout, oldLayout}) {
    for (const auto& bytes : Damaged(source)) {
      CQVLayout l(&owner);
      const bool ok = l.OnOpenDocument(dir.Write("L.QVL", bytes));
      if (!ok) {
        EXPECT_FALSE(msgs->Texts().empty()) << bytes;
      }
      msgs->Clear();
    }
  }
}
