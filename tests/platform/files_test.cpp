#include "platform/files.h"

#include "platform/paths.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// Where the folder takes no new files, the content is built in the temporary folder and
// copied over the file: whatever stops the save (a probe that is abandoned, a file-size
// limit, no temporary folder), the old file stays whole; a finished save leaves exactly the
// new bytes, shorter or longer than the old ones, and no file beside it.
TEST_F(AtomicWriterTest, FolderRefusingNewFilesKeepsTheOldFileUntilTheNewOneIsComplete) {
  const std::string old = "old content\r\n";
  struct Case {
    const char* what;
    std::string text;      // what the save writes
    const char* tmpdir;    // TMPDIR for the save (null: left as it is)
    rlim_t sizeLimit;      // RLIMIT_FSIZE (0: none)
    bool abandon;          // Begin, write, then Abandon
    bool saved;
    plat::FileCause cause;  // CauseGeneric: any cause but none
  };
  const Case cases[] = {
      {"shorter", "new\r\n", nullptr, 0, false, true, plat::CauseNone},
      {"longer", std::string(200000, 'x'), nullptr, 0, false, true, plat::CauseNone},
      {"probe abandoned", "half", nullptr, 0, true, false, plat::CauseNone},
      {"file-size limit", std::string(200000, 'x'), nullptr, 4096, false, false, plat::CauseGeneric},
      {"no temporary folder", "new", "/nonexistent/qv-tmp", 0, false, false, plat::CauseAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir root;
    const std::string folder = root / "locked";
    ASSERT_TRUE(plat::CreateFolder(folder));
    const std::string p = root.Write("locked/a.QVP", old);
    chmod(folder.c_str(), 0555);
    const bool asExpected = qvtest::AsOrdinaryUser(root.Path(), [&] {
      if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1);
      if (c.sizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{c.sizeLimit, c.sizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0) return false;
      }
      plat::AtomicWriter w;
      bool begun = w.Begin(p);
      if (begun) std::fwrite(c.text.data(), 1, c.text.size(), w.Stream());
      if (c.abandon) w.Abandon();
      const bool saved = begun && !c.abandon && w.Commit();
      return saved == c.saved && (c.cause == plat::CauseGeneric ? w.Cause() != plat::CauseNone
                                                                : w.Cause() == c.cause);
    });
    EXPECT_TRUE(asExpected);
    EXPECT_EQ(qvtest::ReadAll(p), c.saved ? c.text : old);
    EXPECT_EQ(plat::ListFolder(folder).size(), 1u);
  }
}

// A pipe (or a device such as /dev/null) is written as it is: nothing takes its place.
TEST_F(AtomicWriterTest, APipeIsWrittenAsItIs) {
  const std::string pipe = dir_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Held open for reading, so that the writer's open does not wait.
  const int reader = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  plat::FileCause cause = plat::CauseGeneric;
  EXPECT_TRUE(Save(pipe, "through", &cause));
  EXPECT_EQ(cause, plat::CauseNone);
  struct stat st;
  ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "through");
  close(reader);
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace

// A file a library writes by name: staged under a hidden name with the target's extension,
// put in place with its side files (world files) at Commit only. In a folder that takes no
// new files it is copied over the target, and a side file with nothing there to go over
// refuses the whole file; a library that wrote nothing, an abandon, or a refused commit
// leave the old files as they were and nothing staged behind.
TEST(StagedFileTest, TheOldFilesStayUntilTheNewOnesAreInPlace) {
  struct Case {
    const char* what;
    bool locked;         // the folder takes no new files
    bool oldWorld;       // an old world file beside the target
    bool writesWorld;    // the library writes a world file
    bool writesNothing;  // the library removes the staged file and writes nothing
    bool abandon;
    bool committed;
  } const cases[] = {
      {"renamed with its world file", false, false, true, false, false, true},
      {"renamed over the old world file", false, true, true, false, false, true},
      {"abandoned", false, true, true, false, true, false},
      {"the library wrote nothing", false, false, false, true, false, false},
      {"copied over, no world file", true, false, false, false, false, true},
      {"copied over with the world file", true, true, true, false, false, true},
      {"a world file with no place", true, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir root;
    const std::string folder = root / "out";
    ASSERT_TRUE(plat::CreateFolder(folder));
    const std::string target = root.Write("out/Map.png", "old picture");
    if (c.oldWorld) root.Write("out/Map.wld", "old world");
    const std::string tmp = root / "tmp";
    ASSERT_TRUE(plat::CreateFolder(tmp));
    const auto before = plat::ListFolder(folder);
    if (c.locked) chmod(folder.c_str(), 0555);
    const bool asExpected = qvtest::AsOrdinaryUser(root.Path(), [&] {
      setenv("TMPDIR", tmp.c_str(), 1);
      plat::StagedFile staged;
      if (!staged.Begin(target, {".wld"})) return false;
      const std::string path = staged.Path();
      // Hidden, beside the target (or in the temporary folder), with its extension.
      if (plat::FileNamePart(path)[0] != '.' || path.substr(path.size() - 4) != ".png" ||
          plat::FolderPart(path) != (c.locked ? tmp : folder))
        return false;
      if (c.writesNothing) {
        unlink(path.c_str());
      } else {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("new picture", f);
        std::fclose(f);
      }
      if (c.writesWorld) {
        std::FILE* f = std::fopen((path.substr(0, path.size() - 4) + ".wld").c_str(), "wb");
        std::fputs("new world", f);
        std::fclose(f);
      }
      if (c.abandon) {
        staged.Abandon();
        return !c.committed;
      }
      return staged.Commit() == c.committed;
    });
    chmod(folder.c_str(), 0755);
    EXPECT_TRUE(asExpected);
    EXPECT_EQ(qvtest::ReadAll(target), c.committed ? "new picture" : "old picture");
    const std::string world = qvtest::ReadAll(folder + "/Map.wld");
    EXPECT_EQ(world, c.committed && c.writesWorld ? "new world" : c.oldWorld ? "old world" : "");
    const auto after = plat::ListFolder(folder);
    const size_t expected = before.size() + (c.committed && c.writesWorld && !c.oldWorld ? 1 : 0);
    EXPECT_EQ(after.size(), expected);
    EXPECT_TRUE(plat::ListFolder(tmp).empty());
  }
}
