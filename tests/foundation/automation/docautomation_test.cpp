#include "foundation/automation/docautomation.h"

#include "foundation/automation/docautomationserver.h"
#include "platform/messagebox.h"
#include "tests/support/automationchild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using plat::AutoStatus;
using plat::Variant;

const char kLayoutId[] = "{CCB1EC82-89DB-FA50-BB53-D816194E116B}";
const char kMontageId[] = "{BE392542-8BC5-FA50-9DC8-FCF1C8D81D1C}";

// Codes the test document answers with its own state.
constexpr int32_t kAskReceived = 0x7001;    // the montage codes it took, as text
constexpr int32_t kAskViewpoint = 0x107D1;  // a viewpoint record
constexpr int32_t kAskIndex = 0x107D2;      // an integer
constexpr int32_t kCallBack = 0x20077;      // calls the montage document back while handling it

// A document with the seven members, as a program's document implements them. Its
// information handler takes the photomontage group only, as the designer's layout does.
class TestDocument : public CDocAutomationServer {
 public:
  Variant name = Variant::FromString("/data/Wind Farm/North.QVL");
  bool active = true;
  bool modified = false;
  std::string saveTo;    // SaveDocument writes this file, slowly
  std::string received;  // "code=text;" per accepted code

 protected:
  bool IsDocActive() override { return active; }
  bool IsDocModified() override { return modified; }
  void SetDocModified() override { modified = true; }
  Variant GetDocumentName() override { return name; }
  void SaveDocument() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(saveTo) << "saved";
    modified = false;
  }
  Variant GetDocumentInfo(int32_t code) override {
    if (code == kAskReceived) return Variant::FromString(received);
    if (code == kAskViewpoint)
      return Variant::FromString(std::string("1 7 1000 2000 VP7\0garbage", 25));
    if (code == kAskIndex) return Variant::FromInt(12);
    return Variant();
  }
  void SetDocumentInfo(int32_t code, const Variant& value) override {
    if (DocInfoGroup(code) != DOCINFO_MONTAGE) return;
    if (code == kCallBack) {
      // The caller is waiting for this call to return; it must still answer ours.
      CDocAutomation back;
      const bool ok = back.SetDocumentInfo(kMontageId, 0x103EA, Variant::FromString("1 0 500 600"));
      received += ok ? "back=ok;" : "back=failed;";
      return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%X=", static_cast<unsigned>(code));
    received += buf;
    received += value.Kind() == plat::VarKind::Int ? std::to_string(value.Int()) : value.Text();
    received += ";";
  }
};

class DocAutomationTest : public ::testing::Test {
 protected:
  // A child process whose layout document is set up by the given function.
  bool StartDocument(qvtest::Child& child, std::function<void(TestDocument&)> setUp = {}) {
    const std::string saveTo = folder_.Root() / "saved.txt";
    return child.Start([=](const qvtest::Child::Context& ctx) {
      TestDocument doc;
      doc.saveTo = saveTo;
      if (setUp) setUp(doc);
      if (!doc.RegisterActive(kLayoutId)) return 2;
      ctx.Ready();
      qvtest::ServeUntilStopped(ctx);
      return 0;
    }) && child.WaitReady();
  }
  std::string SavedPath() const { return folder_.Root() / "saved.txt"; }

  qvtest::ScopedAutomationFolder folder_;
};

TEST_F(DocAutomationTest, EveryMemberAnswersAcrossProcesses) {
  qvtest::Child designer;
  ASSERT_TRUE(StartDocument(designer));
  CDocAutomation client;

  bool flag = false;
  ASSERT_TRUE(client.IsDocActive(kLayoutId, &flag));
  EXPECT_TRUE(flag);
  ASSERT_TRUE(client.IsDocModified(kLayoutId, &flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(client.SetDocModified(kLayoutId));
  ASSERT_TRUE(client.IsDocModified(kLayoutId, &flag));
  EXPECT_TRUE(flag);

  char path[260];
  ASSERT_TRUE(client.GetDocumentName(kLayoutId, path, sizeof path));
  EXPECT_STREQ(path, "/data/Wind Farm/North.QVL");

  // SaveDocument returns only when the other program has written its file.
  ASSERT_TRUE(client.SaveDocument(kLayoutId));
  EXPECT_EQ(qvtest::ReadAll(SavedPath()), "saved");
  ASSERT_TRUE(client.IsDocModified(kLayoutId, &flag));
  EXPECT_FALSE(flag);

  // A received string is the text up to its zero byte.
  Variant v = client.GetDocumentInfo(kLayoutId, kAskViewpoint);
  EXPECT_EQ(v, Variant::FromString("1 7 1000 2000 VP7"));
  EXPECT_EQ(client.GetDocumentInfo(kLayoutId, kAskIndex), Variant::FromInt(12));
  EXPECT_TRUE(client.GetDocumentInfo(kLayoutId, 0x107D0).IsEmpty());

  // The receiver masks each code with 0xEFFF0000 and takes only its group; bit 28
  // is masked off, and the codes themselves arrive whole.
  struct Sent {
    int32_t code;
    Variant value;
  };
  const Sent sent[] = {
      {0x203F5, Variant::FromString("3 7 1000 2000 7")}, {0x10020005, Variant()},
      {0x40005, Variant::FromString("ignored")},         {0x30001, Variant()},
      {0x103EA, Variant::FromString("1 0 5 6")},         {0x203F1, Variant::FromInt(2)}};
  for (const auto& s : sent) EXPECT_TRUE(client.SetDocumentInfo(kLayoutId, s.code, s.value));
  EXPECT_EQ(client.GetDocumentInfo(kLayoutId, kAskReceived),
            Variant::FromString("203F5=3 7 1000 2000 7;10020005=;203F1=2;"));

  // Every call attached and let go again.
  EXPECT_FALSE(client.IsAttached());
  EXPECT_EQ(designer.Stop(), 0);
}

TEST_F(DocAutomationTest, NullOrEmptyOrOverlongNameReadsAsNone) {
  struct Case {
    const char* what;
    Variant name;
  };
  const Case cases[] = {{"null string", Variant::NullString()},
                        {"empty string", Variant::FromString("")},
                        {"zero byte first", Variant::FromString(std::string("\0/x.QVL", 7))},
                        {"not a string", Variant::FromInt(4)},
                        {"nothing", Variant()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::Child designer;
    const Variant name = c.name;
    ASSERT_TRUE(StartDocument(designer, [name](TestDocument& d) { d.name = name; }));
    CDocAutomation client;
    char path[16];
    std::strcpy(path, "stale");
    EXPECT_FALSE(client.GetDocumentName(kLayoutId, path, sizeof path));
    EXPECT_STREQ(path, "");
    std::string s = "stale";
    EXPECT_FALSE(client.GetDocumentName(kLayoutId, &s));
    EXPECT_EQ(s, "");
    EXPECT_EQ(designer.Stop(), 0);
  }

  // A name that does not fit the caller's buffer is refused, never cut or overrun.
  qvtest::Child designer;
  ASSERT_TRUE(StartDocument(designer, [](TestDocument& d) {
    d.name = Variant::FromString("/data/a-rather-long-name.QVL");
  }));
  CDocAutomation client;
  char buf[24];
  std::memset(buf, '#', sizeof buf);
  EXPECT_FALSE(client.GetDocumentName(kLayoutId, buf, 16));
  EXPECT_EQ(buf[0], '\0');
  for (size_t i = 16; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#');
  std::string whole;
  EXPECT_TRUE(client.GetDocumentName(kLayoutId, &whole));
  EXPECT_EQ(whole, "/data/a-rather-long-name.QVL");
  char exact[29];  // the name and its zero byte
  EXPECT_TRUE(client.GetDocumentName(kLayoutId, exact, sizeof exact));
  EXPECT_EQ(designer.Stop(), 0);
}

TEST_F(DocAutomationTest, DocumentNotRunningFailsAtTheLookup) {
  CDocAutomation client;
  bool flag = true;
  EXPECT_FALSE(client.IsDocActive(kLayoutId, &flag));
  EXPECT_FALSE(flag);
  EXPECT_FALSE(client.SetDocModified(kLayoutId));
  EXPECT_EQ(client.LastStatus(), AutoStatus::Absent);
  EXPECT_FALSE(client.SaveDocument(kLayoutId));
  EXPECT_FALSE(client.SetDocumentInfo(kLayoutId, 0x10009, Variant::FromInt(1)));
  EXPECT_TRUE(client.GetDocumentInfo(kLayoutId, 0x107D1).IsEmpty());
  char path[32] = "stale";
  EXPECT_FALSE(client.GetDocumentName(kLayoutId, path, sizeof path));
  EXPECT_STREQ(path, "");
  EXPECT_FALSE(client.AttachToActive(kLayoutId));
  EXPECT_FALSE(client.IsAttached());
}

TEST_F(DocAutomationTest, AttachedClientKeepsItsAttachment) {
  qvtest::Child designer;
  ASSERT_TRUE(StartDocument(designer));
  CDocAutomation attached, detached;
  ASSERT_TRUE(attached.AttachToActive(kLayoutId));
  ASSERT_TRUE(attached.AttachToActive(kLayoutId));  // true at once when attached

  // With the name gone, only a client that holds its attachment still reaches the
  // document: both calls use the one attachment, and it stays.
  const std::string socketPath = folder_.Folder() + "/" + kLayoutId;
  ASSERT_EQ(unlink(socketPath.c_str()), 0);
  EXPECT_TRUE(attached.SetDocModified(kLayoutId));
  bool flag = false;
  EXPECT_TRUE(attached.IsDocModified(kLayoutId, &flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(attached.IsAttached());
  EXPECT_FALSE(detached.SetDocModified(kLayoutId));
  EXPECT_FALSE(detached.IsAttached());

  // The program ends: the held attachment fails its next call and is let go.
  EXPECT_EQ(designer.Stop(), 0);
  EXPECT_FALSE(attached.SaveDocument(kLayoutId));
  EXPECT_EQ(attached.LastStatus(), AutoStatus::PeerGone);
  EXPECT_FALSE(attached.IsAttached());
}

TEST_F(DocAutomationTest, CallBackWhileTheCallerWaitsIsServed) {
  // This process is the photomontage program: its document takes the call back.
  class Montage : public CDocAutomationServer {
   public:
    std::string got;

   protected:
    bool IsDocActive() override { return true; }
    bool IsDocModified() override { return false; }
    void SetDocModified() override {}
    Variant GetDocumentName() override { return Variant::NullString(); }
    void SaveDocument() override {}
    Variant GetDocumentInfo(int32_t) override { return Variant(); }
    void SetDocumentInfo(int32_t code, const Variant& value) override {
      got = std::to_string(code) + ":" + value.Text();
    }
  } montage;
  qvtest::Child designer;
  ASSERT_TRUE(StartDocument(designer));
  ASSERT_TRUE(montage.RegisterActive(kMontageId));

  CDocAutomation client;
  ASSERT_TRUE(client.SetDocumentInfo(kLayoutId, kCallBack, Variant()));
  EXPECT_EQ(montage.got, std::to_string(0x103EA) + ":1 0 500 600");
  // The designer's side saw its call back succeed.
  EXPECT_EQ(client.GetDocumentInfo(kLayoutId, kAskReceived), Variant::FromString("back=ok;"));
  montage.RevokeActive();
  EXPECT_EQ(designer.Stop(), 0);
}

TEST_F(DocAutomationTest, MembersRefuseWrongArguments) {
  qvtest::Child designer;
  ASSERT_TRUE(StartDocument(designer));
  std::unique_ptr<plat::ActiveObject> obj;
  ASSERT_EQ(plat::GetActiveObject(kLayoutId, &obj), AutoStatus::Ok);
  Variant back;
  EXPECT_EQ(obj->Invoke(DISPID_ISDOCACTIVE, {Variant::FromInt(1)}, &back),
            AutoStatus::BadArguments);
  EXPECT_EQ(obj->Invoke(DISPID_GETDOCUMENTINFO, {}, &back), AutoStatus::BadArguments);
  EXPECT_EQ(obj->Invoke(DISPID_GETDOCUMENTINFO, {Variant::FromString("6")}, &back),
            AutoStatus::BadArguments);
  EXPECT_EQ(obj->Invoke(DISPID_SETDOCUMENTINFO, {Variant::FromInt(0x20005)}, &back),
            AutoStatus::BadArguments);
  EXPECT_EQ(obj->Invoke(0, {}, &back), AutoStatus::UnknownMember);
  EXPECT_EQ(obj->Invoke(8, {}, &back), AutoStatus::UnknownMember);
  obj.reset();
  EXPECT_EQ(designer.Stop(), 0);
}

}  // namespace

// A folder the layer refuses (here the base folder opened to others) is said once in the
// process, through the message service, with the folder and the reason: by the first
// registration or lookup that meets it, never again by the ones after.
TEST_F(DocAutomationTest, ARefusedFolderIsSaidOnceWithWhichAndWhy) {
  std::string folder;
  ASSERT_EQ(plat::AutomationFolder(&folder), AutoStatus::Ok);
  ASSERT_EQ(chmod(folder_.Base().c_str(), 0755), 0);
  const std::string expected = "The automation folder " + folder_.Base() + " is refused: its mode is 0755, not 0700.";
  qvtest::Child child;
  ASSERT_TRUE(child.Start([&](const qvtest::Child::Context&) {
    plat::ScopedScriptedMessages messages;
    TestDocument doc;
    CDocAutomation client;
    if (doc.RegisterActive(kLayoutId) || doc.LastStatus() != AutoStatus::Refused) return 2;
    if (client.AttachToActive(kLayoutId) || client.LastStatus() != AutoStatus::Refused) return 3;
    if (client.SaveDocument(kLayoutId) || doc.RegisterActive(kMontageId)) return 4;
    const std::vector<std::string> texts = messages->Texts();
    if (texts.size() != 1) return 5;
    return texts[0].rfind(expected, 0) == 0 && texts[0].find("XDG_RUNTIME_DIR") != std::string::npos ? 0 : 6;
  }));
  EXPECT_EQ(child.Wait(), 0);
  chmod(folder_.Base().c_str(), 0700);
}
