#pragma once
// What the digitising views show around the capture: the instructions when the mode
// starts and the digitising menu tracked from a click.
#include "platform/ui/drawing/dc.h"

#include <functional>
#include <vector>

class QWidget;

// "You are now in digitising mode." with how the menu is used, in one information box.
void ShowDigitisingInstructions();

// One entry of the digitising menu; a null text is a separator.
struct DigitiseMenuItem {
  int id;
  const char* text;
};

// Pops the menu up centred on a point of the target window and answers the id of the
// chosen entry, 0 when none was chosen. Entries are enabled as enabled(id) says.
int PopupDigitiseMenu(QWidget* target, plat::Point client, const std::vector<DigitiseMenuItem>& items,
                      const std::function<bool(int)>& enabled);
