#pragma once
// A grid store shown as contours through its own display member, which the owner
// constructs with the Grid switch set, Show all off and not attached. The layout
// document holds one for its grid file contours.
#include "terrain/grids/gridstore.h"
#include "terrain/ui/display/arraydisplay.h"

#include <string>

class CGridDisplay : public CGridStore {
 public:
  CGridDisplay();
  ~CGridDisplay() override;

  // As the store's close, then the display forgets the rows.
  bool CloseGrid(bool force = false) override;
  // Opens the grid for display (read, held exclusively), attaches it and sets the
  // levels: the defaults when there are none yet, or when the user asks for them
  // ("Do you want the contour levels reset to defaults?"). False when the grid cannot be
  // opened or no level of it could be read.
  bool ReloadAndResetLevels(const std::string& path);

  CArrayDisplay m_Display;
};
