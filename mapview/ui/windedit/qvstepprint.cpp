/*
 * Writes a wind step file as text, one line per step, after the opening lines shared with the rose
 * listing. It reads the rose document class the way the step editor fills it: NoOfSectors counts
 * the steps, and m_binSpeed is indexed by step, not by speed bin.
 */
#include "mapview/ui/windedit/qvstepprint.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"
#include "mapview/ui/windedit/qvroseprint.h"
#include "mapview/ui/windedit/windsheetcalc.h"

#include <algorithm>
#include <vector>

using qvdd::Fmt;

CQVStepPrint::CQVStepPrint() = default;

CQVStepPrint::CQVStepPrint(plat::Document* document, QWidget* parent, CQVRoseData* steps)
    : CListView(document, parent), m_pSteps(steps) {}

void CQVStepPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  OutputLine(dc, "Project Name      : " + (m_pSteps ? m_pSteps->GetProjectName() : std::string()));
  OutputLine(dc, "Wind Step Name    : " + (m_pSteps ? m_pSteps->GetFileName() : std::string()));
  OutputLine(dc, "");
}

void CQVStepPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  // Without a document only the base class part is printed; PrintHeader likewise leaves the names
  // empty.
  if (!m_pSteps) return;
  const CQVRoseData& d = *m_pSteps;
  OutputWindListingOpening(*this, dc, d, "Wind Step Specification");
  OutputLine(dc, Fmt("Reference Height  : %.2f", d.ReferenceHeight));
  OutputLine(dc, Fmt("Profile Type      : %s", WindProfileName(d.ProfileType)));
  OutputLine(dc, Fmt("No of Steps       : %ld", static_cast<long>(d.NoOfSectors)));
  OutputLine(dc, "");
  // Every type but 2 lists the exponent, which the step editor stores as 0 for a uniform profile.
  const bool z0 = d.ProfileType == 2;
  OutputLine(dc, Fmt("Step Number         %s",
                     z0 ? "   |Wind   |Wind   |Turb     |Z0" : "   |Wind   |Wind   |Turb    |Exp"));
  OutputLine(dc, "                  |Direction  |Speed    |(%)     |  ");
  // Each value takes 8 characters, so a turbulence of 0.12 appears as "  12.000" and a Z0 of 0.03
  // as " 0.03000".
  for (int32_t s = 0; s < std::max(0, d.NoOfSectors); ++s)
    OutputLine(dc, Fmt("     %3ld          : ", static_cast<long>(s + 1)) +
                       Fmt(z0 ? "%8.3f%8.3f%8.3f%8.5f" : "%8.3f%8.3f%8.3f%8.4f",
                           qvwind::ValueAt(d.m_sectorStart, s), qvwind::ValueAt(d.m_binSpeed, s),
                           qvwind::ValueAt(d.m_turbulence, s) * 100.0,
                           z0 ? qvwind::ValueAt(d.m_z0, s) : qvwind::ValueAt(d.m_exponent, s)));
}
