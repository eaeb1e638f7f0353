// Tools > Wind Flow... of the staged designer starts the staged wind-flow program, which
// opens the run it is given and answers its name over automation.
#include "foundation/automation/docautomation.h"
#include "platform/process.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/tempdir.h"

#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The processes whose parent is pid, read from /proc.
std::vector<int> ChildrenOf(int pid) {
  std::vector<int> out;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    int parent = 0;
    rest >> state >> parent;
    if (parent == pid) out.push_back(std::stoi(name));
  }
  return out;
}

}  // namespace

TEST(DesignerTools, WindFlowStartsOnTheRunItIsGivenAndAnswersItsName) {
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  const std::string data = qvtest::InstallSampleData(dir.Path());
  const std::string site = data + "/Sample";
  const std::string run = site + "/ZedeRazo/FSMP001.QVF";
  dir.Write("script", "OK\nOK\nOK\n");
  setenv("QV_MESSAGE_SCRIPT", (dir / "script").c_str(), 1);
  setenv("QV_MESSAGE_RECORD", (dir / "record-%p").c_str(), 1);
  setenv("QV_RUN_COMMANDS", "QvDesignR5=903", 1);
  setenv("QV_OPEN_DOCUMENT", ("QvDesignR5=" + site + "/Layout1.QVL;QvStreamR5=" + run).c_str(), 1);
  plat::Process designer;
  const bool started =
      designer.Start({qvtest::ProgramFolder() + "/QvDesignR5", site + "/Sample.QVP"});
  for (const char* v : {"QV_MESSAGE_SCRIPT", "QV_MESSAGE_RECORD", "QV_RUN_COMMANDS", "QV_OPEN_DOCUMENT"})
    unsetenv(v);
  ASSERT_TRUE(started);
  std::string name;
  CDocAutomation client;
  // The wind-flow run document's identifier.
  const std::string flowDocument = "{5931CFC1-0116-FA50-BB53-D816194E116B}";
  for (int i = 0; i < 600 && name.empty() && designer.IsRunning(); ++i)
    if (!client.GetDocumentName(flowDocument, &name) || name.empty()) QThread::msleep(50);
  EXPECT_EQ(name, run);
  for (int child : ChildrenOf(designer.Pid())) kill(child, SIGTERM);
  kill(designer.Pid(), SIGTERM);
  designer.Wait(10000);
  // The wind-flow program said nothing: its folders are the sample's.
  EXPECT_EQ(qvtest::ReadAll(dir / "record-QvStreamR5"), "");
}
