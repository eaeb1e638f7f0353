#pragma once
// A program's help: the HTML pages of its help folder in the program folder (contents
// "index.html", context map "map.txt"), shown in one help window per process with
// Contents, Back and Forward.
#include <cstdint>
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
