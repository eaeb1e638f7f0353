/*
 * Registers objects under an identifier, finds them again through a Unix socket named after it,
 * calls their members and revokes them, with a child process at the other end where two programs
 * are needed. Each test gets its own folder from the fixture, and the member number sent to an
 * EchoObject picks the behaviour under test. A child reports Ready once its part is set up, so the
 * test may then look the name up; Stop or Wait hands back its exit code. An object that lives in
 * the test process is served only while that process waits in Invoke or calls ServeAutomation.
 */
#include "platform/automation.h"

#include "platform/paths.h"
#include "tests/support/automationchild.h"
#include "tests/support/scopedenv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using plat::AutoStatus;
using plat::Variant;

// Serves both as the identifier and, in this spelling, as the socket's file name, which SocketPath
// relies on.
const char kId[] = "{0A1B2C3D-0000-4000-8000-00000000AB01}";
// Used as user and as group wherever a test needs a foreign owner; the refusal text is checked for
// the same number.
constexpr uid_t kNobody = 65534;

// Echoes, counts, stalls, dies, fails: one member for each behaviour a caller meets.
class EchoObject : public plat::AutomationObject {
 public:
  // The marker comes back from members 8 and 9, which lets a test tell which of several objects
  // answered.
  explicit EchoObject(int32_t marker = 0) : marker_(marker) {}
  AutoStatus Invoke(int32_t dispId, const std::vector<Variant>& args, Variant& result) override {
    // Counted before the member is looked at, so unknown members count too. A count of 0 therefore
    // means that no call reached the object at all.
    ++calls;
    switch (dispId) {
      case 1:
        result = args.empty() ? Variant() : args[0];
        return AutoStatus::Ok;
      case 2:
        result = Variant::FromInt(static_cast<int32_t>(args.size()));
        return AutoStatus::Ok;
      case 3:
        // Longer than the 1100 ms the test asks for, which leaves 100 ms for differences in
        // timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        result = Variant::FromBool(true);
        return AutoStatus::Ok;
      case 4:
        // _exit ends the process inside the call, without destructors or a revoke, so the caller
        // gets no answer and the socket file stays. The 7 is what Wait() reports.
        _exit(7);
      case 5:
        return AutoStatus::Fault;
      case 6:
        // One character over the limit. The member itself reports Ok, yet the caller must see
        // Fault, because the answer cannot be sent.
        result = Variant::FromString(std::string(plat::kMaxAutomationText + 1, 'x'));
        return AutoStatus::Ok;
      case 8:
        result = Variant::FromInt(marker_);
        return AutoStatus::Ok;
      case 9:  // the document closes inside the call
        // The result is set after the revoke, which shows that a call under way is still answered.
        // The test must have put the number into registration first.
        plat::RevokeActiveObject(registration);
        result = Variant::FromInt(marker_);
        return AutoStatus::Ok;
      default:
        return AutoStatus::UnknownMember;
    }
  }
  int calls = 0;
  uint32_t registration = 0;

 private:
  int32_t marker_;
};

class AutomationTest : public ::testing::Test {
 protected:
  std::string SocketPath() const { return folder_.Folder() + "/" + kId; }
  // Giving files to another user and acting as one both need root, so the tests ask this before
  // such cases.
  static bool IsRoot() { return geteuid() == 0; }

  // A child that registers an echo object under kId and serves until stopped.
  bool StartServer(qvtest::Child& child) {
    // Returns once the child is ready, that is after its registration, so a lookup straight
    // afterwards cannot come too early. The object sits on the child's stack and is therefore
    // revoked before the function returns. Exit code 2 means the registration failed.
    return child.Start([](const qvtest::Child::Context& ctx) {
      EchoObject object;
      uint32_t reg = 0;
      if (plat::RegisterActiveObject(kId, &object, &reg) != AutoStatus::Ok) return 2;
      ctx.Ready();
      qvtest::ServeUntilStopped(ctx);
      plat::RevokeActiveObject(reg);
      return 0;
    }) && child.WaitReady();
  }

  // A child that registers kId and ends without revoking: a socket nobody listens on.
  static bool LeaveStaleName() {
    // The object is static because the registration still stands when the function returns; a
    // local one would be gone while its name was still registered. Waiting for the exit makes sure
    // the name is stale before the test goes on.
    qvtest::Child quitter;
    return quitter.Start([](const qvtest::Child::Context&) {
      static EchoObject object;
      uint32_t reg = 0;
      return plat::RegisterActiveObject(kId, &object, &reg) == AutoStatus::Ok ? 0 : 2;
    }) && quitter.Wait() == 0;
  }

  qvtest::ScopedAutomationFolder folder_;
};

TEST_F(AutomationTest, EveryValueKindTravelsBetweenProcessesUnchanged) {
  qvtest::Child server;
  ASSERT_TRUE(StartServer(server));
  std::unique_ptr<plat::ActiveObject> obj;
  ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);

  // The length of 8 is given because the text holds a zero byte; without it the string would end
  // after three bytes. The last value is exactly as long as the limit allows.
  const Variant values[] = {Variant(),
                            Variant::FromInt(0),
                            Variant::FromInt(INT32_MIN),
                            Variant::FromInt(-1),
                            Variant::FromInt(INT32_MAX),
                            Variant::FromBool(true),
                            Variant::FromBool(false),
                            Variant::FromString(""),
                            Variant::NullString(),
                            Variant::FromString(std::string("\xE9t\xE9\0tail", 8)),
                            Variant::FromString(std::string(plat::kMaxAutomationText, 'a'))};
  for (const auto& v : values) {
    // 99 is not among the values, so a result that was never filled in cannot pass as equal.
    Variant back = Variant::FromInt(99);
    EXPECT_EQ(obj->Invoke(1, {v}, &back), AutoStatus::Ok);
    EXPECT_EQ(back, v) << "kind " << int(v.Kind());
  }
  // An empty string and a null string stay apart.
  Variant back;
  obj->Invoke(1, {Variant::NullString()}, &back);
  EXPECT_TRUE(back.IsString());
  EXPECT_FALSE(back.HasText());

  // The limit is eight arguments: member 2 counts 8 of them, and a ninth is refused with
  // BadArguments. A text one character too long gets the same answer.
  std::vector<Variant> eight(plat::kMaxAutomationArgs, Variant::FromBool(true));
  ASSERT_EQ(obj->Invoke(2, eight, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 8);
  eight.push_back(Variant());
  EXPECT_EQ(obj->Invoke(2, eight, &back), AutoStatus::BadArguments);
  EXPECT_EQ(
      obj->Invoke(1, {Variant::FromString(std::string(plat::kMaxAutomationText + 1, 'b'))}, &back),
      AutoStatus::BadArguments);
  EXPECT_EQ(obj->Invoke(99, {}, &back), AutoStatus::UnknownMember);
  EXPECT_EQ(obj->Invoke(5, {}, &back), AutoStatus::Fault);
  EXPECT_EQ(obj->Invoke(6, {}, &back), AutoStatus::Fault);  // an answer too long to travel
  // back held 8 from the last good call; after the failures it must be empty, so that no old
  // result is taken for a new one.
  EXPECT_TRUE(back.IsEmpty());
  // Refusals and failures leave the connection usable.
  ASSERT_EQ(obj->Invoke(1, {Variant::FromInt(5)}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 5);
  obj.reset();
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(AutomationTest, BusyPeerHoldsTheCallAndADeadOneFailsIt) {
  qvtest::Child server;
  ASSERT_TRUE(StartServer(server));
  std::unique_ptr<plat::ActiveObject> obj;
  ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);
  const auto t0 = std::chrono::steady_clock::now();
  Variant back;
  EXPECT_EQ(obj->Invoke(3, {}, &back), AutoStatus::Ok);
  // The call is held for the whole 1200 ms sleep and then gets its answer; a slow peer is not
  // treated as a dead one.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1100));
  EXPECT_TRUE(back.Bool());

  // The server ends inside the member: the call fails, and the name it left is stale.
  EXPECT_EQ(obj->Invoke(4, {}, &back), AutoStatus::PeerGone);
  EXPECT_FALSE(obj->IsConnected());
  // Once the peer is gone the connection stays dead: a further call fails the same way and does
  // not look the name up again.
  EXPECT_EQ(obj->Invoke(1, {}, &back), AutoStatus::PeerGone);
  EXPECT_EQ(server.Wait(), 7);
  struct stat sb;
  // The file must still be there at this point, or the check after the lookup would prove nothing.
  // The lookup finds nobody listening, reports Absent and removes the file.
  ASSERT_EQ(lstat(SocketPath().c_str(), &sb), 0);
  EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Absent);
  EXPECT_NE(lstat(SocketPath().c_str(), &sb), 0) << "stale socket left behind";
}

TEST_F(AutomationTest, AbsentPeerIsReportedAtOnce) {
  std::unique_ptr<plat::ActiveObject> obj;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Absent);
  EXPECT_EQ(obj, nullptr);

  // A program that ended without revoking leaves a socket nobody listens on.
  ASSERT_TRUE(LeaveStaleName());
  EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Absent);
  // The limit covers both lookups and the child's whole run, so a lookup that waits for a peer to
  // turn up would break it.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_FALSE(plat::GetActiveObject(kId, &obj) == AutoStatus::Ok);
}

// Another program's live name is never taken: its object stays the one found, until it
// revokes or its program ends.
TEST_F(AutomationTest, ALiveNameOfAnotherProgramIsNotTakenOver) {
  qvtest::Child server;
  ASSERT_TRUE(StartServer(server));  // its object answers member 8 with 0
  EchoObject mine(42);
  // Starts at 7 so that the check below shows the refused registration setting it to 0.
  uint32_t reg = 7;
  EXPECT_EQ(plat::RegisterActiveObject(kId, &mine, &reg), AutoStatus::InUse);
  EXPECT_EQ(reg, 0u);
  std::unique_ptr<plat::ActiveObject> obj;
  ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);
  Variant back = Variant::FromInt(-1);
  ASSERT_EQ(obj->Invoke(8, {}, &back), AutoStatus::Ok);
  // 0 is the marker of the child's object; 42 would mean that the refused registration had
  // replaced it.
  EXPECT_EQ(back.Int(), 0) << "the name went to the later registration";
  obj.reset();

  // Revoked: the name is free.
  EXPECT_EQ(server.Stop(), 0);
  ASSERT_EQ(plat::RegisterActiveObject(kId, &mine, &reg), AutoStatus::Ok);
  plat::RevokeActiveObject(reg);

  // A program that ended without revoking leaves a name anyone may take.
  ASSERT_TRUE(LeaveStaleName());
  ASSERT_EQ(plat::RegisterActiveObject(kId, &mine, &reg), AutoStatus::Ok);
  // The object is in this process now, so Invoke serves it while it waits for the answer.
  ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);
  ASSERT_EQ(obj->Invoke(8, {}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 42);
  plat::RevokeActiveObject(reg);
}

// Programs that register one name at once, some over a stale socket: exactly one gets
// it and the others are told it is in use.
TEST_F(AutomationTest, OfProgramsRegisteringAtOnceExactlyOneHoldsTheName) {
  ASSERT_TRUE(LeaveStaleName());
  int go[2];
  // The pipe is the starting signal: read blocks as long as a write end is open anywhere and
  // returns 0 when the last one closes. Nothing is ever written to it.
  ASSERT_EQ(pipe(go), 0);
  constexpr int kRacers = 6;
  qvtest::Child racers[kRacers];
  for (auto& racer : racers) {
    ASSERT_TRUE(racer.Start([&go](const qvtest::Child::Context& ctx) {
      // The child has its own copy of the write end. Left open, it would keep the child's read
      // waiting for ever.
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) != 0) return 9;  // everyone starts when the pipe closes
      EchoObject object;
      uint32_t r = 0;
      const AutoStatus st = plat::RegisterActiveObject(kId, &object, &r);
      // Ready is reported after the attempt, won or lost. The winner then keeps serving, so the
      // name is not freed while others are still trying.
      ctx.Ready();
      if (st == AutoStatus::Ok) qvtest::ServeUntilStopped(ctx);
      // 0 is the holder, 1 a proper refusal. Anything else is counted in neither sum, so the
      // totals of 1 and 5 would not come out.
      return st == AutoStatus::Ok ? 0 : st == AutoStatus::InUse ? 1 : 2;
    }));
  }
  close(go[0]);
  close(go[1]);
  // All attempts must be over before the first Stop below; a holder stopped early would free the
  // name for a slower racer.
  for (auto& racer : racers) ASSERT_TRUE(racer.WaitReady());
  int holders = 0, refused = 0;
  for (auto& racer : racers) {
    const int rc = racer.Stop();
    holders += rc == 0;
    refused += rc == 1;
  }
  EXPECT_EQ(holders, 1);
  EXPECT_EQ(refused, kRacers - 1);
}

// Every spelling of one settings folder is one scope; another folder is another.
TEST_F(AutomationTest, EachSettingsFolderIsAScopeOfItsOwn) {
  const std::string settings = folder_.Root() / "settings";
  ASSERT_EQ(mkdir(settings.c_str(), 0700), 0);
  const std::string link = folder_.Root() / "link";
  ASSERT_EQ(symlink(settings.c_str(), link.c_str()), 0);
  std::string scope;
  {
    // The variable is set for this block alone; the cases below each set their own spelling.
    qvtest::ScopedEnv env("QV_USER_CONFIG_DIR", settings);
    scope = plat::AutomationScope();
  }
  ASSERT_EQ(scope.size(), 16u);
  const std::string cwd = plat::CurrentFolder();
  // The spelling "settings" has no folder in front and is resolved from here. The old folder is
  // put back after the loop.
  ASSERT_TRUE(plat::SetCurrentFolder(folder_.Root().Path()));
  const struct {
    std::string spelling;
    bool same;
  } cases[] = {{settings + "/", true},
               {settings + "/./", true},
               {folder_.Root() / "settings/sub/..", true},
               {link, true},
               {"settings", true},  // relative to the current folder
               {settings + "-other", false},
               {settings + "/sub", false}};
  // sub is never created, so the spelling with "sub/.." shows that a path is reduced to its plain
  // form even where a part of it does not exist.
  for (const auto& c : cases) {
    qvtest::ScopedEnv env("QV_USER_CONFIG_DIR", c.spelling);
    EXPECT_EQ(plat::AutomationScope() == scope, c.same) << c.spelling;
  }
  plat::SetCurrentFolder(cwd);
  // Without a folder of its own the scope follows the home folder's settings.
  {
    qvtest::ScopedEnv env("QV_USER_CONFIG_DIR", std::nullopt);
    // XDG_CONFIG_HOME is cleared as well, since it would take the place of .config under HOME and
    // the two scopes could differ.
    qvtest::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    qvtest::ScopedEnv home("HOME", folder_.Root().Path());
    const std::string fromHome = plat::AutomationScope();
    qvtest::ScopedEnv named("QV_USER_CONFIG_DIR", folder_.Root() / ".config/quorvane");
    EXPECT_EQ(plat::AutomationScope(), fromHome);
  }
}

// Two programs of one user with one runtime folder but two settings folders: each finds
// only what its own scope registered, and each may register the same identifier.
TEST_F(AutomationTest, ProgramsOfTwoSettingsScopesNeverMeet) {
  const std::string a = folder_.Root() / "a", b = folder_.Root() / "b";
  qvtest::Child server;
  {
    // The child takes over the variable when it starts and keeps scope a. The block then ends, and
    // this process goes on in scope b.
    qvtest::ScopedEnv env("QV_USER_CONFIG_DIR", a);
    ASSERT_TRUE(StartServer(server));  // answers member 8 with 0
  }
  qvtest::ScopedEnv env("QV_USER_CONFIG_DIR", b);
  std::unique_ptr<plat::ActiveObject> obj;
  EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Absent);
  EchoObject mine(42);
  uint32_t reg = 0;
  ASSERT_EQ(plat::RegisterActiveObject(kId, &mine, &reg), AutoStatus::Ok);
  Variant back;
  ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);
  ASSERT_EQ(obj->Invoke(8, {}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 42);
  {
    // Back in scope a the same identifier leads to the child's object with marker 0. The scope is
    // thus worked out at each lookup and not fixed at the first one.
    qvtest::ScopedEnv other("QV_USER_CONFIG_DIR", a);
    ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);
    ASSERT_EQ(obj->Invoke(8, {}, &back), AutoStatus::Ok);
    EXPECT_EQ(back.Int(), 0);
  }
  obj.reset();
  // The variable names b again here, the scope in which this registration was made.
  plat::RevokeActiveObject(reg);
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(AutomationTest, IdentifiersAreGuidTextInAnyCase) {
  EchoObject object(42);
  uint32_t reg = 0;
  ASSERT_EQ(plat::RegisterActiveObject("{0a1b2c3d-0000-4000-8000-00000000ab01}", &object, &reg),
            AutoStatus::Ok);
  std::unique_ptr<plat::ActiveObject> obj;
  ASSERT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Ok);
  Variant back;
  // Served from inside the wait: the caller serves its own objects.
  ASSERT_EQ(obj->Invoke(8, {}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 42);
  plat::RevokeActiveObject(reg);

  // The identifier becomes part of a file name, so a dot, slash or blank is refused, as are
  // missing braces, an empty pair and a text that is too long. Both entry points must give the
  // same answer.
  for (const char* bad : {"", "{}", "0A1B2C3D", "{../../etc/x}", "{0A1B 2C3D}", "{0A1B/2C3D}",
                          "{0000000000000000000000000000000000000000000000000000000000000000}"}) {
    EXPECT_EQ(plat::GetActiveObject(bad, &obj), AutoStatus::BadIdentifier) << bad;
    EXPECT_EQ(plat::RegisterActiveObject(bad, &object, &reg), AutoStatus::BadIdentifier) << bad;
  }
}

TEST_F(AutomationTest, RevokeClosesConnectionsAndLeavesALaterRegistration) {
  EchoObject first(1), second(2);
  uint32_t reg1 = 0, reg2 = 0;
  ASSERT_EQ(plat::RegisterActiveObject(kId, &first, &reg1), AutoStatus::Ok);
  std::unique_ptr<plat::ActiveObject> toFirst, toSecond;
  ASSERT_EQ(plat::GetActiveObject(kId, &toFirst), AutoStatus::Ok);
  Variant back;
  ASSERT_EQ(toFirst->Invoke(8, {}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 1);

  // Within one program a second registration takes the name over, unlike that of another program,
  // which gets InUse. The first object stays registered under its own number.
  ASSERT_EQ(plat::RegisterActiveObject(kId, &second, &reg2), AutoStatus::Ok);
  EXPECT_NE(reg1, reg2);
  // Revoking the first must close its connection but leave the socket alone, which belongs to the
  // second by now.
  plat::RevokeActiveObject(reg1);
  EXPECT_EQ(toFirst->Invoke(8, {}, &back), AutoStatus::PeerGone);
  ASSERT_EQ(plat::GetActiveObject(kId, &toSecond), AutoStatus::Ok);
  ASSERT_EQ(toSecond->Invoke(8, {}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 2);

  // Revoked from inside its own member: that call is still answered.
  second.registration = reg2;
  ASSERT_EQ(toSecond->Invoke(9, {}, &back), AutoStatus::Ok);
  EXPECT_EQ(back.Int(), 2);
  EXPECT_EQ(toSecond->Invoke(8, {}, &back), AutoStatus::PeerGone);
  plat::RevokeActiveObject(reg2);  // again is harmless
  // 0 is the number a failed registration leaves behind, so revoking it must do nothing.
  plat::RevokeActiveObject(0);
  EXPECT_EQ(plat::GetActiveObject(kId, &toSecond), AutoStatus::Absent);
  struct stat sb;
  EXPECT_NE(lstat(SocketPath().c_str(), &sb), 0);
}

// Each case spoils the folder or the socket after a registration; a lookup must refuse,
// and the refusal says which folder or socket and why.
TEST_F(AutomationTest, FolderOrSocketOfAnotherModeOrOwnerIsRefused) {
  enum Target { kBase, kScope, kSocket };
  struct Case {
    const char* what;
    Target target;
    mode_t mode;  // 0: keep the mode, change the owner
    const char* why;
  };
  const Case cases[] = {{"folder 0755", kScope, 0755, "its mode is 0755, not 0700"},
                        {"folder 0750", kScope, 0750, "its mode is 0750, not 0700"},
                        {"folder 0500", kScope, 0500, "its mode is 0500, not 0700"},
                        {"folder of another user", kScope, 0, "it belongs to user "},
                        {"base folder 0755", kBase, 0755, "its mode is 0755, not 0700"},
                        {"base folder of another user", kBase, 0, "it belongs to user "},
                        {"socket 0644", kSocket, 0644, "its mode is 0644, not 0600"},
                        {"socket 0666", kSocket, 0666, "its mode is 0666, not 0600"},
                        {"socket 0700", kSocket, 0700, "its mode is 0700, not 0600"},
                        {"socket of another user", kSocket, 0, "it belongs to user "}};
  EchoObject object;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Skipped before the registration, so a case that cannot run leaves nothing behind.
    if (c.mode == 0 && !IsRoot()) continue;  // only root can give a file away
    uint32_t reg = 0;
    ASSERT_EQ(plat::RegisterActiveObject(kId, &object, &reg), AutoStatus::Ok);
    const bool folder = c.target != kSocket;
    const std::string target =
        c.target == kBase ? folder_.Base() : c.target == kScope ? folder_.Folder() : SocketPath();
    // The modes a registration must have produced: 0700 for folders and 0600 for the socket. They
    // are put back at the end of each round.
    const mode_t keep = folder ? 0700 : 0600;
    if (c.mode)
      ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    else
      ASSERT_EQ(chown(target.c_str(), kNobody, kNobody), 0);
    std::unique_ptr<plat::ActiveObject> obj;
    EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Refused);
    EXPECT_EQ(obj, nullptr);
    const std::string said = plat::AutomationRefusal();
    // The text is compared from its start. For a foreign owner the expected part stops before the
    // user's name, which differs between machines; the number is looked for separately below.
    EXPECT_EQ(said.rfind(std::string("The automation ") + (folder ? "folder " : "socket ") + target +
                             " is refused: " + c.why, 0), 0u) << said;
    if (c.mode == 0) {
      EXPECT_NE(said.find("(uid 65534), not to "), std::string::npos) << said;
    }
    // A spoiled folder stops registering too, and even asking for the folder, whereas a spoiled
    // socket is tested with the lookup alone.
    if (folder) {
      uint32_t other = 0;
      EXPECT_EQ(plat::RegisterActiveObject(kId, &object, &other), AutoStatus::Refused);
      EXPECT_EQ(other, 0u);
      std::string ignored;
      EXPECT_EQ(plat::AutomationFolder(&ignored), AutoStatus::Refused);
    }
    // Mode and owner are restored before the revoke, so that the next round can register in the
    // same folder.
    chmod(target.c_str(), keep);
    chown(target.c_str(), geteuid(), getegid());
    plat::RevokeActiveObject(reg);
  }

  // Neither a plain file in the socket's place nor a symbolic link for the folder.
  ASSERT_EQ(close(open(SocketPath().c_str(), O_CREAT | O_WRONLY, 0600)), 0);
  std::unique_ptr<plat::ActiveObject> obj;
  EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Refused);
  EXPECT_NE(plat::AutomationRefusal().find(SocketPath() + " is refused: it is not a socket."), std::string::npos);
  uint32_t onFile = 0;
  EXPECT_EQ(plat::RegisterActiveObject(kId, &object, &onFile), AutoStatus::Refused);
  unlink(SocketPath().c_str());
  const std::string elsewhere = folder_.Root() / "elsewhere";
  // The link leads to the real folder, whose mode and owner are right, so the link itself is the
  // one thing left to refuse.
  ASSERT_EQ(rename(folder_.Folder().c_str(), elsewhere.c_str()), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), folder_.Folder().c_str()), 0);
  EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Refused);
  EXPECT_NE(plat::AutomationRefusal().find(folder_.Folder() + " is refused: it is a symbolic link."),
            std::string::npos);
}

// The folder keeps other users out; these cases open it up on purpose to show that
// the peer check holds on its own, on both ends.
TEST_F(AutomationTest, PeerOfAnotherUserIsRefusedOnBothEnds) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user";
  std::string folder;
  // The folder must exist before the child can bind a socket in it.
  ASSERT_EQ(plat::AutomationFolder(&folder), AutoStatus::Ok);

  // A listener of another user behind a socket file that looks like ours.
  {
    qvtest::Child fake;
    const std::string path = SocketPath();
    ASSERT_TRUE(fake.Start([path](const qvtest::Child::Context& ctx) {
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
      if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 2;
      // Bound and set to 0600 while still root, so the file passes the checks on owner and mode,
      // and the refusal has to come from the check on the running program.
      chmod(path.c_str(), 0600);
      // The group is changed first, because after giving up the root user the process could no
      // longer change it. Linux records a listener's user at listen(), so the change must come
      // before that call.
      if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0)
        return 3;
      if (listen(fd, 4) != 0) return 4;
      ctx.Ready();
      pollfd p{ctx.stopFd, POLLIN, 0};
      poll(&p, 1, -1);
      return 0;
    }));
    ASSERT_TRUE(fake.WaitReady());
    std::unique_ptr<plat::ActiveObject> obj;
    EXPECT_EQ(plat::GetActiveObject(kId, &obj), AutoStatus::Refused);
    EXPECT_NE(plat::AutomationRefusal().find("The program at the automation socket " + path +
                                             " is refused: it runs as user "),
              std::string::npos) << plat::AutomationRefusal();
    EXPECT_EQ(fake.Stop(), 0);
    // The child leaves its socket file behind; it is removed to give the registration below a free
    // name.
    unlink(path.c_str());
  }

  // A caller of another user reaching our socket: its connection is closed unanswered.
  EchoObject object;
  uint32_t reg = 0;
  ASSERT_EQ(plat::RegisterActiveObject(kId, &object, &reg), AutoStatus::Ok);
  // Reaching a socket needs search permission on each folder of its path and write permission on
  // the socket. The modes are opened after the registration, which would refuse them.
  ASSERT_EQ(chmod(folder_.Root().Path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(folder_.Base().c_str(), 0711), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0711), 0);
  ASSERT_EQ(chmod(SocketPath().c_str(), 0666), 0);
  qvtest::Child intruder;
  const std::string path = SocketPath();
  ASSERT_TRUE(intruder.Start([path](const qvtest::Child::Context&) {
    if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0)
      return 3;
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 4;
    // A well-formed call of member 1 with no arguments.
    const char call[] = {6, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    // Writing to a connection that is already closed raises SIGPIPE, which would end the child
    // before it could return its code.
    signal(SIGPIPE, SIG_IGN);
    if (write(fd, call, sizeof call) != ssize_t(sizeof call)) return 0;  // closed already
    char buf[64];
    return read(fd, buf, sizeof buf) <= 0 ? 0 : 6;  // closed (or reset), no answer
  }));
  // The object is in this process, so it has to serve while the child tries. The loop gives up
  // after 100 rounds of 50 ms, about five seconds.
  for (int i = 0; i < 100 && intruder.Running(); ++i) plat::ServeAutomation(50);
  EXPECT_EQ(intruder.Wait(), 0);
  EXPECT_EQ(object.calls, 0);
  // The folders get their modes back from the inside out before the revoke, which then finds them
  // as the registration left them.
  chmod(folder.c_str(), 0700);
  chmod(folder_.Base().c_str(), 0700);
  chmod(folder_.Root().Path().c_str(), 0700);
  plat::RevokeActiveObject(reg);
}

TEST_F(AutomationTest, MalformedOrOversizeFrameClosesTheConnection) {
  EchoObject object;
  uint32_t reg = 0;
  ASSERT_EQ(plat::RegisterActiveObject(kId, &object, &reg), AutoStatus::Ok);
  // Lengths are given explicitly because the frames contain zero bytes, at which a plain literal
  // would end.
  const std::string frames[] = {
      std::string("\xFF\xFF\xFF\x7F", 4),                           // length far beyond the bound
      std::string("\x00\x00\x00\x00", 4),                           // empty frame
      std::string("\x06\x00\x00\x00\x09\x01\x00\x00\x00\x00", 10),  // not a call
      std::string("\x06\x00\x00\x00\x01\x01\x00\x00\x00\x09", 10),  // nine arguments, none there
      std::string("\x0B\x00\x00\x00\x01\x01\x00\x00\x00\x01\x03\x00\x00\x01\x00",
                  15),                                                      // string too long
      std::string("\x08\x00\x00\x00\x01\x01\x00\x00\x00\x01\x02\x05", 12),  // Boolean 5
  };
  for (const auto& f : frames) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, SocketPath().c_str(), sizeof addr.sun_path - 1);
    // The connection is queued by the listening socket, so connect returns although this same
    // thread has not served yet.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(write(fd, f.data(), f.size()), ssize_t(f.size()));
    // A few rounds, since taking the connection and reading the frame may need more than one.
    for (int i = 0; i < 3; ++i) plat::ServeAutomation(50);
    char buf[64];
    // 0 means the other end closed without a word; an answer of any kind would give a positive
    // count.
    EXPECT_EQ(read(fd, buf, sizeof buf), 0) << "frame of " << f.size() << " bytes";
    close(fd);
  }
  EXPECT_EQ(object.calls, 0);
  plat::RevokeActiveObject(reg);
}

TEST_F(AutomationTest, GateHoldsACallUntilItOpens) {
  EchoObject object;
  uint32_t reg = 0;
  ASSERT_EQ(plat::RegisterActiveObject(kId, &object, &reg), AutoStatus::Ok);
  bool open = false;
  // The gate returns whether a call may go in now. False holds the call back and does not refuse
  // it: here that hits member 1 with 77 as its first argument while open is false.
  plat::SetAutomationCallGate(
      [&](const std::string& id, int32_t dispId, const std::vector<Variant>& args) {
        EXPECT_EQ(id, kId);
        return open || dispId != 1 || args.empty() || args[0].Int() != 77;
      });
  // The caller is a child because its second call blocks, while this process must stay free to
  // serve and to open the gate.
  qvtest::Child caller;
  ASSERT_TRUE(caller.Start([](const qvtest::Child::Context&) {
    std::unique_ptr<plat::ActiveObject> obj;
    if (plat::GetActiveObject(kId, &obj) != AutoStatus::Ok) return 2;
    Variant back;
    if (obj->Invoke(2, {}, &back) != AutoStatus::Ok) return 3;  // passes the gate
    if (obj->Invoke(1, {Variant::FromInt(77)}, &back) != AutoStatus::Ok) return 4;
    return back.Int() == 77 ? 0 : 5;
  }));
  // After up to 300 ms member 2 has run and the held call has not reached the object, so the count
  // is 1.
  for (int i = 0; i < 6; ++i) plat::ServeAutomation(50);
  EXPECT_EQ(object.calls, 1);
  EXPECT_TRUE(caller.Running()) << "the caller must still wait";
  open = true;
  for (int i = 0; i < 100 && caller.Running(); ++i) plat::ServeAutomation(20);
  EXPECT_EQ(caller.Wait(), 0);
  // The held call ran once after the gate opened, without being sent again: 1 + 1 = 2.
  EXPECT_EQ(object.calls, 2);
  // The gate refers to the local variable open, so it is taken away before the test ends.
  plat::SetAutomationCallGate(nullptr);
  plat::RevokeActiveObject(reg);
}

}  // namespace
