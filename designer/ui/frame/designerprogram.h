#pragma once

#include "foundation/errors/messagescript.h"

#include <string>

// The designer program: one per user settings scope (unless MultiInstance is "YES"),
// start-up, the message loop and shutdown. Two environment values serve tests that run
// the program as a process of its own:
//   QV_MESSAGE_SCRIPT   a file of answers (OK, Cancel, Yes, No ... one a line) for the
//                       message boxes, which are then not shown; every text is appended
//                       to QV_MESSAGE_RECORD, one line each with line breaks as "\n"
//   QV_QUIT_AFTER_PAINT the program ends after the main window's first complete paint
// The exit code: 0 after a normal run or when another designer was raised instead, 1
// when start-up ended early.

int RunDesigner(int argc, char** argv);

