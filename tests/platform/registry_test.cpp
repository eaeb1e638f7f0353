/*
 * Checks a registry kept in text files, one store for the user and one for the machine, down to
 * the profile functions built on it. The fixture points both stores into a temporary folder
 * through environment variables, which forked children inherit. Keys must be created before
 * RegWriteString can write to them, and names are found in any letter case. Some tests change the
 * file directly or write from several processes, so values have to come from the file as it is now
 * and writers must not undo one another.
 */
#include "platform/registry.h"

#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

const char* kSuiteKey = "Software\\Kelmor\\QuorvaneR5\\CurrentVersion";

// Each test gets stores of its own, so no test sees another's values.
class RegistryTest : public ::testing::Test {
protected:
  // The last argument overwrites existing values, which matters because one test below unsets both
  // variables. Neither folder is created here.
  void SetUp() override {
    setenv("QV_USER_CONFIG_DIR", (dir_ / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir_ / "machine").c_str(), 1);
  }
  // The framework builds a new fixture object for each test, so this folder is new and exists
  // before SetUp uses it.
  qvtest::TempDir dir_;
};

TEST_F(RegistryTest, WriteNeedsTheKeyAndReadsBackCaseInsensitively) {
  using plat::RegRoot;
  EXPECT_FALSE(plat::RegKeyExists(RegRoot::CurrentUser, kSuiteKey));
  EXPECT_FALSE(plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey, "PathApp", "/opt/qv"));
  EXPECT_FALSE(plat::RegReadString(RegRoot::CurrentUser, kSuiteKey, "PathApp").has_value());
  // A refused write leaves no trace, not even an empty store file.
  EXPECT_FALSE(plat::PathExists(dir_ / "user/registry.txt"));

  ASSERT_TRUE(plat::RegCreateKey(RegRoot::CurrentUser, kSuiteKey));
  // Creating the long key also created its parents. The next line shows that a trailing backslash
  // is ignored.
  EXPECT_TRUE(plat::RegKeyExists(RegRoot::CurrentUser, "software\\KELMOR"));
  EXPECT_TRUE(plat::RegKeyExists(RegRoot::CurrentUser, "SOFTWARE\\kelmor\\quorvaner5\\currentversion\\"));
  EXPECT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey, "PathApp", "/opt/qv"));
  // An empty name is a valid value name, and an empty text is a valid value. Reading with "?" as
  // fallback tells that stored empty text from a missing value.
  EXPECT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey, "", ""));
  EXPECT_EQ(plat::RegReadString(RegRoot::CurrentUser, "SOFTWARE\\Kelmor\\QuorvaneR5\\CurrentVersion",
                                "pathapp").value_or("?"),
            "/opt/qv");
  EXPECT_EQ(plat::RegReadString(RegRoot::CurrentUser, kSuiteKey, "").value_or("?"), "");
  EXPECT_FALSE(plat::RegReadString(RegRoot::CurrentUser, kSuiteKey, "PathData").has_value());
  // Rewriting keeps one value under the first spelling of its name.
  EXPECT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey, "PATHAPP", "/other"));
  EXPECT_EQ(plat::RegValueNames(RegRoot::CurrentUser, kSuiteKey),
            (std::vector<std::string>{"PathApp", ""}));
  EXPECT_EQ(plat::RegReadString(RegRoot::CurrentUser, kSuiteKey, "PathApp").value_or("?"), "/other");
  // The machine store is another file.
  EXPECT_FALSE(plat::RegReadString(RegRoot::LocalMachine, kSuiteKey, "PathApp").has_value());
}

TEST_F(RegistryTest, AwkwardBytesRoundTrip) {
  using plat::RegRoot;
  // The key holds characters the file uses for its own layout, "[", "]" and "=", besides a percent
  // sign and a trailing blank.
  const std::string key = "Software\\Odd [key] = 50% ";
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::LocalMachine, key));
  // "%41 stays" would come back as "A stays" if percent signs were decoded on reading but not
  // escaped on writing. The length 8 keeps the NUL and the four letters after it.
  const std::string values[] = {
      "line one\nline two\r\nthree", "a=b=c", "%41 stays", std::string("nul\0byte", 8),
      "\xe4\xf6\xfc \x80\xff", "[not a key]", "#not a comment", " padded ", "", "v"};
  // Entry i here names entry i of values, so both arrays must keep the same length.
  const std::string names[] = {"multi", "with=equals", "[bracket", "#hash", "\xe9t\xe9",
                               "new\nline", "pc%", "x", "empty", "trailing "};
  // Everything is written before anything is read, so a later write that damaged an earlier value
  // would be noticed.
  for (size_t i = 0; i < std::size(values); ++i)
    ASSERT_TRUE(plat::RegWriteString(RegRoot::LocalMachine, key, names[i], values[i])) << i;
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(plat::RegReadString(RegRoot::LocalMachine, key, names[i]).value_or("?"), values[i])
        << i;
  EXPECT_EQ(plat::RegSubKeyNames(RegRoot::LocalMachine, "Software"),
            (std::vector<std::string>{"Odd [key] = 50% "}));
  // The store stays one line per value.
  std::string text = qvtest::ReadAll(dir_ / "machine/registry.txt");
  // Ten of these 13 lines are the values. Unescaped, the two line breaks in the first value and
  // the one in a name would make it 16.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 10);
}

TEST_F(RegistryTest, ReadsSeeAnotherWritersChanges) {
  using plat::RegRoot;
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::CurrentUser, kSuiteKey));
  // Stored first so that an answer kept in memory would show up as "NO" below.
  ASSERT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey, "StartupCheck", "NO"));
  // Another program rewrites the file by hand, with CR LF ends.
  dir_.Write("user/registry.txt",
             "[software\\kelmor\\quorvaner5\\currentversion]\r\nStartupCheck=YES\r\n");
  // The CR must be dropped with the line end, or the value would read "YES" plus a stray byte. The
  // key written in small letters must match as well.
  EXPECT_EQ(plat::RegReadString(RegRoot::CurrentUser, kSuiteKey, "StartupCheck").value_or("?"),
            "YES");
}

TEST_F(RegistryTest, DeletesValuesAndKeysWithTheirSubkeys) {
  using plat::RegRoot;
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::CurrentUser, "A\\B\\C"));
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::CurrentUser, "A\\D"));
  ASSERT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, "A\\B", "v", "1"));
  EXPECT_EQ(plat::RegSubKeyNames(RegRoot::CurrentUser, "a"), (std::vector<std::string>{"B", "D"}));
  EXPECT_TRUE(plat::RegDeleteValue(RegRoot::CurrentUser, "A\\B", "V"));
  // Deleting a value that is already gone reports failure, as does deleting a missing key at the
  // end.
  EXPECT_FALSE(plat::RegDeleteValue(RegRoot::CurrentUser, "A\\B", "V"));
  // C goes with its parent B, while the sibling D must survive.
  EXPECT_TRUE(plat::RegDeleteKey(RegRoot::CurrentUser, "a\\b"));
  EXPECT_FALSE(plat::RegKeyExists(RegRoot::CurrentUser, "A\\B\\C"));
  EXPECT_TRUE(plat::RegKeyExists(RegRoot::CurrentUser, "A\\D"));
  EXPECT_FALSE(plat::RegDeleteKey(RegRoot::CurrentUser, "A\\B"));
}

// A store the writer cannot read is not replaced by one that lacks its values.
TEST_F(RegistryTest, UnreadableStoreIsNotOverwritten) {
  using plat::RegRoot;
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::CurrentUser, kSuiteKey));
  ASSERT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey, "PathApp", "/opt/qv"));
  std::string folder = dir_ / "user", file = folder + "/registry.txt";
  // Read before the permissions are taken away, for comparison at the end.
  std::string before = qvtest::ReadAll(file);
  chmod(file.c_str(), 0);
  if (geteuid() == 0) {
    // The super-user reads anything: try as an ordinary user who may write the folder.
    ASSERT_EQ(chown(dir_.Path().c_str(), 65534, 65534), 0);
    // The child may write the folder, so it could put a new file in place of the store without
    // being able to read the old one. That is the loss this test guards against.
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    // The lock file must be open to the child too, otherwise the refusal could come from the lock
    // and prove nothing about the store.
    ASSERT_EQ(chown((folder + "/registry.lock").c_str(), 65534, 65534), 0);
  }
  // Done in a child because giving up super-user rights cannot be undone, and the test process
  // still needs them.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group is changed first, since after setuid the process may no longer change it. Exit
    // code 2 keeps a failed change of user apart from a wrong result, 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    // Success here means that creating the key failed. _exit ends the child without running the
    // test framework's cleanup or the fixture's destructor.
    _exit(plat::RegCreateKey(RegRoot::CurrentUser, "Software\\Other") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Readable again, so that the comparison can open the file.
  chmod(file.c_str(), 0644);
  EXPECT_EQ(qvtest::ReadAll(file), before);
}

// Writes and deletions under this root report success but store nothing, so reads and key checks
// still find nothing.
TEST_F(RegistryTest, ClassesRootIsAHarmlessSuccess) {
  using plat::RegRoot;
  EXPECT_TRUE(plat::RegCreateKey(RegRoot::ClassesRoot, "QvDesignR5.Document"));
  EXPECT_TRUE(plat::RegWriteString(RegRoot::ClassesRoot, "QvDesignR5.Document", "", "Quorvane"));
  EXPECT_FALSE(plat::RegReadString(RegRoot::ClassesRoot, "QvDesignR5.Document", "").has_value());
  EXPECT_FALSE(plat::RegKeyExists(RegRoot::ClassesRoot, "VtChartLib.VtChart.5"));
  EXPECT_TRUE(plat::RegDeleteKey(RegRoot::ClassesRoot, "QvDesignR5.Document"));
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  using plat::RegRoot;
  // Must come before the forks, as the children's writes fail without the key.
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::CurrentUser, kSuiteKey));
  constexpr int kWriters = 3, kValues = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      // The write stands before "&& ok" so that it still runs after an earlier failure.
      for (int i = 0; i < kValues; ++i)
        ok = plat::RegWriteString(RegRoot::CurrentUser, kSuiteKey,
                                  "W" + std::to_string(w) + "_" + std::to_string(i),
                                  std::to_string(w * 1000 + i)) && ok;
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Every child has to finish before the values are counted.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Three writers with 40 values each make 120. A writer that saved a stale copy of the store
  // would drop another's values and lower the count.
  EXPECT_EQ(plat::RegValueNames(RegRoot::CurrentUser, kSuiteKey).size(),
            static_cast<size_t>(kWriters * kValues));
  // Values differ between writers, for example 2039 for "W2_39", so a mix-up shows too.
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kValues; ++i)
      EXPECT_EQ(plat::RegReadString(RegRoot::CurrentUser, kSuiteKey,
                                    "W" + std::to_string(w) + "_" + std::to_string(i))
                    .value_or("?"),
                std::to_string(w * 1000 + i));
}

TEST_F(RegistryTest, StoreFoldersFollowTheEnvironment) {
  using plat::RegRoot;
  EXPECT_EQ(plat::RegStoreFolder(RegRoot::CurrentUser), dir_ / "user");
  EXPECT_EQ(plat::RegStoreFolder(RegRoot::LocalMachine), dir_ / "machine");
  // Copied into a string, because the pointer from getenv may not outlive the setenv below.
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Removing one variable at a time shows the order: the store's own variable, then
  // XDG_CONFIG_HOME, then HOME with ".config".
  unsetenv("QV_USER_CONFIG_DIR");
  setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(plat::RegStoreFolder(RegRoot::CurrentUser), "/xdg/quorvane");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/planner", 1);
  EXPECT_EQ(plat::RegStoreFolder(RegRoot::CurrentUser), "/home/planner/.config/quorvane");
  // SetUp does not set HOME, so it is restored here for later tests.
  setenv("HOME", home.c_str(), 1);
  unsetenv("QV_MACHINE_CONFIG_DIR");
  // An "etc" folder next to the program's folder comes first: a program in /opt/qv/bin would use
  // /opt/qv/etc if that exists. The expected value is worked out at run time, as it depends on
  // where the test is installed.
  std::string beside = plat::FolderPart(plat::ExecutableFolder()) + "/etc";
  EXPECT_EQ(plat::RegStoreFolder(RegRoot::LocalMachine),
            plat::IsFolder(beside) ? beside : std::string("/etc/quorvane"));
  EXPECT_EQ(plat::RegStoreFolder(RegRoot::ClassesRoot), "");
}

TEST_F(RegistryTest, ProfileCreatesItsKey) {
  // These two names become the middle of the key path for the profile calls that follow.
  plat::SetProfile("Kelmor Release 5", "Designer");
  EXPECT_EQ(plat::ProfileKeyPath("PATHS"), "Software\\Kelmor Release 5\\Designer\\PATHS");
  EXPECT_EQ(plat::GetProfileString("PATHS", "Last", "none"), "none");
  // Unlike RegWriteString, this creates the missing key itself.
  EXPECT_TRUE(plat::WriteProfileString("PATHS", "Last", "/data/a.QVP"));
  EXPECT_EQ(plat::GetProfileString("paths", "LAST"), "/data/a.QVP");
  EXPECT_TRUE(plat::RegKeyExists(plat::RegRoot::CurrentUser, "Software\\Kelmor Release 5\\Designer"));

  EXPECT_EQ(plat::GetProfileInt("GRID", "Step", 25), 25);
  EXPECT_TRUE(plat::WriteProfileInt("GRID", "Step", -7));
  EXPECT_EQ(plat::GetProfileInt("GRID", "Step", 25), -7);
  EXPECT_TRUE(plat::WriteProfileString("GRID", "Word", "4294967295"));
  // 4294967295 is 2^32 - 1, so it wraps to -1 as a signed 32-bit number instead of giving the
  // default.
  EXPECT_EQ(plat::GetProfileInt("GRID", "Word", 0), -1);
  EXPECT_TRUE(plat::WriteProfileString("GRID", "Text", "12abc"));
  // Text that is not a number to its end gives the default, not the leading 12.
  EXPECT_EQ(plat::GetProfileInt("GRID", "Text", 5), 5);

  std::vector<uint8_t> data{0, 1, 0x7f, 0x80, 0xff}, back;
  EXPECT_TRUE(plat::WriteProfileBinary("DockState", "Bars", data));
  // Bytes are stored as two capital hex digits each, so five bytes make ten characters.
  EXPECT_EQ(plat::GetProfileString("DockState", "Bars"), "00017F80FF");
  EXPECT_TRUE(plat::GetProfileBinary("DockState", "Bars", back));
  EXPECT_EQ(back, data);
  EXPECT_FALSE(plat::GetProfileBinary("DockState", "Missing", back));
  // The vector still held the earlier bytes; a failed read must empty it.
  EXPECT_TRUE(back.empty());
}

}  // namespace
