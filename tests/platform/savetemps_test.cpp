#include "platform/files.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// A child process that sends its tag and then ends at once (reaped or left a zombie) or
// waits until it is ended.
struct Child {
  pid_t pid = -1;
  std::string tag;
  explicit Child(bool stay) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      const std::string t = plat::SaveOwnerTag();
      [[maybe_unused]] ssize_t n = write(fds[1], t.data(), t.size());
      close(fds[1]);
      if (stay) pause();
      _exit(0);
    }
    close(fds[1]);
    char buffer[128];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) tag.append(buffer, size_t(n));
    close(fds[0]);
    // One that ends at once has ended before the test goes on (it stays unreaped).
    siginfo_t info;
    if (!stay && pid > 0) waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
  }
  void Reap() {
    if (pid > 0) waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Child() {
    if (pid > 0) kill(pid, SIGKILL);
    Reap();
  }
};

// The tag with one of its parts replaced: 0 the process id, 1 the start, 2 the host, 3 the boot.
std::string WithPart(const std::string& tag, int part, const std::string& value) {
  const size_t a = tag.find('-'), b = tag.find('-', a + 1);
  std::string pid = tag.substr(0, a), start = tag.substr(a + 1, b - a - 1);
  std::string host = tag.substr(b + 1, 8), boot = tag.substr(b + 9, 8);
  (part == 0 ? pid : part == 1 ? start : part == 2 ? host : boot) = value;
  return pid + "-" + start + "-" + host + boot;
}

std::string Flipped(const std::string& hex) {
  std::string out = hex;
  out[0] = out[0] == '0' ? '1' : '0';
  return out;
}

}  // namespace

// This process's tag says who it is; a process that ended (reaped or not), a reused process
// id and a tag of an earlier boot read as ended; a running process, another host's tag and
// a name that is no tag do not.
TEST(SaveTemporaries, TheTagTellsARunningProcessFromOneThatEnded) {
  const std::string own = plat::SaveOwnerTag();
  ASSERT_EQ(own.substr(0, own.find('-')), std::to_string(getpid()));
  ASSERT_EQ(own.size() - own.rfind('-') - 1, 16u) << own;
  Child running(true), ended(false), zombie(false);
  ended.Reap();
  ASSERT_FALSE(running.tag.empty());
  const std::string b = own.substr(own.rfind('-') + 1);
  const struct {
    const char* what;
    std::string tag;
    bool ended;
  } cases[] = {
      {"this process", own, false},
      {"a running child", running.tag, false},
      {"an ended child", ended.tag, true},
      {"a child not yet reaped", zombie.tag, true},
      {"this process id with another start", WithPart(own, 1, "1"), true},
      {"an earlier boot of this host", WithPart(own, 3, Flipped(b.substr(8))), true},
      {"another host's ended process", WithPart(ended.tag, 2, Flipped(b.substr(0, 8))), false},
      {"no tag", "Ab12Cd", false},
      {"a process id that is no number", "x1-2-" + b, false},
      {"a start beyond any number", WithPart(own, 1, std::string(25, '9')), false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::SaveOwnerEnded(c.tag), c.ended) << c.what << ": " << c.tag;
}

// A save, and an open through RemoveStaleSaves, remove what saves of that file left when
// their process ended first (beside it in both hidden forms, with side files, and in the
// temporary folder) and nothing else: no running process's temporary, no other file's, no
// other user's, no link or folder of that name, no name of the older form without a tag.
TEST(SaveTemporaries, ALaterSaveRemovesOnlyWhatEndedSavesOfTheSameFileLeft) {
  qvtest::TempDir root;
  const std::string folder = root / "site", tmp = root / "tmp";
  ASSERT_TRUE(plat::CreateFolder(folder));
  ASSERT_TRUE(plat::CreateFolder(tmp));
  qvtest::ScopedEnv tmpdir("TMPDIR", tmp);
  Child running(true), ended(false);
  ended.Reap();
  const std::string live = running.tag, dead = ended.tag, own = plat::SaveOwnerTag();
  const std::string host = own.substr(own.rfind('-') + 1, 8);
  const bool root_ = geteuid() == 0;
  enum Kind { File, Folder, Link, Foreign };
  const struct {
    const char* what;
    std::string where, name;
    Kind kind;
    bool removed;
  } cases[] = {
      {"an ended save of the file", folder, ".Layout1.QVL." + dead + ".Ab12Cd", File, true},
      {"an ended staged save of the file", folder, ".Layout1." + dead + ".x9Y8z7.QVL", File, true},
      {"an earlier boot's save", folder, ".Layout1.QVL." + WithPart(own, 3, Flipped(own.substr(own.size() - 8))) + ".Qq1Rr2", File, true},
      {"an ended staged save in the temporary folder", tmp, ".qvsave.Layout1." + dead + ".a1B2c3.QVL", File, true},
      {"a running process's save", folder, ".Layout1.QVL." + live + ".Ab12Cd", File, false},
      {"this process's own save", folder, ".Layout1.QVL." + own + ".Zz9Yy8", File, false},
      {"a running staged save in the temporary folder", tmp, ".qvsave.Layout1." + live + ".a1B2c3.QVL", File, false},
      {"another host's save", folder, ".Layout1.QVL." + WithPart(dead, 2, Flipped(host)) + ".Ab12Cd", File, false},
      {"another file's ended save", folder, ".Layout2.QVL." + dead + ".Ab12Cd", File, false},
      {"a longer name's ended save", folder, ".Layout1.QVL.bak." + dead + ".Ab12Cd", File, false},
      {"the older form without a tag", folder, ".Layout1.QVL.Ab12Cd", File, false},
      {"another extension's ended staged save", folder, ".Layout1." + dead + ".x9Y8z7.png", File, false},
      {"a folder of that name", folder, ".Layout1.QVL." + dead + ".Dir001", Folder, false},
      {"a link of that name", folder, ".Layout1.QVL." + dead + ".Lnk001", Link, false},
      {"a visible file", folder, "Layout1.QVL." + dead + ".Ab12Cd", File, false},
      {"another user's ended save", folder, ".Layout1.QVL." + dead + ".Usr001", Foreign, false},
      {"an ended save's scratch picture", folder, ".Layout1.QVL." + dead + ".Sc1234.24.bmp", File, true},
      {"its world file", folder, ".Layout1.QVL." + dead + ".Sc1234.24.wld", File, true},
      {"GDAL's side file of it", folder, ".Layout1.QVL." + dead + ".Sc1234.24.bmp.aux.xml", File, true},
      {"an ended save's scratch in the temporary folder", tmp, ".qvsave.Layout1.QVL." + dead + ".Sc1234.24.bmp", File, true},
      {"a running save's scratch picture", folder, ".Layout1.QVL." + live + ".Sc1234.24.bmp", File, false},
      {"a random part that runs on", folder, ".Layout1.QVL." + dead + ".Sc12345", File, false},
      {"a random part too short", folder, ".Layout1.QVL." + dead + ".Sc123.bmp", File, false},
      {"the earlier visible grid temporary", folder, "Layout1.QVL.~" + dead.substr(0, dead.find('-')) + "-1.tmp", File, false},
  };
  const std::string target = root.Write("site/Layout1.QVL", "old");
  const std::string other = root.Write("site/elsewhere", "kept");
  for (const auto& c : cases) {
    const std::string path = plat::JoinPath(c.where, c.name);
    if (c.kind == Folder) {
      ASSERT_TRUE(plat::CreateFolder(path));
    } else if (c.kind == Link) {
      ASSERT_EQ(symlink(other.c_str(), path.c_str()), 0);
    } else {
      FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr) << path;
      std::fputs("half a layout", f);
      std::fclose(f);
      // Only the super-user can make another user's file.
      if (c.kind == Foreign && root_) {
        ASSERT_EQ(lchown(path.c_str(), qvtest::kNobody, qvtest::kNobody), 0);
      }
    }
  }
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "a save" : "an open");
    if (save) {
      plat::AtomicWriter w;
      ASSERT_TRUE(w.Begin(target));
      // Its own temporary says that this process made it.
      EXPECT_EQ(plat::ListFolder(folder, ".Layout1.QVL." + own + ".??????").size(), 2u);
      std::fputs("new", w.Stream());
      ASSERT_TRUE(w.Commit());
    } else {
      plat::RemoveStaleSaves(target);
    }
    for (const auto& c : cases) {
      if (c.kind == Foreign && !root_) continue;
      const std::string path = plat::JoinPath(c.where, c.name);
      struct stat st;
      EXPECT_EQ(lstat(path.c_str(), &st) != 0, c.removed) << c.what << ": " << c.name;
    }
  }
  EXPECT_EQ(qvtest::ReadAll(target), "new");
  EXPECT_EQ(qvtest::ReadAll(other), "kept");

  // A staged picture's ended save goes with its side file; a running one's stays.
  root.Write("site/Map.png", "old picture");
  const std::string deadPicture = folder + "/.Map." + dead + ".Pp1Qq2.png";
  const std::string deadWorld = folder + "/.Map." + dead + ".Pp1Qq2.wld";
  const std::string livePicture = folder + "/.Map." + live + ".Pp1Qq2.png";
  for (const std::string& p : {deadPicture, deadWorld, livePicture}) root.Write(p.substr(root.Path().size() + 1), "x");
  {
    plat::StagedFile staged;
    ASSERT_TRUE(staged.Begin(folder + "/Map.png", {".wld"}));
    EXPECT_EQ(plat::FileNamePart(staged.Path()).rfind(".Map." + own + ".", 0), 0u) << staged.Path();
    staged.Abandon();
  }
  EXPECT_FALSE(plat::PathExists(deadPicture));
  EXPECT_FALSE(plat::PathExists(deadWorld));
  EXPECT_TRUE(plat::PathExists(livePicture));
}

// A writer that never stages in the temporary folder (the settings store, a copy) clears
// only beside its target; the temporary folder's stale saves are the stagers' own.
TEST(SaveTemporaries, BesideTheTargetOnlyLeavesTheTemporaryFolderAlone) {
  qvtest::TempDir root;
  const std::string folder = root / "site", tmp = root / "tmp";
  ASSERT_TRUE(plat::CreateFolder(folder));
  ASSERT_TRUE(plat::CreateFolder(tmp));
  qvtest::ScopedEnv tmpdir("TMPDIR", tmp);
  Child ended(false);
  ended.Reap();
  const std::string beside = root.Write("site/.Store.txt." + ended.tag + ".Ab12Cd", "half");
  const std::string staged = root.Write("tmp/.qvsave.Store.txt." + ended.tag + ".Ab12Cd", "half");
  const std::string target = root.Write("site/Store.txt", "old");
  plat::RemoveStaleSavesBeside(target);
  EXPECT_FALSE(plat::PathExists(beside));
  EXPECT_TRUE(plat::PathExists(staged));
  plat::RemoveStaleSaves(target);
  EXPECT_FALSE(plat::PathExists(staged));
}

// A writer's own temporary name is new, hidden beside the target and says which process
// made it; a file of this process's own staging is known as such and written as it stands
// by the shared writers, and nothing else is.
TEST(SaveTemporaries, ANameOfItsOwnIsNewHiddenAndKnownAsThisProcesss) {
  qvtest::TempDir root;
  const std::string target = root / "R1.GTH", own = plat::SaveOwnerTag();
  const std::string a = plat::SaveTemporaryName(target), b = plat::SaveTemporaryName(target, ".24.bmp");
  const std::string head = "." + plat::FileNamePart(target) + "." + own + ".";
  for (const std::string& n : {a, b}) {
    EXPECT_EQ(plat::FolderPart(n), root.Path()) << n;
    EXPECT_EQ(plat::FileNamePart(n).rfind(head, 0), 0u) << n;
    EXPECT_FALSE(plat::PathExists(n)) << n;
  }
  EXPECT_EQ(plat::FileNamePart(a).size(), head.size() + 6);
  EXPECT_EQ(b.substr(b.size() - 7), ".24.bmp");
  EXPECT_EQ(plat::FileNamePart(plat::SaveTemporaryName("R1.GTH")).rfind(head, 0), 0u);
  // Never one given before, nor one that exists.
  std::set<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    const std::string n = plat::SaveTemporaryName(target);
    EXPECT_TRUE(names.insert(n).second) << n;
    if (i % 100 == 0) root.Write(plat::FileNamePart(n), "taken");
  }

  Child running(true);
  const struct {
    const char* what;
    std::string path;
    bool own;
  } cases[] = {
      {"a name of its own", a, true},
      {"with a suffix of its own", b, true},
      {"a staged file's form", root / (".R1." + own + ".Ab12Cd.GTH"), true},
      {"another process's", root / (".R1.GTH." + running.tag + ".Ab12Cd"), false},
      {"the target", target, false},
      {"visible", root / ("R1.GTH." + own + ".Ab12Cd"), false},
      {"the tag alone", root / ("." + own + ".Ab12Cd"), false},
      {"a random part that runs on", root / (".R1.GTH." + own + ".Ab12Cde"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::IsOwnSaveTemporary(c.path), c.own) << c.what << ": " << c.path;

  // Given a name of its own, both writers write it in place: nothing else is staged.
  {
    plat::AtomicWriter w;
    ASSERT_TRUE(w.Begin(a));
    std::fputs("staged", w.Stream());
    ASSERT_TRUE(w.Commit());
    plat::StagedFile f;
    ASSERT_TRUE(f.Begin(b));
    EXPECT_EQ(f.Path(), b);
    root.Write(plat::FileNamePart(b), "picture");
    ASSERT_TRUE(f.Commit());
  }
  EXPECT_EQ(qvtest::ReadAll(a), "staged");
  EXPECT_EQ(qvtest::ReadAll(b), "picture");
  EXPECT_EQ(plat::ListFolder(root.Path()).size(), 12u);  // a, b and the ten taken
}
