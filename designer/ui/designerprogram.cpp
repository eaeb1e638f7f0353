/*
 * Starts the designer, runs its event loop and shuts it down. Environment variables can replace
 * the message boxes with scripted answers, record their texts, and end the program after the first
 * paint. The message service is installed before InitInstance, so messages during start-up go
 * through it too.
 */
#include "designer/ui/designerprogram.h"

#include "designer/ui/qvdesignuiapp.h"
#include "designer/ui/qvlayframe.h"
#include "designer/ui/qvlayview.h"
#include "foundation/globalvars.h"
#include "foundation/textutil.h"
#include "platform/messagebox.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// Answers from the script file, every text into the record file.
class RecordedScript : public plat::ScriptedMessageService {
 public:
  RecordedScript(const std::string& script, std::string record) : record_(std::move(record)) {
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      // ScriptAnswer gives 0 for a blank or unknown word, and such a line queues no answer.
      if (int a = ScriptAnswer(line)) QueueAnswer(static_cast<plat::Answer>(a));
    }
  }
  plat::Answer Show(const std::string& text, const std::string& caption, plat::Buttons buttons,
                    plat::Icon icon) override {
    if (!record_.empty()) {
      std::string line = text;
      // Line breaks are written as the two characters \n, so each message takes one line of the
      // record.
      ReplaceAll(line, "\n", "\\n");
      // Opened for appending and closed again for each message, so earlier texts are already on
      // disk if the program stops abruptly.
      if (FILE* f = std::fopen(record_.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
      }
    }
    return plat::ScriptedMessageService::Show(text, caption, buttons, icon);
  }

 private:
  std::string record_;
};

// Ends the program once a paint of the watched widget has been completed.
class QuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Paint events keep coming until the queued exit runs; the flag lets only the first one queue
    // it.
    if (event->type() == QEvent::Paint && !armed_) {
      armed_ = true;
      // Queued: runs after this paint has finished.
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool armed_ = false;
};

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

// Case is ignored, so "yes" gives IdYes; the whole word must match, and anything else gives 0.
int ScriptAnswer(const std::string& word) {
  struct Word {
    const char* text;
    plat::Answer answer;
  } words[] = {{"OK", plat::IdOk},        {"Cancel", plat::IdCancel}, {"Yes", plat::IdYes},
               {"No", plat::IdNo},        {"Abort", plat::IdAbort},   {"Retry", plat::IdRetry},
               {"Ignore", plat::IdIgnore}};
  for (const Word& w : words)
    if (EqualsNoCase(word, w.text)) return w.answer;
  return 0;
}

int RunDesigner(int argc, char** argv) {
  plat::AppOptions options;
  options.appName = "QvDesignR5";
  options.singleInstance = !EqualsNoCase(ReadUserSetting("MultiInstance"), "YES");
  plat::Application application(argc, argv, options);
  // Another designer runs: it was raised, this one ends without a word.
  if (!application.IsFirstInstance()) return 0;
  plat::SetAppName("Quorvane");
  const std::string script = Env("QV_MESSAGE_SCRIPT");
  if (!script.empty())
    plat::SetMessageService(std::make_unique<RecordedScript>(script, Env("QV_MESSAGE_RECORD")));

  // Declared after application, so it is destroyed before it.
  CQvDesignUiApp app;
  if (!app.InitInstance(application.Arguments())) {
    // ExitInstance also follows a failed start, before the exit code 1.
    app.ExitInstance();
    return 1;
  }
  QMainWindow* window = app.GetMainFrame()->Window();
  application.SetMainWindow(window);
  QuitAfterPaint quitHook;
  if (!Env("QV_QUIT_AFTER_PAINT").empty()) {
    if (QWidget* view = app.GetMainFrame()->GetLayoutView().GetWidget()) {
      view->installEventFilter(&quitHook);
      // The painting may be done by a child widget, so the children are watched as well. The hook
      // is a local that outlives Run.
      for (QWidget* child : view->findChildren<QWidget*>()) child->installEventFilter(&quitHook);
      view->update();
    }
  }
  const int code = application.Run();
  app.ExitInstance();
  return code;
}
