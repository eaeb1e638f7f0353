#include "platform/ui/scripted/scriptedrun.h"

#include "platform/automation.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/childwatch.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/help.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/scripted/commandwalk.h"
#include "platform/ui/scripted/quitafterpaint.h"
#include "platform/ui/drawing/text.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace plat {
namespace {

constexpr const char* kFolderVariable = "QV_SCRIPT_FOLDER";

[[noreturn]] void Fail(const std::string& program, const std::string& why) {
  std::fprintf(stderr, "Scripted run of %s: %s\n", program.c_str(), why.c_str());
  std::fflush(nullptr);
  std::_Exit(3);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// "NAME=" at the start of a list item: a program name is letters, digits and "_".
bool SplitNamed(const std::string& item, std::string* name, std::string* value) {
  const size_t eq = item.find('=');
  if (eq == 0 || eq == std::string::npos) return false;
  for (size_t i = 0; i < eq; ++i) {
    const unsigned char c = static_cast<unsigned char>(item[i]);
    if (!std::isalnum(c) && c != '_') return false;
  }
  *name = item.substr(0, eq);
  *value = item.substr(eq + 1);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Answers from the script file, every text into the record file.
class RecordedScript : public ScriptedMessageService {
 public:
  RecordedScript(const std::vector<std::string>& lines, std::string record)
      : record_(std::move(record)) {
    for (const std::string& line : lines)
      if (int a = ScriptAnswer(Trimmed(line))) QueueAnswer(static_cast<Answer>(a));
  }
  Answer Show(const std::string& text, const std::string& caption, Buttons buttons,
              Icon icon) override {
    if (!record_.empty()) {
      std::string line;
      for (char c : text) {
        if (c == '\n')
          line += "\\n";
        else
          line.push_back(c);
      }
      if (FILE* f = std::fopen(record_.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
      }
    }
    return ScriptedMessageService::Show(text, caption, buttons, icon);
  }

 private:
  std::string record_;
};

// Answers from the choice script; once it has run out, each choice is cancelled with a
// note on stderr, so that a test sees which question it did not answer.
class ChoiceScript : public ScriptedFileChoiceService {
 public:
  std::optional<std::string> Choose(const FileChoiceRequest& request) override {
    if (left_ == 0) {
      std::fprintf(stderr, "Scripted run: no answer left for the file choice \"%s\"\n",
                   request.title.c_str());
      return ScriptedFileChoiceService::Choose(request);
    }
    --left_;
    return ScriptedFileChoiceService::Choose(request);
  }
  void Add(std::optional<std::string> path, int32_t filterIndex = 0) {
    if (path && filterIndex > 0)
      QueueAnswer(std::move(*path), filterIndex);
    else
      QueueAnswer(std::move(path));
    ++left_;
  }

 private:
  size_t left_ = 0;
};

// The standard button of a message box for an answer value.
QMessageBox::StandardButton MessageBoxButton(int id) {
  switch (id) {
    case IdOk: return QMessageBox::Ok;
    case IdCancel: return QMessageBox::Cancel;
    case IdAbort: return QMessageBox::Abort;
    case IdRetry: return QMessageBox::Retry;
    case IdIgnore: return QMessageBox::Ignore;
    case IdYes: return QMessageBox::Yes;
    case IdNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

// Tells the run when a modal window comes up.
class ModalShowFilter : public QObject {
 public:
  explicit ModalShowFilter(std::function<void()> onShow) : onShow_(std::move(onShow)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && w->isModal()) onShow_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onShow_;
};

// The window's menus as lines for a test: "menubar <title>" for each menu of the bar, then
// "menu <menu path>\t<item text>\t<shortcut the text shows>\t<shortcuts bound>" for each
// item (the path's menus joined by " > ", texts with their "&" marks, shortcuts in the
// portable spelling, comma-separated), and "key <shortcut>\t<commands bound to it>" for
// every shortcut of the window's commands.
std::string DescribeMenus(QWidget* window) {
  auto* main = qobject_cast<QMainWindow*>(window);
  if (!main) return {};
  std::string text;
  const auto portable = [](const QAction* a) {
    std::string keys;
    for (const QKeySequence& k : a->shortcuts()) {
      if (!keys.empty()) keys += ',';
      keys += FromQString(k.toString(QKeySequence::PortableText));
    }
    return keys;
  };
  std::function<void(QMenu*, const std::string&)> walk = [&](QMenu* menu, const std::string& path) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      const std::string item = FromQString(a->text());
      const std::string shown = MenuTextShortcut(item);
      text += "menu " + path + "\t" + item.substr(0, item.rfind('\t')) + "\t" + shown + "\t" + portable(a) + "\n";
      if (QMenu* sub = a->menu()) walk(sub, path + " > " + item);
    }
  };
  for (QAction* a : main->menuBar()->actions()) {
    if (!a->menu()) continue;
    const std::string title = FromQString(a->text());
    text += "menubar " + title + "\n";
    walk(a->menu(), title);
  }
  std::map<std::string, int> keys;
  for (const QAction* a : window->findChildren<QAction*>())
    if (!a->associatedObjects().isEmpty())
      for (const QKeySequence& k : a->shortcuts()) ++keys[FromQString(k.toString(QKeySequence::PortableText))];
  for (const auto& [k, n] : keys) text += "key " + k + "\t" + std::to_string(n) + "\n";
  return text;
}

}  // namespace

std::string ScriptSettingFor(const std::string& raw, const std::string& program) {
  std::string value;
  bool named = false;
  // A list has at least one "NAME=" item; anything else is a plain value for everyone.
  std::vector<std::string> items;
  {
    size_t start = 0;
    for (;;) {
      const size_t semi = raw.find(';', start);
      items.push_back(raw.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }
  bool isList = false;
  for (const std::string& item : items) {
    std::string n, v;
    if (SplitNamed(Trimmed(item), &n, &v)) isList = true;
  }
  if (!isList) {
    value = raw;
  } else {
    std::string fallback;
    for (const std::string& item : items) {
      std::string n, v;
      const std::string t = Trimmed(item);
      if (SplitNamed(t, &n, &v)) {
        if (!named && SameNoCase(n, program)) {
          value = v;
          named = true;
        }
      } else if (!t.empty() && fallback.empty()) {
        fallback = t;
      }
    }
    if (!named) value = fallback;
  }
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == 'p') {
      out += program;
      ++i;
    } else {
      out.push_back(value[i]);
    }
  }
  return out;
}

std::string ScriptSetting(const char* name, const std::string& program) {
  const char* raw = std::getenv(name);
  return raw ? ScriptSettingFor(raw, program) : std::string();
}

std::string ScriptPath(const std::string& path) {
  const char* folder = std::getenv(kFolderVariable);
  return FullPath(path, folder && *folder ? std::string(folder) : std::string());
}

int ScriptAnswer(const std::string& word) {
  struct Word {
    const char* text;
    Answer answer;
  } words[] = {{"OK", IdOk},       {"Cancel", IdCancel}, {"Yes", IdYes},      {"No", IdNo},
               {"Abort", IdAbort}, {"Retry", IdRetry},   {"Ignore", IdIgnore}};
  for (const Word& w : words)
    if (SameNoCase(word, w.text)) return w.answer;
  return 0;
}

namespace {

// A whole number of at most nine digits, negative only where allowed.
bool ReadNumber(const std::string& word, bool negative, int* value) {
  size_t i = negative && !word.empty() && word[0] == '-' ? 1 : 0;
  if (word.size() == i || word.size() - i > 9) return false;
  for (size_t k = i; k < word.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(word[k]))) return false;
  *value = static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
  return true;
}

bool ReadStep(const std::string& word, RunStep* step) {
  const size_t colon = word.find(':');
  if (colon == std::string::npos) {
    step->kind = RunStep::Kind::Command;
    return ReadNumber(word, false, &step->id) && step->id > 0;
  }
  const std::string name = word.substr(0, colon);
  if (SameNoCase(name, "waitfile")) {
    step->kind = RunStep::Kind::WaitFile;
    step->path = word.substr(colon + 1);
    return !step->path.empty();
  }
  std::vector<int> values;
  for (size_t start = colon + 1;;) {
    const size_t next = word.find(':', start);
    int v = 0;
    if (!ReadNumber(word.substr(start, next == std::string::npos ? next : next - start), true, &v))
      return false;
    values.push_back(v);
    if (next == std::string::npos) break;
    start = next + 1;
  }
  if (SameNoCase(name, "drag") && values.size() == 4) {
    step->kind = RunStep::Kind::Drag;
    step->x1 = values[0], step->y1 = values[1], step->x2 = values[2], step->y2 = values[3];
    return true;
  }
  if (SameNoCase(name, "while") && values.size() == 1 && values[0] > 0) {
    step->kind = RunStep::Kind::While;
    step->id = values[0];
    return true;
  }
  if ((SameNoCase(name, "rclick") || SameNoCase(name, "dclick")) && values.size() == 2) {
    step->kind =
        SameNoCase(name, "rclick") ? RunStep::Kind::RightClick : RunStep::Kind::DoubleClick;
    step->x1 = step->x2 = values[0], step->y1 = step->y2 = values[1];
    return true;
  }
  return false;
}

}  // namespace

bool ParseRunSteps(const std::string& text, std::vector<RunStep>* steps, std::string* bad) {
  steps->clear();
  std::string word;
  auto take = [&]() {
    if (word.empty()) return true;
    RunStep step;
    if (!ReadStep(word, &step)) {
      *bad = word;
      return false;
    }
    steps->push_back(step);
    word.clear();
    return true;
  };
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') {
      if (!take()) return false;
    } else {
      word.push_back(c);
    }
  }
  return take();
}

bool ParseControlValues(const std::string& text, std::vector<std::vector<ControlValue>>* steps,
                        std::string* bad) {
  steps->assign(1, {});
  for (const std::string& raw : Lines(text)) {
    const std::string line = Trimmed(raw);
    if (line.empty()) continue;
    if (line == "-") {
      steps->emplace_back();
      continue;
    }
    size_t i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    size_t j = i;
    while (j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j]))) ++j;
    if (j == i || j - i > 9 || (j < raw.size() && raw[j] != ' ' && raw[j] != '\t')) {
      *bad = raw;
      return false;
    }
    ControlValue v;
    v.id = std::atoi(raw.substr(i, j - i).c_str());
    // One blank (or tab) parts the id from the text, which is kept as it stands.
    v.text = j < raw.size() ? raw.substr(j + 1) : std::string();
    steps->back().push_back(v);
  }
  if (steps->size() == 1 && steps->front().empty()) steps->clear();
  return true;
}

bool SendMouseStep(QWidget* window, const RunStep& step) {
  const QPoint from(step.x1, step.y1), to(step.x2, step.y2);
  QWidget* under = window ? window->childAt(from) : nullptr;
  if (!under) under = window;
  if (!under || !window->rect().contains(from) || !window->rect().contains(to)) return false;
  const Qt::MouseButton button =
      step.kind == RunStep::Kind::RightClick ? Qt::RightButton : Qt::LeftButton;
  // Posted, then delivered: a press that tracks the drag in a loop of its own (a rubber
  // line) finds the moves and the release waiting for it.
  auto post = [&](QEvent::Type type, QPoint at, Qt::MouseButton pressed, Qt::MouseButtons held) {
    const QPoint local = under->mapFrom(window, at);
    QCoreApplication::postEvent(under, new QMouseEvent(type, QPointF(local),
                                                       QPointF(under->mapToGlobal(local)),
                                                       pressed, held, Qt::NoModifier));
  };
  post(QEvent::MouseButtonPress, from, button, button);
  if (from != to) {
    // In steps, as a hand moves, so that a view drawing the line sees it go.
    constexpr int kSteps = 8;
    for (int k = 1; k <= kSteps; ++k)
      post(QEvent::MouseMove, from + (to - from) * k / kSteps, Qt::NoButton, button);
  }
  post(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  // The second press of a double click arrives as the window system sends it.
  if (step.kind == RunStep::Kind::DoubleClick) {
    post(QEvent::MouseButtonDblClick, to, button, button);
    post(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  }
  QCoreApplication::sendPostedEvents(under);
  return true;
}

// ---------------------------------------------------------------- the run

// What a wait compares: a file made, written or replaced differs in one of these.
struct FileState {
  bool exists = false;
  long long size = 0, modified = 0, changed = 0;
  unsigned long long inode = 0;
  bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path) {
  FileState s;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.size = st.st_size;
  s.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  s.inode = st.st_ino;
  return s;
}

constexpr int kWaitPollMs = 50;
constexpr int kWaitLimitSeconds = 60;

struct ScriptedRun::Impl {
  std::string program;
  // Each waited-for file as the run last saw it, and when the wait in progress began.
  std::map<std::string, FileState> seen;
  std::optional<std::chrono::steady_clock::time_point> waitBegan;
  std::string openDocument;
  std::string saveWindow;
  std::vector<RunStep> ids;
  size_t nextId = 0;
  std::vector<std::vector<ControlValue>> values;
  size_t nextValues = 0;
  bool quit = false;

  ScriptTarget target;
  bool begun = false;
  bool startupEnded = false;
  bool opened = false;
  bool finished = false;
  bool posted = false;
  // The modal window in front when each action in progress began, innermost last.
  std::vector<QPointer<QWidget>> actions;
  // Programs started by the run's actions: not yet heard from, and still running.
  std::set<int> unattached;
  std::set<int> running;
  int listener = -1;
  int pumpHook = -1;
  std::unique_ptr<ModalShowFilter> modalFilter;
  std::unique_ptr<QuitAfterPaintFilter> quitFilter;
  // QV_WALK_COMMANDS: the walk after the script's own steps.
  std::unique_ptr<CommandWalk> walk;
  bool walkStarted = false;
  bool walking = false;

  void Poke() {
    if (posted || finished || !QCoreApplication::instance()) return;
    posted = true;
    QTimer::singleShot(0, qApp, [this] {
      posted = false;
      Check();
    });
  }

  // A modal window that came up inside the innermost action and waits for the user.
  QWidget* WaitingDialog() const {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return nullptr;
    if (!actions.empty() && actions.back().data() == modal) return nullptr;
    return modal;
  }

  void Check() {
    if (finished || walking) return;
    if (WhileStepDue() && !WaitingDialog() && IsPumpingOrPainting()) {
      RunWhileStep();
      return;
    }
    if (IsBusy()) {
      RunWhenNotBusy([this] { Poke(); });
      return;
    }
    QWidget* dialog = WaitingDialog();
    // An action still at work (not waiting in a dialog of its own) is heard from when it
    // returns or a dialog comes up.
    if (!actions.empty() && !dialog) return;
    // A program just started: on once it has called this one (attached) or ended.
    if (!unattached.empty()) return;
    if (!startupEnded) {
      if (dialog && nextId < ids.size() && ids[nextId].kind != RunStep::Kind::WaitFile) {
        RunId(ids[nextId++]);
      } else if (dialog && quit) {
        // A run that is to end by itself has no one to answer it: it would wait for good.
        Fail(program, "the dialog \"" + FromQString(dialog->windowTitle()) +
                          "\" came up during start-up and no step of the script is left for it");
      }
      return;
    }
    if (!opened) {
      opened = true;
      if (!openDocument.empty() && !dialog) {
        const int id = target.openCommand ? target.openCommand(openDocument) : 0;
        if (id <= 0) Fail(program, "nothing opens " + openDocument);
        Act([this, id] {
          ScopedScriptedFileChoice choice;
          choice->QueueAnswer(openDocument);
          RunCommand(id);
        });
        return;
      }
    }
    if (nextId < ids.size()) {
      if (ids[nextId].kind == RunStep::Kind::WaitFile)
        WaitForFile(ids[nextId]);
      else
        RunId(ids[nextId++]);
      return;
    }
    // A program whose window is a modal wizard is walked in it.
    if (walk && !walkStarted && (!dialog || dialog == target.window)) {
      walkStarted = walking = true;
      walk->Start(target, [this] {
        walking = false;
        Poke();
      });
      return;
    }
    Finish();
  }

  // On to the next step once the file has changed; else a look again shortly.
  void WaitForFile(const RunStep& step) {
    const std::string path = ScriptPath(step.path);
    const FileState now = StateOf(path);
    if (!(now == seen[path])) {
      seen[path] = now;
      waitBegan.reset();
      ++nextId;
      Poke();
      return;
    }
    const auto clock = std::chrono::steady_clock::now();
    if (!waitBegan) waitBegan = clock;
    if (clock - *waitBegan > std::chrono::seconds(kWaitLimitSeconds))
      Fail(program, path + " did not change within " + std::to_string(kWaitLimitSeconds) + " s");
    QTimer::singleShot(kWaitPollMs, qApp, [this] { Poke(); });
  }

  // A "while" step goes in during the work of the action before it, from its pump, also
  // while a calculation holds the program busy (its Stop is chosen so), at the first pump
  // at which its command is enabled. False when it did not go in.
  bool RunWhileStep() {
    if (finished || !WhileStepDue() || WaitingDialog() || !IsPumpingOrPainting()) return false;
    const int id = ids[nextId].id;
    if (!CommandEnabled(id)) return false;
    ++nextId;
    Act([this, id] { RunCommand(id); });
    return true;
  }

  // The next step is a "while" step and a command of the script is at work.
  bool WhileStepDue() const {
    return startupEnded && opened && !actions.empty() && nextId < ids.size() &&
           ids[nextId].kind == RunStep::Kind::While;
  }

  void Act(const std::function<void()>& action) {
    actions.emplace_back(QApplication::activeModalWidget());
    action();
    actions.pop_back();
    Poke();
  }

  void RunId(const RunStep& step) {
    if (step.kind != RunStep::Kind::Command && step.kind != RunStep::Kind::While) {
      Act([this, step] { Mouse(step); });
      return;
    }
    const int id = step.id;
    if (QWidget* dialog = WaitingDialog()) {
      TypeValues(dialog);
      Act([this, dialog, id] { Press(dialog, id); });
    } else if (QWidget* modeless = CommandOf(id) ? nullptr : ModelessWithButton(id)) {
      TypeValues(modeless);
      Act([this, modeless, id] { Press(modeless, id); });
    } else {
      Act([this, id] { RunCommand(id); });
    }
  }

  // The command's state as its menu would show it now; true for an id of no command,
  // which RunCommand reports.
  bool CommandEnabled(int id) const {
    QAction* action = CommandOf(id);
    if (!action) return true;
    UpdateStates(action);
    return action->isEnabled();
  }

  QAction* CommandOf(int id) const {
    return target.findCommand ? target.findCommand(id) : FindCommandAction(target.window, id);
  }

  // The visible modeless dialogs of the program, the active one first.
  std::vector<QWidget*> ModelessDialogs() const {
    std::vector<QWidget*> found;
    QWidget* active = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == target.window || !w->isVisible() || w->isModal()) continue;
      if (!DialogOfWindow(w) && !IsHelpWindow(w)) continue;
      if (w == active)
        found.insert(found.begin(), w);
      else
        found.push_back(w);
    }
    return found;
  }

  QWidget* ModelessWithButton(int id) const {
    for (QWidget* w : ModelessDialogs())
      if (DialogOfWindow(w)->GetDlgButton(id)) return w;
    return nullptr;
  }

  void Mouse(const RunStep& step) {
    if (!SendMouseStep(target.window, step))
      Fail(program, "no part of the window lies under the mouse at " + std::to_string(step.x1) +
                        " " + std::to_string(step.y1));
  }

  QWidget* Control(QWidget* dialog, int id) {
    if (PropertySheet* sheet = PropertySheet::OfWindow(dialog)) {
      PropertyPage* page = sheet->GetActivePage();
      return page ? page->GetDlgItem(id) : nullptr;
    }
    if (Dialog* d = DialogOfWindow(dialog)) return d->GetDlgItem(id);
    return nullptr;
  }

  void TypeValues(QWidget* dialog) {
    if (nextValues >= values.size()) return;
    for (const ControlValue& v : values[nextValues]) {
      QWidget* control = Control(dialog, v.id);
      if (!control)
        Fail(program, "the dialog \"" + FromQString(dialog->windowTitle()) + "\" has no control " +
                          std::to_string(v.id));
      if (!TypeIntoControl(control, v.text))
        Fail(program, "control " + std::to_string(v.id) + " does not take \"" + v.text + "\"");
    }
    ++nextValues;
  }

  void Click(QAbstractButton* button, int id) {
    if (!button->isEnabled() || !button->isVisible()) {
      std::fprintf(stderr, "Scripted run of %s: button %d is disabled\n", program.c_str(), id);
      return;
    }
    button->click();
  }

  // Help (a sheet's Help button, a dialog's F1), control 9 as in the Windows suite.
  static constexpr int kSheetHelp = 9;

  void Press(QWidget* dialog, int id) {
    if (PropertySheet* sheet = PropertySheet::OfWindow(dialog)) {
      switch (id) {
        case ID_WIZBACK: return sheet->PressBack();
        case ID_WIZNEXT: return sheet->PressNext();
        case ID_WIZFINISH:
        case IdOk: return sheet->PressFinish();
        case IdCancel: return sheet->PressCancel();
        case kSheetHelp: return sheet->PressHelp();
        default: break;
      }
      PropertyPage* page = sheet->GetActivePage();
      if (QAbstractButton* b = page ? page->GetDlgButton(id) : nullptr) return Click(b, id);
      Fail(program, "the sheet \"" + FromQString(dialog->windowTitle()) + "\" has no button " +
                        std::to_string(id));
    }
    if (Dialog* d = DialogOfWindow(dialog)) {
      if (QAbstractButton* b = d->GetDlgButton(id)) return Click(b, id);
      if (id == kSheetHelp && d->PressHelp()) return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      if (QAbstractButton* b = box->button(MessageBoxButton(id))) return Click(b, id);
    }
    if (auto* q = qobject_cast<QDialog*>(dialog)) {
      if (id == IdOk) return q->accept();
      if (id == IdCancel) return q->reject();
    }
    Fail(program, "the dialog \"" + FromQString(dialog->windowTitle()) + "\" has no button " +
                      std::to_string(id));
  }

  // As the command's menu would be opened: the states brought up to date.
  void UpdateStates(QAction* action) const {
    if (target.updateCommands) target.updateCommands();
    std::vector<QMenu*> menus;
    for (QObject* o : action->associatedObjects())
      for (auto* m = qobject_cast<QMenu*>(o); m;) {
        menus.push_back(m);
        QMenu* parent = nullptr;
        for (QObject* up : m->menuAction()->associatedObjects())
          if (auto* pm = qobject_cast<QMenu*>(up)) parent = pm;
        m = parent;
      }
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) emit (*it)->aboutToShow();
  }

  void RunCommand(int id) {
    QAction* action = CommandOf(id);
    if (!action) Fail(program, "no command " + std::to_string(id));
    UpdateStates(action);
    if (!action->isEnabled()) {
      std::fprintf(stderr, "Scripted run of %s: command %d is disabled\n", program.c_str(), id);
      return;
    }
    action->trigger();
  }

  void Finish() {
    finished = true;
    if (!saveWindow.empty() && target.window) {
      QWidget* w = target.window;
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
      const QPixmap picture = w->grab();
      if (picture.isNull() || !picture.save(PathToQString(saveWindow), "PNG"))
        Fail(program, "could not save the window as " + saveWindow);
      std::string text = "window " + std::to_string(picture.width()) + " " +
                         std::to_string(picture.height()) + "\n";
      if (target.describe) text += target.describe(w);
      text += DescribeMenus(w);
      text += SaveModelessDialogs();
      if (FILE* f = std::fopen((saveWindow + ".txt").c_str(), "wb")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
      } else {
        Fail(program, "could not write " + saveWindow + ".txt");
      }
    }
    if (quit) WaitThenQuit();
  }

  // The dialog whose controls a window shows: a sheet's active page.
  static const Dialog* ControlsOf(QWidget* w) {
    if (PropertySheet* sheet = PropertySheet::OfWindow(w)) return sheet->GetActivePage();
    return DialogOfWindow(w);
  }

  // Each open modeless dialog, and a modal dialog or sheet still waiting after the last
  // command, as "<name>.dialogN.png" beside the window's picture, and the lines that say
  // what it shows: "dialog N <w> <h> <title>", then "control N <id> <text>", then where
  // each shown control lies in the picture, "place N <id> <x> <y> <w> <h>".
  std::string SaveModelessDialogs() {
    std::string stem = saveWindow;
    if (stem.size() > 4 && SameNoCase(stem.substr(stem.size() - 4), ".png"))
      stem.resize(stem.size() - 4);
    std::string text;
    int n = 0;
    std::vector<QWidget*> shown = ModelessDialogs();
    // A waiting dialog of the toolkit's own (a print preview) is saved as a picture alone.
    if (QWidget* modal = WaitingDialog()) shown.push_back(modal);
    for (QWidget* w : shown) {
      ++n;
      const QPixmap picture = w->grab();
      const std::string path = stem + ".dialog" + std::to_string(n) + ".png";
      if (picture.isNull() || !picture.save(PathToQString(path), "PNG"))
        Fail(program, "could not save a dialog as " + path);
      text += "dialog " + std::to_string(n) + " " + std::to_string(picture.width()) + " " +
              std::to_string(picture.height()) + " " + FromQString(w->windowTitle()) + "\n";
      const Dialog* d = ControlsOf(w);
      if (!d) continue;
      for (int id : d->GetDlgItemIds()) {
        std::string value = d->GetDlgItemText(id);
        for (char& c : value)
          if (c == '\n' || c == '\r') c = ' ';
        text += "control " + std::to_string(n) + " " + std::to_string(id) + " " + value + "\n";
      }
      for (int id : d->GetDlgItemIds()) {
        const QWidget* c = d->GetDlgItem(id);
        if (!c || !c->isVisible() || !w->isAncestorOf(c)) continue;
        const QPoint at = c->mapTo(w, QPoint(0, 0));
        text += "place " + std::to_string(n) + " " + std::to_string(id) + " " +
                std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
                std::to_string(c->width()) + " " + std::to_string(c->height()) + "\n";
      }
    }
    return text;
  }

  // The programs this one started end first: they may still call it.
  void WaitThenQuit() {
    if (!running.empty()) return;  // told again when the last one ends
    QWidget* w = target.paintWidget ? target.paintWidget : target.window;
    if (!w) {
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      return;
    }
    quitFilter = std::make_unique<QuitAfterPaintFilter>();
    w->installEventFilter(quitFilter.get());
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(quitFilter.get());
    w->update();
  }
};

ScriptedRun::ScriptedRun(const std::string& program) : d_(std::make_unique<Impl>()) {
  Impl& d = *d_;
  d.program = program;
  static const char* const kSettings[] = {"QV_MESSAGE_SCRIPT", "QV_MESSAGE_RECORD",
                                          "QV_CHOICE_SCRIPT",  "QV_OPEN_DOCUMENT",
                                          "QV_RUN_COMMANDS",   "QV_CONTROL_VALUES",
                                          "QV_SAVE_WINDOW",    "QV_QUIT_AFTER_PAINT",
                                          "QV_WALK_COMMANDS", "QV_WALK_OUTSIDE"};
  bool any = false;
  for (const char* name : kSettings) any |= std::getenv(name) != nullptr;
  // The first program of a run names the folder its relative paths start from, for the
  // programs it starts (which run in other folders).
  if (any && !std::getenv(kFolderVariable)) setenv(kFolderVariable, CurrentFolder().c_str(), 1);

  auto path = [&](const char* name) {
    const std::string v = ScriptSetting(name, program);
    return v.empty() ? v : ScriptPath(v);
  };
  const std::string messages = path("QV_MESSAGE_SCRIPT");
  if (!messages.empty()) {
    std::string text;
    if (!ReadWholeFile(messages, &text)) Fail(program, "cannot read " + messages);
    SetMessageService(std::make_unique<RecordedScript>(Lines(text), path("QV_MESSAGE_RECORD")));
  }
  const std::string choices = path("QV_CHOICE_SCRIPT");
  if (!choices.empty()) {
    std::string text;
    if (!ReadWholeFile(choices, &text)) Fail(program, "cannot read " + choices);
    auto service = std::make_unique<ChoiceScript>();
    for (const std::string& line : Lines(text)) {
      const std::string t = Trimmed(line);
      if (t.empty()) continue;
      if (SameNoCase(t, "Cancel")) {
        service->Add(std::nullopt);
        continue;
      }
      // "filter:N path": the path chosen with the dialog's file type N (from 1).
      int32_t filter = 0;
      std::string chosen = t;
      if (t.rfind("filter:", 0) == 0) {
        const size_t space = t.find_first_of(" \t");
        const std::string number = t.substr(7, space == std::string::npos ? std::string::npos : space - 7);
        char* end = nullptr;
        const long n = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || n < 1 || n > 99 || space == std::string::npos)
          Fail(program, "\"" + t + "\" is not a file type and a path");
        filter = static_cast<int32_t>(n);
        chosen = Trimmed(t.substr(space));
      }
      service->Add(ScriptPath(chosen), filter);
    }
    SetFileChoiceService(std::move(service));
  }
  d.openDocument = path("QV_OPEN_DOCUMENT");
  d.saveWindow = path("QV_SAVE_WINDOW");
  std::string bad;
  if (!ParseRunSteps(ScriptSetting("QV_RUN_COMMANDS", program), &d.ids, &bad))
    Fail(program, "\"" + bad + "\" is not a command id");
  const std::string values = path("QV_CONTROL_VALUES");
  if (!values.empty()) {
    std::string text;
    if (!ReadWholeFile(values, &text)) Fail(program, "cannot read " + values);
    if (!ParseControlValues(text, &d.values, &bad))
      Fail(program, "\"" + bad + "\" is not \"<control id> <text>\"");
  }
  const std::string rule = ScriptSetting("QV_WALK_COMMANDS", program);
  if (!rule.empty()) {
    WalkSettings walk;
    if (!ParseWalkRule(rule, &walk.rule)) Fail(program, "\"" + rule + "\" is no rule of the walk");
    walk.record = path("QV_WALK_RECORD");
    walk.watch = path("QV_WALK_WATCH");
    {
      std::istringstream folders(ScriptSetting("QV_WALK_OUTSIDE", program));
      for (std::string item; std::getline(folders, item, ',');) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) Fail(program, "\"" + item + "\" is not LABEL=folder");
        walk.outside.emplace_back(item.substr(0, eq), ScriptPath(item.substr(eq + 1)));
      }
    }
    const std::string table = path("QV_WALK_TABLE");
    if (!table.empty()) {
      std::string text;
      if (!ReadWholeFile(table, &text)) Fail(program, "cannot read " + table);
      if (!ParseWalkTable(text, &walk.table, &bad))
        Fail(program, "\"" + bad + "\" is no line of the walk's table");
    }
    walk.state = Trimmed(ScriptSetting("QV_WALK_STATE", program));
    // The documents opened again: the table's "restore" files (paths from the watched
    // folder), those of a line for the state walked where it has one, else the run's
    // document.
    std::vector<std::string> everywhere, inState;
    for (const WalkTableLine& l : walk.table) {
      if (l.kind != "restore" || (!l.state.empty() && !SameNoCase(l.state, walk.state))) continue;
      std::istringstream files(l.value);
      for (std::string f; files >> f;)
        (l.state.empty() ? everywhere : inState).push_back(FullPath(f, walk.watch));
    }
    walk.restore = inState.empty() ? everywhere : inState;
    if (walk.restore.empty() && !d.openDocument.empty()) walk.restore.push_back(d.openDocument);
    if (!walk.state.empty()) {
      const std::string name = "(state " + walk.state + ")";
      bool found = false;
      for (const WalkTableLine& l : walk.table) {
        if (l.kind != "state" || l.path != name) continue;
        found = true;
        std::istringstream words(l.value);
        for (std::string w; words >> w;) {
          WalkStep step;
          if (SameNoCase(w, "next")) {
            step.next = true;
            walk.stateSteps.push_back(step);
            continue;
          }
          step.button = w[0] == '>';
          step.during = w[0] == '~';
          step.beside = w[0] == '&';
          step.waitEnabled = w[0] == '?';
          const bool marked = step.button || step.during || step.beside || step.waitEnabled;
          std::string word = marked ? w.substr(1) : w;
          if (const size_t hash = word.find('#'); hash != std::string::npos && !marked) {
            if (!ReadNumber(word.substr(hash + 1), false, &step.item) || step.item < 0 ||
                word.find('=') != std::string::npos)
              Fail(program, "\"" + w + "\" is not <id>#<item> in " + name);
            word = word.substr(0, hash);
          }
          const size_t eq = word.find('=');
          if (!ReadNumber(word.substr(0, eq), false, &step.id) || step.id <= 0 || eq == 0 ||
              (eq != std::string::npos && eq + 1 == word.size()) ||
              ((step.button || step.during) && walk.stateSteps.empty()) ||
              (step.waitEnabled && eq != std::string::npos))
            Fail(program, "\"" + w + "\" is not [>|~|&|?]<id>[=<file>] after a command in " + name);
          if (eq != std::string::npos) step.file = FullPath(word.substr(eq + 1), walk.watch);
          walk.stateSteps.push_back(step);
        }
      }
      if (!found || walk.stateSteps.empty()) Fail(program, "the walk's table gives no steps for " + name);
    }
    const std::string limit = ScriptSetting("QV_WALK_LIMIT", program);
    if (!limit.empty()) {
      int seconds = 0;
      if (!ReadNumber(Trimmed(limit), false, &seconds) || seconds <= 0)
        Fail(program, "\"" + limit + "\" is no number of seconds");
      walk.commandSeconds = seconds;
    }
    d.walk = std::make_unique<CommandWalk>(program, std::move(walk));
  }
  const std::string quit = ScriptSetting("QV_QUIT_AFTER_PAINT", program);
  d.quit = !quit.empty();
  // A wait counts a change from here on, also one made before the wait's turn comes.
  for (const RunStep& step : d.ids)
    if (step.kind == RunStep::Kind::WaitFile) {
      const std::string file = ScriptPath(step.path);
      d.seen.emplace(file, StateOf(file));
    }
}

ScriptedRun::~ScriptedRun() {
  if (d_->walk) d_->walk->Closed();
  if (d_->listener >= 0) RemoveProcessListener(d_->listener);
  if (d_->pumpHook >= 0) RemovePumpHook(d_->pumpHook);
  if (d_->begun) SetAutomationServedHook({});
}

bool ScriptedRun::HasSteps() const {
  return !d_->openDocument.empty() || !d_->ids.empty() || !d_->values.empty() ||
         !d_->saveWindow.empty() || d_->walk;
}

bool ScriptedRun::QuitAfterPaint() const { return d_->quit; }

void ScriptedRun::BeginStartup() {
  Impl& d = *d_;
  if (d.begun || !HasSteps()) return;
  d.begun = true;
  d.actions.emplace_back(nullptr);  // start-up itself, until StartupEnded
  d.modalFilter = std::make_unique<ModalShowFilter>([&d] { d.Poke(); });
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(d.modalFilter.get());
  d.listener = AddProcessListener([&d](int pid, bool started) {
    if (started) {
      d.unattached.insert(pid);
      d.running.insert(pid);
      return;
    }
    d.unattached.erase(pid);
    d.running.erase(pid);
    if (!d.finished)
      d.Poke();
    else if (d.quit)
      d.WaitThenQuit();
  });
  SetAutomationServedHook([&d](int pid) {
    if (d.unattached.erase(pid)) d.Poke();
  });
  // Only a script with a "while" step looks in from the pumps of its commands' work.
  for (const RunStep& step : d.ids)
    if (step.kind == RunStep::Kind::While) {
      // Straight from the pump that calls the hook: a posted check would wait for the
      // next pump, which may come only after the phase of the work the step is meant for.
      d.pumpHook = AddPumpHook([&d] { d.RunWhileStep(); });
      break;
    }
}

void ScriptedRun::StartupEnded(const ScriptTarget& target) {
  Impl& d = *d_;
  d.target = target;
  if (!d.target.window) d.target.window = target.paintWidget;
  if (!HasSteps()) {
    if (d.quit) {
      d.finished = true;
      d.WaitThenQuit();
    }
    return;
  }
  if (!d.begun) BeginStartup();
  d.startupEnded = true;
  if (!d.actions.empty()) d.actions.erase(d.actions.begin());  // start-up's own entry
  d.Poke();
}

}  // namespace plat
