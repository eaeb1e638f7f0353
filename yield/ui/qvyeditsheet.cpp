/*
 * Puts together the run-data property sheet for an edit mode and runs it until the input is
 * accepted or cancelled. The mode decides which of the shared pages appear and in what order, with
 * a parallel list of help ids. A run is loaded into the pages, edited there and stored back only
 * after OK, so CQVYieldSheetRunner leaves the caller's run as it was on cancel.
 */
#include "yield/ui/qvyeditsheet.h"

#include "datadocs/settings/qvyielddata.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <cstdlib>
#include <vector>

namespace {

// Index of m_anemPage in both run modes, 400 and 401. The defaults' sheets have a different page
// there, but DoModal returns before using the index for them.
constexpr int kWindFilesPage = 1;

// Used only to pick the pages: -2 becomes 2, and an unlisted mode such as 7 becomes 400.
// PageOptions and m_nEditMode keep the plain absolute value, so they would still hold 7.
int32_t NormalMode(int32_t mode) {
  mode = std::abs(mode);
  return mode == 401 || mode == 1 || mode == 2 ? mode : 400;
}

}  // namespace

CQvYieldPagesOptions CQVYEditSheet::PageOptions(int32_t mode) {
  CQvYieldPagesOptions o;
  o.SheetKind = std::abs(mode);
  o.DefaultSet = o.SheetKind == 1 || o.SheetKind == 2 ? 1 : 0;
  // No turbine or house checks here, but the rose paths' length and the question about a
  // rose not in use that still names a file.
  o.ReadLayoutTurbines = false;
  o.RosePathLength = true;
  o.AskUnusedRose = true;
  o.FilesCaption = "Files";
  return o;
}

// m_nDefaults reads m_nEditMode, so the order in which the members are declared matters. m_pages
// is also declared before m_pSheet, so the sheet is destroyed before the pages it points to.
CQVYEditSheet::CQVYEditSheet(CQVProject* project, int32_t mode, QWidget* parent)
    : m_nEditMode(std::abs(mode)),
      m_nDefaults(m_nEditMode == 1 || m_nEditMode == 2 ? 1 : 0),
      m_pages(project, PageOptions(mode)),
      m_pSheet(std::make_unique<plat::PropertySheet>("Energy Yield Parameters", parent)) {
  CQvYieldPageSet& p = m_pages;
  std::vector<plat::PropertyPage*> pages;
  // The pages' dialogs: files 393 (394 for the defaults' wind flow file), wind files 396,
  // averaging 398, options 372, advanced 374.
  switch (NormalMode(mode)) {
    case 401:
      pages = {&p.m_filePageStep, &p.m_anemPage, &p.m_optPage, &p.m_advPage};
      m_dialogs = {393, 396, 372, 374};
      break;
    case 1:
      pages = {&p.m_filePageProj, &p.m_avePage, &p.m_optPage, &p.m_advPage};
      m_dialogs = {394, 398, 372, 374};
      break;
    case 2:
      pages = {&p.m_optPage, &p.m_advPage, &p.m_avePage};
      m_dialogs = {372, 374, 398};
      break;
    default:
      pages = {&p.m_filePageV4, &p.m_anemPage, &p.m_avePage, &p.m_optPage, &p.m_advPage};
      m_dialogs = {393, 396, 398, 372, 374};
  }
  // The two lists are matched by position; a page added to a case above needs its dialog number at
  // the same place in m_dialogs.
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i]->SetHelpId(m_dialogs[i]);
    m_pSheet->AddPage(pages[i]);
  }
  m_pages.CheckOnOk(*m_pSheet);
}

// Defined here because destroying the unique_ptr needs the full PropertySheet type, which the
// header only declares.
CQVYEditSheet::~CQVYEditSheet() = default;

void CQVYEditSheet::LoadRunData(const CQVYieldData& run) { m_pages.Load(run); }

void CQVYEditSheet::StoreRunData(CQVYieldData& run) const { m_pages.Store(run); }

int CQVYEditSheet::DoModal() {
  for (;;) {
    const int result = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
    if (result != plat::IdOk) return result;
    // Sheets for project or system defaults skip the rose check and return at once.
    if (m_nDefaults || m_pages.RosesMatch()) return plat::IdOk;
    // Shown again on "Wind Files", every value as edited.
    m_pSheet->SetActivePage(kWindFilesPage);
  }
}

bool CQVYieldSheetRunner::Run(CQVYieldData& run, int32_t mode) {
  CQVYEditSheet sheet(m_pProject, mode, m_pParent);
  sheet.m_RunModal = m_RunModal;
  sheet.LoadRunData(run);
  if (sheet.DoModal() != plat::IdOk) return false;
  sheet.StoreRunData(run);
  return true;
}
