/*
 * Tracks whether a layout or a map feature edit is open and passes the attached project on to the
 * view.
 */
#include "designer/ui/qvlayr5doc.h"

#include "datadocs/qvprojectexc.h"
#include "designer/ui/qvlayview.h"

bool CQVLayR5Doc::SetProject(CQVProjectExc* project, bool newLayout) {
  m_pProject = project;
  if (newLayout) m_bLayoutOpen = 0;
  if (m_pView) m_pView->SetProject(project);
  return true;
}

void CQVLayR5Doc::OnCloseLayout() {
  // Must come first: clearing the modified flag would discard the reason to ask.
  if (!SaveModified()) return;
  m_bLayoutOpen = 0;
  SetModifiedFlag(false);
}

void CQVLayR5Doc::EndFeatureEdit() { m_bMapFeatureEdit = 0; }

bool CQVLayR5Doc::OnOpenDocument(const std::string&) { return false; }
