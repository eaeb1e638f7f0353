#include "platform/files.h"

#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

TEST(FilesTest, CausesFromErrno) {
  struct Case { int err; plat::FileCause cause; };
  const Case cases[] = {
      {0, plat::CauseNone},          {ENOENT, plat::CauseFileNotFound},
      {ENOTDIR, plat::CauseBadPath}, {EACCES, plat::CauseAccessDenied},
      {EPERM, plat::CauseAccessDenied}, {EROFS, plat::CauseAccessDenied},
      {EMFILE, plat::CauseTooManyOpenFiles}, {ENOSPC, plat::CauseDiskFull},
      {EIO, plat::CauseHardIO},      {EWOULDBLOCK, plat::CauseSharingViolation},
      {ESPIPE, plat::CauseBadSeek},  {EINVAL, plat::CauseGeneric},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::CauseFromErrno(c.err), c.cause) << c.err;
}

TEST(FilesTest, OpensWithTheCaseFallbackAndReportsWhyNot) {
  qvtest::TempDir dir;
  dir.Write("Proj/Site.QVP", "0123456789");
  plat::File f;
  ASSERT_TRUE(f.Open(dir.Path() + "\\PROJ\\site.qvp", plat::OpenMode::ReadWrite));
  EXPECT_EQ(f.Path(), dir / "Proj/Site.QVP");
  EXPECT_EQ(f.Length(), 10);
  char buf[4] = {};
  EXPECT_TRUE(f.Seek(6));
  EXPECT_EQ(f.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "6789");
  EXPECT_EQ(f.Read(buf, 4), 0u);  // end of file
  EXPECT_TRUE(f.Seek(-2, SEEK_END));
  EXPECT_EQ(f.Tell(), 8);
  EXPECT_TRUE(f.Write("AB\x80", 3));
  EXPECT_EQ(f.Length(), 11);
  EXPECT_FALSE(f.Seek(-100, SEEK_SET));
  EXPECT_EQ(f.Cause(), plat::CauseBadSeek);
  f.Close();
  EXPECT_EQ(qvtest::ReadAll(dir / "Proj/Site.QVP"), "01234567AB\x80");

  plat::File g;
  EXPECT_FALSE(g.Open(dir / "Proj/none.QVP", plat::OpenMode::Read));
  EXPECT_EQ(g.Cause(), plat::CauseFileNotFound);
  EXPECT_FALSE(g.Open(dir / "Gone/none.QVP", plat::OpenMode::Create));
  EXPECT_EQ(g.Cause(), plat::CauseBadPath);
  EXPECT_FALSE(g.Open(dir / "Gone/none.QVP", plat::OpenMode::Read));
  EXPECT_EQ(g.Cause(), plat::CauseBadPath);
  EXPECT_FALSE(g.Open(dir / "Proj", plat::OpenMode::Read));
  EXPECT_EQ(g.Cause(), plat::CauseAccessDenied);
  chmod((dir / "Proj/Site.QVP").c_str(), 0444);
  EXPECT_FALSE(g.Open(dir / "Proj/Site.QVP", plat::OpenMode::Write));
  EXPECT_EQ(g.Cause(), plat::CauseAccessDenied);
  EXPECT_TRUE(g.Open(dir / "Proj/Site.QVP", plat::OpenMode::Read));

  // Create makes the file with the name given, in the folder as it exists.
  plat::File h;
  ASSERT_TRUE(h.Open(dir / "PROJ/New.txt", plat::OpenMode::Create));
  EXPECT_EQ(h.Path(), dir / "Proj/New.txt");
  plat::File moved(std::move(h));
  EXPECT_FALSE(h.IsOpen());
  EXPECT_TRUE(moved.Write("x", 1));
}

TEST(FilesTest, SharingModesConflictBetweenOpens) {
  qvtest::TempDir dir;
  std::string p = dir.Write("grid.GTH", "keep");
  using plat::OpenMode;
  using plat::Share;
  {
    plat::File owner;
    ASSERT_TRUE(owner.Open(p, OpenMode::ReadWrite, Share::Exclusive));
    struct Case { OpenMode mode; Share share; };
    const Case refused[] = {{OpenMode::Read, Share::DenyNone},
                            {OpenMode::Read, Share::DenyWrite},
                            {OpenMode::ReadWrite, Share::Exclusive},
                            {OpenMode::Create, Share::DenyNone}};
    for (const auto& c : refused) {
      plat::File other;
      EXPECT_FALSE(other.Open(p, c.mode, c.share));
      EXPECT_EQ(other.Cause(), plat::CauseSharingViolation);
    }
  }
  EXPECT_EQ(qvtest::ReadAll(p), "keep");  // the refused create truncated nothing
  {
    plat::File reader1, reader2, writer;
    ASSERT_TRUE(reader1.Open(p, OpenMode::Read, Share::DenyWrite));
    EXPECT_TRUE(reader2.Open(p, OpenMode::Read, Share::DenyWrite));
    plat::File plain;
    EXPECT_TRUE(plain.Open(p, OpenMode::Read));
    EXPECT_FALSE(writer.Open(p, OpenMode::Write));
    EXPECT_EQ(writer.Cause(), plat::CauseSharingViolation);
    reader1.Close();
    reader2.Close();
    EXPECT_TRUE(writer.Open(p, OpenMode::Write, Share::Exclusive));
  }
}

class AtomicWriterTest : public ::testing::Test {
protected:
  static bool Save(const std::string& path, const std::string& text, plat::FileCause* cause) {
    plat::AtomicWriter w;
    bool ok = w.Begin(path) && std::fwrite(text.data(), 1, text.size(), w.Stream()) == text.size() &&
              w.Commit();
    if (cause) *cause = w.Cause();
    return ok;
  }
  // Names in the folder, to see that no temporary file was left.
  size_t Entries() const { return plat::ListFolder(dir_.Path()).size(); }
  qvtest::TempDir dir_;
};

TEST_F(AtomicWriterTest, ReplacesAndKeepsPermissions) {
  std::string p = dir_.Write("a.QVP", "old");
  chmod(p.c_str(), 0640);
  plat::FileCause cause;
  ASSERT_TRUE(Save(dir_ / "A.qvp", "new\r\n", &cause));
  EXPECT_EQ(qvtest::ReadAll(p), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(), 1u);
  ASSERT_TRUE(Save(dir_ / "b.QVP", "fresh", &cause));
  EXPECT_EQ(qvtest::ReadAll(dir_ / "b.QVP"), "fresh");
}

TEST_F(AtomicWriterTest, RefusalsLeaveTheOldFile) {
  std::string p = dir_.Write("ro.QVP", "old");
  chmod(p.c_str(), 0444);
  plat::FileCause cause = plat::CauseNone;
  EXPECT_FALSE(Save(p, "new", &cause));
  EXPECT_EQ(cause, plat::CauseAccessDenied);
  EXPECT_EQ(qvtest::ReadAll(p), "old");
  EXPECT_FALSE(Save(dir_ / "missing/x.QVP", "new", &cause));
  EXPECT_EQ(cause, plat::CauseBadPath);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicWriterTest, FailedWriteKeepsTheOldFile) {
  std::string p = dir_.Write("a.QVP", "old");
  plat::AtomicWriter w;
  ASSERT_TRUE(w.Begin(p));
  // The stream loses its descriptor: every write from here on fails.
  close(fileno(w.Stream()));
  std::string big(100000, 'x');
  std::fwrite(big.data(), 1, big.size(), w.Stream());
  EXPECT_FALSE(w.Commit());
  EXPECT_NE(w.Cause(), plat::CauseNone);
  EXPECT_EQ(qvtest::ReadAll(p), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicWriterTest, AbandonDiscardsTheTemporaryFile) {
  std::string p = dir_.Write("a.QVP", "old");
  {
    plat::AtomicWriter w;
    ASSERT_TRUE(w.Begin(p));
    std::fputs("half", w.Stream());
    EXPECT_EQ(Entries(), 2u);
  }
  EXPECT_EQ(qvtest::ReadAll(p), "old");
  EXPECT_EQ(Entries(), 1u);
}

// Runs the check as an ordinary user: the super-user may create files anywhere.
bool RunUnprivileged(const std::string& folder, const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(AtomicWriterTest, FolderRefusingNewFilesIsWrittenInPlace) {
  std::string folder = dir_ / "locked";
  ASSERT_TRUE(plat::CreateFolder(folder));
  std::string p = dir_.Write("locked/a.QVP", "old");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(dir_.Path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  }
  chmod(folder.c_str(), 0555);
  EXPECT_TRUE(RunUnprivileged(folder, [&] {
    plat::FileCause cause = plat::CauseNone;
    return Save(p, "new", &cause) &&
           !Save(folder + "/b.QVP", "other", &cause) && cause == plat::CauseAccessDenied;
  }));
  EXPECT_EQ(qvtest::ReadAll(p), "new");
  EXPECT_FALSE(plat::PathExists(folder + "/b.QVP"));
}

}  // namespace
