#include "platform/ui/scripted/commandwalk.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "platform/ui/drawing/text.h"
#include "platform/ui/frame/childwatch.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/scripted/scriptedrun.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace plat {
namespace {

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A text on one record line: line breaks as "\n", tabs as blanks.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      continue;
    else if (c == '\t')
      out.push_back(' ');
    else
      out.push_back(c);
  }
  return out;
}

// The record's word for a message's icon.
const char* IconWord(Icon icon) {
  switch (icon) {
    case Icon::Stop: return "error";
    case Icon::Exclamation: return "warning";
    case Icon::Question: return "question";
    case Icon::Information: return "information";
    case Icon::None: break;
  }
  return "none";
}

const char* AnswerWord(Answer a) {
  switch (a) {
    case IdOk: return "OK";
    case IdCancel: return "Cancel";
    case IdAbort: return "Abort";
    case IdRetry: return "Retry";
    case IdIgnore: return "Ignore";
    case IdYes: return "Yes";
    case IdNo: return "No";
  }
  return "?";
}

std::vector<Answer> ButtonsOf(Buttons b) {
  switch (b) {
    case Buttons::Ok: return {IdOk};
    case Buttons::OkCancel: return {IdOk, IdCancel};
    case Buttons::AbortRetryIgnore: return {IdAbort, IdRetry, IdIgnore};
    case Buttons::YesNoCancel: return {IdYes, IdNo, IdCancel};
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo: return {IdYes, IdNo};
    case Buttons::RetryCancel: return {IdRetry, IdCancel};
  }
  return {IdOk};
}

// The answer of a rule among a box's buttons: Cancel, else No, else Abort, else the one
// button; or OK, else Yes, else the default button.
Answer RuleAnswer(WalkRule rule, Buttons buttons) {
  const std::vector<Answer> offered = ButtonsOf(buttons);
  auto has = [&](Answer a) { return std::find(offered.begin(), offered.end(), a) != offered.end(); };
  const std::vector<Answer> order = rule == WalkRule::Cancel
                                        ? std::vector<Answer>{IdCancel, IdNo, IdAbort}
                                        : std::vector<Answer>{IdOk, IdYes};
  for (Answer a : order)
    if (has(a)) return a;
  return rule == WalkRule::Cancel ? offered.front() : DefaultAnswer(buttons);
}

// ---------------------------------------------------------------- the watched folder

struct FileInfo {
  bool folder = false;
  long long size = 0, modified = 0, changed = 0;
  unsigned long long inode = 0;
  uint64_t hash = 0;
  bool SameStat(const FileInfo& o) const {
    return folder == o.folder && size == o.size && modified == o.modified &&
           changed == o.changed && inode == o.inode;
  }
};
using Snapshot = std::map<std::string, FileInfo>;

uint64_t HashOf(const std::string& path) {
  uint64_t h = 0xcbf29ce484222325ULL;
  std::ifstream in(path, std::ios::binary);
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize n = in.gcount();
    for (std::streamsize i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(buffer[i]);
      h *= 0x100000001b3ULL;
    }
  }
  return h;
}

// The files and folders below root by their paths from it (folders end in "/"); a file
// whose state is that of the previous snapshot keeps its hash unread. Not deep: the
// folder's own entries only.
Snapshot Take(const std::string& root, const Snapshot* previous, bool deep = true) {
  Snapshot out;
  if (root.empty()) return out;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!deep) it.disable_recursion_pending();
    const std::string full = it->path().string();
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0) continue;
    FileInfo f;
    f.folder = S_ISDIR(st.st_mode);
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    if (f.folder) {
      out[rel + "/"] = f;
      continue;
    }
    f.size = st.st_size;
    f.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    f.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    f.inode = st.st_ino;
    const FileInfo* old = nullptr;
    if (previous) {
      auto p = previous->find(rel);
      if (p != previous->end()) old = &p->second;
    }
    f.hash = old && old->SameStat(f) ? old->hash : HashOf(full);
    out[rel] = f;
  }
  return out;
}

// ---------------------------------------------------------------- the record

class Record {
 public:
  explicit Record(const std::string& path) {
    if (!path.empty()) fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  ~Record() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }
  void Line(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i) text.push_back('\t');
      text += OneLine(fields[i]);
    }
    text.push_back('\n');
    std::lock_guard<std::mutex> lock(mutex_);
    Write(text);
  }
  void Write(const std::string& text) {
    if (fd_ < 0) return;
    size_t at = 0;
    while (at < text.size()) {
      const ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
      if (n <= 0) return;
      at += static_cast<size_t>(n);
    }
  }

 private:
  int fd_ = -1;
  std::mutex mutex_;
};

// What a fatal signal writes to the record: the command at work, preformatted, so that a
// crash names it.
int g_crashFd = -1;
char g_crashLine[1024];
std::atomic<size_t> g_crashLength{0};

extern "C" void WalkCrashed(int signal) {
  const size_t n = g_crashLength.load();
  if (g_crashFd >= 0 && n > 0) {
    char line[1100];
    std::memcpy(line, g_crashLine, n);
    const char* name = signal == SIGSEGV ? "SIGSEGV" : signal == SIGABRT ? "SIGABRT" :
                       signal == SIGFPE ? "SIGFPE" : signal == SIGBUS ? "SIGBUS" : "signal";
    size_t len = n;
    for (const char* c = name; *c && len < sizeof line - 2; ++c) line[len++] = *c;
    line[len++] = '\n';
    ssize_t ignored = ::write(g_crashFd, line, len);
    (void)ignored;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// ---------------------------------------------------------------- the answers

class WalkMessages;
class WalkChoices;

struct Sink {
  virtual ~Sink() = default;
  virtual void Event(const std::vector<std::string>& fields) = 0;
  virtual WalkRule Rule() const = 0;
  // The walk is opening its document again: no question of that is the command's.
  virtual bool Restoring() const = 0;
};

class WalkMessages : public MessageService {
 public:
  explicit WalkMessages(Sink* sink) : sink_(sink) {}
  Answer Show(const std::string& text, const std::string& caption, Buttons buttons,
               Icon icon) override {
    // A question that keeps coming back is answered the other way after a few times (a
    // question that asks again on No ends on Yes).
    const int times = ++seen_[text];
    WalkRule rule = sink_->Rule();
    if (times > kRepeats) rule = rule == WalkRule::Cancel ? WalkRule::Accept : WalkRule::Cancel;
    Answer a = sink_->Restoring() ? RestoreAnswer(buttons) : RuleAnswer(rule, buttons);
    sink_->Event({"message", AnswerWord(a), caption.empty() ? GetAppName() : caption, text,
                  IconWord(icon)});
    if (times == kRepeats + 1) sink_->Event({"repeated", text});
    return a;
  }
  void NewCommand() { seen_.clear(); }

 private:
  // The document opened again without keeping what the command changed: No (to saving),
  // else OK, else Yes.
  static Answer RestoreAnswer(Buttons buttons) {
    const std::vector<Answer> offered = ButtonsOf(buttons);
    for (Answer a : {IdNo, IdOk, IdYes})
      if (std::find(offered.begin(), offered.end(), a) != offered.end()) return a;
    return DefaultAnswer(buttons);
  }
  static constexpr int kRepeats = 5;
  Sink* sink_;
  std::map<std::string, int> seen_;
};

class WalkChoices : public FileChoiceService {
 public:
  explicit WalkChoices(Sink* sink) : sink_(sink) {}
  void Queue(const std::string& path) { queued_.push_back(path); }
  // A command that did not ask for the file it was given (it refused to run) leaves no
  // answer for the next one.
  void Unqueue() { queued_.clear(); }
  std::optional<std::string> Choose(const FileChoiceRequest& r) override {
    std::optional<std::string> answer;
    if (!queued_.empty()) {
      answer = queued_.front();
      queued_.pop_front();
    } else if (sink_->Rule() == WalkRule::Accept && !sink_->Restoring()) {
      answer = Proposed(r);
    }
    const char* kind = r.kind == FileChoiceRequest::Kind::Open   ? "open"
                       : r.kind == FileChoiceRequest::Kind::Save ? "save"
                                                                 : "folder";
    sink_->Event({"choice", kind, answer ? *answer : std::string("Cancel"), FileChoiceTitle(r)});
    return answer;
  }

 private:
  // The name the dialog proposes, as its OK would take it; nothing when it proposes none.
  static std::optional<std::string> Proposed(const FileChoiceRequest& r) {
    namespace fs = std::filesystem;
    std::string folder = r.initialFolder;
    if (folder.empty()) folder = fs::current_path().string();
    if (r.kind == FileChoiceRequest::Kind::Folder) return folder;
    if (r.initialName.empty()) return std::nullopt;
    fs::path name(r.initialName);
    fs::path full = name.is_absolute() ? name : fs::path(folder) / name;
    std::string path = full.lexically_normal().string();
    if (r.kind == FileChoiceRequest::Kind::Save && !r.defaultExtension.empty() &&
        full.filename().string().find('.') == std::string::npos)
      path += (r.defaultExtension.front() == '.' ? "" : ".") + r.defaultExtension;
    std::error_code ec;
    if (r.kind == FileChoiceRequest::Kind::Open && r.mustExist && !fs::exists(path, ec))
      return std::nullopt;
    return path;
  }
  Sink* sink_;
  std::deque<std::string> queued_;
};

// Calls back when a modal window comes up, and when the watched widget has painted.
class WalkFilter : public QObject {
 public:
  std::function<void()> onModal;
  std::function<void()> onPaint;
  QPointer<QWidget> painted;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && onModal) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && (w->isModal() || w->windowType() == Qt::Popup)) onModal();
    } else if (event->type() == QEvent::Paint && painted && onPaint) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && (w == painted.data() || painted->isAncestorOf(w))) {
        // After this paint has gone through.
        auto done = onPaint;
        onPaint = nullptr;
        QTimer::singleShot(0, qApp, done);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

std::vector<QWidget*> ShownWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    out.push_back(w);
  }
  return out;
}

// The arena's blocks and those mapped outside it (large blocks are).
size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The process's open file descriptors but the toolkit's event descriptors: each thread with
// an event loop holds one for as long as it lives, and a pool's threads come and go with the
// machine's load, so they would make a steady count look like a leak.
size_t OpenDescriptors() {
  std::error_code ec;
  size_t n = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code linkError;
    const std::string target = std::filesystem::read_symlink(it->path(), linkError).string();
    if (!linkError && target.rfind("anon_inode:", 0) == 0) continue;
    ++n;
  }
  return n;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool ParseWalkRule(const std::string& word, WalkRule* rule) {
  const std::string w = Lower(Trim(word));
  if (w == "cancel") *rule = WalkRule::Cancel;
  else if (w == "accept") *rule = WalkRule::Accept;
  else return false;
  return true;
}

bool ParseWalkTable(const std::string& text, std::vector<WalkTableLine>* lines, std::string* bad) {
  lines->clear();
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
      const size_t bar = line.find(" | ", start);
      fields.push_back(Trim(line.substr(start, bar == std::string::npos ? bar : bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 3;
    }
    if (fields.size() < 3 || fields[0].empty() || fields[2].empty()) {
      *bad = raw;
      return false;
    }
    WalkTableLine l;
    l.path = fields[0];
    l.rule = Lower(fields[1]);
    if (const size_t at = l.rule.find('@'); at != std::string::npos) {
      l.state = Trim(l.rule.substr(at + 1));
      l.rule = l.rule.substr(0, at);
      if (l.state.empty()) {
        *bad = raw;
        return false;
      }
    }
    l.kind = Lower(fields[2]);
    if (fields.size() > 3) l.value = fields[3];
    if (l.rule != "cancel" && l.rule != "accept" && l.rule != "both") {
      *bad = raw;
      return false;
    }
    lines->push_back(l);
  }
  return true;
}

// ---------------------------------------------------------------- the walk

struct CommandWalk::Impl : Sink {
  std::string program;
  WalkSettings settings;
  Record record;
  ScriptTarget target;
  std::function<void()> done;

  struct Command {
    int id = 0;
    std::string path;
    QPointer<QAction> action;
    // A window without menus (a wizard): a button of its page, or the wizard itself
    // answered by the rule.
    QPointer<QAbstractButton> button;
    bool wizard = false;
    // The command run again to switch back what it switched on.
    bool back = false;
    // A toggle without a check mark (the table's "toggles"): run again all the same.
    bool toggles = false;
    std::vector<std::string> then;
  };
  std::vector<Command> commands;
  size_t next = 0;
  bool walking = false;
  bool finished = false;
  int baseLevel = 0;

  // The command at work.
  std::optional<Command> current;
  bool restoring = false;
  bool restoreBroken = false;
  std::string startTitle;
  long long began = 0;
  std::vector<QWidget*> windowsBefore;
  // The windows before a command that is to run again, and whether its own stay meanwhile.
  std::vector<QWidget*> windowsBeforeOn;
  bool keepWindows = false;
  size_t heapBefore = 0;
  Snapshot files;
  std::vector<Snapshot> outsideFiles;  // settings.outside's, in order
  // How often each dialog was answered: a dialog made again at the address of one gone is
  // a new one (a choice that comes back after each graph it shows).
  struct Answered {
    QPointer<QWidget> widget;
    int times = 0;
  };
  std::map<QWidget*, Answered> answered;
  // The dialogs each title came up as in this command: one that keeps coming back is
  // answered the other way after a few times, as a question is.
  std::map<std::string, int> dialogsShown;
  static constexpr int kDialogRepeats = 5;
  QPointer<QWidget> lastModal;
  int settleRounds = 0;
  std::string outcome;
  std::set<int> started;
  // Programs a state started to run beside this one (by the step that started them), and
  // whether a step starting one is at work.
  std::set<int> beside;
  std::map<size_t, std::set<int>> besideOf;
  std::optional<size_t> startingBeside;
  bool Waits() const {
    return std::any_of(started.begin(), started.end(), [&](int pid) { return !beside.count(pid); });
  }

  std::unique_ptr<MessageService> previousMessages;
  std::unique_ptr<FileChoiceService> previousChoices;
  WalkMessages* messages = nullptr;
  WalkChoices* choices = nullptr;
  WalkFilter filter;
  QTimer beat;
  int listener = -1;
  bool nudgePosted = false;

  // The watchdog: no event for quietSeconds, or a command longer than commandSeconds.
  std::thread watchdog;
  std::mutex watchMutex;
  std::condition_variable watchWake;
  bool stopping = false;
  std::atomic<long long> lastBeat{0};
  std::atomic<long long> commandBegan{0};
  std::string watchedCommand;  // "<id>\t<path>", under watchMutex

  Impl(std::string p, WalkSettings s)
      : program(std::move(p)), settings(std::move(s)), record(settings.record) {}

  ~Impl() override {
    {
      std::lock_guard<std::mutex> lock(watchMutex);
      stopping = true;
    }
    watchWake.notify_all();
    if (watchdog.joinable()) watchdog.join();
    if (listener >= 0) RemoveProcessListener(listener);
    if (g_crashFd == record.Fd()) g_crashFd = -1;
    if (messages) {
      // A walk that ended with the program: the services it replaced come back.
      SetMessageService(std::move(previousMessages));
      SetFileChoiceService(std::move(previousChoices));
    }
    if (qApp) qApp->removeEventFilter(&filter);
  }

  // The state is entered with its dialogs accepted, whatever the rule its commands get.
  WalkRule Rule() const override { return enteringState ? WalkRule::Accept : settings.rule; }
  bool enteringState = false;
  bool Restoring() const override { return restoring && !enteringState; }
  void Event(const std::vector<std::string>& fields) override { record.Line(fields); }

  // A line for the walk's rule, in every state or in the one walked.
  bool RuleMatches(const WalkTableLine& l) const {
    if (!l.state.empty() && l.state != Lower(settings.state)) return false;
    return l.rule == "both" || l.rule == (settings.rule == WalkRule::Cancel ? "cancel" : "accept");
  }

  // ------------------------------------------------------------ the commands

  std::string Shown(const std::string& text) const {
    std::string t = Trim(text.substr(0, text.find('\t')));
    // Recent files name the copy being walked: their places, not their folders.
    if (!settings.watch.empty()) {
      for (size_t at; (at = t.find(settings.watch)) != std::string::npos;)
        t.replace(at, settings.watch.size(), "<watched>");
    }
    return t;
  }

  void Enumerate() {
    auto* main = qobject_cast<QMainWindow*>(target.window);
    std::set<int> ids;
    std::set<QAction*> seen;
    std::vector<Command> found;
    auto add = [&](QAction* a, const std::string& path) {
      if (a->isSeparator() || a->menu() || seen.count(a)) return;
      const int id = CommandId(a);
      if (id > 0 && !ids.insert(id).second) return;
      seen.insert(a);
      Command c;
      c.id = id;
      c.path = path;
      c.action = a;
      found.push_back(c);
    };
    std::function<void(QMenu*, const std::string&)> walk = [&](QMenu* menu, const std::string& path) {
      // As the menu opens: the items a menu fills in as it opens are there.
      emit menu->aboutToShow();
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const std::string item = path + " > " + Shown(FromQString(a->text()));
        if (QMenu* sub = a->menu())
          walk(sub, item);
        else
          add(a, item);
      }
    };
    if (PropertySheet* sheet = PropertySheet::OfWindow(target.window)) {
      // A program that is a wizard: the buttons of its first page, then the wizard.
      if (PropertyPage* page = sheet->GetActivePage())
        for (int id : page->GetDlgItemIds()) {
          auto* b = qobject_cast<QPushButton*>(page->GetDlgItem(id));
          if (!b || !b->isVisibleTo(target.window)) continue;
          Command c;
          c.id = id;
          c.path = page->Title() + " > " + Plain(b->text());
          c.button = b;
          found.push_back(c);
        }
      Command w;
      w.path = "Wizard > " + std::string(settings.rule == WalkRule::Cancel ? "Cancel" : "Next to Finish");
      w.wizard = true;
      found.push_back(w);
    }
    if (main) {
      for (QAction* a : main->menuBar()->actions())
        if (QMenu* m = a->menu()) walk(m, Shown(FromQString(a->text())));
      for (QToolBar* bar : main->findChildren<QToolBar*>())
        for (QAction* a : bar->actions()) {
          // A widget that a bar holds (a ruler) is no command.
          if (a->isSeparator() || a->menu() || qobject_cast<QWidgetAction*>(a)) continue;
          QString name = a->text();
          if (name.isEmpty()) name = a->iconText();
          if (name.isEmpty()) name = a->toolTip();
          if (name.isEmpty()) name = a->objectName();
          const std::string text = FromQString(name);
          add(a, "Toolbar " + FromQString(bar->windowTitle()) + " > " + Shown(text));
        }
      // The commands reached by their keys alone.
      for (QAction* a : main->actions())
        if (!a->shortcut().isEmpty())
          add(a, "Key " + FromQString(a->shortcut().toString(QKeySequence::PortableText)));
    }
    // Exit and the table's "last" commands after the others, in that order.
    std::vector<std::string> last;
    for (const WalkTableLine& l : settings.table)
      if (l.kind == "last" && RuleMatches(l)) last.push_back(l.path);
    std::vector<Command> first, end(last.size());
    std::vector<Command> exits;
    for (Command& c : found) {
      if (c.wizard) {
        later.push_back(c);
        continue;
      }
      bool skip = false;
      for (const WalkTableLine& l : settings.table)
        if (l.path == c.path && RuleMatches(l)) {
          if (l.kind == "skip") skip = true;
          if (l.kind == "then") c.then.push_back(l.value);
          if (l.kind == "toggles") c.toggles = true;
        }
      if (skip) {
        skipped.push_back(c);
        continue;
      }
      auto at = std::find(last.begin(), last.end(), c.path);
      if (at != last.end())
        end[static_cast<size_t>(at - last.begin())] = c;
      else if (c.id == 57665)
        exits.push_back(c);
      else
        first.push_back(c);
    }
    commands = first;
    all = first;
    for (Command& c : end)
      if (c.action) all.push_back(c);
    for (Command& c : end)
      if (c.action) later.push_back(c);
    for (Command& c : exits) later.push_back(c);
  }
  std::vector<Command> skipped;
  std::vector<Command> all;  // the commands walked, as listed

  // As the command's menus would be opened: the states brought up to date.
  void UpdateStates(QAction* action) {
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
    // A toolbar's button: the frame brings every state up to date as any menu opens.
    if (menus.empty())
      if (auto* main = qobject_cast<QMainWindow*>(target.window))
        for (QAction* a : main->menuBar()->actions())
          if (a->menu()) {
            menus.push_back(a->menu());
            break;
          }
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) emit (*it)->aboutToShow();
  }

  // The action of a command now: menus that are built again (the recent files) hold new ones.
  QAction* ActionOf(const Command& c) {
    if (c.action) return c.action.data();
    if (c.id > 0)
      return target.findCommand ? target.findCommand(c.id) : FindCommandAction(target.window, c.id);
    return nullptr;
  }

  // ------------------------------------------------------------ the run

  void Begin() {
    walking = true;
    if (record.Fd() >= 0) {
      g_crashFd = record.Fd();
      for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(s, WalkCrashed);
    }
    Enumerate();
    std::vector<std::string> head = {"walk", program,
                                     settings.rule == WalkRule::Cancel ? "cancel" : "accept",
                                     std::to_string(commands.size() + later.size())};
    if (!settings.state.empty()) head.push_back(settings.state);
    Event(head);
    for (const Command& c : commands) Event({"command", std::to_string(c.id), c.path});
    for (const Command& c : later) Event({"command", std::to_string(c.id), c.path});
    startTitle = Documents();
    for (const Command& c : skipped) Event({"skipped", std::to_string(c.id), c.path});
    auto m = std::make_unique<WalkMessages>(this);
    messages = m.get();
    previousMessages = SetMessageService(std::move(m));
    auto ch = std::make_unique<WalkChoices>(this);
    choices = ch.get();
    previousChoices = SetFileChoiceService(std::move(ch));
    filter.onModal = [this] { PostNudge(); };
    qApp->installEventFilter(&filter);
    listener = AddProcessListener([this](int pid, bool isStart) {
      if (isStart) {
        started.insert(pid);
        if (startingBeside) {
          beside.insert(pid);
          besideOf[*startingBeside].insert(pid);
        }
      } else {
        started.erase(pid);
        beside.erase(pid);
      }
    });
    files = Take(settings.watch, nullptr);
    for (const auto& [label, folder] : settings.outside)
      outsideFiles.push_back(Take(folder, nullptr, label != "CWD"));
    lastBeat = NowMs();
    QObject::connect(&beat, &QTimer::timeout, [this] {
      lastBeat = NowMs();
      if (current) Nudge();
    });
    beat.start(200);
    watchdog = std::thread([this] { Watch(); });
    QTimer::singleShot(0, qApp, [this] {
      // The loop the walk runs in: a deeper one is a command's own.
      baseLevel = QThread::currentThread()->loopLevel();
      if (settings.stateSteps.empty())
        Next();
      else
        EnterState();
    });
  }

  void Watch() {
    std::unique_lock<std::mutex> lock(watchMutex);
    while (!stopping) {
      watchWake.wait_for(lock, std::chrono::milliseconds(500));
      if (stopping) return;
      const long long began = commandBegan.load();
      if (began == 0) continue;
      const long long now = NowMs();
      std::string why;
      if (now - lastBeat.load() > settings.quietSeconds * 1000LL)
        why = "no event for " + std::to_string(settings.quietSeconds) + " s";
      else if (now - began > settings.commandSeconds * 1000LL)
        why = "still at work after " + std::to_string(settings.commandSeconds) + " s";
      if (why.empty()) continue;
      record.Write("hang\t" + watchedCommand + "\t" + why + "\n");
      std::fprintf(stderr, "Command walk of %s: %s: %s\n", program.c_str(),
                   watchedCommand.c_str(), why.c_str());
      std::fflush(nullptr);
      std::_Exit(4);
    }
  }

  // The commands in menu order; a command disabled at its turn is walked as soon as another
  // command enables it (an editing mode, a calculation's results); then Exit and the
  // table's last commands.
  std::vector<Command> later;
  std::vector<Command> waiting;
  bool inLater = false;

  bool Enabled(const Command& c) {
    if (c.wizard) return target.window && target.window->isVisible();
    if (c.button) return c.button->isEnabled() && c.button->isVisibleTo(target.window);
    QAction* action = ActionOf(c);
    if (!action) return false;
    UpdateStates(action);
    return action->isEnabled() && action->isVisible();
  }

  // The waiting commands that are enabled now go next, in menu order.
  void TakeEnabled() {
    if (inLater || waiting.empty()) return;
    std::vector<Command> now, still;
    for (const Command& c : waiting) (Enabled(c) ? now : still).push_back(c);
    if (now.empty()) return;
    waiting = still;
    for (const Command& c : now) Event({"enabled", std::to_string(c.id), c.path});
    commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(next), now.begin(), now.end());
  }

  void Next() {
    if (finished) return;
    TakeEnabled();
    for (;;) {
      while (next < commands.size()) {
        const Command c = commands[next++];
        QAction* action = ActionOf(c);
        if (!action && !c.button && !c.wizard) {
          Event({"gone", std::to_string(c.id), c.path});
          continue;
        }
        if (!Enabled(c)) {
          if (inLater)
            Event({"disabled", std::to_string(c.id), c.path});
          else
            waiting.push_back(c);
          continue;
        }
        Run(c, action);
        return;
      }
      if (inLater) break;
      for (const Command& c : waiting) Event({"disabled", std::to_string(c.id), c.path});
      waiting.clear();
      inLater = true;
      commands = later;
      next = 0;
    }
    Finish();
  }

  void SetWatched(const Command& c) {
    {
      std::lock_guard<std::mutex> lock(watchMutex);
      watchedCommand = std::to_string(c.id) + "\t" + c.path;
    }
    const std::string line = "crash\t" + std::to_string(c.id) + "\t" + OneLine(c.path) + "\t";
    const size_t n = std::min(line.size(), sizeof g_crashLine - 16);
    g_crashLength = 0;
    std::memcpy(g_crashLine, line.data(), n);
    g_crashLength = n;
  }

  void Run(const Command& c, QAction* action) {
    current = c;
    answered.clear();
    dialogsShown.clear();
    outcome = "ran";
    settleRounds = 0;
    messages->NewCommand();
    // A command run again is judged by the windows there were before its first run: the
    // windows of the state it switched on (a floating bar) stay until it is switched off.
    windowsBefore = c.back ? windowsBeforeOn : ShownWindows();
    keepWindows = false;
    heapBefore = HeapInUse();
    SetWatched(c);
    Event({"start", std::to_string(c.id), c.path});
    began = NowMs();
    lastBeat = began;
    commandBegan = began;
    try {
      if (c.wizard)
        Answer(target.window);
      else if (c.button)
        c.button->click();
      else
        Trigger(c, action);
      for (const std::string& steps : c.then) Then(steps);
    } catch (const std::exception& e) {
      outcome = std::string("threw ") + e.what();
    } catch (...) {
      outcome = "threw";
    }
    if (Ended()) return;
    QTimer::singleShot(0, qApp, [this] { Settle(); });
  }

  // A command that switches a state on (a mode, a bar shown) is run again to switch it off,
  // once the commands it enables have been walked: both ways are walked and the commands
  // after it find the program as it did. One of a group of which one is always on stays on.
  void Trigger(const Command& c, QAction* action) {
    QPointer<QAction> a(action);
    UpdateStates(action);
    const bool before = action->isChecked();
    action->trigger();
    if (c.back || !a || !target.window || !target.window->isVisible()) return;
    if (!c.toggles) {
      if (!a->isCheckable() || (a->actionGroup() && a->actionGroup()->isExclusive())) return;
      UpdateStates(a);
      if (a->isChecked() == before) return;
    }
    Command again = c;
    again.back = true;
    again.path = c.path + " (again)";
    again.then.clear();
    commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(next), again);
    windowsBeforeOn = windowsBefore;
    keepWindows = true;
  }

  // The program is ending: its window went (Exit).
  bool Ended() {
    if (target.window && target.window->isVisible()) return false;
    outcome = "ended-program";
    finished = true;
    Done();
    commandBegan = 0;
    return true;
  }

  QWidget* KeyTarget() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus && target.window && focus->window() == target.window) return focus;
    if (target.paintWidget) return target.paintWidget;
    if (auto* main = qobject_cast<QMainWindow*>(target.window))
      if (main->centralWidget()) return main->centralWidget();
    return target.window;
  }

  // The steps that end a command waiting for the mouse: command ids, "escape", the mouse
  // steps of QV_RUN_COMMANDS, "rclick:view" (a right click at the middle of the view) and
  // "menu:TEXT" (the first item whose text starts so in the menu the step before opened).
  void Then(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (Lower(word) == "escape") {
        QWidget* to = KeyTarget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
        continue;
      }
      if (Lower(word).rfind("menu:", 0) == 0) {
        Event({"then", "no menu came up", word});
        continue;
      }
      // The menu item the mouse step's menu is answered with.
      if (i + 1 < words.size() && Lower(words[i + 1]).rfind("menu:", 0) == 0) {
        pick = words[i + 1].substr(5);
        ++i;
      }
      RunStep step;
      std::vector<RunStep> steps;
      std::string bad;
      if (Lower(word) == "rclick:view") {
        QWidget* view = KeyTarget();
        const QPoint at = view->mapTo(target.window, view->rect().center());
        step.kind = RunStep::Kind::RightClick;
        step.x1 = step.x2 = at.x();
        step.y1 = step.y2 = at.y();
      } else if (ParseRunSteps(word, &steps, &bad) && steps.size() == 1) {
        step = steps.front();
      } else {
        Event({"then", "unreadable", word});
        continue;
      }
      if (step.kind == RunStep::Kind::Command) {
        QAction* a = target.findCommand ? target.findCommand(step.id) : FindCommandAction(target.window, step.id);
        if (!a) {
          Event({"then", "no command", word});
          continue;
        }
        UpdateStates(a);
        if (a->isEnabled()) a->trigger();
      } else if (step.kind == RunStep::Kind::Drag || step.kind == RunStep::Kind::RightClick ||
                 step.kind == RunStep::Kind::DoubleClick) {
        if (!SendMouseStep(target.window, step)) Event({"then", "no window under", word});
      }
      if (!pick.empty()) {
        Event({"then", "no menu came up", "menu:" + pick});
        pick.clear();
      }
    }
  }
  std::string pick;

  static std::string Plain(const QString& text) {
    std::string t = FromQString(text);
    t = t.substr(0, t.find('\t'));
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '&' && i + 1 < t.size()) ++i;
      out.push_back(t[i]);
    }
    return out;
  }

  // ------------------------------------------------------------ answering

  void PostNudge() {
    if (!current || nudgePosted) return;
    nudgePosted = true;
    QTimer::singleShot(0, qApp, [this] {
      nudgePosted = false;
      Nudge();
    });
  }

  // The modal window in front, but for a main window that is modal itself (a wizard).
  QWidget* Modal() const {
    QWidget* w = QApplication::activeModalWidget();
    return w == target.window ? nullptr : w;
  }

  // A menu that came up is closed; a modal window in front is answered.
  void Nudge() {
    if (!current) return;
    if (QWidget* popup = QApplication::activePopupWidget()) {
      QAction* chosen = nullptr;
      if (auto* menu = qobject_cast<QMenu*>(popup); menu && !pick.empty())
        for (QAction* a : menu->actions())
          if (!chosen && !a->isSeparator() && Lower(Plain(a->text())).rfind(Lower(pick), 0) == 0) chosen = a;
      if (chosen) {
        Event({"popup", "chose", pick});
        pick.clear();
        auto* menu = static_cast<QMenu*>(popup);
        menu->setActiveAction(chosen);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
      } else {
        Event({"popup", "closed", pick});
        popup->close();
      }
    }
    QWidget* modal = Modal();
    // The program's wizard goes on from page to page.
    if (!modal && current->wizard && target.window && target.window->isVisible()) modal = target.window;
    if (!modal || !modal->isVisible()) return;
    Answer(modal);
  }

  static constexpr int kOkTries = 2;     // OK refused this often: Cancel instead
  static constexpr int kCancelTries = 4;  // then the dialog is stuck

  static bool Ready(QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); }

  QPushButton* DefaultButton(QWidget* dialog) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isDefault() && Ready(b)) return b;
    return nullptr;
  }

  // The dialogs whose answer is at work: a calculation that a button started pumps, and
  // the dialog is not answered again meanwhile.
  std::set<QWidget*> answering;

  void Answer(QWidget* modal) {
    if (answering.count(modal)) return;
    answering.insert(modal);
    AnswerOnce(modal);
    answering.erase(modal);
  }

  void AnswerOnce(QWidget* modal) {
    if (enteringState && !buttonSteps.empty() && PressStateButton(modal)) return;
    const std::string title = FromQString(modal->windowTitle());
    Answered& seen = answered[modal];
    if (seen.widget.isNull()) {
      seen.widget = modal;
      seen.times = 0;
      if (++dialogsShown[title] == kDialogRepeats + 1) Event({"repeated", title});
    }
    const int times = ++seen.times;
    const bool cancel = (Rule() == WalkRule::Cancel) != (dialogsShown[title] > kDialogRepeats) ||
                        times > kOkTries;
    if (times > kCancelTries) {
      Event({"dialog", "stuck", title});
      if (outcome == "ran") outcome = "stuck " + title;
      if (auto* q = qobject_cast<QDialog*>(modal)) q->done(QDialog::Rejected);
      if (modal->isVisible()) modal->hide();
      return;
    }
    if (PropertySheet* sheet = PropertySheet::OfWindow(modal)) {
      if (cancel) {
        Event({"dialog", times > kOkTries && Rule() == WalkRule::Accept ? "Cancel after OK" : "Cancel", title});
        sheet->PressCancel();
      } else if (sheet->IsWizard()) {
        if (sheet->ButtonReady(ID_WIZFINISH)) {
          Event({"dialog", "Finish", title});
          sheet->PressFinish();
        } else if (sheet->ButtonReady(ID_WIZNEXT)) {
          const int page = sheet->GetActiveIndex();
          Event({"dialog", "Next", title});
          sheet->PressNext();
          // On to the next page's answer; a page that stays counts as a refusal.
          if (sheet->GetActiveIndex() != page) answered[modal].times = 0;
          PostNudge();
        } else {
          Event({"dialog", "Cancel (no Next or Finish)", title});
          sheet->PressCancel();
        }
      } else {
        Event({"dialog", "OK", title});
        sheet->PressFinish();
      }
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* b = nullptr;
      const std::vector<QMessageBox::StandardButton> order =
          cancel ? std::vector<QMessageBox::StandardButton>{QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Close}
                 : std::vector<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Yes};
      for (auto s : order)
        if ((b = box->button(s))) break;
      if (!b && !cancel) b = box->defaultButton();
      if (!b) b = box->escapeButton();
      const QMessageBox::Icon i = box->icon();
      const char* icon = i == QMessageBox::Critical ? "error"
                         : i == QMessageBox::Warning ? "warning"
                         : i == QMessageBox::Question ? "question"
                         : i == QMessageBox::Information ? "information" : "none";
      Event({"message", b ? FromQString(b->text()) : "Escape", title, FromQString(box->text()), icon});
      if (b) b->click();
      else box->reject();
      return;
    }
    if (qobject_cast<QProgressDialog*>(modal) && !cancel) return;  // the work's own
    auto* q = qobject_cast<QDialog*>(modal);
    Dialog* d = DialogOfWindow(modal);
    if (cancel) {
      QAbstractButton* b = d ? d->GetDlgButton(IdCancel) : nullptr;
      Event({"dialog", Ready(b) ? "Cancel" : "Escape", title});
      if (Ready(b))
        b->click();
      else if (q)
        q->reject();
      else
        modal->close();
      return;
    }
    QAbstractButton* b = d ? d->GetDlgButton(IdOk) : nullptr;
    if (!Ready(b)) b = DefaultButton(modal);
    if (Ready(b)) {
      Event({"dialog", FromQString(b->text()).empty() ? "OK" : FromQString(b->text()), title});
      b->click();
    } else if (q) {
      Event({"dialog", "OK", title});
      q->accept();
    } else {
      Event({"dialog", "close", title});
      modal->close();
    }
  }

  // ------------------------------------------------------------ after the command

  // Once nothing is left to run: no calculation, no dialog, no program it started, two
  // passes of the event loop with nothing new.
  void Settle() {
    if (!current) return;
    if (Ended()) return;
    if (IsBusy()) {
      settleRounds = 0;
      RunWhenNotBusy([this] { Settle(); });
      return;
    }
    const bool waiting = Modal() || QApplication::activePopupWidget() ||
                         QThread::currentThread()->loopLevel() > baseLevel || Waits() ||
                         IsPumpingOrPainting();
    if (waiting) {
      settleRounds = 0;
      Nudge();
      QTimer::singleShot(20, qApp, [this] { Settle(); });
      return;
    }
    if (++settleRounds < 2) {
      QTimer::singleShot(0, qApp, [this] { Settle(); });
      return;
    }
    Repaint();
  }

  // The state's steps, walked as a command of their own ("(state NAME)"): what they write
  // and show is checked as any command's.
  std::string StatePath() const { return "(state " + settings.state + ")"; }

  // The commands the state enabled: one disabled again means a command left the state
  // (Close Grid File), which is entered again before the next command.
  std::set<int> stateEnabled;
  std::set<int> EnabledIds() {
    std::set<int> ids;
    for (const Command& c : all)
      if (c.id > 0 && !c.button && !c.wizard && Enabled(c)) ids.insert(c.id);
    return ids;
  }
  bool StateLeft() {
    if (stateEnabled.empty()) return false;
    const std::set<int> now = EnabledIds();
    return std::any_of(stateEnabled.begin(), stateEnabled.end(), [&](int id) { return !now.count(id); });
  }
  std::set<int> beforeState;

  void EnterState() {
    beforeState = EnabledIds();
    Command c;
    c.path = StatePath();
    current = c;
    answered.clear();
    dialogsShown.clear();
    outcome = "ran";
    settleRounds = 0;
    messages->NewCommand();
    windowsBefore = ShownWindows();
    keepWindows = false;
    heapBefore = HeapInUse();
    SetWatched(c);
    Event({"start", "0", c.path});
    began = NowMs();
    lastBeat = began;
    commandBegan = began;
    RunStateSteps();
    if (Ended()) return;
    QTimer::singleShot(0, qApp, [this] { Settle(); });
  }

  // False when a step could not be run (recorded): the commands after it meet the program
  // in the state it was left in.
  bool RunStateSteps() {
    enteringState = true;
    const bool reached = RunStateStepsAccepting();
    enteringState = false;
    return reached;
  }
  bool RunStateStepsAccepting() {
    const std::vector<WalkStep>& steps = settings.stateSteps;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].button || steps[i].during) continue;
      if (steps[i].next) {
        PropertySheet* sheet = PropertySheet::OfWindow(target.window);
        const int page = sheet ? sheet->GetActiveIndex() : -1;
        if (sheet && sheet->ButtonReady(ID_WIZNEXT)) {
          Event({"dialog", "Next", FromQString(target.window->windowTitle())});
          sheet->PressNext();
        }
        if (!sheet || sheet->GetActiveIndex() == page) {
          Event({"state-failed", "the wizard did not go on to its next page"});
          return false;
        }
        continue;
      }
      const int id = steps[i].id;
      const std::string& file = steps[i].file;
      // The buttons its dialog is to be answered with, and the commands run while it works.
      buttonSteps.clear();
      for (size_t k = i + 1; k < steps.size() && (steps[k].button || steps[k].during); ++k)
        (steps[k].button ? buttonSteps : duringSteps).push_back(steps[k]);
      if (!duringSteps.empty() && duringHook < 0) duringHook = AddPumpHook([this] { RunDuringStep(); });
      QAction* a = target.findCommand ? target.findCommand(id) : FindCommandAction(target.window, id);
      // A program that is a wizard: a button of its page (a choice of kind, Browse).
      PropertySheet* wizard = a ? nullptr : PropertySheet::OfWindow(target.window);
      if (wizard && wizard->GetActivePage() && steps[i].item >= 0) {
        auto* list = qobject_cast<QComboBox*>(wizard->GetActivePage()->GetDlgItem(id));
        if (!list || steps[i].item >= list->count()) {
          Event({"state-failed", "no item " + std::to_string(steps[i].item) + " in list " + std::to_string(id) +
                                     " on the wizard's page"});
          return false;
        }
        list->setCurrentIndex(steps[i].item);
        emit list->activated(steps[i].item);
        Event({"dialog", Plain(list->currentText()), wizard->GetActivePage()->Title()});
        continue;
      }
      if (wizard && wizard->GetActivePage()) {
        QAbstractButton* b = wizard->GetActivePage()->GetDlgButton(id);
        if (!Ready(b)) {
          Event({"state-failed", "no button " + std::to_string(id) + " ready on the wizard's page"});
          return false;
        }
        if (!file.empty()) choices->Queue(file);
        Event({"dialog", Plain(b->text()), wizard->GetActivePage()->Title()});
        b->click();
        if (Ended()) return false;
        continue;
      }
      if (a) UpdateStates(a);
      if (steps[i].waitEnabled) {
        if (!a || !WaitEnabled(a)) {
          Event({"state-failed", std::to_string(id) + (a ? " was not enabled within 60 s" : " is no command")});
          return false;
        }
        continue;
      }
      // The program it started still runs beside: entering the state again leaves it be.
      if (steps[i].beside && std::any_of(besideOf[i].begin(), besideOf[i].end(),
                                         [&](int pid) { return started.count(pid) > 0; }))
        continue;
      if (!a || !a->isEnabled()) {
        Event({"state-failed", std::to_string(id) + (a ? " is disabled" : " is no command")});
        return false;
      }
      // A mode or view the state switched on and the opening kept: running it again would
      // switch it off.
      const bool held = a->isCheckable() && a->isChecked() && file.empty();
      if (!file.empty()) choices->Queue(file);
      if (steps[i].beside) startingBeside = i;
      if (!held) a->trigger();
      startingBeside.reset();
      if (Ended()) return false;
      // No modal dialog came up: the buttons are those of a modeless one it showed (the
      // designer's location editor).
      while (!buttonSteps.empty()) {
        QCoreApplication::processEvents();
        QWidget* modeless = ModelessWith(buttonSteps.front().id);
        if (!modeless) break;
        if (!PressStateButton(modeless)) return false;
        if (Ended()) return false;
      }
      if (!buttonSteps.empty()) {
        Event({"state-failed", "no dialog came up for button " + std::to_string(buttonSteps.front().id)});
        buttonSteps.clear();
        return false;
      }
    }
    return true;
  }
  // Waits until the command is enabled, handling the program's events meanwhile (another
  // program's answer comes as one), false after 60 s; then until the watched folders have
  // not changed for a second (at most 20 s more), so that what the other program writes as
  // it starts is the state's, not the next command's.
  bool WaitEnabled(QAction* a) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      UpdateStates(a);
      if (a->isEnabled()) break;
      if (waited.elapsed() > 60000 || Ended()) return false;
      Pump(50);
    }
    auto look = [this] {
      std::vector<Snapshot> all{Take(settings.watch, nullptr)};
      for (const auto& [label, folder] : settings.outside)
        all.push_back(Take(folder, nullptr, label != "CWD"));
      return all;
    };
    auto same = [](const std::vector<Snapshot>& x, const std::vector<Snapshot>& y) {
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (x[i].size() != y[i].size()) return false;
        for (auto p = x[i].begin(), q = y[i].begin(); p != x[i].end(); ++p, ++q)
          if (p->first != q->first || !p->second.SameStat(q->second)) return false;
      }
      return true;
    };
    QElapsedTimer quiet;
    quiet.start();
    waited.restart();
    std::vector<Snapshot> last = look();
    while (quiet.elapsed() < 1000 && waited.elapsed() < 20000 && !Ended()) {
      Pump(100);
      std::vector<Snapshot> now = look();
      if (!same(now, last)) quiet.restart();
      last = std::move(now);
    }
    return true;
  }
  void Pump(int ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    QThread::msleep(static_cast<unsigned long>(ms) / 2);
  }
  // The programs started beside end with the walk: the program they ran beside does not
  // end them itself.
  void EndBeside() {
    for (int pid : beside)
      if (started.count(pid)) {
        Event({"ended-beside", std::to_string(pid)});
        ::kill(-pid, SIGTERM);
        ::kill(pid, SIGTERM);
      }
  }
  std::deque<WalkStep> buttonSteps;
  std::deque<WalkStep> duringSteps;
  int duringHook = -1;
  bool inDuring = false;

  // A command of the state run while the command before works: at a pump of its work with
  // no dialog waiting and the command enabled.
  void RunDuringStep() {
    if (inDuring || duringSteps.empty() || !IsBusy() || Modal()) return;
    const int id = duringSteps.front().id;
    QAction* a = target.findCommand ? target.findCommand(id) : FindCommandAction(target.window, id);
    if (!a) return;
    inDuring = true;
    UpdateStates(a);
    if (a->isEnabled()) {
      duringSteps.pop_front();
      std::string path = std::to_string(id);
      for (const Command& c : all)
        if (c.id == id) path = c.path;
      Event({"during", std::to_string(id), path});
      a->trigger();
    }
    inDuring = false;
  }

  // Once the state's work has ended: a command that never came to run is recorded.
  void EndDuringSteps() {
    if (duringHook >= 0) RemovePumpHook(duringHook);
    duringHook = -1;
    for (const WalkStep& s : duringSteps)
      Event({"state-failed", std::to_string(s.id) + " was never enabled while the work before it ran"});
    duringSteps.clear();
  }

  // A shown modeless dialog that has the button, the active window first.
  QWidget* ModelessWith(int id) {
    std::vector<QWidget*> windows;
    if (QWidget* a = QApplication::activeWindow()) windows.push_back(a);
    for (QWidget* w : QApplication::topLevelWidgets()) windows.push_back(w);
    for (QWidget* w : windows) {
      if (!w->isVisible() || w->isModal() || w == target.window) continue;
      if (Dialog* d = DialogOfWindow(w))
        if (d->GetDlgButton(id)) return w;
    }
    return nullptr;
  }

  // A button step of the state in the dialog that is up: false when it has none.
  bool PressStateButton(QWidget* modal) {
    const WalkStep step = buttonSteps.front();
    buttonSteps.pop_front();
    QAbstractButton* b = nullptr;
    if (PropertySheet* sheet = PropertySheet::OfWindow(modal)) {
      for (int i = 0; i < sheet->GetPageCount() && !b; ++i)
        if (QAbstractButton* on = sheet->GetPage(i)->GetDlgButton(step.id)) {
          if (sheet->GetActiveIndex() != i && !sheet->SetActivePage(i)) break;
          b = on;
        }
    } else if (Dialog* d = DialogOfWindow(modal)) {
      b = d->GetDlgButton(step.id);
    }
    if (!Ready(b)) {
      Event({"state-failed", "no button " + std::to_string(step.id) + " ready in " +
                                 FromQString(modal->windowTitle())});
      buttonSteps.clear();
      return false;
    }
    if (!step.file.empty()) choices->Queue(step.file);
    Event({"dialog", Plain(b->text()), FromQString(modal->windowTitle())});
    b->click();
    PostNudge();
    return true;
  }

  // The program answers: its window repaints.
  void Repaint() {
    QWidget* w = target.paintWidget ? target.paintWidget : target.window;
    if (!w || !w->isVisible()) {
      Done();
      return;
    }
    filter.painted = w;
    auto answered = std::make_shared<bool>(false);
    filter.onPaint = [this, answered] {
      if (*answered) return;
      *answered = true;
      filter.painted = nullptr;
      Done();
    };
    QTimer::singleShot(settings.quietSeconds * 1000, qApp, [this, answered] {
      if (*answered) return;
      *answered = true;
      filter.onPaint = nullptr;
      filter.painted = nullptr;
      if (outcome == "ran") outcome = "no-repaint";
      Done();
    });
    w->update();
  }

  // The files of a folder made, changed, rewritten or removed since its last snapshot, which
  // becomes the folder's state now; paths recorded after the prefix.
  void RecordChanges(const std::string& root, const std::string& prefix, bool deep,
                     Snapshot& last) {
    Snapshot now = Take(root, &last, deep);
    for (const auto& [path, f] : now) {
      auto old = last.find(path);
      if (old == last.end())
        Event({"file", "made", prefix + path});
      else if (!f.folder && !f.SameStat(old->second))
        Event({"file", f.hash == old->second.hash ? "rewritten" : "changed", prefix + path});
    }
    for (const auto& [path, f] : last)
      if (!now.count(path)) Event({"file", "removed", prefix + path});
    last = std::move(now);
  }

  void Done() {
    if (!current) return;
    const Command c = *current;
    if (c.id == 0 && (restoring || c.path == StatePath())) EndDuringSteps();
    const long long ms = NowMs() - began;
    // What it changed in the watched folder, and outside it in each folder named by its
    // label ("HOME/.config/x").
    RecordChanges(settings.watch, "", true, files);
    for (size_t k = 0; k < settings.outside.size() && k < outsideFiles.size(); ++k) {
      const auto& [label, folder] = settings.outside[k];
      RecordChanges(folder, label + "/", label != "CWD", outsideFiles[k]);
    }
    // The windows it left open, closed again for the next command.
    const std::vector<QWidget*> after = ShownWindows();
    std::vector<QPointer<QWidget>> left;
    for (QWidget* w : after)
      if (!keepWindows && std::find(windowsBefore.begin(), windowsBefore.end(), w) == windowsBefore.end()) {
        Event({"window", FromQString(w->windowTitle())});
        left.emplace_back(w);
      }
    const size_t heapAfter = HeapInUse();
    for (const QPointer<QWidget>& w : left) {
      if (w) w->close();
      if (w && w->isVisible()) w->hide();
    }
    const bool restored = restoring;
    if (restoring) {
      restoring = false;
      Event({"restored", outcome, std::to_string(ms), std::to_string(heapAfter),
             std::to_string(OpenDescriptors())});
      if (Documents() != startTitle) {
        Event({"restore-failed", Documents()});
        restoreBroken = true;
      }
    } else {
      Event({"done", std::to_string(c.id), c.path, outcome, std::to_string(ms),
             std::to_string(windowsBefore.size()), std::to_string(after.size()),
             std::to_string(heapBefore), std::to_string(heapAfter)});
    }
    current.reset();
    commandBegan = 0;
    g_crashLength = 0;
    if (finished) return;
    // The run as the state left it is the one the commands are to meet.
    if (!restored && c.id == 0 && c.path == StatePath()) {
      startTitle = Documents();
      stateEnabled.clear();
      for (int id : EnabledIds())
        if (!beforeState.count(id)) stateEnabled.insert(id);
    }
    if (!restored && NeedsRestore()) {
      QTimer::singleShot(0, qApp, [this] { Restore(); });
      return;
    }
    QTimer::singleShot(0, qApp, [this] { Next(); });
  }

  // The command closed or replaced the document the walk began with (its title says so):
  // it is opened again, so that every command is tried on it.
  // Not while a command is still to be switched back: its mode holds the document.
  bool NeedsRestore() {
    for (size_t i = next; i < commands.size(); ++i)
      if (commands[i].back) return false;
    return !restoreBroken && !settings.restore.empty() && (Documents() != startTitle || StateLeft());
  }

  std::string Documents() const {
    if (target.documents) return target.documents();
    return target.window ? FromQString(target.window->windowTitle()) : std::string();
  }

  void Restore() {
    Command r;
    r.path = "(restore)";
    current = r;
    restoring = true;
    answered.clear();
    dialogsShown.clear();
    outcome = "ran";
    settleRounds = 0;
    messages->NewCommand();
    windowsBefore = ShownWindows();
    heapBefore = HeapInUse();
    SetWatched(r);
    Event({"restore", Documents()});
    began = NowMs();
    lastBeat = began;
    commandBegan = began;
    for (const std::string& file : settings.restore) {
      const int id = target.openCommand ? target.openCommand(file) : 0;
      QAction* a = id <= 0 ? nullptr
                   : target.findCommand ? target.findCommand(id)
                                        : FindCommandAction(target.window, id);
      if (!a) {
        Event({"restore-failed", "no command opens " + file});
        restoreBroken = true;
        break;
      }
      UpdateStates(a);
      if (!a->isEnabled()) {
        Event({"restore-failed", "File > Open is disabled"});
        restoreBroken = true;
        break;
      }
      choices->Queue(file);
      a->trigger();
      choices->Unqueue();
      if (Ended()) return;
    }
    if (!restoreBroken) RunStateSteps();
    if (Ended()) return;
    QTimer::singleShot(0, qApp, [this] { Settle(); });
  }

  void Finish() {
    EndBeside();
    finished = true;
    walking = false;
    beat.stop();
    filter.onModal = nullptr;
    qApp->removeEventFilter(&filter);
    Event({"ended"});
    SetMessageService(std::move(previousMessages));
    SetFileChoiceService(std::move(previousChoices));
    messages = nullptr;
    choices = nullptr;
    if (done) done();
  }
};

CommandWalk::CommandWalk(std::string program, WalkSettings settings)
    : d_(std::make_unique<Impl>(std::move(program), std::move(settings))) {}

CommandWalk::~CommandWalk() = default;

void CommandWalk::Start(const ScriptTarget& target, std::function<void()> done) {
  d_->target = target;
  d_->done = std::move(done);
  d_->Begin();
}

void CommandWalk::Closed() {
  if (d_->walking || d_->finished) d_->Event({"closed"});
}

}  // namespace plat
