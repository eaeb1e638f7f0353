#pragma once
// Scripted runs: settings for tests that drive a program as a user would, read once at
// start-up, the same for every program of the suite.
//   QV_MESSAGE_SCRIPT   answers to message boxes, one a line (OK, Cancel, Yes, No ...)
//   QV_MESSAGE_RECORD   every message text appended, one a line, line breaks as "\n"
//   QV_CHOICE_SCRIPT    answers to file and folder choices, one a line: a path or Cancel;
//                       "filter:N path" chooses the path with the dialog's file type N
//                       (from 1): a save name without an extension gets the type's
//   QV_OPEN_DOCUMENT    a file opened after start-up through the program's File > Open,
//                       its file choice answered with the file
//   QV_RUN_COMMANDS     menu command ids (spaces or commas between), run in order, each
//                       once the work of the one before has ended; while a modal dialog or
//                       wizard that came up is waiting, an id is one of its buttons (9 its
//                       Help, or F1 of a dialog with help of its own), and an
//                       id the main window has no command for is a button of an open
//                       modeless dialog (the active one first). "drag:X1:Y1:X2:Y2" drags
//                       with the left button from one point of the main window to another,
//                       "rclick:X:Y" clicks the right button, "dclick:X:Y" double-clicks
//                       the left one, in the saved window's pixels;
//                       "while:ID" runs command ID while the work of the one before still
//                       pumps (a playback that runs until it is stopped, a calculation's
//                       Stop), at its first pump at which the command is enabled, or at
//                       once when that work has ended; "waitfile:PATH" waits (up to 60 s,
//                       then the script cannot be followed) until the file PATH has
//                       changed (made, written or replaced) since the run last looked at
//                       it, at its start or at its last wait for that file: another
//                       program has acted
//   QV_CONTROL_VALUES   a file of lines "<control id> <text>" typed into the waiting
//                       dialog or wizard page before the next id; a line "-" ends the
//                       values of one dialog step and starts those of the next
//   QV_SAVE_WINDOW      a PNG of the main window after the last command has been drawn;
//                       each open modeless dialog and the help window, and a modal dialog
//                       or sheet left waiting by the last command, is saved beside it
//                       ("<name>.dialogN.png"), and
//                       "<png>.txt" lists their titles, sizes and controls' texts and
//                       places (a sheet's: its active page's)
//   QV_QUIT_AFTER_PAINT the program ends after that (or, without a script, after its
//                       first paint), once the programs it started have ended
//   QV_NO_SPLASH        any value: the designer starts without its splash and
//                       the pause behind it, as an automation start does
//   QV_WALK_COMMANDS    after the steps above, every command of the menus and toolbars
//                       run in turn with every dialog cancelled ("cancel") or accepted
//                       ("accept"); with QV_WALK_RECORD, QV_WALK_WATCH, QV_WALK_TABLE and
//                       QV_WALK_LIMIT (platform/ui/scripted/commandwalk.h says them)
// Each value may be a list "PROGRAM=value;PROGRAM=value" (program names without regard to
// case; an item without a name serves the programs not named), and "%p" in it stands for
// the program's name, so that a designer and the tools it starts, which inherit its
// environment, each take their own. Relative paths, in the values and in the choice
// script, are taken from the folder the first program was started in. A script that
// cannot be followed (an unreadable file, an unknown command id, a value a control does
// not take, a dialog during start-up with no step left to answer it in a run that is to
// end by itself) ends the program at once with exit code 3 and its reason on stderr.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace plat {

// The value for the program from the text of a setting (see above); empty when none.
std::string ScriptSettingFor(const std::string& raw, const std::string& program);
// The same from the environment.
std::string ScriptSetting(const char* name, const std::string& program);
// A path of a script made absolute against the folder of the run's first program.
std::string ScriptPath(const std::string& path);

// The answer a script word names ("OK", "Cancel", "Yes", "No", "Abort", "Retry",
// "Ignore", any case); 0 for another word.
int ScriptAnswer(const std::string& word);

// One step of QV_RUN_COMMANDS: a command or button id, or a mouse action at points of the
// main window.
struct RunStep {
  enum class Kind { Command, Drag, RightClick, DoubleClick, While, WaitFile };
  Kind kind = Kind::Command;
  int id = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string path;  // of a wait, as written
};
// The steps of QV_RUN_COMMANDS. False, with the offending word, for anything but positive
// numbers, the mouse words and the waits between spaces, tabs and commas.
bool ParseRunSteps(const std::string& text, std::vector<RunStep>* steps, std::string* bad);

// A mouse step (drag, right click, double click) at points of the window, delivered to the
// widget under its first point; false when no part of the window lies under it.
bool SendMouseStep(QWidget* window, const RunStep& step);

// One control value of QV_CONTROL_VALUES.
struct ControlValue {
  int id = 0;
  std::string text;
};
// The values of each dialog step in order. False, with the offending line, for a line
// that does not start with a control id.
bool ParseControlValues(const std::string& text, std::vector<std::vector<ControlValue>>* steps,
                        std::string* bad);

// What a program gives its scripted run once its start-up has ended.
struct ScriptTarget {
  QWidget* window = nullptr;  // the main window: saved, and searched for commands
  QWidget* paintWidget = nullptr;  // whose paint ends the program (the window when null)
  // The command of File > Open for the file (the designer has one for projects and one
  // for layouts); QV_OPEN_DOCUMENT runs it with its file choice answered by the path.
  std::function<int(const std::string& path)> openCommand;
  // The command of an id (the window's actions carrying it when empty).
  std::function<QAction*(int id)> findCommand;
  // Brings the commands' enabled and checked states up to date, as opening a menu does.
  std::function<void()> updateCommands;
  // The documents open, as one text (the window's title when empty): the command walk
  // opens its documents again when a command has changed it.
  std::function<std::string()> documents;
  // Lines written beside the saved picture ("<png>.txt"), after "window <w> <h>": where
  // the program's map view lies in it and which map coordinates its corners show.
  std::function<std::string(QWidget* window)> describe;
};

class ScriptedRun {
 public:
  // Reads the settings for the program. Installs the message and choice scripts when they
  // are set (replacing whatever services were installed).
  explicit ScriptedRun(const std::string& program);
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // Anything to do after start-up: a document, commands, control values, a picture.
  bool HasSteps() const;
  bool QuitAfterPaint() const;
  // From here on, a modal dialog that comes up (during start-up) takes the first ids as
  // its buttons.
  void BeginStartup();
  // Start-up has ended: the document, the commands and the picture follow from the event
  // loop. With nothing to do, QV_QUIT_AFTER_PAINT ends the program after the first paint.
  void StartupEnded(const ScriptTarget& target);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace plat
