/*
 * Holds the state of the open contour file (path, title, modified flag and whether there is data),
 * while the contours live in the view's file model. Opening records the path and sets the flag
 * without reading anything, and the callers here then run the view's initial update. Saving,
 * appending and editing properties are done by the file model, whose results are brought back as a
 * path and a modified flag.
 */
#include "contourviewer/ui/qvisoliner5doc.h"

#include "contourviewer/isolinefile.h"
#include "contourviewer/ui/dialogrun.h"
#include "contourviewer/ui/qvconnewdlg.h"
#include "contourviewer/ui/qvconpropdlg.h"
#include "contourviewer/ui/qvisolineview.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

CQvIsolineR5Doc::CQvIsolineR5Doc() {
  m_Region.SetScaleBase(10000);
  m_Region.SetRegion(0, 0, 1000, 1000);
}

CQvIsolineR5Doc::~CQvIsolineR5Doc() = default;

void CQvIsolineR5Doc::ClearDocument() {
  m_bHasData = 0;
  SetPathName({}, false);
  m_strPath.clear();
  SetModifiedFlag(false);
  SetTitle({});
}

// Asks nothing, so callers with possible changes run SaveModified first.
void CQvIsolineR5Doc::DeleteContents() {
  ClearDocument();
  if (m_pView) {
    m_pView->ResetMapControl();
    m_pView->m_bHasData = 0;
  }
}

bool CQvIsolineR5Doc::OnNewDocument() {
  // While m_bFirstNew is set, the call just empties the document and skips the dialog.
  if (m_bFirstNew) {
    m_bFirstNew = 0;
    DeleteContents();
    return true;
  }
  DeleteContents();
  CQVConNewDlg dlg(m_pView ? m_pView->GetWidget() : nullptr);
  // The document is already empty here, and true is returned on a cancel too, so callers must test
  // HasData for a result.
  if (RunIsolineDialog(dlg) != plat::IdOk || dlg.m_BasedOn.empty() || !m_pView) return true;
  ContourMergeRequest request;
  request.files = dlg.m_BasedOn;
  request.dataType = dlg.m_nDataType;
  request.contourType = dlg.m_nContourType;
  request.west = dlg.m_nWest;
  request.south = dlg.m_nSouth;
  request.east = dlg.m_nEast;
  request.north = dlg.m_nNorth;
  request.outputFile = dlg.m_strFileName;
  if (!m_pView->m_File.WriteMergedFile(request)) return true;
  OnOpenDocument(request.outputFile);
  m_pView->OnInitialUpdate();
  return true;
}

void CQvIsolineR5Doc::TakePath(const std::string& path) {
  m_strPath = path;
  SetPathName(path);
  SetTitle(plat::FileNamePart(path));
}

bool CQvIsolineR5Doc::OnOpenDocument(const std::string& path) {
  if (m_bHasData) {
    ClearDocument();
    if (m_pView) m_pView->ResetMapControl();
  }
  m_bHasData = 1;
  TakePath(path);
  return true;
}

bool CQvIsolineR5Doc::OpenFile(const std::string& path) {
  if (!SaveModified()) return false;
  // How to read the file is asked before the open file closes: a cancel keeps it open.
  if (m_pView) {
    const std::optional<ContourReadChoice> choice = m_pView->m_File.ChooseReading(path);
    if (!choice) return false;
    // Handed over before the initial update below, which follows the opening.
    m_pView->SetReadChoice(path, *choice);
  }
  OnOpenDocument(path);
  if (m_pView) m_pView->OnInitialUpdate();
  // OnOpenDocument has already set the flag, so this is false only if the view's update cleared
  // it.
  return HasData();
}

void CQvIsolineR5Doc::OnFileClose() {
  if (!m_bHasData) return;
  if (!SaveModified()) return;
  ClearDocument();
  if (m_pView) {
    m_pView->ResetMapControl();
    m_pView->OnInitialUpdate();
  }
  UpdateAllViews(nullptr);
}

// The modified flag follows the outcome, while an empty path keeps the present name, so a save
// that yields no path does not rename the document.
void CQvIsolineR5Doc::Apply(const ContourSaveOutcome& outcome) {
  SetModifiedFlag(outcome.modified);
  if (outcome.path != m_strPath && !outcome.path.empty()) TakePath(outcome.path);
}

bool CQvIsolineR5Doc::OnSaveDocument(const std::string& path) {
  if (!m_pView) return false;
  const ContourSaveOutcome outcome =
      m_pView->m_File.SaveDocument(path, m_strPath, IsModified(), false);
  Apply(outcome);
  return outcome.saved;
}

void CQvIsolineR5Doc::OnFileSaveAs() {
  if (!m_pView || !m_bHasData) return;
  Apply(m_pView->m_File.SaveDocumentAs(m_strPath, IsModified()));
}

void CQvIsolineR5Doc::OnFileAppend() {
  if (!m_pView || !m_bHasData) return;
  if (!m_pView->m_File.AppendFile(m_strPath)) return;
  // The appended contours are in memory only; the region is then reset because the set's limits
  // may have grown.
  SetModifiedFlag(true);
  const CMapConData& d = m_pView->Data();
  m_Region.SetRegion(d.m_nWest, d.m_nSouth, d.m_nEast, d.m_nNorth);
  m_pView->MapInitialUpdate();
}

void CQvIsolineR5Doc::OnFileInformation() {
  if (!m_pView || !m_bHasData) return;
  CQvIsolineFile& file = m_pView->m_File;
  // Copied before the dialog runs, because the dialog works on file.m_ConData directly.
  const ContourFileProperties before = file.GetProperties();
  CQVConPropDlg dlg(file.m_ConData, m_pView->GetWidget());
  if (RunIsolineDialog(dlg) != plat::IdOk) return;
  ContourFileProperties after;
  after.title = dlg.m_strTitle;
  after.dataType = file.m_ConData.m_nDataType;
  after.contourType = file.m_ConData.m_nContourType;
  after.defaultValue = file.m_ConData.m_dDefaultValue;
  // The dialog stored the kinds; the file model compares them with those before.
  file.m_ConData.m_nDataType = before.dataType;
  file.m_ConData.m_nContourType = before.contourType;
  file.m_ConData.m_dDefaultValue = before.defaultValue;
  bool modified = IsModified();
  const std::string path = file.ApplyProperties(after, m_strPath, modified);
  // Raises the flag but does not clear it, so earlier unsaved changes stay marked.
  if (modified) SetModifiedFlag(true);
  if (path != m_strPath) TakePath(path);
  m_pView->Invalidate();
}
