// Scripted runs: the settings' per-program lists, the scripts' forms, typing into controls
// and a run of commands, dialogs, a calculation and a started program in this process.
#include "platform/ui/scripted/scriptedrun.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/ui/frame/childwatch.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "platform/ui/frame/pump.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>

namespace {

// Sets the scripted-run settings for one test and removes them afterwards.
class ScriptEnv {
 public:
  ~ScriptEnv() {
    for (const std::string& n : names_) unsetenv(n.c_str());
  }
  void Set(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
    names_.push_back(name);
  }

 private:
  std::vector<std::string> names_{"QV_SCRIPT_FOLDER"};
};

TEST(ScriptSettings, EachProgramTakesItsOwnValueFromAList) {
  struct Case {
    const char* raw;
    const char* program;
    const char* value;
  } cases[] = {
      {"Sample/Sample.QVP", "QvDesignR5", "Sample/Sample.QVP"},  // plain: every program
      {"QvDesignR5=a.QVP;QvEchoR5=Radar/r.QVD", "QvEchoR5", "Radar/r.QVD"},
      {"QvDesignR5=a.QVP;QvEchoR5=Radar/r.QVD", "qvdesignr5", "a.QVP"},  // any case
      {"QvDesignR5=a.QVP;QvEchoR5=r.QVD", "QvSightR5", ""},              // not named
      {"QvDesignR5=32803;57601 57603", "QvMeshR5", "57601 57603"},        // the others'
      {"QvDesignR5=32803;57601 57603", "QvDesignR5", "32803"},
      {"shots/%p.png", "QvEchoR5", "shots/QvEchoR5.png"},
      {"QvEchoR5=%p-1.png", "QvEchoR5", "QvEchoR5-1.png"},
      {"/tmp/a=b/x.txt", "QvDesignR5", "/tmp/a=b/x.txt"},  // a path is no list item
      {"", "QvDesignR5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(plat::ScriptSettingFor(c.raw, c.program), c.value);
  }
}

TEST(ScriptSettings, RelativePathsStartFromTheFirstProgramsFolder) {
  ScriptEnv env;
  env.Set("QV_SCRIPT_FOLDER", "/repo/root");
  EXPECT_EQ(plat::ScriptPath("build/../Sample/Sample.QVP"), "/repo/root/Sample/Sample.QVP");
  EXPECT_EQ(plat::ScriptPath("/abs/x.png"), "/abs/x.png");
  EXPECT_EQ(plat::FullPath("../x", "/a/b"), "/a/x");
  EXPECT_EQ(plat::FullPath("../../../x", "/a"), "/x");
  EXPECT_EQ(plat::FullPath("./a\\b/./c", "/r"), "/r/a/b/c");
  EXPECT_EQ(plat::FullPath(""), "");
}

TEST(ScriptSettings, ScriptWordsNameTheAnswers) {
  EXPECT_EQ(plat::ScriptAnswer("ok"), plat::IdOk);
  EXPECT_EQ(plat::ScriptAnswer("Cancel"), plat::IdCancel);
  EXPECT_EQ(plat::ScriptAnswer("YES"), plat::IdYes);
  EXPECT_EQ(plat::ScriptAnswer("No"), plat::IdNo);
  EXPECT_EQ(plat::ScriptAnswer("maybe"), 0);
}

TEST(ScriptSettings, CommandIdsAndControlValuesAreReadOrRefusedWithTheirFault) {
  using Kind = plat::RunStep::Kind;
  std::vector<plat::RunStep> run;
  std::string bad;
  ASSERT_TRUE(plat::ParseRunSteps(" 32803, 57601\t917 ,drag:10:-4:300:200 RCLICK:7:8 dclick:9:11",
                                  &run, &bad));
  ASSERT_EQ(run.size(), 6u);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(run[i].kind, Kind::Command);
    ids.push_back(run[i].id);
  }
  EXPECT_EQ(ids, (std::vector<int>{32803, 57601, 917}));
  EXPECT_EQ(run[3].kind, Kind::Drag);
  EXPECT_EQ(std::vector<int>({run[3].x1, run[3].y1, run[3].x2, run[3].y2}),
            (std::vector<int>{10, -4, 300, 200}));
  EXPECT_EQ(run[4].kind, Kind::RightClick);
  EXPECT_EQ(std::vector<int>({run[4].x1, run[4].y1}), (std::vector<int>{7, 8}));
  EXPECT_EQ(run[5].kind, Kind::DoubleClick);
  EXPECT_EQ(std::vector<int>({run[5].x1, run[5].y1, run[5].x2, run[5].y2}),
            (std::vector<int>{9, 11, 9, 11}));
  // A command to run while the one before is still at work.
  ASSERT_TRUE(plat::ParseRunSteps("32810 1 While:32811", &run, &bad));
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[2].kind, Kind::While);
  EXPECT_EQ(run[2].id, 32811);
  // A wait for a file: the rest of the word is its path, colons and all.
  ASSERT_TRUE(plat::ParseRunSteps("913 waitfile:Sample/Moved.QVL 3204 WaitFile:a:b", &run, &bad));
  ASSERT_EQ(run.size(), 4u);
  EXPECT_EQ(run[1].kind, Kind::WaitFile);
  EXPECT_EQ(run[1].path, "Sample/Moved.QVL");
  EXPECT_EQ(run[3].path, "a:b");
  ASSERT_TRUE(plat::ParseRunSteps("", &run, &bad));
  EXPECT_TRUE(run.empty());
  for (const char* wrong : {"32803 57x", "0", "-5", "12345678901", "drag:1:2:3", "rclick:1:x",
                            "drag:1:2:3:4:5", "click:1:2", "drag:", "rclick:1::2", "dclick:1",
                            "while:0", "while:-3", "while:1:2", "while:", "waitfile:"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(plat::ParseRunSteps(wrong, &run, &bad));
    EXPECT_FALSE(bad.empty());
  }

  std::vector<std::vector<plat::ControlValue>> steps;
  ASSERT_TRUE(plat::ParseControlValues("1001 Noise run 1\r\n1002  two blanks\n-\n-\n7 \n", &steps,
                                       &bad));
  ASSERT_EQ(steps.size(), 3u);
  ASSERT_EQ(steps[0].size(), 2u);
  EXPECT_EQ(steps[0][0].id, 1001);
  EXPECT_EQ(steps[0][0].text, "Noise run 1");
  EXPECT_EQ(steps[0][1].text, " two blanks");  // one blank parts id and text
  EXPECT_TRUE(steps[1].empty());
  ASSERT_EQ(steps[2].size(), 1u);
  EXPECT_EQ(steps[2][0].text, "");
  EXPECT_FALSE(plat::ParseControlValues("1001 a\nOK\n", &steps, &bad));
  EXPECT_EQ(bad, "OK");
  ASSERT_TRUE(plat::ParseControlValues("", &steps, &bad));
  EXPECT_TRUE(steps.empty());
}

TEST(ScriptControls, ValuesAreTypedAsAUserWouldOrRefused) {
  QLineEdit edit, readOnly;
  readOnly.setReadOnly(true);
  QComboBox list, editable;
  list.addItems({"Metres", "Kilometres"});
  editable.setEditable(true);
  QSpinBox spin;
  spin.setRange(1, 10);
  QCheckBox check;
  QRadioButton radio;
  QListWidget entries;
  entries.addItems({"Turbine 1", "Turbine 2"});
  int edited = 0;
  QObject::connect(&edit, &QLineEdit::textEdited, [&] { ++edited; });

  EXPECT_TRUE(plat::TypeIntoControl(&edit, "Sample run"));
  EXPECT_EQ(edit.text(), "Sample run");
  EXPECT_EQ(edited, 1);
  EXPECT_FALSE(plat::TypeIntoControl(&readOnly, "x"));
  EXPECT_TRUE(plat::TypeIntoControl(&list, "kilometres"));
  EXPECT_EQ(list.currentIndex(), 1);
  EXPECT_FALSE(plat::TypeIntoControl(&list, "Miles"));
  EXPECT_TRUE(plat::TypeIntoControl(&editable, "Miles"));
  EXPECT_EQ(editable.currentText(), "Miles");
  EXPECT_TRUE(plat::TypeIntoControl(&spin, "7"));
  EXPECT_EQ(spin.value(), 7);
  EXPECT_FALSE(plat::TypeIntoControl(&spin, "11"));
  EXPECT_FALSE(plat::TypeIntoControl(&spin, "seven"));
  EXPECT_TRUE(plat::TypeIntoControl(&check, "1"));
  EXPECT_TRUE(check.isChecked());
  EXPECT_TRUE(plat::TypeIntoControl(&check, "0"));
  EXPECT_FALSE(check.isChecked());
  EXPECT_FALSE(plat::TypeIntoControl(&check, "yes"));
  EXPECT_TRUE(plat::TypeIntoControl(&radio, "1"));
  EXPECT_FALSE(plat::TypeIntoControl(&radio, "0"));  // only another one clears it
  EXPECT_TRUE(plat::TypeIntoControl(&entries, "Turbine 2"));
  EXPECT_EQ(entries.currentRow(), 1);
  EXPECT_FALSE(plat::TypeIntoControl(&entries, "Turbine 3"));
  edit.setEnabled(false);
  EXPECT_FALSE(plat::TypeIntoControl(&edit, "y"));
  EXPECT_FALSE(plat::TypeIntoControl(nullptr, "y"));
}

// A dialog with an edit (100) and OK and Cancel.
class NameDialog : public plat::Dialog {
 public:
  explicit NameDialog(QWidget* parent) : plat::Dialog(parent, "Run Name") {
    auto* edit = new QLineEdit;
    GetWindow()->layout()->addWidget(edit);
    AddControl(100, edit);
    AddOkCancel();
  }
  void DoDataExchange(plat::DataExchange* dx) override { plat::DDX_Text(dx, GetDlgItem(100), name); }
  std::string name;
};

class Page : public plat::PropertyPage {
 public:
  explicit Page(const char* title) : plat::PropertyPage(title) {
    auto* edit = new QLineEdit;
    GetWindow()->layout()->addWidget(edit);
    AddControl(200, edit);
  }
  std::string Text() const { return GetDlgItemText(200); }
};

// The window a program gives its run: commands under ids in a menu.
struct ScriptWindow {
  QMainWindow window;
  QMenu* menu = window.menuBar()->addMenu("&Run");
  std::vector<std::string> log;
  int updates = 0;

  QAction* Add(int id, std::function<void()> handler) {
    QAction* a = menu->addAction(QString::number(id));
    plat::SetCommandId(a, id);
    QObject::connect(a, &QAction::triggered, [handler] { handler(); });
    return a;
  }
  plat::ScriptTarget Target() {
    plat::ScriptTarget t;
    t.window = &window;
    t.updateCommands = [this] { ++updates; };
    t.describe = [](QWidget*) { return std::string("view 0 0 10 10\n"); };
    t.openCommand = [](const std::string&) { return 5000; };
    return t;
  }
};

TEST(ScriptRun, CommandsWaitForDialogsCalculationsAndStartedProgramsInTurn) {
  qvtest::TempDir dir;
  ScriptEnv env;
  const std::string values = dir.Write("values.txt", "100 North hill\n-\n200 first page\n-\n200 second\n");
  const std::string choices =
      dir.Write("choices.txt", "picked.QVD\nCancel\nfilter:2  typed\nfilter:1 named.txt\n");
  dir.Write("doc.QVD", "");
  env.Set("QV_SCRIPT_FOLDER", dir.Path());
  env.Set("QV_OPEN_DOCUMENT", "Tool=doc.QVD;Other=never.QVD");
  // 5001 opens a dialog (values, then OK); 5002 a calculation; 5003 starts a program; 5004
  // a wizard (Next, then Finish); 5005 is disabled.
  env.Set("QV_RUN_COMMANDS", "Tool=5001 1 5002 5003 5004 12324 12325 5005 5006 5007");
  env.Set("QV_CONTROL_VALUES", values);
  env.Set("QV_CHOICE_SCRIPT", choices);
  env.Set("QV_SAVE_WINDOW", dir / "%p.png");
  env.Set("QV_QUIT_AFTER_PAINT", "1");
  auto previousChoice = plat::SetFileChoiceService(nullptr);
  plat::WatchStartedProcesses();

  ScriptWindow w;
  w.window.resize(320, 200);
  w.window.show();
  std::optional<plat::Process> child;
  int childPid = 0;
  bool childGone = false;
  const int listener = plat::AddProcessListener([&](int pid, bool started) {
    if (!started && pid == childPid) {
      childGone = true;
      w.log.push_back("ended");
    }
  });
  {
    plat::ScriptedRun run("Tool");
    EXPECT_TRUE(run.HasSteps());
    w.Add(5000, [&] {
      plat::FileChoiceRequest req;
      w.log.push_back("open " + plat::ChooseFile(req).value_or("cancelled"));
    });
    w.Add(5001, [&] {
      NameDialog d(&w.window);
      w.log.push_back(d.DoModal() == plat::IdOk ? "named " + d.name : "not named");
    });
    w.Add(5002, [&] {
      plat::BusyGuard busy;
      for (int i = 0; i < 5; ++i) plat::PumpMessages(true);
      w.log.push_back("calculated");
    });
    w.Add(5003, [&] {
      child.emplace();
      ASSERT_TRUE(child->Start({"/bin/sh", "-c", "sleep 0.2"}));
      childPid = child->Pid();
      w.log.push_back("started");
    });
    w.Add(5004, [&] {
      Page one("One"), two("Two");  // the pages outlive their sheet
      plat::PropertySheet sheet("Wizard", &w.window);
      sheet.AddPage(&one);
      sheet.AddPage(&two);
      sheet.SetWizardMode();
      const int r = sheet.DoModal();
      w.log.push_back("wizard " + std::to_string(r) + " " + one.Text() + "/" + two.Text());
    });
    w.Add(5005, [&] { w.log.push_back("disabled ran"); })->setEnabled(false);
    w.Add(5006, [&] {
      plat::FileChoiceRequest req;
      const std::string first = plat::ChooseFile(req).value_or("cancelled");
      w.log.push_back("choice " + first + " " + plat::ChooseFile(req).value_or("cancelled"));
    });
    // A save chosen with a file type: a name without extension gets the type's.
    w.Add(5007, [&] {
      plat::FileChoiceRequest req;
      req.kind = plat::FileChoiceRequest::Kind::Save;
      req.filter = "Own (*.AAA)|*.AAA|Other (*.BBB)|*.BBB||";
      req.defaultExtension = "AAA";
      int32_t entry = 0;
      req.chosenFilterIndex = &entry;
      std::string text = "saved";
      for (int i = 0; i < 2; ++i) {
        const std::string name = plat::FileNamePart(plat::ChooseFile(req).value_or("cancelled"));
        text += " " + name + " " + std::to_string(entry);
      }
      w.log.push_back(text);
    });
    run.BeginStartup();
    run.StartupEnded(w.Target());
    EXPECT_EQ(QApplication::exec(), 0);
  }
  plat::RemoveProcessListener(listener);
  plat::SetFileChoiceService(std::move(previousChoice));
  EXPECT_EQ(w.log,
            (std::vector<std::string>{"open " + dir / "doc.QVD", "named North hill", "calculated",
                                      "started", "ended", "wizard 1 first page/second",
                                      "choice " + dir / "picked.QVD" + " cancelled",
                                      "saved typed.BBB 2 named.txt 1"}));
  EXPECT_GT(w.updates, 0);
  // The ended program was collected at once: nothing is left to wait for, and its
  // exit code is still known.
  ASSERT_TRUE(childGone);
  EXPECT_EQ(waitpid(childPid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(child->ExitCode(), 0u);
  QImage picture(QString::fromStdString(dir / "Tool.png"));
  EXPECT_EQ(picture.width(), w.window.width());
  // The notes: the picture's size, the program's own lines, then its menus.
  const std::string notes = qvtest::ReadAll(dir / "Tool.png.txt");
  EXPECT_EQ(notes.substr(0, notes.find("menubar")),
            "window " + std::to_string(w.window.width()) + " " +
                std::to_string(w.window.height()) + "\nview 0 0 10 10\n");
  EXPECT_NE(notes.find("menubar &Run\nmenu &Run\t5000\t\t\n"), std::string::npos) << notes;
}

// A calculation holds the program busy and pumps; its Stop is enabled only once the run
// is under way (the state a menu shows when opened): the while step goes in from the first
// pump after that, inside the calculation, not at its end. A step of a command that never
// becomes enabled goes in once the work has ended, and is refused as disabled.
TEST(ScriptRun, AWhileStepStopsABusyCalculationAtItsFirstPumpWithTheStopEnabled) {
  const struct {
    const char* what;
    bool enables;
    std::vector<std::string> log;
  } cases[] = {
      {"enabled in the run", true, {"pump 1", "pump 2", "pump 3", "running", "stop", "stopped at 3"}},
      {"never enabled", false, {"pump 1", "pump 2", "pump 3", "running", "pump 4", "pump 5", "ran to 5"}},
  };
  for (const auto& c : cases) {
    ScriptEnv env;
    env.Set("QV_RUN_COMMANDS", "6001 while:6002");
    env.Set("QV_QUIT_AFTER_PAINT", "1");
    ScriptWindow w;
    w.window.resize(200, 100);
    w.window.show();
    bool running = false, stop = false;
    QAction* stopAction = nullptr;
    {
      plat::ScriptedRun run("Tool");
      w.Add(6001, [&] {
        plat::BusyGuard busy;
        int pump = 1;
        for (; pump <= 5 && !stop; ++pump) {
          w.log.push_back("pump " + std::to_string(pump));
          if (pump == 3) {
            running = true;
            w.log.push_back("running");
          }
          plat::PumpMessages(true);
        }
        w.log.push_back(stop ? "stopped at " + std::to_string(pump - 1) : "ran to 5");
        running = false;
      });
      stopAction = w.Add(6002, [&] {
        w.log.push_back("stop");
        stop = true;
      });
      stopAction->setEnabled(false);
      plat::ScriptTarget target = w.Target();
      target.updateCommands = [&] { stopAction->setEnabled(c.enables && running); };
      run.StartupEnded(target);
      EXPECT_EQ(QApplication::exec(), 0) << c.what;
    }
    EXPECT_EQ(w.log, c.log) << c.what;
  }
}

// A widget that logs the mouse as its window's points.
class MouseLog : public QWidget {
 public:
  std::vector<std::string> log;

 protected:
  void mousePressEvent(QMouseEvent* e) override { Log("press", e); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) ++moves;
  }
  void mouseReleaseEvent(QMouseEvent* e) override { Log("release", e); }

 private:
  void Log(const char* what, QMouseEvent* e) {
    const QPoint at = mapTo(window(), e->position().toPoint());
    log.push_back(std::string(what) + (e->button() == Qt::LeftButton ? " left " : " right ") +
                  std::to_string(at.x()) + " " + std::to_string(at.y()) +
                  (moves ? " after " + std::to_string(moves) + " moves" : ""));
    moves = 0;
  }
  int moves = 0;
};

TEST(ScriptRun, ModelessDialogsTakeTheirButtonsAndTheMouseActsOnTheWindow) {
  qvtest::TempDir dir;
  ScriptEnv env;
  env.Set("QV_SCRIPT_FOLDER", dir.Path());
  env.Set("QV_RUN_COMMANDS", "5010 300 drag:40:60:200:150 rclick:60:70");
  env.Set("QV_CONTROL_VALUES", dir.Write("values.txt", "302 typed\n"));
  env.Set("QV_SAVE_WINDOW", dir / "run.png");
  env.Set("QV_QUIT_AFTER_PAINT", "1");
  ScriptWindow w;
  auto* area = new MouseLog;
  w.window.setCentralWidget(area);
  w.window.resize(320, 200);
  w.window.show();
  // 5010 opens a modeless dialog whose button 300 writes its edit's text into label 301.
  plat::Dialog counter(&w.window, "Counter");
  auto* label = new QLabel("not pressed");
  auto* edit = new QLineEdit;
  counter.GetWindow()->layout()->addWidget(label);
  counter.GetWindow()->layout()->addWidget(edit);
  counter.AddControl(301, label);
  counter.AddControl(302, edit);
  QPushButton* button = counter.AddCommandButton(300, "Press", [&] {
    counter.SetDlgItemText(301, "pressed with " + counter.GetDlgItemText(302));
  });
  counter.GetWindow()->layout()->addWidget(button);
  w.Add(5010, [&] { counter.Create(); });
  {
    plat::ScriptedRun run("Tool");
    run.StartupEnded(w.Target());
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_EQ(area->log, (std::vector<std::string>{"press left 40 60", "release left 200 150 after 8 moves",
                                                 "press right 60 70", "release right 60 70"}));
  const std::string text = qvtest::ReadAll(dir / "run.png.txt");
  const QImage dialog(QString::fromStdString(dir / "run.dialog1.png"));
  ASSERT_FALSE(dialog.isNull());
  EXPECT_NE(text.find("dialog 1 " + std::to_string(dialog.width()) + " " +
                      std::to_string(dialog.height()) + " Counter\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("control 1 301 pressed with typed\ncontrol 1 302 typed\n"), std::string::npos)
      << text;
  // Where each control lies in the dialog's picture: the label above the edit.
  auto place = [&](int id) {
    const QWidget* c = counter.GetDlgItem(id);
    const QPoint at = c->mapTo(counter.GetWindow(), QPoint(0, 0));
    return "place 1 " + std::to_string(id) + " " + std::to_string(at.x()) + " " +
           std::to_string(at.y()) + " " + std::to_string(c->width()) + " " +
           std::to_string(c->height()) + "\n";
  };
  EXPECT_NE(text.find(place(301)), std::string::npos) << text;
  EXPECT_NE(text.find(place(302)), std::string::npos) << text;
  EXPECT_LT(counter.GetDlgItem(301)->mapTo(counter.GetWindow(), QPoint(0, 0)).y(),
            counter.GetDlgItem(302)->mapTo(counter.GetWindow(), QPoint(0, 0)).y());
  counter.DestroyWindow();
}

TEST(ScriptRun, ASheetLeftWaitingByTheLastCommandIsSavedWithItsActivePage) {
  qvtest::TempDir dir;
  ScriptEnv env;
  env.Set("QV_SCRIPT_FOLDER", dir.Path());
  env.Set("QV_RUN_COMMANDS", "5030");
  env.Set("QV_SAVE_WINDOW", dir / "sheet.png");
  env.Set("QV_QUIT_AFTER_PAINT", "1");
  ScriptWindow w;
  w.window.resize(320, 200);
  w.window.show();
  w.Add(5030, [&] {
    Page one("One"), two("Two");
    plat::PropertySheet sheet("Run Sheet", &w.window);
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    one.SetDlgItemText(200, "shown");
    // The program's end closes the waiting sheet as a cancel.
    w.log.push_back("sheet " + std::to_string(sheet.DoModal()));
  });
  {
    plat::ScriptedRun run("Tool");
    run.StartupEnded(w.Target());
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_EQ(w.log, (std::vector<std::string>{"sheet 2"}));
  const QImage sheet(QString::fromStdString(dir / "sheet.dialog1.png"));
  ASSERT_FALSE(sheet.isNull());
  const std::string text = qvtest::ReadAll(dir / "sheet.png.txt");
  EXPECT_NE(text.find("dialog 1 " + std::to_string(sheet.width()) + " " + std::to_string(sheet.height()) +
                      " Run Sheet\ncontrol 1 200 shown\n"),
            std::string::npos)
      << text;
}

// A dialog of the toolkit's own (a print preview) left waiting is saved as its picture,
// with no controls to list.
TEST(ScriptRun, AToolkitDialogLeftWaitingIsSavedAsItsPicture) {
  qvtest::TempDir dir;
  ScriptEnv env;
  env.Set("QV_SCRIPT_FOLDER", dir.Path());
  env.Set("QV_RUN_COMMANDS", "5031");
  env.Set("QV_SAVE_WINDOW", dir / "preview.png");
  env.Set("QV_QUIT_AFTER_PAINT", "1");
  ScriptWindow w;
  w.window.resize(320, 200);
  w.window.show();
  w.Add(5031, [&] {
    QDialog preview(&w.window);
    preview.setWindowTitle("Print Preview");
    preview.resize(240, 180);
    w.log.push_back("preview " + std::to_string(preview.exec()));
  });
  {
    plat::ScriptedRun run("Tool");
    run.StartupEnded(w.Target());
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_EQ(w.log, (std::vector<std::string>{"preview 0"}));
  const QImage shot(QString::fromStdString(dir / "preview.dialog1.png"));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(240, 180));
  const std::string text = qvtest::ReadAll(dir / "preview.png.txt");
  EXPECT_NE(text.find("dialog 1 240 180 Print Preview\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("control 1"), std::string::npos) << text;
}

TEST(ScriptRun, AScriptThatCannotBeFollowedEndsTheProgramWithCode3) {
  // A fresh process for each case, with an application of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QV_RUN_COMMANDS", "32803 open", 1);
        plat::ScriptedRun run("Tool");
      },
      ::testing::ExitedWithCode(3), "\"open\" is not a command id");
  EXPECT_EXIT(
      {
        setenv("QV_RUN_COMMANDS", "4711", 1);
        ScriptWindow w;
        plat::ScriptedRun run("Tool");
        run.StartupEnded(w.Target());
        QApplication::exec();
      },
      ::testing::ExitedWithCode(3), "no command 4711");
  EXPECT_EXIT(
      {
        qvtest::TempDir dir;
        setenv("QV_RUN_COMMANDS", "5001 1", 1);
        setenv("QV_CONTROL_VALUES", dir.Write("v.txt", "101 North hill\n").c_str(), 1);
        ScriptWindow w;
        w.Add(5001, [&] {
          NameDialog d(&w.window);
          d.DoModal();
        });
        plat::ScriptedRun run("Tool");
        run.StartupEnded(w.Target());
        QApplication::exec();
      },
      ::testing::ExitedWithCode(3), "has no control 101");
  EXPECT_EXIT(
      {
        qvtest::TempDir dir;
        setenv("QV_CHOICE_SCRIPT", dir.Write("c.txt", "filter:two name\n").c_str(), 1);
        plat::ScriptedRun run("Tool");
      },
      ::testing::ExitedWithCode(3), "\"filter:two name\" is not a file type and a path");
  // A dialog of the start-up that no step is left to answer would wait for good in a run
  // that is to end by itself (one that is not may be answered on the screen).
  EXPECT_EXIT(
      {
        qvtest::TempDir dir;
        setenv("QV_SAVE_WINDOW", (dir / "w.png").c_str(), 1);
        setenv("QV_QUIT_AFTER_PAINT", "1", 1);
        ScriptWindow w;
        plat::ScriptedRun run("Tool");
        run.BeginStartup();
        NameDialog d(&w.window);
        d.DoModal();
      },
      ::testing::ExitedWithCode(3), "came up during start-up and no step of the script is left for it");
}

// A wait goes on once the file has changed since the run last looked: made after the
// wait began, made before its turn came (during the command before it), rewritten in
// place, or replaced under the same name.
TEST(ScriptRun, AWaitGoesOnOnceTheFileHasChangedSinceTheRunLastLooked) {
  qvtest::TempDir dir;
  ScriptEnv env;
  env.Set("QV_SCRIPT_FOLDER", dir.Path());
  dir.Write("kept.txt", "as it was");
  env.Set("QV_RUN_COMMANDS",
          "5001 waitfile:early.txt 5002 waitfile:late.txt 5003 waitfile:kept.txt 5004 waitfile:kept.txt 5005");
  env.Set("QV_QUIT_AFTER_PAINT", "1");
  ScriptWindow w;
  w.window.show();
  auto later = [&](const char* what, std::function<void()> act) {
    w.log.push_back(what);
    QTimer::singleShot(150, qApp, std::move(act));
  };
  w.Add(5001, [&] { w.log.push_back("1"), dir.Write("early.txt", "made"); });
  w.Add(5002, [&] { later("2", [&] { w.log.push_back("made"), dir.Write("late.txt", "x"); }); });
  w.Add(5003, [&] { later("3", [&] { w.log.push_back("rewritten"), dir.Write("kept.txt", "as it is now"); }); });
  w.Add(5004, [&] {
    later("4", [&] {
      w.log.push_back("replaced");
      dir.Write("new.txt", "as it is now");
      std::rename((dir / "new.txt").c_str(), (dir / "kept.txt").c_str());
    });
  });
  w.Add(5005, [&] { w.log.push_back("5"); });
  {
    plat::ScriptedRun run("Tool");
    run.StartupEnded(w.Target());
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_EQ(w.log, (std::vector<std::string>{"1", "2", "made", "3", "rewritten", "4", "replaced", "5"}));
}

TEST(ScriptRun, WithoutStepsTheProgramEndsAfterItsFirstPaint) {
  ScriptEnv env;
  env.Set("QV_QUIT_AFTER_PAINT", "1");
  ScriptWindow w;
  w.window.show();
  plat::ScriptedRun run("Tool");
  EXPECT_FALSE(run.HasSteps());
  run.StartupEnded(w.Target());
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
