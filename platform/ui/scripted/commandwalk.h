#pragma once
// The command walk of the scripted runs: every command of a program's menus and toolbars
// run in turn, each dialog it opens answered by one rule, and what each command did written
// to a record for a checker (tests/e2e/commandwalk/).
//   QV_WALK_COMMANDS  the rule: "cancel" (Cancel, No, Escape; file choices cancelled) or
//                     "accept" (OK, Yes or the default button; wizards stepped through
//                     Next to Finish; file choices answered with the name they propose)
//   QV_WALK_RECORD    the record, written a line at a time as the walk goes
//   QV_WALK_WATCH     a folder whose files are compared before and after each command
//   QV_WALK_OUTSIDE   folders outside it compared likewise, "LABEL=folder" separated by
//                     commas; their files are recorded as "LABEL/<path>" (CWD: the
//                     folder's own entries only)
//   QV_WALK_TABLE     the walk's table: lines "<menu path> | <rule> | <kind> | <value> |
//                     <reason>"; the walk itself reads the kinds "skip" (not run), "last"
//                     (run after the others, in the table's order) and "then" (steps run
//                     after the command, in the form of QV_RUN_COMMANDS, "escape" a press
//                     of the Escape key: how a command that waits for the mouse is ended)
//                     "toggles" (a command without a check mark that switches a state:
//                     run a second time, as a checked one is) and "state" (below)
//   QV_WALK_STATE     the name of a state the commands are walked in: the table's line
//                     "(state NAME) | <rule> | state | <id>[=<file>] ..." gives the commands
//                     that bring the program there, each file choice they open answered
//                     with the file (from the watched folder); ">ID" is a button of the
//                     dialog the command before brought up (of any page of a sheet), then
//                     the dialog is answered OK, or, when none came up, of a modeless
//                     dialog it showed; a checked command is not run again; "~ID" a
//                     command run while the command before works (its calculation's
//                     Stop), recorded "during <id> <path>";
//                     "&ID" a command that starts a program to run beside this one, not
//                     waited for and ended with the walk ("ended-beside <pid>"); "?ID"
//                     waits (up to 60 s) until the command is enabled, then until the
//                     watched folders have been still for a second;
//                     in a program that is a wizard, an id is a button of its page,
//                     "ID#N" chooses item N (from 0) of its list ID and "next" goes on to
//                     the next page
// The walk starts once the document is open and the commands of QV_RUN_COMMANDS have run.
// Exit (57665) goes last. A program that stops answering (no event for 30 s, or one
// command longer than QV_WALK_LIMIT seconds, 600 by default) is ended with exit code 4 and
// the command named in the record.
//
// The record, tab-separated:
//   walk <program> <rule> <commands> [<state>] then "command <id> <menu path>" for each;
//                                              the state's steps are the first command,
//                                              "(state <name>)", id 0
//   state-failed <why>                         a step of the state could not be run
//   start <id> <path>                          before a command runs
//   message <answer> <caption> <text> <icon>   a message box shown and its answer (icon:
//                                              error, warning, question, information, none)
//   choice <kind> <answer> <title>             a file or folder choice ("Cancel" or a path)
//   dialog <answer> <title>                    a dialog answered ("stuck" when it stayed)
//   file <made|changed|rewritten|removed> <path>   of the watched folder, after the command
//   window <title>                             a window the command left open
//   done <id> <path> <outcome> <ms> <windows before> <after> <heap before> <after>
//   disabled|skipped <id> <path>               a command not run
//   enabled <id> <path>                        a command disabled at its turn, walked now
//   restore <documents> ... restored <outcome> <ms> <heap after> <open descriptors>
//                                              the documents opened again
//   hang <id> <path> <why>                     and the program ends
//   ended                                      every command walked
//   closed                                     the program's own end went through
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct ScriptTarget;

enum class WalkRule { Cancel, Accept };
// "cancel" or "accept", any case.
bool ParseWalkRule(const std::string& word, WalkRule* rule);

// One line of the walk's table that the walk itself acts on.
struct WalkTableLine {
  std::string path;  // the menu path, as the record names it
  std::string rule;  // "cancel", "accept" or "both"
  std::string state;  // "<rule>@<state>": the line holds in that state only (lower case)
  std::string kind;
  std::string value;
};
// The table's lines ("#" starts a comment line; blank lines are skipped). False, with the
// line, for a line that does not have at least the path, rule and kind.
bool ParseWalkTable(const std::string& text, std::vector<WalkTableLine>* lines, std::string* bad);

// A step into a state: a command, or a button of the dialog the command before brought up;
// a file choice it opens is answered with the file (none when empty).
struct WalkStep {
  int id = 0;
  std::string file;
  bool button = false;
  // Run while the command before works, at its first pump with this one enabled (Stop).
  bool during = false;
  // The wizard the program is goes on to its next page.
  bool next = false;
  // The program the command starts keeps running beside this one: not waited for, and
  // ended when the walk ends; the command is not run again while that program runs.
  bool beside = false;
  // Waits (up to 60 s) until the command is enabled: another program has answered.
  bool waitEnabled = false;
  // The item (from 0) chosen in the list `id` of the wizard's page: -1 for none.
  int item = -1;
};

struct WalkSettings {
  WalkRule rule = WalkRule::Cancel;
  std::string record;
  std::string watch;
  // Folders outside the watched one, by their labels.
  std::vector<std::pair<std::string, std::string>> outside;
  std::vector<WalkTableLine> table;
  // The files opened again, in order, through the program's File > Open when a command
  // has closed or replaced its document (its window's title is no longer the one the walk
  // began with).
  std::vector<std::string> restore;
  // The state the commands are walked in (QV_WALK_STATE, a table line "(state NAME)" of
  // the kind "state"): its steps, run before the first command and again after each
  // opening of the run.
  std::string state;
  std::vector<WalkStep> stateSteps;
  int quietSeconds = 30;
  int commandSeconds = 600;
};

class CommandWalk {
 public:
  CommandWalk(std::string program, WalkSettings settings);
  ~CommandWalk();
  CommandWalk(const CommandWalk&) = delete;
  CommandWalk& operator=(const CommandWalk&) = delete;

  // Walks the commands of the target's window from the event loop; done runs once every
  // command has been walked (not when a command ended the program).
  void Start(const ScriptTarget& target, std::function<void()> done);
  // The program's end has gone through (the record's "closed").
  void Closed();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace plat
