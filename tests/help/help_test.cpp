// The staged help of every program: each program's help has its contents, every link of
// every page reaches a page (and an anchor of it) that is there, and every topic of each
// map names a page and anchor that are there.
#include "platform/helpmap.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"
#include "toolbase/toolprogram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder under the help root is read into memory as a name-to-text map, and link targets and
// map topics are then looked up in it. Resolve answers with a reason instead of a bool, so a
// failed comparison with "" prints what is wrong. The helps must be staged in the program folder
// before the tests run.
std::string HelpRoot() { return qvtest::ProgramFolder() + "/help"; }

// The names a page's anchors give.
std::set<std::string> Anchors(const std::string& html) {
  std::set<std::string> names;
  // Only an anchor whose name or id comes first in the tag is found; one behind another attribute
  // would be reported as absent.
  static const std::regex anchor(R"re(<a\s+(?:name|id)="([^"]+)")re", std::regex::icase);
  for (std::sregex_iterator it(html.begin(), html.end(), anchor), end; it != end; ++it)
    names.insert((*it)[1]);
  return names;
}

struct Help {
  std::string folder;
  std::map<std::string, std::string> pages;  // name -> text
};

Help Load(const std::string& name) {
  Help h{HelpRoot() + "/" + name, {}};
  // Subfolders are not entered, so the bare file name is enough as the key. A folder that does not
  // exist makes the iterator throw.
  for (const auto& e : fs::directory_iterator(h.folder))
    if (e.path().extension() == ".html")
      h.pages[e.path().filename().string()] = qvtest::ReadAll(e.path().string());
  return h;
}

// "" when the target resolves, else why not. from: the page the link is on.
std::string Resolve(const Help& help, const std::string& from, const std::string& target) {
  // "a.html#top" splits into page a.html and anchor top; "#top" has no file part and stays on the
  // page it is written on. An empty anchor asks for the page alone.
  const size_t hash = target.find('#');
  const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
  const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
  const std::string page = file.empty() ? from : file;
  if (file.find('/') != std::string::npos) {
    // Shared files beside the programs' helps (the style sheet).
    if (!plat::IsPlainFile(plat::FullPath(file, help.folder))) return "no file " + file;
    return anchor.empty() ? "" : "an anchor into a shared file";
  }
  const auto it = help.pages.find(page);
  if (it == help.pages.end()) return "no page " + page;
  if (!anchor.empty() && !Anchors(it->second).count(anchor)) return "no anchor " + target;
  return "";
}

std::vector<std::string> StagedHelps() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(HelpRoot()))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  return names;
}

TEST(StagedHelp, EveryProgramHasItsContents) {
  // A set, so programs sharing one help file count once. The name given here has no entry in the
  // list below.
  std::set<std::string> wanted = {"qvdesign"};
  for (const ToolProgram* p : {&kRadarProgram, &kZviProgram, &kGridViewerProgram,
                               &kContourViewerProgram, &kWindFlowProgram, &kFlickerProgram,
                               &kPlaceProgram, &kSceneProgram, &kConversionProgram,
                               &kYieldProgram, &kMontageProgram, &kWindAnalysisProgram})
    wanted.insert(p->helpFile);
  for (const std::string& name : wanted) {
    const std::string contents = plat::HelpContentsPath(qvtest::ProgramFolder(), name);
    EXPECT_TRUE(plat::IsPlainFile(contents)) << contents;
  }
  const std::vector<std::string> staged = StagedHelps();
  // Equality works both ways: a staged folder that belongs to no program fails as well.
  EXPECT_EQ(std::set<std::string>(staged.begin(), staged.end()), wanted);
}

TEST(StagedHelp, EveryLinkAndEveryTopicResolves) {
  static const std::regex link(R"re((?:href|src)="([^"]*)")re", std::regex::icase);
  static const std::regex title(R"re(<title>[^<]+</title>)re");
  int links = 0, topics = 0;
  for (const std::string& name : StagedHelps()) {
    const Help help = Load(name);
    ASSERT_TRUE(help.pages.count(plat::kHelpContents)) << name;
    for (const auto& [page, text] : help.pages) {
      EXPECT_TRUE(std::regex_search(text, title)) << name << "/" << page << " has no title";
      for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[1];
        // Web addresses are neither followed nor counted.
        if (target.rfind("http:", 0) == 0 || target.rfind("https:", 0) == 0) continue;
        ++links;
        EXPECT_EQ(Resolve(help, page, target), "") << name << "/" << page << " links " << target;
      }
    }
    const plat::HelpMap map = plat::HelpMap::Load(help.folder);
    EXPECT_EQ(map.Skipped(), 0) << name << "/map.txt has lines that are no topics";
    for (const auto& [context, topic] : map.Topics()) {
      ++topics;
      // A topic has no page of its own, so one that is only an anchor is looked up on the contents
      // page.
      EXPECT_EQ(Resolve(help, plat::kHelpContents, topic), "")
          << name << " context 0x" << std::hex << context;
    }
  }
  // Lower bounds, because the loops would also pass if the patterns or the maps yielded nothing.
  EXPECT_GT(links, 300);
  EXPECT_GT(topics, 90);
}

}  // namespace
