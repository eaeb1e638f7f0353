#pragma once
// Files and a project for the settings document tests.
#include <memory>
#include <string>
#include <vector>

#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

namespace ddtest {

// A first line of the tag and format, a header block titled t, then the lines.
inline std::string TaggedFile(const std::string& tag, const std::string& format,
                              const std::vector<std::string>& lines) {
  std::string out = tag + std::string(tag.size() < 25 ? 25 - tag.size() : 1, ' ') +
                    "Release=5.0 Format=" + format + "\r\n";
  out += "[HEADER]\r\nTitle=t\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\n"
         "DateRevised=\r\nTimeRevised=\r\nVersion=1\r\nAccess=1\r\nFormat=1\r\n[ENDHEADER]\r\n";
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

struct SettingsTest : ::testing::Test {
  qvtest::TempDir dir;
  ScopedProjectCheck check{false, false, false};
  std::unique_ptr<CQVProject> project = MakeProject(dir / "Site.QVP", "SITE");
  plat::ScopedScriptedMessages msgs;

  std::string Messages() {
    std::string all;
    for (const auto& t : msgs->Texts()) all += t + "\n---\n";
    return all;
  }
};

}  // namespace ddtest
