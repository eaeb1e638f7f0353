#pragma once
#include <string>

// The designer program: one per user settings scope (unless MultiInstance is "YES"),
// start-up, the message loop and shutdown. Tests drive it as a process of its own with
// the scripted-run settings of platform/ui/scripted/scriptedrun.h (QV_MESSAGE_SCRIPT,
// QV_RUN_COMMANDS, QV_SAVE_WINDOW, QV_QUIT_AFTER_PAINT ...); QV_OPEN_DOCUMENT opens a
// project (*.QVP) through File > Open Project... and any other file through File > Open
// Layout..., and the saved picture's notes place the layout view's map. The exit code: 0
// after a normal run or when another designer was raised instead, 1 when start-up ended
// early, 3 when a script could not be followed.

int RunDesigner(int argc, char** argv);
