#pragma once
// The yield calculation's window services in the designer: the calculation pumps through
// the program's one throttled pump, and its busy window is a message box with a bar over
// the parent widget that the caller of CQVYieldCalc::ShowProgress names. It has no stop
// button: the designer offers no stop for this calculation.
void InstallYieldCalcWindows();
