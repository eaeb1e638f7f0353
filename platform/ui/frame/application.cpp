#include "platform/ui/frame/application.h"

#include "platform/automation.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/childwatch.h"
#include "platform/driverkeep.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/dialogs/controllooks.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/scripted/quitafterpaint.h"
#include "platform/ui/scripted/scriptedrun.h"
#include "platform/ui/drawing/text.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <csignal>

namespace plat {

struct Application::Impl {
  std::unique_ptr<QApplication> ownApp;
  std::unique_ptr<SingleInstance> instance;
  bool first = true;
  QPointer<QWidget> mainWindow;
  std::vector<std::string> args;
  int pumpHook = -1;
  int watch = -1;
  std::unique_ptr<QuitAfterPaintFilter> quitHook;
  std::string startFolder;
  std::unique_ptr<ScriptedRun> script;
};

Application::Application(int& argc, char** argv, const AppOptions& options)
    : d_(std::make_unique<Impl>()) {
  d_->startFolder = CurrentFolder();
  KeepGraphicsDriversLoaded();
  if (!QApplication::instance()) d_->ownApp = std::make_unique<QApplication>(argc, argv);
  RestoreCLocale();
  InstallControlLooks();
  // Under a file-size limit a write fails and the save says so, rather than the signal
  // ending the program with the planner's work in it.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication::setApplicationName(ToQString(options.appName));
  // An installation names each program's desktop entry and icon "quorvane-<name in lower
  // case>": the desktop then puts the windows under their entry, with its icon.
  const QString entry = QStringLiteral("quorvane-") + ToQString(options.appName).toLower();
  QGuiApplication::setDesktopFileName(entry);
  if (QIcon::hasThemeIcon(entry)) QApplication::setWindowIcon(QIcon::fromTheme(entry));
  SetAppName(options.appName);
  SetProfile(options.registryKey, options.appName);
  if (options.installQtServices) {
    InstallQtServices();
    // A test's scripts stand in for the user's answers.
    d_->script = std::make_unique<ScriptedRun>(options.appName);
  }
  WatchStartedProcesses();
  for (int i = 1; i < argc; ++i) d_->args.push_back(argv[i]);
  if (options.singleInstance) {
    d_->instance = std::make_unique<SingleInstance>(options.appName);
    d_->instance->SetActivateHandler([this](const std::vector<std::string>&) {
      if (QWidget* w = d_->mainWindow.data()) {
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
      }
    });
    if (options.multiInstance)
      d_->instance->Take();
    else
      d_->first = d_->instance->Claim(d_->args);
  }
  if (options.serveAutomation) {
    // Calls from other programs are answered by the message loop and inside every pump
    // of a long calculation, as the programs expect of each other.
    d_->pumpHook = AddPumpHook([] { ServeAutomation(0); });
    d_->watch = WatchDescriptor(AutomationPollFd(), [] { ServeAutomation(0); });
  }
}

Application::~Application() {
  d_->script.reset();
  if (d_->watch >= 0) UnwatchDescriptor(d_->watch);
  if (d_->pumpHook >= 0) RemovePumpHook(d_->pumpHook);
}

bool Application::IsFirstInstance() const { return d_->first; }

void Application::SetMainWindow(QWidget* window) {
  d_->mainWindow = window;
  SetDialogParent(window);
}

const std::vector<std::string>& Application::Arguments() const { return d_->args; }

const std::string& Application::StartFolder() const { return d_->startFolder; }

void Application::BeginStartup() {
  if (d_->script) d_->script->BeginStartup();
}

void Application::StartupEnded(const ScriptTarget& target) {
  if (d_->script) d_->script->StartupEnded(target);
}

int Application::Run() { return QApplication::exec(); }

}  // namespace plat

namespace plat {

void Application::QuitAfterFirstPaint(QWidget* widget) {
  if (!widget) return;
  if (!d_->quitHook) d_->quitHook = std::make_unique<QuitAfterPaintFilter>();
  widget->installEventFilter(d_->quitHook.get());
  for (QWidget* child : widget->findChildren<QWidget*>())
    child->installEventFilter(d_->quitHook.get());
  widget->update();
}

}  // namespace plat
