// A program's message loop and its pumps answer other programs' automation calls, and a
// call that a program holds back during a calculation is answered when it ends.
#include "platform/automation.h"
#include "platform/ui/frame/application.h"
#include "platform/ui/frame/pump.h"
#include "tests/support/automationchild.h"
#include "tests/support/childprocess.h"
#include "tests/support/qtapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using plat::AutoStatus;
using plat::Variant;

const char kId[] = "{5E1D0C0A-0000-4000-8000-0000000000A7}";

class Answerer : public plat::AutomationObject {
 public:
  AutoStatus Invoke(int32_t dispId, const std::vector<Variant>&, Variant& result) override {
    ++calls;
    result = Variant::FromInt(dispId * 10);
    return AutoStatus::Ok;
  }
  int calls = 0;
};

// The child calls member 4 once and exits with 0 when the answer was 40.
int CallOnce(const qvtest::Child::Context&) {
  std::unique_ptr<plat::ActiveObject> obj;
  if (plat::GetActiveObject(kId, &obj) != AutoStatus::Ok) return 2;
  Variant result;
  if (obj->Invoke(4, {}, &result) != AutoStatus::Ok) return 3;
  return result.Int() == 40 ? 0 : 4;
}

TEST(AutomationLoop, EventLoopAndBusyPumpsServeCallsAndReleaseHeldOnes) {
  qvtest::ScopedAutomationFolder folder;
  int argc = 1;
  char name[] = "qvtest";
  char* argv[] = {name, nullptr};
  plat::AppOptions options;
  options.appName = "AutomationLoopTest";
  options.singleInstance = false;
  options.installQtServices = false;
  plat::Application app(argc, argv, options);

  Answerer object;
  uint32_t reg = 0;
  ASSERT_EQ(plat::RegisterActiveObject(kId, &object, &reg), AutoStatus::Ok);

  // Plain event loop: the watched descriptor wakes it.
  {
    qvtest::Child client;
    ASSERT_TRUE(client.Start(CallOnce));
    QElapsedTimer t;
    t.start();
    while (client.Running() && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(client.Wait(), 0);
  }

  // During a calculation a gate holds the call; it is answered once the calculation ends.
  bool holding = true;
  plat::SetAutomationCallGate([&](const std::string&, int32_t, const std::vector<Variant>&) {
    return !(holding && plat::IsBusy());
  });
  {
    qvtest::Child client;
    ASSERT_TRUE(client.Start(CallOnce));
    const int before = object.calls;
    {
      plat::BusyGuard busy;
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 500) plat::PumpMessages(true);
      EXPECT_EQ(object.calls, before) << "a held call was answered during the calculation";
      EXPECT_TRUE(client.Running());
    }
    QElapsedTimer t;
    t.start();
    while (client.Running() && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(client.Wait(), 0);
    EXPECT_EQ(object.calls, before + 1);
  }
  // A call the gate lets through is answered inside the calculation's pumps.
  holding = false;
  {
    qvtest::Child client;
    ASSERT_TRUE(client.Start(CallOnce));
    plat::BusyGuard busy;
    QElapsedTimer t;
    t.start();
    while (client.Running() && t.elapsed() < 10000) plat::PumpMessages(true);
    EXPECT_EQ(client.Wait(), 0);
  }
  plat::SetAutomationCallGate({});
  plat::RevokeActiveObject(reg);
}

}  // namespace
