/*
 * Lists a noise run by adding its names, file information and settings to the base view's header
 * and body. Without data the header still prints, with empty names, and the body stops after the
 * base class's part.
 */
#include "designer/ui/dialogs/qvnoisedataprint.h"

#include "datadocs/settings/qvnoisedata.h"
#include "designer/ui/dialogs/listingblocks.h"

CQVNoiseDataPrint::CQVNoiseDataPrint() = default;

CQVNoiseDataPrint::CQVNoiseDataPrint(plat::Document* document, QWidget* parent,
                                     const CQVNoiseData* data)
    : CListView(document, parent), m_pData(data) {}

// A line added to or removed from the listing has to be matched in the fixed 43.
int32_t CQVNoiseDataPrint::ExpectedLines() const {
  return m_pData ? 43 + HeaderTextLines(m_pData->m_header) : 0;
}

void CQVNoiseDataPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  OutputLine(dc, "Project name              : " + (m_pData ? m_pData->GetProjectName() : ""));
  OutputLine(dc, "Noise file name           : " + (m_pData ? m_pData->GetFileName() : ""));
  OutputLine(dc, "");
}

void CQVNoiseDataPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pData) return;
  OutputFileInfoLines(*this, dc, m_pData->m_header);
  OutputLine(dc, "");
  PrintNoiseSettings(dc);
}

void CQVNoiseDataPrint::PrintNoiseSettings(plat::DC* dc) {
  if (m_pData) OutputNoiseSettings(*this, dc, *m_pData);
}
