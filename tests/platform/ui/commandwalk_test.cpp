// The command walk over a small window of planted commands: each dialog answered by the
// rule, and every planted fault (a throw, a dialog that never closes, a write into the
// watched folder, a question that comes back, a window left open, a hang) named in the
// record with its command.
#include "platform/ui/scripted/commandwalk.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/scripted/scriptedrun.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_LEAK_CHECK 1
#endif
#endif
#ifdef QV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A planted throw unwinds through QAction::activate, which Qt builds without exceptions: the
// guard it holds on the action's weak count is never given back, so that count outlives the
// action. The count is made here, out of the leak check's sight, and held while the walk runs.
QPointer<QAction> WeakCountAside(QAction* action) {
#ifdef QV_LEAK_CHECK
  __lsan::ScopedDisabler aside;
#endif
  return QPointer<QAction>(action);
}

std::vector<std::vector<std::string>> ReadRecord(const std::string& path) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
    lines.push_back(fields);
  }
  return lines;
}

// The record's lines between "start" and "done" of the command with the path, each as
// "<kind> <field>..." (the done line as "done <outcome>").
std::vector<std::string> EventsOf(const std::vector<std::vector<std::string>>& record,
                                  const std::string& path) {
  std::vector<std::string> out;
  bool in = false;
  for (const auto& f : record) {
    if (f[0] == "start") {
      in = f.size() > 2 && f[2] == path;
      continue;
    }
    if (!in) continue;
    if (f[0] == "done") {
      out.push_back("done " + f[3]);
      in = false;
      continue;
    }
    std::string line = f[0];
    for (size_t i = 1; i < f.size(); ++i) line += " " + f[i];
    out.push_back(line);
  }
  return out;
}

bool Has(const std::vector<std::string>& events, const std::string& line) {
  return std::find(events.begin(), events.end(), line) != events.end();
}

// A dialog of one edit with OK and Cancel; OK refuses an empty edit when asked to.
class NameDialog : public plat::Dialog {
 public:
  NameDialog(QWidget* parent, bool needsName) : plat::Dialog(parent, "Run Name"), needsName_(needsName) {
    auto* edit = new QLineEdit;
    GetWindow()->layout()->addWidget(edit);
    AddControl(100, edit);
    AddOkCancel();
  }
  void OnOK() override {
    if (needsName_ && GetDlgItemText(100).empty()) {
      plat::MessageBox("Please enter a name.");
      return;
    }
    plat::Dialog::OnOK();
  }

 private:
  bool needsName_;
};

// A dialog that neither OK nor Cancel closes: a planted fault.
class StuckDialog : public plat::Dialog {
 public:
  explicit StuckDialog(QWidget* parent) : plat::Dialog(parent, "Stuck") { AddOkCancel(); }
  void OnOK() override {}
  void OnCancel() override {}
};

// A wizard page; the last one offers Finish. Leaving the first works a while and pumps, as
// a calculation that a wizard's button starts does: the walk does not press again meanwhile.
class Page : public plat::PropertyPage {
 public:
  Page(const char* title, bool last) : plat::PropertyPage(title), last_(last) {}
  bool OnSetActive() override {
    GetSheet()->SetWizardButtons(last_ ? plat::PSWIZB_BACK | plat::PSWIZB_FINISH : plat::PSWIZB_NEXT);
    return plat::PropertyPage::OnSetActive();
  }
  int OnWizardNext() override {
    ++nexts;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
      plat::PumpMessages(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  int nexts = 0;

 private:
  bool last_;
};

// A view that opens a menu on the right button; the item chosen is logged.
class MenuView : public QWidget {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::RightButton) return;
    QMenu menu(this);
    menu.addAction("Zoom In");
    menu.addAction("&Exit");
    if (QAction* a = menu.exec(mapToGlobal(e->position().toPoint())))
      log->push_back("menu " + a->text().toStdString());
  }
};

// The planted program: commands under ids in two menus and a toolbar.
struct PlantedWindow {
  QMainWindow window;
  MenuView* view = new MenuView;
  QMenu* file = window.menuBar()->addMenu("&File");
  QMenu* tools = window.menuBar()->addMenu("&Tools");
  QToolBar* bar = window.addToolBar("Main");
  std::vector<std::string> log;
  std::string document = "doc";

  PlantedWindow() {
    window.setCentralWidget(view);
    view->log = &log;
    window.resize(400, 300);
  }
  QAction* Add(QMenu* menu, const char* text, int id, std::function<void()> handler) {
    QAction* a = menu->addAction(text);
    plat::SetCommandId(a, id);
    QObject::connect(a, &QAction::triggered, [handler] { handler(); });
    return a;
  }
  plat::ScriptTarget Target() {
    plat::ScriptTarget t;
    t.window = &window;
    t.documents = [this] { return document; };
    t.openCommand = [](const std::string&) { return 100; };
    return t;
  }
};

class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    previousMessages = plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
    previousChoices = plat::SetFileChoiceService(std::make_unique<plat::ScriptedFileChoiceService>());
    watched = dir / "watched";
    std::filesystem::create_directories(watched);
    dir.Write("watched/Run.QVD", "run\r\n");
  }
  void TearDown() override {
    plat::SetMessageService(std::move(previousMessages));
    plat::SetFileChoiceService(std::move(previousChoices));
  }

  // Walks the window under the rule; the record's lines.
  std::vector<std::vector<std::string>> RunWalk(PlantedWindow& w, plat::WalkRule rule,
                                                const std::string& table = {},
                                                const std::string& state = {},
                                                std::vector<plat::WalkStep> steps = {}) {
    plat::WalkSettings s;
    s.rule = rule;
    s.state = state;
    s.stateSteps = std::move(steps);
    s.record = dir / (rule == plat::WalkRule::Cancel ? "cancel" : "accept");
    s.watch = watched;
    s.restore = {watched + "/Run.QVD"};
    std::string bad;
    EXPECT_TRUE(plat::ParseWalkTable(table, &s.table, &bad)) << bad;
    w.window.show();
    {
      plat::CommandWalk walk("Planted", s);
      bool done = false;
      walk.Start(w.Target(), [&] {
        done = true;
        QApplication::exit(0);
      });
      QApplication::exec();
      EXPECT_TRUE(done);
      walk.Closed();
    }
    w.window.hide();
    return ReadRecord(s.record);
  }

  qvtest::TempDir dir;
  std::string watched;
  std::unique_ptr<plat::MessageService> previousMessages;
  std::unique_ptr<plat::FileChoiceService> previousChoices;
};

TEST(WalkTable, LinesAreReadOrRefusedWithTheirFault) {
  std::vector<plat::WalkTableLine> lines;
  std::string bad;
  ASSERT_TRUE(plat::ParseWalkTable("# a comment\n\n&File > &Save | both | writes | Run.QVD | saves\n"
                                   "&View > F&ull Screen | Accept | THEN | 32832\n",
                                   &lines, &bad));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].path, "&File > &Save");
  EXPECT_EQ(lines[0].rule, "both");
  EXPECT_EQ(lines[0].kind, "writes");
  EXPECT_EQ(lines[0].value, "Run.QVD");
  EXPECT_EQ(lines[1].rule, "accept");
  EXPECT_EQ(lines[1].kind, "then");
  EXPECT_TRUE(lines[1].state.empty());
  // A line of one state only.
  ASSERT_TRUE(plat::ParseWalkTable("&Edit > &Run Data | Cancel@Calculated | skip\n", &lines, &bad));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rule, "cancel");
  EXPECT_EQ(lines[0].state, "calculated");
  for (const char* wrong : {"&File > &Save | writes\n", "&File > &Save | sometimes | skip\n", " | both | skip\n",
                            "&File > &Save | both@ | skip\n", "&File > &Save | sometimes@calculated | skip\n"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(plat::ParseWalkTable(wrong, &lines, &bad));
    EXPECT_FALSE(bad.empty());
  }
  plat::WalkRule rule;
  EXPECT_TRUE(plat::ParseWalkRule("Cancel", &rule));
  EXPECT_EQ(rule, plat::WalkRule::Cancel);
  EXPECT_TRUE(plat::ParseWalkRule("accept", &rule));
  EXPECT_EQ(rule, plat::WalkRule::Accept);
  EXPECT_FALSE(plat::ParseWalkRule("both", &rule));
}

// Every dialog kind answered by each rule, and the planted faults named with their commands.
TEST_F(Walk, EachRuleAnswersEveryDialogAndThePlantedFaultsAreNamed) {
  for (plat::WalkRule rule : {plat::WalkRule::Cancel, plat::WalkRule::Accept}) {
    const bool cancel = rule == plat::WalkRule::Cancel;
    SCOPED_TRACE(cancel ? "cancel" : "accept");
    PlantedWindow w;
    w.Add(w.file, "&Open...", 100, [&] {
      plat::FileChoiceRequest r;
      r.title = "Open Run";
      r.initialFolder = watched;
      r.initialName = "Run.QVD";
      const auto path = plat::ChooseFile(r);
      w.log.push_back("open " + path.value_or("cancelled"));
      w.document = "doc";
    });
    w.Add(w.file, "&Name...", 101, [&] {
      NameDialog d(&w.window, false);
      w.log.push_back(d.DoModal() == plat::IdOk ? "named" : "not named");
    });
    w.Add(w.file, "&Question", 102, [&] {
      const plat::Answer a = plat::MessageBox("Replace the run?", {}, plat::Buttons::YesNoCancel);
      w.log.push_back(a == plat::IdYes ? "yes" : a == plat::IdNo ? "no" : "cancel");
    });
    w.Add(w.file, "&Wizard...", 103, [&] {
      Page one("One", false), two("Two", true);
      plat::PropertySheet sheet("Steps", &w.window);
      sheet.AddPage(&one);
      sheet.AddPage(&two);
      sheet.SetWizardMode();
      const int r = sheet.DoModal();
      w.log.push_back("wizard " + std::to_string(r) + " on page " + std::to_string(sheet.GetActiveIndex()) +
                      " after " + std::to_string(one.nexts) + " Next");
    });
    w.Add(w.file, "&Close", 104, [&] { w.document = "none"; });
    // The planted faults.
    const QPointer<QAction> thrower =
        WeakCountAside(w.Add(w.tools, "&Throw", 200, [] { throw std::runtime_error("planted"); }));
    w.Add(w.tools, "&Stuck...", 201, [&] {
      StuckDialog d(&w.window);
      d.DoModal();
    });
    w.Add(w.tools, "&Save Quietly", 202, [&] { dir.Write("watched/Run.QVD", "changed\r\n"); });
    // A question that asks again on the rule's answer.
    w.Add(w.tools, "&Again", 203, [&] {
      while (plat::MessageBox("Is this correct?", {}, plat::Buttons::YesNo) != (cancel ? plat::IdYes : plat::IdNo)) {
      }
    });
    QDialog modeless(&w.window);
    modeless.setWindowTitle("Left Open");
    w.Add(w.tools, "&Modeless", 204, [&] { modeless.show(); });
    // A mode the right button's menu ends.
    w.Add(w.tools, "&Digitise", 205, [&] { w.log.push_back("digitising"); });
    QAction* disabled = w.Add(w.tools, "&Disabled", 206, [&] { w.log.push_back("disabled ran"); });
    disabled->setEnabled(false);
    QAction* shown = w.Add(w.tools, "S&how Bar", 207, [&] { w.log.push_back("bar"); });
    shown->setCheckable(true);
    w.bar->addAction(w.Add(w.tools, "&Refresh", 208, [&] { w.log.push_back("refresh"); }));
    QAction* bonly = new QAction("Bar Only", &w.window);
    plat::SetCommandId(bonly, 209);
    QObject::connect(bonly, &QAction::triggered, [&] { w.log.push_back("bar only"); });
    w.bar->addAction(bonly);

    const auto record = RunWalk(w, rule, "&Tools > &Digitise | both | then | rclick:view menu:Exit\n");
    EXPECT_EQ(record.front(), (std::vector<std::string>{"walk", "Planted", cancel ? "cancel" : "accept", "15"}));
    EXPECT_EQ(record.back(), std::vector<std::string>{"closed"});

    const auto open = EventsOf(record, "&File > &Open...");
    EXPECT_EQ(open.front(), cancel ? "choice open Cancel Open Run"
                                   : "choice open " + watched + "/Run.QVD Open Run");
    EXPECT_TRUE(Has(EventsOf(record, "&File > &Name..."), cancel ? "dialog Cancel Run Name" : "dialog OK Run Name"));
    EXPECT_TRUE(Has(EventsOf(record, "&File > &Question"),
                    std::string(cancel ? "message Cancel " : "message Yes ") + plat::GetAppName() +
                        " Replace the run? none"));
    const auto wizard = EventsOf(record, "&File > &Wizard...");
    if (cancel) {
      EXPECT_TRUE(Has(wizard, "dialog Cancel Steps"));
    } else {
      EXPECT_TRUE(Has(wizard, "dialog Next Steps"));
      EXPECT_TRUE(Has(wizard, "dialog Finish Steps"));
    }
    // The command that closed the document: it is opened again before the next one.
    bool restored = false;
    for (size_t i = 0; i + 1 < record.size(); ++i)
      if (record[i][0] == "done" && record[i][2] == "&File > &Close") restored = record[i + 1][0] == "restore";
    EXPECT_TRUE(restored);

    EXPECT_EQ(EventsOf(record, "&Tools > &Throw").back(), "done threw planted");
    const auto stuck = EventsOf(record, "&Tools > &Stuck...");
    EXPECT_TRUE(Has(stuck, "dialog stuck Stuck"));
    EXPECT_EQ(stuck.back(), "done stuck Stuck");
    EXPECT_TRUE(Has(EventsOf(record, "&Tools > &Save Quietly"), "file changed Run.QVD"));
    EXPECT_TRUE(Has(EventsOf(record, "&Tools > &Again"), "repeated Is this correct?"));
    EXPECT_TRUE(Has(EventsOf(record, "&Tools > &Modeless"), "window Left Open"));
    EXPECT_FALSE(modeless.isVisible());  // closed again for the next command
    EXPECT_TRUE(Has(EventsOf(record, "&Tools > &Digitise"), "popup chose Exit"));
    EXPECT_TRUE(Has(EventsOf(record, "&Tools > S&how Bar (again)"), "done ran"));
    EXPECT_EQ(EventsOf(record, "&Tools > &Refresh"), std::vector<std::string>{"done ran"});
    EXPECT_EQ(EventsOf(record, "Toolbar Main > Bar Only"), std::vector<std::string>{"done ran"});
    bool listedDisabled = false;
    for (const auto& f : record) listedDisabled |= f[0] == "disabled" && f[2] == "&Tools > &Disabled";
    EXPECT_TRUE(listedDisabled);
    // The log in the walk's order: the menu's item chosen ends the mode.
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "menu &Exit"), w.log.end());
    EXPECT_EQ(std::find(w.log.begin(), w.log.end(), "disabled ran"), w.log.end());
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "bar"), 2);
    EXPECT_NE(std::find(w.log.begin(), w.log.end(),
                        cancel ? "wizard 2 on page 0 after 0 Next" : "wizard 1 on page 1 after 1 Next"),
              w.log.end());
    dir.Write("watched/Run.QVD", "run\r\n");
  }
}

// A command that stops answering ends the program with exit code 4 and leaves its name
// in the record.
// A state is entered with its questions answered Yes whatever the rule, before the first
// command and again once a command has left it, so that the commands it enables are walked.
TEST_F(Walk, AStateIsEnteredBeforeTheCommandsAndAgainOnceACommandLeavesIt) {
  PlantedWindow w;
  bool gridOpen = false;
  w.Add(w.file, "&Open...", 100, [&] {
    plat::FileChoiceRequest r;
    r.title = "Open Run";
    r.initialFolder = watched;
    const auto path = plat::ChooseFile(r);
    w.log.push_back("open " + path.value_or("cancelled"));
    gridOpen = false;
  });
  w.Add(w.tools, "Open &Grid...", 300, [&] {
    plat::FileChoiceRequest r;
    r.title = "Open Grid";
    r.initialFolder = watched;
    const auto path = plat::ChooseFile(r);
    gridOpen = path && plat::MessageBox("Show its contours?", {}, plat::Buttons::YesNo) == plat::IdYes;
    w.log.push_back(gridOpen ? "grid" : "no grid");
  });
  QAction* close = w.Add(w.tools, "&Close Grid", 301, [&] {
    gridOpen = false;
    w.log.push_back("closed grid");
  });
  QAction* contours = w.Add(w.tools, "Grid &Contours", 302, [&] { w.log.push_back("contours"); });
  QObject::connect(w.tools, &QMenu::aboutToShow, [&] {
    close->setEnabled(gridOpen);
    contours->setEnabled(gridOpen);
  });
  dir.Write("watched/Hill.GTH", "grid\r\n");
  const auto record = RunWalk(w, plat::WalkRule::Cancel, {}, "grid", {{300, watched + "/Hill.GTH", false, false}});
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record[0], (std::vector<std::string>{"walk", "Planted", "cancel", "4", "grid"}));
  EXPECT_EQ(EventsOf(record, "(state grid)"),
            (std::vector<std::string>{"choice open " + watched + "/Hill.GTH Open Grid",
                                      "message Yes Quorvane Show its contours? none", "done ran"}));
  // Close Grid walked first leaves the state; the run is opened again and the state entered
  // again, so Grid Contours, after it in the menu, meets the grid open.
  const auto at = std::find(w.log.begin(), w.log.end(), "closed grid");
  ASSERT_NE(at, w.log.end());
  EXPECT_EQ(std::vector<std::string>(at, w.log.end()),
            (std::vector<std::string>{"closed grid", "open " + watched + "/Run.QVD", "grid", "contours"}));
  for (const auto& f : record) EXPECT_NE(f[0], "state-failed");
}

// A state's command run while the one before works: the calculation's Stop, at a pump of
// its work, recorded as walked.
TEST_F(Walk, AStateStepRunsWhileTheCalculationBeforeItWorks) {
  PlantedWindow w;
  bool running = false, stopped = false;
  int passes = 0;
  w.Add(w.file, "&Open...", 100, [&] {
    plat::FileChoiceRequest r;
    r.title = "Open Run";
    r.initialFolder = watched;
    plat::ChooseFile(r);
  });
  w.Add(w.tools, "&Calculate", 310, [&] {
    plat::BusyGuard busy;
    running = true;
    stopped = false;
    for (passes = 0; passes < 200 && !stopped; ++passes) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      plat::PumpMessages(true);
    }
    running = false;
    w.log.push_back(stopped ? "stopped after " + std::string(passes < 200 ? "a few" : "all") + " passes"
                            : "calculated");
  });
  QAction* stop = w.Add(w.tools, "&Stop Calculation", 311, [&] { stopped = true; });
  QObject::connect(w.tools, &QMenu::aboutToShow, [&] { stop->setEnabled(running); });
  const auto record = RunWalk(w, plat::WalkRule::Cancel, {}, "stopped", {{310, {}, false, false}, {311, {}, false, true}});
  EXPECT_EQ(EventsOf(record, "(state stopped)"),
            (std::vector<std::string>{"during 311 &Tools > &Stop Calculation", "done ran"}));
  ASSERT_FALSE(w.log.empty());
  EXPECT_EQ(w.log.front(), "stopped after a few passes");
  for (const auto& f : record) EXPECT_NE(f[0], "state-failed");
}

// A state's steps: a button of the modeless dialog a command showed (the location editor's
// Calculate Yield), a mode already on that a later step names is left on, and a wait lasts
// until an answer that comes later enables a command.
TEST_F(Walk, AStatePressesAModelessDialogsButtonKeepsItsModeAndWaitsForAnAnswer) {
  class Editor : public plat::Dialog {
   public:
    Editor(QWidget* parent, std::function<void()> yield) : plat::Dialog(parent, "Turbines") {
      GetWindow()->layout()->addWidget(AddCommandButton(3208, "&Calculate Yield", std::move(yield)));
    }
  };
  PlantedWindow w;
  w.Add(w.file, "&Open...", 100, [&] {
    plat::FileChoiceRequest r;
    r.title = "Open Run";
    r.initialFolder = watched;
    plat::ChooseFile(r);
  });
  Editor editor(&w.window, [&] { w.log.push_back("yield"); });
  QAction* mode = nullptr;
  mode = w.Add(w.tools, "&Edit Mode", 320, [&] {
    if (mode->isChecked()) editor.Create();
    w.log.push_back(mode->isChecked() ? "mode on" : "mode off");
  });
  mode->setCheckable(true);
  bool answered = false;
  QAction* linked = w.Add(w.tools, "&Linked", 321, [&] { w.log.push_back("linked"); });
  w.Add(w.tools, "&Ask", 322, [&] {
    w.log.push_back("ask");
    QTimer::singleShot(300, [&] { answered = true; });
  });
  QObject::connect(w.tools, &QMenu::aboutToShow, [&] { linked->setEnabled(answered); });
  plat::WalkStep wait{321, {}, false, false};
  wait.waitEnabled = true;
  const auto record = RunWalk(w, plat::WalkRule::Cancel, "* | both | window | ^Turbines$ | the editor stays\n",
                              "edit", {{320, {}, false, false}, {3208, {}, true, false}, {320, {}, false, false},
                                       {322, {}, false, false}, wait});
  const auto state = EventsOf(record, "(state edit)");
  EXPECT_TRUE(Has(state, "dialog Calculate Yield Turbines"));
  for (const auto& f : record) EXPECT_NE(f[0], "state-failed");
  // The mode named again was left on: nothing came between the button and the question.
  ASSERT_GE(w.log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(w.log.begin(), w.log.begin() + 3),
            (std::vector<std::string>{"mode on", "yield", "ask"}));
  EXPECT_TRUE(answered);
}

TEST_F(Walk, ACommandThatStopsAnsweringIsNamedAndEndsTheProgram) {
  const std::string record = dir / "hang";
  EXPECT_EXIT(
      {
        PlantedWindow w;
        w.Add(w.file, "&Calculate", 300, [] {
          // No event for longer than the limit: the user interface does not answer.
          std::this_thread::sleep_for(std::chrono::seconds(5));
        });
        plat::WalkSettings s;
        s.record = record;
        s.quietSeconds = 1;
        w.window.show();
        plat::CommandWalk walk("Planted", s);
        walk.Start(w.Target(), [] { QApplication::exit(0); });
        QApplication::exec();
        std::exit(0);
      },
      ::testing::ExitedWithCode(4), "no event for 1 s");
  const auto lines = ReadRecord(record);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), (std::vector<std::string>{"hang", "300", "&File > &Calculate", "no event for 1 s"}));
}

// A command that crashes the program leaves its name in the record.
TEST_F(Walk, ACrashNamesTheCommand) {
  const std::string record = dir / "crash";
  EXPECT_DEATH(
      {
        PlantedWindow w;
        w.Add(w.file, "&Break", 301, [] { std::abort(); });
        plat::WalkSettings s;
        s.record = record;
        w.window.show();
        plat::CommandWalk walk("Planted", s);
        walk.Start(w.Target(), [] { QApplication::exit(0); });
        QApplication::exec();
        std::exit(0);
      },
      "");
  const auto lines = ReadRecord(record);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), (std::vector<std::string>{"crash", "301", "&File > &Break", "SIGABRT"}));
}

}  // namespace
