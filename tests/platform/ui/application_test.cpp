/*
 * Exercises program start-up (locale, one instance per name, window raising, profile path) and the
 * message pump (throttling, nesting, paint and busy guards, hooks, watched descriptors). Both
 * sides of an instance hand-over live in this one process, so the first instance's handler runs
 * when the test itself turns the event loop. Such results are therefore polled against a deadline,
 * which makes a lost event a failed check and not a hang. The pump tests mostly pass true to
 * PumpMessages, because a plain call soon after another is held back.
 */
#include "platform/ui/frame/application.h"

#include "platform/automation.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/frame/pump.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Bootstrap, LocaleForNumbersAndTimesIsC) {
  // A C program starts in the "C" locale, so the checks could pass without RestoreCLocale; this
  // first moves the categories to a locale of another name.
  std::setlocale(LC_ALL, "C.UTF-8");
  plat::RestoreCLocale();
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");
  double v = 0;
  // sscanf follows LC_NUMERIC: with a decimal comma it would stop at the point and still return 1,
  // but with 12 in v, so the value is checked too.
  ASSERT_EQ(std::sscanf("12.5", "%lf", &v), 1);
  EXPECT_EQ(v, 12.5);
}

TEST(Bootstrap, SecondInstanceHandsItsArgumentsToTheFirst) {
  // The process id keeps the name apart from that of a test run going on at the same time.
  std::string name = "InstanceTest" + std::to_string(getpid());
  plat::SingleInstance first(name);
  std::vector<std::string> received;
  first.SetActivateHandler([&](const std::vector<std::string>& a) { received = a; });
  ASSERT_TRUE(first.Claim({}));

  plat::SingleInstance second(name);
  // False means the name is already held; the arguments then travel to the holder and arrive once
  // the loop below runs.
  EXPECT_FALSE(second.Claim({"project.QVP", "QUICKTOUR.RUN"}));
  QElapsedTimer t;
  t.start();
  while (received.empty() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(received, (std::vector<std::string>{"project.QVP", "QUICKTOUR.RUN"}));
}

TEST(Bootstrap, StaleSocketOfADeadInstanceIsTakenOver) {
  std::string name = "StaleTest" + std::to_string(getpid());
  {
    // The block destroys this holder before next claims, so the name must be free again after the
    // destructor has run.
    plat::SingleInstance gone(name);
    ASSERT_TRUE(gone.Claim({}));
  }
  plat::SingleInstance next(name);
  EXPECT_TRUE(next.Claim({}));
}

// Programs started with user settings scopes of their own never meet.
TEST(Bootstrap, EachUserSettingsScopeHasItsOwnInstance) {
  const std::string name = "scopetest" + std::to_string(getpid());
  const char* old = std::getenv("QV_USER_CONFIG_DIR");
  // Copied at once, since a later setenv may invalidate the pointer getenv returned.
  const std::string keep = old ? old : "";
  plat::SingleInstance first(name);
  ASSERT_TRUE(first.Claim({}));
  setenv("QV_USER_CONFIG_DIR", (keep + "/other-scope").c_str(), 1);
  {
    plat::SingleInstance other(name);
    // Holds only if first keeps the name it got under the earlier scope, although the variable has
    // changed since.
    EXPECT_NE(other.ServerName(), first.ServerName());
    EXPECT_TRUE(other.Claim({}));
  }
  // Put back before same is built, so that it works out the same name as first, which still holds
  // its claim.
  setenv("QV_USER_CONFIG_DIR", keep.c_str(), 1);
  plat::SingleInstance same(name);
  EXPECT_EQ(same.ServerName(), first.ServerName());
  EXPECT_FALSE(same.Claim({}));
}

// The socket lies in the settings scope's automation folder inside the user's private
// runtime folder, not in the shared temporary one, and goes with its instance.
TEST(Bootstrap, TheInstanceSocketLiesInTheUsersRuntimeFolder) {
  const std::string name = "runtimetest" + std::to_string(getpid());
  // Must precede the folder query and the instances, whose paths are expected under its root.
  qvtest::ScopedAutomationFolder runtime;
  std::string scopeFolder;
  ASSERT_EQ(plat::AutomationFolder(&scopeFolder), plat::AutoStatus::Ok);
  std::string socket;
  {
    plat::SingleInstance first(name);
    socket = first.ServerName();
    EXPECT_EQ(socket, scopeFolder + "/" + name);
    // rfind from position 0 is a prefix test; the added slash keeps a sibling such as /run/ab from
    // passing for /run/a.
    EXPECT_EQ(socket.rfind(runtime.Root().Path() + "/", 0), 0u) << socket;
    ASSERT_TRUE(first.Claim({}));
    struct stat sb;
    // lstat does not follow links, so a symbolic link to a socket would fail the type check.
    ASSERT_EQ(lstat(socket.c_str(), &sb), 0);
    EXPECT_TRUE(S_ISSOCK(sb.st_mode));
    // The mask drops the file type bits and keeps the permission and special bits: 0600 is read
    // and write for the owner alone.
    EXPECT_EQ(sb.st_mode & 07777, 0600u);
    plat::SingleInstance second(name);
    EXPECT_FALSE(second.Claim({}));
  }
  EXPECT_NE(access(socket.c_str(), F_OK), 0) << "the closed instance left its socket";
}

// A start allowed beside others takes the name only when it is free, and never hands
// over: a later single start still finds and raises the first.
TEST(Bootstrap, AStartBesideOthersTakesTheNameOnlyWhenFree) {
  const std::string name = "multitest" + std::to_string(getpid());
  plat::SingleInstance first(name);
  int raised = 0;
  first.SetActivateHandler([&](const std::vector<std::string>&) { ++raised; });
  ASSERT_TRUE(first.Take());
  plat::SingleInstance beside(name);
  EXPECT_FALSE(beside.Take());
  plat::SingleInstance later(name);
  EXPECT_FALSE(later.Claim({}));
  QElapsedTimer t;
  t.start();
  while (raised == 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // The one call comes from later's Claim; a hand-over by beside's refused Take would count as
  // well.
  EXPECT_EQ(raised, 1);
}

// The first program's window comes to the front, restored when it was minimised, when a
// second start of its settings scope hands over.
TEST(Bootstrap, ASecondStartRaisesTheFirstWindowAndRestoresIt) {
  // Static, writable and null-terminated like main's own arguments, so they outlive app.
  static int argc = 1;
  static char a0[] = "raisetest";
  static char* argv[] = {a0, nullptr};
  plat::AppOptions options;
  options.appName = "RaiseTest" + std::to_string(getpid());
  options.installQtServices = false;
  options.serveAutomation = false;
  plat::Application app(argc, argv, options);
  ASSERT_TRUE(app.IsFirstInstance());
  QWidget window;
  app.SetMainWindow(&window);
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  plat::SingleInstance second(options.appName);
  EXPECT_FALSE(second.Claim({}));
  QElapsedTimer t;
  t.start();
  while (window.isMinimized() && t.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(window.isMinimized());
  // Qt counts a minimised window as visible too, so it is the check above that shows the restore.
  EXPECT_TRUE(window.isVisible());
}

TEST(Pump, ThrottledPumpDispatchesAtMostEveryInterval) {
  int ran = 0;
  plat::PumpMessages(true);
  QTimer::singleShot(0, [&] { ++ran; });
  EXPECT_TRUE(plat::PumpMessages(true));
  EXPECT_EQ(ran, 1);
  QTimer::singleShot(0, [&] { ++ran; });
  plat::PumpMessages();  // right after a pump: held back
  EXPECT_EQ(ran, 1);
  // The timer held back by the plain call is still queued and runs now, taking ran from 1 to 2:
  // throttling delays events and does not drop them.
  plat::PumpMessages(true);
  EXPECT_EQ(ran, 2);
}

TEST(Pump, PumpInsideAPumpDoesNothing) {
  int inner = 0, outer = 0;
  QTimer::singleShot(0, [&] {
    ++outer;
    QTimer::singleShot(0, [&] { ++inner; });
    // Passing true overrides the throttle but not the nesting check.
    plat::PumpMessages(true);  // must not dispatch the second event from here
    EXPECT_EQ(inner, 0);
  });
  plat::PumpMessages(true);
  EXPECT_EQ(outer, 1);
  plat::PumpMessages(true);
  // The inner timer may fire late in the first outer pump or in the second; the count is 1 either
  // way.
  EXPECT_EQ(inner, 1);
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on to the widget; true would swallow the paint.
    return false;
  }
  int paints = 0;
};

// A view's paint that pumps (contours drawn with progress) while another window comes up
// (a message): the other window is exposed and painted at once, the painting window's own
// repaint waits until its paint has ended.
TEST(Pump, AWindowShownWhileAViewPaintsIsPaintedAtOnce) {
  QWidget main, box;
  main.resize(200, 100);
  box.resize(120, 60);
  PaintCount mainPaints, boxPaints;
  main.installEventFilter(&mainPaints);
  box.installEventFilter(&boxPaints);
  main.show();
  QElapsedTimer t;
  t.start();
  // windowHandle() is null until the native window exists, hence the order of the tests. Waiting
  // for a first paint keeps it from being counted under the guard later.
  while ((!main.windowHandle() || !main.windowHandle()->isExposed() || mainPaints.paints == 0) &&
         t.elapsed() < 5000)
    plat::PumpMessages(true);
  ASSERT_GT(mainPaints.paints, 0);
  mainPaints.paints = 0;
  {
    // Stands in for a paint event of main in progress, so the pumps in this block behave as if
    // called from its paint code.
    plat::PaintGuard painting(&main);
    main.update();
    box.show();
    t.restart();
    while (boxPaints.paints == 0 && t.elapsed() < 2000) plat::PumpMessages(true);
    EXPECT_TRUE(box.testAttribute(Qt::WA_Mapped)) << "the window's first expose was held back";
    EXPECT_GT(boxPaints.paints, 0);
    EXPECT_EQ(mainPaints.paints, 0) << "the painting window was painted again inside its paint";
  }
  // No further update() is made: the paint awaited is the one requested under the guard.
  t.restart();
  while (mainPaints.paints == 0 && t.elapsed() < 2000) plat::PumpMessages(true);
  EXPECT_GT(mainPaints.paints, 0) << "the held repaint was lost";
}

TEST(Pump, CommandsAreRefusedWhileBusy) {
  plat::ScopedScriptedMessages messages;
  EXPECT_FALSE(plat::IsBusy());
  EXPECT_FALSE(plat::RefuseWhileBusy());
  {
    plat::BusyGuard outer;
    {
      plat::BusyGuard inner;
    }
    // The inner guard has ended but the outer has not, so busy state must survive nesting.
    EXPECT_TRUE(plat::IsBusy());
    EXPECT_TRUE(plat::RefuseWhileBusy());
  }
  EXPECT_FALSE(plat::IsBusy());
  // One message from the refusal under the guard; the earlier call, made while idle, returned
  // false and added none.
  EXPECT_EQ(messages->Messages().size(), 1u);
}

}  // namespace

namespace {

TEST(Bootstrap, ApplicationSetsNameProfileAndLocale) {
  std::setlocale(LC_ALL, "C.UTF-8");
  static int argc = 2;
  static char a0[] = "designer", a1[] = "site.QVP";
  static char* argv[] = {a0, a1, nullptr};
  plat::AppOptions options;
  options.appName = "BootTest";
  options.singleInstance = false;
  options.installQtServices = false;
  plat::Application app(argc, argv, options);
  EXPECT_TRUE(app.IsFirstInstance());
  // The program name in argv[0] is left out.
  EXPECT_EQ(app.Arguments(), std::vector<std::string>{"site.QVP"});
  EXPECT_EQ(plat::GetAppName(), "BootTest");
  // The path ends in appName and then the requested key, so a program's name decides where its
  // settings lie.
  EXPECT_EQ(plat::ProfileKeyPath("PATHS"), "Software\\Kelmor Release 5\\BootTest\\PATHS");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace

#include <unistd.h>

namespace {

TEST(Pump, HooksRunOnEveryPassAndDescriptorsWakeTheLoop) {
  int runs = 0;
  int id = plat::AddPumpHook([&] { ++runs; });
  plat::PumpMessages(true);
  plat::PumpMessages(true);
  plat::RemovePumpHook(id);
  plat::PumpMessages(true);
  // Two pumps with the hook in place make 2; the third, after its removal, adds nothing.
  EXPECT_EQ(runs, 2);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int woken = 0;
  int watch = plat::WatchDescriptor(fds[0], [&] {
    char c;
    // Reading the byte empties the pipe; left there, it would keep the descriptor readable and
    // wake the loop again.
    if (read(fds[0], &c, 1) == 1) ++woken;
  });
  ASSERT_GT(watch, 0);
  // With the pipe still empty the callback must not run; its read would block here.
  plat::PumpMessages(true);
  EXPECT_EQ(woken, 0);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  QElapsedTimer t;
  t.start();
  while (woken == 0 && t.elapsed() < 2000) plat::PumpMessages(true);
  EXPECT_EQ(woken, 1);
  // Unwatched before closing, because the system may give a closed descriptor's number to the next
  // file opened.
  plat::UnwatchDescriptor(watch);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
