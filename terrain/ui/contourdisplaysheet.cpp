/*
 * Puts three pages into one sheet and writes changed configurations to disk once the sheet is
 * accepted.
 */
#include "terrain/ui/contourdisplaysheet.h"

#include "platform/messagebox.h"

namespace qvdlg {

CContourDisplaySheet::CContourDisplaySheet(QWidget* parent)
    : plat::PropertySheet("Contour Display", parent) {
  m_ConfigPage.SetPages(&m_LinePage, &m_ShadePage);
  AddPage(&m_LinePage);
  AddPage(&m_ShadePage);
  AddPage(&m_ConfigPage);
}

int CContourDisplaySheet::DoModal() {
  const int result = plat::PropertySheet::DoModal();
  // After Cancel a pending change stays unwritten; the result returned doesn't depend on the save.
  if (result == plat::IdOk && m_ConfigPage.m_bSavePending && !m_ConfigPage.m_strPathContour.empty())
    m_ConfigPage.SaveConfiguration();
  return result;
}

}  // namespace qvdlg
