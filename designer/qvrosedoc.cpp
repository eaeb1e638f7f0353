/*
 * Guards the close of the wind-distribution file: SaveModified asks before changes are lost, and
 * CloseFile then drops them without asking, so it must run second.
 */
#include "designer/qvrosedoc.h"

#include "platform/messagebox.h"

bool CQVRoseDoc::SaveModified() {
  if (!IsFileOpen() || !m_bModified) return true;
  switch (plat::MessageBox("Save changes to the wind distribution?", {}, plat::Buttons::YesNoCancel,
                           plat::Icon::Question)) {
    case plat::IdYes:
      return m_save ? m_save() : true;
    case plat::IdNo:
      return true;
    default:
      return false;
  }
}

void CQVRoseDoc::CloseFile() {
  m_bFileOpen = 0;
  m_bStepFileOpen = 0;
  m_bModified = false;
}
