#pragma once
// Start-up of every program of the suite: the Qt application, the C locale for numbers
// and times, the profile, the Qt message and file services (or the scripts of a scripted
// run), one instance per user settings scope (a later start hands its command line to the
// first instance, which raises its window), and the collection of the programs it starts
// as soon as they end. The splash window is platform/ui/splashwnd.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace plat {

struct ScriptTarget;

struct AppOptions {
  std::string appName;                          // the program's name: caption and profile
  std::string registryKey = "Kelmor Release 5"; // the profile's registry key
  bool singleInstance = true;
  // With singleInstance: this start runs even beside another of its scope (it takes the
  // name when free, so that a later single start still hands over to it).
  bool multiInstance = false;
  bool installQtServices = true;                // false in tests that script the services
  bool serveAutomation = true;                  // other programs' calls served by the loop
};

// QApplication takes the locale from the environment; "%lf" parsing and C month names
// need LC_NUMERIC and LC_TIME back at "C".
void RestoreCLocale();

// One instance of a program per user settings scope: a name in the scope's automation
// folder (platform/automation.h), held for the life of the process. Claim answers true
// for the first instance (which then listens); a later one sends its arguments to it and
// answers false, also while the first is still starting (it then raises nothing). A
// folder that is refused leaves the program unguarded (true).
class SingleInstance {
public:
  explicit SingleInstance(const std::string& appName);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  bool Claim(const std::vector<std::string>& args);
  // Takes the name when it is free and says so; never hands anything to the holder (a
  // start allowed beside others still lets a later single start find it).
  bool Take();
  // Called in the first instance with a later instance's arguments.
  void SetActivateHandler(std::function<void(const std::vector<std::string>&)> handler);
  const std::string& ServerName() const;

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

class Application {
public:
  // The QApplication is made here when none exists yet (argc must outlive it).
  Application(int& argc, char** argv, const AppOptions& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // False when another instance already runs: it was asked to come to the front and this
  // program should end at once.
  bool IsFirstInstance() const;
  // The window raised when a later instance starts.
  void SetMainWindow(QWidget* window);
  const std::vector<std::string>& Arguments() const;
  int Run();  // the message loop
  // For tests that run a program as a process: the message loop ends once a paint of
  // the widget (or of a child it has now) has been completed. The widget is repainted.
  void QuitAfterFirstPaint(QWidget* widget);
  // The folder the program was started in: command-line paths are taken from it.
  const std::string& StartFolder() const;
  // The scripted run of the settings in the environment (platform/ui/scripted/scriptedrun.h):
  // called before the program's start-up (a dialog of the start-up takes the first
  // command ids as its buttons) and once it has ended.
  void BeginStartup();
  void StartupEnded(const ScriptTarget& target);

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace plat
