#pragma once
// Checks that the help a program ships answers every context its windows ask for: each
// context has a topic in the staged help's map, and the topic's page is there.
#include "platform/helpmap.h"
#include "platform/paths.h"
#include "platform/ui/frame/help.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

// help: the help's name ("qvecho"); contexts: what the windows asked for.
inline void ExpectHelpTopics(const std::string& help, const std::vector<int>& contexts) {
  const std::string folder = ProgramFolder() + "/help/" + help;
  const plat::HelpMap map = plat::HelpMap::Load(folder);
  ASSERT_FALSE(contexts.empty()) << help << ": no context was asked for";
  for (int context : contexts) {
    const auto topic = map.Topic(context);
    ASSERT_TRUE(topic) << help << " has no topic for context 0x" << std::hex << context;
    const std::string page = topic->substr(0, topic->find('#'));
    EXPECT_TRUE(plat::IsPlainFile(folder + "/" + page))
        << help << ": context 0x" << std::hex << context << " names the missing " << page;
  }
}

// The program's help route for one test: the contexts F1 and the Help buttons ask for.
class RecordedHelp {
 public:
  RecordedHelp() { plat::SetHelpRoute([this](int32_t context) { asked.push_back(context); }); }
  ~RecordedHelp() { plat::SetHelpRoute({}); }
  RecordedHelp(const RecordedHelp&) = delete;
  RecordedHelp& operator=(const RecordedHelp&) = delete;
  std::vector<int> asked;
};

}  // namespace qvtest
