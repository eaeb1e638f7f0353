#pragma once
// Checks that a program's help names every command of its main window's menus, with the
// text the menu shows (its & marks and shortcut left out).
#include "tests/support/tempdir.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace qvtest {

// A menu text as the planner reads it: "&Run Data...\tCtrl+R" is "Run Data...".
inline std::string PlainMenuText(const QString& text) {
  std::string out;
  const std::string in = text.section('\t', 0, 0).toStdString();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size() && in[i + 1] != '&') continue;
    if (in[i] == '&') ++i;
    out += in[i];
  }
  return out;
}

struct MenuCommand {
  std::string path;  // "View > Zoom > 400%", for the message
  std::string text;  // "400%"
};

// Every command of the window's menu bar, submenus' titles and commands alike; separators
// and the recent files ("&1 /path") are left out.
inline std::vector<MenuCommand> MenuCommands(QWidget* window) {
  std::vector<MenuCommand> found;
  auto* main = qobject_cast<QMainWindow*>(window);
  if (!main || !main->menuBar()) return found;
  static const std::regex recent(R"(^[0-9]+ .*/.*)");
  std::function<void(QMenu*, const std::string&)> walk = [&](QMenu* menu,
                                                             const std::string& where) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      const std::string text = PlainMenuText(a->text());
      if (text.empty() || std::regex_match(text, recent)) continue;
      found.push_back({where + " > " + text, text});
      if (a->menu()) walk(a->menu(), where + " > " + text);
    }
  };
  for (QAction* a : main->menuBar()->actions()) {
    if (!a->menu() || a->isSeparator()) continue;
    const std::string title = PlainMenuText(a->text());
    walk(a->menu(), title);
  }
  return found;
}

// The text of all the staged pages of a help, without markup, its spaces made single.
inline std::string HelpText(const std::string& help) {
  std::string all;
  const std::string folder = ProgramFolder() + "/help/" + help;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".html") all += ReadAll(e.path().string()) + "\n";
  all = std::regex_replace(all, std::regex("<[^>]*>"), " ");
  for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
           {"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "},
           {"&amp;", "&"}})
    for (size_t at = all.find(entity); at != std::string::npos; at = all.find(entity, at))
      all.replace(at, entity.size(), c);
  return std::regex_replace(all, std::regex("\\s+"), " ");
}

// help: the help's name ("qvecho"); window: the program's main window with its menus.
inline void ExpectMenusInHelp(const std::string& help, QWidget* window) {
  const std::vector<MenuCommand> commands = MenuCommands(window);
  ASSERT_GT(commands.size(), 5u) << help << ": the window has no menus";
  const std::string text = HelpText(help);
  std::string missing;
  for (const MenuCommand& c : commands) {
    static const std::regex ends("^\\s+|\\s+$"), spaces("\\s+");
    const std::string want = std::regex_replace(std::regex_replace(c.text, ends, ""), spaces, " ");
    if (text.find(want) == std::string::npos) missing += "\n  " + c.path;
  }
  EXPECT_EQ(missing, "") << help << "'s help does not name these commands:";
}

}  // namespace qvtest
