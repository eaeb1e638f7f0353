/*
 * Opens a grid file for contour display and keeps the display in step with the store: it is
 * cleared before a grid is opened and after one is closed, and attached only once a level has
 * loaded.
 */
#include "terrain/ui/display/griddisplay.h"

#include "platform/messagebox.h"

namespace {

constexpr uint32_t kReadExclusive = CDAFile::modeRead | CDAFile::shareExclusive;

}  // namespace

CGridDisplay::CGridDisplay() {
  m_Display.m_bGrid = 1;
  m_Display.m_bAllLevels = 0;
}

CGridDisplay::~CGridDisplay() { m_Display.ClearDisplay(); }

bool CGridDisplay::CloseGrid(bool force) {
  const bool ok = CGridStore::CloseGrid(force);
  m_Display.ClearDisplay();
  return ok;
}

bool CGridDisplay::ReloadAndResetLevels(const std::string& path) {
  m_Display.ClearDisplay();
  if (!OpenGrid(path, {}, kReadExclusive)) return false;
  // A grid whose rows could not be read is not shown.
  if (m_nLoadedLevel < 1) {
    CloseGrid(false);
    return false;
  }
  CArrayDisplay& d = m_Display;
  const int32_t visible = d.m_bVisible;
  // Hidden until the levels are set, as the question box below lets repaints through; the previous
  // visibility comes back afterwards.
  d.m_bVisible = 0;
  if (!d.m_bLines && !d.m_bShading) d.m_bLines = 1;
  d.AttachGrid(this);
  d.m_bLogarithmic = IsRoughness() ? 1 : 0;
  if (IsRoughness()) d.m_bRoughnessBoundaries = 1;
  if (d.m_pLineLevels.empty() ||
      plat::MessageBox("Do you want the contour levels reset to defaults?", {},
                       plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    d.ResetLevels();
  d.m_bVisible = visible;
  if (!d.m_bLines && !d.m_bShading) d.m_bLines = 1;
  return true;
}
