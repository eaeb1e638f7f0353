#include "tests/documents/documentkinds.h"

#include "foundation/errors/errorlist.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Every name in the folder, dot names too: no temporary file may stay behind.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// Each kind's sample file saved again by an ordinary user where its folder takes no new
// files but the file may be written: the save is built in the temporary folder and copied
// over the file. Without a temporary folder, or over a file-size limit, the save fails with
// a message and the file keeps every byte; otherwise it is replaced and reads again.
TEST(FailedSave, AFolderRefusingNewFilesNeverLosesADocument) {
  qvtest::TempDir dir;
  qvtest::CopySamples(dir);
  const std::string sample = dir / "Sample";
  doctest::UseSampleFolder(sample);
  LoadErrorNumberFile();
  qvtest::HandOver(dir.Path());
  struct Case {
    const char* what;
    const char* tmpdir;  // TMPDIR for the save (null: left as it is)
    bool sizeLimit;      // a file-size limit of half the file
    bool saved;
  };
  const Case cases[] = {
      {"copied over", nullptr, false, true},
      {"no temporary folder", "/nonexistent/qv-tmp", false, false},
      {"file-size limit", nullptr, true, false},
  };
  for (const auto& kind : doctest::DocumentKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = plat::JoinPath(sample, kind.file);
    const std::string folder = plat::FolderPart(path);
    const std::set<std::string> names = Names(folder);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string before = qvtest::ReadAll(path);
      ASSERT_FALSE(before.empty());
      ::chmod(folder.c_str(), 0555);
      const bool asExpected = qvtest::AsOrdinaryUser(dir.Path(), [&] {
        if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1);
        if (c.sizeLimit) {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlim_t half = before.size() / 2;
          const rlimit r{half, half};
          if (setrlimit(RLIMIT_FSIZE, &r) != 0) return false;
        }
        const doctest::Outcome out = kind.openAndSave(path);
        // A refused save says why; one that went through says nothing.
        return out.ok == c.saved && out.messages.empty() == c.saved;
      });
      ::chmod(folder.c_str(), 0755);
      EXPECT_TRUE(asExpected);
      const std::string after = qvtest::ReadAll(path);
      if (c.saved) {
        EXPECT_FALSE(after.empty());
        EXPECT_TRUE(kind.open(path).ok);
      } else {
        EXPECT_EQ(after, before);
      }
      EXPECT_EQ(Names(folder), names);
    }
  }
}

}  // namespace
