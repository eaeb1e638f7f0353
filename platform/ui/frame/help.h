#pragma once
// A program's help: the HTML pages of its help folder in the program folder (contents
// "index.html", context map "map.txt"), shown in one help window per process with
// Contents, Back and Forward.
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace plat {

// The address for a help file and an optional topic anchor ("file:///.../help.htm#topic").
std::string HelpUrl(const std::string& path, const std::string& topic = {});

// Shows the help whose contents page is contentsPath: context 0 its contents, another
// context the page its help map names (the contents when the map names none). A missing
// contents page says "HtmlHelp failed to load." and answers false. Opened while a modal
// dialog waits, the window goes over that dialog and stays usable beside it.
bool OpenHelp(const std::string& contentsPath, int32_t context = 0);

// A dialog's help context: this base plus its template number (a property page's, the
// page in front).
inline constexpr int32_t kHelpIdBase = 0x20000;

// The program's help entry, installed by its start-up once the help file is known: where
// F1 and the Help buttons of dialogs and sheets send their context numbers. Without one
// (before start-up, in tests) those requests do nothing. An empty route removes it.
void SetHelpRoute(std::function<void(int32_t context)> route);
bool HasHelpRoute();
// Sends the context to the route; false without one.
bool RouteHelp(int32_t context);

// The help window of the process, null until help has been shown.
QWidget* HelpWindowWidget();
// The page the help window shows ("file:///.../radar.html#sheet"); empty without one.
std::string HelpWindowSource();
// Whether a top-level window is the help window (scripted runs save it as a dialog).
bool IsHelpWindow(const QWidget* window);
// The help window's buttons as the user presses them.
enum class HelpButton { Contents, Back, Forward };
void PressHelpButton(HelpButton button);

}  // namespace plat
